// Files that take their names together: the journal of their renames, and
// the finishing of a group a killed run left cut.
#include "journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dryrun.h"
#include "files.h"
#include "runtime.h"

namespace {

// Before the first rename of a group, each target gets a journal, Target +
// ".$$J", that lists every scratch and target and ends with "end". A run
// killed among the renames leaves them; the next open of any of the targets
// finishes the renames (RecoverReplacements).
constexpr const char* JournalEnd = "end\n";

std::string JournalOf(const std::string& target) { return target + ".$$J"; }

// The scratch and target names of a whole journal; false for none or a cut one.
bool ReadJournal(const std::string& journal, std::vector<std::string>& names) {
    int descriptor = open(journal.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(descriptor, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    close(descriptor);
    size_t end = std::strlen(JournalEnd);
    if (text.size() < end || text.compare(text.size() - end, end, JournalEnd) != 0) return false;
    text.resize(text.size() - end);
    for (size_t start = 0; start < text.size();) {
        size_t line = text.find('\n', start);
        names.push_back(text.substr(start, line - start));
        start = line + 1;
    }
    return names.size() % 2 == 0;
}

}  // namespace

// A journal left behind would have the next open rename its files again.
void RemoveJournal(const std::string& journal) {
    if (unlink(journal.c_str()) != 0 && errno != ENOENT)
        NoteProblem("cannot remove " + journal + ": " + FileErrorText(errno));
}

bool WriteJournals(const std::vector<Replacement*>& replacements,
                   std::vector<std::string>& journals) {
    std::string text;
    for (const Replacement* replacement : replacements)
        if (!replacement->Scratch.empty())
            text += replacement->Scratch + "\n" + replacement->Target + "\n";
    text += JournalEnd;
    for (const Replacement* replacement : replacements) {
        if (replacement->Scratch.empty()) continue;
        std::string journal = JournalOf(replacement->Target);
        unlink(journal.c_str());
        int descriptor = open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) journals.push_back(journal);
        bool written = descriptor >= 0 && WriteAll(descriptor, text) && fsync(descriptor) == 0;
        int error = errno;
        if (descriptor >= 0) close(descriptor);
        if (!written) {
            for (const std::string& made : journals) unlink(made.c_str());
            journals.clear();
            errno = error;
            return false;
        }
    }
    for (const std::string& journal : journals) FlushDirectoryLater(journal);
    FlushDirectories();  // the journals are on the disk before any rename
    return true;
}

void RecoverReplacements(const std::string& target) {
    if (DryRun()) return;  // renames nothing: a real run will finish them
    std::string journal = JournalOf(RealTarget(target));
    if (access(journal.c_str(), F_OK) != 0) return;
    std::vector<std::string> names;
    bool whole = ReadJournal(journal, names);
    // The renames began only once every target had its whole journal, and
    // the journals go only once all are done: with one missing there is
    // nothing to finish (a scratch left is replaced when its target is next
    // written, and may by then be that run's own).
    // Only pairs of the form a journal is written for are renamed: a file
    // that merely looks like a journal never moves another file.
    for (size_t i = 1; whole && i < names.size(); i += 2) {
        std::vector<std::string> same;
        whole = names[i - 1] == names[i] + ".$$$" && ReadJournal(JournalOf(names[i]), same) &&
                same == names;
    }
    for (size_t i = 0; whole && i + 1 < names.size(); i += 2) {
        rename(names[i].c_str(), names[i + 1].c_str());  // none: renamed already
        FlushDirectoryLater(names[i + 1]);
    }
    for (size_t i = 1; i < names.size(); i += 2) RemoveJournal(JournalOf(names[i]));
    RemoveJournal(journal);
    FlushDirectories();
}
