// The join of a listing's continuation lines onto the lines they belong to.
#pragma once
#include <string>

#include "files.h"

// The run-wide state: both files, the entry being joined and the counter.
struct JoinRun {
    TextFile Source;
    TextFile Destination;
    std::string Pending;        // the entry being joined (its unwritten tail)
    std::string Progress;       // what the console shows for it when it is written
    long long Counter = 0;      // continuation lines appended
};

// A line of 31 blanks and more gets "|" in column 32; true when the line is
// then a continuation line.
bool NormaliseLine(std::string& line);
// Copies the source to the destination, one line per entry, showing progress.
void JoinComments(JoinRun& run);
