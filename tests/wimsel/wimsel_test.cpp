// WIMSEL end to end: "NAME EXT" names dotted, blank month digits filled,
// only entry lines carried over and shown.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e.h"

namespace {

// Columns 13 on of an entry whose month has a blank first digit, and the same fixed.
const std::string Rest = "    12345   1-05-89  Description";
const std::string Fixed = "    12345  01-05-89  Description";

// An entry line with the given name columns and date.
std::string Entry(const std::string& name, const std::string& date) {
    return name + "    12345  " + date + "  Description";
}

class WimselTest : public ProgramTest {
protected:
    RunResult Convert(const std::string& input = "SPLIT",
                      const std::string& output = "DOTTED") const {
        return Run({.Program = "wimsel", .Keys = input + "{ENTER}" + output + "{ENTER}"});
    }
};

const std::string Banner =
    "Use this program of you have a file that has filenames stored as 'FILENAME EXT.\n"
    "and you want it to be like 'FNAME.EXE'--The name must be the first 12-characters\n"
    ".\n"  // the second line is 81 characters: the console wraps it
    "Name of file to process: SPLIT\n"
    "Name of output file:     DOTTED\n";

TEST_F(WimselTest, NamesAreDottedAtTheirRightmostBlank) {
    struct {
        std::string line, converted;
    } const cases[] = {
        {"FNAME    EXT" + Rest, "FNAME.EXT   " + Fixed},
        {"FILENAME EXT" + Rest, "FILENAME.EXT" + Fixed},
        {"MY FILE  TXT" + Rest, "MY FILE.TXT " + Fixed},
        {"README      " + Rest, "README      " + Fixed},
        {"PKZ204G.EXE " + Rest, "PKZ204G.EXE " + Fixed},
        {"LONGFILENAME X", "LONGFILENAME X"},
        {"A   B  C    " + Rest, "A   B.C     " + Fixed},
        {"AB C", "AB.C"},
        {"A  B", "A.B "},
        {"X", "X"},
    };
    std::vector<std::string> input, expected;
    for (const auto& c : cases) {
        input.push_back(c.line);
        expected.push_back(c.converted);
    }
    WriteFile("SPLIT", CrLf(input));
    RunResult result = Convert();
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("DOTTED"), CrLf(expected));
    std::string shown = Banner;
    for (const auto& line : expected) shown += line + "\n";
    EXPECT_EQ(result.Out, shown);
}

TEST_F(WimselTest, BlankFirstMonthDigitBecomesZero) {
    struct {
        std::string line, converted;
    } const cases[] = {
        {Entry("A.ZIP       ", " 1-05-89"), Entry("A.ZIP       ", "01-05-89")},
        {Entry("A.ZIP       ", "12-05-89"), Entry("A.ZIP       ", "12-05-89")},
        {Entry("A.ZIP       ", "  -  -  "), Entry("A.ZIP       ", "0 -  -  ")},
        {Entry("A ZIP       ", " 1-05-89"), Entry("A.ZIP       ", "01-05-89")},
        {Entry("A.ZIP       ", "  ").substr(0, 23), Entry("A.ZIP       ", "  ").substr(0, 23)},
        {Entry("A.ZIP       ", "  ").substr(0, 24), Entry("A.ZIP       ", "0 ").substr(0, 24)},
    };
    std::vector<std::string> input, expected;
    for (const auto& c : cases) {
        input.push_back(c.line);
        expected.push_back(c.converted);
    }
    WriteFile("SPLIT", CrLf(input));
    ASSERT_EQ(Convert().Status, 0);
    EXPECT_EQ(ReadFile("DOTTED"), CrLf(expected));
}

// Header, continuation, blank, empty and control-character lines are dropped,
// the last line of the input among them.
TEST_F(WimselTest, OnlyEntryLinesAreCarriedOver) {
    WriteFile("SPLIT", CrLf({"", "   Board header", "FIRST    ZIP" + Rest,
                             std::string(31, ' ') + "| comment",
                             "\x01"
                             "CONTROL",
                             "\tTAB", "SECOND   ARC" + Rest, "  | last comment"}));
    RunResult result = Convert();
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(ReadFile("DOTTED"), CrLf({"FIRST.ZIP   " + Fixed, "SECOND.ARC  " + Fixed}));
    EXPECT_EQ(result.Out, Banner + "FIRST.ZIP   " + Fixed + "\nSECOND.ARC  " + Fixed + "\n");
}

TEST_F(WimselTest, EmptyInputGivesEmptyOutput) {
    WriteFile("SPLIT", "");
    RunResult result = Convert();
    ASSERT_EQ(result.Status, 0);
    EXPECT_TRUE(Exists("DOTTED"));
    EXPECT_EQ(ReadFile("DOTTED"), "");
    EXPECT_EQ(result.Out, Banner);
}

TEST_F(WimselTest, BareLineFeedsAndBinaryBytesPassThrough) {
    std::string binary("BIN\0\xff  DAT", 10);
    std::string longLine = "LONG     TXT" + std::string(70000, 'x');
    WriteFile("SPLIT", binary + "\n  | comment\n" + longLine + "\n");
    ASSERT_EQ(Convert().Status, 0);
    std::string dotted("BIN\0\xff.DAT  ", 12);
    EXPECT_EQ(ReadFile("DOTTED"),
              CrLf({dotted.substr(0, 10), "LONG.TXT    " + longLine.substr(12)}));
}

TEST_F(WimselTest, MissingInputCreatesNothing) {
    RunResult result = Convert();
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("SPLIT"), std::string::npos) << result.Err;
    EXPECT_FALSE(Exists("DOTTED"));
}

TEST_F(WimselTest, InputAsOutputIsRefused) {
    const std::string input = CrLf({"NAME     EXT" + Rest});
    WriteFile("SPLIT", input);
    for (std::string output : {"SPLIT", "split", ".\\Split"}) {
        RunResult result = Convert("SPLIT", output);
        EXPECT_EQ(result.Status, 1) << output;
        EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << result.Err;
        EXPECT_EQ(ReadFile("SPLIT"), input) << output;
    }
}

TEST_F(WimselTest, OutputInMissingDirectoryFails) {
    const std::string input = CrLf({"NAME     EXT" + Rest});
    WriteFile("SPLIT", input);
    RunResult result = Convert("SPLIT", "NOWHERE\\DOTTED");
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("NOWHERE\\DOTTED"), std::string::npos) << result.Err;
    EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << result.Err;
    EXPECT_EQ(ReadFile("SPLIT"), input);
}

// The file name question is an edited line: cursor keys move, Del and
// Backspace delete, Ins switches overwriting to inserting, Esc clears, other
// keys do nothing; the transcript shows the line as it was entered.
TEST_F(WimselTest, TheNameIsAnEditedLine) {
    struct {
        std::string keys, name;
    } const cases[] = {
        {"I{LEFT}X{DEL}{END}N", "XN"},
        {"N{HOME}{INS}X", "XN"},
        {"XA{HOME}{RIGHT}N", "XN"},
        {"XQN{LEFT}{BS}", "XN"},
        {"QXN{HOME}{DEL}", "XN"},
        {"ZZZ{ESC}XN", "XN"},
        {"X{UP}{F1}{PGDN}{TAB}N", "XN"},
        {"XN{LEFT}{LEFT}{LEFT}{BS}{RIGHT}{RIGHT}{RIGHT}{DEL}", "XN"},
    };
    WriteFile("XN", CrLf({"FNAME    EXT" + Rest}));
    for (const auto& c : cases) {
        RunResult result = Run({.Program = "wimsel", .Keys = c.keys + "{ENTER}DOTTED{ENTER}"});
        ASSERT_EQ(result.Status, 0) << c.keys << result.Err;
        EXPECT_EQ(ReadFile("DOTTED"), CrLf({"FNAME.EXT   " + Fixed})) << c.keys;
        EXPECT_NE(
            result.Out.find("\nName of file to process: " + c.name + "\nName of output file:"),
            std::string::npos)
            << c.keys << result.Out;
    }
}

// A name longer than the rest of the row goes on in the next row, and is
// edited there as anywhere.
TEST_F(WimselTest, ALongNameWrapsAndIsKept) {
    const std::string name(70, 'A');
    WriteFile(name, CrLf({"X"}));
    RunResult result =
        Run({.Program = "wimsel", .Keys = "Q" + name + "{HOME}{DEL}{ENTER}DOTTED{ENTER}"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("DOTTED"), CrLf({"X"}));
    EXPECT_NE(result.Out.find("\nName of file to process: " + name.substr(0, 55) + "\n" +
                              name.substr(55) + "\nName of output file:"),
              std::string::npos)
        << result.Out;
}

// From cron a million converted lines make a short mail: the first and the
// last screenful and a line counting the rows between.
TEST_F(WimselTest, PlainRunOfAMillionLinesPrintsAShortTranscript) {
    std::string source;
    for (int i = 0; i < 1000000; ++i) source += "FNAME    EXT" + Rest + "\r\n";
    WriteFile("SPLIT", source);
    RunResult result = Run({.Program = "wimsel", .Input = "SPLIT\nDOTTED\n", .Headless = false});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("DOTTED").size(), source.size());
    EXPECT_LT(std::count(result.Out.begin(), result.Out.end(), '\n'), 100)
        << result.Out.substr(0, 4000);
    EXPECT_NE(result.Out.find(" rows scrolled past]\n"), std::string::npos);
}

// From a pipe: stdin that ends in the middle of a question (a last line
// without its line end is still an answer) stops at the next question with
// "no more input", status 2, and nothing written.
TEST_F(WimselTest, InputEndingInTheMiddleOfAQuestion) {
    WriteFile("XN", CrLf({"FNAME    EXT" + Rest}));
    RunResult result = Run({.Program = "wimsel", .Input = "XN", .Headless = false});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Err, "wimsel: no more input\n");
    EXPECT_NE(result.Out.find("Name of file to process: XN\nName of output file:     "),
              std::string::npos)
        << result.Out;
    EXPECT_FALSE(Exists("DOTTED"));
}

}  // namespace
