// Whole runs: command-line runs with and without CMDLINE.INF, the control
// file, bad input, ESC, pauses and the interactive dialogues.
#include "kestlin_fixture.h"

namespace {

// The usual source of these runs: one line outside any procedure and a granule of three lines, so
// a test can tell the combined file, which holds all four, from FOO.SQ4, which lacks PRINT 1. A
// test writes it with a control file, starts kestlin with a master name or a key script, and then
// compares the exit status, the output and the files left. Status 0 is a finished or abandoned
// run, 1 an error, and 3 a key script that ran out while the program still wanted a key.
const Lines OneSub{"PRINT 1", "SUB Foo", "  x = 1", "END SUB"};

TEST_F(KestlinTest, CommandLineWithoutCmdLineInfWritesTheCombinedFileOnly) {
    WriteLines("SRC.BAS", OneSub);
    WriteControlFile("MYLIB", {"SRC.BAS"});
    RunResult result = RunCommandLine("MYLIB");  // no keys: any question would end the run
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_TRUE(Has(result.Out, "AutoProcessing from command line\nKnown Files:    1 \n"));
    EXPECT_TRUE(Has(result.Out,
                    "MYLIB.DCL is not present.\nDECLARE statements will not be added to granules\n"
                    "NO COMMAND LINE DEFAULTS -- USING STANDARD PROCESSING OPTIONS\n"));
    EXPECT_FALSE(Has(result.Out, "  x = 1"));  // no listing
    ExpectFile("MYLIB.QB4", OneSub);
    // Comparing the whole directory also shows that no granule, batch or response file was
    // written.
    EXPECT_EQ(FileNames(), (std::set<std::string>{"MYLIB.MGF", "MYLIB.QB4", "SRC.BAS"}));
    // The granule is counted although it gets no file of its own.
    EXPECT_TRUE(Has(result.Out, "Granules processed:  1 \n"));
}

TEST_F(KestlinTest, CommandLineWithCmdLineInfTakesItsOptions) {
    WriteLines("SRC.BAS", OneSub);
    WriteControlFile("MYLIB", {"SRC.BAS"});
    // After the header come combined 0, automatic names 1, granules -1, seconds .0, slow down 0
    // and listing 1. Both 1 and -1 switch an option on, and the values may stand on lines of their
    // own as well as between commas.
    WriteLines("CMDLINE.INF", {"REM $INCLUDE: 'X.BI'", "0", "1", "-1", ".0", "0", "1"});
    RunResult result = RunCommandLine("MYLIB");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_FALSE(Exists("MYLIB.QB4"));
    // The header line opens the granule file, and PRINT 1, which lies outside the procedure, is
    // not in it.
    ExpectFile("FOO.SQ4", {"REM $INCLUDE: 'X.BI'", "SUB Foo", "  x = 1", "END SUB"});
    EXPECT_TRUE(Has(result.Out, "REM $INCLUDE: 'X.BI'\nSUB Foo\n  x = 1\nEND SUB\n"));  // listed
}

TEST_F(KestlinTest, MasterNameLosesItsExtension) {
    WriteLines("SRC.BAS", OneSub);
    WriteControlFile("MYLIB", {"SRC.BAS"});
    RunResult result = RunCommandLine("MYLIB.BAS");
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The control file is found only because the extension is cut before .MGF is added: MYLIB.BAS
    // leads to MYLIB.MGF.
    EXPECT_TRUE(Has(result.Out, "EXTENSION TRUNCATED FILE NAME IS: MYLIB\n"));
    ExpectFile("MYLIB.QB4", OneSub);
}

TEST_F(KestlinTest, MasterNameInAnotherDirectoryKeepsItsDirectories) {
    MakeDirectory("work");
    WriteLines("LIB/SRC.BAS", OneSub);
    // The source is named from the directory the run starts in, "work", and not from the one that
    // holds the control file.
    WriteControlFile("LIB/X", {"..\\LIB\\SRC.BAS"});
    RunResult result = Run({"kestlin", {"..\\LIB\\X"}}, "work");
    ASSERT_EQ(result.Status, 0) << result.Err << result.Out;
    // The dots of "..\" belong to a directory and must not be taken for the start of an extension.
    EXPECT_FALSE(Has(result.Out, "EXTENSION TRUNCATED"));
    // The combined file goes beside the control file, not into "work".
    ExpectFile("LIB/X.QB4", OneSub);
}

TEST_F(KestlinTest, CommandLineWithoutControlFileAborts) {
    RunResult result = RunCommandLine("NOSUCH\\LIB");
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(Has(result.Out,
                    "Command Line Processing Error -- .MGF FILE NOT FOUND -- ABORTING . . .\n"));
    // The failed run must not create the directory it was pointed at.
    EXPECT_FALSE(Exists("NOSUCH"));
}

TEST_F(KestlinTest, InteractiveMasterNameInMissingDirectoryIsAOneLineError) {
    RunResult result = RunInteractive("yNOSUCH\\LIB{ENTER}");
    EXPECT_EQ(result.Status, 1);
    // Comparing the whole error output proves that it is one line. A missing directory ends even
    // an interactive run, whereas a missing control file in a usable directory only starts a new
    // one.
    EXPECT_EQ(result.Err, "kestlin: Error: cannot use NOSUCH\\LIB: path not found\n");
}

// The master names the batch, its CALL, BC's and LIB's files: a name DOS
// cannot hold whole, or whose lines pass 127 characters, is refused at its
// question and asked again; on the command line it ends the run.
TEST_F(KestlinTest, MasterNamesTheBuildCannotUseAreRefused) {
    WriteLines("SRC.BAS", OneSub);
    WriteControlFile("MYLIB", {"SRC.BAS"});
    // Each part fits 8.3, so length alone can refuse this name. The batch line "IF ERRORLEVEL 4
    // Echo NAME.QB4 Failed To Compile!>>Error.Rpt" has 55 characters besides the name, and 55 + 73
    // = 128.
    const std::string longPath =
        "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\"
        "GGGGGGGG\\HHHHHHHH\\X";  // 73 characters: a 128-character line
    // Nearly every name breaks a different rule. LPT1.BAS and .BAS are judged after the extension
    // is cut, as a device and as an empty name; BAD DIR\LIB has its blank in a directory part.
    const char* refused[] = {"LONGMASTERNAME", "MY LIB", "100%",         "A-B", "A&B", "CON",
                             "LPT1.BAS",       "X+Y",    "BAD DIR\\LIB", ".BAS"};
    std::string keys = "y";
    for (const char* name : refused) keys += std::string(name) + "{ENTER}";
    keys += longPath + "{ENTER}MYLIB{ENTER}";
    RunResult result = RunInteractive(keys);
    EXPECT_EQ(result.Status, 3) << result.Err;  // the key script ends after the master name
    for (std::string name : refused) {
        // Without ".BAS" in the name rfind returns npos and substr keeps it whole; ".BAS" itself
        // becomes empty, so the expected text then starts at the line break.
        name = name.substr(0, name.rfind(".BAS"));  // the extension is cut first
        EXPECT_TRUE(
            Has(result.Out, name + "\nNot a plain DOS name (8.3 in each part, no blank, % - &, "
                                   "device)\nMaster file name: "))
            << name;
    }
    // The accepted MYLIB follows directly, which shows that the question was asked again after the
    // long name.
    EXPECT_TRUE(Has(result.Out,
                    "\nToo long: a DOS command line holds at most 127 characters\n"
                    "Master file name: MYLIB\nKnown Files:"));
    // One name for each of the two refusals. On the command line there is nobody to ask again, so
    // the run ends with the name at the end of its error line.
    for (const std::string& name : {std::string("MY LIB"), longPath}) {
        RunResult line = RunCommandLine(name);
        EXPECT_EQ(line.Status, 1) << name;
        EXPECT_TRUE(Has(line.Err, ": " + name + "\n")) << line.Err;
    }
}

struct BadFileCase {
    const char* Title;
    const char* File;
    // A std::string and not a char pointer, because the contents may hold character 0.
    std::string Bytes;
    const char* Error;
};

// The rows with character 0 pass a length, since a string built from the literal alone would stop
// at the first zero. It must be counted again when the text changes: 9 + 10 + 9 = 28 for the body
// line that ends in a zero. The short control file promises three names and gives one; the short
// CMDLINE.INF has two of its six values.
const BadFileCase BadFiles[] = {
    {"control file ends early", "MYLIB.MGF", CrLf({" 3 ", "SRC.BAS"}),
     "kestlin: Error: cannot read MYLIB.MGF: input past end of file\n"},
    {"CMDLINE.INF ends early", "CMDLINE.INF", CrLf({"REM", "1,1"}),
     "kestlin: Error: cannot read CMDLINE.INF: input past end of file\n"},
    {"empty CMDLINE.INF", "CMDLINE.INF", "",
     "kestlin: Error: cannot read CMDLINE.INF: input past end of file\n"},
    {"source that is not text", "SRC.BAS", std::string("\xFC\x00\x01SUB\x00\r\n", 8),
     "kestlin: Error: cannot read SRC.BAS: not a text file (save it as text)\n"},
    {"character 0 in a granule's body", "SRC.BAS",
     std::string("SUB Foo\r\n  x = 1\x00\r\nEND SUB\r\n", 28),
     "kestlin: Error: cannot read SRC.BAS: not a text file (save it as text)\n"},
    {"character 0 opening a body line", "SRC.BAS",
     std::string("SUB Foo\r\n\x00x\r\nEND SUB\r\n", 22),
     "kestlin: Error: cannot read SRC.BAS: not a text file (save it as text)\n"},
};

class KestlinBadFile : public KestlinTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(KestlinBadFile, EndsWithOneLineError) {
    WriteControlFile("MYLIB", {"SRC.BAS"});
    WriteLines("SRC.BAS", OneSub);
    WriteCmdLine("");
    // Must come after the valid files are written: it replaces one of them, so the file of the row
    // is the only thing wrong with the run.
    WriteFile(GetParam().File, GetParam().Bytes);
    RunResult result = RunCommandLine("MYLIB");
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, GetParam().Error);
}

INSTANTIATE_TEST_SUITE_P(Cases, KestlinBadFile, ::testing::ValuesIn(BadFiles),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(KestlinTest, MissingSourceFileEndsTheRun) {
    WriteControlFile("MYLIB", {"GONE.BAS"});
    RunResult result = RunCommandLine("MYLIB");
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "kestlin: Error: cannot open GONE.BAS: file not found\n");
}

TEST_F(KestlinTest, ControlFileOfMoreThan20NamesUsesTheFirst20) {
    Lines names;
    for (int n = 1; n <= 25; ++n) {
        std::string name = "S" + std::to_string(n) + ".BAS";
        names.push_back(name);
        // All 25 files exist, so the last five are missing from the result because of the limit
        // and not because they could not be opened.
        WriteLines(name, {"PRINT " + std::to_string(n)});
    }
    WriteControlFile("MYLIB", names);
    RunResult result = RunCommandLine("MYLIB");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_TRUE(
        Has(result.Out,
            "Known Files:    20 \nMYLIB.MGF lists 25 files; only the first 20 are used.\n"));
    // The sources are joined in the order of the control file, not sorted by name: S2 comes before
    // S10.
    Lines expected;
    for (int n = 1; n <= 20; ++n) expected.push_back("PRINT " + std::to_string(n));
    ExpectFile("MYLIB.QB4", expected);
}

TEST_F(KestlinTest, ControlFileFieldsMayBeQuotedOrCommaSeparated) {
    WriteLines("A.BAS", {"PRINT 1"});
    WriteLines("B C.BAS", {"PRINT 2"});
    // Written by hand because WriteControlFile puts each field on a line of its own. The blanks
    // around the count are ignored, and the quotes keep the blank inside B C.BAS.
    WriteLines("MYLIB.MGF", {" 2 ,A.BAS", "  \"B C.BAS\"", ""});
    ASSERT_EQ(RunCommandLine("MYLIB").Status, 0);
    ExpectFile("MYLIB.QB4", {"PRINT 1", "PRINT 2"});
}

// The run fails: a combined file of an earlier run stays as it was, not cut
// to the granules read before the limit.
TEST_F(KestlinTest, MoreThan250GranulesEndTheRunWithTheOldCombinedFileKept) {
    WriteLines("MYLIB.QB4", {"an earlier run"});
    Lines source;
    // One procedure more than the limit of 250.
    for (int n = 1; n <= 251; ++n) {
        source.push_back("SUB P" + std::to_string(n));
        source.push_back("END SUB");
    }
    WriteLines("SRC.BAS", source);
    WriteControlFile("MYLIB", {"SRC.BAS"});
    RunResult result = RunCommandLine("MYLIB");
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(Has(result.Out, "Granule Files exceeded maximum granule count of  250 \n"));
    ExpectFile("MYLIB.QB4", {"an earlier run"});
    EXPECT_FALSE(Exists("MYLIB.QB4.$$$"));
}

// A run that fails after `Granules` procedures: at the limit (the 251st start),
// or at a second source that is missing, with as many granules before it as
// fill one group of renames, one more, or two. Every granule read is written
// whole under its name; the combined file of an earlier run stays.
struct HeldCase {
    // How many procedures are read whole before the run fails, and so how many granule files must
    // exist afterwards.
    int Granules;
    // True fails the run with one more SUB; false fails it with a second source, GONE.BAS, that
    // does not exist.
    bool AtTheLimit;
};

class KestlinFailedRun : public KestlinTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(KestlinFailedRun, WritesEveryGranuleReadWhole) {
    const HeldCase& c = GetParam();
    WriteLines("MYLIB.QB4", {"an earlier run"});
    Lines source;
    // At the limit the source gets one procedure more than Granules, so that 250 gives 251 starts
    // and the last one stops the run.
    for (int n = 1; n <= c.Granules + (c.AtTheLimit ? 1 : 0); ++n)
        source.insert(source.end(),
                      {"SUB P" + std::to_string(n), "  PRINT " + std::to_string(n), "END SUB"});
    WriteLines("SRC.BAS", source);
    WriteControlFile("MYLIB", c.AtTheLimit ? Lines{"SRC.BAS"} : Lines{"SRC.BAS", "GONE.BAS"});
    // The default items switch on granule files and automatic names; without CMDLINE.INF only the
    // combined file would be made.
    WriteCmdLine("");
    RunResult result = RunCommandLine("MYLIB");
    EXPECT_EQ(result.Status, 1);
    for (int n = 1; n <= c.Granules; ++n) {
        std::string number = std::to_string(n);
        // The empty first line is the empty header from WriteCmdLine, which is written even when
        // it holds nothing.
        ExpectFile("P" + number + ".SQ4", {"", "SUB P" + number, "  PRINT " + number, "END SUB"});
    }
    // At the limit this is P251, whose start was met but which must get no file.
    EXPECT_FALSE(Exists("P" + std::to_string(c.Granules + 1) + ".SQ4"));
    ExpectFile("MYLIB.QB4", {"an earlier run"});
    // Looks at the whole directory, so a temporary file left under any name is caught, not just
    // that of the combined file.
    for (const auto& entry : std::filesystem::directory_iterator(Directory))
        EXPECT_NE(entry.path().extension(), ".$$$") << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Cases, KestlinFailedRun,
                         ::testing::Values(HeldCase{250, true}, HeldCase{64, false},
                                           HeldCase{65, false}, HeldCase{128, false}),
                         [](const auto& info) {
                             // Built from the values, as in 250AtTheLimit or 64ThenAMissingSource,
                             // so two rows must not hold the same pair.
                             return std::to_string(info.param.Granules) +
                                    (info.param.AtTheLimit ? "AtTheLimit" : "ThenAMissingSource");
                         });

TEST_F(KestlinTest, EscAbortsAndTheGranuleBeingReadGetsNoFile) {
    WriteLines("SRC.BAS", OneSub);
    WriteControlFile("MYLIB", {"SRC.BAS"});
    WriteCmdLine("");
    // The polls of PRINT 1 and SUB Foo find no key; the next one finds ESC.
    RunResult result = RunCommandLine("MYLIB", "{IDLE 2}{ESC}xy");
    // Stopping by choice is not an error, so the status is 0.
    EXPECT_EQ(result.Status, 0);
    EXPECT_TRUE(Has(result.Out, "Abort Processing? Yes\n"));
    EXPECT_FALSE(Exists("FOO.SQ4"));
    // The combined file holds the lines before the one whose poll found ESC, so that poll comes
    // before its line is written. Unlike a failed run, an abandoned one does leave its partial
    // combined file.
    ExpectFile("MYLIB.QB4", {"PRINT 1", "SUB Foo"});
}

TEST_F(KestlinTest, EscAnsweredNoGoesOn) {
    WriteLines("SRC.BAS", OneSub);
    WriteControlFile("MYLIB", {"SRC.BAS"});
    WriteCmdLine("");
    // ESC waits at the very first poll; after "n" the run must lose no line of the source.
    RunResult result = RunCommandLine("MYLIB", "{ESC}n");
    EXPECT_EQ(result.Status, 0);
    EXPECT_TRUE(Has(result.Out, "Abort Processing? No\n"));
    ExpectFile("FOO.SQ4", {"", "SUB Foo", "  x = 1", "END SUB"});
}

struct PauseCase {
    // The time the program's clock shows at the start of the run.
    const char* Clock;
    const char* Items;  // CMDLINE.INF after its header line
    const char* Time;
    const char* Rate;
};

// In the first row three pauses of .5 make 1.5 seconds, and 4 lines / 1.5 = 2.67. The second row
// has the same pauses but passes midnight, where a plain difference of times of day would turn
// negative. In the third, 3 x .25 = .75 is shown as 0.8. The last has no time to divide by, so its
// rate reads n/a.
const PauseCase Pauses[] = {
    // Slow down: one pause for the outside line, one for each body line.
    {"2026-01-02 03:04:05", "1,1,0,.5,1,0", "Processing Time:    1.5 seconds",
     "Lines/second:      2.67"},
    {"2026-01-02 23:59:59", "1,1,0,.5,1,0", "Processing Time:    1.5 seconds",
     "Lines/second:      2.67"},
    // Listing pauses after the start line and each body line.
    {"2026-01-02 03:04:05", "1,1,0,.25,0,1", "Processing Time:    0.8 seconds",
     "Lines/second:      5.34"},
    {"2026-01-02 03:04:05", "1,1,0,0,1,0", "Processing Time:    0.0 seconds",
     "Lines/second:       n/a"},
};

class KestlinPause : public KestlinTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(KestlinPause, PausesLastSlowSecondsEach) {
    WriteLines("SRC.BAS", OneSub);
    WriteControlFile("MYLIB", {"SRC.BAS"});
    WriteLines("CMDLINE.INF", {"", GetParam().Items});
    // Built here because RunCommandLine has no parameter for the clock.
    ProgramRun run{"kestlin", {"MYLIB"}};
    run.Clock = GetParam().Clock;
    RunResult result = Run(run);
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The three lines are matched as one string, so the time, the count and the rate must follow
    // each other directly.
    EXPECT_TRUE(Has(result.Out, std::string(GetParam().Time) + "\nLines Processed:      4\n" +
                                    GetParam().Rate + "\n"))
        << result.Out;
}

INSTANTIATE_TEST_SUITE_P(Cases, KestlinPause, ::testing::ValuesIn(Pauses),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A source that cannot be opened stops the run with its status line in view.
TEST_F(KestlinTest, StatusLineShowsTheFirst52CharactersOfTheName) {
    // 56 + 4 = 60 characters, eight more than the status line shows, so the extension drops out of
    // view there while the error line still gives the whole name.
    std::string name = std::string(56, 'N') + ".BAS";
    WriteControlFile("MYLIB", {name});
    RunResult result = RunCommandLine("MYLIB");
    ASSERT_EQ(result.Status, 1) << result.Err;
    EXPECT_TRUE(Has(result.Out, "\n Processing: " + name.substr(0, 52) + "[ESC] to ABORT \n"))
        << result.Out;
    EXPECT_EQ(result.Err, "kestlin: Error: cannot open " + name + ": file not found\n");
}

// The interactive run: QB4 question (X and a cursor key only beep), master
// name asked again after an empty one, the source list with its directory
// help, a header line, the defaults kept, and the control file written.
TEST_F(KestlinTest, InteractiveRunBuildsItsControlFile) {
    WriteLines("A.BAS", {"SUB Foo", "END SUB"});
    WriteLines("B.BAS", {"PRINT 2"});
    // After "y" the lone Enter is the empty master name. X.BAS and PROG do not exist, A.BAS and
    // B.BAS do, and an empty reply closes the list. Then come the header line, "n" to changed
    // defaults, idle polls while processing, "y" to the control file and "n" to the batch.
    RunResult result = RunInteractive(
        "X{UP}y{ENTER}mylib{ENTER}X.BAS{ENTER}PROG{ENTER}A.BAS{ENTER}B.BAS{ENTER}{ENTER}"
        "yREM HDR{ENTER}n{IDLE 1000}yn");
    ASSERT_EQ(result.Status, 0) << result.Err << result.Out;
    const std::string& out = result.Out;
    EXPECT_TRUE(Has(out, "Are you working with QB4 or Greater? Yes\n"));
    EXPECT_TRUE(
        Has(out,
            "Master file name: \nNull Names aren't allowed.  Filename will be used for output .QB4 "
            "file\n"
            "Master file name: mylib\nmylib.MGF not found.  Processing new Control file.\n"));
    EXPECT_TRUE(Has(
        out, "Enter Name of Basic Module 1 : X.BAS\nX.BAS -- NOT FOUND \nDirectory: *.BAS A.BAS"));
    // The number is still 1: a name that was not found takes no place in the list.
    EXPECT_TRUE(Has(out,
                    "Enter Name of Basic Module 1 : PROG\nPROG -- NOT FOUND \nDirectory: PROG.* No "
                    "Matching files!.\n"));
    EXPECT_TRUE(
        Has(out, "Enter Name of Basic Module 2 : B.BAS\nEnter Name of Basic Module 3 : \n"));
    EXPECT_TRUE(Has(out, "Enter Text for Include Line: [e.g. REM INCLUDE: 'COMMON.H']\nREM HDR\n"));
    // The defaults list the source and write the combined file only.
    EXPECT_TRUE(Has(out, "REM HDR\nSUB Foo\nEND SUB\n"));
    EXPECT_TRUE(Has(out, "Write Control File: [mylib.MGF]? Yes\nFiles: 2 \n"));
    EXPECT_TRUE(Has(out,
                    "Write .BAT and .TXT file for Compiling and Buildlib @mylib.TXT ? No\n"
                    "Processing Completed . . .\n"));
    // The file keeps the case of the name as typed and has the form that WriteControlFile
    // produces: the count between blanks, the names, and an empty line.
    ExpectFile("mylib.MGF", {" 2 ", "A.BAS", "B.BAS", ""});
    // The header line is listed on the screen but does not enter the combined file.
    ExpectFile("mylib.QB4", {"SUB Foo", "END SUB", "PRINT 2"});
    EXPECT_FALSE(Exists("FOO.SQ4"));
}

// A source name on a drive that is not mapped cannot be opened: it reads as
// not found, the help names the variable to set, and the names typed so far
// are kept.
TEST_F(KestlinTest, SourceOnAnUnmappedDriveIsNotFound) {
    WriteLines("A.BAS", {"SUB Foo", "END SUB"});
    RunResult result =
        RunInteractive("y{ENTER}mylib{ENTER}A.BAS{ENTER}Q:Y.BAS{ENTER}{ENTER}nn{IDLE 1000}yn");
    ASSERT_EQ(result.Status, 0) << result.Err << result.Out;
    // The number stays at 2, so A.BAS is kept and the empty reply that follows closes a list of
    // one.
    EXPECT_TRUE(Has(result.Out,
                    "Enter Name of Basic Module 2 : Q:Y.BAS\nQ:Y.BAS -- NOT FOUND \n"
                    "Directory: Q:*.BAS No Matching files!.\n"
                    "(drive Q: is not mapped; set BBSTOOLS_DRIVE_Q)\n"
                    "Enter Name of Basic Module 2 : \n"))
        << result.Out;
    ExpectFile("mylib.QB4", {"SUB Foo", "END SUB"});
}

TEST_F(KestlinTest, SourceListStopsAt20Names) {
    std::string keys = "yMYLIB{ENTER}";
    for (int n = 1; n <= 20; ++n) {
        WriteLines("S" + std::to_string(n) + ".BAS", {"PRINT " + std::to_string(n)});
        keys += "S" + std::to_string(n) + ".BAS{ENTER}";
    }
    // No empty reply is typed here, because the list closes itself after the twentieth name; an
    // extra Enter would fall to the next question and shift the rest.
    keys += "nn{IDLE 1000}yn";
    RunResult result = RunInteractive(keys);
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_TRUE(Has(result.Out, "Enter Name of Basic Module 20 : S20.BAS\n"));
    EXPECT_FALSE(Has(result.Out, "Module 21"));
    EXPECT_TRUE(Has(result.Out, "Files: 20 \n"));
}

TEST_F(KestlinTest, NoSourceNamesEndTheRun) {
    RunResult result = RunInteractive("yMYLIB{ENTER}{ENTER}");
    // Giving no names is a way to leave, not an error.
    EXPECT_EQ(result.Status, 0);
    EXPECT_TRUE(Has(result.Out,
                    "Enter Name of Basic Module 1 : \nNo files specified.  Program Terminated.\n"));
    EXPECT_FALSE(Exists("MYLIB.QB4"));
}

// Changing the defaults: a slow-down of .2 seconds lists the source without
// asking; no slow-down asks whether to list it.
TEST_F(KestlinTest, ChangeDefaultsDialogue) {
    WriteLines("A.BAS", {"PRINT 1"});
    WriteControlFile("MYLIB", {"A.BAS"});
    // The last "y" before .2 accepts the slow-down, whose seconds are asked next. The listing
    // question is then skipped, so no answer for it may stand in the script.
    RunResult slow = RunInteractive("yMYLIB{ENTER}nyyyyy.2{ENTER}{IDLE 1000}nn");
    ASSERT_EQ(slow.Status, 0) << slow.Err << slow.Out;
    EXPECT_TRUE(Has(slow.Out,
                    "Do you wish to Slow Down Processing for easier viewing? Yes\n"
                    "Number of Seconds to wait on each line output(e.g. .2)? ? .2\n"
                    "The colors used to display file contents have the following meaning:\n"));
    EXPECT_TRUE(Has(slow.Out, "Processing Time:    0.2 seconds\n"));  // one outside line
    // Here the last two "n" refuse the slow-down and then the listing, which is asked only in this
    // case.
    RunResult quick = RunInteractive("yMYLIB{ENTER}nyynnnn{IDLE 1000}nn");
    ASSERT_EQ(quick.Status, 0) << quick.Err << quick.Out;
    EXPECT_TRUE(Has(quick.Out, "Create MYLIB.QB4? Yes\n"));
    EXPECT_TRUE(Has(quick.Out, "Do you want the program to do automatic file naming?No\n\n"));
    EXPECT_TRUE(Has(quick.Out, "Do you wish to have code listed to screen while processing? No\n"));
}

// Without automatic names the reply names the file: "." appended when it has
// none; an empty reply takes the proposal. A repeated granule name is asked
// for its own file. A reply the batch or LIB would misread, or whose module
// (the stem) is in use, is refused in one line and asked again. The polls
// made while processing find no key before each reply.
TEST_F(KestlinTest, NamesTypedForGranules) {
    // Four granules, the last with the name of the second, so that it meets the question for
    // repeated names.
    WriteLines("A.BAS", {"SUB MySub", "END SUB", "SUB Two", "END SUB", "SUB Three", "END SUB",
                         "SUB Two", "END SUB"});
    WriteControlFile("MYLIB", {"A.BAS"});
    const char* refused[] = {"C:\\LIB\\FOO.SQ4", "MY SUB.SQ4", "100%.SQ4", "A+B.SQ4",
                             "ABCDEFGHIJKL",     "CON.X",      "A&B.SQ4",  "."};
    std::string keys = "yMYLIB{ENTER}nyynnnn{IDLE 9}{ENTER}{IDLE 9}";
    // All of these are typed for TWO, the second granule, which finally takes FOO.SQ4.
    for (const char* reply : refused) keys += std::string(reply) + "{ENTER}";
    keys +=
        "FOO.SQ4{ENTER}{IDLE 9}mysub.sq4{ENTER}MYSUB{ENTER}MYLIB.SQ4{ENTER}THREE{ENTER}"
        "{IDLE 9}THREE.SQ4{ENTER}A-B.SQ4{ENTER}TWO2.SQ4{ENTER}{IDLE 1000}nyy{ENTER}{ENTER}";
    RunResult result = RunInteractive(keys);
    ASSERT_EQ(result.Status, 0) << result.Err << result.Out;
    EXPECT_TRUE(Has(result.Out,
                    "Granule: MYSUB                                    Filename: MYSUB.SQ4\n"
                    "Enter Complete Name for granule's output file or \u25c4\u2500\u2518: ? \n"));
    for (const char* reply : refused)
        EXPECT_TRUE(Has(result.Out,
                        std::string(reply) +
                            "\nNot a plain DOS file name (8.3, no blank, % - &, device): " + reply +
                            "\nEnter Complete Name"))
            << reply;
    // The comparison ignores case: mysub.sq4 meets the MYSUB.SQ4 accepted for the first granule.
    EXPECT_TRUE(Has(result.Out, "mysub.sq4 is already in use.\nEnter Complete Name"));
    // The file name would differ, but the stem is the same and both would compile to MYSUB.OBJ.
    EXPECT_TRUE(Has(result.Out, "MYSUB. is already in use.\nEnter Complete Name"));
    // The stem of the master counts as taken from the start, since the combined file compiles to
    // MYLIB.OBJ.
    EXPECT_TRUE(Has(result.Out, "MYLIB.SQ4 is already in use.\nEnter Complete Name"));
    EXPECT_TRUE(Has(result.Out,
                    "Granule: TWO                                     \n"
                    "Granule Name already in use. Assign Output Filename: THREE.SQ4\n"
                    "THREE.SQ4 is already in use.\n"
                    "Granule Name already in use. Assign Output Filename: A-B.SQ4\n"
                    "Not a plain DOS file name (8.3, no blank, % - &, device): A-B.SQ4\n"
                    "Granule Name already in use. Assign Output Filename: TWO2.SQ4\n"));
    // The lines follow the order of the granules in the source. THREE. keeps its bare dot when
    // compiled and deleted, while its object is THREE.OBJ.
    ExpectFile("MYLIB.BAT",
               {"BC MYSUB.SQ4 ;",
                "IF ERRORLEVEL 4 GOTO ABORT",
                "BC FOO.SQ4 ;",
                "IF ERRORLEVEL 4 GOTO ABORT",
                "BC THREE. ;",
                "IF ERRORLEVEL 4 GOTO ABORT",
                "BC TWO2.SQ4 ;",
                "IF ERRORLEVEL 4 GOTO ABORT",
                "BC MYLIB.QB4 ;",
                "LIB MYLIB/QU;",
                "IF ERRORLEVEL 4 GOTO ABORT",
                "DEL NEWLIB.LIB",
                "LIB @MYLIB.TXT",
                "echo off",
                "Echo If you wish to preserve the .SQ4, .FN4, and .OBJ Files used; Press ^C",
                "Pause",
                "Del MYSUB.SQ4",
                "Del MYSUB.OBJ",
                "Del FOO.SQ4",
                "Del FOO.OBJ",
                "Del THREE.",
                "Del THREE.OBJ",
                "Del TWO2.SQ4",
                "Del TWO2.OBJ",
                "GOTO OK",
                ":Abort",
                "Echo Off",
                "Echo Compile error -- Batch halted",
                ":OK"});
    ExpectFile("MYLIB.TXT", {"NEWLIB", "Y", "+MYSUB+FOO+THREE+TWO2,,,BQLB40.LIB /QU;"});
}

// NO_COLOR counts only when it holds a value.
TEST_F(KestlinTest, HelpBackgroundIsBlackWithoutColours) {
    WriteLines("A.BAS", {"PRINT 1"});
    WriteControlFile("MYLIB", {"A.BAS"});
    const struct {
        Environment Env;
        bool Colour;
    } cases[] = {{{}, true}, {{{"NO_COLOR", ""}}, true}, {{{"NO_COLOR", "1"}}, false}};
    for (const auto& [env, colour] : cases) {
        SCOPED_TRACE(env.empty() ? "NO_COLOR unset" : "NO_COLOR=" + env[0].second);
        // The script ends at the question whether to halt, so the program stops with the help text
        // still on its screen.
        RunResult result = RunInteractive("yMYLIB{ENTER}nn{IDLE 1000}ny", env);
        ASSERT_EQ(result.Status, 3);  // stopped at the halt question
        Lines rows = ScreenText(result.Screen);
        // Looks for the row by its text, so the help may move on the screen without breaking the
        // test.
        size_t row = 0;
        while (row < rows.size() && !Has(rows[row], "If next response is N")) ++row;
        // Stops here when the text is missing, before row is used to compute a position past the
        // last row.
        ASSERT_LT(row, rows.size());
        std::string attributes =
            result.Screen.substr(result.Screen.find("--\n") + 3 + row * 161, 2);
        // The first digit is the background and the second the text colour: 7 turns to 0, black,
        // while the 4 stays.
        EXPECT_EQ(attributes, colour ? "74" : "04");
    }
}

}  // namespace
