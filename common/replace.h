// Safe replacement of files on the host: the new bytes are written under a
// scratch name beside the file and take its name only when whole, so that a
// stop at any moment leaves the old file or the new one, never a cut one.
// Used by the text and copy routines of files.cpp; programs never call it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "filelock.h"

// What a file was when a run read it: a rewrite of it checks, before its new
// bytes take the name, that the file is still that one, as the board writes
// its listings without asking. Exists false: there was no file.
struct FileIdentity {
    bool Known = false;
    bool Exists = false;
    unsigned long long Device = 0, Inode = 0;
    long long Size = 0, ModifiedSeconds = 0, ModifiedNanoseconds = 0;
};

// The identity of an open file, and of the file a path names now (Exists
// false when nothing has that name; false when it cannot be told).
bool IdentityOfOpen(int descriptor, FileIdentity& identity);
bool IdentityOfPath(const std::string& hostPath, FileIdentity& identity);

// One file being written. Scratch is empty when the target is no regular
// file (a device, a pipe): then the bytes go straight to it. Otherwise the
// scratch is the target's lock (filelock.h), held until it takes the name.
// An update compares the bytes written with the old file's and writes the
// scratch only from the first that differs; while they agree, Descriptor
// is -1.
struct Replacement {
    std::string Target;   // host path that gets the new bytes
    std::string Scratch;  // Target + ".$$$" while it is written
    int Descriptor = -1;
    int Lock = -1;           // the locked scratch
    int Old = -1;            // update: the old file, while the bytes agree with it
    long long Same = 0;      // update: the bytes written so far, all as in the old file
    bool Unchanged = false;  // update finished: the old file had these very bytes
    FileIdentity Expected;   // the target as it was read, checked before the rename
    int Watched = -1;        // the file read, checked for bytes added up to the rename
    bool Changed = false;    // not finished: the target changed since it was read
    bool Append = false;     // the old bytes are kept, the new ones added
    std::string Shown;       // the DOS name the target was given by, for a dry run's report
    std::string CopyOf;      // the host path of the file this one is a whole copy of
};

// Takes the target's lock and opens its scratch for reading and writing (a
// leftover of a run that was killed is taken over). It starts empty, or as a copy of the bytes of
// the file at `startFrom` (a copy's source) when that exists, positioned after them. False with
// errno set on failure.
bool BeginReplacement(Replacement& replacement, const std::string& target,
                      const std::string& startFrom = "");
// The same for a file that is left as it stands when the new bytes turn out
// to be its old ones: no write, no new date. append: the old bytes are kept
// (Same is then set to how many of them go before the new ones), so an old
// file that cannot be read is refused. False with errno set.
bool BeginUpdate(Replacement& replacement, const std::string& target, bool append = false);
// Writes bytes to the file being replaced; false with errno set.
bool WriteReplacement(Replacement& replacement, std::string_view bytes);
// Flushes the scratch to the disk, gives it the target's owner (as root),
// group and mode, checks the target is still what was read (Expected) and
// renames the scratch over it; false with errno set, the target untouched and
// the scratch removed. Bytes the board added to the file read while it was
// replaced are added to the new file, and the replacement then fails as a
// change does: errno ESTALE and Changed set, for the caller to do again.
bool FinishReplacement(Replacement& replacement);
// The same for several files, flushed by one flush of their disk. together:
// they belong together and are renamed with the stopping signals held off,
// after a journal of the renames is on the disk beside each, so that even a
// kill leaves all old or, once the next run opens one of them, all new.
bool FinishReplacements(const std::vector<Replacement*>& replacements, bool together);
// Finishes the renames of files that belonged together when a run was
// killed among them, or drops them when it was killed before the first.
void RecoverReplacements(const std::string& target);
// Gives the file at `source` (through a link, the file it names) the
// target's name too (a hard link made under the scratch name, then renamed
// over the target). `linked` false and true
// returned: the disk has no links, nothing changed; false: errno set.
bool ReplaceWithLink(const std::string& source, const std::string& target, bool& linked);
// Closes and removes the scratch; the target stays as it was.
void AbandonReplacement(Replacement& replacement);

// Writes all the bytes, as often as the system takes only part; false with
// errno set.
bool WriteAll(int descriptor, std::string_view bytes);
// The directory of a path renamed into is flushed once, at the end of the
// run (FlushDirectories, which the end of a run calls), not at each rename;
// one that cannot be flushed is a problem of the run.
void FlushDirectoryLater(const std::string& path);
void FlushDirectories();
