// NAVELT end to end: neighbouring catalog lines compared by their first
// characters, matches shown, marked lines printed and kept in LISTING.DUP.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e.h"

namespace {

// This rule of 79 dashes opens the display of every match, which is why Matches can count matches
// by it.
const std::string Dashes(79, '-');
const std::string Choice = "1 to print line 1 - 2 to print line 2 - ESC to End - other to continue";

// Runs the program with its printer directed to a file PRN in the test directory, so that printed
// lines can be read back like LISTING.DUP.
class NaveltTest : public ProgramTest {
protected:
    RunResult Find(std::vector<std::string> args, const std::string& keys = "") const {
        return Run({.Program = "navelt",
                    .Args = std::move(args),
                    .Keys = keys,
                    .Env = {{"BBSTOOLS_PRINTER", PathOf("PRN")}}});
    }
    // How many matches a run showed.
    static size_t Matches(const RunResult& result) {
        size_t count = 0;
        // Going on from at + 1 still counts a rule once, because only 78 of its dashes are left. A
        // run of 80 dashes would count twice, so catalog lines in these tests must not contain
        // such runs.
        for (size_t at = result.Out.find(Dashes); at != std::string::npos;
             at = result.Out.find(Dashes, at + 1))
            ++count;
        return count;
    }
};

const std::string Syntax =
    "<Syntax> NAVELT Filename [#]\n"
    "  Compares filename for subsequent matches using # number of characters.\n"
    "  Helpful to check catalog for dups that may be the same but with\n"
    "  different version number.\n"
    "  Length (#) defaults to 4. If length is set to 9, matches to number or period.\n"
    "  Any dups that are marked are appended into LISTING.DUP in default subdir.\n";

// Covers no argument, a blank one, and a negative length given both as its own argument and inside
// the first one. Wrong usage ends with status 2, unlike a missing catalog, which ends with 1.
TEST_F(NaveltTest, SyntaxLinesForNoCatalogOrANegativeLength) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"   "}, {"CATALOG", "-1"}, {"CATALOG -3"}};
    // The catalog exists, so that the negative lengths are refused for themselves and not because
    // the file is missing.
    WriteFile("CATALOG", CrLf({"A.ZIP", "B.ZIP"}));
    for (const auto& args : cases) {
        RunResult result = Find(args);
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Out, Syntax);
        EXPECT_FALSE(Exists("LISTING.DUP"));
    }
}

TEST_F(NaveltTest, MissingCatalogIsNamed) {
    // Given in lower case, but both messages show the name in capitals.
    RunResult result = Find({"nofile.txt"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, "NOFILE.TXT - not found!\n");
    EXPECT_EQ(result.Err, "navelt: NOFILE.TXT - not found!\n");  // the reason, for cron too
    EXPECT_FALSE(Exists("LISTING.DUP"));
}

// With length 3 both lines begin "PKZ" and match; the default of 4 would compare "PKZ1" with
// "PKZ2" and find nothing. ZOO.EXE differs from the second line, so a single key is enough for the
// whole run.
TEST_F(NaveltTest, MatchShowsBothLinesAndMarksTheChosenOne) {
    const std::string first = "PKZ110.EXE    12345  01-02-90  PKZIP 1.10";
    const std::string second = "PKZ204G.EXE   23456  02-03-93  PKZIP 2.04g";
    WriteFile("CATALOG", CrLf({first, second, "ZOO.EXE"}));
    struct {
        std::string key, marked;
    } const cases[] = {{"1", first}, {"2", second}, {"x", ""}, {"{ENTER}", ""}, {"{UP}", ""}};
    for (const auto& c : cases) {
        // Marks are appended, so both files are emptied before each round; otherwise a line from
        // the previous key would still be there when this key marks nothing.
        WriteFile("LISTING.DUP", "");
        WriteFile("PRN", "");
        RunResult result = Find({"CATALOG", "3"}, c.key);
        ASSERT_EQ(result.Status, 0) << c.key << result.Err;
        EXPECT_EQ(result.Out, Dashes + "\n" + first + "\n" + second + "\n" + Choice + "\n");
        std::string kept = c.marked.empty() ? "" : c.marked + "\r\n";
        EXPECT_EQ(ReadFile("LISTING.DUP"), kept) << c.key;
        EXPECT_EQ(ReadFile("PRN"), kept) << c.key;
    }
}

// The prompt is overwritten by whatever is shown next: the cursor goes back
// to column 1 of its row.
TEST_F(NaveltTest, CursorReturnsToTheStartOfThePromptRow) {
    WriteFile("CATALOG", CrLf({"ABCD1", "ABCD2"}));
    RunResult result = Find({"CATALOG"}, "x");
    ASSERT_EQ(result.Status, 0);
    // The match fills rows 1 to 3 with the dashes and the two lines, and the prompt is on row 4.
    // The cursor must be at row 4, column 1, and the same row is index 3 in ScreenText.
    EXPECT_EQ(ScreenCursor(result.Screen), "cursor 4 1 1");
    EXPECT_EQ(ScreenText(result.Screen)[3].substr(0, Choice.size()), Choice);
}

// Only the given number of characters is compared; shorter lines take part whole.
TEST_F(NaveltTest, LengthDecidesHowMuchIsCompared) {
    // Each line is cut to the length and the pieces must be equal: at 4, "ABC" and "ABCD" differ
    // while "ABC" and "ABC" match. A length of 2.6 acts as 3, so "ABC" equals the start of "ABCX"
    // but not "ABX". Lengths 0 and X compare nothing, so any two lines match. At 100 whole lines
    // count, down to a trailing blank.
    struct {
        std::vector<std::string> args;
        std::string previous, current;
        bool match;
    } const cases[] = {
        {{"CATALOG"}, "ABCD1.ZIP", "ABCD2.ZIP", true},
        {{"CATALOG"}, "ABCE1.ZIP", "ABCD2.ZIP", false},
        {{"CATALOG"}, "ABC", "ABCD", false},
        {{"CATALOG"}, "ABC", "ABC", true},
        {{"CATALOG", "6"}, "ABCD1.ZIP", "ABCD2.ZIP", false},
        {{"CATALOG", "5"}, "ABCD1.ZIP", "ABCD1.ARC", true},
        {{"CATALOG 5"}, "ABCD1.ZIP", "ABCD1.ARC", true},
        {{"CATALOG", "2.6"}, "ABCD1.ZIP", "ABCX", true},
        {{"CATALOG", "2.6"}, "ABCD1.ZIP", "ABXX", false},
        {{"CATALOG", "0"}, "ABC", "XYZ", true},
        {{"CATALOG", "X"}, "ABC", "XYZ", true},
        {{"CATALOG", "100"}, "SAME LINE", "SAME LINE", true},
        {{"CATALOG", "100"}, "SAME LINE", "SAME LINE ", false},
        {{"CATALOG", "8"}, "ABCDEFGH1.ZIP", "ABCDEFGH2.ZIP", true},
        {{"CATALOG", "12"}, "ABCDEFGH1.ZIP", "ABCDEFGH2.ZIP", false},
        {{"CATALOG", "12"}, "ABCDEFGX1.ZIP", "ABCDEFGH1.ZIP", false},
        {{"CATALOG", "12"}, "ABCDEFGHIJ1.ZIP", "ABCDEFGHIX1.ZIP", false},
        {{"CATALOG", "7"}, "ABCDEF1.ZIP", "ABCDEF1.ARC", true},
    };
    for (const auto& c : cases) {
        WriteFile("CATALOG", CrLf({c.previous, c.current}));
        // The key is needed only when a match is shown. In the other cases it stays unread, and
        // the status is 0 all the same.
        RunResult result = Find(c.args, "x");
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(Matches(result), c.match ? 1u : 0u) << c.previous << " / " << c.current;
    }
}

// Length 9: compared up to the first digit or period of the previous line.
TEST_F(NaveltTest, PeriodModeTakesTheLengthFromThePreviousLine) {
    // The digit or period itself is counted: PKZ110.EXE gives 4 for "PKZ1", PKZIP.EXE gives 6.
    // LONGNAMES.ZIP, with its period in tenth place, stops at 9, and ABC, having neither, gets 4.
    // 1STREAD.ME passes over its leading digit to the period, 8. For 1234 the length is 0, so any
    // next line matches.
    struct {
        std::string previous;
        size_t length;
    } const cases[] = {{"PKZ110.EXE", 4}, {"PKZIP.EXE", 6}, {"LONGNAMES.ZIP", 9}, {"ABC", 4},
                       {"1STREAD.ME", 8}, {"V.ZIP", 2},     {"1234", 0}};
    for (const auto& c : cases) {
        std::string same = c.previous.substr(0, c.length);
        // The added character lies just past the compared length and must make no difference. ABC
        // is shorter than its length of 4 and gets none, since "ABC~" would differ in the fourth
        // place.
        if (same.size() == c.length) same += "~";
        std::vector<std::pair<std::string, bool>> currents = {{same, true}};
        // Differs in the last compared character only, for example "PKZ~" against PKZ110.EXE, so a
        // length one too short would be noticed. Length 0 has no such character, and subtracting 1
        // from it would wrap around.
        if (c.length > 0) currents.push_back({c.previous.substr(0, c.length - 1) + "~", false});
        for (const auto& [current, match] : currents) {
            WriteFile("CATALOG", CrLf({c.previous, current}));
            RunResult result = Find({"CATALOG", "9"}, "x");
            EXPECT_EQ(result.Status, 0);
            EXPECT_EQ(Matches(result), match ? 1u : 0u) << c.previous << " / " << current;
        }
    }
}

// After the first line, the empty, indented and control-character lines are passed over until
// HEAD2, which is compared with HEAD. From there on indented lines take part: "  | one" and "  |
// two" share their first four characters. The keys answer these two matches in turn, x marking
// nothing and 2 the second line.
TEST_F(NaveltTest, LeadingLinesBelowBlankAreSkippedOnlyAtTheStart) {
    WriteFile("CATALOG", CrLf({"HEAD", "", "  indented", "\x01", "HEAD2", "  | one", "  | two"}));
    RunResult result = Find({"CATALOG"}, "x2");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, Dashes + "\nHEAD\nHEAD2\n" + Choice + "\n" + Dashes +
                              "\n  | one\n  | two\n" + Choice + "\n");
    EXPECT_EQ(ReadFile("LISTING.DUP"), CrLf({"  | two"}));
}

TEST_F(NaveltTest, NothingComparedLeavesNoDuplicateFile) {
    // An empty catalog, a single line, and a first line followed only by lines that are skipped:
    // none of them yields a pair, so LISTING.DUP is not even created.
    const std::vector<std::string> catalogs = {"", CrLf({"ONLY.ZIP"}),
                                               CrLf({"HEAD", "", "   | x", "\t"})};
    for (const auto& catalog : catalogs) {
        WriteFile("CATALOG", catalog);
        RunResult result = Find({"CATALOG"});
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(result.Out, "");
        EXPECT_FALSE(Exists("LISTING.DUP"));
    }
}

TEST_F(NaveltTest, EscapeAtTheFirstMatchLeavesAnEmptyDuplicateFile) {
    WriteFile("CATALOG", CrLf({"ABCD1", "ABCD2", "ABCD3"}));
    RunResult result = Find({"CATALOG"}, "{ESC}");
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(Matches(result), 1u);
    EXPECT_TRUE(Exists("LISTING.DUP"));
    EXPECT_EQ(ReadFile("LISTING.DUP"), "");
}

TEST_F(NaveltTest, LineAppendedTwiceAndExistingFileKept) {
    WriteFile("CATALOG", CrLf({"ABCD1", "ABCD2", "ABCD3"}));
    WriteFile("LISTING.DUP", CrLf({"EARLIER.ZIP"}));
    // Key 2 marks ABCD2 in the first pair, and key 1 marks it again in the second, where it is now
    // the previous line. Repeats are not filtered out, and new lines go after the existing
    // EARLIER.ZIP.
    RunResult result = Find({"CATALOG"}, "21");
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(ReadFile("LISTING.DUP"), CrLf({"EARLIER.ZIP", "ABCD2", "ABCD2"}));
    EXPECT_EQ(ReadFile("PRN"), CrLf({"ABCD2", "ABCD2"}));
}

// A printer that fails is reported once, in the program's message line, and
// the run ends with status 1; LISTING.DUP still gets every line. What the
// printer command itself writes never shows.
TEST_F(NaveltTest, FailingPrinterIsReportedOnce) {
    WriteFile("CATALOG", CrLf({"ABCD1", "ABCD2", "ABCD3"}));
    // The setting is either a path or, after a "|", a command. The three entries fail in different
    // ways: a directory that does not exist, a command that cannot be found, and a shell line
    // ending with status 3. The last reason stops at the bracket because the message is checked by
    // its beginning.
    const std::string failures[][2] = {
        {PathOf("NOWHERE/PRN"), "file not found"},
        {"|nosuchlpr -P laser", "cannot start nosuchlpr: command not found"},
        {"|nosuchlpr; exit 3", "the command ended with status 3 ("},
    };
    for (const auto& [setting, reason] : failures) {
        WriteFile("LISTING.DUP", "");
        // Calls Run directly because Find always sets the printer to PRN. The keys mark ABCD1 in
        // the first pair and ABCD3 in the second, so printing is needed twice but may be reported
        // only once.
        RunResult result = Run({.Program = "navelt",
                                .Args = {"CATALOG"},
                                .Keys = "12",
                                .Env = {{"BBSTOOLS_PRINTER", setting}}});
        EXPECT_EQ(result.Status, 1) << setting;
        EXPECT_EQ(ReadFile("LISTING.DUP"), CrLf({"ABCD1", "ABCD3"})) << setting;
        std::string line = "Printer error (BBSTOOLS_PRINTER=" + setting + "): " + reason;
        EXPECT_EQ(result.Err.rfind("navelt: " + line, 0), 0u) << result.Err;
        // The first line feed is also the last character, so the message is a single line.
        EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << result.Err;
        std::string shown = result.Out;
        // Joins the output into one string, so that a message broken over several rows can still
        // be found whole.
        shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
        EXPECT_NE(shown.find(line), std::string::npos) << result.Out;
        // The first and the last occurrence are at the same place, so there is just one.
        EXPECT_EQ(shown.find(line), shown.rfind(line)) << result.Out;
        EXPECT_EQ(shown.find("Printer error"), shown.rfind("Printer error")) << result.Out;
    }
}

// Marks made before the answers run out are kept.
TEST_F(NaveltTest, MarksSurviveTheEndOfInput) {
    // Two matches but one answer per run, so each run is left without input at the second prompt.
    // The headless run then ends with status 3, the plain one with 2.
    WriteFile("CATALOG", CrLf({"ABCD1", "ABCD2", "ABCD3"}));
    RunResult headless = Find({"CATALOG"}, "1");
    EXPECT_EQ(headless.Status, 3);
    EXPECT_EQ(ReadFile("LISTING.DUP"), CrLf({"ABCD1"}));
    RunResult plain = Run({.Program = "navelt",
                           .Args = {"CATALOG"},
                           .Input = "2",
                           .Env = {{"BBSTOOLS_PRINTER", PathOf("PRN")}},
                           .Headless = false});
    EXPECT_EQ(plain.Status, 2);
    // LISTING.DUP was not cleared in between, so the second run's ABCD2 follows the ABCD1 kept
    // from the first.
    EXPECT_EQ(ReadFile("LISTING.DUP"), CrLf({"ABCD1", "ABCD2"}));
}

TEST_F(NaveltTest, CatalogNamedAsTheDuplicateFileIsRefused) {
    const std::string catalog = CrLf({"ABCD1", "ABCD2"});
    // The file has a lower-case name and the argument is in capitals, so the clash must be seen
    // regardless of case. Otherwise key 1 would append ABCD1 to the very catalog being read.
    WriteFile("listing.dup", catalog);
    RunResult result = Find({"LISTING.DUP"}, "1");
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << result.Err;
    EXPECT_EQ(ReadFile("listing.dup"), catalog);
}

TEST_F(NaveltTest, BareLineFeedsAndBinaryBytesAreCompared) {
    // The literal is split because "\xff1" would be read as one longer escape, and the length 5 is
    // given because the string would otherwise end at the zero byte. The first four bytes are
    // equal, so the default length finds a match.
    std::string first(
        "AB\0\xff"
        "1",
        5),
        second(
            "AB\0\xff"
            "2",
            5);
    WriteFile("CATALOG", first + "\n" + second + "\n");
    RunResult result = Find({"CATALOG"}, "2");
    ASSERT_EQ(result.Status, 0);
    // The catalog line ended in a bare line feed, but the marked line is written with carriage
    // return and line feed, its zero and high bytes intact.
    EXPECT_EQ(ReadFile("LISTING.DUP"), second + "\r\n");
}

}  // namespace
