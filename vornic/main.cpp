// VORNIC: marks entries of a captured file listing and writes the Qmodem SST
// script that downloads them.
#include "chooser.h"
#include "runtime.h"

int main(int argc, char** argv) {
    StartProgram(argc, argv, ThisProgram);
    RunChooser();
}
