// The join: each entry's continuation lines are appended to its first line.
// The joined line is written as it grows, so no entry is ever held whole.
#include "joiner.h"

#include "console.h"
#include "listing.h"

namespace {

constexpr int IndentBlanks = 31;
const std::string Indent(IndentBlanks, ' ');
const std::string IndentAndBar = Indent + '|';
// Progress marks of one very long entry are shown once this many pile up.
constexpr size_t ProgressLimit = 64 * 1024;

void StartEntry(JoinRun& run, std::string_view line) {
    WriteText(run.Destination, line);
    run.EntryLength = static_cast<long long>(line.size());
}

// Blanks to column 78 of the current 80-column row, the join mark, the line
// (an indented one with "|" in its column 32).
void AppendContinuation(JoinRun& run, std::string_view line, bool indented) {
    std::string_view padding = JoinPadding(run.EntryLength);
    WriteText(run.Destination, padding);
    if (indented && line[IndentBlanks] != '|') {
        WriteText(run.Destination, IndentAndBar);
        WriteText(run.Destination, line.substr(IndentBlanks + 1));
    } else {
        WriteText(run.Destination, line);
    }
    run.EntryLength += static_cast<long long>(padding.size() + line.size());
    run.Progress += '\x11';
    if (run.Progress.size() >= ProgressLimit) {
        Print(run.Progress);
        run.Progress.clear();
    }
    ++run.Counter;
}

// A character 17 for each line appended, then one dot for the entry; the
// progress row restarts instead of wrapping, once the cursor ends an entry in
// column 79. The marks of entries that end short of it are printed together,
// which leaves the screen and the transcript as a print for each would.
void EndEntry(JoinRun& run) {
    WriteText(run.Destination, std::string_view("\r\n", 2));
    run.Progress += '.';
    if (static_cast<size_t>(CursorColumn()) + run.Progress.size() < 79) return;
    Print(run.Progress);
    run.Progress.clear();
    if (CursorColumn() == 79) {
        Locate(CursorRow(), 1);
        ClearToEndOfLine();
    }
}

}  // namespace

bool IsIndentedContinuation(std::string_view line) {
    return line.size() > IndentBlanks && line[0] == ' ' && line.substr(0, IndentBlanks) == Indent;
}

void JoinComments(JoinRun& run) {
    std::string_view line;
    // The first line starts the first entry; an empty source leaves one empty line.
    StartEntry(run, ReadTextLineView(run.Source, line) ? line : std::string_view());
    while (ReadTextLineView(run.Source, line)) {
        bool indented = IsIndentedContinuation(line);
        if (indented || IsContinuationLine(line)) {
            AppendContinuation(run, line, indented);
            continue;
        }
        EndEntry(run);
        StartEntry(run, line);
    }
    EndEntry(run);
    Print(run.Progress);
    run.Progress.clear();
}
