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

namespace {

constexpr int ListColumnWidth = 16;

// The caller's text up to the character 0 it may end with.
std::string CallerText(const std::string& name) { return name.substr(0, name.find('\0')); }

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

// The entries a search finds: ordinary files, host dot files left out.
bool Searchable(const DiskEntry& entry) {
    return entry.IsFile && !entry.Name.empty() && entry.Name[0] != '.';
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
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || upper(pattern[p]) == upper(text[t]))) {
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

std::string_view NamePart(std::string_view name) { return name.substr(0, name.rfind('.')); }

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

bool AnyFileMatches(const std::string& wildcard) {
    std::string text = CallerText(wildcard);
    if (text.empty()) return false;
    std::string directory, pattern;
    SplitDosName(text, directory, pattern);
    std::string hostDirectory = HostPath(directory);
    const std::vector<DiskEntry>* entries = ReadableDirectoryEntries(hostDirectory, directory);
    if (entries == nullptr) return false;
    if (HasWildcard(pattern))
        return std::any_of(entries->begin(), entries->end(), [&](const DiskEntry& entry) {
            return Searchable(entry) && MatchesWildcard(pattern, entry.Name);
        });
    // "NAME." is NAME without an extension.
    if (!pattern.empty() && pattern.back() == '.') pattern.pop_back();
    const DiskEntry* found = FindDirectoryEntry(hostDirectory, pattern);
    return found != nullptr && Searchable(*found);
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
            if (Searchable(entry) && (pattern.empty() || MatchesWildcard(pattern, entry.Name)))
                PrintListedName(entry.Name);
    }
    if (CursorColumn() != 1) PrintLine();
}

bool FileCanBeRead(const std::string& name) {
    int16_t flag = 0;
    FileExists(name, flag);
    return flag != 0;
}
