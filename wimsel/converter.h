// The conversion of "NAME EXT" file names into the dotted form.
#pragma once
#include <string>

#include "files.h"

// The run-wide state: the listing read and the one written.
struct ConvertRun {
    TextFile Input;
    TextFile Output;
};

// Columns 1-12 "NAME EXT" become "NAME.EXT"; the line keeps its length.
void ConvertFileName(std::string& line);
// A blank first digit of the month (column 24) becomes "0".
void FixMonthDigit(std::string& line);
// Writes and shows every converted entry line; other lines are dropped.
void ConvertListing(ConvertRun& run);
