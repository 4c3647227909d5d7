// haldern's header template: the "%" codes of HEADERS.HDR mapped to fields,
// then filled into a DIR whose header is the same template.
#include <sys/stat.h>

#include "harness.h"
#include "updater.h"

namespace {

long long FileSize(const std::string& name) {
    struct stat facts;
    return stat((ScratchDirectory() + "/" + name).c_str(), &facts) == 0 ? facts.st_size : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view header = InputText(data, size);
    WriteScratchFile("HEADERS.HDR", header);
    WriteScratchFile("DIR7", std::string(header) + "FILE.ZIP     12345678  01-01-96  A file\r\n");
    WriteScratchFile("HEADERS.FRM", "Areas\r\n  7 Utilities      #####  ###,###,###\r\n");
    RemoveScratchFile("HEADERS.ERR");
    Updater = UpdaterRun{};
    DirTotals[7] = {1234567, 98765432101.0};
    long long before = FileSize("DIR7");
    RunRoutine([] {
        ParseFieldMap("HEADERS.HDR");
        std::string reason;
        UpdateHeader(7, "DIR7", 11, reason);
    });
    Require(FileSize("DIR7") == before, "a header is filled in place, the file never grows");
    return 0;
}
