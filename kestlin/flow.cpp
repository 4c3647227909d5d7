// The run: banner, QuickBASIC version, master name, control and declarations
// files, options, the loop over the source files, summary and closing prompts.
#include "flow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "buildfiles.h"
#include "clock.h"
#include "console.h"
#include "dialogues.h"
#include "disk.h"
#include "fields.h"
#include "filesearch.h"
#include "keyboard.h"
#include "memory.h"
#include "names.h"
#include "numbers.h"
#include "runstate.h"
#include "runtime.h"
#include "scanner.h"

namespace {

constexpr double SecondsPerDay = 86400;

bool FileIsThere(const std::string& name) {
    int16_t flag = 0;
    FileExists(name, flag);
    return flag != 0;
}

void ShowBanner() {
    PrintLine(std::string(18, '\n'));
    SetColor(4, 0);
    PrintLine(std::string(36, ' ') + "KESTLIN");
    SetColor(31, 0);
    PrintLine("QuickBASIC library granule splitter");
    SetColor(14, 0);
    PrintLine("Splits QuickBASIC sources into one file for each SUB, FUNCTION and DEF FN,");
    PrintLine("writes a combined source of every procedure, a control file of the sources");
    PrintLine("that make up the library, and the batch and response files that build it.");
    PrintLine("");
    PrintLine("KESTLIN asks for what it needs; KESTLIN name runs unattended on the control");
    PrintLine("file name.MGF, with the options of CMDLINE.INF.");
    Options.HelpBackground = ConsoleHasColor() ? 7 : 0;
    SetColor(5, Options.HelpBackground);
    PrintLine();
    PrintLine("QB4+: Converts Fn's to Functions.");
    PrintLine("      Uses BC for Batch Compile.");
    PrintLine("      Removes Fn from imbedded Fn?????""?'s ");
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
    SetColor(7, 0);
    PrintLine();
}

void AskQuickBasicVersion() {
    if (Options.CommandLineRun) return;
    Print("Are you working with QB4 or Greater? ");
    if (!AskYesNo()) SetExtensions(false);
    PrintLine();
}

void ShowMasterNameHelp() {
    SetColor(4, Options.HelpBackground);
    PrintLine("You must enter a valid file name here.  The name references a file that is used ");
    PrintLine("to maintains a list of files that are to be processed. It is also the File name");
    PrintLine("used for naming " + Options.CombinedExt +
              ", .BAT, .TXT and .MGF file names that will be created.  This");
    PrintLine("should be a unique name referencing the library being created to avoid");
    PrintLine("overwriting valid files with those extensions.  It is also the name of the .DCL");
    PrintLine("that you may have created by saving the DECLARE statements created by QB4's");
    PrintLine("development environment.");
    Print("ALL EXTENSIONS are created by program. -- DON'T ASSIGN YOUR OWN EXTENSION");
    SetColor(7, 0);
    PrintLine();
}

// The extension is cut from the last part of the name only, so that a name
// such as ..\LIB\X keeps its directories.
size_t ExtensionStart(const std::string& name) {
    size_t last = name.find_last_of("\\/:");
    return name.find('.', last == std::string::npos ? 0 : last + 1);
}

bool DirectoryOfNameExists(const std::string& name) {
    size_t last = name.find_last_of("\\/:");
    if (last == std::string::npos) return true;
    std::string hostPath, reason;
    if (!ResolveName(name.substr(0, last + 1), hostPath, reason)) FatalError(reason);
    return DirectoryEntries(hostPath) != nullptr;
}

void TakeMasterName() {
    std::string name;
    if (Options.CommandLineRun) {
        PrintLine("AutoProcessing from command line");
        name = Trim(CommandTail());
    } else {
        for (;;) {
            name = Trim(ReadLine("Master file name: "));
            if (!name.empty()) break;
            PrintLine("\aNull Names aren't allowed.  Filename will be used for output .QB4 file");
        }
    }
    size_t dot = ExtensionStart(name);
    if (dot != std::string::npos) {
        name.erase(dot);
        PrintLine("EXTENSION TRUNCATED FILE NAME IS: " + name);
    }
    Options.MasterName = name;
    if (!Options.CommandLineRun && !DirectoryOfNameExists(name))
        FatalFileError("use", name, "path not found");
}

void ReadControlFile(const std::string& controlName) {
    FieldReader reader;
    OpenFieldFile(reader, controlName);
    double listed = std::max(0.0, std::round(ReadNumberField(reader)));
    int count = static_cast<int>(std::min<double>(listed, MaxSourceFiles));
    for (int n = 0; n < count; ++n) Options.SourceList.push_back(ReadTextField(reader));
    CloseFieldFile(reader);
    SetColor(14, 0);
    Print("Known Files:   ");
    PrintNumber(static_cast<long long>(count));
    PrintLine();
    if (listed > MaxSourceFiles)
        PrintLine(controlName + " lists" + NumberToText(static_cast<long long>(listed)) +
                  " files; only the first 20 are used.");
}

void TakeSourceList() {
    std::string controlName = Options.MasterName + ".MGF";
    if (FileIsThere(controlName)) {
        ReadControlFile(controlName);
    } else if (Options.CommandLineRun) {
        PrintLine("Command Line Processing Error -- .MGF FILE NOT FOUND -- ABORTING . . .");
        StopRun(ExitFailed);
    } else {
        PrintLine(controlName + " not found.  Processing new Control file.");
        EnterSourceFiles();
    }
}

// The procedure name of a DECLARE line: the word after SUB or FUNCTION.
std::string DeclaredName(const std::string& upper) {
    size_t keyword = upper.find_first_not_of(' ', 7);
    if (keyword == std::string::npos) return "";
    size_t keywordEnd = upper.find(' ', keyword);
    std::string word = upper.substr(keyword, keywordEnd - keyword);
    if ((word != "SUB" && word != "FUNCTION") || keywordEnd == std::string::npos) return "";
    size_t start = upper.find_first_not_of(' ', keywordEnd);
    if (start == std::string::npos) return "";
    return upper.substr(start, upper.find_first_of(" (", start) - start);
}

void ReadDeclarationsFile() {
    if (!Options.Qb4Mode) return;
    std::string name = Options.MasterName + ".DCL";
    if (!FileIsThere(name)) {
        SetColor(12, 0);
        PrintLine(Options.MasterName + ".DCL is not present.");
        PrintLine("DECLARE statements will not be added to granules");
        return;
    }
    TextFile file;
    std::string reason, line;
    if (!OpenTextFile(file, name, TextMode::Input, &reason)) StopOnFileError("open", name, reason);
    while (!TextAtEnd(file)) {
        ReadTextLine(file, line);
        ++Options.LinesProcessed;
        std::string declaration = Trim(line);
        std::string upper = UpperCase(declaration);
        if (upper.compare(0, 7, "DECLARE") != 0) continue;
        std::string procedure = DeclaredName(upper);
        if (procedure.empty() || Declarations.ByName.count(procedure)) continue;
        Declarations.ByName[procedure] = static_cast<int>(Declarations.Lines.size());
        Declarations.Lines.push_back(declaration);
    }
    CloseTextFile(file);
}

void SetStartOptions() {
    Options.WriteCombined = true;
    Options.WriteGranules = false;
    Options.AutoNaming = true;
    Options.SlowDown = false;
    Options.SlowSeconds = 0;
    Options.ListSource = !Options.CommandLineRun;
}

void ReadCommandLineDefaults() {
    if (!FileIsThere("CMDLINE.INF")) {
        PrintLine("NO COMMAND LINE DEFAULTS -- USING STANDARD PROCESSING OPTIONS");
        return;
    }
    FieldReader reader;
    OpenFieldFile(reader, "CMDLINE.INF");
    Options.HeaderLine = ReadWholeLineField(reader);
    Options.WriteCombined = ReadTruthField(reader);
    Options.AutoNaming = ReadTruthField(reader);
    Options.WriteGranules = ReadTruthField(reader);
    Options.SlowSeconds = ReadNumberField(reader);
    Options.SlowDown = ReadTruthField(reader);
    Options.ListSource = ReadTruthField(reader);
    CloseFieldFile(reader);
}

void AskHeaderLine() {
    SetColor(4, Options.HelpBackground);
    PrintLine();
    PrintLine("A header line for including common block information should be entered here.");
    PrintLine("If you have a common block, it should be in a seperate file and named here.");
    Print("Header line example: '$INCLUDE: 'PROGRAM.HDR'");
    SetColor(7, 0);
    PrintLine();
    Print("Do you wish to insert a header line at the start of each granule? ");
    if (!AskYesNo()) return;
    PrintLine("Enter Text for Include Line: [e.g. REM INCLUDE: 'COMMON.H']");
    Options.HeaderLine = ReadLine("");
}

// Splits every source file of the list; returns the seconds it took.
double ProcessSourceFiles() {
    if (Options.WriteCombined)
        CreateOutputFile(CombinedFile, Options.MasterName + Options.CombinedExt);
    double start = TimerSeconds();
    for (const std::string& name : Options.SourceList) {
        Locate(25, 1, 0);
        SetColor(15, 4);
        Print(FormatUsing(" Processing: \\" + std::string(50, ' ') + "\\[ESC] to ABORT ", {name}));
        Locate(24, 1);
        if (Options.ListSource) Print(std::string(80, ' '));
        SetColor(7, 0);
        if (Options.ListSource) PrintLine();
        TextFile source;
        std::string reason;
        if (!OpenTextFile(source, name, TextMode::Input, &reason))
            StopOnFileError("open", name, reason);
        ScanSourceFile(source);
        CloseTextFile(source);
    }
    double elapsed = TimerSeconds() - start;
    return elapsed < 0 ? elapsed + SecondsPerDay : elapsed;
}

void ShowSummary(double elapsed) {
    SetColor(12, 0);
    PrintLine(FormatUsing("Processing Time: ####.# seconds", {elapsed}));
    PrintLine(FormatUsing("Lines Processed: ##,###", {double(Options.LinesProcessed)}));
    // Too short a run for the clock to measure has no rate to show.
    if (elapsed > 0)
        PrintLine(FormatUsing("Lines/second:    ###.##",
                              {double(Options.LinesProcessed) / elapsed + 0.005}));
    else
        PrintLine("Lines/second:       n/a");
    if (Options.WriteCombined) CloseOutputFile(CombinedFile);
    SetColor(15, 1);
    Locate(25, 1);
    PrintLine(FormatUsing("\\" + std::string(78, ' ') + "\\", {"Source File Processing Completed."}));
    SetColor(15, 0);
    Locate(24, 1, 1);
    PrintLine();
}

void ShowClosingLegend() {
    if (Options.ListSource) {
        SetColor(15, 0);
        PrintLine("The colors used to display file contents had the following meaning:");
        const std::pair<int, const char*> legend[] = {
            {14, "Include String, if defined."},
            {9, "Start/End of a Granule"},
            {12, "Text not included in any writes of modules to disk files."},
            {7, "Body of text in granule."}};
        for (const auto& [colour, text] : legend) {
            SetColor(colour, 0);
            PrintTab(5);
            PrintLine(text);
        }
    }
    PrintLine();
    SetColor(12, 0);
    PrintLine();
    Print("Granules processed: ");
    PrintNumber(static_cast<long long>(Options.GranuleCount));
    PrintLine();
}

void AskClosingQuestions() {
    SetColor(14, 0);
    Print("Write Control File: [" + Options.MasterName + ".MGF]? ");
    SetColor(6, 0);
    if (AskYesNo()) WriteControlFile();
    SetColor(14, 0);
    Print("Write .BAT and .TXT file for Compiling and Buildlib @" + Options.MasterName + ".TXT ? ");
    SetColor(6, 0);
    if (AskYesNo()) WriteBuildFiles();
    SetColor(14, 0);
    PrintLine("Processing Completed . . .");
    SetColor(7, 0);
}

}  // namespace

void RunKestlin() {
    Options.CommandLineRun = !CommandTail().empty();
    ShowBanner();
    AskQuickBasicVersion();
    ShowMasterNameHelp();
    TakeMasterName();
    TakeSourceList();
    ReadDeclarationsFile();
    SetStartOptions();
    if (Options.CommandLineRun) {
        ReadCommandLineDefaults();
    } else {
        AskHeaderLine();
        ChooseOptions();
    }
    double elapsed = ProcessSourceFiles();
    ShowSummary(elapsed);
    ShowClosingLegend();
    if (!Options.CommandLineRun) AskClosingQuestions();
    StopRun(ExitDone);
}

bool AskYesNo() {
    for (;;) {
        std::string key = WaitKey();
        char answer = key.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))) : 0;
        if (answer == 'Y' || answer == 'N') {
            PrintLine(answer == 'Y' ? "Yes" : "No");
            return answer == 'Y';
        }
        Beep();
    }
}

void AskAbort() {
    Locate(24, 1);
    Print("Abort Processing? ");
    if (AskYesNo()) StopRun(ExitDone);
}

void PollForAbort() {
    std::string key = PollKey();
    if (key.size() == 1 && key[0] == KeyEscape) AskAbort();
}

void LinePause() {
    if (Options.SlowSeconds > 0) Pause(Options.SlowSeconds);
}

void WriteControlFile() {
    long long count = static_cast<long long>(Options.SourceList.size());
    Print("Files:");
    PrintNumber(count);
    PrintLine();
    TextFile file;
    CreateOutputFile(file, Options.MasterName + ".MGF");
    WriteTextLine(file, NumberToText(count) + " ");
    for (const std::string& name : Options.SourceList) WriteTextLine(file, name);
    WriteTextLine(file, "");
    CloseOutputFile(file);
}
