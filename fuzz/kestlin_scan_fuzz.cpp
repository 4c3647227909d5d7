// The granule splitter's scan of a source file: granule starts and names, end
// and exit lines, DEF FN turned into FUNCTION and FN taken off calls. The first
// byte chooses QB4 mode (odd) or QB3; the rest is the source.
#include "harness.h"
#include "runstate.h"
#include "scanner.h"

namespace {

void StartRun(bool qb4Mode) {
    Options = RunOptions{};
    SetExtensions(qb4Mode);
    Options.MasterName = "FUZZ";
    Options.CommandLineRun = true;
    Options.ListSource = true;
    GranuleTable.clear();
    Declarations = DeclarationList{};
    Declarations.Lines = {"DECLARE SUB Show (text$)", "DECLARE FUNCTION Area! (r!)"};
    Declarations.ByName = {{"SHOW", 0}, {"AREA!", 1}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    StartRun(data[0] & 1);
    WriteScratchFile("FUZZ.BAS", InputText(data + 1, size - 1));
    TextFile source;  // closed here too when the run ends inside the scan
    RunRoutine([&] {
        CreateOutputFile(CombinedFile, Options.MasterName + Options.CombinedExt);
        OpenTextFile(source, "FUZZ.BAS", TextMode::Input);
        ScanSourceFile(source);
        CloseOutputFile(CombinedFile);
    });
    CloseTextFile(source);
    if (CombinedFile.Descriptor >= 0) CloseTextFile(CombinedFile);
    return 0;
}
