// Output files written aside and put in place at the end of a run, so that a
// run that stops early (an error, no more input, a closed terminal) leaves the
// file it was to replace or extend exactly as it was.
#pragma once
#include <string>

#include "files.h"

struct StagedFile {
    std::string Name;       // the DOS name of the file put in place
    std::string StageName;  // the file written meanwhile: Name + ".$$$"
    TextFile Text;          // open on StageName; Text.Name is Name, for messages
};

// Output: the file starts empty. Append: it starts as a copy of the existing
// file (empty when there is none). The stage is removed if the program ends
// before CommitStagedFile.
bool OpenStagedFile(StagedFile& file, const std::string& dosName, TextMode mode,
                    std::string* reason = nullptr);
// Closes the stage and puts it in place of the file in one step.
bool CommitStagedFile(StagedFile& file, std::string* reason = nullptr);
