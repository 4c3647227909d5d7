// The lookup file: one name at the start of each line that does not begin with
// a blank, looked up in the download directories in file order.
#include "peldra.h"

#include "console.h"
#include "filesearch.h"
#include "keyboard.h"
#include "listing.h"
#include "names.h"
#include "runtime.h"

namespace {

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
    if (!FileCanBeRead(run.LookupName)) {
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
            SetColor(BrightRed, Black);
            PrintLine("User Abort . . .");
            CloseAndEnd(run, ExitDone);
        }
        if (!ReadTextLine(run.Lookup, line)) return;  // a file without lines
        if (line.empty() || line[0] != ' ') LookUpName(run, paths, FieldText(line, 1, 12));
    } while (!TextAtEnd(run.Lookup));
}

void LookUpName(GroupFinder& run, DownloadPathList& paths, const std::string& name) {
    PathLocation location = LocateInDownloadPaths(paths, name);
    // A directory that could not be read may hold the name: it is neither
    // located nor missing, and gets no line (the unread directory is a problem).
    if (location.Uncertain) {
        SetColor(BrightRed, Black);
        Print("Not searched for: ");
        PrintLine(name);
        return;
    }
    // A found file whose full name, entry included, the command interpreter
    // would read as another file or as more than a name (cut to 8.3, split at
    // "+", ",", ";" or "=", a pipe) is written as missing, and is a problem.
    bool plain = IsPlainDosPath(location.FullName, true);
    if (location.Found && !plain)
        NoteProblem(RemarkText(location.FullName) +
                    ": found, but a batch line cannot name it as it is");
    if (location.Found && plain) {
        SetColor(White, Black);
        Print("Located: ");
        PrintLine(location.FullName);
        WriteTextLine(run.Output,
                      run.Prefix + " " + BatchText(location.FullName) + " " + run.Suffix);
    } else {
        SetColor(BrightRed, Black);
        Print("Missing File: ");
        PrintLine(name);
        WriteTextLine(run.Output, "REM Missing: " + RemarkText(name));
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
