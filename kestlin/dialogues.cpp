// The option screens and the source-list dialogue.
#include "dialogues.h"

#include "console.h"
#include "filesearch.h"
#include "flow.h"
#include "keyboard.h"
#include "names.h"
#include "runstate.h"
#include "runtime.h"

namespace {

// Runs the questions of an interactive run and leaves the answers in the shared Options.
// EnterSourceFiles fills Options.SourceList and answers a name it cannot open with a directory
// listing built from DirectoryWildcard. ChooseOptions shows the defaults, lets ChangeDefaults
// overwrite them, and ends with the colour legend, which depends on those answers. Help is printed
// in red on Options.HelpBackground, and the colours go back to White on Black before a question is
// asked.
void ShowHelp(std::initializer_list<std::string> lines) {
    SetColor(Red, Options.HelpBackground);
    for (const std::string& line : lines) PrintLine(line);
}

// These lines are fixed text and are not derived from the option values, so a change to
// SetStartOptions in the flow code has to be repeated here by hand. Just the name of the combined
// file comes from Options.
void ShowDefaults() {
    SetColor(Red, Options.HelpBackground);
    PrintLine();
    PrintLine("The program defaults to:");
    SetColor(Blue, Options.HelpBackground);
    PrintLine("     Creating " + Options.MasterName + Options.CombinedExt +
              " file contining all modules.");
    PrintLine("     Not creating individual Granules");
    PrintLine("     Automatic Naming of Granules.");
    PrintLine("     Writing all granules to disk files.");
    PrintLine("     Display source code on screen as processed.");
    Print("     Not slowing screen output.");
    SetColor(White, Black);
    PrintLine();
}

// Overwrites the values set by SetStartOptions, one question at a time. It relies on SlowSeconds
// being 0 on entry, since that field is asked for only after a Yes to slowing down.
void ChangeDefaults() {
    const std::string combined = Options.MasterName + Options.CombinedExt;
    ShowHelp({"You can have the program create a Basic file called: " + combined + " for",
              "creating a USERLIB or .QLB.  It will contain all of the modules assigned to",
              "this library group.  It is useful for find possible error that have crept into",
              "a QB3 to QB4 conversion.  It may also be compiled to create the USERLIB/.QLB",
              "Library."});
    SetColor(White, Black);
    PrintLine();
    Print("Create " + combined + "? ");
    Options.WriteCombined = AskYesNo();

    ShowHelp({"Seperate granule files that each hold a single SUB/Function are normlly",
              "created.  These are then compiled to create the a library that allows",
              "them to be included in your program's compile without 'dragging' other"});
    // Printed apart from the help above so that the line stays open until the colours are reset.
    Print("code into the EXE file with them.");
    SetColor(White, Black);
    PrintLine();
    Print("Do you wish to create granules files? ");
    Options.WriteGranules = AskYesNo();

    ShowHelp({"", "Automatic naming of unknown granules can is possible.",
              "E.G.  A SUB called This.Granule.Name would be named THIS_GRA" + Options.SubExt,
              "Avoid this option if you have valid, existing files with the extensions:",
              Options.SubExt + " or " + Options.FunctionExt});
    SetColor(White, Black);
    PrintLine();
    Print("Do you want the program to do automatic file naming?");
    Options.AutoNaming = AskYesNo();
    PrintLine();

    ShowHelp({""});
    Print("If you set the SlowDown to 0 -- you may avoid listing code to screen");
    SetColor(White, Black);
    PrintLine();
    Print("Do you wish to Slow Down Processing for easier viewing? ");
    Options.SlowDown = AskYesNo();
    if (Options.SlowDown)
        InputValue("Number of Seconds to wait on each line output(e.g. .2)? ", Options.SlowSeconds);
    // Listing is assumed on, and the question below is put only when there is no wait. A wait of
    // .2 seconds therefore always lists the source, while 0 leaves the choice to the user.
    Options.ListSource = true;
    if (Options.SlowSeconds == 0) {
        Print("Do you wish to have code listed to screen while processing? ");
        Options.ListSource = AskYesNo();
    }
}

// Each text is printed in the colour it explains. With listing off nothing is printed, and the
// colours still end at White on Black.
void ShowColourLegend() {
    const std::pair<int, const char*> legend[] = {
        {BrightWhite, "The colors used to display file contents have the following meaning:"},
        {IncludeColor, "   Include String, if defined below."},
        {GranuleMarkColor, "   Start/End of a Granule"},
        {LeftOutColor, "   Text not included in any writes of modules to disk files."},
        {FnLineColor, "   Text of single line Fn that is being converted to FUNCTION (QB4 = Yes)"},
        {FnFoundColor, "   Text containing FN and show converted on next line(s) (QB4 = Yes)"},
        {BodyColor, "   Body of text in granule."}};
    for (const auto& [colour, text] : legend) {
        SetColor(colour, Black);
        if (Options.ListSource) PrintLine(text);
    }
    if (Options.ListSource) PrintLine();
    SetColor(White, Black);
}

// A reply on a drive that is not mapped names no file that can be opened:
// it reads as not found, and the help says which variable maps the drive.
void ShowDirectoryHelp(const std::string& reply, const std::string& unmapped) {
    std::string wildcard = DirectoryWildcard(reply);
    PrintLine(reply + " -- NOT FOUND ");
    Print("Directory: " + wildcard + " ");
    // A reply on an unmapped drive skips the search altogether, because the left side of the test
    // already fails; the reason is then printed below.
    if (unmapped.empty() && AnyFileMatches(wildcard)) {
        ListFiles(wildcard);
    } else {
        PrintLine("No Matching files!.");
        if (!unmapped.empty()) PrintLine("(" + unmapped + ")");
    }
}

}  // namespace

// The legend comes last because it prints only if ListSource is still on after the changes.
void ChooseOptions() {
    ShowDefaults();
    Print("Change Defaults? ");
    if (AskYesNo()) ChangeDefaults();
    ShowColourLegend();
}

// Keeps the directory or drive and the extension of the reply. "A:X.BAS" has 7 characters, so it
// becomes "A:" plus "*" plus ".BAS", giving "A:*.BAS". A reply without a "." ignores the part
// built so far: "AREA" gives "AREA.*".
std::string DirectoryWildcard(const std::string& reply) {
    std::string wildcard;
    size_t slash = reply.rfind('\\');
    size_t colon = reply.find(':');
    if (slash != std::string::npos)
        wildcard = reply.substr(0, slash + 1);
    else if (colon != std::string::npos)
        wildcard = reply.substr(0, colon + 1);
    if (reply.size() < 8) wildcard += "*";
    size_t dot = reply.find('.');
    if (dot != std::string::npos) return wildcard + reply.substr(dot);
    return reply + ".*";
}

// Fills Options.SourceList until it holds MaxSourceFiles names or an empty reply comes. A rejected
// reply adds nothing, so the same module number is asked for again.
void EnterSourceFiles() {
    ShowHelp({"", "You may now enter up to 20 filenames of the Basic source code that",
              "contains the SUBroutines and FUNCTIONS(FN) that will be processed",
              "into individual files. NOTE: ALL EXTRANEOUS CODE IS BYPASSED", "",
              "The Filenames must contain the appropriate file extension and any need path.",
              "All file writes that take place will be to the default subdirectory.", ""});
    Print("You may enter wild cards here to get a directory of files matching wildcard");
    SetColor(White, Black);
    PrintLine();
    while (Options.SourceList.size() < MaxSourceFiles) {
        Print("Enter Name of Basic Module");
        PrintNumber(static_cast<long long>(Options.SourceList.size() + 1));
        Print(": ");
        // Trimmed first, so a reply of blanks alone also ends the list.
        std::string reply = Trim(ReadLine(""));
        if (reply.empty()) break;
        std::string host, unmapped;
        // ResolveName goes first because it supplies the reason in unmapped that the help shows.
        // The list keeps the name as typed, not the host path.
        if (ResolveName(reply, host, unmapped) && FileCanBeRead(reply))
            Options.SourceList.push_back(reply);
        else
            ShowDirectoryHelp(reply, unmapped);
    }
    // Later steps need at least one source, so an empty list ends the run here, with the exit code
    // of a normal finish.
    if (Options.SourceList.empty()) {
        PrintLine("No files specified.  Program Terminated.");
        StopRun(ExitDone);
    }
}
