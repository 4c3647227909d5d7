// The merge of the two sorted lists into the new-files list, with its counters.
#pragma once
#include <string>
#include <string_view>

#include "comparer.h"
#include "files.h"

// What the live places of the counter screen show, so that a redraw prints
// only the cells that change.
struct CounterScreen {
    int Row = 0;             // the row right below the counter screen
    int StepsHeld = 0;       // steps since the figures were last drawn
    std::string Names;       // the Checking row, as shown
    std::string NamesText;   // the Checking row about to be shown
    std::string Duplicates;  // the counter fields
    std::string New;
    std::string NotFound;
};

// Where a list stands in its name order: the lines read so far, the name of
// its last entry line (one that begins above blank), and the first entry line
// found whose name sorts below the one before it.
struct ListOrder {
    std::string FileName;
    long long LinesRead = 0;
    std::string LastName;
    std::string Problem;  // names that line; empty while the list is in order
};

struct MergeState {
    TextFile SearchList;
    TextFile OwnList;
    TextFile NewFiles;
    std::string SearchLine;  // current line of each list, and its name
    std::string SearchName;
    std::string OwnLine;
    std::string OwnName;
    bool Running = true;       // the search list still has a current line
    bool OwnListDone = false;  // own list used up: every later name is new
    long long Duplicates = 0;  // names present in both lists
    long long New = 0;         // lines written to the new-files list
    long long NotFound = 0;    // own-list lines passed over
    ListOrder SearchOrder;
    ListOrder OwnOrder;
    CounterScreen Screen;
    double StartTime = 0;
};

// The name a list line carries: its first 12 characters, trailing blanks removed.
std::string ListName(std::string_view line);
// 2 x duplicates + new + not found.
long long LinesProcessed(const MergeState& merge);
// Opens the lists, merges them with the counter screen shown, and prints the
// closing figures; ESC stops it and deletes the new-files list. The first line
// of each list that is out of name order is a problem: shown at the end and
// noted, the merge going on.
void MergeLists(const CompareConfig& config);
