// VAVERIZOZ: compares a name-sorted file list (the search list) with the
// user's own list and writes the search-list lines whose names the own list
// lacks. The names come from a .CFG file named on the command line, or from
// the dialog.
#include "comparer.h"
#include "configuration.h"
#include "dialog.h"
#include "filesearch.h"
#include "merge.h"
#include "runtime.h"

namespace {

// The configuration named by the command tail; no question is asked.
void ChooseFromCommandTail(const std::string& tail, CompareConfig& config) {
    const std::string name = ConfigurationFileName(tail);
    if (!FileCanBeRead(name)) AbortNotFound(name);
    ReadConfiguration(name, config);
    config.FromCommandTail = true;
}

}  // namespace

int main(int argc, char** argv) {
    StartProgram(argc, argv, ThisProgram);
    CompareConfig config;
    const std::string tail = WithoutBlanks(CommandTail());
    bool typedIn = false;
    if (!tail.empty())
        ChooseFromCommandTail(tail, config);
    else
        typedIn = ChooseByDialog(config);
    RefuseOutputOverInput(config);
    if (typedIn) OfferToSaveDefaults(config);
    MergeLists(config);
    EndProgram(ExitDone);
}
