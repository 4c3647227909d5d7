// Splitting sources in command-line runs (QB4) and interactive runs (QB3):
// granule starts, automatic names, DEF FN conversion, FN calls, end lines,
// the 255-character cut; combined and granule files compared byte for byte.
#include <sys/stat.h>

#include "kestlin_fixture.h"

namespace {

struct SplitCase {
    const char* Title;
    // Selects both the way the program is driven and the file it must produce: true answers the
    // prompts with Qb3Keys and expects LIB.QB3, false runs from the command line and expects
    // LIB.QB4.
    bool Qb3;
    Lines Source;
    Lines Combined;
    FileMap Granules;  // every file the run must write besides the combined one
};

// Interactive answers for QB3: no header line, combined, granules and automatic
// names, no slow down, no listing, then (keys held back from the polls made
// while processing) neither control nor build files.
const char* Qb3Keys = "nLIB{ENTER}nyyyynn{IDLE 1000}nn";

// Has to stand above SplitCases: both are filled in at run time, in order of definition within a
// source file, and the table copies this string whole and cut to 255.
const std::string Long300 = std::string(300, 'x');

// In the granule lists a leading "" is the empty header line from WriteCmdLine(""). Granules
// copied from a SUB, FUNCTION or multi-line DEF FN begin with it; those made from a one-line DEF
// FN do not. Extensions tell the kinds apart: .SQ4 for a SUB and .FN4 for a FUNCTION or converted
// DEF FN in QB4, .SQ3 and .FN in QB3. Trailing blanks stay in the combined file but are cut from
// copied granule lines, so "  x% = 1   " becomes "  x% = 1". The blank after "FUNCTION Area(r) "
// in a converted one-liner is expected in both files.
const SplitCase SplitCases[] = {
    {"starts that are none are dropped",
     false,
     {"DECLARE SUB Foo (x)", "' this function adds", "GOSUB 100", "CALL SubTotal", "SUB S",
      "DEF FNE(X) = X * 2", "FUNCTION IsSub (x)", "END SUB", "EXIT SUB", "PRINT \"kept\""},
     {"PRINT \"kept\""},
     {}},
    {"a SUB granule with trailing blanks",
     false,
     {"CLS", "SUB Foo (x%) STATIC  ", "  x% = 1   ", "END SUB", "END"},
     {"CLS", "SUB Foo (x%) STATIC  ", "  x% = 1   ", "END SUB", "END"},
     {{"FOO.SQ4", {"", "SUB Foo (x%) STATIC", "  x% = 1", "END SUB"}}}},
    {"automatic names",
     false,
     {"SUB This.Granule.Name", "END SUB", "FUNCTION A$", "END FUNCTION", "FUNCTION % (x)",
      "END FUNCTION", "FUNCTION Area! (r!)", "END FUNCTION"},
     {"SUB This.Granule.Name", "END SUB", "FUNCTION A$", "END FUNCTION", "FUNCTION % (x)",
      "END FUNCTION", "FUNCTION Area! (r!)", "END FUNCTION"},
     {{"THIS_GRA.SQ4", {"", "SUB This.Granule.Name", "END SUB"}},
      {"A.FN4", {"", "FUNCTION A$", "END FUNCTION"}},
      {"~1.FN4", {"", "FUNCTION % (x)", "END FUNCTION"}},  // no module without a stem
      {"AREA.FN4", {"", "FUNCTION Area! (r!)", "END FUNCTION"}}}},
    {"names read from the source never leave the directory",
     false,
     {"SUB ..\\EVIL", "END SUB", "SUB C:X", "END SUB", "SUB A*B?<", "END SUB"},
     {"SUB ..\\EVIL", "END SUB", "SUB C:X", "END SUB", "SUB A*B?<", "END SUB"},
     {{"___EVIL.SQ4", {"", "SUB ..\\EVIL", "END SUB"}},
      {"C_X.SQ4", {"", "SUB C:X", "END SUB"}},
      {"A_B__.SQ4", {"", "SUB A*B?<", "END SUB"}}}},
    {"one-line DEF FN becomes a FUNCTION",
     false,
     {"DEF FNArea(r) = 3.14 * r * r", "DEF FNTwice (x) = FNArea(x) * 2"},
     {"FUNCTION Area(r) ", "Area= 3.14 * r * r", "END FUNCTION", "FUNCTION Twice (x) ",
      "Twice= Area(x) * 2", "END FUNCTION"},
     {{"AREA.FN4", {"FUNCTION Area(r) ", "Area= 3.14 * r * r", "END FUNCTION"}},
      {"TWICE.FN4", {"FUNCTION Twice (x) ", "Twice= Area(x) * 2", "END FUNCTION"}}}},
    {"multi-line DEF FN gets FUNCTION and END FUNCTION",
     false,
     {"DEF FNMax(a, b)", "  IF a > b THEN FNMax = a: EXIT DEF", "  FNMax = b", "END DEF ' done"},
     {"FUNCTION Max(a, b)", "  IF a > b THEN Max = a: EXIT FUNCTION", "  Max = b",
      "END FUNCTION' done "},
     {{"MAX.FN4",
       {"", "FUNCTION Max(a, b)", "  IF a > b THEN Max = a: EXIT FUNCTION", "  Max = b",
        "END FUNCTION' done"}}}},
    {"FN goes from calls and assignments only",
     false,
     {"SUB Calc", "X = FNArea(2) + FNMax(1, 2)", "INFNX = 1", "FNMax = a", "PRINT (FNA);FNB",
      "PRINT \"FN\";X", "END SUB"},
     {"SUB Calc", "X = Area(2) + Max(1, 2)", "INFNX = 1", "Max = a", "PRINT (A);B",
      "PRINT \"FN\";X", "END SUB"},
     {{"CALC.SQ4",
       {"", "SUB Calc", "X = Area(2) + Max(1, 2)", "INFNX = 1", "Max = a", "PRINT (A);B",
        "PRINT \"FN\";X", "END SUB"}}}},
    {"END SUB inside a comment ends the granule, EXIT SUB does not",
     false,
     {"SUB Foo", "  IF x THEN EXIT SUB", "  PRINT 1 ' not END SUB yet", "y = 2", "END SUB"},
     {"SUB Foo", "  IF x THEN EXIT SUB", "  PRINT 1 ' not END SUB yet", "y = 2"},
     {{"FOO.SQ4", {"", "SUB Foo", "  IF x THEN EXIT SUB", "  PRINT 1 ' not END SUB yet"}}}},
    {"a 300-character line is cut to 255 in the granule file only",
     false,
     {"SUB Foo", Long300 + "   ", "END SUB"},
     {"SUB Foo", Long300 + "   ", "END SUB"},
     {{"FOO.SQ4", {"", "SUB Foo", Long300.substr(0, 255), "END SUB"}}}},
    {"a granule that never ends is written as far as it goes",
     false,
     {"SUB Foo", "  a = 1", "  b = 2"},
     {"SUB Foo", "  a = 1", "  b = 2"},
     {{"FOO.SQ4", {"", "SUB Foo", "  a = 1", "  b = 2"}}}},
    {"repeated names get files of their own",
     false,
     {"SUB Foo", "END SUB", "SUB Foo", "END SUB", "FUNCTION Foo%", "END FUNCTION", "FUNCTION Foo!",
      "END FUNCTION"},
     {"SUB Foo", "END SUB", "SUB Foo", "END SUB", "FUNCTION Foo%", "END FUNCTION", "FUNCTION Foo!",
      "END FUNCTION"},
     {{"FOO.SQ4", {"", "SUB Foo", "END SUB"}},
      {"FOO~1.SQ4", {"", "SUB Foo", "END SUB"}},
      {"FOO~2.FN4", {"", "FUNCTION Foo%", "END FUNCTION"}},
      {"FOO~3.FN4", {"", "FUNCTION Foo!", "END FUNCTION"}}}},
    // Each granule compiles to its module's object file (the 8-character
    // stem): no two granules, the master LIB or a device may share one.
    {"modules are unique among granules, the master and the devices",
     false,
     {"SUB SpeakerState", "END SUB", "FUNCTION SpeakerStatus%", "END FUNCTION", "SUB Lib",
      "END SUB", "SUB Con", "END SUB", "FUNCTION Aux%", "END FUNCTION", "SUB Lpt1 (x)", "END SUB",
      "SUB Com1", "END SUB", "SUB NUL.X", "END SUB"},
     {"SUB SpeakerState", "END SUB", "FUNCTION SpeakerStatus%", "END FUNCTION", "SUB Lib",
      "END SUB", "SUB Con", "END SUB", "FUNCTION Aux%", "END FUNCTION", "SUB Lpt1 (x)", "END SUB",
      "SUB Com1", "END SUB", "SUB NUL.X", "END SUB"},
     {{"SPEAKERS.SQ4", {"", "SUB SpeakerState", "END SUB"}},
      {"SPEAKE~1.FN4", {"", "FUNCTION SpeakerStatus%", "END FUNCTION"}},
      {"LIB~1.SQ4", {"", "SUB Lib", "END SUB"}},
      {"CON~1.SQ4", {"", "SUB Con", "END SUB"}},
      {"AUX~1.FN4", {"", "FUNCTION Aux%", "END FUNCTION"}},
      {"LPT1~1.SQ4", {"", "SUB Lpt1 (x)", "END SUB"}},
      {"COM1~1.SQ4", {"", "SUB Com1", "END SUB"}},
      {"NUL_X.SQ4", {"", "SUB NUL.X", "END SUB"}}}},
    // "%" is a batch variable, "=" splits a batch line, "-" is LIB's remove.
    {"one-line DEF FN names hold nothing the batch or LIB read",
     false,
     {"DEF FNR%=INT(RND*6)+1", "DEF FNX=Y-1", "DEF FNA-B(x) = x"},
     {"FUNCTION R%", "R%=INT(RND*6)+1", "END FUNCTION", "FUNCTION X", "X=Y-1", "END FUNCTION",
      "FUNCTION A-B(x) ", "A-B= x", "END FUNCTION"},
     {{"R__INT.FN4", {"FUNCTION R%", "R%=INT(RND*6)+1", "END FUNCTION"}},
      {"X_Y_1.FN4", {"FUNCTION X", "X=Y-1", "END FUNCTION"}},
      {"A_B.FN4", {"FUNCTION A-B(x) ", "A-B= x", "END FUNCTION"}}}},
    {"ends, exits and FN calls in lower case are found",
     false,
     {"sub Foo", "  if x then exit sub", "  x = fnArea(2)", "  fnMax = a", "end sub",
      "def fnMax(a, b)", "  exit def", "end def", "PRINT 1"},
     {"sub Foo", "  if x then exit sub", "  x = Area(2)", "  Max = a", "end sub",
      "FUNCTION Max(a, b)", "  exit FUNCTION", "end FUNCTION", "PRINT 1"},
     {{"FOO.SQ4", {"", "sub Foo", "  if x then exit sub", "  x = Area(2)", "  Max = a", "end sub"}},
      {"MAX.FN4", {"", "FUNCTION Max(a, b)", "  exit FUNCTION", "end FUNCTION"}}}},
    {"QB3 keeps DEF FN and FN calls",
     true,
     {"DEF FNArea(r) = 3.14 * r * r", "DEF FNMax(a, b)", "  FNMax = b", "END DEF", "SUB Foo",
      "X = FNArea(1)", "END SUB"},
     {"DEF FNArea(r) = 3.14 * r * r", "DEF FNMax(a, b)", "  FNMax = b", "END DEF", "SUB Foo",
      "X = FNArea(1)", "END SUB"},
     {{"AREA.FN", {"DEF FNArea(r) = 3.14 * r * r"}},
      {"MAX.FN", {"", "DEF FNMax(a, b)", "  FNMax = b", "END DEF"}},
      {"FOO.SQ3", {"", "SUB Foo", "X = FNArea(1)", "END SUB"}}}},
};

// Joins the fixture's file and run helpers with a SplitCase parameter, so that one test body
// serves the whole table.
class KestlinSplit : public KestlinTest, public ::testing::WithParamInterface<SplitCase> {};

// Lays out one source and its control file, runs the program in the mode of the case, then checks
// three things: the combined file, each listed granule, and the full set of names in the
// directory.
TEST_P(KestlinSplit, WritesCombinedAndGranuleFiles) {
    const SplitCase& c = GetParam();
    WriteLines("SRC.BAS", c.Source);
    WriteControlFile("LIB", {"SRC.BAS"});
    // The empty header line is what shows up as the leading "" in the expected granules.
    WriteCmdLine("");
    RunResult result = c.Qb3 ? RunInteractive(Qb3Keys) : RunCommandLine("LIB");
    // Stops here when the run fails, so that the report carries the program's own output and not a
    // string of mismatches about files it never got to write.
    ASSERT_EQ(result.Status, 0) << result.Err << result.Out;
    std::string combined = c.Qb3 ? "LIB.QB3" : "LIB.QB4";
    ExpectFile(combined, c.Combined);
    // Starts with the three input files and the combined one, because FileNames is compared as a
    // whole set. A case without granules, such as the first, therefore allows exactly these four
    // names.
    std::set<std::string> written{"CMDLINE.INF", "LIB.MGF", "SRC.BAS", combined};
    for (const auto& [name, lines] : c.Granules) {
        ExpectFile(name, lines);
        written.insert(name);
    }
    // Equality catches what the loop cannot: a granule file written under a name that no case
    // lists, for instance for a "SUB" found inside a comment.
    EXPECT_EQ(FileNames(), written);
}

// Test names may hold only letters, digits and underscores, which rules out the titles with their
// blanks, so the index is used. It counts from 0: "automatic names", third in the table, runs as
// Case2. Inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, KestlinSplit, ::testing::ValuesIn(SplitCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Both EXIT SUB and END SUB come here while no granule is open. The run still succeeds, warns, and
// leaves the two lines out of the combined file.
TEST_F(KestlinTest, StrayExitWarnsAndIsDropped) {
    WriteLines("SRC.BAS", {"EXIT SUB", "END SUB", "PRINT 1"});
    WriteControlFile("LIB", {"SRC.BAS"});
    RunResult result = RunCommandLine("LIB");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_TRUE(Has(result.Out,
                    "Exit Sub/Function Located Outside Module Processing\n"
                    "Part of previous granual was probably truncated.\n"));
    ExpectFile("LIB.QB4", {"PRINT 1"});
}

// Uses a header with text, so that it must appear in both kinds of granule, the copied SUB and the
// converted one-line DEF FN. With an empty header the second kind would show no line for it at
// all.
TEST_F(KestlinTest, HeaderLineStartsEveryGranuleFileButNotTheCombinedFile) {
    WriteLines("SRC.BAS", {"SUB Foo", "END SUB", "DEF FNOne = 1"});
    WriteControlFile("LIB", {"SRC.BAS"});
    WriteCmdLine("REM $INCLUDE: 'COMMON.BI'");
    ASSERT_EQ(RunCommandLine("LIB").Status, 0);
    ExpectFile("FOO.SQ4", {"REM $INCLUDE: 'COMMON.BI'", "SUB Foo", "END SUB"});
    // "DEF FNOne = 1" is split at the equals sign: "One " with its blank goes after FUNCTION, and
    // the name, "=" and the remaining " 1" form the assignment "One= 1". Without blanks around the
    // sign, as in "DEF FNX=Y-1" in the table, the results are "FUNCTION X" and "X=Y-1".
    ExpectFile("ONE.FN4", {"REM $INCLUDE: 'COMMON.BI'", "FUNCTION One ", "One= 1", "END FUNCTION"});
    ExpectFile("LIB.QB4", {"SUB Foo", "END SUB", "FUNCTION One ", "One= 1", "END FUNCTION"});
}

TEST_F(KestlinTest, GranuleLongerThan250LinesKeepsEveryLine) {
    Lines source{"SUB Big"};
    // The numbers make each line different, so a lost, repeated or swapped line shows up in the
    // comparison. With SUB and END SUB the granule comes to 302 lines, well past 250.
    for (int n = 1; n <= 300; ++n) source.push_back("  x = " + std::to_string(n));
    source.push_back("END SUB");
    WriteLines("SRC.BAS", source);
    WriteControlFile("LIB", {"SRC.BAS"});
    WriteCmdLine("");
    ASSERT_EQ(RunCommandLine("LIB").Status, 0);
    // The source is one single granule, so its file is the empty header line followed by the
    // entire source, 303 lines, while the combined file equals the source.
    Lines granule{""};
    granule.insert(granule.end(), source.begin(), source.end());
    ExpectFile("BIG.SQ4", granule);
    ExpectFile("LIB.QB4", source);
}

// The long line occurs once outside and once inside a granule. The combined file must carry both
// in full; the granule file holds only the inner one, cut to 255 characters.
TEST_F(KestlinTest, LinesOf100000CharactersPassWhole) {
    std::string huge(100000, 'a');
    WriteLines("SRC.BAS", {huge, "SUB Foo", huge, "END SUB"});
    WriteControlFile("LIB", {"SRC.BAS"});
    WriteCmdLine("");
    ASSERT_EQ(RunCommandLine("LIB").Status, 0);
    ExpectFile("LIB.QB4", {huge, "SUB Foo", huge, "END SUB"});
    ExpectFile("FOO.SQ4", {"", "SUB Foo", huge.substr(0, 255), "END SUB"});
}

// DECLAREs come from LIB.DCL, are matched to names without regard to case, and lose their leading
// blanks. They are ordered by first use in the granule, not by their place in LIB.DCL: Foo is met
// on its own SUB line, then lower, then area!, although Area! is declared before Lower. The later
// "AREA!(3)" and "Foo 1" add no second copy, and Unused and the comment line are left out.
TEST_F(KestlinTest, DeclaresCalledByAGranuleFollowTheHeaderLineOnceEach) {
    WriteLines("LIB.DCL", {"  DECLARE SUB Foo (x%)", "DECLARE FUNCTION Area! (r!)",
                           "DECLARE SUB Unused ()", "' a comment", "declare sub Lower (a$)"});
    WriteLines("SRC.BAS",
               {"SUB Foo (x%)", "  CALL lower(\"a\"): y = area!(2) + AREA!(3)", "  Foo 1",
                "END SUB", "DEF FNTwo = Area!(1) * 2", "SUB Quiet", "END SUB"});
    WriteControlFile("LIB", {"SRC.BAS"});
    WriteCmdLine("REM HEADER");
    ASSERT_EQ(RunCommandLine("LIB").Status, 0);
    ExpectFile("FOO.SQ4", {"REM HEADER", "DECLARE SUB Foo (x%)", "declare sub Lower (a$)",
                           "DECLARE FUNCTION Area! (r!)", "SUB Foo (x%)",
                           "  CALL lower(\"a\"): y = area!(2) + AREA!(3)", "  Foo 1", "END SUB"});
    // The expression of a one-line DEF FN is searched as well: Area! in "Area!(1) * 2" brings its
    // DECLARE in between the header and the FUNCTION line.
    ExpectFile("TWO.FN4", {"REM HEADER", "DECLARE FUNCTION Area! (r!)", "FUNCTION Two ",
                           "Two= Area!(1) * 2", "END FUNCTION"});
    // LIB.DCL has no entry for Quiet and its body calls nothing, so only the header comes before
    // the SUB line.
    ExpectFile("QUIET.SQ4", {"REM HEADER", "SUB Quiet", "END SUB"});
    // Neither the header nor the DECLAREs reach the combined file; they belong to the granule
    // files alone.
    ExpectFile("LIB.QB4", {"SUB Foo (x%)", "  CALL lower(\"a\"): y = area!(2) + AREA!(3)",
                           "  Foo 1", "END SUB", "FUNCTION Two ", "Two= Area!(1) * 2",
                           "END FUNCTION", "SUB Quiet", "END SUB"});
}

// Forty-five declared procedures are each called once. The limit drops the DECLAREs of P41 to P45
// but no call, and the run still ends with status 0 after a message naming the granule.
TEST_F(KestlinTest, AtMost40DeclaresPerGranule) {
    Lines declarations, calls{"SUB Many"};
    for (int n = 1; n <= 45; ++n) {
        declarations.push_back("DECLARE SUB P" + std::to_string(n) + " ()");
        calls.push_back("  CALL P" + std::to_string(n));
    }
    calls.push_back("END SUB");
    WriteLines("LIB.DCL", declarations);
    WriteLines("SRC.BAS", calls);
    WriteControlFile("LIB", {"SRC.BAS"});
    WriteCmdLine("");
    RunResult result = RunCommandLine("LIB");
    ASSERT_EQ(result.Status, 0);
    // Adds up to 88 lines: the empty header, 40 DECLAREs, then the 47 lines from SUB to END SUB.
    // Declarations and calls are in the same numeric order, so the first 40 are P1 to P40 by
    // either count.
    Lines expected{""};
    expected.insert(expected.end(), declarations.begin(), declarations.begin() + 40);
    expected.insert(expected.end(), calls.begin(), calls.end());
    ExpectFile("MANY.SQ4", expected);
    EXPECT_TRUE(Has(result.Out, "More than 40 DECLAREs for MANY; the first 40 are in its file."));
}

}  // namespace

// A rerun leaves every file whose bytes it would not change as it stands, so
// that the granules of procedures nobody edited keep their dates.
TEST_F(KestlinTest, ARerunRewritesOnlyTheFilesThatChange) {
    WriteLines("SRC.BAS", {"SUB Foo", "  x = 1", "END SUB", "SUB Bar", "  y = 2", "END SUB"});
    WriteControlFile("LIB", {"SRC.BAS"});
    WriteCmdLine("");
    ASSERT_EQ(RunCommandLine("LIB").Status, 0);
    // Identifies a file by its inode number. A file left alone keeps it, while one replaced by a
    // newly written file gets another. That works even if both runs fall within the same tick of
    // the clock, where modification times could be equal.
    auto stamp = [this](const std::string& name) {
        // The word struct is required here, since the function stat hides the type of the same
        // name.
        struct stat facts {};
        stat(PathOf(name).c_str(), &facts);
        return facts.st_ino;
    };
    std::map<std::string, ino_t> before;
    for (const char* name : {"FOO.SQ4", "BAR.SQ4", "LIB.QB4"}) before[name] = stamp(name);
    // Same inputs as the first run, so the two granules and the combined file must all still be
    // the same inodes.
    ASSERT_EQ(RunCommandLine("LIB").Status, 0);
    for (const auto& [name, inode] : before) EXPECT_EQ(stamp(name), inode) << name << " rewritten";

    // Only a digit in Bar changes, from 2 to 3. The file length stays the same, so the change can
    // be noticed only by comparing contents, not sizes.
    WriteLines("SRC.BAS", {"SUB Foo", "  x = 1", "END SUB", "SUB Bar", "  y = 3", "END SUB"});
    ASSERT_EQ(RunCommandLine("LIB").Status, 0);
    EXPECT_EQ(stamp("FOO.SQ4"), before["FOO.SQ4"]);
    // Requires a different inode, so a changed granule must be replaced by a new file and not
    // overwritten in place.
    EXPECT_NE(stamp("BAR.SQ4"), before["BAR.SQ4"]);
    ExpectFile("BAR.SQ4", {"", "SUB Bar", "  y = 3", "END SUB"});
    ExpectFile("LIB.QB4", {"SUB Foo", "  x = 1", "END SUB", "SUB Bar", "  y = 3", "END SUB"});
    // The intermediate name must be gone once the new BAR.SQ4 is in place.
    EXPECT_EQ(FileNames().count("BAR.SQ4.$$$"), 0u);
}
