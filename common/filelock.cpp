// File locks on the scratch names, the wait for a lock another run holds, and
// the list of scratch files a signal handler removes.
#include "filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "console.h"
#include "presenter.h"

namespace {

constexpr int ScratchSlots = 256;  // more than a run ever has open or held
constexpr int DefaultLockWait = 60;

// Host paths of the scratch files not yet renamed or removed. A slot is set
// only when its text is whole and cleared before the text is freed, so the
// handler never reads a half-made name.
char* volatile Scratches[ScratchSlots];

// A lock the run holds: the target, its scratch, the locked descriptor.
struct HeldLock {
    std::string Target;
    std::string Scratch;
    int Descriptor = -1;
};

std::vector<HeldLock>& HeldLocks() {
    static std::vector<HeldLock> held;
    return held;
}

double SecondsNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void Pause(long milliseconds) {
    timespec pause = {0, milliseconds * 1000000L};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {}
}

enum class Claim { Taken, Busy, Again, Failed };

// One try at the scratch: made or opened, locked without waiting, and taken
// when it is still the file of that name and no second name of another file
// (a backup's link, left by a killed run, loses that name and is tried anew).
Claim ClaimScratch(const std::string& scratch, int& descriptor) {
    StopsHeld held;  // a scratch made is listed before a signal can leave it
    descriptor = open(scratch.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) return Claim::Failed;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(descriptor);
        errno = error;
        return error == EWOULDBLOCK ? Claim::Busy : Claim::Failed;
    }
    struct stat opened, named;
    if (fstat(descriptor, &opened) != 0) {
        int error = errno;
        close(descriptor);
        errno = error;
        return Claim::Failed;
    }
    bool same = lstat(scratch.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
                named.st_ino == opened.st_ino;
    if (same && (opened.st_nlink > 1 || !S_ISREG(opened.st_mode))) {
        unlink(scratch.c_str());
        same = false;
    }
    if (!same) {
        close(descriptor);
        return Claim::Again;
    }
    ListScratch(scratch);
    if (opened.st_size > 0 && ftruncate(descriptor, 0) != 0) {
        int error = errno;
        unlink(scratch.c_str());
        UnlistScratch(scratch);
        close(descriptor);
        errno = error;
        return Claim::Failed;
    }
    return Claim::Taken;
}

// A wait for another run: bounded, and told on the screen once it has
// lasted a second, so that a run that seems stuck says why.
struct LockWait {
    std::string Shown;
    double Deadline = SecondsNow() + LockWaitSeconds();
    double ShownAt = SecondsNow() + 1;
    bool Told = false;

    // Pauses before the next try; false with errno EWOULDBLOCK once the
    // wait has run out.
    bool Again() {
        double now = SecondsNow();
        if (now >= Deadline) {
            errno = EWOULDBLOCK;
            return false;
        }
        if (!Told && now >= ShownAt) {
            PrintLine("Waiting for " + Shown + ": in use by another run");
            CurrentPresenter().Show();
            Told = true;
        }
        Pause(50);
        return true;
    }
};

}  // namespace

StopsHeld::StopsHeld() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int stop : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, stop);
    sigprocmask(SIG_BLOCK, &stops, &Before);
}

StopsHeld::~StopsHeld() { sigprocmask(SIG_SETMASK, &Before, nullptr); }

std::string RealTarget(const std::string& target) {
    struct stat facts;
    if (lstat(target.c_str(), &facts) != 0 || !S_ISLNK(facts.st_mode)) return target;
    char resolved[PATH_MAX];
    return realpath(target.c_str(), resolved) ? std::string(resolved) : target;
}

int LockWaitSeconds() {
    const char* setting = std::getenv("BBSTOOLS_LOCK_WAIT");
    if (setting == nullptr || *setting == '\0') return DefaultLockWait;
    char* end = nullptr;
    long seconds = std::strtol(setting, &end, 10);
    return *end == '\0' && seconds >= 0 && seconds <= 86400 ? static_cast<int>(seconds)
                                                            : DefaultLockWait;
}

int TakeFileLock(const std::string& target) {
    for (const HeldLock& lock : HeldLocks())
        if (lock.Target == target) return lock.Descriptor;
    std::string scratch = target + ".$$$";
    LockWait wait{target};
    for (;;) {
        int descriptor = -1;
        Claim claim = ClaimScratch(scratch, descriptor);
        if (claim == Claim::Taken) {
            HeldLocks().push_back({target, scratch, descriptor});
            return descriptor;
        }
        if (claim == Claim::Failed || (claim == Claim::Busy && !wait.Again())) return -1;
    }
}

void ReleaseFileLock(const std::string& target, bool scratchGone) {
    auto& held = HeldLocks();
    for (auto lock = held.begin(); lock != held.end(); ++lock) {
        if (lock->Target != target) continue;
        // Removed while still locked: a run waiting for it then finds the
        // name gone and makes its own.
        if (!scratchGone) unlink(lock->Scratch.c_str());
        UnlistScratch(lock->Scratch);
        close(lock->Descriptor);
        held.erase(lock);
        return;
    }
}

bool WaitForLock(int descriptor, const std::string& shown) {
    LockWait wait{shown};
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        if (errno != EWOULDBLOCK || !wait.Again()) return false;
    return true;
}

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

void RemoveScratchFiles() {
    for (auto& slot : Scratches)
        if (char* path = slot) unlink(path);
}
