// The download chooser: its run-wide state records and the routines that work
// on them. chooser.cpp runs the program from start to end; the browser pages
// through the listing; the script writer and the estimate fill the outputs.
// The session and the page on the screen are kept as one global each, by
// choice: one session per process, and the key handlers, the screen and the
// writers all act on that same session, as the browser's keys do.
#pragma once
#include <string>
#include <vector>

#include "console.h"
#include "files.h"

// The four settings a .CNF file keeps, one a line, in this order.
struct SessionConfig {
    std::string ListingFile;  // "Read from"
    std::string ScriptFile;   // "Write .SCR"
    std::string TransferProtocol;
    std::string DirectoryFile;
};

struct DownloadTotals {
    float TotalBytes = 0;
    long FileCount = 0;
};

// The run as the dialogue left it, and the files open while browsing.
struct ChooserState {
    SessionConfig Config;
    std::string DownloadDirectory;  // put before every downloaded name, as written
    char Terminal = '3';            // Qmodem SST version "3" or "4"
    std::string NewDate;            // "MM-DD-YY"
    bool KeepOldDates = false;
    DownloadTotals Totals;
    long LeftOut = 0;      // chosen entries whose names were not written
    long NoFileRows = 0;   // chosen rows that name no file (blank, continuation)
    bool EndFlag = false;  // the listing is used up or the user ended browsing
    TextFile Listing;
    TextFile Script;
    TextFile Directory;
};

constexpr int PageRows = 20;

// The colours of a listing row: as it is, holding the highlight text, selected
// (black on white).
constexpr int RowColor = Green, HighlightColor = Yellow;
constexpr int SelectedColor = Black, SelectedBackground = White;

// The page on the screen and what carries over from one page to the next.
struct BrowserState {
    std::string RowText[PageRows + 1];  // rows 1-20; empty past the listing's end
    bool Selected[PageRows + 1] = {};
    bool Highlighted[PageRows + 1] = {};
    std::string LookAhead;  // the line read ahead; empty when none
    int CursorRow = 1;
    int LastRow = 1;
    int PreviousCursorRow = 0;
    bool DescriptionMode = false;
    std::string SearchText;     // upper case; empty when no search waits
    std::string HighlightText;  // upper case; empty when none
};

extern ChooserState Chooser;
extern BrowserState Page;

// chooser.cpp
void RunChooser();
bool AskYesNo();
std::string NewDateOf(const std::string& dateString);

// configuration.cpp
void ChooseConfiguration();
std::string LoadNameOf(const std::string& answer);
std::string SaveNameOf(const std::string& answer, bool& warned);
bool ProtocolIsStandard(const std::string& protocol, char terminal);

// browser.cpp
void BrowsePage();
std::string ReadCommandKey();

// browserscreen.cpp
void ShowMenu();
void ShowCursorRow();
void DrawRowText(int row, int column, int width);
std::vector<std::string> CommentSegments(const std::string& text);
int StartingCursorRow(int lastRow);

// shell.cpp
void RunWithScreenSaved(const std::string& command);

// script.cpp
void WriteScriptHeader();
void SavePage();
void WriteScriptEnd(bool logOff);
std::vector<std::string> EntryBlockLines(char terminal, long number, const std::string& name,
                                         const std::string& downloadDirectory,
                                         const std::string& protocol);
std::vector<std::string> ScriptEndLines(char terminal, bool logOff);
std::string EntryName(const std::string& rowText);
bool NamesAFile(const std::string& name);
bool NameCanBeWritten(const std::string& name, char terminal);
std::string DirectoryFileLine(const std::string& rowText, const std::string& newDate,
                              bool keepOldDates);
float EntrySize(const std::string& directoryLine);

// scriptscan.cpp
void ScanExistingScript();
long ScriptLabelNumber(const std::string& line, long count);
float ScriptBytesFigure(const std::string& line);

// estimate.cpp
struct DownloadEstimate {
    float Minutes[4];  // at 300, 1,200, 2,400 and 9,600 baud
    float Overhead;
    float KBytes;
};
DownloadEstimate EstimateOf(float bytes, long fileCount);
std::vector<std::string> EntryEstimateLines(float entryBytes, const DownloadTotals& totals);
std::vector<std::string> StatusLineParts(const DownloadTotals& totals);
void ShowStatusLine();
void ShowClosingEstimate();
