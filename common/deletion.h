// Deleting as the DEL command does, by the program itself: the ordinary files
// of one directory that fit a name or a pattern, a read-only one refused.
#pragma once
#include <string>
#include <vector>

enum class DeleteOutcome { Deleted, AccessDenied, NotFound };

struct DeletedFile {
    std::string Name;  // the host spelling
    DeleteOutcome Outcome;
};

// The files of the directory of a DOS name that fit its last component ("*"
// and "?" as in file search; a plain name is that one file), in name order,
// each deleted or refused. A file without write permission is read-only and
// stays. Empty when nothing fits.
std::vector<DeletedFile> DeleteMatchingFiles(const std::string& dosName);
// Removes a file as unlink(2) does; a dry run refuses it for what unlink
// would refuse (none there, a directory, a folder it may not change) and
// only notes the deletion (`shown`: its DOS name). 0, or the error number.
int RemoveFile(const std::string& hostPath, const std::string& shown);
