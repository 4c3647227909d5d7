// The lookup file: one name at the start of each line that does not begin with
// a blank, looked up in the download directories in file order.
#include "peldra.h"

#include "console.h"
#include "filesearch.h"
#include "keyboard.h"
#include "listing.h"
#include "runtime.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace {

// Characters DOS allows in a file name besides letters and digits (and every
// code above 127); "*" and "?" stand for what the search fitted.
bool IsDosNameCharacter(unsigned char c) {
    if (std::isalnum(c) || c >= 128) return true;
    return c != 0 && std::strchr("!#$%&'()-@^_`{}~*?", c) != nullptr;
}

// True when the command interpreter reads the name as the very file found: at
// most eight characters, then at most three after one dot, all of them DOS
// name characters. A longer name would be cut to another file's, and "+", ","
// ";" or "=" would split the command.
bool IsDosFileName(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    return std::all_of(base.begin(), base.end(), IsDosNameCharacter) &&
           std::all_of(extension.begin(), extension.end(), IsDosNameCharacter);
}

// The full name as a batch line must spell it: "%" doubled, or the command
// interpreter would take it for a variable.
std::string BatchText(const std::string& fullName) {
    std::string text;
    for (char c : fullName) {
        text += c;
        if (c == '%') text += '%';
    }
    return text;
}

}  // namespace

void OpenLookupFile(GroupFinder& run) {
    std::string tail = CommandTail();
    run.LookupName = tail > "" ? tail : ReadLine("Name of lookup file:          ");
    int16_t exists = 0;
    FileExists(run.LookupName, exists);
    if (exists == 0) {
        Print("Missing File: ");
        PrintLine(run.LookupName);
        EndProgram(ExitFailed);
    }
    OpenTextFile(run.Lookup, run.LookupName, TextMode::Input);
}

// Escape aborts between two lines; what was written stays written.
void ProcessLookupFile(GroupFinder& run, DownloadPathList& paths) {
    std::string line;
    do {
        if (PollKey() == std::string(1, KeyEscape)) {
            SetColor(12, 0);
            PrintLine("User Abort . . .");
            CloseAndEnd(run, ExitDone);
        }
        if (!ReadTextLine(run.Lookup, line)) return;  // a file without lines
        if (line.empty() || line[0] != ' ') LookUpName(run, paths, FieldText(line, 1, 12));
    } while (!TextAtEnd(run.Lookup));
}

void LookUpName(GroupFinder& run, DownloadPathList& paths, const std::string& name) {
    PathLocation location = LocateInDownloadPaths(paths, name);
    if (location.Found && IsDosFileName(name)) {
        SetColor(7, 0);
        Print("Located: ");
        PrintLine(location.FullName);
        WriteTextLine(run.Output.Text,
                      run.Prefix + " " + BatchText(location.FullName) + " " + run.Suffix);
    } else {
        SetColor(12, 0);
        Print("Missing File: ");
        PrintLine(name);
        WriteTextLine(run.Output.Text, "REM Missing: " + RemarkText(name));
    }
}

// The command interpreter acts on redirection and pipe characters even in a
// remark line, and a control character may end the line there or ring and
// send escapes when the file is shown; so a name that holds them (never a
// real file name) is written with each replaced by "_".
std::string RemarkText(const std::string& name) {
    std::string text = name;
    for (char& c : text)
        if (c == '<' || c == '>' || c == '|' || static_cast<unsigned char>(c) < 32 || c == 127)
            c = '_';
    return text;
}
