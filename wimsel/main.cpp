// WIMSEL: rewrites a listing whose names read "NAME EXT" into the dotted form
// "NAME.EXT", keeping only its entry lines.
#include <string>

#include "console.h"
#include "converter.h"
#include "files.h"
#include "keyboard.h"
#include "runtime.h"

int main(int argc, char** argv) {
    StartProgram(argc, argv, ThisProgram);
    PrintLine("Use this program of you have a file that has filenames stored as 'FILENAME EXT.");
    PrintLine("and you want it to be like 'FNAME.EXE'--The name must be the first 12-characters.");
    std::string input = ReadLine("Name of file to process: ");
    std::string output = ReadLine("Name of output file:     ");
    ConvertRun run;
    OpenTextFile(run.Input, input, TextMode::Input);
    if (NamesSameFile(input, output))
        FatalError(output + " is the input file itself; choose another output file");
    OpenTextFile(run.Output, output, TextMode::Output);
    ConvertListing(run);
    CloseTextFile(run.Input);
    CloseTextFile(run.Output);
    EndProgram(ExitDone);
}
