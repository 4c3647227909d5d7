// TRUSKA: walks a range of DIR listings in GEN, looks up every listed file in
// the download directories of GEN\DLPATH.LST, rewrites each listing with the
// sizes the files really have (the old one kept as DIRn.BAK) and reports the
// disk space used, on the screen and in GEN\TRUSKA.LOG.
#include "truska.h"

#include "console.h"
#include "files.h"
#include "runtime.h"

int main(int argc, char** argv) {
    StartProgram(argc, argv, ThisProgram);
    SetColor(Gray, Black);
    PrintLine("TRUSKA -- listed sizes checked against the download directories");
    SetColor(White, Black);

    DownloadPathList paths;
    LoadDownloadPaths(paths, false);
    PrintLine("Moving to GEN\\ (Program must execute with GEN as a child directory)");
    ChangeDirectory("GEN");

    DirRange range = ReadRange();
    PrintLine("Processing DIRS in GEN\\:");
    PrintLine();
    SpaceTotals totals;
    HeldListings held;
    for (long n = range.First; n <= range.Last; ++n) ProcessListing(n, paths, totals, held);
    CommitListings(held, paths, totals);

    ShowReport(totals);
    AppendLog(totals);
    ChangeDirectory("..");
    EndProgram(ExitDone);
}
