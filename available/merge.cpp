// The merge of the name-sorted search list with the user's own list: the
// lines whose names the own list lacks go to the new-files list.
#include "merge.h"

#include "clock.h"
#include "configuration.h"
#include "console.h"
#include "counterscreen.h"
#include "filesearch.h"
#include "keyboard.h"
#include "listing.h"
#include "runtime.h"

std::string_view ListName(std::string_view line) {
    return FieldView(line, NameColumn, NameColumn + NameWidth - 1);
}

long long LinesProcessed(const MergeState& merge) {
    return 2 * merge.Duplicates + merge.New + merge.NotFound;
}

namespace {

// Opens both lists (each must exist) and only then creates the new-files list.
void OpenLists(const CompareConfig& config, MergeState& merge) {
    merge.SearchOrder.FileName = config.SearchListName;
    merge.OwnOrder.FileName = config.OwnListName;
    if (!FileCanBeRead(config.SearchListName)) AbortNotFound(config.SearchListName);
    OpenTextFile(merge.SearchList, config.SearchListName, TextMode::Input);
    if (!FileCanBeRead(config.OwnListName)) AbortNotFound(config.OwnListName);
    OpenTextFile(merge.OwnList, config.OwnListName, TextMode::Input);
    OpenTextFile(merge.NewFiles, config.NewFilesName, TextMode::Output);
}

bool ReadListLine(TextFile& file, ListOrder& order, std::string_view& line,
                  std::string_view* previous) {
    if (!ReadTextLineView(file, line, previous)) return false;
    ++order.LinesRead;
    return true;
}

// Reads up to the first line that begins above blank, or to the last line.
// False for an empty file: it has no current line at all.
bool SkipLeadingLines(TextFile& file, ListOrder& order, std::string_view& line) {
    if (!ReadListLine(file, order, line, nullptr)) return false;
    std::string_view next;
    while (!StartsAboveBlank(line) && ReadListLine(file, order, next, &line)) line = next;
    return true;
}

// The name of a list's current line against the entry line before it: a
// merge of lists out of name order gives wrong answers, so the first such line
// is a problem. Lines that begin with a blank (continuation lines) go along
// with their entry and are not in the order.
void CheckOrder(ListOrder& order, std::string_view line, std::string_view name) {
    if (!StartsAboveBlank(line)) return;
    if (order.Problem.empty() && name < order.LastName) {
        order.Problem = "Out of name order: " + order.FileName + " line " +
                        std::to_string(order.LinesRead) + " (\"" + std::string(name) +
                        "\" after \"" + order.LastName + "\")";
        NoteProblem(order.Problem);
    }
    order.LastName.assign(name);
}

void ShowOrderProblems(const MergeState& merge) {
    for (const ListOrder* order : {&merge.SearchOrder, &merge.OwnOrder})
        if (!order->Problem.empty()) PrintLine(order->Problem);
}

// The own line once the own list is used up: its name sorts after every name
// (the merge itself tests OwnListDone, as a name may hold this character too).
constexpr std::string_view EndMark = "\xFF";

// The next search-list line and its name; running stops at the end of the list.
void AdvanceSearchList(MergeState& merge) {
    if (ReadListLine(merge.SearchList, merge.SearchOrder, merge.SearchLine,
                     &merge.StepSearchLine)) {
        merge.SearchName = ListName(merge.SearchLine);
        CheckOrder(merge.SearchOrder, merge.SearchLine, merge.SearchName);
    } else {
        merge.Running = false;
    }
}

// The next own-list line and its name; at the end every later search name is new.
void AdvanceOwnList(MergeState& merge) {
    if (ReadListLine(merge.OwnList, merge.OwnOrder, merge.OwnLine, &merge.StepOwnLine)) {
        merge.OwnName = ListName(merge.OwnLine);
        CheckOrder(merge.OwnOrder, merge.OwnLine, merge.OwnName);
    } else {
        merge.OwnListDone = true;
        merge.OwnLine = merge.OwnName = EndMark;
    }
}

// One comparison of the two current names, and the list or lists it advances.
void MergeStep(MergeState& merge) {
    merge.StepSearchLine = merge.SearchLine;
    merge.StepOwnLine = merge.OwnLine;
    merge.Stepped = true;
    NoteStep(merge);
    int order = merge.OwnListDone ? -1 : merge.SearchName.compare(merge.OwnName);
    if (order == 0) {
        ++merge.Duplicates;
        AdvanceSearchList(merge);
        AdvanceOwnList(merge);
    } else if (order > 0) {
        AdvanceOwnList(merge);
        ++merge.NotFound;
    } else {
        ++merge.New;
        WriteTextLine(merge.NewFiles, merge.SearchLine);
        AdvanceSearchList(merge);
    }
}

void CloseLists(MergeState& merge) {
    CloseTextFile(merge.SearchList);
    CloseTextFile(merge.OwnList);
    CloseTextFile(merge.NewFiles);
}

[[noreturn]] void AbortMerge(const CompareConfig& config, MergeState& merge) {
    ShowHeldFigures(merge);
    ShowAbort(config, merge);
    ShowOrderProblems(merge);
    DiscardTextFile(merge.NewFiles);
    CloseLists(merge);
    if (FileCanBeRead(config.NewFilesName)) DeleteFile(config.NewFilesName);
    EndProgram(ExitDone);
}

}  // namespace

void MergeLists(const CompareConfig& config) {
    MergeState merge;
    OpenLists(config, merge);
    merge.Running = SkipLeadingLines(merge.SearchList, merge.SearchOrder, merge.SearchLine);
    merge.SearchName = ListName(merge.SearchLine);
    CheckOrder(merge.SearchOrder, merge.SearchLine, merge.SearchName);
    merge.OwnListDone = !SkipLeadingLines(merge.OwnList, merge.OwnOrder, merge.OwnLine);
    if (merge.OwnListDone) merge.OwnLine = EndMark;
    merge.OwnName = ListName(merge.OwnLine);
    if (!merge.OwnListDone) CheckOrder(merge.OwnOrder, merge.OwnLine, merge.OwnName);
    if (!config.FromCommandTail) ShowCredits();
    ShowCounterScreen(config, merge);
    merge.StartTime = TimerSeconds();
    while (merge.Running) {
        if (PollKey() == "\x1b") AbortMerge(config, merge);
        MergeStep(merge);
    }
    ShowHeldFigures(merge);
    CloseLists(merge);
    ShowClosingLines(merge, ElapsedSeconds(merge.StartTime, TimerSeconds()));
    ShowOrderProblems(merge);
}
