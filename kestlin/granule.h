// Reading one granule to its end line and writing it to the combined file and
// to its own granule file, with DEF FN turned into FUNCTION in QB4 mode.
#pragma once
#include <string>
#include <string_view>

#include "files.h"

// Takes over at a granule's start line (as read and upper-cased) for entry
// number `entry`; returns after its end line or at the end of the source.
void ProcessGranule(TextFile& source, const std::string& startLine, const std::string& startCopy,
                    int entry);
// Appends a line to the granule: cut to 255 characters, trailing blanks removed.
void StoreGranuleLine(std::string_view line);
// Takes the FN off calls and value assignments in a line and its upper-case
// copy: an FN at the start or after one of "+;(= " goes.
void RemoveFnCalls(std::string& line, std::string& copy, bool show);
