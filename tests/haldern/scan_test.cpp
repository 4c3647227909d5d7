// haldern's DIR scan end to end: what is counted, what is listed and how,
// the progress table, missing DIRs and ESC in the middle of a scan.
#include <unistd.h>

#include <filesystem>

#include "board.h"

namespace {

using ScanTest = Board;

// The sizes carry the checks below: One and Two total 3,500 bytes and Big brings them to
// 2,324,611, so a total shows which entries were counted. Changing a size means changing those
// figures too.
const std::string One = FileLine("ONE.ZIP", 1000, "01-01-96", "First file");
const std::string Two = FileLine("TWO.ZIP", 2500, "02-02-96", "Second file");
const std::string Big = FileLine("BIG.ZIP", 2321111, "03-03-96", "A file of over a million bytes");
const std::string More = Continuation("more about it");
const std::string Still = Continuation("and still more");

TEST_F(ScanTest, CountsFileLinesAndListsEachEntryJoined) {
    // The blank line, the line with a lower-case name and the row of 0xC4 bytes are neither listed
    // nor counted: with the 77 of lower.zip the total would be 2,324,688, not 2,324,611.
    WriteDir(1,
             {One, More, Still, Two, "", "lower.zip        77  01-01-96  lower case: no file line",
              std::string(40, '\xc4'), Big});
    RunResult result = Haldern({"/1-1"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("DIRSLIST"), CrLf({Joined(One, {More, Still}), Two, Big}));
    // The size field is read whole: BIG.ZIP counts 2,321,111 bytes.
    EXPECT_EQ(ReadFile("DIR1").substr(0, Template.size()),
              FilledHeader(1, "Utilities", "    3", "2,324,611"));
    EXPECT_NE(ReadFile("BLT1").find("  1 Utilities          3    2,324,611\r\n"), std::string::npos)
        << ReadFile("BLT1");
}

TEST_F(ScanTest, EntriesAtTheEndOfADir) {
    struct Case {
        const char* what;
        std::string listing;  // after the header
        std::string list;     // the file list written
        // Can be lower than the number of entries listed: a file line whose size is 0 or
        // unreadable goes into the list but not into the count, so One with ZERO.ZIP lists two
        // entries and counts one.
        const char* count;
    } cases[] = {
        {"last continuation line ends the DIR", CrLf({One, More}), CrLf({Joined(One, {More})}),
         "    1"},
        {"no line end after it", CrLf({One}) + More, CrLf({Joined(One, {More})}), "    1"},
        {"last line a file line of size 0",
         CrLf({One, FileLine("ZERO.ZIP", 0, "01-01-96", "empty")}),
         CrLf({One, FileLine("ZERO.ZIP", 0, "01-01-96", "empty")}), "    1"},
        {"size field not a number", CrLf({"ODD.ZIP          xx  01-01-96  no size", Two}),
         CrLf({"ODD.ZIP          xx  01-01-96  no size", Two}), "    1"},
        // Nothing after the header: no entry, nothing listed (not the divider that ends it).
        {"header only", "", "", "    0"},
    };
    for (const Case& c : cases) {
        // Each case starts from an unfilled header, as the run before wrote its figures into DIR1,
        // and from no list, so that the text compared can only come from this run.
        WriteFile("DIR1", Template + c.listing);
        std::filesystem::remove(PathOf("DIRSLIST"));
        RunResult result = Haldern({"/1-1"});
        ASSERT_EQ(result.Status, 0) << c.what << result.Err;
        EXPECT_EQ(ReadFile("DIRSLIST"), c.list) << c.what;
        // The offset is looked up in Template because the filled DIR1 no longer holds the code;
        // filling overwrites in place, so the offsets agree.
        EXPECT_EQ(ReadFile("DIR1").substr(Template.find("%,"), 5), c.count) << c.what;
    }
}

TEST_F(ScanTest, LineEndsControlZAndBinaryBytesFollowTheSameRules) {
    // The 0x1B in this description is plain data and is listed like the other bytes; unlike ESC
    // from the keyboard, it does not stop the scan.
    const std::string binary =
        FileLine("BIN.ZIP", 10, "01-01-96", std::string("\x01\xff\x7f\x1b", 4));
    // The list gets CR LF line ends whatever the DIR uses, and a last line without an end is still
    // read, as Two is in the mixed case.
    struct Case {
        const char* what;
        std::string listing;
        std::string list;
    } cases[] = {
        {"LF line ends", One + "\n" + More + "\n" + Two + "\n", CrLf({Joined(One, {More}), Two})},
        {"mixed line ends", One + "\r\n" + More + "\n" + Two, CrLf({Joined(One, {More}), Two})},
        {"Ctrl-Z ends the listing", CrLf({One, Two}) + "\x1a" + CrLf({Big}), CrLf({One, Two})},
        {"binary bytes kept", CrLf({binary, "\x80\x81 high bytes are no file line", Two}),
         CrLf({binary, Two})},
    };
    for (const Case& c : cases) {
        WriteFile("DIR1", Template + c.listing);
        std::filesystem::remove(PathOf("DIRSLIST"));
        RunResult result = Haldern({"/1-1"});
        ASSERT_EQ(result.Status, 0) << c.what << result.Err;
        EXPECT_EQ(ReadFile("DIRSLIST"), c.list) << c.what;
    }
}

TEST_F(ScanTest, VeryLongEntryIsJoinedWhole) {
    std::vector<std::string> lines{One}, continuations;
    for (int i = 0; i < 3000; ++i)
        continuations.push_back(Continuation("line " + std::to_string(i)));
    lines.insert(lines.end(), continuations.begin(), continuations.end());
    // Two after the long entry shows that the joining stops at the next file line and the scan
    // goes on from there.
    lines.push_back(Two);
    WriteDir(1, lines);
    RunResult result = Haldern({"/1-1"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("DIRSLIST"), CrLf({Joined(One, continuations), Two}));
}

TEST_F(ScanTest, MoreThan32767FilesAreCountedWithoutWrapping) {
    std::string listing;
    // 40,000 is above 32,767, the top of a signed 16-bit integer, where it would wrap to -25,536.
    // At 3 bytes a file the total is 120,000, which fits its nine-character field, so only the
    // count is cut.
    for (int i = 0; i < 40000; ++i)
        listing += FileLine("F" + std::to_string(i) + ".ZIP", 3, "01-01-96", "x") + "\r\n";
    WriteFile("DIR1", Template + listing);
    WriteDir(2, {});
    RunResult result = Haldern({"/A"});
    EXPECT_EQ(result.Status, 1);  // the header fields are too narrow for the count
    // Stderr gives the first problem and the number of the rest. The other one here is the
    // grand-total header, whose five-character count field has to take the same 40,000.
    EXPECT_EQ(result.Err,
              "haldern: Figure too wide for field %, (5 wide) of DIR1: 40,000 (and 1 more)\n");
    // Five characters of "40,000" fit the header field; the bulletin's picture holds all.
    EXPECT_EQ(ReadFile("DIR1").substr(0, Template.size()),
              FilledHeader(1, "Utilities", "40,00", "  120,000"));
    EXPECT_NE(ReadFile("BLT1").find("  1 Utilities      40000      120,000\r\n"), std::string::npos)
        << ReadFile("BLT1");
}

TEST_F(ScanTest, MissingDirIsLoggedAndTheScanGoesOn) {
    WriteConfig(1, 3);
    WriteDir(1, {One});
    WriteDir(3, {Two});
    RunResult result = Haldern({"/A"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "haldern: Failed to find: DIR2\n");
    // The log holds more than stderr does: the absent BLT1 and the name not found in the form are
    // logged, but stderr reports the missing DIR alone.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"Missing File:BLT1", "Failed to find: DIR2",
                                        "Name Lookup in HEADERS.FRM failed for DIR: 3"}));
    EXPECT_EQ(ReadFile("DIRSLIST"), CrLf({One, Two}));
    EXPECT_EQ(ReadFile("DIR3").substr(0, Template.size()),
              FilledHeader(3, "", "    1", "    2,500"));
    EXPECT_FALSE(Exists("DIR2"));
}

// DIRs whose folder is missing (a mistyped path prefix) are missing DIRs,
// logged one by one: the lock a DIR is read under is taken only for one
// that is there.
TEST_F(ScanTest, DirsInAMissingFolderAreLoggedAsMissing) {
    // The first line is a path prefix to which the DIR number is added, and the range 1 to 2 gives
    // two missing DIRs: stderr names the first and counts the other as "1 more".
    WriteFile("HALDERN.CFG", CrLf({"NOWHERE\\DIR", "DIR9", "BLT1", "DIRSLIST", "NEWLIST", "NEWS",
                                   Integer(1), Integer(2), Integer(3)}));
    RunResult result = Haldern({"/A"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "haldern: Failed to find: NOWHERE\\DIR1 (and 1 more)\n");
    EXPECT_FALSE(Exists("NOWHERE"));
}

// A file operation that fails ends the run; the stop is logged with the
// number of its reason and said on stderr, and the list is left as it was.
TEST_F(ScanTest, ListThatCannotBeOpenedEndsTheRunLoggedWithItsNumber) {
    WriteDir(1, {One});
    const std::string dir1 = ReadFile("DIR1");
    // A directory under the list's name makes the open fail. That happens before a header is
    // filled or the bulletin written, so DIR1 stays unchanged and BLT1 is absent.
    MakeDirectory("DIRSLIST");
    RunResult result = Haldern({"/A"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "haldern: Error: cannot open DIRSLIST: access denied\n");
    EXPECT_EQ(LogLines().back(), "cannot open DIRSLIST: access denied -- Fatal Error: 70");
    EXPECT_EQ(ReadFile("DIR1"), dir1);
    EXPECT_FALSE(Exists("BLT1"));
}

TEST_F(ScanTest, ProgressTableShowsEachDirInItsColumns) {
    std::vector<std::string> lines;
    // Eleven files of 100,000 bytes and one of 134,567 make the 12 files and 1,234,567 bytes of
    // the table row.
    for (int i = 0; i < 11; ++i)
        lines.push_back(FileLine("F" + std::to_string(i) + ".ZIP", 100000, "01-01-96", "x"));
    lines.push_back(FileLine("LAST.ZIP", 134567, "01-01-96", "x"));
    WriteDir(7, lines);
    WriteFile("HEADERS.FRM", CrLf({"  7 Seven  #####  ###,###,###"}));
    RunResult result = Haldern({"-7", "7"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("Processing DIRs: 7  to 7 \n"
                              "     DIR      Files          Size\n"
                              "       7         12      1,234,567\n"
                              " 1 DIRs processed in  0  seconds\n"),
              std::string::npos)
        << result.Out;
}

TEST_F(ScanTest, FirstAboveLastReadsNoDirButStillOpensTheList) {
    WriteDir(1, {One});
    // With no second number the last DIR is 0, and the figure printed is last - first + 1: 0 - 12
    // + 1 = -11. No DIR is read, yet the bulletin and the grand-total header are still written.
    RunResult result = Haldern({"-12"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("Processing DIRs: 12  to 0 \n     DIR      Files          Size\n"
                              "-11 DIRs processed in  0  seconds\n"),
              std::string::npos)
        << result.Out;
    EXPECT_EQ(ReadFile("DIRSLIST"), "");
    EXPECT_EQ(ReadFile("DIR1"), Template + CrLf({One}));
    EXPECT_TRUE(Exists("BLT1"));
    EXPECT_TRUE(Exists("HEADERS.ALL"));
}

// Each line read polls the keyboard once: after two idle polls ESC stops the
// scan of DIR1 with two entries listed.
TEST_F(ScanTest, EscapeStopsTheScanWhereItIs) {
    WriteDir(1, {One, Two, Big, FileLine("FOUR.ZIP", 4, "01-01-96", "four")});
    WriteDir(2, {One});
    const std::string dir1 = ReadFile("DIR1"), dir2 = ReadFile("DIR2");

    // ESC comes at the third poll, so Big is neither listed nor counted: the bulletin shows 2
    // files and 1,000 + 2,500 = 3,500 bytes.
    RunResult result = Haldern({"-A"}, "{IDLE 2}{ESC}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("       1 ----- USER ABORT -----\n"), std::string::npos)
        << result.Out;
    EXPECT_EQ(result.Out.find("DIRs processed"), std::string::npos) << result.Out;
    EXPECT_EQ(ReadFile("DIRSLIST"), CrLf({One, Two}));
    // A DIR whose scan is aborted keeps its old header, although two of its entries were already
    // counted, and DIR2 is not reached.
    EXPECT_EQ(ReadFile("DIR1"), dir1);
    EXPECT_EQ(ReadFile("DIR2"), dir2);
    // A command-line run still writes the bulletin, with the part counted so far.
    EXPECT_NE(ReadFile("BLT1").find("  1 Utilities          2        3,500\r\n"), std::string::npos)
        << ReadFile("BLT1");
    EXPECT_TRUE(Exists("HEADERS.ALL"));
}

TEST_F(ScanTest, EscapeInTheMenuSkipsTheBulletinAtExit) {
    WriteDir(1, {One, Two, Big});
    WriteDir(2, {One});
    // A starts the scan, one idle poll lets One through, ESC stops the scan and X leaves the menu.
    // Unlike the command-line run above, this one leaves both the bulletin and HEADERS.ALL
    // unwritten.
    RunResult result = Haldern({}, "A{IDLE 1}{ESC}X");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find(" ----- USER ABORT -----"), std::string::npos) << result.Out;
    EXPECT_EQ(ReadFile("DIRSLIST"), CrLf({One}));
    EXPECT_FALSE(Exists("BLT1"));
    EXPECT_FALSE(Exists("HEADERS.ALL"));
}

TEST_F(ScanTest, ReadOnlyDirIsCountedAndLoggedAndTheScanGoesOn) {
    WriteDir(1, {One});
    WriteDir(2, {Two});
    const std::string dir1 = ReadFile("DIR1");
    // Counting needs read access only, while filling the header needs write access. DIR1 therefore
    // still gives its entry to the list and its 1,000 bytes to the bulletin, and just its header
    // stays as it was.
    std::filesystem::permissions(
        PathOf("DIR1"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    RunResult result = Haldern({"/A"});
    ASSERT_EQ(result.Status, 1);  // the rest is done, and cron is told
    EXPECT_EQ(result.Err, "haldern: Header not updated: cannot write DIR1: access denied\n");
    EXPECT_EQ(ReadFile("DIR1"), dir1);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"Missing File:BLT1",
                                        "Header not updated: cannot write DIR1: access denied"}));
    EXPECT_EQ(ReadFile("DIR2").substr(0, Template.size()),
              FilledHeader(2, "Games", "    1", "    2,500"));
    EXPECT_EQ(ReadFile("DIRSLIST"), CrLf({One, Two}));
    EXPECT_NE(ReadFile("BLT1").find("  1 Utilities          1        1,000\r\n"),
              std::string::npos);
}

}  // namespace
