// The lookup file: one name at the start of each line that does not begin with
// a blank, looked up in the download directories in file order.
#include "peldra.h"

#include "console.h"
#include "filesearch.h"
#include "keyboard.h"
#include "listing.h"
#include "runtime.h"

#include <cstdint>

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
    if (location.Found) {
        SetColor(7, 0);
        Print("Located: ");
        PrintLine(location.FullName);
        WriteTextLine(run.Output, run.Prefix + " " + location.FullName + " " + run.Suffix);
    } else {
        SetColor(12, 0);
        Print("Missing File: ");
        PrintLine(name);
        WriteTextLine(run.Output, "REM Missing: " + RemarkText(name));
    }
}

// The command interpreter acts on redirection and pipe characters even in a
// remark line, so a name that holds them (never a real file name) is written
// with each replaced by "_".
std::string RemarkText(const std::string& name) {
    std::string text = name;
    for (char& c : text)
        if (c == '<' || c == '>' || c == '|') c = '_';
    return text;
}
