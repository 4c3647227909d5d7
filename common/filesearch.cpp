// File test and wildcard search. Searches look names up in the directory cache,
// so a program that searches many names reads each directory once.
#include "filesearch.h"

#include "console.h"
#include "disk.h"
#include "dryrun.h"
#include "files.h"
#include "names.h"
#include "runtime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

constexpr int HiddenAttribute = 0x02, DirectoryAttribute = 0x10, ArchiveAttribute = 0x20;
constexpr int16_t StatusFileNotFound = 2, StatusPathNotFound = 3, StatusNoMoreFiles = 18;
constexpr int ListColumnWidth = 16;

unsigned char searchRecord[SearchRecordSize];

// The caller's text up to the character 0 it may end with.
std::string CallerText(const std::string& name) {
    return name.substr(0, name.find('\0'));
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

// The directory part of a DOS name (drive and separators included) and its last component.
void SplitDosName(const std::string& text, std::string& directory, std::string& last) {
    size_t cut = text.find_last_of("\\/");
    size_t start = cut == std::string::npos ? 0 : cut + 1;
    if (cut == std::string::npos && text.size() >= 2 && text[1] == ':') start = 2;
    directory = text.substr(0, start);
    last = text.substr(start);
}

// Entries an attribute mask admits: ordinary files, and hidden entries (host
// dot files) or directories only when the mask asks for them.
bool Searchable(const DiskEntry& entry, int attributeMask) {
    if (entry.Name.empty() || (entry.Name[0] == '.' && !(attributeMask & HiddenAttribute))) return false;
    return entry.IsFile || (entry.IsDirectory && (attributeMask & DirectoryAttribute));
}

void PutWord(int offset, unsigned value) {
    searchRecord[offset] = static_cast<unsigned char>(value & 0xFF);
    searchRecord[offset + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

// The packed DOS time and date of a host time, kept within 1980-2107.
void PackTime(long long seconds, unsigned& time, unsigned& date) {
    std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr || local.tm_year + 1900 < 1980) {
        time = 0;
        date = (1 << 5) | 1;
        return;
    }
    if (local.tm_year + 1900 > 2107) {
        time = (23 << 11) | (59 << 5) | 29;
        date = (127 << 9) | (12 << 5) | 31;
        return;
    }
    time = static_cast<unsigned>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    date = static_cast<unsigned>(((local.tm_year + 1900 - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

void DescribeInRecord(const DiskEntry& entry) {
    std::memset(searchRecord, 0, sizeof searchRecord);
    searchRecord[SearchAttributeOffset] = static_cast<unsigned char>(entry.IsDirectory ? DirectoryAttribute : ArchiveAttribute);
    unsigned time = 0, date = 0;
    PackTime(entry.ModifiedTime, time, date);
    PutWord(SearchTimeOffset, time);
    PutWord(SearchDateOffset, date);
    // A size beyond 32 bits cannot be told; the largest one is.
    unsigned long long size = std::min<unsigned long long>(entry.Size, 0xFFFFFFFFull);
    PutWord(SearchSizeOffset, static_cast<unsigned>(size & 0xFFFF));
    PutWord(SearchSizeOffset + 2, static_cast<unsigned>(size >> 16));
    std::string name = UpperCase(entry.Name).substr(0, SearchRecordSize - SearchNameOffset - 1);
    std::memcpy(searchRecord + SearchNameOffset, name.data(), name.size());
}

// One part (name or extension) of a wildcard: "*" any run of characters, "?"
// any one character, or none at the end of the part; letters without regard to case.
bool MatchesPart(std::string_view pattern, std::string_view text) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
    return p == pattern.size();
}

std::string_view NamePart(std::string_view name) {
    return name.substr(0, name.rfind('.'));
}

std::string_view ExtensionPart(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

// Prints a name at the next column stop, on a new row when it would not fit.
void PrintListedName(const std::string& name) {
    int length = static_cast<int>(name.size());
    if (CursorColumn() > 1 && CursorColumn() + length > ScreenColumns) PrintLine();
    Print(name);
    int next = ((CursorColumn() - 1) / ListColumnWidth + 1) * ListColumnWidth + 1;
    if (next > ScreenColumns)
        PrintLine();
    else
        PrintTab(next);
}

}  // namespace

void FileExists(const std::string& name, int16_t& flag) {
    std::string text = CallerText(name);
    flag = 0;
    if (text.empty() || HasWildcard(text)) return;
    // Only "no such file" is a missing file: one that is there but cannot be
    // opened or looked at is a failure.
    int descriptor = open(PathToRead(HostPath(text)).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat facts;
    int error = descriptor < 0 ? errno : fstat(descriptor, &facts) != 0 ? errno : 0;
    if (descriptor >= 0) close(descriptor);
    if (error != 0 && !MeansAbsent(error)) FatalFileError("open", text, FileErrorText(error));
    if (error == 0 && !S_ISDIR(facts.st_mode)) flag = -1;
}

void FindFirst(const std::string& wildcard, int attributeMask, int16_t& status) {
    std::string text = CallerText(wildcard);
    if (text.empty()) {
        status = -1;
        return;
    }
    std::string directory, pattern;
    SplitDosName(text, directory, pattern);
    std::string hostDirectory = HostPath(directory);
    const std::vector<DiskEntry>* entries = ReadableDirectoryEntries(hostDirectory, directory);
    if (entries == nullptr) {
        status = StatusPathNotFound;
        return;
    }
    const DiskEntry* found = nullptr;
    if (HasWildcard(pattern)) {
        for (const DiskEntry& entry : *entries) {
            if (Searchable(entry, attributeMask) && MatchesWildcard(pattern, entry.Name)) {
                found = &entry;
                break;
            }
        }
    } else {
        // "NAME." is NAME without an extension.
        if (!pattern.empty() && pattern.back() == '.') pattern.pop_back();
        found = FindDirectoryEntry(hostDirectory, pattern);
        if (found != nullptr && !Searchable(*found, attributeMask)) found = nullptr;
    }
    if (found == nullptr) {
        status = HasWildcard(pattern) ? StatusNoMoreFiles : StatusFileNotFound;
        return;
    }
    DescribeInRecord(*found);
    status = 0;
}

void FoundSize(int16_t& low, int16_t& high) {
    low = static_cast<int16_t>(searchRecord[SearchSizeOffset] | searchRecord[SearchSizeOffset + 1] << 8);
    high = static_cast<int16_t>(searchRecord[SearchSizeOffset + 2] | searchRecord[SearchSizeOffset + 3] << 8);
}

long long CombinedSize(int16_t low, int16_t high) {
    return static_cast<long long>(static_cast<uint16_t>(high)) * 65536 + static_cast<uint16_t>(low);
}

const unsigned char* SearchRecord() {
    return searchRecord;
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    return MatchesPart(NamePart(pattern), NamePart(name)) &&
           MatchesPart(ExtensionPart(pattern), ExtensionPart(name));
}

void ListFiles(const std::string& wildcard) {
    std::string directory, pattern;
    SplitDosName(CallerText(wildcard), directory, pattern);
    if (const std::vector<DiskEntry>* entries =
            ReadableDirectoryEntries(HostPath(directory), directory)) {
        for (const DiskEntry& entry : *entries)
            if (Searchable(entry, 0) && (pattern.empty() || MatchesWildcard(pattern, entry.Name)))
                PrintListedName(entry.Name);
    }
    if (CursorColumn() != 1) PrintLine();
}

bool FileCanBeRead(const std::string& name) {
    int16_t flag = 0;
    FileExists(name, flag);
    return flag != 0;
}
