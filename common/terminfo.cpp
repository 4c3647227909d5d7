// Terminfo look-ups, kept apart: term.h defines names such as "columns" and
// "lines" as macros.
#include "terminfo.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <unistd.h>

namespace {
bool Present(const char* sequence) {
    return sequence != nullptr && sequence != reinterpret_cast<const char*>(-1);
}
}  // namespace

bool TerminalCanAddressCursor(const char* term) {
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) return false;
    bool addressable = Present(tigetstr("cup"));
    del_curterm(cur_term);
    return addressable;
}

std::string TerminalCapability(const char* name, int parameter) {
    char* sequence = tigetstr(name);
    if (!Present(sequence)) return "";
    if (parameter >= 0) sequence = tiparm(sequence, parameter);
    return sequence ? sequence : "";
}
