// The dry run (--dry-run, -n): the run reads, asks and answers as a real run
// does, but every file it would create, replace, append to or delete is
// written to a private directory instead (or only noted as deleted), and
// what it read back afterwards comes from there. At the end it prints, one
// block per file, what a real run would have done, with a diff of the text.
#pragma once
#include <string>

// True in a dry run.
bool DryRun();
// Makes the run a dry one; StartProgram calls it for the leading options.
void StartDryRun();

// A new file of the private directory to write a target's new bytes into,
// open to read and write; `scratch` gets its path. One that cannot be made
// ends the run.
int MakeDryScratch(std::string& scratch);
// The new bytes of `target` (a host path, links resolved) are now those of
// the scratch, which the change keeps. `shown`: the DOS name it was given by;
// `append`: the old bytes were kept; `copyOf`: the host path of the file the
// new bytes are a whole copy of (a backup), which the report names instead
// of showing the bytes again.
void NoteDryChange(const std::string& target, const std::string& shown, const std::string& scratch,
                   bool append, const std::string& copyOf = "");
// An update of the target came out as the file stands: it is kept as it is.
void NoteDryKept(const std::string& target, const std::string& shown);
// The target is deleted.
void NoteDryDeletion(const std::string& target, const std::string& shown);
// The path a read of the host path opens: the new bytes of a file the dry
// run changed, a path that names nothing for one it deleted, else itself.
std::string PathToRead(const std::string& hostPath);
// True when the dry run deleted the file of that host path.
bool DryDeleted(const std::string& hostPath);

// Prints what a real run would have done to stdout, after the console is
// put back, and removes the private directory.
void ReportDryRun();
