// The run: banner, QuickBASIC version, master name, control and declarations
// files, options, the loop over the source files, summary and closing prompts.
#include "flow.h"

#include <algorithm>
#include <string>

#include "banner.h"
#include "buildfiles.h"
#include "clock.h"
#include "console.h"
#include "dialogues.h"
#include "disk.h"
#include "filesearch.h"
#include "keyboard.h"
#include "names.h"
#include "numbers.h"
#include "runfiles.h"
#include "runstate.h"
#include "runtime.h"
#include "scanner.h"

namespace {

// Drives a whole run from banner to exit, either by asking questions or unattended when the
// command line holds a name. RunKestlin calls the steps in a fixed order, and they pass their
// results on through the shared Options: the master name leads to the control file, that or the
// dialogue gives the source list, and the list is scanned file by file. CombinedFile is opened
// before the scan and closed by the summary. The small routines at the end serve other modules
// that need a yes or no, an abort check or a pause.
constexpr double SecondsPerDay = 86400;

// An unattended run keeps the version setting it started with. Otherwise only No changes anything,
// by switching the extensions.
void AskQuickBasicVersion() {
    if (Options.CommandLineRun) return;
    Print("Are you working with QB4 or Greater? ");
    if (!AskYesNo()) SetExtensions(false);
    PrintLine();
}

// The extension is cut from the last part of the name only, so that a name
// such as ..\LIB\X keeps its directories.
size_t ExtensionStart(const std::string& name) {
    size_t last = name.find_last_of("\\/:");
    return name.find('.', last == std::string::npos ? 0 : last + 1);
}

// A name without a separator lies in the current directory and passes at once. The separator stays
// on the part tested, so "OUT\X" checks "OUT\" and "C:X" checks "C:". A drive that cannot be
// resolved ends the run here instead of returning false.
bool DirectoryOfNameExists(const std::string& name) {
    size_t last = name.find_last_of("\\/:");
    if (last == std::string::npos) return true;
    std::string hostPath, reason;
    if (!ResolveName(name.substr(0, last + 1), hostPath, reason)) FatalError(reason);
    return ReadableDirectoryEntries(hostPath, name.substr(0, last + 1)) != nullptr;
}

// The master name with its extension cut, as the message shows it.
std::string CutMasterName(std::string name) {
    // "..\LIB\X.MGF" becomes "..\LIB\X"; the message appears only when something was cut.
    size_t dot = ExtensionStart(name);
    if (dot != std::string::npos) {
        name.erase(dot);
        PrintLine("EXTENSION TRUNCATED FILE NAME IS: " + name);
    }
    return name;
}

// Why the batch and LIB cannot use a master name; empty when they can: each
// part plain, no build mark anywhere, its lines within a DOS command line.
std::string MasterNameFault(const std::string& name) {
    // The name ends up in batch lines and LIB commands, where % starts a variable and - and & are
    // operators, so directories are tested as well as the last part.
    if (!IsPlainDosPath(name) || std::any_of(name.begin(), name.end(), IsBuildMark))
        return "Not a plain DOS name (8.3 in each part, no blank, % - &, device)";
    if (!MasterNameFits(name)) return "Too long: a DOS command line holds at most 127 characters";
    return "";
}

// Stores a name only after MasterNameFault has accepted it. Unattended, there is nobody to ask
// again, so a fault ends the run; otherwise the prompt repeats.
void TakeMasterName() {
    std::string name;
    if (Options.CommandLineRun) {
        PrintLine("AutoProcessing from command line");
        name = CutMasterName(Trim(CommandTail()));
        std::string fault = MasterNameFault(name);
        if (!fault.empty()) FatalError(fault + ": " + name);
    } else {
        for (;;) {
            name = Trim(ReadLine("Master file name: "));
            if (name.empty()) {
                PrintLine(
                    "\aNull Names aren't allowed.  Filename will be used for output .QB4 file");
                continue;
            }
            name = CutMasterName(name);
            std::string fault = MasterNameFault(name);
            if (fault.empty()) break;
            PrintLine(fault);
        }
    }
    Options.MasterName = name;
    // An unattended run needs no such check: it must find its .MGF file under this name, and
    // TakeSourceList stops it if that fails.
    if (!Options.CommandLineRun && !DirectoryOfNameExists(name))
        FatalFileError("use", name, "path not found");
}

// An existing control file is used without asking in both kinds of run, so the source dialogue
// appears only when there is none.
void TakeSourceList() {
    std::string controlName = Options.MasterName + ".MGF";
    if (FileCanBeRead(controlName)) {
        ReadControlFile(controlName);
    } else if (Options.CommandLineRun) {
        PrintLine("Command Line Processing Error -- .MGF FILE NOT FOUND -- ABORTING . . .");
        StopRun(ExitFailed);
    } else {
        PrintLine(controlName + " not found.  Processing new Control file.");
        EnterSourceFiles();
    }
}

// Has to run before ReadCommandLineDefaults and ChooseOptions, whose values it would otherwise
// overwrite.
void SetStartOptions() {
    Options.WriteCombined = true;
    Options.WriteGranules = false;
    Options.AutoNaming = true;
    Options.SlowDown = false;
    Options.SlowSeconds = 0;
    Options.ListSource = !Options.CommandLineRun;
}

void AskHeaderLine() {
    SetColor(Red, Options.HelpBackground);
    PrintLine();
    PrintLine("A header line for including common block information should be entered here.");
    PrintLine("If you have a common block, it should be in a seperate file and named here.");
    Print("Header line example: '$INCLUDE: 'PROGRAM.HDR'");
    SetColor(White, Black);
    PrintLine();
    Print("Do you wish to insert a header line at the start of each granule? ");
    // No leaves Options.HeaderLine as it was; after Yes the text is stored as typed, without
    // trimming.
    if (!AskYesNo()) return;
    PrintLine("Enter Text for Include Line: [e.g. REM INCLUDE: 'COMMON.H']");
    Options.HeaderLine = ReadLine("");
}

// Splits every source file of the list; returns the seconds it took.
double ProcessSourceFiles() {
    // One combined file serves all the sources, so it is created once, ahead of the loop, and
    // stays open until ShowSummary closes it.
    if (Options.WriteCombined)
        CreateOutputFile(CombinedFile, Options.MasterName + Options.CombinedExt);
    double start = TimerSeconds();
    for (const std::string& name : Options.SourceList) {
        Locate(25, 1, 0);
        SetColor(BrightWhite, Red);
        // The two backslashes and the 50 blanks between them form a 52-character text field. With
        // 13 characters before it and 15 after, the line fills 80 columns.
        Print(FormatUsing(" Processing: \\" + std::string(50, ' ') + "\\[ESC] to ABORT ", {name}));
        Locate(24, 1);
        if (Options.ListSource) Print(std::string(80, ' '));
        SetColor(White, Black);
        if (Options.ListSource) PrintLine();
        TextFile source;
        std::string reason;
        // A source that cannot be opened ends the run, even if earlier ones in the list have been
        // split.
        if (!OpenTextFile(source, name, TextMode::Input, &reason))
            FatalFileError("open", name, reason);
        ScanSourceFile(source);
        CloseTextFile(source);
    }
    double elapsed = TimerSeconds() - start;
    // The clock starts again at midnight: a start at 86390 and an end at 20 give -86370, and
    // adding a day makes 30 seconds. This holds for runs shorter than a day.
    return elapsed < 0 ? elapsed + SecondsPerDay : elapsed;
}

// Besides printing the figures it closes CombinedFile, so it must come after the last source has
// been scanned.
void ShowSummary(double elapsed) {
    SetColor(BrightRed, Black);
    PrintLine(FormatUsing("Processing Time: ####.# seconds", {elapsed}));
    PrintLine(FormatUsing("Lines Processed: ##,###", {double(Options.LinesProcessed)}));
    // Too short a run for the clock to measure has no rate to show.
    if (elapsed > 0)
        PrintLine(FormatUsing("Lines/second:    ###.##",
                              {double(Options.LinesProcessed) / elapsed + 0.005}));
    else
        PrintLine("Lines/second:       n/a");
    if (Options.WriteCombined) CloseOutputFile(CombinedFile);
    SetColor(BrightWhite, Blue);
    Locate(25, 1);
    PrintLine(
        FormatUsing("\\" + std::string(78, ' ') + "\\", {"Source File Processing Completed."}));
    SetColor(BrightWhite, Black);
    Locate(24, 1, 1);
    PrintLine();
}

// The colours are explained only if source was listed; the granule count is shown in either case.
void ShowClosingLegend() {
    if (Options.ListSource) {
        SetColor(BrightWhite, Black);
        PrintLine("The colors used to display file contents had the following meaning:");
        const std::pair<int, const char*> legend[] = {
            {IncludeColor, "Include String, if defined."},
            {GranuleMarkColor, "Start/End of a Granule"},
            {LeftOutColor, "Text not included in any writes of modules to disk files."},
            {BodyColor, "Body of text in granule."}};
        for (const auto& [colour, text] : legend) {
            SetColor(colour, Black);
            PrintTab(5);
            PrintLine(text);
        }
    }
    PrintLine();
    SetColor(BrightRed, Black);
    PrintLine();
    Print("Granules processed: ");
    PrintNumber(static_cast<long long>(Options.GranuleCount));
    PrintLine();
}

// Reached only in an interactive run. Each file set is written right after its own Yes, so one can
// be had without the other.
void AskClosingQuestions() {
    SetColor(Yellow, Black);
    Print("Write Control File: [" + Options.MasterName + ".MGF]? ");
    SetColor(Brown, Black);
    if (AskYesNo()) WriteControlFile();
    SetColor(Yellow, Black);
    Print("Write .BAT and .TXT file for Compiling and Buildlib @" + Options.MasterName + ".TXT ? ");
    SetColor(Brown, Black);
    if (AskYesNo()) WriteBuildFiles();
    SetColor(Yellow, Black);
    PrintLine("Processing Completed . . .");
    SetColor(White, Black);
}

}  // namespace

void RunKestlin() {
    // Set before anything else because the version question, the master name and the start options
    // all branch on it.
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
    // StopRun ends the process, which keeps the promise of [[noreturn]] in the header.
    StopRun(ExitDone);
}

bool AskYesNo() { return AskYesOrNo({}); }

// No simply returns, and the caller carries on where it was. Yes ends with the same exit code as a
// finished run.
void AskAbort() {
    Locate(24, 1);
    Print("Abort Processing? ");
    if (AskYesNo()) StopRun(ExitDone);
}

void PollForAbort() {
    std::string key = PollKey();
    // The length test covers the empty string of no key waiting before key[0] is read. A key other
    // than ESC is taken and dropped.
    if (key.size() == 1 && key[0] == KeyEscape) AskAbort();
}

// Depends on SlowSeconds alone, not on SlowDown, so 0 means no wait whatever the switch says.
void LinePause() {
    if (Options.SlowSeconds > 0) Pause(Options.SlowSeconds);
}
