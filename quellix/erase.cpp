// The deletion, as the DEL command would make it in the directory where the
// file was located: every file fitting a pattern there, after the question DEL
// asks before emptying a directory; a read-only file refused with DEL's words.
#include "quellix.h"

#include "console.h"
#include "deletion.h"
#include "keyboard.h"

namespace {

// One part of a name as the 8 or 3 character field DEL fills it into, "*"
// standing for "?" up to the end of the field.
std::string FieldOfPart(const std::string& part, size_t width) {
    std::string field;
    for (char c : part) {
        if (field.size() == width) break;
        if (c == '*') {
            field.resize(width, '?');
            break;
        }
        field += c;
    }
    field.resize(width, ' ');
    return field;
}

bool AllFilesConfirmed() {
    PrintLine("All files in directory will be deleted!");
    std::string answer = ReadLine("Are you sure (Y/N)?");
    return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

}  // namespace

// True when a pattern fits every name, as "*.*" does.
bool NamesAllFiles(const std::string& pattern) {
    size_t dot = pattern.find('.');
    std::string name = FieldOfPart(pattern.substr(0, dot), 8);
    std::string extension = dot == std::string::npos ? "" : pattern.substr(dot + 1);
    return name + FieldOfPart(extension, 3) == std::string(11, '?');
}

// False when a file could not be deleted (or none was there any more).
bool EraseLocatedFiles(const std::string& fullName) {
    std::string pattern = fullName.substr(fullName.find_last_of("\\/:") + 1);
    if (NamesAllFiles(pattern) && !AllFilesConfirmed()) return true;
    std::vector<DeletedFile> files = DeleteMatchingFiles(fullName);
    if (files.empty()) {
        PrintLine("File not found");
        return false;
    }
    bool allDeleted = true;
    for (const DeletedFile& file : files) {
        if (file.Outcome == DeleteOutcome::Deleted) continue;
        PrintLine(file.Outcome == DeleteOutcome::AccessDenied ? "Access denied" : "File not found");
        allDeleted = false;
    }
    return allDeleted;
}
