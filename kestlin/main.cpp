// KESTLIN: splits QuickBASIC sources into one granule file per procedure,
// writes the combined source, the control file and the library build files.
#include "flow.h"
#include "runstate.h"
#include "runtime.h"

int main(int argc, char** argv) {
    StartProgram(argc, argv, ThisProgram);
    SetFatalStop(KeepWrittenGranules);
    RunKestlin();
}
