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

const std::string Escape(1, KeyEscape);

// The size field of a file line, all eight columns 14-21: a size of a million
// bytes or more counts whole.
void CountEntry(DirTotal& entry, std::string_view line) {
    double size = FieldNumber(line, SizeColumn, SizeColumn + SizeWidth - 1);
    if (size <= 0) return;
    entry.Total += size;
    ++entry.Count;
}

// A file line starts its joined line in the list, which is written as it
// grows; other entries are passed over with their continuation lines.
struct ListedEntry {
    bool Listed = false;
    long long Length = 0;  // of the joined line so far
};

void StartListedEntry(ListedEntry& listed, DirTotal& entry, TextFile& list, std::string_view line) {
    listed.Listed = IsUpdaterFileLine(line);
    if (!listed.Listed) return;
    CountEntry(entry, line);
    WriteText(list, line);
    listed.Length = static_cast<long long>(line.size());
}

void AppendListed(ListedEntry& listed, TextFile& list, std::string_view continuation) {
    if (!listed.Listed) return;
    std::string_view padding = JoinPadding(listed.Length);
    WriteText(list, padding);
    WriteText(list, continuation);
    listed.Length += static_cast<long long>(padding.size() + continuation.size());
}

void EndListedEntry(const ListedEntry& listed, TextFile& list) {
    if (listed.Listed) WriteText(list, std::string_view("\r\n", 2));
}

// Reads one DIR, counting into its entry and appending its entries to the list.
// False when the user pressed ESC: the DIR is left, its header untouched.
// A DIR of header lines only holds no entry: nothing is listed, and the last
// header line (a "====" divider, say) gives no upload date. Lines are taken
// as views of the read buffer: the entry line is kept valid across the read
// of the line after it, which tells whether a continuation follows.
bool ScanDir(TextFile& dir, DirTotal& entry, TextFile& list, bool& uploadMark) {
    std::string_view current, next;
    for (int skipped = 0; skipped < Configuration.HeaderLines && ReadTextLineView(dir, current);
         ++skipped) {}
    if (!ReadTextLineView(dir, current)) {
        uploadMark = false;
        return true;
    }
    if (uploadMark) {
        uploadMark = false;
        Updater.UploadDate =
            std::string(LineColumns(current, DateColumn, DateColumn + DateWidth - 1));
    }
    while (ReadTextLineView(dir, next, &current)) {
        if (PollKey() == Escape) return false;
        ListedEntry listed;
        StartListedEntry(listed, entry, list, current);
        while (IsContinuationLine(next)) {
            AppendListed(listed, list, next);
            if (!ReadTextLineView(dir, next)) {
                // The last line was joined onto this entry.
                EndListedEntry(listed, list);
                return true;
            }
        }
        EndListedEntry(listed, list);
        current = next;
    }
    ListedEntry last;
    StartListedEntry(last, entry, list, current);
    EndListedEntry(last, list);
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
