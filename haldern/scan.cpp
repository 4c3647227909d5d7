// The DIR scan: counts the entries and bytes of each DIR of a range, appends
// every entry, its continuation lines joined onto it, to a file list, shows
// the progress table and has each DIR's header fields filled. ESC stops it.
#include <cmath>
#include <cstdint>
#include <string>

#include "clock.h"
#include "console.h"
#include "files.h"
#include "filesearch.h"
#include "keyboard.h"
#include "listing.h"
#include "numbers.h"
#include "updater.h"

namespace {

// The size field of a file line, all eight columns 14-21: a size of a million
// bytes or more counts whole.
void CountEntry(DirTotal& entry, const std::string& line) {
    double size = FieldNumber(line, SizeColumn, SizeColumn + SizeWidth - 1);
    if (size <= 0) return;
    entry.Total += size;
    ++entry.Count;
}

// Reads one DIR, counting into its entry and appending its entries to the list.
// False when the user pressed ESC: the DIR is left, its header untouched.
// A DIR of header lines only holds no entry: nothing is listed, and the last
// header line (a "====" divider, say) gives no upload date.
bool ScanDir(TextFile& dir, DirTotal& entry, TextFile& list, bool& uploadMark) {
    std::string current, next;
    for (int skipped = 0; skipped < Configuration.HeaderLines && !TextAtEnd(dir); ++skipped)
        ReadTextLine(dir, current);
    bool empty = TextAtEnd(dir);
    if (!empty) ReadTextLine(dir, current);
    if (empty) {
        uploadMark = false;
        return true;
    }
    if (uploadMark) {
        uploadMark = false;
        Updater.UploadDate = std::string(LineColumns(current, DateColumn, DateColumn + DateWidth - 1));
    }
    while (!TextAtEnd(dir)) {
        if (PollKey() == std::string(1, KeyEscape)) return false;
        ReadTextLine(dir, next);
        bool fileLine = IsUpdaterFileLine(current);
        if (fileLine) CountEntry(entry, current);
        while (IsContinuationLine(next)) {
            AppendToJoinedLine(current, next);
            if (TextAtEnd(dir)) break;
            ReadTextLine(dir, next);
        }
        if (fileLine) WriteTextLine(list, current);
        current.swap(next);
    }
    // The last line read, unless it was joined onto the entry before it.
    if (IsUpdaterFileLine(current)) {
        CountEntry(entry, current);
        WriteTextLine(list, current);
    }
    return true;
}

void ShowTableHead(int first, int last) {
    Print("Processing DIRs:");
    PrintNumber(static_cast<long long>(first));
    Print(" to");
    PrintNumber(static_cast<long long>(last));
    PrintLine();
    PrintLine("     DIR      Files          Size");
}

void ShowClosingLine(int first, int last, double started) {
    double elapsed = TimerSeconds() - started;
    if (elapsed < 0) elapsed += 86400;  // the scan went past midnight
    elapsed = std::round(elapsed * 100) / 100;
    PrintNumber(static_cast<long long>(last) - first + 1);
    Print("DIRs processed in ");
    PrintNumber(elapsed);
    PrintLine(" seconds");
}

}  // namespace

void ScanDirs(const std::string& prefix, int first, int last, const std::string& listPath) {
    Updater.Aborted = false;
    double started = TimerSeconds();
    TextFile list;
    std::string reason;
    OpenTextFile(list, listPath, TextMode::Append);
    bool uploadMark = Updater.ActionLetter == "U";
    bool report = Updater.ReportProgress;
    if (report) ShowTableHead(first, last);
    for (int number = first; number <= last; ++number) {
        DirTotal& entry = DirTotals[number];
        entry = DirTotal{};
        if (report) Print(FormatUsing("      ##", {static_cast<double>(number)}));
        std::string name = DirFileName(prefix, number);
        if (!FileCanBeRead(name)) {
            LogFailure("Failed to find: " + name);
            continue;
        }
        // Locked from the count to the header fill: a DIR another run
        // rewrites meanwhile would get totals that are not its own. (A DIR
        // that is missing needs no lock, and its directory may be missing.)
        LockFile(name);
        TextFile dir;
        OpenTextFile(dir, name, TextMode::Input);
        bool finished = ScanDir(dir, entry, list, uploadMark);
        CloseTextFile(dir);
        if (!finished) {
            UnlockFile(name);
            PrintLine(" ----- USER ABORT -----");
            CloseTextFile(list);
            Updater.Aborted = true;
            return;
        }
        if (report)
            PrintLine(FormatUsing("     ##,###     ######,###",
                                  {static_cast<double>(entry.Count), entry.Total}));
        if (!UpdateHeader(number, name, 9, reason))
            LogFailure("Header not updated: cannot write " + name + ": " + reason);
        UnlockFile(name);
    }
    CloseTextFile(list);
    if (report) ShowClosingLine(first, last, started);
}
