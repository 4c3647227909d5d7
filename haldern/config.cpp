// HALDERN.CFG: nine lines, six paths and three numbers, written by the
// first-run dialogue and editable with a text editor.
#include <cmath>
#include <string>

#include "console.h"
#include "files.h"
#include "keyboard.h"
#include "names.h"
#include "numbers.h"
#include "runtime.h"
#include "updater.h"

namespace {

constexpr int ConfigLines = 9;

// A number line read back as an integer: blanks ignored, rounded, 16 bits.
int IntegerLine(const std::string& line) {
    double value = std::nearbyint(TextToNumber(line));
    if (value < -32768 || value > 32767)
        FatalFailure("HALDERN.CFG: number " + line + " does not fit an integer", FailOverflow);
    return static_cast<int>(value);
}

// An integer line as the console prints it: sign position, digits, a blank.
std::string IntegerText(int value) { return NumberToText(static_cast<long long>(value)) + " "; }

void WriteConfiguration() {
    const HeaderConfig& c = Configuration;
    TextFile file;
    OpenTextFile(file, "HALDERN.CFG", TextMode::Output);
    for (const std::string* text : {&c.DirPathPrefix, &c.UploadDirPath, &c.BulletinPath,
                                    &c.AllListPath, &c.UploadListPath, &c.NewsPath})
        WriteTextLine(file, *text);
    for (int value : {c.FirstDir, c.LastDir, c.HeaderLines})
        WriteTextLine(file, IntegerText(value));
    CloseTextFile(file);
}

// One path question: its example line, the prompt, the answer in upper case.
std::string AskPath(const std::string& example, const std::string& prompt) {
    PrintLine(example);
    std::string answer = UpperCase(ReadLine(prompt));
    RuleLine(205);
    return answer;
}

int AskNumber(const std::string& prompt) {
    double value = 0;
    InputValue(prompt, value);
    RuleLine(205);
    return RoundToInteger(value);
}

}  // namespace

void ReadConfiguration() {
    TextFile file;
    OpenTextFile(file, "HALDERN.CFG", TextMode::Input);
    std::string lines[ConfigLines];
    int count = 0;
    while (count < ConfigLines && ReadTextLine(file, lines[count])) ++count;
    CloseTextFile(file);
    if (count < ConfigLines)
        FatalFailure("HALDERN.CFG holds" + NumberToText(static_cast<long long>(count)) +
                         " lines, nine are needed",
                     FailInputPastEnd);
    HeaderConfig& c = Configuration;
    c.DirPathPrefix = lines[0];
    c.UploadDirPath = lines[1];
    c.BulletinPath = lines[2];
    c.AllListPath = lines[3];
    c.UploadListPath = lines[4];
    c.NewsPath = lines[5];
    c.FirstDir = IntegerLine(lines[6]);
    c.LastDir = IntegerLine(lines[7]);
    c.HeaderLines = IntegerLine(lines[8]);
}

// The first run: six paths and three numbers asked, then HALDERN.CFG written.
// An empty first answer ends the program and writes nothing.
void RunSetupDialogue() {
    PrintLine("No Configuration file Present! -- Enter Configuration info or CR to abort");
    LogError("Setting up new configuration file");
    PrintLine();
    PrintLine("You will now be asked for a number of paths\\ and names used by the program.");
    PrintLine("The input will be proceeded by the normal name in upper case as an example");
    PrintLine("of typical input.  This is NOT default data!  Number are not likely to be");
    PrintLine("the correct value for your PCB; but indicate that a number is required.");
    RuleLine(205);
    HeaderConfig& c = Configuration;
    c.DirPathPrefix =
        AskPath("C:\\PCB\\GEN\\DIR (note: leave out the number that normally follows)",
                "Directory Path\\Name:");
    if (c.DirPathPrefix.empty()) {
        LogError("Setup aborted -- HALDERN.CFG not written");
        EndProgram(ExitDone);
    }
    c.UploadDirPath = AskPath("C:\\PCB\\MAIN\\DIR99", "Upload directory path\\fullname: ");
    c.BulletinPath = AskPath("C:\\PCB\\GEN\\BLT1 ", "Bulletin Path\\Name: ");
    c.AllListPath =
        AskPath("C:\\PCB\\DIRSLIST", "Output List P\\Name to append 'A' and 'R' options: ");
    c.UploadListPath = AskPath("C:\\PCB\\NEWLIST", "Output List P\\Name to append 'U' option: ");
    c.NewsPath = AskPath("C:\\PCB\\GEN\\NEWS", "P\\Name of News File(Used if HEADERS.NEW exists):");
    PrintLine("You now must enter the default values for standard parameters");
    PrintLine("   The number for the first directory -- Almost always 1");
    c.FirstDir = AskNumber("First Dir #");
    PrintLine("   The next number should not be thru the upload number.");
    PrintLine("   It is the value entered for # of dirs in PCBSETUP");
    c.LastDir = AskNumber("Last Dir #");
    PrintLine("   Used to bypass a certain number of lines when reading a DIR.");
    PrintLine("   Too great a number will causes the bypassing of valid files.");
    PrintLine("   To few MAY cause the adding of invalid files");
    c.HeaderLines = AskNumber("# of Lines in Headers ");
    PrintLine("Writing to HALDERN.CFG...  If you made errors or need to change this at a");
    PrintLine("later date, you may delete the file or edit it with a text editor.");
    WriteConfiguration();
}

// The DIR numbers must have entries, and every path must name a place on the
// host (a mapped drive); otherwise the run ends before anything is written.
void CheckConfiguration() {
    const HeaderConfig& c = Configuration;
    CheckDirNumber(c.FirstDir, "HALDERN.CFG (first DIR)");
    CheckDirNumber(c.LastDir, "HALDERN.CFG (last DIR)");
    for (const std::string* path : {&c.DirPathPrefix, &c.UploadDirPath, &c.BulletinPath,
                                    &c.AllListPath, &c.UploadListPath, &c.NewsPath}) {
        std::string host, reason;
        if (!ResolveName(*path, host, reason))
            FatalFailure("HALDERN.CFG path " + *path + ": " + reason, FailBadFileName);
    }
}
