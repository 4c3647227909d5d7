// brendix: drops the same number of header lines from every DIR file of a board,
// rewriting each DIRn from its backup DIRn.BAK, which the sysop made beforehand.
#include <cmath>

#include "console.h"
#include "keyboard.h"
#include "runtime.h"
#include "strip.h"

namespace {

long AskWholeNumber(const char* prompt) {
    double value;
    InputValue(prompt, value);
    return std::lround(value);
}

StripOptions AskStripOptions() {
    StripOptions options;
    options.LinesToStrip = AskWholeNumber("Number of lines to strip from start of DIRs");
    options.LastDir = AskWholeNumber("Last Directory Number (Recent U/L's)       ");
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    StartProgram(argc, argv, ThisProgram);
    SetColor(BrightWhite + Blinking, Black);
    PrintLine("You must have renamed all DIR##'s to DIR##.BAK before running this program!!!");
    SetColor(BrightWhite, Black);
    PrintLine("If you haven't done so, PRESS CONTROL-BREAK NOW!!!");
    StripOptions options = AskStripOptions();
    ClearScreen();
    PrintLine("Processing:");
    StripAllDirs(options);
    PrintLine("Be sure to compare a DIR with its .BAK to make sure you deleted the right");
    PrintLine("number of lines.  Its also recommended that you run PCBFILER's analysis.");
    EndProgram(ExitDone);
}
