// The host disk behind one interface, so that name resolution and file search
// can run on a virtual disk in tests. Each directory is read once per run and
// kept; the file services forget a directory when they change it.
#pragma once
#include <string>
#include <vector>

struct DiskEntry {
    std::string Name;           // the host spelling
    bool IsDirectory = false;
    bool IsFile = false;        // an ordinary file
    unsigned long long Size = 0;
    long long ModifiedTime = 0; // seconds since the epoch, local time applies
};

struct Disk {
    virtual ~Disk() = default;
    // The entries of a host directory; false when it is not one.
    virtual bool ReadDirectory(const std::string& hostPath, std::vector<DiskEntry>& entries) = 0;
    // The same entries for a search that needs no sizes: names and kinds only
    // (Size and ModifiedTime may be 0), which the real disk reads from the
    // directory itself without a stat of each entry.
    virtual bool ReadDirectoryNames(const std::string& hostPath, std::vector<DiskEntry>& entries) {
        return ReadDirectory(hostPath, entries);
    }
};

// The disk in use (the real one unless a test installs another).
Disk& CurrentDisk();
void UseDisk(Disk* disk);  // nullptr: back to the real disk

// The cached entries of a host directory, sorted by upper-case name;
// nullptr when it is not a directory.
const std::vector<DiskEntry>* DirectoryEntries(const std::string& hostPath);
// The entry of that name: exact spelling first, then without regard to case.
const DiskEntry* FindDirectoryEntry(const std::string& hostPath, const std::string& name);
// Drops the cached listing of a directory after a change to it.
void ForgetDirectory(const std::string& hostPath);
// Brings the cached entry of one file up to date after it was created,
// written or removed, so that its directory is not read again for every file.
void RefreshDirectoryEntry(const std::string& hostPath);
void ForgetAllDirectories();
