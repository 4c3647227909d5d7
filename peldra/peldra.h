// PELDRA's run-wide record and routines.
#pragma once
#include "downloadpaths.h"
#include "files.h"

#include <string>

// The files and texts of one run.
struct GroupFinder {
    std::string LookupName;
    TextFile Lookup;
    std::string OutputName;
    TextFile Output;     // put in place when the run ends or is aborted
    std::string Prefix;  // written before each full name, as typed
    std::string Suffix;  // written after it
};

// main.cpp
[[noreturn]] void CloseAndEnd(GroupFinder& run, int status);

// output.cpp
void OpenOutputFile(GroupFinder& run);

// lookup.cpp
void OpenLookupFile(GroupFinder& run);
void ProcessLookupFile(GroupFinder& run, DownloadPathList& paths);
void LookUpName(GroupFinder& run, DownloadPathList& paths, const std::string& name);
std::string RemarkText(const std::string& name);
