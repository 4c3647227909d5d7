// Entry lines are carried over with their names dotted and their dates fixed.
#include "converter.h"

#include <algorithm>

#include "console.h"
#include "listing.h"

void ConvertFileName(std::string& line) {
    std::string name = FieldText(line, NameColumn, NameColumn + NameWidth - 1);
    // FieldText has dropped trailing blanks, so a blank found here stands before an extension; a
    // name without one stays unchanged.
    size_t blank = name.rfind(' ');
    if (blank == std::string::npos) return;
    std::string stem = name.substr(0, blank);
    stem.erase(stem.find_last_not_of(' ') + 1);
    std::string dotted = stem + "." + name.substr(blank + 1);
    // Padding overwrites the old extension's leftovers: "README   TXT" becomes "README.TXT" and
    // two blanks.
    dotted.resize(NameWidth, ' ');
    std::copy_n(dotted.begin(), std::min(line.size(), dotted.size()), line.begin());
}

void FixMonthDigit(std::string& line) {
    // The size test leaves lines that end before the date untouched.
    if (line.size() >= DateColumn && line[DateColumn - 1] == ' ') line[DateColumn - 1] = '0';
}

void ConvertListing(ConvertRun& run) {
    std::string line;
    while (ReadTextLine(run.Input, line)) {
        if (!StartsAboveBlank(line)) continue;
        // Converting the name moves no later column, so the date is still found in its place.
        ConvertFileName(line);
        FixMonthDigit(line);
        WriteTextLine(run.Output, line);
        PrintLine(line);
    }
}
