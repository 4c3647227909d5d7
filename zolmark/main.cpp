// ZOLMARK: copies a listing so that every entry, with its continuation lines,
// stands on one line and the listing can be sorted line by line.
#include <string>

#include "console.h"
#include "filesearch.h"
#include "joiner.h"
#include "keyboard.h"
#include "names.h"
#include "runtime.h"

namespace {

// A missing source is reported and ends the run; nothing is created.
void OpenSource(JoinRun& run, const std::string& source) {
    if (!FileCanBeRead(source)) {
        PrintLine("Missing Source File: " + source);
        EndProgram(ExitFailed);
    }
    OpenTextFile(run.Source, source, TextMode::Input);
}

// A new destination is created; an existing one is appended to or overwritten
// as the sysop chooses, or left alone.
void OpenDestination(JoinRun& run, const std::string& source, const std::string& destination) {
    if (NamesSameFile(source, destination))
        FatalError(destination + " is the source file itself; choose another destination");
    if (!FileCanBeRead(destination)) {
        OpenTextFile(run.Destination, destination, TextMode::Output);
        return;
    }
    PrintLine(destination + " -- Already Exists");
    Print("[A]ppend, [O]verwrite, or any other key to abort");
    std::string choice = UpperCase(WaitKey());
    if (choice == "A")
        OpenTextFile(run.Destination, destination, TextMode::Append);
    else if (choice == "O")
        OpenTextFile(run.Destination, destination, TextMode::Output);
    else
        EndProgram(ExitDone);
}

}  // namespace

int main(int argc, char** argv) {
    StartProgram(argc, argv, ThisProgram);
    PrintLine("Version 2.0");
    PrintLine("Program to place multi-line comments on single line for sorting.");
    std::string source = ReadLine("  Source File      \x10 ");
    std::string destination = ReadLine("  Destination file \x10 ");
    JoinRun run;
    OpenSource(run, source);
    OpenDestination(run, source, destination);
    JoinComments(run);
    PrintLine();
    PrintNumber(run.Counter);
    PrintLine(" multi-line comments found");
    CloseTextFile(run.Source);
    CloseTextFile(run.Destination);
    EndProgram(ExitDone);
}
