// Loading GEN\DLPATH.LST and searching its directories. The first search reads
// every listed directory once and keeps one table of the names they hold, each
// under the first entry that holds it, so a run costs the names looked up plus
// the files listed, whatever the number of directories.
#include "downloadpaths.h"

#include "console.h"
#include "disk.h"
#include "files.h"
#include "filesearch.h"
#include "names.h"
#include "numbers.h"
#include "runtime.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace {

const std::string EchoPicture = "      ##: \\" + std::string(49, ' ') + "\\";

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// Splits an entry into the DOS directory its names lie in and the text that
// stands before each name there ("C:\FILES" gives "C:\" and "FILES").
void SplitEntry(const std::string& entry, std::string& directory, std::string& lead) {
    size_t end = entry.size();
    while (end > 0 && !IsSeparator(entry[end - 1])) --end;
    directory = entry.substr(0, end);
    lead = entry.substr(end);
    if (directory.empty()) directory = ".";
}

// Files a search can find: ordinary files that are not hidden (dot) files.
bool Searchable(const DiskEntry& entry) { return entry.IsFile && entry.Name[0] != '.'; }

// True when a name starts with a lead, without regard to case.
bool StartsWithLead(const std::string& name, const std::string& lead) {
    if (name.size() <= lead.size()) return false;
    return lead.empty() || UpperCase(name.substr(0, lead.size())) == UpperCase(lead);
}

// Adds a searchable file of an entry's directory to the table, under the
// rest of its name after the entry's lead.
void IndexFile(DownloadPathList& list, int index, const DiskEntry& entry) {
    const DownloadDirectory& directory = list.Directories[index];
    if (!Searchable(entry) || !StartsWithLead(entry.Name, directory.Lead)) return;
    std::string_view name = std::string_view(entry.Name).substr(directory.Lead.size());
    bool added = false;
    IndexedFile& file = AddName(list.Files, name, IndexedFile(index, entry.Size), added);
    if (!added && file.Index == index) file.SeveralSpellings = 1;
}

// Why an entry lies off the board's drives, or "" when it does not. Name
// resolution keeps an entry on its drive, or on the drive of the board's
// directory; with that directory on no mapped drive, an entry without a drive
// must lie below it, and one from the root would be the host's.
std::string OffTheBoard(const DownloadPathList& list, const std::string& entry,
                        const std::string& hostPath) {
    if (NameHasDrive(entry) || OnMappedDrive(list.BoardDirectory)) return "";
    if (IsSeparator(entry[0])) return entry + " has no drive, and the board is on no mapped drive";
    if (!HostPathWithin(hostPath, list.BoardDirectory))
        return entry + " lies outside the board's directory";
    return "";
}

// Shows and notes a problem of the list once.
void ReportOnce(DownloadPathList& list, const std::string& text) {
    if (!list.Reported.insert(text).second) return;
    PrintLine(text);
    NoteProblem(text);
}

// A directory that is there but cannot be read: its entry finds nothing, and
// every answer it could change is uncertain.
void MarkUnread(DownloadPathList& list, int index, int error) {
    std::string dosDirectory, lead;
    SplitEntry(list.Entries[index], dosDirectory, lead);
    list.Directories[index].Error = error;
    if (list.FirstUnread < 0 || index < list.FirstUnread) list.FirstUnread = index;
    ReportOnce(list, "cannot read " + dosDirectory + ": " + FileErrorText(error));
}

// Resolves an entry's directory and lead into list.Directories; false for a
// blank line and for an entry that is refused (an unmapped drive, off the
// board), which is reported once.
bool ResolveEntry(DownloadPathList& list, int index) {
    if (NamesNoDirectory(list.Entries[index])) return false;
    DownloadDirectory& directory = list.Directories[index];
    std::string dosDirectory, hostPath, reason;
    SplitEntry(list.Entries[index], dosDirectory, directory.Lead);
    if (ResolveName(dosDirectory, hostPath, reason))
        reason = OffTheBoard(list, list.Entries[index], hostPath);
    if (!reason.empty()) {
        ReportOnce(list, std::string(DownloadPathListName) + ": " + reason);
        return false;
    }
    directory.HostPath = hostPath;
    return true;
}

// True when an entry's directory holds the name as a file a search finds;
// false, and the directory marked unread, when it cannot be looked at.
bool EntryHolds(DownloadPathList& list, int index, const std::string& name, bool& holds) {
    const DownloadDirectory& directory = list.Directories[index];
    std::vector<std::string> spellings;
    int error = 0;
    holds = false;
    if (!FindSpelling(directory.HostPath, directory.Lead + name, spellings, error)) {
        MarkUnread(list, index, error);
        return false;
    }
    for (const std::string& spelling : spellings) {
        DiskIdentity identity;
        std::string path =
            directory.HostPath + (directory.HostPath.back() == '/' ? "" : "/") + spelling;
        if (spelling[0] != '.' && CurrentDisk().Identify(path, identity, error) && identity.IsFile)
            holds = true;
    }
    return true;
}

// Whose names an entry adds to the table: its directory's, unless there is
// none to read (a blank line, a refused entry, no such directory, one that
// cannot be looked at) or an earlier entry with the same lead named it, by
// any spelling: its identity decides.
struct EntrySource {
    bool Reads = false;
    DiskIdentity Identity;
};

std::vector<EntrySource> EntrySources(DownloadPathList& list,
                                      std::map<DiskIdentity, int>& lastReader) {
    std::vector<EntrySource> sources(list.Entries.size());
    std::map<DiskIdentity, int> firstReader;
    for (int i = 0; i <= list.Last; ++i) {
        if (!ResolveEntry(list, i)) continue;
        DownloadDirectory& directory = list.Directories[i];
        int error = 0;
        if (!CurrentDisk().Identify(directory.HostPath, sources[i].Identity, error)) {
            if (!MeansAbsent(error)) MarkUnread(list, i, error);
            continue;
        }
        auto [first, added] = firstReader.try_emplace(sources[i].Identity, i);
        const DownloadDirectory& earlier = list.Directories[first->second];
        if (!added && UpperCase(earlier.Lead) == UpperCase(directory.Lead)) {
            directory.HostPath.clear();
            continue;
        }
        sources[i].Reads = true;
        lastReader[sources[i].Identity] = i;
    }
    return sources;
}

// Resolves every entry once and reads each directory once, for the table
// alone (a search by pattern reads it again, in name order), indexing it as
// it is read: a listing is kept only while a later entry still takes its
// names. Blank lines are passed over; an unmapped drive, or an entry off the
// board, is reported once and its entries find nothing.
void IndexDownloadPaths(DownloadPathList& list) {
    list.Directories.assign(list.Entries.size(), DownloadDirectory{});
    std::map<DiskIdentity, int> lastReader;
    std::vector<EntrySource> sources = EntrySources(list, lastReader);
    std::map<DiskIdentity, std::vector<DiskEntry>> kept;
    for (int i = 0; i <= list.Last; ++i) {
        if (!sources[i].Reads) continue;
        const DiskIdentity& identity = sources[i].Identity;
        bool keep = lastReader[identity] > i;
        auto held = kept.find(identity);
        if (held != kept.end()) {
            for (const DiskEntry& entry : held->second) IndexFile(list, i, entry);
            if (!keep) kept.erase(held);
            continue;
        }
        std::vector<DiskEntry>* keeping = keep ? &kept[identity] : nullptr;
        int error = 0;
        bool read = CurrentDisk().VisitDirectory(
            list.Directories[i].HostPath, list.WithSizes,
            [&](DiskEntry& entry) {
                IndexFile(list, i, entry);
                if (keeping != nullptr) keeping->push_back(std::move(entry));
            },
            error);
        if (!read && !MeansAbsent(error)) MarkUnread(list, i, error);
    }
    list.Indexed = true;
}

// The size of a name found in a directory that holds it in several spellings:
// the file of the exact spelling, else the first in name order.
unsigned long long SizeOfSpelling(const DownloadPathList& list, const IndexedFile& file,
                                  const std::string& name) {
    const DownloadDirectory& directory = list.Directories[file.Index];
    const DiskEntry* entry = FindDirectoryEntry(directory.HostPath, directory.Lead + name);
    return entry != nullptr ? entry->Size : file.Size();
}

// A pattern: the first entry whose directory holds an ordinary file fitting
// it, and the first such file in name order.
PathLocation LocatePattern(DownloadPathList& list, const std::string& name) {
    for (int i = 0; i <= list.Last; ++i) {
        const DownloadDirectory& directory = list.Directories[i];
        if (directory.HostPath.empty() || directory.Error != 0) continue;
        const std::vector<DiskEntry>* entries = DirectoryEntries(directory.HostPath);
        if (entries == nullptr) {
            int error = DirectoryError(directory.HostPath);
            if (!MeansAbsent(error)) MarkUnread(list, i, error);
            continue;
        }
        std::string pattern = directory.Lead + name;
        for (const DiskEntry& entry : *entries) {
            if (Searchable(entry) && MatchesWildcard(pattern, entry.Name))
                return PathLocation{true, i, list.Entries[i] + name, entry.Size};
        }
    }
    return PathLocation{};
}

// A plain name: the first entry the table holds it under.
PathLocation LocateName(DownloadPathList& list, const std::string& name) {
    std::string_view key = name;
    if (key.back() == '.') key.remove_suffix(1);  // "NAME." is NAME without an extension
    const IndexedFile* file = FindName(list.Files, key);
    if (file == nullptr) return PathLocation{};
    bool spellingDecides = file->SeveralSpellings && list.WithSizes;
    unsigned long long size = spellingDecides ? SizeOfSpelling(list, *file, name) : file->Size();
    return PathLocation{true, file->Index, list.Entries[file->Index] + name, size};
}

}  // namespace

bool HoldsWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

bool NamesNoDirectory(std::string_view entry) {
    return entry.find_first_not_of(" \t") == std::string_view::npos;
}

bool IsBareFileName(std::string_view name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c <= ' ' || c == '\\' || c == '/' || c == ':' || c == '<' || c == '>' || c == '|' ||
            c == '"')
            return false;
    return true;
}

void RequireDownloadPathList() {
    if (FileCanBeRead(DownloadPathListName)) return;
    Print("Missing file: ");
    PrintLine(DownloadPathListName);
    PrintLine("Correct -- then run again");
    EndProgram(ExitFailed, std::string("Missing file: ") + DownloadPathListName);
}

void ReadDownloadPaths(DownloadPathList& list, bool echo) {
    if (echo) {
        Print("Reading directory locations from ");
        PrintLine(DownloadPathListName);
        PrintLine("    DIR#  Description");
    }
    TextFile file;
    OpenTextFile(file, DownloadPathListName, TextMode::Input);
    std::string line;
    while (ReadTextLine(file, line)) {
        list.Entries.push_back(line);
        if (echo)
            PrintLine(FormatUsing(EchoPicture, {static_cast<double>(list.Entries.size()), line}));
    }
    CloseTextFile(file);
    if (std::all_of(list.Entries.begin(), list.Entries.end(), NamesNoDirectory)) {
        Print("Blank file: ");
        PrintLine(DownloadPathListName);
        EndProgram(ExitFailed);
    }
    list.Count = static_cast<int>(list.Entries.size());
    list.Last = list.Count - 1;
    list.BoardDirectory = HostPath("");
}

void LoadDownloadPaths(DownloadPathList& list, bool echo) {
    RequireDownloadPathList();
    ReadDownloadPaths(list, echo);
}

PathLocation LocateFirstInDownloadPaths(DownloadPathList& list, const std::string& name) {
    if (!IsBareFileName(name) || HoldsWildcard(name) || list.Indexed)
        return LocateInDownloadPaths(list, name);
    list.Directories.assign(list.Entries.size(), DownloadDirectory{});
    std::set<std::pair<DiskIdentity, std::string>> seen;  // a directory and lead searched already
    PathLocation location;
    for (int i = 0; i <= list.Last && !location.Found; ++i) {
        DiskIdentity identity;
        int error = 0;
        if (!ResolveEntry(list, i)) continue;
        const DownloadDirectory& directory = list.Directories[i];
        if (!CurrentDisk().Identify(directory.HostPath, identity, error)) {
            if (!MeansAbsent(error)) MarkUnread(list, i, error);
            continue;
        }
        bool holds = false;
        if (seen.insert({identity, UpperCase(directory.Lead)}).second &&
            EntryHolds(list, i, name, holds) && holds)
            location = PathLocation{true, i, list.Entries[i] + name, 0};
        // A directory passed over is not read again: its listing goes, so
        // that the search holds one directory's names at a time.
        if (!location.Found) ForgetDirectory(directory.HostPath);
    }
    location.Uncertain =
        list.FirstUnread >= 0 && list.FirstUnread < (location.Found ? location.Index : list.Count);
    return location;
}

PathLocation LocateInDownloadPaths(DownloadPathList& list, const std::string& name) {
    if (!IsBareFileName(name)) return PathLocation{};
    if (!list.Indexed) IndexDownloadPaths(list);
    PathLocation location =
        HoldsWildcard(name) ? LocatePattern(list, name) : LocateName(list, name);
    int searched = location.Found ? location.Index : list.Count;
    location.Uncertain = list.FirstUnread >= 0 && list.FirstUnread < searched;
    return location;
}
