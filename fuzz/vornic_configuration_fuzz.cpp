// vornic's .CNF files: one is listed, chosen by name and read, its settings
// shown and confirmed.
#include "chooser.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteScratchFile("FUZZ.CNF", InputText(data, size));
    Chooser = ChooserState{};
    RunRoutine(ChooseConfiguration, {"F", "U", "Z", "Z", "\r", "Y"});
    return 0;
}
