// ZOLMARK end to end: listings joined into one line per entry, compared byte
// for byte, with the dialogue, the progress dots and the counter.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e.h"

namespace {

// Two 0x11 bytes, the code CP437 draws as ◄. The joined file holds these raw bytes, while the
// transcript shows the converted character.
const std::string Mark = "\x11\x11";
// 31 blanks put whatever follows in column 32, the column that decides whether an indented line
// continues the entry above it.
const std::string Indent(31, ' ');

// A line of the given length that starts like a file line.
std::string LineOfLength(size_t length) {
    // The fixed text is 31 characters long. A smaller length cuts it short, down to an empty line
    // for 0, and a larger one fills up with x, so the result has exactly the length asked for.
    std::string line = "FILE.ZIP      12345  01-02-93  ";
    line.resize(length, 'x');
    return line;
}

// Runs the program with scripted keys. The two names are answered first, and the extra keys matter
// only when the destination already exists and the append-or-overwrite question comes up.
class ZolmarkTest : public ProgramTest {
protected:
    // Answers the two file names, then the given keys.
    RunResult Join(const std::string& keys = "", const std::string& source = "LISTING",
                   const std::string& destination = "JOINED") const {
        return Run(
            {.Program = "zolmark", .Keys = source + "{ENTER}" + destination + "{ENTER}" + keys});
    }
};

TEST_F(ZolmarkTest, EntryWithThreeContinuationsBecomesOneLine) {
    std::string owner = LineOfLength(40);
    std::string first = Indent + "| first", second = Indent + "| second",
                third = Indent + "| third";
    WriteFile("LISTING", CrLf({owner, first, second, third}));
    RunResult result = Join();
    ASSERT_EQ(result.Status, 0) << result.Err;

    // The mark takes the last two columns of an 80-column row, so each gap ends at 78 plus a
    // multiple of 80. The owner's 40 characters need 38 blanks; mark and first comment bring the
    // line to 80 + 38 = 118, so the next gap runs to 158 and the one after to 238.
    std::string joined = owner + std::string(38, ' ') + Mark + first;
    joined += std::string(158 - joined.size(), ' ') + Mark + second;
    joined += std::string(238 - joined.size(), ' ') + Mark + third;
    EXPECT_EQ(ReadFile("JOINED"), joined + "\r\n");
    // Each continuation prints a ◄ and the finished entry prints one dot, so three continuations
    // show as three marks and then the dot.
    EXPECT_NE(result.Out.find("◄◄◄.\n 3  multi-line comments found\n"), std::string::npos)
        << result.Out;
}

// The join mark goes at the end of the owner's 80-column row, or straight
// after it when the row is already at column 78 or 79.
TEST_F(ZolmarkTest, PaddingDependsOnTheLengthWithinItsRow) {
    struct {
        // Only the length modulo 80 counts: 81 is 1 into its row and needs 77 blanks, 158 is 78
        // into its row and needs none. At 79 the mark also follows at once, with its second byte
        // falling in the next row.
        size_t ownerLength, blanks;
    } const cases[] = {{0, 78}, {40, 38}, {77, 1}, {78, 0}, {79, 0}, {80, 78}, {81, 77}, {158, 0}};
    for (const auto& c : cases) {
        std::string owner = LineOfLength(c.ownerLength);
        std::string continuation = "  | more";
        WriteFile("LISTING", CrLf({owner, continuation, "NEXT.ZIP"}));
        // From the second case on, JOINED is left over from the case before, so O answers the
        // overwrite question. In the first case nothing is asked and the spare key does no harm.
        ASSERT_EQ(Join("O").Status, 0);
        EXPECT_EQ(ReadFile("JOINED"),
                  CrLf({owner + std::string(c.blanks, ' ') + Mark + continuation, "NEXT.ZIP"}))
            << "owner of " << c.ownerLength << " characters";
    }
}

// With 31 leading blanks and something in column 32, a line is a continuation, and whatever stands
// in column 32, even a blank, becomes the bar. A line of just 31 blanks has no column 32 and stays
// separate, as does one whose text starts in column 31. A bar after a smaller indent also makes a
// continuation, and that line is kept as it is.
TEST_F(ZolmarkTest, LinesIndentedTo32AreContinuations) {
    std::string owner = LineOfLength(40);
    std::string padded = owner + std::string(38, ' ') + Mark;
    struct {
        std::string line, joinedAs;  // joinedAs empty: stays a line of its own
    } const cases[] = {
        {Indent + "Xtext without a bar", Indent + "|text without a bar"},
        {Indent + " text", Indent + "|text"},
        {Indent + "|", Indent + "|"},
        {"   | bar in column 4", "   | bar in column 4"},
        {Indent, ""},
        {std::string(30, ' ') + "Xshort indent", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        WriteFile("LISTING", CrLf({owner, c.line}));
        ASSERT_EQ(Join("O").Status, 0);
        std::string expected =
            c.joinedAs.empty() ? CrLf({owner, c.line}) : CrLf({padded + c.joinedAs});
        EXPECT_EQ(ReadFile("JOINED"), expected) << "line [" << c.line << "]";
    }
}

// The first line has no entry above it to join, so it keeps its X in column 32 where a later line
// would have it replaced by a bar.
TEST_F(ZolmarkTest, FirstLineIsNeverNormalised) {
    std::string first = Indent + "Xheader";
    WriteFile("LISTING", CrLf({first, "B.ZIP"}));
    ASSERT_EQ(Join().Status, 0);
    EXPECT_EQ(ReadFile("JOINED"), CrLf({first, "B.ZIP"}));
}

TEST_F(ZolmarkTest, LastLineAsContinuationIsWrittenOnceInsideItsEntry) {
    WriteFile("LISTING", CrLf({"A.ZIP", "B.ZIP", Indent + "| end of B"}));
    RunResult result = Join();
    ASSERT_EQ(result.Status, 0);
    // B.ZIP is 5 characters, so 73 blanks reach column 78. The comment must appear inside this
    // line and not a second time after it, although the input ends there.
    EXPECT_EQ(ReadFile("JOINED"),
              CrLf({"A.ZIP", "B.ZIP" + std::string(73, ' ') + Mark + Indent + "| end of B"}));
    // The first dot closes A.ZIP, the mark is B's continuation and the last dot closes B.ZIP,
    // which happens only once the end of the input is reached.
    EXPECT_NE(result.Out.find(".◄.\n 1  multi-line comments found\n"), std::string::npos)
        << result.Out;
}

TEST_F(ZolmarkTest, OneLineSourceIsCopiedExactly) {
    WriteFile("LISTING", "ONLY.ZIP   100  01-01-90  Only entry\r\n");
    RunResult result = Join();
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(ReadFile("JOINED"), "ONLY.ZIP   100  01-01-90  Only entry\r\n");
    EXPECT_EQ(result.Out,
              "Version 2.0\n"
              "Program to place multi-line comments on single line for sorting.\n"
              "  Source File      ► LISTING\n"
              "  Destination file ► JOINED\n"
              ".\n"
              " 0  multi-line comments found\n");
}

// Even without any input line the one pending entry is written, so the output is a lone line end
// and not an empty file.
TEST_F(ZolmarkTest, EmptySourceGivesOneEmptyLine) {
    WriteFile("LISTING", "");
    ASSERT_EQ(Join().Status, 0);
    EXPECT_EQ(ReadFile("JOINED"), "\r\n");
}

// Bare LF lines, NUL and 0xFF bytes and a line longer than 64 KiB pass through.
TEST_F(ZolmarkTest, UnusualBytesPassThrough) {
    // The explicit length of 8 is needed because the NUL would otherwise end the string after its
    // first byte. Those 8 bytes count as 8 columns, hence the 70 blanks below.
    std::string binary("B\0\xff\x01.BIN", 8);
    std::string longLine = LineOfLength(100000);
    WriteFile("LISTING", binary + "\n" + Indent + "| lf only\n" + longLine + "\nLAST.ZIP");
    ASSERT_EQ(Join().Status, 0);
    // Line ends are normalised: bare LF becomes CR LF, and LAST.ZIP gains the line end it lacked
    // in the source.
    EXPECT_EQ(ReadFile("JOINED"), CrLf({binary + std::string(70, ' ') + Mark + Indent + "| lf only",
                                        longLine, "LAST.ZIP"}));
}

// A run of entries far longer than memory should hold stays one line.
TEST_F(ZolmarkTest, VeryLongEntryIsJoinedWhole) {
    std::string source = "OWNER.ZIP\r\n", expected = "OWNER.ZIP";
    for (int i = 0; i < 5000; ++i) {
        std::string continuation = Indent + "| line " + std::to_string(i);
        source += continuation + "\r\n";
        // Repeats the padding rule on the growing line: OWNER.ZIP is 9 long and gets 69 blanks.
        // Comparing with 78 first keeps the unsigned subtraction from wrapping round when a row is
        // at 79.
        size_t r = expected.size() % 80;
        expected += std::string(r < 78 ? 78 - r : 0, ' ') + Mark + continuation;
    }
    WriteFile("LISTING", source);
    RunResult result = Join();
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(ReadFile("JOINED"), expected + "\r\n");
    EXPECT_NE(result.Out.find(" 5000  multi-line comments found"), std::string::npos);
}

// After 78 dots the progress row starts again in column 1, blanked; the
// transcript shows the row once, as it was left.
TEST_F(ZolmarkTest, ProgressRowRestartsInsteadOfWrapping) {
    std::string source;
    for (int i = 0; i < 100; ++i) source += "F" + std::to_string(i) + ".ZIP\r\n";
    WriteFile("LISTING", source);
    RunResult result = Join();
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(ReadFile("JOINED"), source);
    // Of 100 dots, 78 fill the row and are blanked, which leaves 22. The next check makes sure the
    // full row was not written out as well.
    EXPECT_NE(result.Out.find("\n" + std::string(22, '.') + "\n 0  multi"), std::string::npos)
        << result.Out;
    EXPECT_EQ(result.Out.find(std::string(78, '.')), std::string::npos) << result.Out;
    std::vector<std::string> screen = ScreenText(result.Screen);
    ASSERT_EQ(screen.size(), 25u);
    // Four rows of title and file names come first, so the progress row has index 4. Its 58 blanks
    // prove that the old dots were cleared and not just overwritten from the left.
    EXPECT_EQ(screen[4], std::string(22, '.') + std::string(58, ' '));
}

// The transcript is written in the charset asked for; the joined file keeps
// its CP437 bytes whatever the console shows.
TEST_F(ZolmarkTest, TranscriptFollowsTheCharsetAndTheFileKeepsItsBytes) {
    WriteFile("LISTING", CrLf({"A.ZIP  1  01-01-96  one", "   | more"}));
    // An empty Charset leaves the choice to the locale; a set one overrides it, as C.UTF-8 with
    // ascii and C with utf-8 show. The same arrow comes out as three UTF-8 bytes, as ">" or as the
    // single CP437 byte 0x10.
    const struct {
        std::string Locale, Charset, Shown;
    } cases[] = {
        {"C.UTF-8", "", "\xe2\x96\xba"}, {"C", "", ">"},         {"C.UTF-8", "ascii", ">"},
        {"C", "utf-8", "\xe2\x96\xba"},  {"C", "cp437", "\x10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locale + " " + c.Charset);
        Environment env = {{"LC_ALL", c.Locale}};
        if (!c.Charset.empty()) env.push_back({"BBSTOOLS_CHARSET", c.Charset});
        // The input holds just the two names, so a JOINED left by the previous case would raise a
        // question with no answer to read.
        std::remove(PathOf("JOINED").c_str());
        RunResult result = Run(
            {.Program = "zolmark", .Input = "LISTING\nJOINED\n", .Env = env, .Headless = false});
        ASSERT_EQ(result.Status, 0) << result.Err;
        EXPECT_NE(result.Out.find("Source File      " + c.Shown + " LISTING\n"), std::string::npos)
            << result.Out;
        // The first line is 23 characters without its line end, and 55 blanks bring it to column
        // 78.
        EXPECT_EQ(ReadFile("JOINED"), ReadFile("LISTING").substr(0, 23) + std::string(55, ' ') +
                                          Mark + "   | more\r\n");
    }
    RunResult refused = Run({.Program = "zolmark", .Env = {{"BBSTOOLS_CHARSET", "latin9"}}});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Err,
              "zolmark: Error: BBSTOOLS_CHARSET is latin9; set it to utf-8, cp437 or ascii\n");
}

// From cron a million lines make a short mail: the rows of progress marks
// that scroll past are counted, not written.
TEST_F(ZolmarkTest, PlainRunOfAMillionLinesPrintsAShortTranscript) {
    std::string source;
    // Every thousandth line is an owner with 999 continuations after it. That makes a million
    // progress characters, about 12,500 rows of 80, of which fewer than 100 lines may reach the
    // transcript.
    for (int i = 0; i < 1000000; ++i)
        source += i % 1000 ? "   | more\r\n" : "F" + std::to_string(i) + ".ZIP\r\n";
    WriteFile("LISTING", source);
    RunResult result = Run({.Program = "zolmark", .Input = "LISTING\nJOINED\n", .Headless = false});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_LT(std::count(result.Out.begin(), result.Out.end(), '\n'), 100)
        << result.Out.substr(0, 4000);
    EXPECT_NE(result.Out.find(" rows scrolled past]\n"), std::string::npos);
}

// Marks that carry the row past column 79 within an entry wrap onto the next
// row; the row restarts only where an entry ends in column 79.
TEST_F(ZolmarkTest, MarksOfLongEntriesWrapOntoTheNextRow) {
    std::vector<std::string> lines = {"A.ZIP"};
    // 79 marks and A's dot fill the first row exactly. The dots of B, C and D with E's 76 marks
    // and its dot fill the second, 3 + 76 + 1 = 80, so F's dot stands alone in the third. The
    // counter is 79 + 76 = 155.
    lines.insert(lines.end(), 79, "   | more");
    lines.insert(lines.end(), {"B.ZIP", "C.ZIP", "D.ZIP", "E.ZIP"});
    lines.insert(lines.end(), 76, "   | more");
    lines.push_back("F.ZIP");
    WriteFile("LISTING", CrLf(lines));
    RunResult result = Join();
    ASSERT_EQ(result.Status, 0) << result.Err;
    std::string marks79, marks76;
    for (int i = 0; i < 79; ++i) marks79 += "◄";
    for (int i = 0; i < 76; ++i) marks76 += "◄";
    EXPECT_NE(result.Out.find("\n" + marks79 + ".\n..." + marks76 + ".\n.\n 155  multi"),
              std::string::npos)
        << result.Out;
    std::vector<std::string> screen = ScreenText(result.Screen);
    ASSERT_EQ(screen.size(), 25u);
    // Index 6 is the third progress row, after four heading rows and two full ones.
    EXPECT_EQ(screen[6], "." + std::string(79, ' '));
}

TEST_F(ZolmarkTest, ExistingDestinationAppendOverwriteOrAbort) {
    const std::string source = CrLf({"NEW.ZIP"}), old = CrLf({"OLD.ZIP"});
    struct {
        std::string key, result;
    } const cases[] = {
        {"A", old + source}, {"a", old + source}, {"O", source},    {"o", source},
        {"x", old},          {"{ESC}", old},      {"{ENTER}", old},
    };
    WriteFile("LISTING", source);
    for (const auto& c : cases) {
        // Restored for each case, since the append and overwrite cases change it.
        WriteFile("JOINED", old);
        RunResult result = Join(c.key);
        EXPECT_EQ(result.Status, 0) << c.key;
        EXPECT_EQ(ReadFile("JOINED"), c.result) << c.key;
        EXPECT_NE(result.Out.find("JOINED -- Already Exists\n"
                                  "[A]ppend, [O]verwrite, or any other key to abort"),
                  std::string::npos);
        // The count line may appear only when something was joined, and here that is exactly when
        // the file differs from its old content. Aborting still ends with status 0.
        bool joined = c.result != old;
        EXPECT_EQ(result.Out.find("multi-line comments found") != std::string::npos, joined)
            << c.key;
    }
}

TEST_F(ZolmarkTest, MissingSourceCreatesNothing) {
    RunResult result = Join();
    EXPECT_EQ(result.Status, 1);
    // This message belongs to the dialogue on standard output, unlike the refusals below, which
    // are looked for in the error output.
    EXPECT_NE(result.Out.find("Missing Source File: LISTING\n"), std::string::npos);
    EXPECT_FALSE(Exists("JOINED"));
}

// The source named again as the destination, in any spelling, is refused
// before anything is opened for writing.
TEST_F(ZolmarkTest, SourceAsDestinationIsRefused) {
    const std::string source = CrLf({"A.ZIP", Indent + "| comment", "B.ZIP"});
    MakeDirectory("SUB");
    WriteFile("SUB/LISTING", source);
    // The spellings differ in case, slash direction and a detour through "..", yet all name one
    // file. The O key would agree to an overwrite if the question came up, so a missed match would
    // show as a changed source.
    for (std::string destination : {"SUB/LISTING", "sub\\listing", "SUB/../SUB/Listing"}) {
        RunResult result = Join("O", "SUB/LISTING", destination);
        EXPECT_EQ(result.Status, 1) << destination;
        EXPECT_NE(result.Err.find("Error: "), std::string::npos) << destination;
        // The first newline must also be the last character, so the error is a single line.
        EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << result.Err;
        EXPECT_EQ(ReadFile("SUB/LISTING"), source) << destination;
    }
}

TEST_F(ZolmarkTest, DestinationInMissingDirectoryFails) {
    const std::string source = CrLf({"A.ZIP"});
    WriteFile("LISTING", source);
    RunResult result = Join("", "LISTING", "NOWHERE\\JOINED");
    EXPECT_EQ(result.Status, 1);
    // The error names the destination as it was typed, backslash included.
    EXPECT_NE(result.Err.find("NOWHERE\\JOINED"), std::string::npos) << result.Err;
    EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << result.Err;
    EXPECT_EQ(ReadFile("LISTING"), source);
}

}  // namespace
