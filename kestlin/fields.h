// Fields of the control file and of CMDLINE.INF: leading blanks skipped, a
// field ends at a comma or the end of its line, a quoted field runs to the
// next double quote. A file that ends before a field ends the run.
#pragma once
#include <string>

#include "files.h"

struct FieldReader {
    TextFile File;
    std::string Line;       // the line the next field is read from
    size_t Position = 0;    // where in Line the next field starts
    bool LineOpen = false;  // Line still has fields after a comma
};

// Opens a file for reading fields; a failure ends the run.
void OpenFieldFile(FieldReader& reader, const std::string& name);
// The next whole line (CMDLINE.INF's header line).
std::string ReadWholeLineField(FieldReader& reader);
std::string ReadTextField(FieldReader& reader);
double ReadNumberField(FieldReader& reader);
// A truth value: true when the number is not 0.
bool ReadTruthField(FieldReader& reader);
void CloseFieldFile(FieldReader& reader);
