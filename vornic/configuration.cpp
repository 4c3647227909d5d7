// The .CNF files: the ones on hand listed, one loaded and confirmed, or a
// configuration entered, its protocol checked, and saved when the user wants.
#include "chooser.h"

#include "configlist.h"
#include "console.h"
#include "filesearch.h"
#include "keyboard.h"
#include "names.h"

namespace {

// The name of an existing .CNF to load; empty for a new configuration.
std::string AskConfigurationName() {
    for (;;) {
        SetColor(BrightWhite, (Console().Attribute >> 4) & 7);
        std::string answer = ReadLine("Input .CNF file name or return to create new: ");
        if (answer.empty()) return "";
        std::string name = LoadNameOf(answer);
        if (FileCanBeRead(name)) return name;
    }
}

// True (and says so) when a name for an output names one of the files in use:
// written there, it would replace or grow the listing, the other output or a
// .CNF. An empty name names no file.
bool NamesFileInUse(const std::string& name, const std::vector<std::string>& inUse) {
    if (name.empty()) return false;
    for (const std::string& other : inUse) {
        if (other.empty() || !NamesSameFile(name, other)) continue;
        PrintLine(name + " is the same file as " + other + " -- choose another name");
        return true;
    }
    return false;
}

// True (and says so) when an output's name is not one the DOS side can open
// as it is: plain 8.3 in each part, no blank. An empty name names no file.
bool NameIsNotPlain(const std::string& name) {
    if (name.empty() || IsPlainDosPath(name)) return false;
    PrintLine(name + " is not an 8.3 DOS name -- choose another name");
    return true;
}

// True (and says so) when an output may not take this name.
bool OutputNameRefused(const std::string& name, const std::vector<std::string>& inUse) {
    return NameIsNotPlain(name) || NamesFileInUse(name, inUse);
}

// The two outputs of a configuration, each plain and away from the files in use.
bool OutputsAreApart(const SessionConfig& config, const std::string& configurationName) {
    return !OutputNameRefused(config.ScriptFile, {config.ListingFile, configurationName}) &&
           !OutputNameRefused(config.DirectoryFile,
                              {config.ListingFile, config.ScriptFile, configurationName});
}

// Blanks that end a line of a .CNF are not part of the name or letter it
// holds (DOS ignores them in names).
void DropTrailingBlanks(std::string& text) { text.erase(text.find_last_not_of(' ') + 1); }

// Reads the four lines of a .CNF; false (and says so) when it is not whole or
// its outputs would be written over the files in use.
bool LoadConfiguration(const std::string& name) {
    TextFile file;
    OpenTextFile(file, name, TextMode::Input);
    SessionConfig& config = Chooser.Config;
    std::string* fields[] = {&config.ListingFile, &config.ScriptFile, &config.TransferProtocol,
                             &config.DirectoryFile};
    int read = 0;
    for (std::string* field : fields) {
        if (ReadTextLine(file, *field)) ++read;
        DropTrailingBlanks(*field);
    }
    CloseTextFile(file);
    if (read < 4) {
        PrintLine(name + " holds fewer than the four lines of a configuration -- enter a new one");
        return false;
    }
    PrintLine("Read from:         " + config.ListingFile);
    PrintLine("Write .SCR:        " + config.ScriptFile);
    PrintLine("Directory File:    " + config.DirectoryFile);
    PrintLine("Transfer Protocol: " + config.TransferProtocol);
    if (!OutputsAreApart(config, name)) return false;
    SetColor(BrightWhite, Black);
    Print("OK? ");
    bool confirmed = AskYesNo();
    PrintLine();
    return confirmed;
}

std::string AskProtocol() {
    for (;;) {
        PrintLine("Select protocol EG. Z X C Y I G");
        std::string protocol = UpperCase(ReadLine("Transfer Protocol: "));
        if (ProtocolIsStandard(protocol, Chooser.Terminal)) return protocol;
        Print("Transfer Protocol: " + protocol + " is non-standard! OK? ");
        if (AskYesNo()) {
            PrintLine();
            return protocol;
        }
    }
}

// An output's name, asked again while it is not plain or names one of the
// files in use.
std::string AskOutputName(const std::string& prompt, const std::vector<std::string>& inUse) {
    for (;;) {
        std::string name = UpperCase(ReadLine(prompt));
        if (!OutputNameRefused(name, inUse)) return name;
    }
}

// `configurationName`: the .CNF loaded and not used, which no output may replace.
void EnterConfiguration(const std::string& configurationName) {
    SessionConfig& config = Chooser.Config;
    SetColor(BrightCyan, Black);
    config.ListingFile = UpperCase(ReadLine("Read From:         "));
    config.ScriptFile =
        AskOutputName("Write .SCR:        ", {config.ListingFile, configurationName});
    config.DirectoryFile = AskOutputName(
        "Directory File:    ", {config.ListingFile, config.ScriptFile, configurationName});
    config.TransferProtocol = AskProtocol();
}

void OfferToSave() {
    Print("Save this .CNF? ");
    if (!AskYesNo()) return;
    PrintLine();
    const SessionConfig& config = Chooser.Config;
    std::string name;
    bool warned = false;
    do name = SaveNameOf(ReadLine("Enter .CNF filename to save to: "), warned);
    while (name == ".CNF" ||
           NamesFileInUse(name, {config.ListingFile, config.ScriptFile, config.DirectoryFile}));
    if (warned) PrintLine("These files must have a .CNF extension!!! Program has changed.");
    PrintLine();
    TextFile file;
    OpenTextFile(file, name, TextMode::Output);
    for (const std::string* field :
         {&config.ListingFile, &config.ScriptFile, &config.TransferProtocol, &config.DirectoryFile})
        WriteTextLine(file, *field);
    CloseTextFile(file);
}

}  // namespace

// A name without "." gets ".CNF"; any other is taken as typed.
std::string LoadNameOf(const std::string& answer) {
    return answer.find('.') == std::string::npos ? answer + ".CNF" : answer;
}

// The file a configuration is saved to: upper case when a "." was typed, the
// extension always ".CNF"; `warned` when another extension was typed.
std::string SaveNameOf(const std::string& answer, bool& warned) {
    std::string name = answer;
    size_t point = name.find('.');
    warned = false;
    if (point != std::string::npos) {
        name = UpperCase(name);
        warned = name.substr(point + 1) != "CNF";
        name.erase(point);
    }
    return name + ".CNF";
}

// Within the terminal's protocol letters ("YI" and "" are).
bool ProtocolIsStandard(const std::string& protocol, char terminal) {
    std::string letters = terminal == '4' ? "FOXYIGCZ" : "XYIGCZ";
    return letters.find(protocol) != std::string::npos;
}

void ChooseConfiguration() {
    ListConfigurationFiles("CNF", BrightMagenta);
    std::string name = AskConfigurationName();
    if (!name.empty() && LoadConfiguration(name)) return;
    EnterConfiguration(name);
    OfferToSave();
}
