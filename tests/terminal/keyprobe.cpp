// Shows each key the console reads as its DOS form, one after the other
// ("0:71;" for Home, "27;" for Escape), so that a terminal test can see which
// keys a terminal's sequences became; "q" ends it.
#include <string>

#include "console.h"
#include "keyboard.h"
#include "runtime.h"

int main(int argc, char** argv) {
    static const ProgramAbout about = {"keyprobe",
                                       "Usage: keyprobe\nShows the keys it reads; q ends it.\n"};
    StartProgram(argc, argv, about);
    PrintLine("keys:");
    for (;;) {
        std::string key = WaitKey();
        if (key == "q") break;
        std::string shown;
        for (char c : key)
            shown += (shown.empty() ? "" : ":") + std::to_string(static_cast<unsigned char>(c));
        Print(shown + ";");
    }
    PrintLine();
    EndProgram(ExitDone);
}
