// The interactive run: the menu, its help texts, the deletion of an old file
// list and the exit sequence.
#include <cmath>
#include <cstdint>
#include <string>

#include "console.h"
#include "files.h"
#include "filesearch.h"
#include "keyboard.h"
#include "names.h"
#include "runtime.h"
#include "updater.h"

namespace {

// Lists the choices and leaves the cursor after the prompt; RunMenu reads and echoes the key. The
// two command-line columns differ in reporting: RunCommandLine turns progress on when the tail
// holds "-", so -A shows the table and /A runs silently.
void ShowMenu() {
    RuleLine(240);
    PrintLine("   The following options are available:           [CMD Line Option]");
    PrintLine("                     Report Processing Progress: Yes    No");
    PrintLine("        [A]ll directories                        -A     /A");
    PrintLine("        [R]ange of Dirs                          -## ## /## ##");
    PrintLine("        [U]pload dir                             -U     /U");
    PrintLine("        [D]elete Old File List                      N/A");
    PrintLine("        [H]elp");
    PrintLine("       e[X]it Program");
    Print("   Choice: ");
}

// The A, R and U help texts pass the configured path, so the sysop sees the file this installation
// really appends to.
void PrintListLine(const std::string& path) {
    PrintLine("All files located in the dirs are appended to: " + path);
}

// Takes one more key, prints the matching text and returns to the menu without changing any state.
// B is a topic here only; ActOn has no such action.
void ShowHelp() {
    const HeaderConfig& c = Configuration;
    PrintLine("Help for [B]atch processing is also available.");
    Print("Enter Selection Character to obtain help for: ");
    std::string key = UpperCase(WaitKey());
    PrintLine(key);
    RuleLine(205);
    if (key == "B") {
        PrintLine("Batch processing requires that you pass a parameter to the program from the ");
        PrintLine("DOS command Line.  EG. HALDERN /A  This bypasses the interactive menu and does");
        PrintLine("the job specified.  This is normally done by your nightly event.  You should");
        PrintLine("test interactivly before running as part of your event.  In the event, be sure");
        PrintLine("to delete any old files that need deleting--prior to running HALDERN.");
        PrintLine();
    } else if (key == "A") {
        Print("When you select 'A' it process all directories --");
        PrintNumber(static_cast<long long>(c.FirstDir));
        Print(" to");
        PrintNumber(static_cast<long long>(c.LastDir));
        PrintLine();
        PrintLine("The program reads each directory; updates it header with totals.");
        PrintListLine(c.AllListPath);
    } else if (key == "U") {
        PrintLine("When you select 'U' it process the Upload Directory.");
        PrintLine("The program reads each directory; updates it header with totals.");
        PrintListLine(c.UploadListPath);
    } else if (key == "R") {
        PrintLine("When you select 'R' it process a range of directories defined by you.");
        PrintLine("The program reads each selected directory; updates it header with totals.");
        PrintLine("You will be prompted for the starting and ending directory.");
        PrintListLine(c.AllListPath);
    } else if (key == "X") {
        PrintLine("Ends the program after writing updates to the bulletin.  ");
    } else if (key == "D") {
        PrintLine("Files are appended to not overwritten.  If you had failed to  delete one of");
        PrintLine("the file list files before running this program, it would be appended to the ");
        PrintLine("existing list.  If you forget to delete old files, you can select this option");
        PrintLine("to get rid of such a file. It checks for existance before deleting--so you can");
        PrintLine("use this option even when you aren't sure the file exists.  The option will");
        PrintLine("report its success or failure at following such instructions.");
    } else if (key == "H") {
        PrintLine("Your here aren't you. . .  Select A, R, U or D for worthwhile information.");
    } else {
        PrintLine("Sorry your selection has me helpless . . .\a");
        PrintLine("Select A, R, U or D for information about a menu selection.");
    }
}

// Offers the two lists that the scans append to. One key decides: anything but 1 or 2 leaves both
// files alone.
void DeleteOldList() {
    const HeaderConfig& c = Configuration;
    PrintLine("Enter option or any other character to abort:");
    PrintLine("    1. " + c.AllListPath);
    PrintLine("    2. " + c.UploadListPath);
    Print("? ");
    std::string key = WaitKey();
    PrintLine(key);
    if (key != "1" && key != "2") {
        PrintLine("Nothing Done . . .");
        return;
    }
    // Only "1" and "2" get this far, so a key other than "1" must mean the upload list.
    const std::string& path = key == "1" ? c.AllListPath : c.UploadListPath;
    PrintLine("Attempting to Delete: " + path);
    std::string reason;
    // The test comes first so that a list which was never made gives a plain message. Only a
    // delete that fails is logged as a problem of the run.
    if (!FileCanBeRead(path))
        PrintLine(". . . Failed to Find");
    else if (DeleteFile(path, &reason))
        PrintLine(". . . Sucessfull");
    else
        LogFailure("cannot delete " + path + ": " + reason);
}

// The R action's two numbers; false (logged) when they leave 1 to 100.
bool AskRange(int& first, int& last) {
    // Doubles keep a large entry as typed until it has been tested; RoundToInteger would first
    // squeeze 40000 down to 32767.
    double from = 0, to = 0;
    InputValue("Starting directory Number: ", from, false);
    InputValue("  Ending directory Number: ", to, false);
    // Rounding precedes the test so that it judges the numbers that will be scanned: 0.6 becomes 1
    // and passes, 100.6 becomes 101 and is refused.
    from = std::nearbyint(from);
    to = std::nearbyint(to);
    // The limits protect the index into DirTotals. They are checked only for a rising range: 12 to
    // 5 passes, and the loop in ScanDirs then handles no DIR.
    if (from <= to && (from < 1 || to > MaxDir)) {
        LogError("DIR numbers must be 1 to 100");
        return false;
    }
    first = RoundToInteger(from);
    last = RoundToInteger(to);
    return true;
}

// The scans leave their figures in DirTotals, and the bulletin and HEADERS.ALL are written once
// here, on leaving, rather than after each action.
[[noreturn]] void ExitSequence() {
    // Aborted speaks for the last scan only, since ScanDirs clears it on entry: an A scan stopped
    // with ESC and then a completed U scan still lead to the writing.
    if (Updater.Processed && !Updater.Aborted) {
        WriteBulletin();
        PrintLine("Processing to Headers.All. . .");
        RenewGrandTotals();
    }
    RuleLine(209);
    RuleLine(207);
    CentreLine("Thanks for using the HALDERN program. ");
    CentreLine("DIR headers, totals bulletin and news header kept current");
    CentreLine("for the sysop of a PCBoard board, every night.");
    RuleLine(209);
    RuleLine(207);
    EndProgram(ExitDone);
}

// Expects a capital letter. Every branch except X comes back to the menu, and an unknown key
// changes nothing.
void ActOn(const std::string& key) {
    const HeaderConfig& c = Configuration;
    if (key == "A") {
        // ScanDirs does not set this itself; without it ExitSequence would skip the bulletin and
        // the grand totals.
        Updater.Processed = true;
        ScanDirs(c.DirPathPrefix, c.FirstDir, c.LastDir, c.AllListPath);
    } else if (key == "R") {
        Updater.Processed = true;
        int first = 0, last = 0;
        if (AskRange(first, last)) ScanDirs(c.DirPathPrefix, first, last, c.AllListPath);
    } else if (key == "U") {
        Updater.Processed = true;
        std::string prefix;
        int number = 0;
        // The upload DIR is a range of one: a path ending in DIR99 gives first and last 99. Its
        // entries go to a list of their own.
        SplitUploadPath(prefix, number);
        ScanDirs(prefix, number, number, c.UploadListPath);
    } else if (key == "H") {
        ShowHelp();
    } else if (key == "D") {
        DeleteOldList();
    } else if (key == "X") {
        ExitSequence();
    } else {
        PrintLine("You must select 'A', 'R', 'U', 'H', or 'X'.  Please try again!");
        for (int hertz = 1100; hertz <= 1200; ++hertz) Tone(hertz, 0.01);
    }
}

}  // namespace

// Loops until X reaches ExitSequence or a fatal stop ends the process. main relies on this: a
// return would drop into RunCommandLine with an empty tail.
[[noreturn]] void RunMenu() {
    for (;;) {
        ShowMenu();
        std::string key = UpperCase(WaitKey());
        // Must be set before ActOn, because ScanDirs looks for "U" here to decide whether to keep
        // the first entry's date as UploadDate.
        Updater.ActionLetter = key;
        PrintLine(key);
        if (key != "X") {
            PrintLine(key);
            RuleLine(196);
            PrintLine("ESC - to abort processing");
        }
        ActOn(key);
    }
}
