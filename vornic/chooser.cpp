// The download chooser from start to end: start screen, download directory,
// terminal, configuration, the checks and opening of the three files, the
// pages, the closing questions and the closing screen.
#include "chooser.h"

#include "clock.h"
#include "console.h"
#include "filesearch.h"
#include "keyboard.h"
#include "runtime.h"

ChooserState Chooser;
BrowserState Page;

namespace {

void ShowStartScreen() {
    SetColor(BrightRed, Black);
    PrintTab(15);
    PrintLine("VORNIC -- Download Chooser for Qmodem SST Scripts");
    SetColor(BrightGreen, Black);
    PrintTab(28);
    PrintLine("Version 2.0C -- 6/10/89");
    SetColor(BrightWhite, Black);
    PrintLine("Page through a captured PCBoard file listing, mark the files you want,");
    PrintLine("and get a script that downloads them all in one call.");
}

// The first line of "Download.Dir", put before every name the script downloads.
void ReadDownloadDirectory() {
    Chooser.DownloadDirectory.clear();
    if (FileCanBeRead("Download.Dir")) {
        TextFile file;
        OpenTextFile(file, "Download.Dir", TextMode::Input);
        ReadTextLine(file, Chooser.DownloadDirectory);
        CloseTextFile(file);
        PrintLine("Download Directory: " + Chooser.DownloadDirectory);
    } else {
        PrintLine("No assigned Download Dir -- Create text file called DOWNLOAD.DIR");
        PrintLine("EG. C:\\MODEM\\DOWNLOADS\\");
    }
    PrintLine();
}

void ChooseTerminal() {
    PrintLine("Select Terminal Package: ");
    PrintTab(5);
    PrintLine("3. Qmodem SST Ver 3.");
    PrintTab(5);
    PrintLine("4. Qmodem SST Ver 4.");
    Locate(0, 0, 1);  // the terminal's own cursor stands for the tall block
    Print("? ");
    for (;;) {
        std::string key = WaitKey();
        if (key == "3" || key == "4") {
            Chooser.Terminal = key[0];
            break;
        }
        Beep();
    }
    PrintLine(std::string(1, Chooser.Terminal));
}

// The listing for input; the script new or extended; the directory file.
void OpenSessionFiles() {
    const SessionConfig& config = Chooser.Config;
    if (FileCanBeRead(config.DirectoryFile))
        PrintLine(config.DirectoryFile + " exists -- I will append to existing file!!!");
    if (!FileCanBeRead(config.ListingFile)) {
        PrintLine(config.ListingFile + " does not exist . . .");
        EndProgram(ExitFailed);
    }
    OpenTextFile(Chooser.Listing, config.ListingFile, TextMode::Input);
    TextMode scriptMode = TextMode::Output;
    LockFile(config.ScriptFile);  // from the scan of its numbering to its rewrite
    if (FileCanBeRead(config.ScriptFile)) {
        PrintLine(config.ScriptFile + " already exists");
        Print("Append? ");
        if (AskYesNo()) {
            PrintLine();
            ScanExistingScript();
            scriptMode = TextMode::Append;
        }
    }
    OpenTextFile(Chooser.Script, config.ScriptFile, scriptMode);
    WriteScriptHeader();
    PrintLine("New Date that can be used for file dating: " + Chooser.NewDate);
    Print("Keep Old File Dates? ");
    Chooser.KeepOldDates = AskYesNo();
    OpenTextFile(Chooser.Directory, config.DirectoryFile, TextMode::Append);
}

void Browse() {
    ClearScreen();
    ShowMenu();
    Locate(25, 1);
    Print("VORNIC 2.0C -- Space marks a file, PgDn saves the page, End finishes");
    for (;;) {
        while (!Chooser.EndFlag) {
            SetColor(Green, Black);
            BrowsePage();
        }
        Locate(25, 1, 1);
        SetColor(BrightMagenta, Black);
        ClearToEndOfLine();
        Print("End Session? ");
        if (AskYesNo()) break;
        Chooser.EndFlag = false;  // the page last shown was saved when it was left
        Locate(0, 0, 0);
    }
}

// Log-off question, script end, and every file closed and put in place.
void FinishFiles() {
    Locate(25, 1, 1);
    SetColor(BrightWhite, Black);
    ClearToEndOfLine();
    Print("Log off system after downloading? ");
    WriteScriptEnd(AskYesNo());
    CloseTextFile(Chooser.Listing);
    CloseTextFiles({&Chooser.Script, &Chooser.Directory});
}

void ShowClosingScreen() {
    ClearScreen();
    ShowClosingEstimate();
    PrintLine();
    SetColor(BrightGreen, Black);
    PrintLine("Run the script from Qmodem SST at the board's command prompt.");
    SetColor(BrightWhite, Black);
    PrintLine("VORNIC 2.0C -- thank you for choosing your downloads with it.");
}

}  // namespace

// Waits for Y or N (any other key beeps); the line is left open.
bool AskYesNo() { return AskYesOrNo({.No = "No ", .EndsLine = false}); }

// "MM-DD-YYYY" to "MM-DD-YY".
std::string NewDateOf(const std::string& dateString) {
    if (dateString.size() < 10) return dateString;
    return dateString.substr(0, 2) + "-" + dateString.substr(3, 2) + "-" +
           dateString.substr(dateString.size() - 2);
}

void RunChooser() {
    ShowStartScreen();
    ReadDownloadDirectory();
    ChooseTerminal();
    Chooser.NewDate = NewDateOf(DateString());
    ChooseConfiguration();
    OpenSessionFiles();
    Browse();
    FinishFiles();
    ShowClosingScreen();
    EndProgram(ExitDone);
}
