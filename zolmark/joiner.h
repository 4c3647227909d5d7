// The join of a listing's continuation lines onto the lines they belong to.
#pragma once
#include <string>
#include <string_view>

#include "files.h"

// The run-wide state: both files, the entry being joined and the counter.
struct JoinRun {
    TextFile Source;
    TextFile Destination;
    long long EntryLength = 0;  // of the joined line written so far (its padding depends on it)
    std::string Progress;       // what the console shows for the entry when it ends
    long long Counter = 0;      // continuation lines appended
};

// A line of 31 blanks and more counts as a continuation line, "|" going into
// its column 32; other lines are continuation lines when their first non-blank
// character is "|".
bool IsIndentedContinuation(std::string_view line);
// Copies the source to the destination, one line per entry, showing progress.
void JoinComments(JoinRun& run);
