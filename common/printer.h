// The printer: BBSTOOLS_PRINTER names a device or file (lines appended) or
// "|command" (lines piped to it); "|lpr" by default.
#pragma once
#include <string>

// One line to the printer. A failing printer is reported once on stderr and
// false returned; the program goes on.
bool PrinterLine(const std::string& text);
