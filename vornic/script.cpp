// The Qmodem SST script and the directory file: the header written at every
// opening, an entry block and a re-dated directory line for every chosen row
// when a page is left, and the end of the script.
#include "chooser.h"

#include <algorithm>

#include "console.h"
#include "listing.h"
#include "names.h"
#include "numbers.h"
#include "runtime.h"

namespace {

constexpr char Quote = '"';

std::string Quoted(const std::string& text) { return Quote + text + Quote; }

void WriteScriptLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) WriteTextLine(Chooser.Script, line);
}

// Rows left unchosen are blanked; chosen rows stay as they are. A chosen row
// that names no file (empty, or a continuation or blank line) and one whose
// name cannot be written are left out: not counted, given no number, noted.
void SaveRow(int row) {
    if (!Page.Selected[row]) {
        Locate(row, 1);
        ClearToEndOfLine();
        return;
    }
    DownloadTotals& totals = Chooser.Totals;
    std::string name = EntryName(Page.RowText[row]);
    if (!NamesAFile(name)) {
        ++Chooser.NoFileRows;
        NoteProblem("a marked row was left out of the script: it names no file");
        return;
    }
    if (!NameCanBeWritten(name, Chooser.Terminal)) {
        ++Chooser.LeftOut;
        NoteProblem(
            "a marked entry was left out of the script: its name is not a plain DOS file name");
        return;
    }
    long number = ++totals.FileCount;
    WriteScriptLines(EntryBlockLines(Chooser.Terminal, number, name, Chooser.DownloadDirectory,
                                     Chooser.Config.TransferProtocol));
    std::string line = DirectoryFileLine(Page.RowText[row], Chooser.NewDate, Chooser.KeepOldDates);
    WriteTextLine(Chooser.Directory, line);
    float size = EntrySize(line);
    totals.TotalBytes += size;
    WriteScriptLines(EntryEstimateLines(size, totals));
}

// The download directory as a path to put a name in: a "\" is added when it
// ends in neither a separator nor a drive, so the file lands inside it.
std::string DownloadTarget(const std::string& downloadDirectory, const std::string& name) {
    bool ended = downloadDirectory.empty() ||
                 std::string("\\/:").find(downloadDirectory.back()) != std::string::npos;
    if (ended) return downloadDirectory + name;
    return downloadDirectory + "\\" + name;
}

}  // namespace

void WriteScriptHeader() {
    WriteScriptLines({
        "; Qmodem SST download script written by VORNIC 2.0C",
        ";downloading from: " + Chooser.Config.ListingFile,
        ";DIR dated: " + Chooser.NewDate,
        "; Start it at the board's main command prompt; each file is asked for",
        "; with D and received with the protocol given below.",
        " ",
    });
}

void SavePage() {
    for (int row = 1; row <= PageRows; ++row) SaveRow(row);
    ShowStatusLine();
}

void WriteScriptEnd(bool logOff) { WriteScriptLines(ScriptEndLines(Chooser.Terminal, logOff)); }

// The twelve lines that ask the board for one file and receive it.
std::vector<std::string> EntryBlockLines(char terminal, long number, const std::string& name,
                                         const std::string& downloadDirectory,
                                         const std::string& protocol) {
    std::string n = std::to_string(number);
    std::string enter = terminal == '4' ? "^M" : "{";
    std::string target = DownloadTarget(downloadDirectory, name);
    std::string download = terminal == '4' ? protocol + " " + target : target + " " + protocol;
    return {
        "ClrSCR",
        "WHEN",
        "RETRY" + n + ":",
        " SEND " + Quoted(enter),
        " WAITFOR " + Quoted("Command?"),
        " TIMEOUT 60 CONT" + n,
        " WHEN " + Quoted("=none?") + " CONT" + n,
        " SEND " + Quoted("D " + name + enter),
        " WAITFOR " + Quoted("Abort"),
        " DOWNLOAD " + download,
        "CONT" + n + ":",
        "; download of " + name + " completed",
    };
}

std::vector<std::string> ScriptEndLines(char terminal, bool logOff) {
    std::vector<std::string> lines;
    if (logOff) {
        bool four = terminal == '4';
        lines = {
            "WHEN",
            " SEND " + Quoted(four ? "^M" : "{"),
            " WAITFOR " + Quoted("Command?"),
            " SEND " + Quoted(four ? "G^M^~^~^~" : "G{~~~"),
            four ? "HANGUP" : "LOGOFF",
        };
    }
    for (int hertz : {1000, 1200, 1000, 1200, 1000})
        lines.push_back("BEEP " + std::to_string(hertz));
    return lines;
}

// The first 13 characters of the row, trailing blanks removed.
std::string EntryName(const std::string& rowText) { return FieldText(rowText, 1, 13); }

// A row names a file when its text starts with a character other than a blank.
bool NamesAFile(const std::string& name) { return !name.empty() && name[0] != ' '; }

// The listing comes from the board, so only a plain DOS file name is written:
// no drive, path, quote or blank, and none of the characters that the
// terminal's SEND strings give a meaning: "{", "}" and "~" for version 3 ("{"
// is Enter), "^" and "~" for version 4 ("^M" is Enter).
bool NameCanBeWritten(const std::string& name, char terminal) {
    const char* meaningful = terminal == '4' ? "^~" : "{}~";
    return IsPlainDosFileName(name) && name.find_first_of(meaningful) == std::string::npos;
}

// The row text with the new date in columns 24-31 (as far as the text goes)
// unless old dates are kept, and each join mark turned into a line break.
std::string DirectoryFileLine(const std::string& rowText, const std::string& newDate,
                              bool keepOldDates) {
    std::string line = rowText;
    constexpr size_t DateAt = DateColumn - 1;
    if (!keepOldDates && line.size() >= DateColumn) {
        size_t count = std::min(line.size() - DateAt, size_t{DateWidth});
        line.replace(DateAt, count, newDate.substr(0, count));
    }
    std::vector<std::string_view> parts = SplitJoinedLine(line);
    std::string lines(parts[0]);
    for (size_t k = 1; k < parts.size(); ++k) {
        lines += "\r\n";
        lines += parts[k];
    }
    return lines;
}

// The number in the size field, read from the blank before it.
float EntrySize(const std::string& directoryLine) {
    return static_cast<float>(
        FieldNumber(directoryLine, SizeColumn - 1, SizeColumn + SizeWidth - 1));
}
