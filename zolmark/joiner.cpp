// The join: each entry's continuation lines are appended to its first line.
#include "joiner.h"

#include "console.h"
#include "listing.h"

namespace {

constexpr int IndentBlanks = 31;
// An entry longer than this is written out in whole rows of 80 as it grows,
// so that memory stays bounded; the padding depends only on the length mod 80.
constexpr size_t PendingLimit = 64 * 1024;

bool ReadNormalised(JoinRun& run, std::string& line) {
    if (!ReadTextLine(run.Source, line)) return false;
    NormaliseLine(line);
    return true;
}

void AppendContinuation(JoinRun& run, const std::string& line) {
    AppendToJoinedLine(run.Pending, line);
    if (run.Pending.size() > PendingLimit) {
        size_t rows = run.Pending.size() / ScreenColumns * ScreenColumns;
        WriteText(run.Destination, std::string_view(run.Pending).substr(0, rows));
        run.Pending.erase(0, rows);
    }
    Print("\x11");
    ++run.Counter;
}

// One dot per entry written; the progress row restarts instead of wrapping.
void ShowProgress() {
    Print(".");
    if (CursorColumn() == 79) {
        Locate(CursorRow(), 1);
        ClearToEndOfLine();
    }
}

void WritePending(JoinRun& run) {
    WriteTextLine(run.Destination, run.Pending);
    run.Pending.clear();
    ShowProgress();
}

}  // namespace

void NormaliseLine(std::string& line) {
    if (line.size() < IndentBlanks + 1) return;
    if (line.find_first_not_of(' ') < IndentBlanks) return;
    line[IndentBlanks] = '|';
}

void JoinComments(JoinRun& run) {
    std::string next;
    // The first line is pending; an empty source leaves one empty line.
    if (!ReadTextLine(run.Source, run.Pending)) run.Pending.clear();
    while (ReadNormalised(run, next)) {
        if (IsContinuationLine(next)) {
            AppendContinuation(run, next);
            continue;
        }
        WritePending(run);
        run.Pending.swap(next);
    }
    WritePending(run);
}
