// DOS names to host paths, and the file test and search on them, with drive C
// mapped to the scratch directory and drive D to a board folder inside it.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "disk.h"
#include "filesearch.h"
#include "harness.h"
#include "names.h"

namespace {

const std::string& BoardDirectory() {
    static const std::string board = [] {
        std::string path = ScratchDirectory() + "/Board";
        mkdir(path.c_str(), 0777);
        mkdir((path + "/Gen").c_str(), 0777);
        WriteScratchFile("Board/Gen/Dir1", "FILE.ZIP 100 01-01-96 A file\r\n");
        WriteScratchFile("Board/Pcboard.dat", "");
        setenv("BBSTOOLS_DRIVE_D", path.c_str(), 1);
        return path;
    }();
    return board;
}

// The depth below `base` a path reaches at its shallowest ("a/../.." is -1),
// taken as the system reads the path: up to a character 0.
int ShallowestDepth(const std::string& path, const std::string& base) {
    std::string seen = path.substr(0, path.find('\0'));
    bool below = seen.compare(0, base.size(), base) == 0 &&
                 (seen.size() == base.size() || seen[base.size()] == '/');
    if (!below) return -1;
    int depth = 0, shallowest = 0;
    for (std::string_view part : InputParts(std::string_view(seen).substr(base.size()), '/')) {
        if (part == "..")
            shallowest = std::min(shallowest, --depth);
        else if (!part.empty() && part != ".")
            ++depth;
    }
    return shallowest;
}

// A path on a drive stays inside the drive's folder.
void CheckInsideDrive(const std::string& dosName, const std::string& hostPath) {
    if (dosName.size() < 2 || dosName[1] != ':') return;
    char letter = dosName[0] & ~0x20;
    if (letter != 'C' && letter != 'D') return;
    const std::string& base = letter == 'C' ? ScratchDirectory() : BoardDirectory();
    Require(ShallowestDepth(hostPath, base) == 0,
            "a name on a drive stays inside the drive's folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BoardDirectory();
    ForgetAllDirectories();  // each input is a run of its own, which keeps what it reads
    std::string dosName(InputText(data, size));
    std::string hostPath, reason;
    if (ResolveName(dosName, hostPath, reason)) {
        Require(reason.empty(), "a resolved name gives no reason");
        CheckInsideDrive(dosName, hostPath);
        std::string directory = HostDirectory(hostPath), base = HostBaseName(hostPath);
        Require(directory == "/" ? hostPath == "/" + base : hostPath == directory + "/" + base,
                "directory and last component make up the path");
    } else {
        Require(!reason.empty(), "a refused name gives its reason");
    }
    RunRoutine([&] {
        int16_t flag = 0;
        FileExists(dosName, flag);
        AnyFileMatches(dosName);
    });
    return 0;
}
