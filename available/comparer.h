// The run-wide state of the file-list comparer: the three list names and where
// they came from.
#pragma once
#include <string>

struct CompareConfig {
    std::string NewFilesName;       // the new-files list written
    std::string SearchListName;     // the list searched for new files
    std::string OwnListName;        // the user's own list
    std::string ConfigurationName;  // the .CFG file the names were read from, if any
    bool FromCommandTail = false;   // named on the command line: no dialog, no credits
};
