// The build-file writer.
#include "buildfiles.h"

#include <algorithm>

#include "console.h"
#include "flow.h"
#include "keyboard.h"
#include "numbers.h"
#include "runstate.h"

namespace {

// Asks for the compile settings and turns GranuleTable into a DOS batch file and a LIB response
// file. The answers travel in one BuildChoices value from the questions to the batch writer, while
// names, extensions and the QB4 switch come from the shared Options. The batch compiles each
// granule and the combined file, then runs LIB on the response file, so both files must name the
// same modules. Line lengths are tested before anything is written, because DOS limits a command
// line.
struct BuildChoices {
    bool HaltOnError = false;
    std::string GranuleOptions;
    std::string CombinedOptions;
};

std::string CompileCommand() { return Options.Qb4Mode ? "BC " : "QB "; }

// ReadOptions measures with this function and WriteBatchFile writes with it, so the length tested
// is the length written. For AREA.FUN with /O in QB4 mode it gives "BC AREA.FUN /O;".
std::string CompileLine(const std::string& file, const std::string& options) {
    return CompileCommand() + file + " " + options + ";";
}

// The compile lines of these files with the options typed, asked again while
// one would be longer than a DOS command line.
std::string ReadOptions(const std::string& help, const std::vector<std::string>& files) {
    SetColor(Red, Options.HelpBackground);
    PrintLine();
    Print(help);
    SetColor(Brown, Black);
    PrintLine();
    for (;;) {
        std::string options = ReadLine("Options: ");
        // Starts at 0, so with no files in the list whatever options are typed are accepted.
        size_t longest = 0;
        for (const std::string& file : files)
            longest = std::max(longest, CompileLine(file, options).size());
        if (longest <= LongestCommandLine) return options;
        PrintLine("A DOS command line holds at most 127 characters: these options make one of" +
                  NumberToText(static_cast<long long>(longest)) + ".");
    }
}

BuildChoices AskBuildChoices() {
    BuildChoices choices;
    SetColor(Red, Options.HelpBackground);
    PrintLine();
    Print("If next response is N, the errors would be written to a file: ERROR.RPT");
    SetColor(White, Black);
    PrintLine();
    Print("Do you wish batch compiling to halt on a compile failure? ");
    choices.HaltOnError = AskYesNo();
    std::vector<std::string> granules;
    // Options are tested against each granule's file name, since the longest name decides whether
    // the line fits.
    for (const GranuleEntry& granule : GranuleTable) granules.push_back(granule.OutputFile);
    choices.GranuleOptions =
        ReadOptions("You may enter compiler options to add to each granule's compile.", granules);
    choices.CombinedOptions =
        ReadOptions("You may enter compiler options to add USER/QLB compile. (/D recommended)",
                    {TrimRight(Options.MasterName) + Options.CombinedExt});
    return choices;
}

// IF ERRORLEVEL 4 holds for exit codes of 4 and above, so lower codes let the batch go on. The
// reporting form appends to Error.Rpt with >>, which keeps the failures already noted.
std::string ErrorLine(const BuildChoices& choices, const std::string& failingName) {
    if (choices.HaltOnError) return "IF ERRORLEVEL 4 GOTO ABORT";
    return "IF ERRORLEVEL 4 Echo " + failingName + " Failed To Compile!>>Error.Rpt";
}

// The module's object file, which the compiler writes in the current directory.
std::string ObjectFileName(const std::string& module) {
    // With no separator the whole name is used; "C:\OUT\AREA" gives "AREA.OBJ".
    size_t last = module.find_last_of("\\/:");
    return module.substr(last == std::string::npos ? 0 : last + 1) + ".OBJ";
}

void WriteBatchFile(const BuildChoices& choices) {
    const std::string master = TrimRight(Options.MasterName);
    const std::string combined = master + Options.CombinedExt;
    TextFile file;
    CreateOutputFile(file, Options.MasterName + ".BAT");
    for (const GranuleEntry& granule : GranuleTable) {
        WriteTextLine(file, CompileLine(granule.OutputFile, choices.GranuleOptions));
        WriteTextLine(file, ErrorLine(choices, granule.OutputFile));
    }
    WriteTextLine(file, CompileLine(combined, choices.CombinedOptions));
    WriteTextLine(file, Options.Qb4Mode ? "LIB " + Options.MasterName + "/QU;"
                                        : "Buildlib " + Options.MasterName + ";");
    WriteTextLine(file, ErrorLine(choices, combined));
    // LIB has to find no NEWLIB.LIB, because the "Y" in the response file answers its question
    // whether to create the library.
    WriteTextLine(file, "DEL NEWLIB.LIB");
    WriteTextLine(file, "LIB @" + Options.MasterName + ".TXT");
    WriteTextLine(file, "echo off");
    WriteTextLine(file, "Echo If you wish to preserve the " + Options.SubExt + ", " +
                            Options.FunctionExt + ", and .OBJ Files used; Press ^C");
    // The Del lines come after this stop, so ^C here keeps the granule and object files.
    WriteTextLine(file, "Pause");
    // Each granule's own two files go, and nothing else of that name.
    for (const GranuleEntry& granule : GranuleTable) {
        WriteTextLine(file, "Del " + granule.OutputFile);
        WriteTextLine(file, "Del " + ObjectFileName(ModuleName(granule.OutputFile)));
    }
    // GOTO OK carries a normal run past the error message; a halted one arrives at the label from
    // GOTO ABORT, having skipped the deletions. Batch labels match in either case.
    for (const char* line :
         {"GOTO OK", ":Abort", "Echo Off", "Echo Compile error -- Batch halted", ":OK"})
        WriteTextLine(file, line);
    CloseOutputFile(file);
}

void WriteResponseFile() {
    TextFile file;
    CreateOutputFile(file, Options.MasterName + ".TXT");
    WriteTextLine(file, "NEWLIB");
    WriteTextLine(file, "Y");
    std::vector<std::string> modules;
    for (const GranuleEntry& granule : GranuleTable)
        modules.push_back(ModuleName(granule.OutputFile));
    for (const std::string& line : ModuleListLines(modules, Options.Qb4Mode))
        WriteTextLine(file, line);
    CloseOutputFile(file);
}

}  // namespace

// Empty choices select the reporting form of ErrorLine, the longer one. Its fixed text takes 51
// characters, which leaves 76 for the master name and extension together.
bool MasterNameFits(const std::string& master) {
    return ErrorLine({}, master + Options.CombinedExt).size() <= LongestCommandLine;
}

// The search for "." starts after the last separator, so "..\LIB\AREA.SUB" gives "..\LIB\AREA". A
// name without one is returned whole.
std::string ModuleName(const std::string& outputFile) {
    size_t last = outputFile.find_last_of("\\/:");
    return outputFile.substr(0, outputFile.find('.', last == std::string::npos ? 0 : last + 1));
}

// Builds "+A+B" and breaks it with "&", LIB's continuation mark. With eight-letter names, five and
// their signs make 46 characters; the sixth makes 54, so "&" follows and a line of 55 is stored.
std::vector<std::string> ModuleListLines(const std::vector<std::string>& modules, bool qb4Mode) {
    std::vector<std::string> lines;
    std::string pending = "+";
    for (size_t k = 0; k < modules.size(); ++k) {
        pending += modules[k];
        if (k + 1 < modules.size())
            pending += pending.size() >= 50 ? "&" : "+";
        else
            pending += qb4Mode ? ",,,BQLB40.LIB /QU;" : ";";
        // Agrees with the choice of sign above: 50 characters plus "&" is 51 and goes out, 49 plus
        // "+" is 50 and stays open.
        if (pending.size() > 50) {
            lines.push_back(pending);
            pending = "+";
        }
    }
    // A lone "+" means the last line was already stored, or that there were no modules; either way
    // nothing is added.
    if (pending.size() > 1) lines.push_back(pending);
    return lines;
}

void WriteBuildFiles() {
    BuildChoices choices = AskBuildChoices();
    PrintLine("Writing: " + Options.MasterName + ".BAT");
    WriteBatchFile(choices);
    PrintLine("Writing: " + Options.MasterName + ".TXT");
    WriteResponseFile();
}
