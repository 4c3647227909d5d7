// Numbers as BASIC shows and reads them.
#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using UsingValue = std::variant<double, std::string>;

// PRINT USING: "#" digits, "," thousands, "." point (rounded half away from
// zero), "\ \" and "&" text, everything else literal. Never fails.
std::string FormatUsing(std::string_view picture, const std::vector<UsingValue>& values);
// STR$: a blank or "-" before; reals in single precision (7 digits).
std::string NumberToText(long long value);
std::string NumberToText(double value);
// VAL: the leading number of a text, blanks skipped, 0 when none.
double TextToNumber(std::string_view text);
