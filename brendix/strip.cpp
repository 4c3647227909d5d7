// Each DIR file written anew from its backup without the first lines, keeping
// the entries the board has added to the DIR file since the backup was made.
#include "strip.h"

#include <string>

#include "console.h"
#include "files.h"
#include "filesearch.h"
#include "listing.h"
#include "runtime.h"

namespace {

// How often a DIR file the board keeps changing is written before it is left.
constexpr int MostAttempts = 3;

// The DIR file as it stands, read beside the lines it is compared with.
struct BoardFile {
    TextFile File;
    bool Open = false;
    bool Matches = true;  // every line so far is the one compared with
};

void OpenBoardFile(BoardFile& board, const std::string& name) {
    board.Open = FileCanBeRead(name);
    board.Matches = board.Open;
    if (board.Open) OpenTextFile(board.File, name, TextMode::Input);
}

// Lines are compared and copied as views of the files' read buffers.
void Compare(BoardFile& board, std::string_view line) {
    std::string_view own;
    if (board.Matches) board.Matches = ReadTextLineView(board.File, own) && own == line;
}

void CopyRest(TextFile& from, TextFile& to) {
    std::string_view line;
    while (ReadTextLineView(from, line)) WriteTextLine(to, line);
}

// The lines the board added: the DIR file holds the stripped lines (an
// earlier run) or the whole backup (copied, not renamed) and then new
// entries, or only new entries (the board made it anew after the rename).
void KeepBoardEntries(BoardFile& asStripped, BoardFile& asBackup, const std::string& name,
                      TextFile& dir) {
    if (asStripped.Matches) return CopyRest(asStripped.File, dir);
    if (asBackup.Matches) return CopyRest(asBackup.File, dir);
    BoardFile whole;
    OpenBoardFile(whole, name);
    if (whole.Open) CopyRest(whole.File, dir);
    CloseTextFile(whole.File);
}

// One writing of the DIR file, which takes its name unless the board
// changed the file meanwhile (false).
bool StripOnce(const std::string& name, long linesToStrip) {
    TextFile backup, dir;
    OpenTextFile(backup, BackupName(name), TextMode::Input);
    LockFile(name);
    BoardFile asStripped, asBackup;
    OpenBoardFile(asStripped, name);
    OpenBoardFile(asBackup, name);
    OpenTextFile(dir, name, TextMode::Output);
    ExpectUnchanged(dir);
    std::string_view line;
    for (long dropped = 0; dropped < linesToStrip && ReadTextLineView(backup, line); ++dropped)
        Compare(asBackup, line);
    while (ReadTextLineView(backup, line)) {
        Compare(asBackup, line);
        Compare(asStripped, line);
        WriteTextLine(dir, line);
    }
    KeepBoardEntries(asStripped, asBackup, name, dir);
    for (TextFile* input : {&backup, &asStripped.File, &asBackup.File}) CloseTextFile(*input);
    std::string reason;
    if (CloseTextFile(dir, &reason)) return true;
    if (!dir.Changed) FatalFileError("write", name, reason);
    return false;
}

}  // namespace

void StripDirFile(long dirNumber, long linesToStrip) {
    std::string name = DirFileName("DIR", dirNumber);
    for (int attempt = 1; !StripOnce(name, linesToStrip); ++attempt)
        if (attempt == MostAttempts) {
            NoteProblem(name + " changed while it was rewritten: left as the board left it");
            return;
        }
}

void StripAllDirs(const StripOptions& options) {
    for (long dirNumber = 1; dirNumber <= options.LastDir; ++dirNumber) {
        StripDirFile(dirNumber, options.LinesToStrip);
        PrintNumber(static_cast<long long>(dirNumber));
    }
    if (options.LastDir >= 1) PrintLine();
}
