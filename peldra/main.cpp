// PELDRA: looks up each file named in a lookup file in the download
// directories of GEN\DLPATH.LST and writes a batch file: the sysop's prefix,
// the file's full name and the suffix for every file found, a remark for
// every file found nowhere.
#include "peldra.h"

#include "console.h"
#include "keyboard.h"
#include "runtime.h"

int main(int argc, char** argv) {
    StartProgram(argc, argv, ThisProgram);
    SetColor(Gray, Black);
    PrintLine("PELDRA -- batch lines for a group of files in the download directories");
    SetColor(White, Black);

    RequireDownloadPathList();
    GroupFinder run;
    OpenLookupFile(run);
    DownloadPathList paths;
    paths.WithSizes = false;  // only where a file is, not its size
    ReadDownloadPaths(paths, true);
    OpenOutputFile(run);
    run.Prefix = ReadLine("Prefix command (EG.Copy ):    ");
    run.Suffix = ReadLine("Suffix Command (EG. C:):      ");

    SetColor(BrightMagenta, Black);
    PrintLine("Processing ... [Esc] aborts");
    ProcessLookupFile(run, paths);
    CloseAndEnd(run, ExitDone);
}

void CloseAndEnd(GroupFinder& run, int status) {
    CloseTextFile(run.Lookup);
    CloseTextFile(run.Output);
    EndProgram(status);
}
