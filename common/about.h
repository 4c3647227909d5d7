// The options every program answers before it reads or writes anything.
#pragma once
#include <string>
#include <vector>

#include "runtime.h"

// --help, -h and /? print the program's help, --version the suite's version, both
// on stdout with status 0; any other word starting with "--" is a usage error
// (status 2). Returns only when the words hold none of them.
void AnswerAboutOptions(const std::vector<std::string>& words, const ProgramAbout& about);
