// haldern's name lookup in HEADERS.FRM for the grand total and a few DIRs.
#include "harness.h"
#include "updater.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteScratchFile("HEADERS.FRM", InputText(data, size));
    RemoveScratchFile("HEADERS.ERR");
    Updater = UpdaterRun{};
    for (int dir : {0, 1, 2, 12, MaxDir}) {
        RunRoutine([dir] {
            std::string name = LookupDirName(dir);
            Require(name.find('#') == std::string::npos, "a name ends before the picture");
            Require(name.empty() || (name.front() != ' ' && name.back() != ' '),
                    "a name has no blanks around it");
        });
    }
    return 0;
}
