// The counter screen of the merge: the heading, the names being compared and
// the three counters redrawn in place, the abort and closing lines.
#include "counterscreen.h"

#include <algorithm>

#include "console.h"
#include "numbers.h"

namespace {

const std::string HeadingPicture =
    std::string("Files:        \\            \\   \\             \\ -") + '\x10' +
    " \\                         \\";
const int NameFieldWidth = 12;
const std::string CounterPicture = "#,###";
const int CounterColumn = 15;
// The figures are drawn after this many steps of the merge, and before the
// abort or closing lines: still many times a second for the eye, while the
// merge does not format and redraw them at every step.
const int HeldSteps = 4096;

// A list name in a heading field: one longer than 13 characters by its last 12.
std::string HeadingName(const std::string& name) {
    return name.size() > 13 ? name.substr(name.size() - 12) : name;
}

}  // namespace

void ShowCredits() {
    static const char* const credits[5][2] = {
        {"  Reads:   ", "the list to search and your own list, both sorted by name"},
        {"  Writes:  ", "the lines of the files you do not have yet"},
        {"  Counts:  ", "duplicates, new files and own names not found"},
        {"  Stops:   ", "on ESC, and deletes the new-files list"},
        {"  Runs:    ", "unattended as VAVERIZOZ CFGNAME"},
    };
    PrintLine();
    PrintLine("VAVERIZOZ file-list comparer");
    for (const auto& credit : credits) {
        SetColor(Yellow, Black);
        Print(credit[0]);
        SetColor(BrightRed, Black);
        PrintLine(credit[1]);
    }
    SetColor(BrightWhite, Black);
}

void ShowCounterScreen(const CompareConfig& config, MergeState& merge) {
    Print("Press ");
    SetColor(Black + Blinking, White);
    Print("ESC");
    SetColor(BrightWhite, Black);
    PrintLine(" to abort");
    PrintLine();
    PrintLine(FormatUsing(HeadingPicture, {HeadingName(config.SearchListName),
                                           HeadingName(config.OwnListName), config.NewFilesName}));
    PrintLine(" Checking:");
    PrintLine("     Dups:");
    PrintLine("      New:");
    PrintLine("Not Found:");
    PrintLine();
    PrintLine();
    merge.Screen.Row = CursorRow();
    Locate(merge.Screen.Row, 1, 0);
}

namespace {

// The first place where two texts differ, or the length of the shorter one.
size_t FirstDifference(const std::string& a, const std::string& b) {
    size_t length = std::min(a.size(), b.size()), i = 0;
    while (i < length && a[i] == b[i]) ++i;
    return i;
}

// Text at a place that showed `shown` before: only the cells from the first to
// the last difference are printed again, which leaves the screen as a whole
// redraw does (the cursor is hidden).
void ShowInPlace(int row, int column, const std::string& text, std::string& shown) {
    size_t first = FirstDifference(text, shown);
    if (first == text.size()) return;
    size_t last = text.size();  // one past the last cell that changes
    if (last == shown.size())
        while (text[last - 1] == shown[last - 1]) --last;
    Locate(row, column + static_cast<int>(first), 0);
    Print(std::string_view(text).substr(first, last - first));
    shown = text;
}

// The Checking row's text: the names of the lines compared at the last step
// in 12-character fields five blanks apart, as "\          \     \          \"
// shows them. Made here rather than by FormatUsing, and only when drawn.
void MakeNamesText(const MergeState& merge, std::string& text) {
    text.assign(ListName(merge.StepSearchLine).substr(0, NameFieldWidth));
    text.resize(NameFieldWidth + 5, ' ');
    text.append(ListName(merge.StepOwnLine).substr(0, NameFieldWidth));
    text.resize(2 * NameFieldWidth + 5, ' ');
}

void DrawNames(MergeState& merge) {
    CounterScreen& screen = merge.Screen;
    MakeNamesText(merge, screen.NamesText);
    SetColor(Magenta, Black);
    ShowInPlace(screen.Row - 6, CounterColumn, screen.NamesText, screen.Names);
}

}  // namespace

void NoteStep(MergeState& merge) {
    if (++merge.Screen.StepsHeld == HeldSteps) ShowHeldFigures(merge);
}

namespace {

void ShowCounter(int row, int foreground, long long count, std::string& shown) {
    SetColor(foreground, Black);
    ShowInPlace(row, CounterColumn, FormatUsing(CounterPicture, {static_cast<double>(count)}),
                shown);
}

void DrawDuplicates(MergeState& merge) {
    ShowCounter(merge.Screen.Row - 5, Cyan, merge.Duplicates, merge.Screen.Duplicates);
}

void DrawNew(MergeState& merge) {
    ShowCounter(merge.Screen.Row - 4, Brown, merge.New, merge.Screen.New);
}

void DrawNotFound(MergeState& merge) {
    ShowCounter(merge.Screen.Row - 3, Red, merge.NotFound, merge.Screen.NotFound);
}

}  // namespace

// A counter has been shown once it counted one; the names once a step began.
void ShowHeldFigures(MergeState& merge) {
    CounterScreen& screen = merge.Screen;
    screen.StepsHeld = 0;
    if (merge.Stepped) DrawNames(merge);
    if (merge.Duplicates > 0) DrawDuplicates(merge);
    if (merge.New > 0) DrawNew(merge);
    if (merge.NotFound > 0) DrawNotFound(merge);
}

void ShowAbort(const CompareConfig& config, const MergeState& merge) {
    Locate(merge.Screen.Row - 1, 1);
    SetColor(BrightWhite + Blinking, Black);
    Print("User Abort . . .  ");
    Print("Deleting: ");
    PrintLine(config.NewFilesName);
    SetColor(White, Black);
}

double ElapsedSeconds(double start, double end) {
    const double secondsPerDay = 86400;
    return end >= start ? end - start : end + secondsPerDay - start;
}

double LinesPerSecond(long long lines, double elapsed) {
    return static_cast<double>(lines) / (elapsed > 0 ? elapsed : 1);
}

void ShowClosingLines(const MergeState& merge, double elapsed) {
    const long long lines = LinesProcessed(merge);
    Locate(merge.Screen.Row, 1);
    SetColor(BrightWhite, Black);
    Print("Processed");
    PrintNumber(lines);
    Print(" lines in ");
    PrintNumber(elapsed);
    PrintLine(" seconds.");
    PrintNumber(LinesPerSecond(lines, elapsed));
    PrintLine(" lines per second");
}
