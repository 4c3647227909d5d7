// The download path list GEN\DLPATH.LST: the board's download directories, one
// DOS path a line, and the question in which of them a bare file name lies.
// Each directory is read once per run; names are then looked up in memory.
#pragma once
#include "nametable.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* DownloadPathListName = "GEN\\DLPATH.LST";

// One entry of the list as the search sees it.
struct DownloadDirectory {
    std::string HostPath;  // the host directory its names lie in; "" when none,
                           // or when an earlier entry names the same names
    std::string Lead;      // text of the entry after its last separator
    int Error = 0;         // the directory is there but could not be read
};

struct DownloadPathList {
    std::vector<std::string> Entries;  // the lines of the list, exactly as read
    int Count = 0;
    int Last = -1;               // Count - 1
    bool WithSizes = true;       // false: searches tell no size, and read faster
    std::string BoardDirectory;  // host directory the list was read from (holds GEN)
    // Built at the first search (entries without a drive resolve from the
    // directory the search runs in).
    bool Indexed = false;
    std::vector<DownloadDirectory> Directories;  // parallel to Entries
    NameTable Files;                             // each name under its first entry
    int FirstUnread = -1;                        // first entry whose directory could not be read
    std::set<std::string> Reported;              // the problems shown, each once
};

// The answer of a search.
struct PathLocation {
    bool Found = false;
    int Index = 0;                // 0-based entry of the list
    std::string FullName;         // the entry followed directly by the name
    unsigned long long Size = 0;  // size of the file found (the first fitting a pattern);
                                  // 0 for a list searched without sizes
    bool Uncertain = false;       // a directory searched before the one found (any, when
                                  // none was) could not be read: the name may lie there
};

// Ends the program with its message when the list does not exist.
void RequireDownloadPathList();
// Reads the list (echoed as a numbered table when asked); ends the program
// when no line of it names a directory.
void ReadDownloadPaths(DownloadPathList& list, bool echo);
// Both of the above.
void LoadDownloadPaths(DownloadPathList& list, bool echo);

// True for a line that names no directory: empty or only blanks (an editor's
// leftover), skipped by every search.
bool NamesNoDirectory(std::string_view entry);

// The first entry of the list whose directory holds the name (a pattern with
// "*" or "?" fits the first matching ordinary file). Only a bare file name is
// searched: one with a drive, a path, a blank or a device character is found
// nowhere, and so is the empty name. A directory that is there but cannot be
// read is shown and noted as a problem, once; the answers it could change are
// Uncertain. A directory listed again, by any spelling, is read once.
PathLocation LocateInDownloadPaths(DownloadPathList& list, const std::string& name);
// The same answer for a program that looks for one plain name: the entries
// are searched in order, each directory looked at only as far as it must be
// (the name in its spelling first, a listing of names where that misses), up
// to the first that holds it; sizes are not told. A pattern is searched as
// above.
PathLocation LocateFirstInDownloadPaths(DownloadPathList& list, const std::string& name);
bool IsBareFileName(std::string_view name);
bool HoldsWildcard(std::string_view name);
