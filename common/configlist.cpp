/*
 * Probes for a first match, then either lists the matches under a coloured heading or prints a
 * warning, without putting the caller's text colour back.
 */
#include "configlist.h"

#include <cstdint>

#include "console.h"
#include "filesearch.h"

void ListConfigurationFiles(const std::string& extension, int headingColor) {
    int16_t status = 0;
    FindFirst("????????." + extension, 0, status);
    if (status == 0) {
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
