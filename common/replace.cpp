// Safe replacement of files: scratch file beside the target, flushed, given
// the target's owner, group and mode, renamed over it, the directory flushed.
// The scratch files of the run are listed where a signal handler can reach
// them, so that an interrupted run leaves none behind.
#include "replace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <set>

#include "names.h"

namespace {

constexpr int ScratchSlots = 256;  // more than a run ever has open or held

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

// Copies the old file into the scratch from where each stands, at most
// `limit` bytes, in the kernel where it can.
bool CopyContents(int input, int output, long long limit = LLONG_MAX) {
    while (limit > 0) {
        ssize_t moved = copy_file_range(input, nullptr, output, nullptr,
                                        static_cast<size_t>(std::min(limit, 1LL << 30)), 0);
        if (moved == 0) return true;
        if (moved > 0) {
            limit -= moved;
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
        break;
    }
    static char buffer[1 << 16];
    while (limit > 0) {
        ssize_t got = read(input, buffer, static_cast<size_t>(std::min(limit, 1LL << 16)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0;
        if (!WriteAll(output, std::string_view(buffer, static_cast<size_t>(got)))) return false;
        limit -= got;
    }
    return true;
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

// Files that take their names together: before the first rename, each target
// gets a journal, Target + ".$$J", that lists every scratch and target and
// ends with "end". A run killed among the renames leaves them; the next open
// of any of the targets finishes the renames (RecoverReplacements).
constexpr const char* JournalEnd = "end\n";

std::string JournalOf(const std::string& target) { return target + ".$$J"; }

bool WriteJournals(const std::vector<Replacement*>& replacements,
                   std::vector<std::string>& journals) {
    std::string text;
    for (const Replacement* replacement : replacements)
        if (!replacement->Scratch.empty()) text += replacement->Scratch + "\n" + replacement->Target + "\n";
    text += JournalEnd;
    for (const Replacement* replacement : replacements) {
        if (replacement->Scratch.empty()) continue;
        std::string journal = JournalOf(replacement->Target);
        unlink(journal.c_str());
        int descriptor = open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) journals.push_back(journal);
        bool written = descriptor >= 0 && WriteAll(descriptor, text) &&
                       fsync(descriptor) == 0;
        int error = errno;
        if (descriptor >= 0) close(descriptor);
        if (!written) {
            for (const std::string& made : journals) unlink(made.c_str());
            journals.clear();
            errno = error;
            return false;
        }
    }
    for (const std::string& journal : journals) FlushDirectoryLater(journal);
    FlushDirectories();  // the journals are on the disk before any rename
    return true;
}

// The scratch and target names of a whole journal; false for none or a cut one.
bool ReadJournal(const std::string& journal, std::vector<std::string>& names) {
    int descriptor = open(journal.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(descriptor, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    close(descriptor);
    size_t end = std::strlen(JournalEnd);
    if (text.size() < end || text.compare(text.size() - end, end, JournalEnd) != 0) return false;
    text.resize(text.size() - end);
    for (size_t start = 0; start < text.size();) {
        size_t line = text.find('\n', start);
        names.push_back(text.substr(start, line - start));
        start = line + 1;
    }
    return names.size() % 2 == 0;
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

// Names the target through any link; refuses a directory and a file that may
// not be written; opens a device or a pipe to be written as it is (`direct`).
// False with errno set.
bool PrepareTarget(Replacement& replacement, const std::string& target, bool append,
                   bool& direct, bool& exists) {
    RecoverReplacements(target);
    replacement = Replacement{};
    replacement.Target = RealTarget(target);
    const char* path = replacement.Target.c_str();
    struct stat facts;
    exists = stat(path, &facts) == 0;
    if (!exists && errno != ENOENT && errno != ENOTDIR) return false;  // there, but not to be seen
    if (exists && S_ISDIR(facts.st_mode)) {
        errno = EISDIR;
        return false;
    }
    direct = exists && !S_ISREG(facts.st_mode);
    if (direct) {
        replacement.Descriptor = open(path, O_WRONLY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC));
        return replacement.Descriptor >= 0;
    }
    return !exists || access(path, W_OK) == 0;
}

// Makes the scratch file, empty (a leftover of a run that was killed is
// replaced); false with errno set.
bool OpenScratch(Replacement& replacement) {
    replacement.Scratch = replacement.Target + ".$$$";
    unlink(replacement.Scratch.c_str());
    ListScratch(replacement.Scratch);  // before it exists: a signal may come as it is made
    replacement.Descriptor =
        open(replacement.Scratch.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (replacement.Descriptor >= 0) return true;
    int error = errno;
    UnlistScratch(replacement.Scratch);
    replacement.Scratch.clear();
    errno = error;
    return false;
}

// True when the old file holds these bytes where they would be written.
bool AgreesWithOld(const Replacement& replacement, std::string_view bytes) {
    static char old[1 << 17];
    off_t at = static_cast<off_t>(replacement.Same);
    while (!bytes.empty()) {
        ssize_t got = pread(replacement.Old, old, std::min(bytes.size(), sizeof old), at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || std::memcmp(old, bytes.data(), static_cast<size_t>(got)) != 0) return false;
        bytes.remove_prefix(static_cast<size_t>(got));
        at += got;
    }
    return true;
}

// The update's bytes part from the old file's: the scratch is made and
// starts with the old bytes that agreed. False with errno set.
bool LeaveOld(Replacement& replacement) {
    int old = replacement.Old;
    replacement.Old = -1;
    bool copied = OpenScratch(replacement) && CopyContents(old, replacement.Descriptor, replacement.Same);
    int error = errno;
    close(old);
    errno = error;
    return copied;
}

// An update written to its end: unchanged when the old file ends there too,
// else its scratch is made now. False with errno set.
bool SettleUpdate(Replacement& replacement) {
    struct stat facts;
    if (fstat(replacement.Old, &facts) != 0 || facts.st_size != replacement.Same)
        return LeaveOld(replacement);
    close(replacement.Old);
    replacement.Old = -1;
    replacement.Unchanged = true;
    return true;
}

}  // namespace

bool BeginReplacement(Replacement& replacement, const std::string& target,
                      const std::string& startFrom) {
    bool keepOld = !startFrom.empty(), direct = false, exists = false;
    if (!PrepareTarget(replacement, target, keepOld, direct, exists)) return false;
    if (direct) return true;
    if (!OpenScratch(replacement)) return false;
    struct stat start;
    if (keepOld &&
        (stat(startFrom.c_str(), &start) == 0 || (errno != ENOENT && errno != ENOTDIR)) &&
        !CopyOldBytes(startFrom, replacement.Descriptor)) {
        int error = errno;
        AbandonReplacement(replacement);
        errno = error;
        return false;
    }
    return true;
}

bool BeginUpdate(Replacement& replacement, const std::string& target, bool append) {
    bool direct = false, exists = false;
    if (!PrepareTarget(replacement, target, append, direct, exists)) return false;
    if (direct) return true;
    if (exists) replacement.Old = open(replacement.Target.c_str(), O_RDONLY | O_CLOEXEC);
    if (replacement.Old >= 0) return true;
    return !(exists && append) && OpenScratch(replacement);
}

bool WriteReplacement(Replacement& replacement, std::string_view bytes) {
    if (replacement.Old >= 0) {
        if (AgreesWithOld(replacement, bytes)) {
            replacement.Same += static_cast<long long>(bytes.size());
            return true;
        }
        if (!LeaveOld(replacement)) return false;
    }
    return WriteAll(replacement.Descriptor, bytes);
}

bool FinishReplacement(Replacement& replacement) {
    return FinishReplacements({&replacement}, false);
}

bool FinishReplacements(const std::vector<Replacement*>& replacements, bool together) {
    bool whole = true;
    int error = 0;
    for (Replacement* replacement : replacements)
        if (replacement->Old >= 0 && !SettleUpdate(*replacement) && whole) {
            whole = false;
            error = errno;
        }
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
        std::vector<std::string> journals;
        if (together && scratches > 1 && !WriteJournals(replacements, journals)) {
            whole = false;
            error = errno;
        }
        for (Replacement* replacement : replacements) {
            if (!whole || replacement->Scratch.empty()) continue;
            if (rename(replacement->Scratch.c_str(), replacement->Target.c_str()) != 0) {
                whole = false;
                error = errno;
                break;
            }
            UnlistScratch(replacement->Scratch);
            replacement->Scratch.clear();
        }
        for (const std::string& journal : journals) unlink(journal.c_str());
    }
    for (Replacement* replacement : replacements) {
        if (replacement->Unchanged) continue;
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

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void AbandonReplacement(Replacement& replacement) {
    if (replacement.Descriptor >= 0) close(replacement.Descriptor);
    if (replacement.Old >= 0) close(replacement.Old);
    replacement.Descriptor = replacement.Old = -1;
    if (replacement.Scratch.empty()) return;
    unlink(replacement.Scratch.c_str());
    UnlistScratch(replacement.Scratch);
    replacement.Scratch.clear();
}

void RecoverReplacements(const std::string& target) {
    std::string journal = JournalOf(RealTarget(target));
    if (access(journal.c_str(), F_OK) != 0) return;
    std::vector<std::string> names;
    bool whole = ReadJournal(journal, names);
    // The renames began only once every target had its whole journal, and
    // the journals go only once all are done: with one missing there is
    // nothing to finish (a scratch left is replaced when its target is next
    // written, and may by then be that run's own).
    // Only pairs of the form a journal is written for are renamed: a file
    // that merely looks like a journal never moves another file.
    for (size_t i = 1; whole && i < names.size(); i += 2) {
        std::vector<std::string> same;
        whole = names[i - 1] == names[i] + ".$$$" && ReadJournal(JournalOf(names[i]), same) &&
                same == names;
    }
    for (size_t i = 0; whole && i + 1 < names.size(); i += 2) {
        rename(names[i].c_str(), names[i + 1].c_str());  // none: renamed already
        FlushDirectoryLater(names[i + 1]);
    }
    for (size_t i = 1; i < names.size(); i += 2) unlink(JournalOf(names[i]).c_str());
    unlink(journal.c_str());
    FlushDirectories();
}

void RemoveScratchFiles() {
    for (auto& slot : Scratches)
        if (char* path = slot) unlink(path);
}
