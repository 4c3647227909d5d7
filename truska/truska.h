// TRUSKA's run-wide records and routines.
#pragma once
#include "downloadpaths.h"

#include <string>
#include <vector>

struct TextFile;

// The DIR numbers to process, first to last.
struct DirRange {
    long First = 0;
    long Last = 0;
};

// The run's disk-space figures, in kilobytes, summed over every located entry;
// the bytes below 1,024 are carried from entry to entry.
struct SpaceTotals {
    long long ComputedKilobytes = 0;  // cluster estimates (disk size + 2047) \ 1024
    long long OldKilobytes = 0;       // listed sizes
    long long OldBytes = 0;
    long long NewKilobytes = 0;  // sizes on disk
    long long NewBytes = 0;
};

// range.cpp
DirRange ReadRange();

// rewrite.cpp
// The listings rewritten and held for one flush of the disk, and the totals
// as they stood before the first of them.
struct HeldListings {
    std::vector<std::string> Names;
    SpaceTotals Before;
};

void ProcessListing(long number, DownloadPathList& paths, SpaceTotals& totals, HeldListings& held);
void CommitListings(HeldListings& held, DownloadPathList& paths, SpaceTotals& totals);
void RewriteAgain(const std::string& name, DownloadPathList& paths, SpaceTotals& totals);
bool RewriteOnce(const std::string& name, DownloadPathList& paths, SpaceTotals& totals);
void WriteCorrectedListing(const std::string& name, DownloadPathList& paths, SpaceTotals& totals,
                           TextFile& rewritten);
void RewriteListing(TextFile& old, TextFile& rewritten, DownloadPathList& paths,
                    SpaceTotals& totals);
void CheckEntryLine(std::string& line, DownloadPathList& paths, SpaceTotals& totals);
void CorrectSizeField(std::string& line, unsigned long long diskSize);

// report.cpp
void CountEntry(SpaceTotals& totals, double listedSize, unsigned long long diskSize);
void ShowReport(const SpaceTotals& totals);
void AppendLog(const SpaceTotals& totals);
