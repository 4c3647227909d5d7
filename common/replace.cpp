// Safe replacement of files: scratch file beside the target, locked, flushed,
// given the target's owner, group and mode, checked against a change since it
// was read, renamed over it, the directory flushed at the end of the run.
#include "replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <set>

#include "disk.h"
#include "dryrun.h"
#include "files.h"
#include "journal.h"
#include "names.h"
#include "runtime.h"

namespace {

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
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return false;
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
    int input = open(PathToRead(target).c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) return false;
    bool copied = CopyContents(input, output);
    int error = errno;
    close(input);
    errno = error;
    return copied && lseek(output, 0, SEEK_END) >= 0;
}

// The target's owner (as root), group and mode for the scratch. Others may
// give a file only a group they are in: the new file is theirs, with the old
// group and mode. False with errno set when one of them cannot be kept.
bool KeepFileFacts(const Replacement& replacement) {
    struct stat old, scratch;
    if (stat(replacement.Target.c_str(), &old) != 0) return MeansAbsent(errno);
    if (fstat(replacement.Descriptor, &scratch) != 0) return false;
    uid_t owner = geteuid() == 0 ? old.st_uid : static_cast<uid_t>(-1);
    bool regroup = old.st_gid != scratch.st_gid || (geteuid() == 0 && old.st_uid != scratch.st_uid);
    if (regroup && fchown(replacement.Descriptor, owner, old.st_gid) != 0) return false;
    return fchmod(replacement.Descriptor, old.st_mode & 07777) == 0;
}

// Flushes the scratch (unless the disk was flushed for it already), given the
// target's owner, group and mode; a device or pipe written directly is
// closed. False with errno set.
bool FlushScratch(Replacement& replacement, bool flushed) {
    if (replacement.Scratch.empty()) {
        bool closed = close(replacement.Descriptor) == 0;
        replacement.Descriptor = -1;
        return closed;
    }
    return KeepFileFacts(replacement) && (flushed || fsync(replacement.Descriptor) == 0 ||
                                          errno == EINVAL);  // EINVAL: cannot flush
}

// The facts of a path (in a dry run, of the file a read of it opens);
// false with errno set for any error but "no such file", which is `exists`
// false.
bool StatTarget(const std::string& path, struct stat& facts, bool& exists) {
    exists = stat(PathToRead(path).c_str(), &facts) == 0;
    return exists || MeansAbsent(errno);
}

// A file with no write bit is never written, by root either.
bool MayBeWritten(const std::string& path, const struct stat& facts) {
    return (facts.st_mode & 0222) != 0 &&
           (geteuid() == 0 || access(PathToRead(path).c_str(), W_OK) == 0);
}

// Why the file a path names, as `facts` tell, may not be written (a
// directory, no regular file, no write bit); 0 when it may, or when there is
// none.
int RefusalOf(const std::string& path, const struct stat& facts, bool exists) {
    if (exists && S_ISDIR(facts.st_mode)) return EISDIR;
    if (exists && (!S_ISREG(facts.st_mode) || !MayBeWritten(path, facts))) return EACCES;
    return 0;
}

// Takes the target's lock, and looks at the target again now that no other
// run of ours changes it. A dry run takes no lock: its scratch is private.
// False with errno set.
bool LockTarget(Replacement& replacement, bool& exists) {
    if (DryRun()) {
        replacement.Lock = MakeDryScratch(replacement.Scratch);
        return replacement.Lock >= 0;
    }
    replacement.Lock = TakeFileLock(replacement.Target);
    if (replacement.Lock < 0) return false;
    replacement.Scratch = replacement.Target + ".$$$";
    struct stat facts;
    int error = StatTarget(replacement.Target, facts, exists)
                    ? RefusalOf(replacement.Target, facts, exists)
                    : errno;
    if (error == 0) return true;
    AbandonReplacement(replacement);
    errno = error;
    return false;
}

// Names the target through any link, and takes its lock unless `lockLater`;
// refuses a directory and a file that may not be written; opens a device or
// a pipe to be written as it is (`direct`), which a dry run writes aside as
// a new file. False with errno set.
bool PrepareTarget(Replacement& replacement, const std::string& target, bool append, bool& direct,
                   bool& exists, bool lockLater = false) {
    RecoverReplacements(target);
    replacement = Replacement{};
    replacement.Target = RealTarget(target);
    const char* path = replacement.Target.c_str();
    struct stat facts;
    if (!StatTarget(path, facts, exists)) return false;
    direct = exists && !S_ISREG(facts.st_mode) && !S_ISDIR(facts.st_mode);
    if (direct && DryRun()) {
        direct = exists = false;
        return LockTarget(replacement, exists);
    }
    if (direct) {
        // Not waited on: a FIFO nobody reads is refused (ENXIO), not a hang.
        replacement.Descriptor =
            open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : O_TRUNC));
        if (replacement.Descriptor >= 0 &&
            fcntl(replacement.Descriptor, F_SETFL, append ? O_APPEND : 0) != 0) {
            int error = errno;
            close(replacement.Descriptor);
            replacement.Descriptor = -1;
            errno = error;
        }
        return replacement.Descriptor >= 0;
    }
    if (int error = RefusalOf(replacement.Target, facts, exists)) {
        errno = error;
        return false;
    }
    return (lockLater && exists) || LockTarget(replacement, exists);
}

// Gives up the scratch and its lock; a dry run's scratch is closed and removed.
void DropScratch(Replacement& replacement) {
    if (!DryRun()) {
        ReleaseFileLock(replacement.Target, false);
        return;
    }
    close(replacement.Lock);
    unlink(replacement.Scratch.c_str());
    UnlistScratch(replacement.Scratch);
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

// The update's bytes part from the old file's: the scratch gets the old
// bytes that agreed. False with errno set.
bool LeaveOld(Replacement& replacement) {
    int old = replacement.Old;
    replacement.Old = -1;
    bool exists = true;
    bool copied = (replacement.Lock >= 0 || LockTarget(replacement, exists)) &&
                  CopyContents(old, replacement.Lock, replacement.Same);
    replacement.Descriptor = replacement.Lock;
    int error = errno;
    close(old);
    errno = error;
    return copied;
}

// An update written to its end: unchanged when the old file ends there too
// (its lock given up, the scratch removed), else the scratch is written now.
// False with errno set.
bool SettleUpdate(Replacement& replacement) {
    struct stat facts;
    if (fstat(replacement.Old, &facts) != 0 || facts.st_size != replacement.Same)
        return LeaveOld(replacement);
    close(replacement.Old);
    replacement.Old = -1;
    replacement.Unchanged = true;
    if (replacement.Lock >= 0) DropScratch(replacement);
    replacement.Scratch.clear();
    replacement.Lock = -1;
    return true;
}

// A dry run's finish: each scratch becomes the new bytes of its target for
// the rest of the run and for its report (dryrun.h); nothing is renamed.
bool FinishDryReplacements(const std::vector<Replacement*>& replacements) {
    bool whole = true;
    int error = 0;
    for (Replacement* replacement : replacements) {
        if (replacement->Old >= 0 && !SettleUpdate(*replacement) && whole) {
            whole = false;
            error = errno;
        }
        if (whole && replacement->Unchanged) {
            NoteDryKept(replacement->Target, replacement->Shown);
        } else if (whole && !replacement->Scratch.empty()) {
            close(replacement->Lock);
            NoteDryChange(replacement->Target, replacement->Shown, replacement->Scratch,
                          replacement->Append, replacement->CopyOf);
            replacement->Scratch.clear();
            replacement->Descriptor = replacement->Lock = -1;
        }
        AbandonReplacement(*replacement);
    }
    errno = error;
    return whole;
}

bool SameIdentity(const FileIdentity& a, const FileIdentity& b) {
    if (a.Exists != b.Exists) return false;
    return !a.Exists || (a.Device == b.Device && a.Inode == b.Inode && a.Size == b.Size &&
                         a.ModifiedSeconds == b.ModifiedSeconds &&
                         a.ModifiedNanoseconds == b.ModifiedNanoseconds);
}

// True when the target is still the file that was read (or still none).
bool TargetAsRead(const Replacement& replacement) {
    FileIdentity now;
    return !replacement.Expected.Known ||
           (IdentityOfPath(replacement.Target, now) && SameIdentity(now, replacement.Expected));
}

// After the rename: bytes the board added to the file read (through a file
// it opened before the rename) are added to the new file, replaced whole
// again. False (ESTALE) when the file read changed at all.
bool CarryAddedBytes(Replacement& replacement) {
    FileIdentity now;
    if (replacement.Watched < 0 || !IdentityOfOpen(replacement.Watched, now) ||
        SameIdentity(now, replacement.Expected))
        return true;
    if (now.Size > replacement.Expected.Size) {
        Replacement carry;
        bool carried = BeginReplacement(carry, replacement.Target, replacement.Target) &&
                       lseek(replacement.Watched, static_cast<off_t>(replacement.Expected.Size),
                             SEEK_SET) >= 0 &&
                       CopyContents(replacement.Watched, carry.Descriptor) &&
                       FinishReplacement(carry);
        if (!carried) AbandonReplacement(carry);
    }
    errno = ESTALE;
    return false;
}

// Renames the scratch over the target. A file that was not there when the
// run read it is not replaced if it has come meanwhile (the board made it):
// false with ESTALE and Changed set.
bool RenameOver(Replacement& replacement) {
    const char* scratch = replacement.Scratch.c_str();
    const char* target = replacement.Target.c_str();
#ifdef RENAME_NOREPLACE
    if (replacement.Expected.Known && !replacement.Expected.Exists) {
        if (renameat2(AT_FDCWD, scratch, AT_FDCWD, target, RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) {
            replacement.Changed = true;
            errno = ESTALE;
            return false;
        }
        if (errno != EINVAL && errno != ENOSYS) return false;
    }
#endif
    return rename(scratch, target) == 0;
}

// Renames the scratches over their targets, the stopping signals held off,
// after their journals are on the disk when they belong together. False
// with errno set at the first that fails.
bool RenameScratches(const std::vector<Replacement*>& replacements, bool together, int scratches) {
    StopsHeld held;
    std::vector<std::string> journals;
    if (together && scratches > 1 && !WriteJournals(replacements, journals)) return false;
    bool whole = true;
    int error = 0;
    for (Replacement* replacement : replacements) {
        if (replacement->Scratch.empty()) continue;
        if (!RenameOver(*replacement)) {
            whole = false;
            error = errno;
            break;
        }
        ReleaseFileLock(replacement->Target, true);
        replacement->Scratch.clear();
        replacement->Descriptor = replacement->Lock = -1;
    }
    for (const std::string& journal : journals) RemoveJournal(journal);
    errno = error;
    return whole;
}

// Directories whose new names are not yet on the disk. They are flushed once
// each when the run ends, not after every rename: a program that writes
// hundreds of files would otherwise wait on the disk twice for each.
std::set<std::string>& UnflushedDirectories() {
    static std::set<std::string> directories;
    return directories;
}

}  // namespace

// A directory that cannot be flushed is a problem of the run: its new names
// might not outlast a loss of power.
void FlushDirectories() {
    for (const std::string& path : UnflushedDirectories()) {
        int directory = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        bool flushed = directory >= 0 && (fsync(directory) == 0 || errno == EINVAL);
        int error = errno;
        if (directory >= 0) close(directory);
        if (!flushed)
            NoteProblem("cannot flush the directory " + path + ": " + FileErrorText(error));
    }
    UnflushedDirectories().clear();
}

void FlushDirectoryLater(const std::string& path) {
    static bool registered = false;
    if (!registered) {
        UnflushedDirectories();  // made first, so it outlives the flush at exit
        AtEndOfRun(FlushDirectories);
        std::atexit(FlushDirectories);
        registered = true;
    }
    UnflushedDirectories().insert(HostDirectory(path));
}

bool IdentityOfOpen(int descriptor, FileIdentity& identity) {
    struct stat facts;
    if (fstat(descriptor, &facts) != 0) return false;
    identity.Known = identity.Exists = true;
    identity.Device = facts.st_dev;
    identity.Inode = facts.st_ino;
    identity.Size = facts.st_size;
    identity.ModifiedSeconds = facts.st_mtim.tv_sec;
    identity.ModifiedNanoseconds = facts.st_mtim.tv_nsec;
    return true;
}

bool IdentityOfPath(const std::string& hostPath, FileIdentity& identity) {
    identity = FileIdentity{};
    int descriptor = open(hostPath.c_str(), O_PATH | O_CLOEXEC);
    if (descriptor < 0) {
        identity.Known = MeansAbsent(errno);
        return identity.Known;
    }
    bool known = IdentityOfOpen(descriptor, identity);
    close(descriptor);
    return known;
}

bool BeginReplacement(Replacement& replacement, const std::string& target,
                      const std::string& startFrom) {
    bool direct = false, exists = false;
    if (!PrepareTarget(replacement, target, !startFrom.empty(), direct, exists)) return false;
    if (direct) return true;
    replacement.Descriptor = replacement.Lock;
    // No source is an empty start; one that cannot be looked at fails in the copy.
    struct stat start;
    bool sourceExists = false;
    bool sourceKnown = startFrom.empty() || StatTarget(startFrom, start, sourceExists);
    if ((sourceExists || !sourceKnown) && !CopyOldBytes(startFrom, replacement.Descriptor)) {
        int error = errno;
        AbandonReplacement(replacement);
        errno = error;
        return false;
    }
    return true;
}

// An append is locked from the start, as it keeps the old bytes; an update
// only where its bytes part from the old file's, as it writes its own whole:
// a file that comes out the same costs no scratch at all.
bool BeginUpdate(Replacement& replacement, const std::string& target, bool append) {
    bool direct = false, exists = false;
    if (!PrepareTarget(replacement, target, append, direct, exists, !append)) return false;
    if (direct) return true;
    replacement.Append = append;
    if (exists)
        replacement.Old = open(PathToRead(replacement.Target).c_str(), O_RDONLY | O_CLOEXEC);
    if (replacement.Old >= 0) return true;
    int error = errno;
    if (exists && (append || !LockTarget(replacement, exists))) {
        AbandonReplacement(replacement);
        errno = append ? error : errno;
        return false;
    }
    replacement.Descriptor = replacement.Lock;
    return true;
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
    if (DryRun()) return FinishDryReplacements(replacements);
    bool whole = true;
    int error = 0;
    auto failed = [&](bool fails) {
        if (fails && whole) {
            whole = false;
            error = errno;
        }
    };
    for (Replacement* replacement : replacements)
        if (replacement->Old >= 0) failed(!SettleUpdate(*replacement));
    // Several files are flushed by one flush of their disk rather than one each.
    int scratches = 0, first = -1;
    for (Replacement* replacement : replacements)
        if (!replacement->Scratch.empty() && scratches++ == 0) first = replacement->Descriptor;
    bool synced = scratches > 1 && syncfs(first) == 0;
    for (Replacement* replacement : replacements)
        if (whole && replacement->Descriptor >= 0) failed(!FlushScratch(*replacement, synced));
    for (Replacement* replacement : replacements)
        if (whole && !TargetAsRead(*replacement)) {
            errno = ESTALE;
            failed(true);
            replacement->Changed = true;
        }
    if (whole) failed(!RenameScratches(replacements, together, scratches));
    for (Replacement* replacement : replacements) {
        if (whole && !replacement->Unchanged && !CarryAddedBytes(*replacement)) {
            replacement->Changed = true;
            failed(true);
        }
        if (!replacement->Unchanged && replacement->Scratch.empty() && replacement->Descriptor < 0)
            FlushDirectoryLater(replacement->Target);
        AbandonReplacement(*replacement);
    }
    errno = error;
    return whole;
}

bool ReplaceWithLink(const std::string& source, const std::string& target, bool& linked) {
    std::string from = RealTarget(source);
    struct stat facts, to;
    linked = stat(from.c_str(), &facts) == 0 && stat(target.c_str(), &to) == 0 &&
             facts.st_dev == to.st_dev && facts.st_ino == to.st_ino;
    if (linked) return true;    // a stopped run left it so: renaming onto itself does nothing
    if (DryRun()) return true;  // no second name: the backup is a copy, written aside
    Replacement replacement;
    bool direct = false, exists = false;
    if (!PrepareTarget(replacement, target, false, direct, exists) || direct) return false;
    // The file linked is locked until its second name is in place: a run that
    // finds the link under the scratch name waits, and one that finds it left
    // by a killed run drops that name (filelock.cpp).
    int locked = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    bool made =
        locked >= 0 && WaitForLock(locked, from) && unlink(replacement.Scratch.c_str()) == 0;
    if (made && link(from.c_str(), replacement.Scratch.c_str()) != 0) {
        int error = errno;
        made = false;
        linked = false;
        ReleaseFileLock(replacement.Target, true);
        replacement.Scratch.clear();
        close(locked);
        errno = error == EEXIST ? EWOULDBLOCK : error;
        return error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP;
    }
    int error = errno;
    if (made) {
        StopsHeld held;
        made = rename(replacement.Scratch.c_str(), replacement.Target.c_str()) == 0;
        error = errno;
        if (!made) unlink(replacement.Scratch.c_str());
        ReleaseFileLock(replacement.Target, true);
        replacement.Scratch.clear();
        FlushDirectoryLater(replacement.Target);
    }
    if (locked >= 0) close(locked);
    AbandonReplacement(replacement);
    linked = made;
    errno = error;
    return made;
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
    for (int* descriptor : {&replacement.Old, &replacement.Watched})
        if (*descriptor >= 0) close(*descriptor);
    if (replacement.Scratch.empty() && replacement.Descriptor >= 0) close(replacement.Descriptor);
    replacement.Descriptor = replacement.Old = replacement.Watched = -1;
    if (replacement.Scratch.empty()) return;
    DropScratch(replacement);
    replacement.Scratch.clear();
    replacement.Lock = -1;
}
