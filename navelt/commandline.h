// The command line: the catalog's name and the length to compare.
#pragma once
#include "duplicates.h"

// Fills the run from the command tail; an empty tail or a negative length
// shows the syntax lines and ends the program.
void ReadCommandLine(DuplicateRun& run);
