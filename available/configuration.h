// Configuration files: three lines naming the new-files list, the list to
// search and the user's own list.
#pragma once
#include <string>
#include <string_view>

#include "comparer.h"

// A typed or stored name without its leading and trailing blanks.
std::string WithoutBlanks(std::string_view text);
// The name of a configuration file: blanks removed, ".CFG" appended when it holds no ".".
std::string ConfigurationFileName(std::string_view text);
// The name, then " -- not found -- Aborting"; ends the program.
[[noreturn]] void AbortNotFound(const std::string& name);
// Reads the three names; fewer than three lines end the program with a file error.
void ReadConfiguration(const std::string& name, CompareConfig& config);
// Creates the file (replacing an old one) with the three names.
void SaveConfiguration(const std::string& name, const CompareConfig& config);
// Ends the program when name and other denote the same file, before anything is written.
void RefuseSameFile(const std::string& name, const std::string& other);
// The new-files list must be neither input nor the configuration it came from.
void RefuseOutputOverInput(const CompareConfig& config);
