// The key script of test runs (console_keys.cpp).
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The keys of a script in order; an idle step is held as "\xff" followed by
// its count in decimal. False, with the error, for a script that cannot be read.
bool ParseKeyScript(std::string_view script, std::vector<std::string>& keys, std::string& error);
