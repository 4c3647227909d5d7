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
    std::string NamesText;   // room for the Checking row being made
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

// The lines and names are views of the lists' read buffers: no line is
// copied. The lines compared at the last step are kept valid across the reads
// of that step, for the Checking row drawn at an abort or at the end.
struct MergeState {
    TextFile SearchList;
    TextFile OwnList;
    TextFile NewFiles;
    std::string_view SearchLine;  // current line of each list, and its name
    std::string_view SearchName;
    std::string_view OwnLine;  // the end mark once the own list is used up
    std::string_view OwnName;
    std::string_view StepSearchLine;  // the current lines when the last step began
    std::string_view StepOwnLine;
    bool Stepped = false;      // a step began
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
std::string_view ListName(std::string_view line);
// 2 x duplicates + new + not found.
long long LinesProcessed(const MergeState& merge);
// Opens the lists, merges them with the counter screen shown, and prints the
// closing figures; ESC stops it and deletes the new-files list. The first line
// of each list that is out of name order is a problem: shown at the end and
// noted, the merge going on.
void MergeLists(const CompareConfig& config);
