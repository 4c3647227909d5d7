// One DIR listing written anew, every line once and in order, with the size
// field of each located entry set to the size the file has on disk. DIRn.BAK
// becomes a whole copy of the old listing before the new one takes its name,
// so the board always has the old listing or the new one, whole.
#include "truska.h"

#include "console.h"
#include "files.h"
#include "filesearch.h"
#include "listing.h"
#include "numbers.h"
#include "runtime.h"

#include <cmath>
#include <cstdint>

namespace {

// The largest size the eight columns of the size field can hold.
constexpr unsigned long long LargestFieldSize = 99999999;
// How often a listing the board keeps changing is rewritten before it is left.
constexpr int MostAttempts = 3;
// How many rewritten listings wait for one flush of the disk: each is locked
// against other runs until it has its name.
constexpr size_t MostHeldListings = 32;

}  // namespace

void ProcessListing(long number, DownloadPathList& paths, SpaceTotals& totals, HeldListings& held) {
    std::string name = DirFileName("DIR", number);
    if (!FileCanBeRead(name)) {
        Print("Can't locate: ");
        PrintLine(name);
        NoteProblem("Can't locate: " + name);
        return;
    }
    Print("Processing: ");
    PrintLine(name);
    if (held.Names.empty()) held.Before = totals;
    TextFile rewritten;
    WriteCorrectedListing(name, paths, totals, rewritten);
    HoldTextFile(
        rewritten);  // written out whole first: a failed write ends the run before the backup
    BackUpFile(name, BackupName(name));
    held.Names.push_back(name);
    if (held.Names.size() == MostHeldListings) CommitListings(held, paths, totals);
}

// The held listings take their names after one flush of the disk for all. If
// the board changed one of them meanwhile, each is done again on its own,
// from what it holds now (its backup is the one made before).
void CommitListings(HeldListings& held, DownloadPathList& paths, SpaceTotals& totals) {
    bool changed = false;
    std::vector<std::string> names;
    names.swap(held.Names);
    if (names.empty() || CommitHeldTextFiles(nullptr, &changed)) return;
    totals = held.Before;
    for (const std::string& name : names) RewriteAgain(name, paths, totals);
}

// A listing rewritten until the board leaves it alone for the whole rewrite.
void RewriteAgain(const std::string& name, DownloadPathList& paths, SpaceTotals& totals) {
    SpaceTotals before = totals;
    for (int attempt = 1; !RewriteOnce(name, paths, totals); ++attempt) {
        totals = before;
        if (attempt == MostAttempts) {
            NoteProblem(name + " changed while it was rewritten: left as the board left it");
            return;
        }
    }
}

// One rewrite of a listing on its own, taking its name unless the board
// changed the listing meanwhile (false).
bool RewriteOnce(const std::string& name, DownloadPathList& paths, SpaceTotals& totals) {
    TextFile rewritten;
    WriteCorrectedListing(name, paths, totals, rewritten);
    std::string reason;
    if (CloseTextFile(rewritten, &reason)) return true;
    if (!rewritten.Changed) FatalFileError("write", name, reason);
    return false;
}

// The listing locked, read and written anew into `rewritten`, left open: it
// takes its name only if the listing is still the one read (ExpectUnchanged).
void WriteCorrectedListing(const std::string& name, DownloadPathList& paths, SpaceTotals& totals,
                           TextFile& rewritten) {
    LockFile(name);
    TextFile old;
    OpenTextFile(old, name, TextMode::Input);
    OpenTextFile(rewritten, name, TextMode::Output);
    ExpectUnchanged(rewritten);
    RewriteListing(old, rewritten, paths, totals);
    CloseTextFile(old);
}

void RewriteListing(TextFile& old, TextFile& rewritten, DownloadPathList& paths,
                    SpaceTotals& totals) {
    std::string line;
    while (!rewritten.Failed && ReadTextLine(old, line)) {
        CheckEntryLine(line, paths, totals);
        WriteTextLine(rewritten, line);
    }
}

// An entry's name is columns 1-13; only a name starting with a character from
// "!" to "Z" and holding no wildcard is searched for.
void CheckEntryLine(std::string& line, DownloadPathList& paths, SpaceTotals& totals) {
    if (!IsReportFileLine(line)) return;
    std::string name = FieldText(line, NameColumn, SizeColumn - 1);
    if (HoldsWildcard(name)) return;
    PathLocation location = LocateInDownloadPaths(paths, name);
    if (!location.Found || location.Uncertain) return;  // an unread directory may hold it first
    double listed = std::nearbyint(FieldNumber(line, SizeColumn, SizeColumn + SizeWidth - 1));
    CountEntry(totals, listed, location.Size);
    if (listed != static_cast<double>(location.Size)) CorrectSizeField(line, location.Size);
}

// Columns 14-21 get the size right-aligned, the rest of the line as it was. A
// line too short to hold the whole field, a listed size running on past it, or
// a size wider than it, is left as it is rather than garbled.
void CorrectSizeField(std::string& line, unsigned long long diskSize) {
    size_t fieldEnd = SizeColumn - 1 + SizeWidth;
    if (line.size() < fieldEnd || diskSize > LargestFieldSize) return;
    if (line.size() > fieldEnd && line[fieldEnd] >= '0' && line[fieldEnd] <= '9') return;
    std::string text = NumberToText(static_cast<long long>(diskSize));
    if (text.size() < SizeWidth) text.insert(0, SizeWidth - text.size(), ' ');
    line.replace(SizeColumn - 1, SizeWidth, text, text.size() - SizeWidth, SizeWidth);
}
