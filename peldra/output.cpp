// The output file: named by the sysop, never the lookup file itself, appended
// to or emptied as the sysop answers when it exists. It is written aside and
// put in place when the run ends, so a run that stops early leaves it as it was.
#include "peldra.h"

#include "console.h"
#include "filesearch.h"
#include "keyboard.h"
#include "runtime.h"

namespace {

// Append (true) or start anew (false); asked until the answer is Y or N.
bool AskAppend(const std::string& name) {
    return AskYesOrNo({.Prompt = name + " exists...     Append? ",
                       .Yes = "Yes... Will Append",
                       .No = "Output to new file",
                       .Refusal = "\aYou must enter a 'Y' (appends) or 'N' (overwrite) here"});
}

}  // namespace

void OpenOutputFile(GroupFinder& run) {
    run.OutputName = ReadLine("Name of output file:          ");
    if (run.OutputName.empty()) FatalError("cannot open the output file: no name given");
    // Emptying the lookup file would lose the very names being read.
    if (NamesSameFile(run.OutputName, run.LookupName))
        FatalError(run.OutputName + " is the lookup file; name another output file");
    bool append = false;
    if (FileCanBeRead(run.OutputName))
        append = AskAppend(run.OutputName);
    else
        PrintLine("Output to new file");
    OpenTextFile(run.Output, run.OutputName, append ? TextMode::Append : TextMode::Output);
}
