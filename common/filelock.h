// The locks of the files a run changes, and the run's scratch files. The lock
// of a file is its scratch, NAME.$$$ beside it: the run that replaces or
// appends to NAME makes that file and holds an advisory lock (flock) on it
// from before it reads NAME until the new NAME has its name (the scratch
// renamed over it) or the change is given up (the scratch removed). So two
// runs never write one file at once, and a scratch is never taken from a
// live run; one that nobody holds is a killed run's leftover, taken over.
#pragma once
#include <signal.h>

#include <string>

// The file a symbolic link names (the one that is changed, so that the link
// stays a link); other paths as they are.
std::string RealTarget(const std::string& target);
// The descriptor of the locked scratch of a host path, open to read and
// write; emptied when first taken, the same one while the run holds it. A
// lock another run holds is waited for, with a message on the screen after a
// second, for LockWaitSeconds (BBSTOOLS_LOCK_WAIT); then -1 with errno
// EWOULDBLOCK. -1 with errno set on other failures.
int TakeFileLock(const std::string& target);
// Gives the lock up. The scratch is removed, unless `scratchGone`: renamed
// over the target or removed by the caller already.
void ReleaseFileLock(const std::string& target, bool scratchGone);
// Waits as TakeFileLock does for an exclusive flock of an open file; false
// with errno EWOULDBLOCK when the wait ran out.
bool WaitForLock(int descriptor, const std::string& shown);
// How long a run waits for a lock another run holds.
int LockWaitSeconds();

// The scratch files a signal must remove: listed before a scratch can
// exist, or (stops held) before the one just made is used; unlisted after
// it is renamed or removed.
void ListScratch(const std::string& path);
void UnlistScratch(const std::string& path);
// Removes the scratch files of the run; safe inside a signal handler.
void RemoveScratchFiles();

// Holds off the signals that stop a run (INT, TERM, HUP) while it lives.
struct StopsHeld {
    sigset_t Before;
    StopsHeld();
    ~StopsHeld();
};
