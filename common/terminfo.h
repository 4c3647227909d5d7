// What the terminal's terminfo entry says, apart from curses' own use of it.
#pragma once
#include <string>

// True when the entry for term can move the cursor to any place (a "dumb"
// terminal, or one without an entry, cannot).
bool TerminalCanAddressCursor(const char* term);
// The sequence of a capability of the current terminal ("" when it has none),
// with one number filled in where given.
std::string TerminalCapability(const char* name, int parameter = -1);
