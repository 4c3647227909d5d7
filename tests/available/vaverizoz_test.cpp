// vaverizoz end to end: the merge of a search list against an own list, the
// .CFG files, the dialog, ESC abort and the refusals, run headless.
#include <cstdio>
#include <string>
#include <vector>

#include "e2e.h"
#include "numbers.h"

namespace {

// A file line of a listing: name in columns 1-12, size, date, description.
std::string Entry(const std::string& name) {
    // The name field is padded or cut to 12 characters, while the description repeats the name
    // uncut.
    std::string line = name;
    line.resize(12, ' ');
    return line + "    12345  01-02-95  About " + name;
}

std::vector<std::string> Entries(const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    for (const auto& name : names) lines.push_back(Entry(name));
    return lines;
}

// Its first 31 columns are blank, so its name field is empty and sorts before every other name.
const std::string Continuation = std::string(31, ' ') + "| more about it";

class VaverizozTest : public ProgramTest {
protected:
    // TEST.CFG naming NEW.LST, SEARCH.LST and OWN.LST, with those two lists.
    void WriteLists(const std::vector<std::string>& search, const std::vector<std::string>& own) {
        // The configuration goes by position: the new list first, then the search list, then the
        // own list. That is not the order of this method's parameters.
        WriteFile("TEST.CFG", CrLf({"NEW.LST", "SEARCH.LST", "OWN.LST"}));
        WriteFile("SEARCH.LST", CrLf(search));
        WriteFile("OWN.LST", CrLf(own));
    }
    RunResult RunTail(const std::string& tail = "TEST", const std::string& keys = "") {
        ProgramRun run;
        run.Program = "vaverizoz";
        // With an empty tail no argument is passed at all, which is what brings up the dialog.
        // Otherwise the tail is one argument, its blanks kept.
        if (!tail.empty()) run.Args = {tail};
        run.Keys = keys;
        return Run(run);
    }
    RunResult RunDialog(const std::string& keys) { return RunTail("", keys); }
};

// Small counts come out five characters wide, as the comparisons with five screen cells need. The
// cast is required because a braced list does not allow narrowing from long long to double.
std::string Counter(long long count) { return FormatUsing("#,###", {static_cast<double>(count)}); }

// The screen row that starts with a counter label, from the label on.
std::string ScreenRow(const RunResult& result, const std::string& label) {
    // The label must stand at the very start of the row, its leading blanks included. When no row
    // has it the result is empty, and the callers' substr(14, ...) then throws, which fails the
    // test.
    for (const auto& row : ScreenText(result.Screen))
        if (row.rfind(label, 0) == 0) return row;
    return "";
}

// In every case Processed is twice Duplicates plus New plus NotFound, since a duplicate uses up a
// line of both lists and the other two a line of one. For example 2 duplicates and 2 new lines
// make 2 * 2 + 2 = 6.
struct MergeCase {
    const char* Title;
    std::vector<std::string> Search, Own;
    std::vector<std::string> Written;
    long long Duplicates, New, NotFound, Processed;
    std::string OutOfOrder = "";  // the problem a list out of name order is: status 1
};

// GoogleTest finds this by the argument's type and prints the title in failure messages in place
// of the structure's raw bytes.
void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.Title; }

class MergeCases : public VaverizozTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeCases, WritesTheNewLinesAndCountsThem) {
    const MergeCase& c = GetParam();
    WriteLists(c.Search, c.Own);
    RunResult result = RunTail();
    // A list out of order does not stop the merge: the new list is still written and checked
    // below, but the run ends with status 1.
    ASSERT_EQ(result.Status, c.OutOfOrder.empty() ? 0 : 1) << result.Err;
    EXPECT_EQ(result.Err, c.OutOfOrder.empty() ? "" : "vaverizoz: " + c.OutOfOrder + "\n");
    // Whole lines are compared, not just names, so the order and the descriptions of the new lines
    // count too.
    EXPECT_EQ(ReadFile("NEW.LST"), CrLf(c.Written));
    // The screen shows the first problem below the closing lines.
    const std::string first = c.OutOfOrder.substr(0, c.OutOfOrder.find(" (and "));
    // A summary such as "... (and 1 more)" goes to stderr, while the screen has the first problem
    // alone. Without " (and " the find gives npos and the whole text is kept.
    if (!first.empty()) {
        EXPECT_NE(result.Out.find(" lines per second\n" + first + "\n"), std::string::npos)
            << result.Out;
    }
    const std::string processed = std::to_string(c.Processed);
    // These short runs are expected to show 0 seconds. The speed is then worked out for one
    // second, so the same figure serves as the lines per second below.
    EXPECT_NE(result.Out.find("Processed " + processed + "  lines in  0  seconds."),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find(" " + processed + "  lines per second"), std::string::npos);
    // A counter is drawn only once it has counted.
    auto shown = [](long long count) { return count ? Counter(count) : std::string(5, ' '); };
    // The labels are ten characters wide and the figures start in column 15, which is offset 14.
    // The five cells read here are the width of a small counter.
    EXPECT_EQ(ScreenRow(result, "     Dups:").substr(14, 5), shown(c.Duplicates));
    EXPECT_EQ(ScreenRow(result, "      New:").substr(14, 5), shown(c.New));
    EXPECT_EQ(ScreenRow(result, "Not Found:").substr(14, 5), shown(c.NotFound));
}

const std::string Blank = "";
// Starts with blanks, so above the first name it is passed over and not counted, as
// LeadingBlankLinesSkipped shows. A header that starts with another character is merged as a name.
const std::string Header = "  The Tool Shop listing";

INSTANTIATE_TEST_SUITE_P(
    Lists, MergeCases,
    ::testing::Values(
        MergeCase{"ExampleOfTwoNewTwoDuplicates", Entries({"A", "B", "C", "D"}),
                  Entries({"B", "D"}), Entries({"A", "C"}), 2, 2, 0, 6},
        MergeCase{
            "SearchListUsedUpFirst", Entries({"A", "B"}), Entries({"A", "B", "C"}), {}, 2, 0, 0, 4},
        MergeCase{"OwnListUsedUpFirst", Entries({"A", "B", "C", "D", "E"}), Entries({"A", "C"}),
                  Entries({"B", "D", "E"}), 2, 3, 0, 7},
        MergeCase{"OwnNamesPassedOver",
                  Entries({"B", "D"}),
                  Entries({"A", "B", "C", "D"}),
                  {},
                  2,
                  0,
                  2,
                  6},
        MergeCase{"ContinuationLineWrittenAsNew",
                  {Entry("A"), Continuation, Entry("B")},
                  Entries({"A", "B"}),
                  {Continuation},
                  2,
                  1,
                  0,
                  5},
        MergeCase{"LeadingBlankLinesSkipped",
                  {Header, Blank, Entry("A"), Entry("B")},
                  {Blank, Header, Entry("B")},
                  Entries({"A"}),
                  1,
                  1,
                  0,
                  3},
        MergeCase{"HeaderAboveBlankIsMerged",
                  {"============  =======", Entry("A")},
                  Entries({"A"}),
                  {"============  ======="},
                  1,
                  1,
                  0,
                  3},
        MergeCase{"PrefixSortsFirst", Entries({"AB", "ABC.ZIP"}), Entries({"ABC"}),
                  Entries({"AB", "ABC.ZIP"}), 0, 2, 1, 3},
        MergeCase{"EmptySearchList", {}, Entries({"A"}), {}, 0, 0, 0, 0},
        MergeCase{"EmptyOwnList", Entries({"A", "B"}), {}, Entries({"A", "B"}), 0, 2, 0, 2},
        MergeCase{"UnsortedListsStillEnd", Entries({"D", "C", "B", "A"}), Entries({"A", "B"}),
                  Entries({"D", "C", "B", "A"}), 0, 4, 2, 6,
                  "Out of name order: SEARCH.LST line 2 (\"C\" after \"D\")"},
        MergeCase{"OwnListOutOfOrderIsNamed",
                  Entries({"A", "B", "C"}),
                  {Header, Entry("C"), Entry("A")},
                  Entries({"A", "B"}),
                  1,
                  2,
                  0,
                  4,
                  "Out of name order: OWN.LST line 3 (\"A\" after \"C\")"},
        MergeCase{"FirstOfEitherListNamed", Entries({"B", "A", "C", "A"}), Entries({"B", "A", "C"}),
                  Entries({"A"}), 3, 1, 0, 7,
                  "Out of name order: SEARCH.LST line 2 (\"A\" after \"B\") (and 1 more)"},
        // A DIR file as it stands: its divider row is a name, out of order.
        MergeCase{"DividerRowOfADirFileIsOutOfOrder",
                  {Header, "============  =======", Entry("5DOS-C.ZIP"), Continuation,
                   Entry("811CQA.ZIP")},
                  Entries({"5DOS-C.ZIP", "811CQA.ZIP"}),
                  {"============  =======", Entry("5DOS-C.ZIP"), Continuation, Entry("811CQA.ZIP")},
                  0,
                  4,
                  2,
                  6,
                  "Out of name order: SEARCH.LST line 3 (\"5DOS-C.ZIP\" after \"============\")"}),
    [](const auto& info) { return std::string(info.param.Title); });

// Text padded with blanks (or cut) to a width, as a "\ \" field shows it.
std::string Field(const std::string& text, size_t width) {
    // substr cuts a longer text and resize fills up a shorter one, so the result has exactly the
    // given width.
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    return field;
}

std::string Heading(const std::string& search, const std::string& own,
                    const std::string& newFiles) {
    // These are 77 of the row's 80 cells, so callers compare just the start of the row. The arrow
    // takes several bytes in UTF-8, so offsets behind it are not columns.
    return "Files:        " + Field(search, 14) + "   " + Field(own, 15) + " -\u25ba " +
           Field(newFiles, 27);
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The attributes of a screen row (0-based) as two hexadecimal digits a cell.
std::string RowAttributes(const std::string& screenFile, int row) {
    // The attribute rows follow a line "--" below the text rows. The loop runs once for row 0, to
    // step over the rest of that line, and once more for each further row. A row is 160
    // characters, two digits for each of 80 cells; without the "--" line the result is empty.
    size_t at = screenFile.find("\n--\n");
    for (int skip = 0; skip <= row && at != std::string::npos; ++skip)
        at = screenFile.find('\n', at + 1);
    return at == std::string::npos ? "" : screenFile.substr(at + 1, 160);
}

// n cells of one attribute.
std::string Cells(int n, const std::string& attribute) {
    std::string cells;
    for (int i = 0; i < n; ++i) cells += attribute;
    return cells;
}

TEST_F(VaverizozTest, CounterScreenShowsTheNamesAndTheLastComparison) {
    WriteLists(Entries({"A", "B", "C", "D"}), Entries({"B", "D"}));
    RunResult result = RunTail();
    ASSERT_EQ(result.Status, 0) << result.Err;
    std::vector<std::string> rows = ScreenText(result.Screen);
    // An assertion that ends the test, because the rows are indexed from here on.
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], Field("Press ESC to abort", 80));
    EXPECT_EQ(rows[1], Field("", 80));
    EXPECT_TRUE(StartsWith(rows[2], Heading("SEARCH.LST", "OWN.LST", "NEW.LST"))) << rows[2];
    // The last pair compared is D with D: A is new before B, B matches, C is new before D, and D
    // matches. That also gives the counts of 2 and 2 below.
    EXPECT_EQ(rows[3], Field(" Checking:    " + Field("D", 12) + "     D", 80));
    EXPECT_EQ(rows[4], Field("     Dups:        2", 80));
    EXPECT_EQ(rows[5], Field("      New:        2", 80));
    // Nothing was passed over in the own list, so this counter was never drawn and its row holds
    // the label alone.
    EXPECT_EQ(rows[6], Field("Not Found:", 80));
    EXPECT_EQ(rows[9], Field("Processed 6  lines in  0  seconds.", 80));
    EXPECT_EQ(rows[10], Field(" 6  lines per second", 80));
    // Names in colour 5 over the whole "\          \     \          \" field,
    // duplicates in 3 and new in 6, from column 15.
    EXPECT_EQ(RowAttributes(result.Screen, 3).substr(28, 58), Cells(29, "05"));
    // Two digits a cell turn column 15, offset 14, into position 28, and five cells into ten
    // digits.
    EXPECT_EQ(RowAttributes(result.Screen, 4).substr(28, 10), Cells(5, "03"));
    EXPECT_EQ(RowAttributes(result.Screen, 5).substr(28, 10), Cells(5, "06"));
    EXPECT_EQ(RowAttributes(result.Screen, 9).substr(0, 10), Cells(5, "0F"));
}

TEST_F(VaverizozTest, LongNamesInTheHeadingShowTheirLastTwelve) {
    MakeDirectory("LISTS");
    // The lists lie in a subdirectory to make their names longer: LISTS\SEARCH.LST has 16
    // characters and appears as its last twelve, S\SEARCH.LST. LISTS\OWN.LST has 13 and is still
    // shown whole.
    WriteFile("LONG.CFG", CrLf({"NEW.LST", "LISTS\\SEARCH.LST", "LISTS\\OWN.LST"}));
    WriteFile("LISTS/SEARCH.LST", CrLf(Entries({"A"})));
    WriteFile("LISTS/OWN.LST", CrLf(Entries({"A"})));
    RunResult result = RunTail("LONG");
    ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
    const std::string heading = ScreenText(result.Screen)[2];
    EXPECT_TRUE(StartsWith(heading, Heading("S\\SEARCH.LST", "LISTS\\OWN.LST", "NEW.LST")))
        << heading;
}

// 40000 lies above 32767, the highest value of a signed 16-bit counter.
TEST_F(VaverizozTest, CountsPastSixteenBitsAndShowsWideFiguresWhole) {
    std::vector<std::string> search;
    for (int n = 0; n < 40000; ++n) {
        std::string name = "F";
        // Starting at 100000 gives every number six digits, so the names in counting order are
        // also in text order and no line is reported as out of order.
        search.push_back(Entry(name += std::to_string(100000 + n)));
    }
    WriteLists(search, {});
    RunResult result = RunTail();
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("NEW.LST"), CrLf(search));
    EXPECT_NE(result.Out.find("Processed 40000  lines"), std::string::npos);
    // The width comes from the expected text, since 40,000 does not fit the five cells used for
    // small counts.
    EXPECT_EQ(ScreenRow(result, "      New:").substr(14, Counter(40000).size()), Counter(40000));
}

TEST_F(VaverizozTest, BinaryBytesAndLongLinesAreCopiedUnchanged) {
    const std::string longLine = Entry("L") + std::string(100000, 'x');
    // The explicit length is needed because the zero byte after "B" would otherwise end the text.
    // Ten takes in the literal's nine characters and its closing zero, so the line holds two zero
    // bytes.
    const std::string binary = std::string("B\0\x07\x1b\x90.ZIP", 10) + " \x01\x02\xff\xfe";
    // Status 0 requires the lists to be in order, so bytes above 127 must sort after the letters,
    // as unsigned values, and the lone \xff before the longer name that starts with it.
    const std::string highName = "\xff";
    const std::string higherName = "\xff\xfe.ZIP     x";
    WriteLists({Entry("A"), binary, longLine, highName, higherName}, Entries({"A"}));
    RunResult result = RunTail();
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("NEW.LST"), CrLf({binary, longLine, highName, higherName}));
}

// ConfigurationFile is the name on disk and Tail is what is typed. The merge is the same in each
// case, so a right NEW.LST proves that the file was found.
struct TailCase {
    const char* Title;
    const char* ConfigurationFile;
    const char* Tail;
};

void PrintTo(const TailCase& c, std::ostream* out) { *out << c.Title; }

class TailCases : public VaverizozTest, public ::testing::WithParamInterface<TailCase> {};

TEST_P(TailCases, TailNamesTheConfiguration) {
    WriteFile(GetParam().ConfigurationFile, CrLf({"NEW.LST", "SEARCH.LST", "OWN.LST"}));
    WriteFile("SEARCH.LST", CrLf(Entries({"A", "B"})));
    WriteFile("OWN.LST", CrLf(Entries({"B"})));
    RunResult result = RunTail(GetParam().Tail);
    ASSERT_EQ(result.Status, 0) << result.Out << result.Err;
    EXPECT_EQ(ReadFile("NEW.LST"), CrLf(Entries({"A"})));
    // The dialog's prompts would show "Enter"; a tail that names a configuration must skip them.
    EXPECT_EQ(result.Out.find("Enter"), std::string::npos) << "no question is asked";
}

// Each row pairs a file with a tail that differs from it in one way: the missing extension, a dot
// already there, small letters, or blanks around the name.
INSTANTIATE_TEST_SUITE_P(Names, TailCases,
                         ::testing::Values(TailCase{"NoDotGetsCfg", "TEST.CFG", "TEST"},
                                           TailCase{"DotKeepsTheName", "TEST.TXT", "TEST.TXT"},
                                           TailCase{"AnyCase", "test.cfg", "test"},
                                           TailCase{"BlanksAround", "TEST.CFG", "  TEST  "}),
                         [](const auto& info) { return std::string(info.param.Title); });

TEST_F(VaverizozTest, MissingConfigurationIsReported) {
    // The same base name with another extension must not be taken: "TEST" means TEST.CFG and
    // nothing else.
    WriteFile("TEST.TXT", CrLf({"NEW.LST", "SEARCH.LST", "OWN.LST"}));
    RunResult result = RunTail("TEST");
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Out.find("TEST.CFG -- not found -- Aborting"), std::string::npos)
        << result.Out;
}

TEST_F(VaverizozTest, MissingListIsReportedAndNothingCreated) {
    for (const char* missing : {"SEARCH.LST", "OWN.LST"}) {
        WriteLists(Entries({"A"}), Entries({"B"}));
        // Both lists are written anew on each pass and one is taken away, so each is missing once
        // while the other is present.
        std::remove(PathOf(missing).c_str());
        // Clears the way for the check below, which must see what this run made. Removing a file
        // that is not there does no harm.
        std::remove(PathOf("NEW.LST").c_str());
        RunResult result = RunTail();
        EXPECT_EQ(result.Status, 1) << missing;
        EXPECT_NE(result.Out.find(std::string(missing) + " -- not found -- Aborting"),
                  std::string::npos)
            << result.Out;
        EXPECT_FALSE(Exists("NEW.LST")) << missing;
    }
}

TEST_F(VaverizozTest, ShortConfigurationEndsWithOneLineError) {
    WriteLists(Entries({"A"}), Entries({"B"}));
    // Replaces the three-line configuration that WriteLists made with one that lacks the own
    // list's name.
    WriteFile("TEST.CFG", CrLf({"NEW.LST", "SEARCH.LST"}));
    RunResult result = RunTail();
    EXPECT_EQ(result.Status, 1);
    // The message is accepted on either stream, so the two are searched as one text.
    EXPECT_NE((result.Out + result.Err).find("TEST.CFG: fewer than three lines"), std::string::npos)
        << result.Out << result.Err;
    EXPECT_FALSE(Exists("NEW.LST"));
}

struct SameFileCase {
    const char* Title;
    const char* NewFilesName;
};

void PrintTo(const SameFileCase& c, std::ostream* out) { *out << c.Title; }

class SameFileCases : public VaverizozTest, public ::testing::WithParamInterface<SameFileCase> {};

// The name of the new list stands for one of the run's own inputs. Opening it for output would
// empty that input, so the refusal must come first, and all three files are compared byte for byte
// afterwards.
TEST_P(SameFileCases, OutputOverAnInputIsRefused) {
    // The directory must exist for "SUB\..\Own.Lst" to lead back to OWN.LST. Comparing the names
    // as typed would not show that they are the same file.
    MakeDirectory("SUB");
    const std::string search = CrLf(Entries({"A", "B"})), own = CrLf(Entries({"B"}));
    const std::string configuration = CrLf({GetParam().NewFilesName, "SEARCH.LST", "OWN.LST"});
    WriteFile("SEARCH.LST", search);
    WriteFile("OWN.LST", own);
    WriteFile("TEST.CFG", configuration);
    RunResult result = RunTail();
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Out.find(std::string(GetParam().NewFilesName) + " -- same file as "),
              std::string::npos)
        << result.Out;
    EXPECT_EQ(ReadFile("SEARCH.LST"), search);
    EXPECT_EQ(ReadFile("OWN.LST"), own);
    EXPECT_EQ(ReadFile("TEST.CFG"), configuration);
}

INSTANTIATE_TEST_SUITE_P(Names, SameFileCases,
                         ::testing::Values(SameFileCase{"SearchList", "SEARCH.LST"},
                                           SameFileCase{"SearchListOtherCase", "search.lst"},
                                           SameFileCase{"OwnListThroughAPath", "SUB\\..\\Own.Lst"},
                                           SameFileCase{"TheConfigurationItself", "TEST.CFG"}),
                         [](const auto& info) { return std::string(info.param.Title); });

TEST_F(VaverizozTest, EscapeDeletesTheNewFilesList) {
    std::vector<std::string> search;
    // A to Y all sort before the own list's only name, Z, so every step writes one new line and
    // the New counter tells how far the merge got.
    for (char name = 'A'; name <= 'Z'; ++name) search.push_back(Entry(std::string(1, name)));
    WriteLists(search, Entries({"Z"}));
    WriteFile("NEW.LST", "an old list\r\n");
    // The key comes after five idle polls, by which time five lines have been merged; the counter
    // check at the end relies on that.
    RunResult result = RunTail("TEST", "{IDLE 5}{ESC}");
    EXPECT_EQ(result.Status, 0) << result.Err;
    // Escape removes NEW.LST altogether, the old list of that name included, and still ends with
    // status 0. Ctrl+C, tested next, leaves the old list alone.
    EXPECT_FALSE(Exists("NEW.LST"));
    EXPECT_NE(result.Out.find("User Abort . . .  Deleting: NEW.LST"), std::string::npos)
        << result.Out;
    EXPECT_EQ(result.Out.find("Processed"), std::string::npos);
    EXPECT_EQ(ScreenRow(result, "      New:").substr(14, 5), Counter(5));
}

// Ctrl+C mid-merge stops the run as the interrupt does: status 130, the list
// of an earlier run as it was, no scratch file.
TEST_F(VaverizozTest, ControlCStopsTheMergeAndKeepsTheOldList) {
    std::vector<std::string> search;
    for (char name = 'A'; name <= 'Z'; ++name) search.push_back(Entry(std::string(1, name)));
    WriteLists(search, Entries({"Z"}));
    WriteFile("NEW.LST", "an old list\r\n");
    RunResult result = RunTail("TEST", "{IDLE 5}{CTRL-C}");
    // 130 is 128 plus 2, the number of the interrupt signal, as shells report it.
    EXPECT_EQ(result.Status, 130) << result.Err;
    EXPECT_EQ(ReadFile("NEW.LST"), "an old list\r\n");
    EXPECT_FALSE(Exists("NEW.LST.$$$"));
}

TEST_F(VaverizozTest, DialogShowsTheConfigurationAndBeepsAtOtherKeys) {
    WriteLists(Entries({"A", "B"}), Entries({"B"}));
    // "test" names the configuration; "x" and the arrow key do not answer the OK question, so it
    // stays open until "y".
    RunResult result = RunDialog("test{ENTER}x{DOWN}y");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find(
                  "COMMAND LINE PROCESSING IS ALSO VAVERIZOZ. EG. VAVERIZOZ CFGNAME\n"
                  "VAVERIZOZ - compares 2 files and creates a third containing files not found\n"
                  "            in the first file as compared with file in the second file.\n"
                  "Subdirectory: "),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find(" File for new files found:     NEW.LST\n"
                              " File to search for new files: SEARCH.LST\n"
                              " File containing your files:   OWN.LST\n"
                              "     OK? Yes\n"),
              std::string::npos)
        << result.Out;
    EXPECT_EQ(ReadFile("NEW.LST"), CrLf(Entries({"A"})));
}

TEST_F(VaverizozTest, DialogTakesNewDefaultsAndSavesThem) {
    WriteFile("S.LST", CrLf(Entries({"A", "B"})));
    WriteFile("O.LST", CrLf(Entries({"A"})));
    // The first Enter gives no configuration name. The dialog then asks for the search list, the
    // own list and the new list, in that order; "y" agrees to save them and MINE becomes MINE.CFG.
    RunResult result = RunDialog("{ENTER}S.LST{ENTER}O.LST{ENTER}N.LST{ENTER}yMINE{ENTER}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("No .CFG files in this subdirectory!"), std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("Save new defaults? Yes"), std::string::npos);
    // The saved file has the new list first, the order in which a configuration is read, not the
    // order of the questions.
    EXPECT_EQ(ReadFile("MINE.CFG"), CrLf({"N.LST", "S.LST", "O.LST"}));
    EXPECT_EQ(ReadFile("N.LST"), CrLf(Entries({"B"})));
}

TEST_F(VaverizozTest, DialogAnsweredNoAsksForTheNames) {
    WriteLists(Entries({"A", "B"}), Entries({"B"}));
    WriteFile("O.LST", CrLf(Entries({"A"})));
    // The first "n" rejects the names shown and the last one declines to save the new ones.
    RunResult result = RunDialog("TEST{ENTER}nSEARCH.LST{ENTER}O.LST{ENTER}N.LST{ENTER}n");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("     OK? No \n"), std::string::npos) << result.Out;
    // B is new only against O.LST. Against OWN.LST, the rejected name, the result would be A.
    EXPECT_EQ(ReadFile("N.LST"), CrLf(Entries({"B"})));
    EXPECT_EQ(ReadFile("TEST.CFG"), CrLf({"NEW.LST", "SEARCH.LST", "OWN.LST"}));
}

TEST_F(VaverizozTest, DefaultsAreNotSavedOverAList) {
    const std::string search = CrLf(Entries({"A", "B"}));
    WriteFile("S.LST", search);
    WriteFile("O.LST", CrLf(Entries({"A"})));
    // "y" answers the question about saving and "s.lst" is the name to save under. It has a dot,
    // so no .CFG is added, and but for its case it is the search list.
    RunResult result = RunDialog("{ENTER}S.LST{ENTER}O.LST{ENTER}N.LST{ENTER}ys.lst{ENTER}");
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Out.find("s.lst -- same file as S.LST -- Aborting"), std::string::npos)
        << result.Out;
    EXPECT_EQ(ReadFile("S.LST"), search);
    // The refusal ends the run before the merge, so not even the new list is made.
    EXPECT_FALSE(Exists("N.LST"));
}

TEST_F(VaverizozTest, DialogEndsWhenTheKeysRunOut) {
    WriteLists(Entries({"A"}), Entries({"A"}));
    // "x" is no answer to the OK question, and no key follows it. The run must then end with its
    // own status, 3, instead of waiting for ever or taking a default.
    RunResult result = RunDialog("TEST{ENTER}x");
    EXPECT_EQ(result.Status, 3);
    EXPECT_FALSE(Exists("NEW.LST"));
}

}  // namespace
