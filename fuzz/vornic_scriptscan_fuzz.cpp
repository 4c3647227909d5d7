// vornic's scan of an existing script to be extended: its last entry number
// and its running total of bytes.
#include "chooser.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteScratchFile("FUZZ.SCR", InputText(data, size));
    Chooser = ChooserState{};
    Chooser.Config.ScriptFile = "FUZZ.SCR";
    RunRoutine(ScanExistingScript);
    return 0;
}
