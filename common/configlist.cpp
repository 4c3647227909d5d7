// The configuration files a dialogue offers, listed under "Subdirectory: ".
#include "configlist.h"

#include "console.h"
#include "filesearch.h"

void ListConfigurationFiles(const std::string& extension, int headingColor) {
    if (AnyFileMatches("????????." + extension)) {
        SetColor(headingColor, 0);
        Print("Subdirectory: ");
        SetColor(14, 0);
        ListFiles("*." + extension);
        return;
    }
    PrintLine();
    SetColor(31, 0);
    PrintLine("No ." + extension + " files in this subdirectory!");
    SetColor(15, 0);
    PrintLine();
}
