// Files that take their names together (a journal beside each target lists
// every scratch and target before the first rename), used by replace.cpp.
#pragma once
#include <string>
#include <vector>

#include "replace.h"

// Writes the journals of a group and has them on the disk; the ones made are
// in `journals`. False with errno set, none left behind.
bool WriteJournals(const std::vector<Replacement*>& replacements,
                   std::vector<std::string>& journals);
// Removes a journal; one that cannot be removed is a problem of the run.
void RemoveJournal(const std::string& journal);
