// HALDERN: counts the files and bytes listed in each DIR file of the board,
// writes the totals into the DIR headers, the totals bulletin, the news header
// and HEADERS.ALL, and appends every entry to a file list. Run from its menu,
// or unattended from the nightly event with a command tail such as /A.
#include "runtime.h"
#include "updater.h"

int main(int argc, char** argv) {
    StartProgram(argc, argv, ThisProgram);
    StartUpdater();
    std::string tail = CommandTail();
    if (tail.empty()) {
        Updater.ReportProgress = true;
        RunMenu();
    }
    RunCommandLine(tail);
    EndProgram(ExitDone);
}
