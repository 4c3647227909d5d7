// A dosbox.conf's mount lines: every drive read is an existing directory named
// by an absolute path, and a conf refused names itself and the line.
#include <sys/stat.h>

#include "dosboxconf.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string conf = ScratchDirectory() + "/dosbox.conf";
    static const bool made = [] {
        mkdir((ScratchDirectory() + "/board").c_str(), 0777);
        return true;
    }();
    (void)made;
    WriteScratchFile("dosbox.conf", InputText(data, size));
    DriveTable drives;
    std::string error;
    if (!ReadDosboxMounts(conf, drives, error)) {
        std::string named = conf + ", line ";
        Require(error.compare(0, named.size(), named) == 0, "the error names the line");
        return 0;
    }
    for (const std::string& directory : drives) {
        struct stat status;
        bool isDirectory = stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        Require(directory.empty() || (directory[0] == '/' && isDirectory),
                "a drive is an existing directory");
    }
    return 0;
}
