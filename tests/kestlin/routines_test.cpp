// The splitter's text rules, called directly: granule names and starts,
// automatic file names, directory-help wildcards and the module list lines.
#include <gtest/gtest.h>

#include "buildfiles.h"
#include "dialogues.h"
#include "runstate.h"
#include "scanner.h"

namespace {

// A table of lines and the granule name each must give. The type mark stays in the name (AREA!),
// while the FN of a DEF is cut off. A DECLARE line yields its name like a real start, so this
// function alone does not tell the two apart. An empty result stands for no name, as for END SUB.
TEST(KestlinRoutines, ParseGranuleName) {
    const std::pair<const char*, const char*> cases[] = {
        {"SUB FOO (X%) STATIC", "FOO"},   {"SUB FOO", "FOO"},
        {"FUNCTION AREA! (R!)", "AREA!"}, {"DEF FNMAX(A, B)", "MAX"},
        {"FUNCTION ISSUB (X)", ""},       {"  SUB   SUBX(1)", "SUBX"},
        {"DECLARE SUB FOO (X)", "FOO"},   {"END SUB", ""},
    };
    for (const auto& [copy, name] : cases) EXPECT_EQ(ParseGranuleName(copy), name) << copy;
}

TEST(KestlinRoutines, AutoFileName) {
    struct Case {
        bool Qb4;
        const char* Name;
        bool Function;
        const char* File;
    };
    // The cut to eight characters comes before a closing type mark is dropped: LONGNAM%X becomes
    // LONGNAM% and then LONGNAM. A mark further inside turns into "_", as in R%=INT, and so do
    // dots, which keeps the real extension the only one. A name that is nothing but a mark leaves
    // an empty stem, ".FN4".
    const Case cases[] = {
        {true, "FOO", false, "FOO.SQ4"},
        {false, "FOO", false, "FOO.SQ3"},
        {true, "AREA!", true, "AREA.FN4"},
        {false, "MAX", true, "MAX.FN"},
        {true, "THIS.GRANULE.NAME", false, "THIS_GRA.SQ4"},
        {true, "A$", true, "A.FN4"},
        {true, "%", true, ".FN4"},
        {true, "LONGNAME%", true, "LONGNAME.FN4"},
        {true, "LONGNAM%X", true, "LONGNAM.FN4"},
        {true, "C:\\X/Y", false, "C__X_Y.SQ4"},
        {true, "A\"B*C?", false, "A_B_C_.SQ4"},
        {true, "R%=INT", true, "R__INT.FN4"},
        {true, "X=Y-1", true, "X_Y_1.FN4"},
        {true, "A&B", false, "A_B.SQ4"},
    };
    for (const Case& c : cases) {
        // AutoFileName takes its extension from state that SetExtensions leaves behind, so this
        // must come before each call.
        SetExtensions(c.Qb4);
        EXPECT_EQ(AutoFileName(c.Name, c.Function), c.File) << c.Name;
    }
    // Leaves the QB4 extensions set for later tests in the same process, whatever the last row
    // used.
    SetExtensions(true);
}

// A granule file name reaches a batch line and LIB's module list as it is.
TEST(KestlinRoutines, IsBuildFileName) {
    // Device names are refused with an extension or without, and in lower case too. ".FN4", which
    // AutoFileName gives for "%", does not pass here.
    const std::pair<const char*, bool> cases[] = {
        {"FOO.SQ4", true},     {"MYSUB", true},      {"FOO~1.FN4", true}, {"A_B.SQ4", true},
        {"100%.SQ4", false},   {"A-B.SQ4", false},   {"A&B.SQ4", false},  {"A+B.SQ4", false},
        {"MY SUB.SQ4", false}, {"CON.SQ4", false},   {"com1", false},     {".FN4", false},
        {"ABCDEFGHI", false},  {"C:\\FOO.S", false}, {"MYSUB.", false},   {"A=B.FN4", false},
    };
    for (const auto& [name, plain] : cases) EXPECT_EQ(IsBuildFileName(name), plain) << name;
}

TEST(KestlinRoutines, DirectoryWildcard) {
    // The drive and directories of the reply stay in front of the pattern, and a reply without an
    // extension gets ".*".
    const std::pair<const char*, const char*> cases[] = {
        {"A.BAS", "*.BAS"},     {"TEST.BAS", ".BAS"},
        {"B:X.BAS", "B:*.BAS"}, {"C:\\SRC\\MAIN.BAS", "C:\\SRC\\.BAS"},
        {"PROG", "PROG.*"},     {"C:\\SRC\\", "C:\\SRC\\.*"},
    };
    for (const auto& [reply, wildcard] : cases)
        EXPECT_EQ(DirectoryWildcard(reply), wildcard) << reply;
}

TEST(KestlinRoutines, ModuleName) {
    // The cut is at the last dot, so the dots of "..\" survive and only the extension goes.
    const std::pair<const char*, const char*> cases[] = {
        {"FOO.SQ4", "FOO"},     {"MYSUB.", "MYSUB"},
        {"NODOT", "NODOT"},     {"C:\\LIB\\FOO.S", "C:\\LIB\\FOO"},
        {"..\\X.SQ4", "..\\X"}, {".FN4", ""},
    };
    for (const auto& [file, module] : cases) EXPECT_EQ(ModuleName(file), module) << file;
}

TEST(KestlinRoutines, ModuleListLinesBreakAt50Characters) {
    std::vector<std::string> twelve;
    for (int n = 1; n <= 12; ++n)
        twelve.push_back("GRANUL" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    EXPECT_EQ(ModuleListLines(twelve, true),
              (std::vector<std::string>{
                  "+GRANUL01+GRANUL02+GRANUL03+GRANUL04+GRANUL05+GRANUL06&",
                  "+GRANUL07+GRANUL08+GRANUL09+GRANUL10+GRANUL11+GRANUL12,,,BQLB40.LIB /QU;"}));
    EXPECT_EQ(
        ModuleListLines(twelve, false),
        (std::vector<std::string>{"+GRANUL01+GRANUL02+GRANUL03+GRANUL04+GRANUL05+GRANUL06&",
                                  "+GRANUL07+GRANUL08+GRANUL09+GRANUL10+GRANUL11+GRANUL12;"}));
    EXPECT_EQ(ModuleListLines({"FOO", "BAR"}, true),
              (std::vector<std::string>{"+FOO+BAR,,,BQLB40.LIB /QU;"}));
    EXPECT_EQ(ModuleListLines({"FOO", "BAR"}, false), (std::vector<std::string>{"+FOO+BAR;"}));
    // No names give no line at all, not a lone semicolon; the response file then ends after its
    // "Y" line.
    EXPECT_TRUE(ModuleListLines({}, true).empty());
    // A last name that brings the line past 50 characters is written with it.
    std::vector<std::string> seven(twelve.begin(), twelve.begin() + 7);
    // The sixth name brings the first line to 54 characters, so the seventh stands alone, still
    // closed by the semicolon.
    EXPECT_EQ(ModuleListLines(seven, false),
              (std::vector<std::string>{"+GRANUL01+GRANUL02+GRANUL03+GRANUL04+GRANUL05+GRANUL06&",
                                        "+GRANUL07;"}));
}

}  // namespace
