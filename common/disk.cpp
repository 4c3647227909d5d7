// The real disk (opendir, readdir and stat) and the per-run directory cache:
// each directory is read once and sorted by upper-case name, so a lookup of
// a name is a binary search of what was read, however many names a program
// looks up.
#include "disk.h"

#include "files.h"
#include "names.h"
#include "runtime.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <unordered_map>

namespace {

struct RealDisk : Disk {
    bool Identify(const std::string& hostPath, DiskIdentity& identity, int& error) override {
        struct stat facts;
        if (stat(hostPath.c_str(), &facts) != 0) {
            error = errno;
            return false;
        }
        error = 0;
        identity = {static_cast<unsigned long long>(facts.st_dev),
                    static_cast<unsigned long long>(facts.st_ino), S_ISREG(facts.st_mode)};
        return true;
    }
    bool ReadDirectory(const std::string& hostPath, std::vector<DiskEntry>& entries,
                       int& error) override {
        return Collect(hostPath, entries, true, error);
    }
    bool ReadDirectoryNames(const std::string& hostPath, std::vector<DiskEntry>& entries,
                            int& error) override {
        return Collect(hostPath, entries, false, error);
    }
    bool VisitDirectory(const std::string& hostPath, bool facts,
                        const std::function<void(DiskEntry&)>& visit, int& error) override {
        return ReadEntries(hostPath, visit, facts, error);
    }

    static bool Collect(const std::string& hostPath, std::vector<DiskEntry>& entries, bool facts,
                        int& error) {
        bool read = ReadEntries(
            hostPath, [&](DiskEntry& entry) { entries.push_back(std::move(entry)); }, facts, error);
        if (!read) entries.clear();
        return read;
    }

    // The kind, size and time of one entry. A link to nothing (or to a loop)
    // is an entry of neither kind; any other failure fails the directory.
    static bool StatEntry(int descriptor, DiskEntry& entry) {
        struct stat status;
        if (fstatat(descriptor, entry.Name.c_str(), &status, 0) != 0)
            return MeansAbsent(errno) || errno == ELOOP;
        entry.IsDirectory = S_ISDIR(status.st_mode);
        entry.IsFile = S_ISREG(status.st_mode);
        entry.Size = static_cast<unsigned long long>(status.st_size);
        entry.ModifiedTime = static_cast<long long>(status.st_mtime);
        return true;
    }

    // Without `facts`, an entry is stat'ed only when the directory does not
    // tell its kind (a symbolic link, a file system without entry types).
    static bool ReadEntries(const std::string& hostPath,
                            const std::function<void(DiskEntry&)>& visit, bool facts, int& error) {
        int descriptor = open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* directory = descriptor < 0 ? nullptr : fdopendir(descriptor);
        error = errno;
        if (directory == nullptr) {
            if (descriptor >= 0) close(descriptor);
            return false;
        }
        error = 0;
        for (;;) {
            errno = 0;
            dirent* item = readdir(directory);
            if (item == nullptr) {
                error = errno;
                break;
            }
            DiskEntry entry;
            entry.Name = item->d_name;
            if (entry.Name == "." || entry.Name == "..") continue;
            if (!facts && (item->d_type == DT_REG || item->d_type == DT_DIR)) {
                entry.IsDirectory = item->d_type == DT_DIR;
                entry.IsFile = item->d_type == DT_REG;
            } else if (!StatEntry(descriptor, entry)) {
                error = errno;
                break;
            }
            visit(entry);
        }
        closedir(directory);
        return error == 0;
    }
};

// One directory as read: its entries in the order of EntryBefore.
struct CachedDirectory {
    int Error = 0;           // 0: read
    bool WithFacts = false;  // sizes and times read too, not names and kinds only
    std::vector<DiskEntry> Entries;
};

// Two names compared by their upper-case forms (<0, 0, >0), as UpperCase makes them.
int CompareUpper(std::string_view a, std::string_view b) {
    auto upper = [](char c) {
        return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    };
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (upper(a[i]) != upper(b[i])) return upper(a[i]) < upper(b[i]) ? -1 : 1;
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The order of a listing: by upper-case name, the spellings of one name by
// their own bytes.
bool EntryBefore(const DiskEntry& a, const DiskEntry& b) {
    int order = CompareUpper(a.Name, b.Name);
    return order != 0 ? order < 0 : a.Name < b.Name;
}

Disk& RealDiskOfHost() {
    static RealDisk realDisk;
    return realDisk;
}

// Returns a reference to the pointer itself so that UseDisk can replace it. The disk pointed to is
// not owned here.
Disk*& DiskInUse() {
    static Disk* disk = &RealDiskOfHost();
    return disk;
}

std::unordered_map<std::string, CachedDirectory>& Cache() {
    static std::unordered_map<std::string, CachedDirectory> cache;
    return cache;
}

// The cache key of a directory: its path without trailing separators.
std::string DirectoryKey(const std::string& hostPath) {
    // "/a/b//" becomes "/a/b", so both spellings share one cache slot. A path of slashes alone
    // gives "/", and an empty path gives "." for the current directory.
    size_t end = hostPath.find_last_not_of('/');
    if (end == std::string::npos) return hostPath.empty() ? "." : "/";
    return hostPath.substr(0, end + 1);
}

// The cached listing of a directory, read when it is not held yet; `facts`:
// with each entry's size and time (a listing of names is read again for it).
const CachedDirectory& LoadDirectory(const std::string& hostPath, bool facts = true) {
    auto [slot, added] = Cache().try_emplace(DirectoryKey(hostPath));
    CachedDirectory& directory = slot->second;
    if (!added && (directory.WithFacts || !facts)) return directory;
    directory = CachedDirectory{};
    directory.WithFacts = facts;
    std::vector<DiskEntry> read;
    int& error = directory.Error;
    bool listed = facts ? CurrentDisk().ReadDirectory(slot->first, read, error)
                        : CurrentDisk().ReadDirectoryNames(slot->first, read, error);
    if (listed) {
        std::sort(read.begin(), read.end(), EntryBefore);
        directory.Entries = std::move(read);
    } else if (error == 0) {
        error = EIO;  // a disk that failed without saying why
    }
    return directory;
}

// The places of a name's spellings in a listing, in name order: from `first`
// to before `end` (none: both equal).
void SpellingsOf(const CachedDirectory& directory, const std::string& name, size_t& first,
                 size_t& end) {
    first = end = 0;
    if (directory.Error != 0) return;
    auto spellings = std::equal_range(
        directory.Entries.begin(), directory.Entries.end(), DiskEntry{.Name = name},
        [](const DiskEntry& a, const DiskEntry& b) { return CompareUpper(a.Name, b.Name) < 0; });
    first = static_cast<size_t>(spellings.first - directory.Entries.begin());
    end = static_cast<size_t>(spellings.second - directory.Entries.begin());
}

// The entry of a name in a listing: the exact spelling first, then any other.
const DiskEntry* EntryNamed(const CachedDirectory& directory, const std::string& name) {
    size_t first = 0, end = 0;
    SpellingsOf(directory, name, first, end);
    for (size_t i = first; i < end; ++i)
        if (directory.Entries[i].Name == name) return &directory.Entries[i];
    return first < end ? &directory.Entries[first] : nullptr;
}

}  // namespace

Disk& CurrentDisk() { return *DiskInUse(); }

void UseDisk(Disk* disk) {
    // A null disk selects the real one. The cache is emptied because its listings came from the
    // previous disk.
    DiskInUse() = disk != nullptr ? disk : &RealDiskOfHost();
    ForgetAllDirectories();
}

bool MeansAbsent(int error) { return error == ENOENT || error == ENOTDIR; }

const std::vector<DiskEntry>* DirectoryEntries(const std::string& hostPath) {
    const CachedDirectory& directory = LoadDirectory(hostPath);
    return directory.Error == 0 ? &directory.Entries : nullptr;
}

int DirectoryError(const std::string& hostPath) { return LoadDirectory(hostPath).Error; }

const std::vector<DiskEntry>* ReadableDirectoryEntries(const std::string& hostPath,
                                                       const std::string& dosName) {
    const CachedDirectory& directory = LoadDirectory(hostPath);
    if (directory.Error != 0 && !MeansAbsent(directory.Error))
        FatalFileError("read", dosName.empty() ? "." : dosName, FileErrorText(directory.Error));
    return directory.Error == 0 ? &directory.Entries : nullptr;
}

const DiskEntry* FindDirectoryEntry(const std::string& hostPath, const std::string& name) {
    return EntryNamed(LoadDirectory(hostPath), name);
}

bool FindSpelling(const std::string& hostPath, const std::string& name,
                  std::vector<std::string>& spellings, int& error, bool everySpelling) {
    spellings.clear();
    auto cached = Cache().find(DirectoryKey(hostPath));
    if (cached == Cache().end() && !everySpelling) {
        std::string exact = hostPath.back() == '/' ? hostPath + name : hostPath + "/" + name;
        DiskIdentity identity;
        if (CurrentDisk().Identify(exact, identity, error)) {
            spellings.push_back(name);
            return true;
        }
        // A name that cannot be looked at is looked for in the listing: what
        // is then done with it tells its own error.
    }
    const CachedDirectory& directory = LoadDirectory(hostPath, false);
    error = directory.Error;
    if (error != 0) return MeansAbsent(error);
    const DiskEntry* exact = EntryNamed(directory, name);
    if (!everySpelling && exact != nullptr && exact->Name == name) {
        spellings.assign(1, name);
        return true;
    }
    size_t first = 0, end = 0;
    SpellingsOf(directory, name, first, end);
    for (size_t i = first; i < end; ++i) spellings.push_back(directory.Entries[i].Name);
    return true;
}

void ForgetDirectory(const std::string& hostPath) { Cache().erase(DirectoryKey(hostPath)); }

void RefreshDirectoryEntry(const std::string& hostPath) {
    auto found = Cache().find(DirectoryKey(HostDirectory(hostPath)));
    if (found == Cache().end()) return;
    CachedDirectory& directory = found->second;
    struct stat facts;
    bool exists = stat(hostPath.c_str(), &facts) == 0;
    // Another disk is only ever read through its own listing; an entry that
    // cannot be looked at now is read again with its directory.
    if (DiskInUse() != &RealDiskOfHost() || directory.Error != 0 ||
        (!exists && !MeansAbsent(errno))) {
        Cache().erase(found);
        return;
    }
    DiskEntry entry;
    entry.Name = HostBaseName(hostPath);
    if (exists) {
        entry.IsDirectory = S_ISDIR(facts.st_mode);
        entry.IsFile = S_ISREG(facts.st_mode);
        entry.Size = static_cast<unsigned long long>(facts.st_size);
        entry.ModifiedTime = static_cast<long long>(facts.st_mtime);
    }
    // The entries stay in the order of EntryBefore.
    std::vector<DiskEntry>& entries = directory.Entries;
    auto at = std::lower_bound(entries.begin(), entries.end(), entry, EntryBefore);
    bool listed = at != entries.end() && at->Name == entry.Name;
    if (exists && listed)
        *at = std::move(entry);
    else if (exists)
        entries.insert(at, std::move(entry));
    else if (listed)
        entries.erase(at);
}

void ForgetAllDirectories() { Cache().clear(); }
