// DEL without a command interpreter: the name never reaches a shell, so no
// character in it can do more than fit files.
#include "deletion.h"

#include "disk.h"
#include "dryrun.h"
#include "files.h"
#include "filesearch.h"
#include "names.h"
#include "runtime.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The file a plain name names in a directory, as DEL takes it: the exact
// spelling first (one look, no listing), else the first other spelling that
// is an ordinary file, not hidden; none: empty. A directory or a name that
// cannot be looked at ends the run with its error: it is not a missing file.
std::vector<std::string> NamedFile(const std::string& hostDirectory, const std::string& name) {
    std::vector<std::string> spellings;
    int error = 0;
    if (!FindSpelling(hostDirectory, name, spellings, error))
        FatalFileError("read", hostDirectory, FileErrorText(error));
    for (const std::string& spelling : spellings) {
        std::string path = hostDirectory + "/" + spelling;
        DiskIdentity identity;
        if (spelling[0] == '.' || DryDeleted(path)) continue;
        if (!CurrentDisk().Identify(path, identity, error)) {
            if (!MeansAbsent(error)) FatalFileError("open", path, FileErrorText(error));
        } else if (identity.IsFile) {
            return {spelling};
        }
    }
    return {};
}

// The host names DEL would take: ordinary files, not hidden (dot) files.
std::vector<std::string> FittingNames(const std::string& hostDirectory,
                                      const std::string& pattern) {
    if (pattern.empty()) return {};
    if (pattern.find_first_of("*?") == std::string::npos) return NamedFile(hostDirectory, pattern);
    std::vector<std::string> names;
    const std::vector<DiskEntry>* entries = ReadableDirectoryEntries(hostDirectory, hostDirectory);
    if (entries == nullptr) return names;
    for (const DiskEntry& entry : *entries)
        if (entry.IsFile && entry.Name[0] != '.' && MatchesWildcard(pattern, entry.Name) &&
            !DryDeleted(hostDirectory + "/" + entry.Name))
            names.push_back(entry.Name);
    return names;
}

DeleteOutcome DeleteOne(const std::string& hostPath, const std::string& shown) {
    struct stat facts;
    if (lstat(PathToRead(hostPath).c_str(), &facts) != 0) return DeleteOutcome::NotFound;
    if ((facts.st_mode & S_IWUSR) == 0) return DeleteOutcome::AccessDenied;
    int error = RemoveFile(hostPath, shown);
    if (error == 0) return DeleteOutcome::Deleted;
    return error == ENOENT ? DeleteOutcome::NotFound : DeleteOutcome::AccessDenied;
}

}  // namespace

int RemoveFile(const std::string& hostPath, const std::string& shown) {
    if (!DryRun()) return unlink(hostPath.c_str()) == 0 ? 0 : errno;
    struct stat facts;
    if (lstat(PathToRead(hostPath).c_str(), &facts) != 0) return errno;
    if (S_ISDIR(facts.st_mode)) return EISDIR;
    if (access(HostDirectory(hostPath).c_str(), W_OK) != 0) return errno;
    NoteDryDeletion(hostPath, shown);
    return 0;
}

std::vector<DeletedFile> DeleteMatchingFiles(const std::string& dosName) {
    std::string hostPath = HostPath(dosName);
    std::string hostDirectory = HostDirectory(hostPath);
    std::string pattern = HostBaseName(hostPath);
    std::vector<DeletedFile> deleted;
    std::string dosDirectory = dosName.substr(0, dosName.find_last_of(":\\/") + 1);
    for (const std::string& name : FittingNames(hostDirectory, pattern))
        deleted.push_back(
            DeletedFile{name, DeleteOne(hostDirectory + "/" + name, dosDirectory + name)});
    ForgetDirectory(hostDirectory);
    return deleted;
}
