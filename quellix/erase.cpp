// The deletion, as the DEL command would make it in the directory where the
// file was located: every file fitting a pattern there, after the question DEL
// asks before emptying a directory; a read-only file refused with DEL's words.
#include "quellix.h"

#include "console.h"
#include "deletion.h"
#include "keyboard.h"
#include "runtime.h"

#include <string_view>

namespace {

// A part of a pattern (name or extension) that fits every such part of a DOS
// name as wide as `width`: wildcards only, with a "*" or as many "?".
bool FitsEveryPart(std::string_view part, size_t width) {
    if (part.find_first_not_of("*?") != std::string_view::npos) return false;
    return part.find('*') != std::string_view::npos || part.size() >= width;
}

// True when a pattern fits every name, as "*.*" does.
bool NamesAllFiles(std::string_view pattern) {
    size_t dot = pattern.rfind('.');
    return dot != std::string_view::npos && FitsEveryPart(pattern.substr(0, dot), 8) &&
           FitsEveryPart(pattern.substr(dot + 1), 3);
}

bool AllFilesConfirmed() {
    PrintLine("All files in directory will be deleted!");
    std::string answer = ReadLine("Are you sure (Y/N)?");
    return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

}  // namespace

// False when a file could not be deleted (or none was there any more); each
// such file is a problem, named with its directory.
bool EraseLocatedFiles(const std::string& fullName) {
    size_t directoryEnd = fullName.find_last_of("\\/:") + 1;
    std::string pattern = fullName.substr(directoryEnd);
    if (NamesAllFiles(pattern) && !AllFilesConfirmed()) return true;
    std::vector<DeletedFile> files = DeleteMatchingFiles(fullName);
    if (files.empty()) {
        PrintLine("File not found");
        NoteProblem("File not found: " + fullName);
        return false;
    }
    bool allDeleted = true;
    for (const DeletedFile& file : files) {
        if (file.Outcome == DeleteOutcome::Deleted) continue;
        std::string text =
            file.Outcome == DeleteOutcome::AccessDenied ? "Access denied" : "File not found";
        PrintLine(text);
        NoteProblem(text + ": " + fullName.substr(0, directoryEnd) + file.Name);
        allDeleted = false;
    }
    return allDeleted;
}
