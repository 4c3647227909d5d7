// DOS names to host paths. A drive letter maps to the directory named in
// BBSTOOLS_DRIVE_X (else to the drive BBSTOOLS_DOSBOX_CONF mounts), a name without one is
// on the current drive (the mapped drive that holds the current directory, else the host's
// own tree), and each component takes the spelling the host gives the entry of that name.
#include "names.h"

#include "disk.h"
#include "dosboxconf.h"
#include "files.h"
#include "runtime.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Adds the components of a path: "." dropped, ".." taking back the one before
// (never above the base); `known` counts the leading parts in host spelling.
void AddComponents(std::vector<std::string>& parts, const std::string& text, size_t& known) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        std::string part = text.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            known = std::min(known, parts.size());
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The host directory of a drive letter (upper case), absolute and without a
// closing "/": BBSTOOLS_DRIVE_X, else the drive the DOSBox conf mounts; false
// when neither maps it.
bool MappedDirectory(char letter, std::string& directory, bool* byConf = nullptr) {
    const char* mapped = std::getenv((std::string("BBSTOOLS_DRIVE_") + letter).c_str());
    if (byConf != nullptr) *byConf = mapped == nullptr || *mapped == '\0';
    if (mapped == nullptr || *mapped == '\0') return DosboxMountedDirectory(letter, directory);
    directory = mapped;
    if (directory[0] != '/') directory = JoinPath(CurrentDirectory(), directory);
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    return true;
}

// A drive's directory with its links followed, found once per run: every
// name without a drive asks for each drive's.
std::string RealDirectory(const std::string& directory) {
    static std::unordered_map<std::string, std::string> found;
    auto [slot, added] = found.try_emplace(directory, directory);
    char real[PATH_MAX];
    if (added && realpath(directory.c_str(), real) != nullptr) slot->second = real;
    return slot->second;
}

// The directory of the mapped drive that holds a host path, as the host spells
// it with its links followed (the deepest, when mapped directories nest); ""
// when no mapped drive holds it.
std::string DriveDirectoryHolding(const std::string& hostPath, bool* byConf = nullptr) {
    std::string best;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string directory;
        bool mountedByConf = false;
        if (!MappedDirectory(letter, directory, &mountedByConf)) continue;
        directory = RealDirectory(directory);
        if (!HostPathWithin(hostPath, directory) || directory.size() <= best.size()) continue;
        best = directory;
        if (byConf != nullptr) *byConf = mountedByConf;
    }
    return best;
}

}  // namespace

bool ResolveName(const std::string& dosName, std::string& hostPath, std::string& reason) {
    // The system would read the path only up to the character 0: another file.
    if (dosName.find('\0') != std::string::npos) {
        reason = "a file name cannot hold character 0";
        return false;
    }
    std::string base;  // a host directory taken as it is
    std::vector<std::string> parts;
    size_t known = 0;  // leading parts already in host spelling
    std::string rest = dosName;
    // On a drive DOSBox mounts, DOSBox takes a name its own way when the host
    // holds it in several spellings: every directory is listed to see them.
    bool byConf = false;
    if (NameHasDrive(dosName)) {
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(dosName[0])));
        if (!MappedDirectory(letter, base, &byConf)) {
            std::string drive(1, letter);
            reason = "drive " + drive + ": is not mapped; set BBSTOOLS_DRIVE_" + drive;
            if (!DosboxConfName().empty()) reason += " or mount it in " + DosboxConfName();
            return false;
        }
        rest = dosName.substr(2);
    } else {
        // No drive: the current drive, from its root after a leading separator,
        // and ".." never above its directory. With the current directory on no
        // mapped drive, the name is taken as the host has it.
        std::string current = CurrentDirectory();
        base = DriveDirectoryHolding(current, &byConf);
        if (base.empty()) base = "/";
        if (dosName.empty() || !IsSeparator(dosName[0])) {
            AddComponents(parts, current.substr(base.size()), known);
            known = parts.size();
        }
    }
    AddComponents(parts, rest, known);

    hostPath = base;
    std::vector<std::string> spellings;
    for (size_t i = 0; i < parts.size(); ++i) {
        int error = 0;
        // A directory that is there but cannot be read may hold the name in
        // another spelling: the name is not known to be absent.
        if (i >= known && !FindSpelling(hostPath, parts[i], spellings, error, byConf)) {
            reason = "cannot read " + hostPath + ": " + FileErrorText(error);
            return false;
        }
        // Two host files that DOS sees as one: which one the board opens is
        // not known, so neither is taken.
        if (i >= known && spellings.size() > 1) {
            reason = "two files answer to that name: " + JoinPath(hostPath, spellings[0]) +
                     " and " + JoinPath(hostPath, spellings[1]);
            return false;
        }
        hostPath = JoinPath(hostPath, i >= known && !spellings.empty() ? spellings[0] : parts[i]);
    }
    return true;
}

std::string HostPath(const std::string& dosName) {
    std::string hostPath, reason;
    if (!ResolveName(dosName, hostPath, reason)) FatalError(reason);
    return hostPath;
}

bool NameHasDrive(const std::string& dosName) {
    return dosName.size() >= 2 && dosName[1] == ':' &&
           std::isalpha(static_cast<unsigned char>(dosName[0]));
}

bool HostPathWithin(const std::string& hostPath, const std::string& directory) {
    if (directory == "/") return !hostPath.empty() && hostPath[0] == '/';
    return hostPath.compare(0, directory.size(), directory) == 0 &&
           (hostPath.size() == directory.size() || hostPath[directory.size()] == '/');
}

bool OnMappedDrive(const std::string& hostPath) { return !DriveDirectoryHolding(hostPath).empty(); }

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool IsHostDirectory(const std::string& hostPath) {
    struct stat facts;
    return stat(hostPath.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

std::string HostDirectory(const std::string& hostPath) {
    size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string HostBaseName(const std::string& hostPath) {
    size_t slash = hostPath.find_last_of('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

bool IsDosNameCharacter(unsigned char c) {
    static const std::string punctuation = "!#$%&'()-@^_`{}~";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c > 127 ||
           punctuation.find(static_cast<char>(c)) != std::string::npos;
}

bool IsPlainDosFileName(const std::string& name, bool wildcards) {
    size_t point = name.find('.');
    size_t stem = point == std::string::npos ? name.size() : point;
    size_t extension = point == std::string::npos ? 0 : name.size() - point - 1;
    if (stem < 1 || stem > 8 || (point != std::string::npos && (extension < 1 || extension > 3)))
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (i != point && !IsDosNameCharacter(static_cast<unsigned char>(name[i])) &&
            !(wildcards && (name[i] == '*' || name[i] == '?')))
            return false;
    return !IsDosDeviceName(name);
}

bool IsDosDeviceName(const std::string& name) {
    std::string stem = UpperCase(name.substr(0, name.find('.')));
    if (stem == "CON" || stem == "AUX" || stem == "NUL" || stem == "PRN" || stem == "CLOCK$")
        return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

bool IsPlainDosPath(const std::string& path, bool wildcards) {
    size_t start = 0;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        start = 2;
    if (start < path.size() && path[start] == '\\') ++start;
    for (size_t end; (end = path.find('\\', start)) != std::string::npos; start = end + 1) {
        std::string directory = path.substr(start, end - start);
        if (directory != "." && directory != ".." && !IsPlainDosFileName(directory)) return false;
    }
    return IsPlainDosFileName(path.substr(start), wildcards);
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
