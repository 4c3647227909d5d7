// The batch file and library response file that build the granules into a library.
#pragma once
#include <string>
#include <vector>

// The longest line COMMAND.COM hands on whole: every batch line is one.
constexpr size_t LongestCommandLine = 127;

// Asks how compile errors are handled and which options to add, then writes
// MasterName.BAT and MasterName.TXT.
void WriteBuildFiles();
// True when the batch lines the master's name makes (the combined file's
// error line the longest) fit a DOS command line.
bool MasterNameFits(const std::string& master);
// A granule file's module name: up to the first "." of its last part.
std::string ModuleName(const std::string& outputFile);
// The response file's module list: lines of at most about 50 characters,
// each but the last ending with "&".
std::vector<std::string> ModuleListLines(const std::vector<std::string>& modules, bool qb4Mode);
