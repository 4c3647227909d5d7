// The host disk behind one interface, so that name resolution and file search
// can run on a virtual disk in tests. Each directory is read once per run and
// kept; the file services bring the entry of each file they change up to date.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct DiskEntry {
    std::string Name;  // the host spelling
    bool IsDirectory = false;
    bool IsFile = false;  // an ordinary file
    unsigned long long Size = 0;
    long long ModifiedTime = 0;  // seconds since the epoch, local time applies
};

// True for the errors that say a name is not there (ENOENT, ENOTDIR); any
// other error on an existing file or directory is a failure, never absence.
bool MeansAbsent(int error);

// Which file or directory a path names, links followed: two spellings of
// one directory have the same identity.
struct DiskIdentity {
    unsigned long long Device = 0, Inode = 0;
    bool IsFile = false;  // an ordinary file, not a part of the identity
    bool operator<(const DiskIdentity& other) const {
        return Device != other.Device ? Device < other.Device : Inode < other.Inode;
    }
};

struct Disk {
    virtual ~Disk() = default;
    // The identity of a host path; false with the error number when there is
    // nothing of that name (MeansAbsent) or it cannot be looked at.
    virtual bool Identify(const std::string& hostPath, DiskIdentity& identity, int& error) = 0;
    // The entries of a host directory. False when they cannot be read, with
    // the error number in `error`: MeansAbsent when there is no such
    // directory, anything else when it is there but cannot be read whole.
    virtual bool ReadDirectory(const std::string& hostPath, std::vector<DiskEntry>& entries,
                               int& error) = 0;
    // The same entries for a search that needs no sizes: names and kinds only
    // (Size and ModifiedTime may be 0), which the real disk reads from the
    // directory itself without a stat of each entry.
    virtual bool ReadDirectoryNames(const std::string& hostPath, std::vector<DiskEntry>& entries,
                                    int& error) {
        return ReadDirectory(hostPath, entries, error);
    }
    // The entries one at a time, as ReadDirectory (`facts`) or
    // ReadDirectoryNames reads them, without holding them all: for a program
    // that indexes a large directory as it is read. A directory that fails
    // part way may have shown some entries.
    virtual bool VisitDirectory(const std::string& hostPath, bool facts,
                                const std::function<void(DiskEntry&)>& visit, int& error) {
        std::vector<DiskEntry> entries;
        bool read = facts ? ReadDirectory(hostPath, entries, error)
                          : ReadDirectoryNames(hostPath, entries, error);
        for (DiskEntry& entry : entries) visit(entry);
        return read;
    }
};

// The disk in use (the real one unless a test installs another).
Disk& CurrentDisk();
void UseDisk(Disk* disk);  // nullptr: back to the real disk

// The cached entries of a host directory, sorted by upper-case name;
// nullptr when it could not be read (DirectoryError tells why).
const std::vector<DiskEntry>* DirectoryEntries(const std::string& hostPath);
// 0 when the directory was read, else the error number of its reading.
int DirectoryError(const std::string& hostPath);
// DirectoryEntries for a search that must not take an unreadable directory
// for an empty or missing one: nullptr only when there is no such directory;
// one that is there but cannot be read ends the program with the file error,
// naming it by `dosName`.
const std::vector<DiskEntry>* ReadableDirectoryEntries(const std::string& hostPath,
                                                       const std::string& dosName);
// The entry of that name: exact spelling first, then without regard to case.
const DiskEntry* FindDirectoryEntry(const std::string& hostPath, const std::string& name);
// The host spellings of a name in a directory, for name resolution: the exact
// one alone when it is there (one look at that name, no listing, unless the
// directory is held already), else every spelling a listing of names holds
// of it (none: absent). False, with the error, when the directory or the
// name cannot be looked at; an absent directory holds no spelling.
// `everySpelling`: the listing is read and every spelling told, the exact
// one among them.
bool FindSpelling(const std::string& hostPath, const std::string& name,
                  std::vector<std::string>& spellings, int& error, bool everySpelling = false);
// Drops the cached listing of a directory after a change to it.
void ForgetDirectory(const std::string& hostPath);
// Brings the cached entry of one file up to date after it was created,
// written or removed, so that its directory is not read again for every file.
void RefreshDirectoryEntry(const std::string& hostPath);
void ForgetAllDirectories();
