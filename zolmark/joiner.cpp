// The join: each entry's continuation lines are appended to its first line.
#include "joiner.h"

#include "console.h"
#include "listing.h"

namespace {

constexpr int IndentBlanks = 31;
const std::string Indent(IndentBlanks, ' ');
// An entry longer than this is written out in whole rows of 80 as it grows,
// so that memory stays bounded (the padding depends only on the length mod 80);
// its progress marks are shown as they reach the same length.
constexpr size_t PendingLimit = 64 * 1024;

void AppendContinuation(JoinRun& run, const std::string& line) {
    AppendToJoinedLine(run.Pending, line);
    if (run.Pending.size() > PendingLimit) {
        size_t rows = run.Pending.size() / ScreenColumns * ScreenColumns;
        WriteText(run.Destination, std::string_view(run.Pending).substr(0, rows));
        run.Pending.erase(0, rows);
    }
    run.Progress += '\x11';
    if (run.Progress.size() >= PendingLimit) {
        Print(run.Progress);
        run.Progress.clear();
    }
    ++run.Counter;
}

// A character 17 for each line appended, then one dot for the entry, shown in
// one print; the progress row restarts instead of wrapping.
void ShowProgress(JoinRun& run) {
    run.Progress += '.';
    Print(run.Progress);
    run.Progress.clear();
    if (CursorColumn() == 79) {
        Locate(CursorRow(), 1);
        ClearToEndOfLine();
    }
}

void WritePending(JoinRun& run) {
    WriteTextLine(run.Destination, run.Pending);
    run.Pending.clear();
    ShowProgress(run);
}

}  // namespace

bool NormaliseLine(std::string& line) {
    if (line.size() > IndentBlanks && std::string_view(line).substr(0, IndentBlanks) == Indent) {
        line[IndentBlanks] = '|';
        return true;
    }
    return IsContinuationLine(line);
}

void JoinComments(JoinRun& run) {
    std::string next;
    // The first line is pending; an empty source leaves one empty line.
    if (!ReadTextLine(run.Source, run.Pending)) run.Pending.clear();
    while (ReadTextLine(run.Source, next)) {
        if (NormaliseLine(next)) {
            AppendContinuation(run, next);
            continue;
        }
        WritePending(run);
        run.Pending.swap(next);
    }
    WritePending(run);
}
