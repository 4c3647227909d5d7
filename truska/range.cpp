// The range of DIR numbers: from the command tail ("5", "1 12") or asked for.
#include "truska.h"

#include "console.h"
#include "keyboard.h"
#include "numbers.h"
#include "runtime.h"

#include <cmath>

namespace {

// A DIR number as BASIC's integer conversion makes it: rounded, and false when
// it does not fit in 16 bits.
bool ToDirNumber(double value, long& number) {
    double rounded = std::nearbyint(value);
    if (!(rounded >= -32768 && rounded <= 32767)) return false;
    number = static_cast<long>(rounded);
    return true;
}

// "first last" or one number for both; false when either reads as 0.
bool ParseRange(const std::string& tail, DirRange& range) {
    size_t blank = tail.find(' ');
    std::string first = blank == std::string::npos ? tail : tail.substr(0, blank);
    std::string last = blank == std::string::npos ? tail : tail.substr(blank);
    return ToDirNumber(TextToNumber(first), range.First) &&
           ToDirNumber(TextToNumber(last), range.Last) && range.First != 0 && range.Last != 0;
}

long AskDirNumber(const std::string& prompt) {
    long number = 0;
    for (;;) {
        double value = 0;
        InputValue(prompt, value);
        if (ToDirNumber(value, number)) return number;
        PrintLine("Overflow");
    }
}

}  // namespace

DirRange ReadRange() {
    DirRange range;
    std::string tail = CommandTail();
    if (tail > " ") {
        if (!ParseRange(tail, range)) {
            Print("Could not parse: ");
            PrintLine(tail);
            EndProgram(ExitUsage);
        }
        return range;
    }
    PrintLine("Syntax: TRUSKA  [F] [L]");
    range.First = AskDirNumber("Enter [F]irst Directory to Check");
    range.Last = AskDirNumber("Enter [L]ast  Directory to Check");
    return range;
}
