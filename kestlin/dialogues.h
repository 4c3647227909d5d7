// The dialogues of an interactive run: the source list with its directory
// help, and the option screens with the colour legend.
#pragma once
#include <string>

// Asks for up to 20 source files; no file at all ends the run.
void EnterSourceFiles();
// Shows the default options, changes them on request, shows the colour legend.
void ChooseOptions();
// The wildcard of the directory help for a source name that was not found.
std::string DirectoryWildcard(const std::string& reply);
