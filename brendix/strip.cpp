/*
 * Copies each numbered backup over its DIR file minus the leading lines, from 1 up to the last
 * directory asked for.
 */
#include "strip.h"

#include <string>

#include "console.h"
#include "files.h"
#include "listing.h"

void StripDirFile(long dirNumber, long linesToStrip) {
    std::string name = DirFileName("DIR", dirNumber);
    TextFile backup, dir;
    OpenTextFile(backup, BackupName(name), TextMode::Input);
    OpenTextFile(dir, name, TextMode::Output);
    std::string line;
    // With a count of 0 or less nothing is read here and the copy is whole; a backup shorter than
    // the count leaves DIRn empty.
    for (long dropped = 0; dropped < linesToStrip && ReadTextLine(backup, line); ++dropped) {
    }
    while (ReadTextLine(backup, line)) WriteTextLine(dir, line);
    CloseTextFile(backup);
    CloseTextFile(dir);
}

void StripAllDirs(const StripOptions& options) {
    for (long dirNumber = 1; dirNumber <= options.LastDir; ++dirNumber) {
        StripDirFile(dirNumber, options.LinesToStrip);
        PrintNumber(static_cast<long long>(dirNumber));
    }
    if (options.LastDir >= 1) PrintLine();
}
