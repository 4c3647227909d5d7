// brendix end to end: DIR files rewritten from their backups, headless.
#include <unistd.h>

#include "e2e.h"

namespace {

// Runs the brendix program on numbered DIR backups and checks what it leaves behind: the DIR
// files, the screen, the printed output, the error text and the exit status. A typical test writes
// its backups first, then lets Strip type the two answers, and compares each DIR file with the
// range of numbered lines that should survive. Because every line carries its own number, a wrong
// cut shows in the comparison. Tests that need other input, such as a refused answer or input that
// runs out, call Run directly.
class BrendixTest : public ProgramTest {
protected:
    // Backups DIR1.BAK ... of the given contents.
    void WriteBackups(const std::vector<std::string>& backups) const {
        for (size_t i = 0; i < backups.size(); ++i)
            WriteFile("DIR" + std::to_string(i + 1) + ".BAK", backups[i]);
    }
    // The answers go in the order the program asks: the line count, then the last directory
    // number. Each needs its own ENTER.
    RunResult Strip(const std::string& lines, const std::string& last) const {
        return Run({.Program = "brendix", .Keys = lines + "{ENTER}" + last + "{ENTER}"});
    }
};

std::string Numbered(int first, int last) {
    std::vector<std::string> lines;
    for (int n = first; n <= last; ++n) lines.push_back("line " + std::to_string(n));
    return CrLf(lines);
}

TEST_F(BrendixTest, StripsTheHeaderOfEveryDirFile) {
    WriteBackups({Numbered(1, 10), Numbered(1, 5)});
    RunResult result = Strip("3", "2");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("DIR1"), Numbered(4, 10));
    EXPECT_EQ(ReadFile("DIR2"), Numbered(4, 5));
    EXPECT_EQ(ReadFile("DIR1.BAK"), Numbered(1, 10));
    std::vector<std::string> screen = ScreenText(result.Screen);
    EXPECT_EQ(screen[0].substr(0, 11), "Processing:");
    // Each number is printed with a blank on both sides, hence two blanks between 1 and 2. The
    // seventh character is the empty rest of the row, which the output text below doesn't have.
    EXPECT_EQ(screen[1].substr(0, 7), " 1  2  ");
    EXPECT_EQ(screen[2].substr(0, 20), "Be sure to compare a");
    // The questions are no longer at the top of the final screen, so they are looked for in the
    // output.
    EXPECT_NE(result.Out.find("Number of lines to strip from start of DIRs? 3\n"
                              "Last Directory Number (Recent U/L's)       ? 2\n"),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("Processing:\n 1  2 \nBe sure"), std::string::npos) << result.Out;
}

TEST_F(BrendixTest, LineCountsAtTheEdges) {
    struct Case {
        const char* lines;
        std::string expected;
    } cases[] = {
        {"12", ""},              // more lines than the backup has
        {"10", ""},              // exactly all of them
        {"0", Numbered(1, 10)},  // nothing stripped: an exact copy
        {"-4", Numbered(1, 10)},
    };
    // DIR1 stays from one case to the next. It then holds nothing but backup lines, so no case
    // sees entries to carry over.
    for (const Case& c : cases) {
        WriteBackups({Numbered(1, 10)});
        RunResult result = Strip(c.lines, "1");
        ASSERT_EQ(result.Status, 0) << c.lines << result.Err;
        EXPECT_EQ(ReadFile("DIR1"), c.expected) << "n = " << c.lines;
    }
}

TEST_F(BrendixTest, LastBelowOneProcessesNothing) {
    WriteBackups({Numbered(1, 10)});
    RunResult result = Strip("3", "0");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_FALSE(Exists("DIR1"));
    // The heading and the closing warning still appear, with no numbers between them.
    EXPECT_NE(result.Out.find("Processing:\nBe sure"), std::string::npos) << result.Out;
}

TEST_F(BrendixTest, MissingBackupStopsBeforeItsDirFile) {
    WriteBackups({Numbered(1, 10)});
    WriteFile("DIR2", "old two\r\n");
    WriteFile("DIR3", "old three\r\n");
    // DIR3 has a backup, so finding it unchanged shows that the run ended at DIR2 and did not just
    // skip it.
    WriteFile("DIR3.BAK", Numbered(1, 10));
    RunResult result = Strip("3", "3");
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "brendix: Error: cannot open DIR2.BAK: file not found\n");
    // DIR1 was finished before the failure and is not rolled back.
    EXPECT_EQ(ReadFile("DIR1"), Numbered(4, 10));
    EXPECT_EQ(ReadFile("DIR2"), "old two\r\n");
    EXPECT_EQ(ReadFile("DIR3"), "old three\r\n");
}

TEST_F(BrendixTest, UnwritableDirFileEndsWithOneLineAndKeepsBackups) {
    WriteBackups({Numbered(1, 10)});
    // A directory where DIR1 should be: it cannot be created even by root.
    MakeDirectory("DIR1");
    RunResult result = Strip("3", "1");
    EXPECT_EQ(result.Status, 1);
    // rfind from position 0 tests for a prefix; the reason after the colon is left open.
    EXPECT_EQ(result.Err.rfind("brendix: Error: cannot create DIR1: ", 0), 0u) << result.Err;
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1);
    EXPECT_EQ(ReadFile("DIR1.BAK"), Numbered(1, 10));
}

TEST_F(BrendixTest, BytesPassThroughAndBareLineFeedsBecomeCrLf) {
    std::string longLine(70000, 'x');
    // The length is given because the leading zero byte would otherwise end the string. The blank
    // after \x11 keeps the "e" from being read as another hex digit.
    std::string binary("\x00\xff\x11 end", 7);
    WriteBackups({"head\nskip\n" + longLine + "\n" + binary + "\nlast without end"});
    RunResult result = Strip("2", "1");
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The last line had no line end in the backup and gains one.
    EXPECT_EQ(ReadFile("DIR1"), longLine + "\r\n" + binary + "\r\nlast without end\r\n");
}

TEST_F(BrendixTest, FindsBackupsWhateverTheirCase) {
    WriteFile("dir1.bak", Numbered(1, 4));
    WriteFile("dir1", Numbered(1, 4));  // copied, not renamed
    RunResult result = Strip("1", "1");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("dir1"), Numbered(2, 4));
    // The existing lower-case file was rewritten; no second file appeared beside it.
    EXPECT_FALSE(Exists("DIR1"));
}

// Entries the board added to a DIR file after its backup was made stay, after
// the stripped lines, whichever way the DIR file came to be; none is doubled.
TEST_F(BrendixTest, EntriesTheBoardAddedSinceTheBackupStay) {
    const std::string upload = CrLf({"NEW.ZIP       1000  01-02-27  Uploaded since"});
    struct Case {
        const char* Name;
        std::string Dir;  // empty: no DIR file
        std::string Expected;
    } cases[] = {
        {"renamed, none added", "", Numbered(3, 6)},
        {"renamed, the board made it anew", upload, Numbered(3, 6) + upload},
        {"copied, none added", Numbered(1, 6), Numbered(3, 6)},
        {"copied, then added to", Numbered(1, 6) + upload, Numbered(3, 6) + upload},
        {"stripped before, then added to", Numbered(3, 6) + upload, Numbered(3, 6) + upload},
    };
    for (const Case& c : cases) {
        // A case with an empty Dir needs DIR1 absent. On the first pass there is none, and the
        // failed unlink is ignored.
        unlink(PathOf("DIR1").c_str());
        WriteBackups({Numbered(1, 6)});
        if (!c.Dir.empty()) WriteFile("DIR1", c.Dir);
        RunResult result = Strip("2", "1");
        ASSERT_EQ(result.Status, 0) << c.Name << result.Err;
        EXPECT_EQ(ReadFile("DIR1"), c.Expected) << c.Name;
        EXPECT_EQ(ReadFile("DIR1.BAK"), Numbered(1, 6)) << c.Name;
    }
}

TEST_F(BrendixTest, NonNumericAnswerIsAskedAgain) {
    WriteBackups({Numbered(1, 10)});
    // Three answers for two questions, since "abc" is refused and the first question comes again.
    RunResult result = Run({.Program = "brendix", .Keys = "abc{ENTER}3{ENTER}1{ENTER}"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("DIRs? abc\nRedo from start\nNumber of lines"), std::string::npos)
        << result.Out;
    EXPECT_EQ(ReadFile("DIR1"), Numbered(4, 10));
}

TEST_F(BrendixTest, PlainPresenterReadsAnswersAndStopsAtTheEndOfInput) {
    WriteBackups({Numbered(1, 10)});
    RunResult done = Run({.Program = "brendix", .Input = "3\n1\n", .Headless = false});
    ASSERT_EQ(done.Status, 0) << done.Err;
    EXPECT_EQ(ReadFile("DIR1"), Numbered(4, 10));

    // Input ends at the second question, which gives status 2, unlike the 1 of a file error.
    RunResult ended = Run({.Program = "brendix", .Input = "3\n", .Headless = false});
    EXPECT_EQ(ended.Status, 2);
    EXPECT_EQ(ended.Err, "brendix: no more input\n");
}

TEST_F(BrendixTest, UsedUpKeyScriptEndsWithStatusThree) {
    RunResult result = Run({.Program = "brendix", .Keys = "3{ENTER}"});
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(result.Err, "key script exhausted\n");
    // The screen is kept as it stood at the unanswered question, on its fourth row.
    EXPECT_NE(ScreenText(result.Screen)[3].find("Last Directory Number"), std::string::npos);
}

TEST_F(BrendixTest, WarningShowsBlinkingBrightWhite) {
    // No backups are needed: the keys run out at the second question, with the warning already on
    // the screen.
    RunResult result = Run({.Program = "brendix", .Keys = "3{ENTER}"});
    // Row 1 of the attribute half of the screen file: 8F is bright white blinking on black.
    size_t attributes = result.Screen.find("--\n");
    ASSERT_NE(attributes, std::string::npos);
    EXPECT_EQ(result.Screen.substr(attributes + 3, 4), "8F8F");
    // A row is 80 cells of two hex digits plus a line feed, 161 characters, so this is row 2:
    // bright white without the blink.
    EXPECT_EQ(result.Screen.substr(attributes + 3 + 161, 4), "0F0F");
}

}  // namespace
