// Dropping the header lines of DIR files, each rewritten from its backup.
#pragma once

struct StripOptions {
    long LinesToStrip = 0;  // header lines dropped from every DIR file
    long LastDir = 0;       // DIR files 1 to this one are rewritten
};

// Rewrites DIRn from DIRn.BAK without its first lines, followed by the entries
// the board added to DIRn since (it is done again when the board changes DIRn
// while it is written). A missing backup ends the program before DIRn is
// touched.
void StripDirFile(long dirNumber, long linesToStrip);
// Every DIR file of the run, its number shown as each is done.
void StripAllDirs(const StripOptions& options);
