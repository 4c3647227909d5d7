// The directory header updater: its run-wide state records and routines.
// The entry (updater.cpp) owns the state for the whole run; the scan, the
// header fill and the bulletin read and update it. The state is one set of
// globals by choice: there is one run per process, every routine of the
// program works on that run, and the tests drive the real program from its
// command line rather than handing records around.
#pragma once
#include <string>

// HALDERN.CFG: nine lines, in this order.
struct HeaderConfig {
    std::string DirPathPrefix;   // C:\PCB\GEN\DIR (the DIR number follows)
    std::string UploadDirPath;   // C:\PCB\MAIN\DIR99
    std::string BulletinPath;    // C:\PCB\GEN\BLT1
    std::string AllListPath;     // appended by the A and R actions
    std::string UploadListPath;  // appended by the U action
    std::string NewsPath;        // its header receives the grand totals
    int FirstDir = 0;
    int LastDir = 0;      // the last DIR before the upload DIR
    int HeaderLines = 0;  // header lines at the top of every DIR
};

// One DIR's totals; entry 0 holds the grand totals. Counts are kept wider
// than 16 bits so that a large DIR never wraps to a wrong figure.
struct DirTotal {
    long long Count = 0;
    double Total = 0;
};
constexpr int MaxDir = 100;

// The run state beside the configuration.
struct UpdaterRun {
    bool ReportProgress = false;  // progress lines and logged errors shown
    std::string ActionLetter;     // last menu choice or the option text
    bool Processed = false;       // an A, R or U action was started
    bool Aborted = false;         // the last scan was stopped with ESC
    std::string UploadDate;       // first entry's date of the upload DIR
    int FatalNumber = 0;          // the number a fatal stop is logged with
};

extern HeaderConfig Configuration;
extern DirTotal DirTotals[MaxDir + 1];
extern UpdaterRun Updater;

// Failure numbers shown after the fatal-error text.
constexpr int FailIllegalCall = 5, FailOverflow = 6, FailOutOfMemory = 7, FailSubscript = 9;
constexpr int FailInputPastEnd = 62, FailBadFileName = 64;

// updater.cpp: start-up, the command-line run, the log and the fatal-error path.
void StartUpdater();
void RunCommandLine(const std::string& tail);
void LogError(const std::string& text);
// A problem the run logs and gets past: it ends with status 1 all the same.
void LogFailure(const std::string& text);
// The end of a run that cannot go on, logged with its number.
[[noreturn]] void FatalFailure(const std::string& text, int number);
// Every fatal stop of the run (a failing file operation among them) logged
// in HEADERS.ERR with its number: set once at the start.
void LogFatalStop(const std::string& text);
// Rounded to a whole number (halves to the even one), kept within 16 bits.
int RoundToInteger(double value);
void CentreLine(const std::string& text);
void RuleLine(int code);
void SplitUploadPath(std::string& prefix, int& number);
// The fatal-error path unless 1 <= number <= 100; `where` names its source.
void CheckDirNumber(double number, const std::string& where);
void RenewGrandTotals();

// config.cpp: HALDERN.CFG and its first-run dialogue.
void ReadConfiguration();
void RunSetupDialogue();
void CheckConfiguration();

// menu.cpp: the interactive run.
[[noreturn]] void RunMenu();

// scan.cpp: counting the DIR files and appending the file list.
void ScanDirs(const std::string& prefix, int first, int last, const std::string& listPath);

// header.cpp: header templates and the in-place fill.
// The fill-in fields of a template's record 1; returns that record.
std::string ParseFieldMap(const std::string& templateName);
// False (and the reason) when the file cannot be opened, read or written.
bool UpdateHeader(int dirNumber, const std::string& fileName, int width, std::string& reason);
// The fields of a header record filled with a DIR's totals (0: the grand
// totals); `fileName` is the file the record is written to.
void FillHeaderRecord(std::string& record, int dirNumber, int width, const std::string& fileName);
std::string FormatThousands(double value, int width);
// FormatThousands(value, least) cut to a field of `width` characters; a figure
// wider than its field is a problem, logged with the file, the field's code
// and the whole figure.
std::string FigureInField(double value, int least, size_t width, char code,
                          const std::string& fileName);
// The DIR number a HEADERS.FRM line begins with (0 for other lines).
double FormLineNumber(const std::string& line);
std::string LookupDirName(int dirNumber);
constexpr int HeaderRecordLength = 512;
// Record 1 (the first 512 bytes) of a file; the fatal-error path on failure.
std::string ReadHeaderRecord(const std::string& name);
// A value written from 1-based `position` on; bytes past the record are dropped.
void PutValue(std::string& record, int position, const std::string& value);

// bulletin.cpp: the totals bulletin and the news header.
void LoadPreviousTotals();
void WriteBulletin();
void UpdateNewsHeader();
