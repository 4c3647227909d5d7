// DOS names to host paths. A drive letter maps to the directory named in
// BBSTOOLS_DRIVE_X, a name without one starts at the current directory, and
// each component takes the spelling the host gives the entry of that name.
#include "names.h"

#include "disk.h"
#include "runtime.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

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

}  // namespace

bool ResolveName(const std::string& dosName, std::string& hostPath, std::string& reason) {
    // The system would read the path only up to the character 0: another file.
    if (dosName.find('\0') != std::string::npos) {
        reason = "a file name cannot hold character 0";
        return false;
    }
    std::string base(1, '/');  // a host directory taken as it is
    std::vector<std::string> parts;
    size_t known = 0;          // leading parts already in host spelling
    std::string rest = dosName;
    if (dosName.size() >= 2 && dosName[1] == ':' && std::isalpha(static_cast<unsigned char>(dosName[0]))) {
        std::string letter(1, static_cast<char>(std::toupper(static_cast<unsigned char>(dosName[0]))));
        const char* mapped = std::getenv(("BBSTOOLS_DRIVE_" + letter).c_str());
        if (mapped == nullptr || *mapped == '\0') {
            reason = "drive " + letter + ": is not mapped; set BBSTOOLS_DRIVE_" + letter;
            return false;
        }
        base = mapped;
        if (base[0] != '/') base = JoinPath(CurrentDirectory(), base);
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        rest = dosName.substr(2);
    } else if (dosName.empty() || !IsSeparator(dosName[0])) {
        // The current directory's own components may be taken back by "..".
        AddComponents(parts, CurrentDirectory(), known);
        known = parts.size();
    }
    AddComponents(parts, rest, known);

    hostPath = base;
    for (size_t i = 0; i < parts.size(); ++i) {
        const DiskEntry* entry = i < known ? nullptr : FindDirectoryEntry(hostPath, parts[i]);
        hostPath = JoinPath(hostPath, entry != nullptr ? entry->Name : parts[i]);
    }
    return true;
}

std::string HostPath(const std::string& dosName) {
    std::string hostPath, reason;
    if (!ResolveName(dosName, hostPath, reason)) FatalError(reason);
    return hostPath;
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

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
