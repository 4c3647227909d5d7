// haldern's entry end to end: command tails, HALDERN.CFG and its first-run
// dialogue, the menu with its help and delete options, unattended runs and
// the fatal-error path.
#include <cctype>
#include <filesystem>

#include "board.h"

namespace {

// The transcript shows a rule of 79 CP437 characters as their UTF-8 glyphs.
std::string Rule(const char* glyph) {
    std::string rule;
    for (int i = 0; i < 79; ++i) rule += glyph;
    return rule;
}

// Tests compare the directory before and after a run: WriteDirs puts known files in place, Files
// takes a snapshot, and ChangedDirs tells which DIRs differ from it. Headers start as the raw
// template, so filling them changes the file.
class EntryTest : public Board {
protected:
    void SetUp() override {
        Board::SetUp();
        // Board sets DIRs 1 to 2; the wider range makes /A cover 1 to 3 and leaves 4, 5, 12 and 13
        // to be reached by an explicit range.
        WriteConfig(1, 3);
        WriteDirs();
    }
    // DIRs 1-5, 9 (the upload DIR), 12 and 13 as before any update, and no lists.
    void WriteDirs() const {
        // DIR n holds one file, Fn.ZIP, of n bytes. The gaps matter: a range of 5 to 12 meets only
        // 5, 9 and 12.
        for (int n : {1, 2, 3, 4, 5, 9, 12, 13})
            WriteDir(n, {FileLine("F" + std::to_string(n) + ".ZIP", n, "12-01-96", "x")});
        // With the outputs gone, finding one after a run proves that this run wrote it, and no
        // figures are left in BLT1 to be read back. Removing a file that is not there is no error.
        for (const char* name : {"DIRSLIST", "NEWLIST", "BLT1", "HEADERS.ALL"})
            std::filesystem::remove(PathOf(name));
    }
    // Every file of the test directory by name (the run's own files left out).
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Directory)) {
            std::string name = std::filesystem::relative(entry.path(), Directory).string();
            if (entry.is_regular_file() && name[0] != '.') files[name] = ReadFile(name);
        }
        return files;
    }
    // The DIRs whose files changed since `before`.
    std::vector<int> ChangedDirs(const std::map<std::string, std::string>& before) const {
        std::vector<int> changed;
        // 13 is the highest DIR that WriteDirs makes; a test that adds a higher one must raise
        // this limit. The order is ascending, so expected lists must be too.
        for (int n = 1; n <= 13; ++n) {
            std::string name = "DIR" + std::to_string(n);
            auto old = before.find(name);
            // A DIR missing from the snapshot is passed over even if it exists now. One deleted
            // since then reads as an empty string and so counts as changed.
            if (old != before.end() && ReadFile(name) != old->second) changed.push_back(n);
        }
        return changed;
    }
};

TEST_F(EntryTest, CommandTailsChooseTheDirsAndTheList) {
    // Separate arguments and one dashed argument name the same range: "-5" "12" and "/5-12" both
    // scan 5, 9 and 12. DIRs 6, 7, 8, 10 and 11 do not exist, which gives status 1 although the
    // list and bulletin are still written.
    struct Case {
        std::vector<std::string> args;
        std::vector<int> dirs;
        const char* list;
        bool progress;
        int status = 0;  // 1 where DIRs of the range are missing
    } cases[] = {
        {{"-A"}, {1, 2, 3}, "DIRSLIST", true},
        {{"/A"}, {1, 2, 3}, "DIRSLIST", false},
        {{"A"}, {1, 2, 3}, "DIRSLIST", false},  // one character: taken whole
        {{"-5", "12"}, {5, 9, 12}, "DIRSLIST", true, 1},
        {{"/5-12"}, {5, 9, 12}, "DIRSLIST", true, 1},  // a "-" anywhere shows progress
        {{"/u"}, {9}, "NEWLIST", false},
        {{"-12"}, {}, "DIRSLIST", true},  // DIRs 12 to 0: none read
    };
    for (const Case& c : cases) {
        std::string what = c.args[0];
        // Puts the raw headers back. The clock is fixed, so a DIR filled by the case before could
        // be rewritten with the same bytes and look unchanged.
        WriteDirs();
        auto before = Files();
        RunResult result = Haldern(c.args);
        ASSERT_EQ(result.Status, c.status) << what << result.Err;
        EXPECT_EQ(ChangedDirs(before), c.dirs) << what;
        EXPECT_TRUE(Exists(c.list)) << what;
        EXPECT_TRUE(Exists("BLT1")) << what;
        EXPECT_TRUE(Exists("HEADERS.ALL")) << what;
        // A tail without a dash must leave the transcript wholly empty, not just free of the
        // progress line.
        if (c.progress)
            EXPECT_NE(result.Out.find("Processing DIRs:"), std::string::npos) << what;
        else
            EXPECT_EQ(result.Out, "") << what;
        EXPECT_EQ(result.Out.find("Thanks for using"), std::string::npos) << what;
    }
}

TEST_F(EntryTest, TailThatCannotBeParsedChangesNothingButTheLog) {
    // An unknown letter, a range that starts at 0 and a switch with nothing after it. These end
    // with status 2, unlike /5-200, which parses but is out of range and ends with status 1.
    for (const char* tail : {"/X", "-0-5", "/"}) {
        std::filesystem::remove(PathOf("HEADERS.ERR"));
        auto before = Files();
        RunResult result = Haldern({tail});
        EXPECT_EQ(result.Status, 2) << tail;
        auto after = Files();
        // The log is the one file allowed to differ. Comparing the whole maps also catches files
        // that were created or removed.
        after.erase("HEADERS.ERR");
        EXPECT_EQ(after, before) << tail;
        EXPECT_EQ(LogLines().back(), std::string("Could not parse: ") + tail) << tail;
        EXPECT_EQ(result.Err, std::string("haldern: Could not parse: ") + tail + "\n") << tail;
    }
}

// From cron: no terminal, no standard input. Nothing is asked or shown, and
// the exit status tells a normal run from the fatal-error path.
TEST_F(EntryTest, UnattendedRunIsSilentAndItsStatusTells) {
    // Headless false selects the plain console, and the empty Input makes standard input an empty
    // file, so a question would meet end of file at once.
    RunResult done = Run({.Program = "haldern", .Args = {"/A"}, .Headless = false});
    EXPECT_EQ(done.Status, 0) << done.Err;
    EXPECT_EQ(done.Out, "");
    EXPECT_EQ(done.Err, "");
    EXPECT_TRUE(Exists("BLT1"));

    // Run clears each BBSTOOLS_DRIVE_ variable and this run sets none, so the C: path cannot be
    // resolved. The reason must reach both standard error and the log, each with its own wording
    // around it.
    WriteFile("HALDERN.CFG", CrLf({"C:\\PCB\\GEN\\DIR", "DIR9", "BLT1", "DIRSLIST", "NEWLIST",
                                   "NEWS", " 1 ", " 3 ", " 3 "}));
    RunResult failed = Run({.Program = "haldern", .Args = {"/A"}, .Headless = false});
    EXPECT_EQ(failed.Status, 1);
    EXPECT_EQ(failed.Out, "");
    const std::string reason =
        "HALDERN.CFG path C:\\PCB\\GEN\\DIR: drive C: is not mapped; set BBSTOOLS_DRIVE_C";
    EXPECT_EQ(failed.Err, "haldern: Error: " + reason + "\n");
    EXPECT_EQ(LogLines().back(), reason + " -- Fatal Error: 64");
}

// The board's DOS paths resolve through the drive mapping, without regard to case.
TEST_F(EntryTest, ConfiguredPathsResolveThroughTheDriveMapping) {
    WriteFile("HALDERN.CFG", CrLf({"C:\\PCB\\GEN\\DIR", "C:\\PCB\\MAIN\\DIR99",
                                   "C:\\PCB\\GEN\\BLT1", "C:\\PCB\\DIRSLIST", "C:\\PCB\\NEWLIST",
                                   "C:\\PCB\\GEN\\NEWS", " 1 ", " 1 ", " 3 "}));
    WriteFile("board/pcb/gen/dir1", Template + CrLf({FileLine("ONE.ZIP", 1234, "01-01-96", "x")}));
    RunResult result = Haldern({"/A"}, "", {{"BBSTOOLS_DRIVE_C", PathOf("board")}});
    ASSERT_EQ(result.Status, 0) << result.Err;
    // Filling a template overwrites bytes and keeps its length, so the first Template.size() bytes
    // are exactly the header. The name Utilities matches the DIR 1 line of HEADERS.FRM, which
    // stays in the test directory.
    EXPECT_EQ(ReadFile("board/pcb/gen/dir1").substr(0, Template.size()),
              FilledHeader(1, "Utilities", "    1", "    1,234"));
    EXPECT_EQ(ReadFile("board/pcb/DIRSLIST"), CrLf({FileLine("ONE.ZIP", 1234, "01-01-96", "x")}));
    EXPECT_TRUE(Exists("board/pcb/gen/BLT1"));
}

TEST_F(EntryTest, BadConfigurationOrRangeEndsTheRunBeforeAnythingIsWritten) {
    auto config = [](const std::string& upload, const std::string& first, const std::string& last,
                     const std::string& lines) {
        return CrLf({"DIR", upload, "BLT1", "DIRSLIST", "NEWLIST", "NEWS", first, last, lines});
    };
    // Each case breaks one rule. A last DIR of 101 is fatal even with the tail /5-6, so the
    // configured range is checked whether or not it is used; an upload path needs a name followed
    // by a number from 1 to 100.
    struct Case {
        std::string config;
        std::vector<std::string> args;
        std::string failure;
    } cases[] = {
        {CrLf({"DIR", "DIR9", "BLT1", "DIRSLIST", "NEWLIST", "NEWS", " 1 ", " 3 "}),
         {"/A"},
         "HALDERN.CFG holds 8 lines, nine are needed -- Fatal Error: 62"},
        {config("DIR9", " 0 ", " 3 ", " 3 "),
         {"/A"},
         "DIR number 0 outside 1 to 100 in HALDERN.CFG (first DIR) -- Fatal Error: 9"},
        {config("DIR9", " 1 ", " 101 ", " 3 "),
         {"/5-6"},
         "DIR number 101 outside 1 to 100 in HALDERN.CFG (last DIR) -- Fatal Error: 9"},
        {config("DIR9", " 1 ", " 3 ", " 99999 "),
         {"/A"},
         "HALDERN.CFG: number  99999  does not fit an integer -- Fatal Error: 6"},
        {config("DIR9", " 1 ", " 3 ", " 3 "),
         {"/5-200"},
         "DIR number 200 outside 1 to 100 in the command tail 5-200 -- Fatal Error: 9"},
        {config("99", " 1 ", " 3 ", " 3 "),
         {"/U"},
         "Upload directory path\\fullname \"99\" has no name before its number -- Fatal Error: 5"},
        {config("DIR101", " 1 ", " 3 ", " 3 "),
         {"/U"},
         "DIR number 101 outside 1 to 100 in the upload directory path DIR101 -- Fatal Error: 9"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(PathOf("HEADERS.ERR"));
        WriteFile("HALDERN.CFG", c.config);
        auto before = Files();
        RunResult result = Haldern(c.args);
        EXPECT_EQ(result.Status, 1) << c.failure;
        auto after = Files();
        after.erase("HEADERS.ERR");
        EXPECT_EQ(after, before) << c.failure;
        EXPECT_EQ(LogLines().back(), c.failure);
    }
}

// First run: the dialogue asks, HALDERN.CFG is written, and the run goes on
// with its option.
TEST_F(EntryTest, SetupDialogueWritesTheConfigurationAndTheRunGoesOn) {
    std::filesystem::remove(PathOf("HALDERN.CFG"));
    // Nine answers in the order of the file's lines. They are typed in lower case but saved in
    // upper case, and the numbers gain a blank on both sides.
    RunResult result = Haldern({"/A"},
                               "dir{ENTER}dir9{ENTER}blt1{ENTER}dirslist{ENTER}newlist{ENTER}"
                               "news{ENTER}1{ENTER}2{ENTER}3{ENTER}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("HALDERN.CFG"),
              CrLf({"DIR", "DIR9", "BLT1", "DIRSLIST", "NEWLIST", "NEWS", " 1 ", " 2 ", " 3 "}));
    EXPECT_EQ(LogLines()[0], "Setting up new configuration file");
    EXPECT_NE(result.Out.find(
                  "No Configuration file Present! -- Enter Configuration info or CR to abort\n"),
              std::string::npos);
    EXPECT_NE(result.Out.find("C:\\PCB\\MAIN\\DIR99\nUpload directory path\\fullname: dir9\n" +
                              Rule("═") + "\n"),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find(
                  "   To few MAY cause the adding of invalid files\n# of Lines in Headers ? 3\n"),
              std::string::npos)
        << result.Out;
    EXPECT_TRUE(Exists("DIRSLIST"));
    EXPECT_TRUE(Exists("BLT1"));
}

TEST_F(EntryTest, EmptyFirstAnswerEndsTheDialogueWithoutAConfiguration) {
    std::filesystem::remove(PathOf("HALDERN.CFG"));
    // One ENTER is an empty first answer. Aborting is no error, so the status is 0, but the scan
    // asked for by /A is dropped as well.
    RunResult result = Haldern({"/A"}, "{ENTER}");
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_FALSE(Exists("HALDERN.CFG"));
    EXPECT_FALSE(Exists("DIRSLIST"));
    EXPECT_EQ(LogLines().back(), "Setup aborted -- HALDERN.CFG not written");
}

TEST_F(EntryTest, MenuIsShownAndAnyKeyButXIsEchoedTwice) {
    // Keys are typed in lower case and echoed as capitals. Q is no option, so the menu is printed
    // a second time before X ends the run.
    RunResult result = Haldern({}, "qx");
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::string menu = Rule("≡") +
                             "\n"
                             "   The following options are available:           [CMD Line Option]\n"
                             "                     Report Processing Progress: Yes    No\n"
                             "        [A]ll directories                        -A     /A\n"
                             "        [R]ange of Dirs                          -## ## /## ##\n"
                             "        [U]pload dir                             -U     /U\n"
                             "        [D]elete Old File List                      N/A\n"
                             "        [H]elp\n"
                             "       e[X]it Program\n"
                             "   Choice: ";
    const std::string expected =
        "\n" + menu + "Q\nQ\n" + Rule("─") +
        "\nESC - to abort processing\n"
        "You must select 'A', 'R', 'U', 'H', or 'X'.  Please try again!\n" +
        menu + "X\n" + Rule("╤") + "\n" + Rule("╧") + "\n" + std::string(21, ' ') +
        "Thanks for using the HALDERN program. \n";
    EXPECT_EQ(result.Out.substr(0, expected.size()), expected);
    // This pair of rules appears before the thanks and again as the last output. The expected text
    // covers the first pair; here the end of the transcript is checked.
    const std::string closing = Rule("╤") + "\n" + Rule("╧") + "\n";
    EXPECT_EQ(result.Out.substr(result.Out.size() - closing.size()), closing);
    // X before any scan: only the closing block.
    EXPECT_FALSE(Exists("BLT1"));
    EXPECT_FALSE(Exists("HEADERS.ALL"));
    EXPECT_FALSE(Exists("DIRSLIST"));
}

TEST_F(EntryTest, MenuActionsScanAndTheExitWritesTheTotals) {
    // Each key string plays a whole session: R asks for two numbers, each ended by ENTER, and X
    // leaves. The last case makes two scans in one session, and the DIRs of both must be updated.
    struct Case {
        const char* keys;
        std::vector<int> dirs;
        const char* list;
    } cases[] = {
        {"AX", {1, 2, 3}, "DIRSLIST"},
        {"R4{ENTER}5{ENTER}X", {4, 5}, "DIRSLIST"},
        {"UX", {9}, "NEWLIST"},
        {"AR12{ENTER}13{ENTER}X", {1, 2, 3, 12, 13}, "DIRSLIST"},
    };
    for (const Case& c : cases) {
        WriteDirs();
        auto before = Files();
        RunResult result = Haldern({}, c.keys);
        ASSERT_EQ(result.Status, 0) << c.keys << result.Err;
        EXPECT_EQ(ChangedDirs(before), c.dirs) << c.keys;
        EXPECT_TRUE(Exists(c.list)) << c.keys;
        EXPECT_TRUE(Exists("BLT1")) << c.keys;
        EXPECT_TRUE(Exists("HEADERS.ALL")) << c.keys;
        EXPECT_NE(result.Out.find("Processing bulletin . . .\n"), std::string::npos) << c.keys;
        EXPECT_NE(result.Out.find("Processing to Headers.All. . .\nParsing:HEADERS.MST\n"),
                  std::string::npos)
            << c.keys;
    }
}

TEST_F(EntryTest, RangeOutsideTheDirsIsRefusedInTheMenu) {
    auto before = Files();
    // 0 lies below the lowest DIR. The menu logs the refusal and carries on until X, so the status
    // stays 0, where the same number in the configuration ends the run.
    RunResult result = Haldern({}, "R0{ENTER}5{ENTER}X");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("Starting directory Number: 0\n  Ending directory Number: 5\n"),
              std::string::npos)
        << result.Out;
    EXPECT_EQ(ChangedDirs(before), std::vector<int>{});
    EXPECT_EQ(LogLines().back(), "DIR numbers must be 1 to 100");
}

TEST_F(EntryTest, DeleteOptionReportsWhatItDid) {
    // D opens the choice, the digit picks a list and X leaves. The second case has no list to
    // find, and in the third, 3 is neither 1 nor 2, so the file must survive.
    struct Case {
        const char* keys;
        bool listBefore;
        const char* shown;
        bool listAfter;
    } cases[] = {
        {"D1X", true, "? 1\nAttempting to Delete: DIRSLIST\n. . . Sucessfull\n", false},
        {"D1X", false, "Attempting to Delete: DIRSLIST\n. . . Failed to Find\n", false},
        {"D3X", true, "? 3\nNothing Done . . .\n", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(PathOf("DIRSLIST"));
        if (c.listBefore) WriteFile("DIRSLIST", "old list\r\n");
        RunResult result = Haldern({}, c.keys);
        ASSERT_EQ(result.Status, 0) << c.keys << result.Err;
        EXPECT_NE(
            result.Out.find(
                "Enter option or any other character to abort:\n    1. DIRSLIST\n    2. NEWLIST\n"),
            std::string::npos)
            << result.Out;
        EXPECT_NE(result.Out.find(c.shown), std::string::npos) << c.keys << result.Out;
        EXPECT_EQ(Exists("DIRSLIST"), c.listAfter) << c.keys;
    }
}

TEST_F(EntryTest, HelpTexts) {
    // The range 1 to 3 and the two list names in these texts match HALDERN.CFG as SetUp wrote it,
    // so a change there means changing the expected help.
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"b", "DOS command Line.  EG. HALDERN /A  This bypasses the interactive menu and does\n"},
        {"a",
         "When you select 'A' it process all directories -- 1  to 3 \n"
         "The program reads each directory; updates it header with totals.\n"
         "All files located in the dirs are appended to: DIRSLIST\n"},
        {"u", "All files located in the dirs are appended to: NEWLIST\n"},
        {"x", "Ends the program after writing updates to the bulletin.  \n"},
        {"h", "Your here aren't you. . .  Select A, R, U or D for worthwhile information.\n"},
        {"?",
         "Sorry your selection has me helpless . . .\nSelect A, R, U or D for information about a "
         "menu selection.\n"},
    };
    for (const Case& c : cases) {
        RunResult result = Haldern({}, std::string("H") + c.key + "X");
        ASSERT_EQ(result.Status, 0) << c.key << result.Err;
        std::string asked =
            "Help for [B]atch processing is also available.\n"
            "Enter Selection Character to obtain help for: " +
            std::string(1, static_cast<char>(std::toupper(c.key[0]))) + "\n" + Rule("═") + "\n";
        // For b the title must follow the rule directly; for the other keys an empty string is
        // added, so just the prompt, echo and rule are matched.
        EXPECT_NE(result.Out.find(asked + (c.key[0] == 'b' ? "Batch processing" : "")),
                  std::string::npos)
            << c.key << result.Out;
        EXPECT_NE(result.Out.find(c.text), std::string::npos) << c.key << result.Out;
    }
}

}  // namespace
