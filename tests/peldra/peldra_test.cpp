// peldra end to end: names of a lookup file found in download directories
// made in the test, the batch file written, the append question and Escape.
#include "../downloadpaths/board.h"

namespace {

// Every test starts with directory A listed ahead of B and with Y.ZIP in both, so the directory in
// a batch line shows which one was searched first. X.ZIP is in B alone, so it is found only if the
// search goes on past A.
class PeldraTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        WritePaths({"U:\\A\\", "U:\\B\\"});
        MakeFileOfSize("U/B/X.ZIP", 10);
        MakeFileOfSize("U/A/Y.ZIP", 10);
        MakeFileOfSize("U/B/Y.ZIP", 10);
        // A full 8.3 name of 12 characters: the lookup line "ABCDEFGH.ZIPXY" finds it because a
        // name is read from the first 12 columns.
        MakeFileOfSize("U/A/ABCDEFGH.ZIP", 10);
    }
    // Runs peldra on LOOKUP.TXT; keys answer the questions after the lookup name.
    RunResult Peldra(const std::string& keys) const {
        // LOOKUP.TXT must be written by the test beforehand. The keys start with the output name;
        // if that file exists, one key for the append question comes next, then prefix and suffix,
        // each ended by Enter.
        return RunTool({.Program = "peldra", .Args = {"LOOKUP.TXT"}, .Keys = keys});
    }
};

TEST_F(PeldraTest, WritesACommandForEachFoundNameAndARemarkForTheRest) {
    // Seven lookup lines give six batch lines: the one starting with blanks and "|" leaves no
    // trace, while the empty one counts as a name that is missing.
    WriteFile("LOOKUP.TXT", CrLf({"X.ZIP        1234  07-29-93  a listing line", "   | skipped", "",
                                  "ABCDEFGH.ZIPXY", "NOPE.ZIP", "A>B|C", "Y.ZIP"}));
    RunResult result = Peldra("OUT.BAT{ENTER}COPY{ENTER}C:{ENTER}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    // In the remark "A>B|C" becomes "A_B_C", since a DOS shell reads ">" and "|" as redirection
    // and pipe. The report on the screen, checked below, keeps the name as it stood in the lookup
    // file.
    EXPECT_EQ(ReadFile("OUT.BAT"),
              CrLf({"COPY U:\\B\\X.ZIP C:", "REM Missing: ", "COPY U:\\A\\ABCDEFGH.ZIP C:",
                    "REM Missing: NOPE.ZIP", "REM Missing: A_B_C", "COPY U:\\A\\Y.ZIP C:"}));
    // The description column is 51 wide: "U:\A\" takes 5, so 46 blanks follow it.
    std::string blank51(51, ' ');
    EXPECT_NE(result.Out.find("Reading directory locations from GEN\\DLPATH.LST\n"
                              "    DIR#  Description\n"
                              "       1: U:\\A\\" +
                              blank51.substr(5) +
                              "\n"
                              "       2: U:\\B\\" +
                              blank51.substr(5) +
                              "\n"
                              "Name of output file:          OUT.BAT\n"
                              "Output to new file\n"
                              "Prefix command (EG.Copy ):    COPY\n"
                              "Suffix Command (EG. C:):      C:\n"
                              "Processing ... [Esc] aborts\n"
                              "Located: U:\\B\\X.ZIP\n"
                              "Missing File: \n"
                              "Located: U:\\A\\ABCDEFGH.ZIP\n"
                              "Missing File: NOPE.ZIP\n"
                              "Missing File: A>B|C\n"
                              "Located: U:\\A\\Y.ZIP\n"),
              std::string::npos)
        << result.Out;
    // The colours follow the "--" line of the screen dump, two hex digits for each of 80 cells and
    // a line end, so 161 characters a row. Rows count from 1: row 3 starts 322 characters in.
    size_t attributes = result.Screen.find("--\n") + 3;
    auto colourOfRow = [&](int row) {
        return result.Screen.substr(attributes + (row - 1) * 161, 2);
    };
    std::vector<std::string> screen = ScreenText(result.Screen);
    // Text mode attributes, background digit first: light magenta, light grey and light red, all
    // on black.
    const std::pair<const char*, const char*> colours[] = {
        {"Processing ...", "0D"}, {"Located: ", "07"}, {"Missing File: ", "0C"}};
    for (int row = 1; row <= 25; ++row) {
        for (const auto& [start, colour] : colours) {
            // Rows are picked by how they begin and not by number, so the check holds wherever the
            // report has scrolled to. Rows that start otherwise are passed over.
            if (screen[row - 1].rfind(start, 0) == 0) {
                EXPECT_EQ(colourOfRow(row), colour) << screen[row - 1];
            }
        }
    }
}

TEST_F(PeldraTest, EmptyPrefixAndSuffixKeepTheirBlanks) {
    WriteFile("LOOKUP.TXT", "X.ZIP");  // a last line without a line end
    ASSERT_EQ(Peldra("OUT.BAT{ENTER}{ENTER}{ENTER}").Status, 0);
    // The line is prefix, blank, path, blank, suffix. With both answers empty the two blanks
    // remain, one at either end.
    EXPECT_EQ(ReadFile("OUT.BAT"), " U:\\B\\X.ZIP \r\n");
}

TEST_F(PeldraTest, ExistingOutputIsAppendedToOrEmptiedAsAnswered) {
    WriteFile("LOOKUP.TXT", CrLf({"X.ZIP"}));
    struct Case {
        // The answers are single keys without Enter; what follows them is already the prefix. "x",
        // Escape and the down arrow are refused and the question waits on, so "xy" ends as "y"
        // does.
        std::string answers, shown, written;
    } cases[] = {
        {"xy",
         "OUT.BAT exists...     Append? You must enter a 'Y' (appends) or 'N' (overwrite) \nhere\n"
         "OUT.BAT exists...     Append? Yes... Will Append\n",
         "old line\r\nCOPY U:\\B\\X.ZIP \r\n"},
        {"n", "OUT.BAT exists...     Append? Output to new file\n", "COPY U:\\B\\X.ZIP \r\n"},
        {"Y", "Append? Yes... Will Append\n", "old line\r\nCOPY U:\\B\\X.ZIP \r\n"},
        {"{ESC}{DOWN}N", "Append? You must enter", "COPY U:\\B\\X.ZIP \r\n"},
    };
    for (const Case& c : cases) {
        // Each run changes the file, so the old line is put back before the next answer is tried.
        WriteFile("OUT.BAT", "old line\r\n");
        RunResult result = Peldra("OUT.BAT{ENTER}" + c.answers + "COPY{ENTER}{ENTER}");
        ASSERT_EQ(result.Status, 0) << c.answers << result.Err;
        EXPECT_NE(result.Out.find(c.shown), std::string::npos) << result.Out;
        EXPECT_EQ(ReadFile("OUT.BAT"), c.written) << c.answers;
    }
}

// DOS opens a device for these names, whatever the extension: a COPY line
// would hang on it or copy it. Found, they are written as missing, and the
// run fails naming them.
TEST_F(PeldraTest, FilesNamedLikeDevicesAreWrittenAsMissing) {
    // Small letters are among them, so the comparison with device names has to ignore case. X.ZIP
    // stands first to show that an ordinary file in the same run is still copied.
    const char* devices[] = {"NUL", "PRN", "LPT1", "CON.ZIP", "aux", "COM1.TXT", "clock$"};
    std::vector<std::string> lookup = {"X.ZIP"}, batch = {"COPY U:\\B\\X.ZIP C:"};
    for (const char* name : devices) {
        // The files are really there: an absent name would give the same remark, but without the
        // failure checked below.
        MakeFileOfSize(std::string("U/A/") + name, 10);
        lookup.push_back(name);
        batch.push_back(std::string("REM Missing: ") + name);
    }
    WriteFile("LOOKUP.TXT", CrLf(lookup));
    RunResult result = Peldra("OUT.BAT{ENTER}COPY{ENTER}C:{ENTER}");
    // A name found nowhere leaves the status at 0, as NOPE.ZIP does in the first test. A file that
    // was found and then left out makes it 1.
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("U:\\A\\NUL: found, but a batch line cannot name it"),
              std::string::npos)
        << result.Err;
    EXPECT_EQ(ReadFile("OUT.BAT"), CrLf(batch));
}

// A batch edited on the host may lack its last line end: the first new line
// must not join that line.
TEST_F(PeldraTest, AppendEndsAnUnendedLastLineFirst) {
    WriteFile("LOOKUP.TXT", CrLf({"X.ZIP"}));
    WriteFile("OUT.BAT", "@ECHO OFF");
    // "Y" answers the append question by itself, so the prefix typed here is "COPY" and not
    // "YCOPY".
    ASSERT_EQ(Peldra("OUT.BAT{ENTER}YCOPY{ENTER}C:{ENTER}").Status, 0);
    EXPECT_EQ(ReadFile("OUT.BAT"), "@ECHO OFF\r\nCOPY U:\\B\\X.ZIP C:\r\n");
}

TEST_F(PeldraTest, EscapeAbortsBetweenLinesKeepingWhatWasWritten) {
    WriteFile("LOOKUP.TXT", CrLf({"X.ZIP", "NOPE.ZIP", "Y.ZIP"}));
    struct Case {
        // The keyboard is looked at before each lookup line. With "{IDLE 2}" the looks before
        // X.ZIP and NOPE.ZIP find no key, and the one before Y.ZIP finds Escape, so two lines are
        // written.
        std::string waiting, written;
    } cases[] = {
        {"{ESC}", ""},  // before the first line
        {"{IDLE 2}{ESC}", CrLf({" U:\\B\\X.ZIP ", "REM Missing: NOPE.ZIP"})},
    };
    for (const Case& c : cases) {
        // An output file left by the case before would bring up the append question, which would
        // take the Enter meant for the prefix.
        std::filesystem::remove(PathOf("OUT.BAT"));
        RunResult result = Peldra("OUT.BAT{ENTER}{ENTER}{ENTER}" + c.waiting);
        ASSERT_EQ(result.Status, 0) << result.Err;
        EXPECT_NE(result.Out.find("Processing ... [Esc] aborts\n"), std::string::npos);
        EXPECT_NE(result.Out.find("User Abort . . .\n"), std::string::npos) << result.Out;
        // Y.ZIP must not even be looked up after the abort, so its name appears nowhere in the
        // report.
        EXPECT_EQ(result.Out.find("Y.ZIP"), std::string::npos) << result.Out;
        EXPECT_EQ(ReadFile("OUT.BAT"), c.written) << c.waiting;
    }
}

TEST_F(PeldraTest, OutputNamingTheLookupFileIsRefused) {
    std::string lookup = CrLf({"X.ZIP"});
    WriteFile("LOOKUP.TXT", lookup);
    // The last spelling below passes through SUB, which has to exist for the path to lead back to
    // the lookup file.
    MakeDirectory("SUB");
    for (const char* output :
         {"LOOKUP.TXT", "lookup.txt", ".\\Lookup.Txt", "SUB\\..\\LOOKUP.TXT"}) {
        // The keys after the name would answer the append question, prefix and suffix. A run that
        // wrongly took the name would thus go on to the end and change LOOKUP.TXT, which the last
        // check would show.
        RunResult result = Peldra(std::string(output) + "{ENTER}y{ENTER}{ENTER}");
        EXPECT_EQ(result.Status, 1) << output;
        EXPECT_EQ(result.Err, std::string("peldra: Error: ") + output +
                                  " is the lookup file; name another output file\n");
        EXPECT_EQ(ReadFile("LOOKUP.TXT"), lookup) << output;
    }
}

TEST_F(PeldraTest, RunStoppedBeforeTheEndLeavesTheOutputAsItWas) {
    WriteFile("LOOKUP.TXT", CrLf({"X.ZIP"}));
    WriteFile("OUT.BAT", "old line\r\n");
    RunResult result = Peldra("OUT.BAT{ENTER}n");  // the key script runs out at the prefix
    EXPECT_EQ(result.Status, 3);
    // "n" had already chosen to overwrite, yet the old line is still there: the answer alone must
    // not empty the file.
    EXPECT_EQ(ReadFile("OUT.BAT"), "old line\r\n");
    EXPECT_FALSE(Exists("OUT.BAT.$$$"));
}

TEST_F(PeldraTest, MissingInputsEndTheRunBeforeAnythingIsWritten) {
    WriteFile("LOOKUP.TXT", CrLf({"X.ZIP"}));
    struct Case {
        std::vector<std::string> args;
        // An empty pathList with listPresent set is a blank list; with listPresent false the text
        // is not used at all.
        std::string keys, pathList, message;
        bool listPresent;
    } cases[] = {
        {{"NOPE.TXT"}, "", "U:\\A\\\r\n", "Missing File: NOPE.TXT\n", true},
        {{}, "{ENTER}", "U:\\A\\\r\n", "Name of lookup file:          \nMissing File: \n", true},
        {{"LOOKUP.TXT"},
         "",
         "",
         "Missing file: GEN\\DLPATH.LST\nCorrect -- then run again\n",
         false},
        {{"LOOKUP.TXT"}, "", "", "Blank file: GEN\\DLPATH.LST\n", true},
        {{"NOPE.TXT"},
         "",
         "",
         "Missing file: GEN\\DLPATH.LST\n",
         false},  // the list is tested first
    };
    for (const Case& c : cases) {
        // The fixture and the case before have left a path list, which would hide that this case
        // has none.
        std::filesystem::remove(PathOf("GEN/DLPATH.LST"));
        if (c.listPresent) WriteFile("GEN/DLPATH.LST", c.pathList);
        RunResult result = RunTool({.Program = "peldra", .Args = c.args, .Keys = c.keys});
        EXPECT_EQ(result.Status, 1) << c.message;
        EXPECT_NE(result.Out.find(c.message), std::string::npos) << result.Out;
        // The question for the output name must not come up, so no output file can have been
        // touched.
        EXPECT_EQ(result.Out.find("Name of output file"), std::string::npos) << result.Out;
    }
}

TEST_F(PeldraTest, LookupFileWithoutLinesWritesAnEmptyOutput) {
    WriteFile("LOOKUP.TXT", "");
    RunResult result = Peldra("OUT.BAT{ENTER}COPY{ENTER}C:{ENTER}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    // Nothing may follow the heading: a file without lines is not the same as one empty line,
    // which would be reported as a missing name.
    EXPECT_TRUE(result.Out.ends_with("Processing ... [Esc] aborts\n")) << result.Out;
    EXPECT_EQ(ReadFile("OUT.BAT"), "");
}

TEST_F(PeldraTest, EmptyOutputNameIsOneLineError) {
    WriteFile("LOOKUP.TXT", CrLf({"X.ZIP"}));
    RunResult result = Peldra("{ENTER}");
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "peldra: Error: cannot open the output file: no name given\n");
}

}  // namespace
