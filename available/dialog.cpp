// The dialog that chooses the three list names when no command tail is given,
// and the yes/no question it asks.
#include "dialog.h"

#include "configuration.h"
#include "configlist.h"
#include "console.h"
#include "filesearch.h"
#include "keyboard.h"

// Picks the three list names by conversation. ChooseByDialog lists the configuration files and
// reads a name, and a file that can be read is loaded, shown and put to a yes/no question. A No,
// or a name that cannot be read, leads to typing all three names. Its result is true only after
// typing, and main then runs OfferToSaveDefaults before the merge.
int AskYesNo() { return AskYesOrNo({.No = "No "}) ? -1 : 0; }

namespace {

void ShowIntroduction() {
    PrintLine("COMMAND LINE PROCESSING IS ALSO VAVERIZOZ. EG. VAVERIZOZ CFGNAME");
    PrintLine("VAVERIZOZ - compares 2 files and creates a third containing files not found");
    PrintLine("            in the first file as compared with file in the second file.");
}

void ShowConfiguration(const CompareConfig& config) {
    Print(" File for new files found:     ");
    PrintLine(config.NewFilesName);
    Print(" File to search for new files: ");
    PrintLine(config.SearchListName);
    Print(" File containing your files:   ");
    PrintLine(config.OwnListName);
}

void EnterDefaults(CompareConfig& config) {
    SetColor(Red, Black);
    PrintLine("Enter default parameters");
    SetColor(BrightWhite, Black);
    ClearScreen();
    ListFiles("");
    config.SearchListName =
        WithoutBlanks(ReadLine("Enter file that you want to check for available files: "));
    config.OwnListName =
        WithoutBlanks(ReadLine("Enter name of your file list:                          "));
    config.NewFilesName =
        WithoutBlanks(ReadLine("Enter name to list new files to:                       "));
    // Typed names come from no file, so the name of a configuration just declined must not linger
    // for RefuseOutputOverInput to test.
    config.ConfigurationName.clear();
}

}  // namespace

bool ChooseByDialog(CompareConfig& config) {
    ShowIntroduction();
    ListConfigurationFiles("CFG", Brown);
    const std::string name = ConfigurationFileName(ReadLine("Enter .CFG FileName: "));
    // A bare Enter becomes ".CFG"; when that cannot be read, the dialog goes on to typing instead
    // of aborting as a command tail does.
    if (FileCanBeRead(name)) {
        ReadConfiguration(name, config);
        ShowConfiguration(config);
        Print("     OK? ");
        if (AskYesNo()) return false;
    }
    EnterDefaults(config);
    return true;
}

void OfferToSaveDefaults(const CompareConfig& config) {
    Print("Save new defaults? ");
    if (!AskYesNo()) return;
    const std::string name = ConfigurationFileName(ReadLine("CFG Filename to save to: "));
    // All three checks precede the save, because SaveConfiguration replaces an existing file and
    // would destroy a list of that name.
    RefuseSameFile(name, config.NewFilesName);
    RefuseSameFile(name, config.SearchListName);
    RefuseSameFile(name, config.OwnListName);
    SaveConfiguration(name, config);
}
