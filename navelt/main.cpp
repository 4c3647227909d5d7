// NAVELT: shows neighbouring lines of a sorted catalog whose names begin alike;
// the line the sysop marks is printed and appended to LISTING.DUP.
#include "commandline.h"
#include "duplicates.h"
#include "runtime.h"

int main(int argc, char** argv) {
    StartProgram(argc, argv, ThisProgram);
    DuplicateRun run;
    ReadCommandLine(run);
    FindDuplicates(run);
    EndProgram(ExitDone);
}
