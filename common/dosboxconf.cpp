// The mount lines of a dosbox.conf, read once per run: a section starts at a
// "[name]" line, and only the [autoexec] section's commands mount drives.
#include "dosboxconf.h"

#include "files.h"
#include "names.h"
#include "runtime.h"
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

struct MountLine {
    std::vector<std::string> Arguments;  // the drive letter and the path
    std::string Type = "dir";
    bool Unmount = false;
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

// A command line as DOSBox's shell hands it to the command: the redirections
// taken out ("> FILE", ">> FILE", "< FILE" anywhere outside quotes, "|" and
// all after it).
std::string WithoutRedirections(const std::string& line) {
    std::string kept;
    bool inQuotes = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') inQuotes = !inQuotes;
        if (inQuotes || (c != '>' && c != '<' && c != '|')) {
            kept += c;
            continue;
        }
        if (c == '|') break;
        if (c == '>' && i + 1 < line.size() && line[i + 1] == '>') ++i;
        while (i + 1 < line.size() && line[i + 1] == ' ') ++i;
        while (i + 1 < line.size() && line[i + 1] != ' ' && line[i + 1] != '>' &&
               line[i + 1] != '<' && line[i + 1] != '|')
            ++i;
    }
    return kept;
}

// Splits a command line into words as DOSBox does: at blanks only (a tab is a
// character of its word). A word that starts with a quote runs to the next
// quote, which it loses, and what follows the closing quote up to the next
// blank is dropped; a quote inside a word is a character of it. `quoted` tells
// which words were quoted. False for a quote left open.
bool SplitWords(const std::string& line, std::vector<std::string>& words,
                std::vector<bool>& quoted) {
    size_t i = 0;
    while (true) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i == line.size()) return true;
        bool isQuoted = line[i] == '"';
        size_t end = isQuoted ? line.find('"', i + 1) : line.find(' ', i);
        if (isQuoted && end == std::string::npos) return false;
        if (end == std::string::npos) end = line.size();
        words.push_back(isQuoted ? line.substr(i + 1, end - i - 1) : line.substr(i, end - i));
        quoted.push_back(isQuoted);
        i = isQuoted ? line.find(' ', end) : end;
        if (i == std::string::npos) i = line.size();
    }
}

// The options of a mount line that take a value; the others are switches.
bool OptionTakesValue(const std::string& option) {
    static const char* const withValue[] = {"-t", "-label", "-freesize", "-size", "-usecd"};
    for (const char* name : withValue)
        if (option == name) return true;
    return false;
}

// Parses the words after "mount"; false (and why) when they are not a mount.
bool ParseMount(const std::vector<std::string>& words, const std::vector<bool>& quoted,
                MountLine& mount, std::string& why) {
    for (size_t i = 1; i < words.size(); ++i) {
        std::string option = Lower(words[i]);
        if (quoted[i] || option.empty() || option[0] != '-') {
            mount.Arguments.push_back(words[i]);
        } else if (option == "-u") {
            mount.Unmount = true;
        } else if (OptionTakesValue(option)) {
            if (++i == words.size()) {
                why = words[i - 1] + " needs a value";
                return false;
            }
            if (option == "-t") mount.Type = Lower(words[i]);
        }
    }
    size_t wanted = mount.Unmount ? 1 : 2;
    // A mount without arguments lists the drives.
    if (mount.Arguments.empty() && !mount.Unmount) return true;
    if (mount.Arguments.size() != wanted) {
        why = mount.Unmount ? "mount -u takes one drive letter"
                            : "mount takes a drive letter and one directory (quote a path "
                              "that holds blanks)";
        return false;
    }
    const std::string& drive = mount.Arguments[0];
    if (!std::isalpha(static_cast<unsigned char>(drive[0])) ||
        !(drive.size() == 1 || (drive.size() == 2 && drive[1] == ':'))) {
        why = "\"" + drive + "\" is not a drive letter";
        return false;
    }
    if (!mount.Unmount && mount.Arguments[1].empty()) {
        why = "the directory is empty";
        return false;
    }
    if (mount.Type == "overlay") {
        why = "an overlay drive is not one host directory";
        return false;
    }
    return true;
}

// A mount's path as a host directory: "~" is $HOME, a relative path is taken
// from `base`.
std::string MountDirectory(const std::string& path, const std::string& base) {
    std::string directory = path;
    const char* home = std::getenv("HOME");
    if (home != nullptr && (path == "~" || path.compare(0, 2, "~/") == 0))
        directory = home + path.substr(1);
    else if (path[0] != '/')
        directory = base + "/" + path;
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    return directory;
}

// The directory of the conf file, from which its relative mounts are taken.
std::string ConfDirectory(const std::string& confPath) {
    std::string directory = HostDirectory(confPath);
    if (directory[0] == '/') return directory;
    return directory == "." ? CurrentDirectory() : CurrentDirectory() + "/" + directory;
}

}  // namespace

bool ReadDosboxMounts(const std::string& confPath, DriveTable& drives, std::string& error) {
    drives = DriveTable();
    // A FIFO or device would be read for ever, or block the open: refused.
    struct stat facts;
    int refused = stat(confPath.c_str(), &facts) != 0 || S_ISREG(facts.st_mode) ? 0
                  : S_ISDIR(facts.st_mode)                                      ? EISDIR
                                                                                : NotRegularFile;
    std::ifstream conf;
    if (refused == 0) conf.open(confPath);
    if (!conf) {
        error = "cannot open " + confPath +
                " (BBSTOOLS_DOSBOX_CONF): " + FileErrorText(refused != 0 ? refused : errno);
        return false;
    }
    std::string base = ConfDirectory(confPath);
    bool inAutoexec = false;
    std::string text;
    for (int number = 1; std::getline(conf, text); ++number) {
        std::string line = Trimmed(text);
        if (!line.empty() && line[0] == '[') {
            inAutoexec = Lower(line) == "[autoexec]";
            continue;
        }
        if (!inAutoexec) continue;
        if (!line.empty() && line[0] == '@') line.erase(0, 1);
        std::vector<std::string> words;
        std::vector<bool> quoted;
        bool split = SplitWords(WithoutRedirections(line), words, quoted);
        if (split && (words.empty() || Lower(words[0]) != "mount")) continue;
        MountLine mount;
        std::string why = "a quote is not closed";
        if (!split || !ParseMount(words, quoted, mount, why)) {
            error = confPath + ", line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        }
        if (mount.Arguments.empty()) continue;
        int letter = std::toupper(static_cast<unsigned char>(mount.Arguments[0][0]));
        std::string& drive = drives[letter - 'A'];
        if (mount.Unmount) {
            drive.clear();
        } else if (drive.empty()) {
            std::string directory = MountDirectory(mount.Arguments[1], base);
            if (IsHostDirectory(directory)) drive = directory;
        }
    }
    if (conf.bad()) {
        error = "cannot read " + confPath + " (BBSTOOLS_DOSBOX_CONF): " + FileErrorText(errno);
        return false;
    }
    return true;
}

std::string DosboxConfName() {
    const char* name = std::getenv("BBSTOOLS_DOSBOX_CONF");
    return name != nullptr ? name : "";
}

bool DosboxMountedDirectory(char letter, std::string& directory) {
    static std::string readName;
    static DriveTable drives;
    std::string name = DosboxConfName();
    if (name.empty() || letter < 'A' || letter > 'Z') return false;
    if (name != readName) {
        std::string error;
        if (!ReadDosboxMounts(name, drives, error)) FatalError(error);
        readName = name;
    }
    directory = drives[letter - 'A'];
    return !directory.empty();
}
