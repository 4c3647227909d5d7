// The batch file and library response file that build the granules into a library.
#pragma once
#include <string>
#include <vector>

// Asks how compile errors are handled and which options to add, then writes
// MasterName.BAT and MasterName.TXT.
void WriteBuildFiles();
// A granule file's module name: up to the first "." of its last part.
std::string ModuleName(const std::string& outputFile);
// The response file's module list: lines of at most about 50 characters,
// each but the last ending with "&".
std::vector<std::string> ModuleListLines(const std::vector<std::string>& modules, bool qb4Mode);
