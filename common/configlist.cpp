// The configuration files a dialogue offers, listed under "Subdirectory: ".
#include "configlist.h"

#include "console.h"
#include "filesearch.h"

// Looks for a match before printing, so the heading appears only above a list; otherwise a
// blinking warning takes its place.
void ListConfigurationFiles(const std::string& extension, int headingColor) {
    if (AnyFileMatches("????????." + extension)) {
        SetColor(headingColor, Black);
        Print("Subdirectory: ");
        SetColor(Yellow, Black);
        ListFiles("*." + extension);
        return;
    }
    PrintLine();
    SetColor(BrightWhite + Blinking, Black);
    PrintLine("No ." + extension + " files in this subdirectory!");
    // Ends the blinking, which would otherwise carry over to later text.
    SetColor(BrightWhite, Black);
    PrintLine();
}
