// The command tail "Filename [#]" and the syntax lines shown without one.
#include "commandline.h"

#include <algorithm>
#include <cmath>

#include "console.h"
#include "numbers.h"
#include "runtime.h"

namespace {

// Splits the command tail at its first blank into the catalog name and an optional length, and
// stores both in the run. An empty tail or a negative length ends the program here with the usage
// status, so ReadCommandLine returns only with a name set.
[[noreturn]] void ShowSyntax() {
    PrintLine("<Syntax> NAVELT Filename [#]");
    PrintLine("  Compares filename for subsequent matches using # number of characters.");
    PrintLine("  Helpful to check catalog for dups that may be the same but with");
    PrintLine("  different version number.");
    PrintLine("  Length (#) defaults to 4. If length is set to 9, matches to number or period.");
    PrintLine("  Any dups that are marked are appended into LISTING.DUP in default subdir.");
    EndProgram(ExitUsage, "usage: navelt catalog [n]");
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void ReadCommandLine(DuplicateRun& run) {
    std::string tail = Trimmed(CommandTail());
    if (tail.empty()) ShowSyntax();
    size_t blank = tail.find(' ');
    // Without a blank the whole tail is the name, and run.Length keeps the value it came with.
    run.CatalogName = tail.substr(0, blank);
    if (blank != std::string::npos) {
        // Rounded as BASIC assigns a real to an integer: half to even.
        double length = std::nearbyint(TextToNumber(tail.substr(blank)));
        // The sign is tested after rounding, so -0.4 counts as 0 and passes.
        if (length < 0) ShowSyntax();
        // Capped before the conversion, so a huge number still fits.
        run.Length = static_cast<size_t>(std::min(length, 1e15));
    }
    run.PeriodMode = run.Length == PeriodModeSetting;
}
