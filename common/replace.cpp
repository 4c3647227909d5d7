// Safe replacement of files: scratch file beside the target, flushed, given
// the target's owner, group and mode, renamed over it, the directory flushed.
// The scratch files of the run are listed where a signal handler can reach
// them, so that an interrupted run leaves none behind.
#include "replace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>

#include "names.h"

namespace {

constexpr int ScratchSlots = 64;

// Host paths of the scratch files not yet renamed or removed. A slot is set
// only when its text is whole and cleared before the text is freed, so the
// handler never reads a half-made name.
char* volatile Scratches[ScratchSlots];

void ListScratch(const std::string& path) {
    static bool registered = false;
    if (!registered) {
        std::atexit(RemoveScratchFiles);
        registered = true;
    }
    for (auto& slot : Scratches)
        if (slot == nullptr) {
            slot = strdup(path.c_str());
            return;
        }
}

void UnlistScratch(const std::string& path) {
    for (auto& slot : Scratches)
        if (slot != nullptr && path == slot) {
            char* text = slot;
            slot = nullptr;
            std::free(text);
            return;
        }
}

// The file a link names is the one replaced, so the link stays a link.
std::string RealTarget(const std::string& target) {
    struct stat facts;
    if (lstat(target.c_str(), &facts) != 0 || !S_ISLNK(facts.st_mode)) return target;
    char resolved[PATH_MAX];
    return realpath(target.c_str(), resolved) ? std::string(resolved) : target;
}

bool WriteAll(int descriptor, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Copies the old file into the scratch, in the kernel where it can.
bool CopyContents(int input, int output) {
    for (;;) {
        ssize_t moved = copy_file_range(input, nullptr, output, nullptr, size_t{1} << 30, 0);
        if (moved == 0) return true;
        if (moved > 0) continue;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
        break;
    }
    static char buffer[1 << 16];
    for (;;) {
        ssize_t got = read(input, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0;
        if (!WriteAll(output, buffer, static_cast<size_t>(got))) return false;
    }
}

// The old bytes at the start of the scratch, the file position after them.
bool CopyOldBytes(const std::string& target, int output) {
    int input = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) return false;
    bool copied = CopyContents(input, output);
    int error = errno;
    close(input);
    errno = error;
    return copied && lseek(output, 0, SEEK_END) >= 0;
}

// The target's owner, group and mode for the scratch. Only root may give a
// file away: for others the new file is their own, with the old mode.
void KeepFileFacts(const Replacement& replacement) {
    struct stat facts;
    if (stat(replacement.Target.c_str(), &facts) != 0) return;
    if (facts.st_uid != geteuid() || facts.st_gid != getegid())
        (void)!fchown(replacement.Descriptor, facts.st_uid, facts.st_gid);
    fchmod(replacement.Descriptor, facts.st_mode & 07777);
}

// Directories whose new names are not yet on the disk. They are flushed once
// each when the run ends, not after every rename: a program that writes
// hundreds of files would otherwise wait on the disk twice for each.
std::set<std::string>& UnflushedDirectories() {
    static std::set<std::string> directories;
    return directories;
}

void FlushDirectories() {
    for (const std::string& path : UnflushedDirectories()) {
        int directory = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory < 0) continue;
        fsync(directory);
        close(directory);
    }
    UnflushedDirectories().clear();
}

void FlushDirectoryLater(const std::string& path) {
    static bool registered = false;
    if (!registered) {
        UnflushedDirectories();  // made first, so it outlives the flush at exit
        std::atexit(FlushDirectories);
        registered = true;
    }
    UnflushedDirectories().insert(HostDirectory(path));
}

// Flushes (unless the disk was flushed for it already) and closes the file
// written; false with errno set.
bool FlushAndClose(Replacement& replacement, bool flushed) {
    if (!replacement.Scratch.empty()) KeepFileFacts(replacement);
    flushed = flushed || replacement.Scratch.empty() || fsync(replacement.Descriptor) == 0 ||
              errno == EINVAL;  // a file system that cannot flush
    int error = errno;
    bool closed = close(replacement.Descriptor) == 0;
    if (!closed) error = errno;
    replacement.Descriptor = -1;
    errno = error;
    return flushed && closed;
}

// Holds off the signals that stop a run while files take their names.
struct StopsHeld {
    sigset_t before;
    StopsHeld() {
        sigset_t stops;
        sigemptyset(&stops);
        for (int stop : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, stop);
        sigprocmask(SIG_BLOCK, &stops, &before);
    }
    ~StopsHeld() { sigprocmask(SIG_SETMASK, &before, nullptr); }
};

}  // namespace

bool BeginReplacement(Replacement& replacement, const std::string& target,
                      const std::string& startFrom) {
    bool keepOld = !startFrom.empty();
    replacement = Replacement{};
    replacement.Target = RealTarget(target);
    const char* path = replacement.Target.c_str();
    struct stat facts;
    bool exists = stat(path, &facts) == 0;
    if (exists && S_ISDIR(facts.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (exists && !S_ISREG(facts.st_mode)) {  // a device or a pipe is written as it is
        replacement.Descriptor = open(path, O_WRONLY | O_CLOEXEC | (keepOld ? O_APPEND : O_TRUNC));
        return replacement.Descriptor >= 0;
    }
    // A file that may not be written is not replaced either.
    if (exists && access(path, W_OK) != 0) return false;
    replacement.Scratch = replacement.Target + ".$$$";
    unlink(replacement.Scratch.c_str());
    ListScratch(replacement.Scratch);  // before it exists: a signal may come as it is made
    replacement.Descriptor =
        open(replacement.Scratch.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (replacement.Descriptor < 0) {
        int error = errno;
        UnlistScratch(replacement.Scratch);
        errno = error;
        return false;
    }
    struct stat start;
    if (keepOld && stat(startFrom.c_str(), &start) == 0 &&
        !CopyOldBytes(startFrom, replacement.Descriptor)) {
        int error = errno;
        AbandonReplacement(replacement);
        errno = error;
        return false;
    }
    return true;
}

bool FinishReplacement(Replacement& replacement) { return FinishReplacements({&replacement}); }

bool FinishReplacements(const std::vector<Replacement*>& replacements) {
    bool whole = true;
    int error = 0;
    // Several files are flushed by one flush of their disk rather than one each.
    int scratches = 0, first = -1;
    for (Replacement* replacement : replacements)
        if (!replacement->Scratch.empty() && replacement->Descriptor >= 0 && scratches++ == 0)
            first = replacement->Descriptor;
    bool synced = scratches > 1 && syncfs(first) == 0;
    for (Replacement* replacement : replacements)
        if (replacement->Descriptor >= 0 && !FlushAndClose(*replacement, synced) && whole) {
            whole = false;
            error = errno;
        }
    if (whole) {
        StopsHeld held;
        for (Replacement* replacement : replacements) {
            if (replacement->Scratch.empty()) continue;
            if (rename(replacement->Scratch.c_str(), replacement->Target.c_str()) != 0) {
                whole = false;
                error = errno;
                break;
            }
            UnlistScratch(replacement->Scratch);
            replacement->Scratch.clear();
        }
    }
    for (Replacement* replacement : replacements) {
        if (replacement->Scratch.empty())
            FlushDirectoryLater(replacement->Target);
        else
            AbandonReplacement(*replacement);
    }
    errno = error;
    return whole;
}

bool ReplaceWithLink(const std::string& source, const std::string& target, bool& linked) {
    struct stat from, to;
    linked = stat(source.c_str(), &from) == 0 && stat(target.c_str(), &to) == 0 &&
             from.st_dev == to.st_dev && from.st_ino == to.st_ino;
    if (linked) return true;  // a stopped run left it so: renaming onto itself does nothing
    Replacement replacement;
    replacement.Target = RealTarget(target);
    replacement.Scratch = replacement.Target + ".$$$";
    unlink(replacement.Scratch.c_str());
    linked = false;
    ListScratch(replacement.Scratch);
    if (link(source.c_str(), replacement.Scratch.c_str()) != 0) {
        int error = errno;
        UnlistScratch(replacement.Scratch);
        errno = error;
        return error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP;
    }
    linked = FinishReplacement(replacement);
    return linked;
}

void AbandonReplacement(Replacement& replacement) {
    if (replacement.Descriptor >= 0) close(replacement.Descriptor);
    replacement.Descriptor = -1;
    if (replacement.Scratch.empty()) return;
    unlink(replacement.Scratch.c_str());
    UnlistScratch(replacement.Scratch);
    replacement.Scratch.clear();
}

void RemoveScratchFiles() {
    for (auto& slot : Scratches)
        if (char* path = slot) unlink(path);
}
