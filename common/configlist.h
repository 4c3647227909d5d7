// The configuration files a dialogue offers: those of the current directory
// with one extension, listed under "Subdirectory: ", or a warning that there
// are none.
#pragma once
#include <string>

// extension: "CFG", "CNF"; headingColor: the foreground of "Subdirectory: ".
void ListConfigurationFiles(const std::string& extension, int headingColor);
