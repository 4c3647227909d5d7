// The banner and the master-name help.
#include "banner.h"

#include <string>

#include "console.h"
#include "memory.h"
#include "numbers.h"
#include "runstate.h"

// Writes the two fixed texts a run starts with. ShowBanner also settles Options.HelpBackground,
// White on a console with colour and Black otherwise; ShowMasterNameHelp and the later help
// screens read it, so the banner has to come first. Both texts end with the colours back at White
// on Black, ready for the prompts that follow.
void ShowBanner() {
    PrintLine(std::string(18, '\n'));
    SetColor(Red, Black);
    PrintLine(std::string(36, ' ') + "KESTLIN");
    SetColor(BrightWhite + Blinking, Black);
    PrintLine("QuickBASIC library granule splitter");
    SetColor(Yellow, Black);
    PrintLine("Splits QuickBASIC sources into one file for each SUB, FUNCTION and DEF FN,");
    PrintLine("writes a combined source of every procedure, a control file of the sources");
    PrintLine("that make up the library, and the batch and response files that build it.");
    PrintLine("");
    PrintLine("KESTLIN asks for what it needs; KESTLIN name runs unattended on the control");
    PrintLine("file name.MGF, with the options of CMDLINE.INF.");
    Options.HelpBackground = ConsoleHasColor() ? White : Black;
    SetColor(Magenta, Options.HelpBackground);
    PrintLine();
    PrintLine("QB4+: Converts Fn's to Functions.");
    PrintLine("      Uses BC for Batch Compile.");
    PrintLine(
        "      Removes Fn from imbedded Fn?????"
        "?'s ");
    PrintLine("      Add DECLARES (if .DCL file) to grans, when appropriate");
    PrintLine("      Create seperate .FUN file for each FUNCTION or DEF FN found");
    PrintLine("QB3-: Bypasses DEF Fn's");
    PrintLine("      Uses QB for Batch Compile.");
    PrintLine("Both: Create seperate .SQ? file for each Subroutine found.");
    PrintLine();
    PrintLine("Limits:    20 Basic files for making up library");
    PrintTab(11);
    PrintLine(FormatUsing("### Subroutines/Functions in files read", {double(MaxGranules)}));
    PrintTab(11);
    PrintLine(FormatUsing("### Lines per granule (Subroutine/Function)", {250.0}));
    PrintTab(10);
    PrintLine("  40 DECLAREs allowed per granule");
    Print("Unused String Space:");
    PrintNumber(AvailableMemoryBytes());
    Print(" Unused Memory: ");
    PrintNumber(FreeMemoryBytes());
    SetColor(White, Black);
    PrintLine();
}

// Quotes Options.CombinedExt as it stands at the call, which is why RunKestlin settles the
// QuickBASIC version before showing this help.
void ShowMasterNameHelp() {
    SetColor(Red, Options.HelpBackground);
    PrintLine("You must enter a valid file name here.  The name references a file that is used ");
    PrintLine("to maintains a list of files that are to be processed. It is also the File name");
    PrintLine("used for naming " + Options.CombinedExt +
              ", .BAT, .TXT and .MGF file names that will be created.  This");
    PrintLine("should be a unique name referencing the library being created to avoid");
    PrintLine("overwriting valid files with those extensions.  It is also the name of the .DCL");
    PrintLine("that you may have created by saving the DECLARE statements created by QB4's");
    PrintLine("development environment.");
    // Print leaves this line open; it is ended after the colours are reset, so the line end is not
    // written on the help background.
    Print("ALL EXTENSIONS are created by program. -- DON'T ASSIGN YOUR OWN EXTENSION");
    SetColor(White, Black);
    PrintLine();
}
