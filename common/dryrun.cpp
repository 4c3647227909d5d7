// The dry run: new bytes kept in a private directory, the reads of changed
// files sent there, and at the end the report of every change, with the
// differences shown by diff(1) (-a -u), as a Linux user knows them.
#include "dryrun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

#include "filelock.h"
#include "files.h"
#include "runtime.h"

namespace {

constexpr int MostDiffLines = 200;  // shown of each file; the rest are counted

// What the run did to one file, in the order of its first change.
struct DryChange {
    std::string Target;    // host path
    std::string Shown;     // the DOS name
    std::string Copy;      // the new bytes; empty when deleted or kept
    std::string CopyOf;    // the file the new bytes are a whole copy of
    bool Appended = true;  // every change kept the old bytes
    bool Deleted = false;
    bool Kept = false;  // only updates that left it as it stood
};

bool On = false;
std::string Directory;  // the private directory (MakeDirectory)
int Serial = 0;
std::vector<DryChange> Changes;
std::map<std::string, size_t> ChangeOf;  // target -> index in Changes

void RemoveCopy(DryChange& change) {
    if (change.Copy.empty()) return;
    unlink(change.Copy.c_str());
    UnlistScratch(change.Copy);
    change.Copy.clear();
}

void RemoveDirectory() {
    for (DryChange& change : Changes) RemoveCopy(change);
    if (!Directory.empty()) rmdir(Directory.c_str());
    Directory.clear();
}

// The private directory, made at the first change; a dry run that cannot
// make it (or a file in it) ends, naming it, as nothing could be shown.
void MakeDirectory() {
    if (!Directory.empty()) return;
    const char* temporary = std::getenv("TMPDIR");
    std::string base = temporary && *temporary ? temporary : "/tmp";
    std::string pattern = base + "/bbstools-dry.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        FatalError("cannot make the dry run's directory in " + base + ": " + FileErrorText(errno));
    Directory = pattern;
    std::atexit(RemoveDirectory);
}

DryChange& ChangeFor(const std::string& target, const std::string& shown) {
    auto found = ChangeOf.find(target);
    if (found == ChangeOf.end()) {
        found = ChangeOf.emplace(target, Changes.size()).first;
        Changes.push_back(DryChange{target, shown.empty() ? target : shown, "", ""});
    }
    return Changes[found->second];
}

const DryChange* Lookup(const std::string& hostPath) {
    if (Changes.empty()) return nullptr;
    auto found = ChangeOf.find(hostPath);
    if (found == ChangeOf.end()) found = ChangeOf.find(RealTarget(hostPath));
    return found == ChangeOf.end() ? nullptr : &Changes[found->second];
}

// Prints a diff line as its bytes stand (NULs too), its CR LF as the line end.
void PrintDiffLine(std::string_view line) {
    bool crlf = line.size() >= 2 && line.substr(line.size() - 2) == "\r\n";
    if (crlf) line.remove_suffix(2);
    std::fwrite(line.data(), 1, line.size(), stdout);
    if (crlf) std::fputc('\n', stdout);
}

// The differences of the old file and the new bytes, cut after
// MostDiffLines lines with a line telling how many more there are.
void PrintDifferences(const DryChange& change, bool existed) {
    std::string old = existed ? change.Target : "/dev/null";
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        NoteProblem("cannot compare " + change.Shown + ": " + FileErrorText(errno));
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    pid_t child;
    int error = StartChild(
        child,
        {"diff", "-a", "-u", "--label", old, "--label", change.Target, "--", old, change.Copy},
        &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    std::FILE* differences = fdopen(ends[0], "r");
    char* text = nullptr;
    size_t room = 0;
    long lines = 0;
    ssize_t got;
    while (differences != nullptr && (got = getline(&text, &room, differences)) >= 0)
        if (++lines <= MostDiffLines)
            PrintDiffLine(std::string_view(text, static_cast<size_t>(got)));
    std::free(text);
    differences != nullptr ? std::fclose(differences) : close(ends[0]);
    if (lines > MostDiffLines)
        std::printf("[%ld more lines of differences]\n", lines - MostDiffLines);
    // diff's status: 0 the same bytes, 1 they differ, else it could not compare.
    int status = error == 0 ? WaitForChild(child) : 127;
    if (status == 0 && existed) std::printf("(the same bytes)\n");
    if (status > 1)
        NoteProblem("cannot compare " + change.Shown + ": diff could not be run (status " +
                    std::to_string(status) + ")");
}

void ReportChange(const DryChange& change) {
    struct stat facts;
    bool exists = lstat(change.Target.c_str(), &facts) == 0;
    std::string name = change.Shown + " (" + change.Target + ")";
    if (change.Deleted) {
        if (exists) std::printf("delete %s\n", name.c_str());
        return;
    }
    if (change.Kept) {
        std::printf("unchanged %s\n", name.c_str());
        return;
    }
    const char* verb = !exists ? "create" : change.Appended ? "append" : "replace";
    std::printf("%s %s\n", verb, name.c_str());
    if (!change.CopyOf.empty()) {
        std::printf("(a copy of %s)\n", change.CopyOf.c_str());
        return;
    }
    std::fflush(stdout);
    PrintDifferences(change, exists && S_ISREG(facts.st_mode));
}

}  // namespace

bool DryRun() { return On; }

void StartDryRun() { On = true; }

int MakeDryScratch(std::string& scratch) {
    MakeDirectory();
    scratch = Directory + "/" + std::to_string(++Serial);
    ListScratch(scratch);
    int descriptor = open(scratch.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        FatalError("cannot create " + scratch + " for the dry run: " + FileErrorText(errno));
    return descriptor;
}

void NoteDryChange(const std::string& target, const std::string& shown, const std::string& scratch,
                   bool append, const std::string& copyOf) {
    DryChange& change = ChangeFor(target, shown);
    if (change.Copy != scratch) RemoveCopy(change);
    change.Copy = scratch;
    change.CopyOf = copyOf;
    change.Deleted = change.Kept = false;
    change.Appended = change.Appended && append;
}

void NoteDryKept(const std::string& target, const std::string& shown) {
    if (ChangeOf.count(target) == 0) ChangeFor(target, shown).Kept = true;
}

void NoteDryDeletion(const std::string& target, const std::string& shown) {
    MakeDirectory();  // holds the name a read of a deleted file opens
    DryChange& change = ChangeFor(target, shown);
    RemoveCopy(change);
    change.Deleted = true;
    change.Kept = false;
    change.Appended = false;
}

std::string PathToRead(const std::string& hostPath) {
    const DryChange* change = On ? Lookup(hostPath) : nullptr;
    if (change == nullptr || change->Kept) return hostPath;
    return change->Deleted ? Directory + "/deleted" : change->Copy;
}

bool DryDeleted(const std::string& hostPath) {
    const DryChange* change = On ? Lookup(hostPath) : nullptr;
    return change != nullptr && change->Deleted;
}

void ReportDryRun() {
    if (!On) return;
    On = false;  // reported once, whichever way the run ends
    std::fflush(stdout);
    std::printf(Changes.empty() ? "Dry run: a real run would change no file.\n"
                                : "Dry run: no file was changed. A real run would:\n");
    for (const DryChange& change : Changes) ReportChange(change);
    if (std::fflush(stdout) != 0)
        NoteProblem("cannot write to standard output: " + FileErrorText(errno));
    RemoveDirectory();
    Changes.clear();
    ChangeOf.clear();
}
