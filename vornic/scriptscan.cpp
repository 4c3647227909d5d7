// An existing script to be extended: its last entry number and its running
// total of bytes carry on; a script that already logs off is refused.
#include "chooser.h"

#include <cctype>
#include <cmath>

#include "console.h"
#include "numbers.h"
#include "runtime.h"

namespace {

constexpr long LargestCount = 2000000000;

bool BeginsWith(const std::string& line, const std::string& start) {
    return line.compare(0, start.size(), start) == 0;
}

[[noreturn]] void RefuseScript() {
    PrintLine("YOU ARE TRYING TO APPEND TO A FILE WITH LOGOFF COMMAND PRESENT!!!!!!");
    for (int beep = 0; beep < 3; ++beep) Beep();
    EndProgram(ExitFailed);
}

}  // namespace

// The count a line sets: the number after "CONT" on a line that also holds a
// ":" (the label "CONTn:"). Comment lines are passed over: the header names
// the listing, and a name such as C:\CONTRIB\DIR1 is no label.
long ScriptLabelNumber(const std::string& line, long count) {
    size_t at = line.find("CONT");
    if (at == std::string::npos || line.find(':') == std::string::npos || BeginsWith(line, ";"))
        return count;
    double value = std::round(TextToNumber(std::string_view(line).substr(at + 4)));
    if (!(value > -LargestCount)) return -LargestCount;
    return value < LargestCount ? static_cast<long>(value) : LargestCount;
}

// The running total of a "bytes down" line: characters 2-9, and the digits that
// run on after them when the figure was wider than its picture.
float ScriptBytesFigure(const std::string& line) {
    if (line.size() < 2) return 0;
    size_t end = 9;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    return static_cast<float>(TextToNumber(std::string_view(line).substr(1, end - 1)));
}

void ScanExistingScript() {
    TextFile script;
    OpenTextFile(script, Chooser.Config.ScriptFile, TextMode::Input);
    DownloadTotals& totals = Chooser.Totals;
    std::string line;
    while (ReadTextLine(script, line)) {
        totals.FileCount = ScriptLabelNumber(line, totals.FileCount);
        if (BeginsWith(line, "LOGOFF")) {
            CloseTextFile(script);
            RefuseScript();
        }
        if (line.find("bytes down") != std::string::npos)
            totals.TotalBytes = ScriptBytesFigure(line);
    }
    PrintLine();
    CloseTextFile(script);
    PrintNumber(static_cast<long long>(totals.FileCount));
    PrintLine(" files already selected for downloading in " + Chooser.Config.ScriptFile);
    PrintNumber(static_cast<double>(totals.TotalBytes));
    PrintLine(" bytes in existing download files list.");
}
