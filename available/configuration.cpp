// Configuration files of the comparer: reading the three names of a .CFG
// file, and writing them from the dialog.
#include "configuration.h"

#include "console.h"
#include "files.h"
#include "runtime.h"

// Prepares names for use, moves the three list names between a CompareConfig and a text file, and
// ends the run when names collide or a file is missing. Reading and saving use the same line
// order, so a saved file fills the same fields again. The collision checks only protect a file if
// they run before it is opened for output.
std::string WithoutBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

// " SORT " becomes "SORT.CFG" and "SORT.OLD" stays as it is; blank text gives ".CFG".
std::string ConfigurationFileName(std::string_view text) {
    std::string name = WithoutBlanks(text);
    if (name.find('.') == std::string::npos) name += ".CFG";
    return name;
}

void AbortNotFound(const std::string& name) {
    Print(name);
    PrintLine(" -- not found -- Aborting");
    EndProgram(ExitFailed);
}

void ReadConfiguration(const std::string& name, CompareConfig& config) {
    TextFile file;
    OpenTextFile(file, name, TextMode::Input);
    // Gathered here first, so config changes only once all three lines have arrived. Later lines
    // are ignored.
    std::string lines[3];
    for (std::string& line : lines) {
        if (!ReadTextLine(file, line)) {
            CloseTextFile(file);
            FatalFileError("read", name, "fewer than three lines");
        }
    }
    CloseTextFile(file);
    config.NewFilesName = WithoutBlanks(lines[0]);
    config.SearchListName = WithoutBlanks(lines[1]);
    config.OwnListName = WithoutBlanks(lines[2]);
    config.ConfigurationName = name;
}

void SaveConfiguration(const std::string& name, const CompareConfig& config) {
    TextFile file;
    OpenTextFile(file, name, TextMode::Output);
    WriteTextLine(file, config.NewFilesName);
    WriteTextLine(file, config.SearchListName);
    WriteTextLine(file, config.OwnListName);
    CloseTextFile(file);
}

void RefuseSameFile(const std::string& name, const std::string& other) {
    if (!NamesSameFile(name, other)) return;
    Print(name);
    Print(" -- same file as ");
    Print(other);
    PrintLine(" -- Aborting");
    EndProgram(ExitFailed);
}

// The search list and the own list are not compared with each other, as both are only read.
void RefuseOutputOverInput(const CompareConfig& config) {
    RefuseSameFile(config.NewFilesName, config.SearchListName);
    RefuseSameFile(config.NewFilesName, config.OwnListName);
    // Names typed in the dialog come with no configuration file, so there is nothing to compare.
    if (!config.ConfigurationName.empty())
        RefuseSameFile(config.NewFilesName, config.ConfigurationName);
}
