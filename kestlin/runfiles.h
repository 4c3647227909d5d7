// The small files of a run: the .MGF control file, the .DCL declarations
// file and CMDLINE.INF.
#pragma once
#include <string>

// The source list from the control file (at most 20 names), shown as known.
void ReadControlFile(const std::string& controlName);
// Writes the source list to the .MGF control file.
void WriteControlFile();
// Keeps the DECLARE lines of MasterName.DCL in QB4 mode, or says it is missing.
void ReadDeclarationsFile();
// The options of a command-line run from CMDLINE.INF, or says there is none.
void ReadCommandLineDefaults();
