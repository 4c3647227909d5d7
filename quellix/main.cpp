// QUELLIX: finds one file, by its bare name, in the download directories of
// GEN\DLPATH.LST and deletes it in the first directory that holds it.
#include "quellix.h"

#include "console.h"
#include "downloadpaths.h"
#include "keyboard.h"
#include "listing.h"
#include "runtime.h"

#include <algorithm>

int main(int argc, char** argv) {
    StartProgram(argc, argv, ThisProgram);
    SetColor(Gray, Black);
    PrintLine("QUELLIX -- deletes a file wherever the download directories hold it");
    SetColor(White, Black);

    RequireDownloadPathList();
    std::string name = ReadNameToErase();
    if (name.empty()) EndProgram(ExitDone);
    DownloadPathList paths;
    paths.WithSizes = false;  // only where a file is, not its size
    ReadDownloadPaths(paths, false);

    name = FieldText(name, 1, 12);
    PathLocation location = LocateFirstInDownloadPaths(paths, name);
    // A directory before the one found (or any) could not be read: it may
    // hold the file, which is then the one to delete. Nothing is deleted.
    if (location.Uncertain) EndProgram(ExitFailed);
    if (!location.Found) {
        SetColor(BrightRed, Black);
        Print("Could not locate: ");
        PrintLine(name);
        EndProgram(ExitFailed);
    }
    SetColor(White, Black);
    Print("Located: ");
    PrintLine(location.FullName);
    int targetRow = std::min(CursorRow() + 4, 24);
    bool erased = EraseLocatedFiles(location.FullName);
    Locate(targetRow, 1);
    EndProgram(erased ? ExitDone : ExitFailed);
}

// The command tail, or asked for after the usage lines.
std::string ReadNameToErase() {
    std::string tail = CommandTail();
    if (tail > "") return tail;
    PrintLine("SYNTAX:  QUELLIX FILENAME.EXT");
    Print("    Finds the file in one of the directories in ");
    PrintLine(DownloadPathListName);
    PrintLine("    Deletes the file from the hard disk.");
    return ReadLine("Name of file to delete: ");
}
