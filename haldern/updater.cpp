// Start-up, the command-line run, the error log HEADERS.ERR, the fatal-error
// path and the console lines the other routines share.
#include "updater.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>

#include "clock.h"
#include "console.h"
#include "files.h"
#include "filesearch.h"
#include "numbers.h"
#include "runtime.h"

HeaderConfig Configuration;
DirTotal DirTotals[MaxDir + 1];
UpdaterRun Updater;

namespace {

// The menu and a tail holding "-" report; a tail such as /A runs silently and
// writes nothing on the console at all.
bool RunWillReport(const std::string& tail) {
    return tail.empty() || tail.find('-') != std::string::npos;
}

// The failure number of a file operation's reason, in the numbering of the
// board's own BASIC tools (53 file not found, 70 permission denied, ...).
int FileFailureNumber(const std::string& reason) {
    static const struct {
        int Error, Number;
    } numbers[] = {
        {ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 70}, {EPERM, 70},
        {EROFS, 70},  {ENOSPC, 61},  {EIO, 57},
    };
    for (auto [error, number] : numbers)
        if (reason == FileErrorText(error)) return number;
    return 75;  // path/file access error
}

// First and last DIR of a range tail: "5 12" and "5-12" both give 5 and 12,
// "12" gives 12 and 0.
void ParseRange(const std::string& option, int& first, int& last) {
    // k: the 1-based position of the first non-digit after the first character,
    // else the length; the first k characters are read as the first DIR.
    size_t k = 1;
    while (k < option.size() && option[k] >= '0' && option[k] <= '9') ++k;
    k = std::min(k + 1, option.size());
    double from = std::nearbyint(TextToNumber(option.substr(0, k)));
    double to = option.size() > k ? std::nearbyint(TextToNumber(option.substr(k))) : 0;
    if (from <= to) {
        CheckDirNumber(from, "the command tail " + option);
        CheckDirNumber(to, "the command tail " + option);
    }
    // Outside 1 to 100 only when first is above last: nothing is scanned.
    first = RoundToInteger(from);
    last = RoundToInteger(to);
}

}  // namespace

void StartUpdater() {
    SetFatalStop(LogFatalStop);
    if (RunWillReport(CommandTail())) PrintLine();
    ParseFieldMap("HEADERS.HDR");
    if (FileCanBeRead("HALDERN.CFG"))
        ReadConfiguration();
    else
        RunSetupDialogue();
    CheckConfiguration();
    LoadPreviousTotals();
}

void RunCommandLine(const std::string& tail) {
    std::string option = tail.size() > 1 ? tail.substr(1) : tail;
    Updater.ActionLetter = option;
    Updater.ReportProgress = tail.find('-') != std::string::npos;
    if (TextToNumber(option) > 0) {
        int first = 0, last = 0;
        ParseRange(option, first, last);
        ScanDirs(Configuration.DirPathPrefix, first, last, Configuration.AllListPath);
    } else if (option == "A") {
        ScanDirs(Configuration.DirPathPrefix, Configuration.FirstDir, Configuration.LastDir,
                 Configuration.AllListPath);
    } else if (option == "U") {
        std::string prefix;
        int number = 0;
        SplitUploadPath(prefix, number);
        ScanDirs(prefix, number, number, Configuration.UploadListPath);
    } else {
        LogError("Could not parse: " + tail);
        EndWithReason(ExitUsage, "Could not parse: " + tail);
    }
    WriteBulletin();
    RenewGrandTotals();
}

// HEADERS.ALL becomes a fresh copy of HEADERS.MST, filled with the grand
// totals, and takes its name only so: never seen unfilled or half written.
void RenewGrandTotals() {
    std::string record = ParseFieldMap("HEADERS.MST");
    FillHeaderRecord(record, 0, 11, "HEADERS.ALL");
    CopyFileWithRecord("HEADERS.MST", "HEADERS.ALL", 1, HeaderRecordLength, record);
}

// One dated line appended to HEADERS.ERR, and shown when progress is shown.
// A log that cannot be written ends the run: no problem may pass unrecorded.
void LogError(const std::string& text) {
    std::string line = DateString() + " - " + TimeString() + " -- " + text;
    TextFile log;
    std::string reason;
    if (!OpenTextFile(log, "HEADERS.ERR", TextMode::Append, &reason))
        FatalError("cannot open HEADERS.ERR: " + reason + " (" + text + ")");
    WriteTextLine(log, line);
    if (!CloseTextFile(log, &reason))
        FatalError("cannot write HEADERS.ERR: " + reason + " (" + text + ")");
    if (Updater.ReportProgress) PrintLine(line);
}

void LogFailure(const std::string& text) {
    LogError(text);
    NoteProblem(text);
}

// The end of a run that cannot go on: the failure logged with its number,
// one line on the error output, exit status 1. Files already replaced stay.
void FatalFailure(const std::string& text, int number) {
    Updater.FatalNumber = number;
    FatalError(text);
}

// A failing file operation ("cannot open DIR2: file not found") is numbered
// by its reason, the text after the last ": ".
void LogFatalStop(const std::string& text) {
    int number = Updater.FatalNumber;
    if (number == 0 && text == OutOfMemoryText) number = FailOutOfMemory;
    if (number == 0) {
        size_t colon = text.rfind(": ");
        number = FileFailureNumber(colon == std::string::npos ? "" : text.substr(colon + 2));
    }
    LogError(text + " -- Fatal Error:" + NumberToText(static_cast<long long>(number)));
}

void CheckDirNumber(double number, const std::string& where) {
    if (number >= 1 && number <= MaxDir) return;
    FatalFailure("DIR number" + NumberToText(number) + " outside 1 to 100 in " + where,
                 FailSubscript);
}

int RoundToInteger(double value) {
    return static_cast<int>(std::clamp(std::nearbyint(value), -32768.0, 32767.0));
}

void CentreLine(const std::string& text) {
    double blanks = std::nearbyint(40 - static_cast<double>(text.size()) / 2);
    PrintLine(std::string(blanks > 0 ? static_cast<size_t>(blanks) : 0, ' ') + text);
}

void RuleLine(int code) { PrintLine(std::string(79, static_cast<char>(code))); }

// C:\PCB\MAIN\DIR99 gives the prefix C:\PCB\MAIN\DIR and the number 99.
void SplitUploadPath(std::string& prefix, int& number) {
    const std::string& path = Configuration.UploadDirPath;
    size_t k = path.size();
    while (k > 0 && path[k - 1] >= '0' && path[k - 1] <= '9') --k;
    if (k == 0)
        FatalFailure(
            "Upload directory path\\fullname \"" + path + "\" has no name before its number",
            FailIllegalCall);
    double value = TextToNumber(path.substr(k));
    CheckDirNumber(value, "the upload directory path " + path);
    prefix = path.substr(0, k);
    number = static_cast<int>(value);
}
