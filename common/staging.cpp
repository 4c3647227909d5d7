// Staged output files: written under a scratch name beside the file they
// become, renamed over it at the end, removed at exit when never committed.
#include "staging.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "disk.h"
#include "filesearch.h"
#include "names.h"
#include "runtime.h"

namespace {

// Host paths of the stages not yet committed.
std::vector<std::string>& PendingStages() {
    static std::vector<std::string> stages;
    return stages;
}

// Runs at normal exit; a committed stage has left the list by then, so only unfinished ones are
// deleted.
void RemovePendingStages() {
    for (const auto& hostPath : PendingStages()) std::remove(hostPath.c_str());
}

void AddPendingStage(const std::string& hostPath) {
    static bool registered = false;
    // The vector is built before the handler is registered. Exit undoes these in reverse order, so
    // the handler still finds the list alive.
    auto& stages = PendingStages();
    if (!registered) {
        std::atexit(RemovePendingStages);  // after PendingStages() exists
        registered = true;
    }
    stages.push_back(hostPath);
}

void DropPendingStage(const std::string& hostPath) {
    auto& stages = PendingStages();
    for (auto at = stages.begin(); at != stages.end(); ++at)
        if (*at == hostPath) {
            // The erase invalidates the iterator, so the loop must end here; a path not listed
            // changes nothing.
            stages.erase(at);
            return;
        }
}

// With a null reason this ends the program; otherwise it stores the text and hands back false for
// the caller to return.
bool Fail(const std::string& operation, const std::string& dosName, const std::string& text,
          std::string* reason) {
    if (reason == nullptr) FatalFileError(operation, dosName, text);
    *reason = text;
    return false;
}

}  // namespace

bool OpenStagedFile(StagedFile& file, const std::string& dosName, TextMode mode,
                    std::string* reason) {
    file = StagedFile{};
    file.Name = dosName;
    file.StageName = dosName + ".$$$";
    std::string why;
    int16_t exists = 0;
    FileExists(dosName, exists);
    if (mode == TextMode::Append && exists && !CopyFile(dosName, file.StageName, &why))
        return Fail("open", dosName, why, reason);
    // Append continues after the copy made above; every other mode starts an empty stage.
    TextMode stageMode = mode == TextMode::Append ? TextMode::Append : TextMode::Output;
    if (!OpenTextFile(file.Text, file.StageName, stageMode, &why))
        return Fail(mode == TextMode::Append ? "open" : "create", dosName, why, reason);
    AddPendingStage(file.Text.HostPath);
    file.Text.Name = dosName;
    // Later write errors follow the choice made here: fatal just when the caller gave no place for
    // a reason.
    file.Text.FatalOnError = reason == nullptr;
    return true;
}

bool CommitStagedFile(StagedFile& file, std::string* reason) {
    std::string stagePath = file.Text.HostPath, why;
    if (stagePath.empty()) return true;  // never opened
    // Closed before the rename, so a failed close leaves the old file untouched and the stage
    // still listed for removal.
    if (!CloseTextFile(file.Text, &why)) return Fail("write", file.Name, why, reason);
    std::string target;
    if (!ResolveName(file.Name, target, why)) return Fail("create", file.Name, why, reason);
    if (std::rename(stagePath.c_str(), target.c_str()) != 0)
        return Fail("create", file.Name, FileErrorText(errno), reason);
    DropPendingStage(stagePath);
    ForgetDirectory(HostDirectory(target));
    // The empty path makes a second commit return true at once.
    file.Text.HostPath.clear();
    return true;
}
