// GEN\DLPATH.LST as an editor leaves it, and entries that reach for the host,
// run through truska, peldra and quellix alike: the board's main directory is
// SITE/BOARD of the test, and X.DAT lies in every directory an entry might
// wrongly name, each copy of its own size, so the file a tool used tells
// which entry it took.
#include "board.h"

#include <map>

namespace {

const std::string Board = "SITE/BOARD";

// The copies of X.DAT, by their place in the test directory.
const std::map<std::string, unsigned long long> Copies = {
    {"X.DAT", 13},    {"SITE/X.DAT", 17}, {Board + "/X.DAT", 11}, {Board + "/GEN/X.DAT", 12},
    {"DL/X.DAT", 14}, {"U/X.DAT", 15},    {"U/B/X.DAT", 16},
};

struct Tool {
    std::string Program;
    std::vector<std::string> Args;
    std::string Keys;
};

const Tool Tools[] = {
    {"truska", {"1"}, ""},
    {"peldra", {"LOOKUP.TXT"}, "OUT.BAT{ENTER}COPY{ENTER}{ENTER}"},
    {"quellix", {"X.DAT"}, ""},
};

// A listing line of X.DAT listed with 1 byte.
const std::string ListedLine = "X.DAT" + std::string(15, ' ') + "1  07-29-93  A file of the board";

// What a list should come to: the copy of X.DAT used ("" none) under its DOS
// full name, and the lines the tools print about the list.
struct Case {
    std::vector<std::string> Entries;
    std::string Used, FullName;
    std::vector<std::string> Reports;
};

class PathListTest : public BoardTest {
protected:
    void SetUpBoard(const std::vector<std::string>& entries) const {
        for (const auto& [name, size] : Copies) MakeFileOfSize(name, size);
        WriteFile(Board + "/GEN/DLPATH.LST", CrLf(entries));
        WriteFile(Board + "/GEN/DIR1", CrLf({ListedLine}));
        WriteFile(Board + "/LOOKUP.TXT", CrLf({"X.DAT"}));
        std::filesystem::remove(PathOf(Board + "/OUT.BAT"));
    }
    RunResult RunInBoard(const Tool& tool, const Environment& drives) const {
        return Run({.Program = tool.Program, .Args = tool.Args, .Keys = tool.Keys, .Env = drives},
                   Board);
    }
    // Checks what one tool made of the list.
    void Expect(const Tool& tool, const Case& c, const RunResult& result) const {
        std::string context = tool.Program + " with " + CrLf(c.Entries) + result.Out;
        // A reported entry is a problem the run gets past: it ends with status 1.
        bool failed = !c.Reports.empty() || (tool.Program == "quellix" && c.Used.empty());
        EXPECT_EQ(result.Status, failed ? 1 : 0) << context;
        for (const std::string& report : c.Reports)
            EXPECT_NE(result.Out.find("GEN\\DLPATH.LST: " + report + "\n"), std::string::npos)
                << context;
        if (c.Reports.empty()) {
            EXPECT_EQ(result.Out.find("DLPATH.LST: "), std::string::npos) << context;
        }
        for (const auto& [name, size] : Copies)
            EXPECT_EQ(Exists(name), tool.Program != "quellix" || name != c.Used) << name << context;
        if (tool.Program == "truska") {
            std::string size = c.Used.empty() ? "1" : std::to_string(Copies.at(c.Used));
            size.insert(0, 8 - size.size(), ' ');
            EXPECT_EQ(ReadFile(Board + "/GEN/DIR1").substr(13, 8), size) << context;
        } else if (tool.Program == "peldra") {
            std::string line = c.Used.empty() ? "REM Missing: X.DAT" : "COPY " + c.FullName + " ";
            EXPECT_EQ(ReadFile(Board + "/OUT.BAT"), CrLf({line})) << context;
        } else if (!c.Used.empty()) {
            EXPECT_NE(result.Out.find("Located: " + c.FullName + "\n"), std::string::npos)
                << context;
        }
    }
    void ExpectEachTool(const Case& c, const Environment& drives) const {
        for (const Tool& tool : Tools) {
            SetUpBoard(c.Entries);
            Expect(tool, c, RunInBoard(tool, drives));
        }
    }
};

TEST_F(PathListTest, BlankLinesAndEntriesOffTheBoardNameNothing) {
    const Case cases[] = {
        // An editor's trailing blank lines: no directory, not the board's own.
        {{"", "   ", "\t", "U:\\B\\", ""}, "U/B/X.DAT", "U:\\B\\X.DAT", {}},
        {{"", " ", "U:\\NONE\\"}, "", "", {}},
        // From the root without a drive, above the board, an unmapped drive.
        {{"\\DL\\", "..\\..\\", "..\\..\\..\\", "Q:\\DL\\", "U:\\"},
         "U/X.DAT",
         "U:\\X.DAT",
         {"\\DL\\ has no drive, and the board is on no mapped drive",
          "..\\..\\ lies outside the board's directory",
          "drive Q: is not mapped; set BBSTOOLS_DRIVE_Q"}},
        // ".." never climbs above a drive's directory.
        {{"U:\\A\\..\\..\\..\\B\\"}, "U/B/X.DAT", "U:\\A\\..\\..\\..\\B\\X.DAT", {}},
    };
    for (const Case& c : cases) ExpectEachTool(c, {{"BBSTOOLS_DRIVE_U", PathOf("U")}});
}

// With the board on drive C: (the test directory), an entry without a drive is
// on C:, from its root after a leading backslash.
TEST_F(PathListTest, EntriesWithoutDriveStayOnTheBoardsDrive) {
    const Case cases[] = {
        {{"", "\\DL\\"}, "DL/X.DAT", "\\DL\\X.DAT", {}},
        {{"..\\..\\..\\..\\..\\DL\\"}, "DL/X.DAT", "..\\..\\..\\..\\..\\DL\\X.DAT", {}},
        {{"C:\\SITE\\..\\..\\..\\DL\\"}, "DL/X.DAT", "C:\\SITE\\..\\..\\..\\DL\\X.DAT", {}},
    };
    for (const Case& c : cases) ExpectEachTool(c, {{"BBSTOOLS_DRIVE_C", Directory}});
}

TEST_F(PathListTest, ListOfBlankLinesOnlyIsABlankFile) {
    for (const Tool& tool : Tools) {
        SetUpBoard({"", "   ", "\t"});
        RunResult result = RunInBoard(tool, {{"BBSTOOLS_DRIVE_U", PathOf("U")}});
        EXPECT_EQ(result.Status, 1) << tool.Program;
        EXPECT_NE(result.Out.find("Blank file: GEN\\DLPATH.LST\n"), std::string::npos)
            << tool.Program << result.Out;
        EXPECT_EQ(ReadFile(Board + "/GEN/DIR1"), CrLf({ListedLine})) << tool.Program;
        for (const auto& [name, size] : Copies) EXPECT_TRUE(Exists(name)) << name;
    }
}

}  // namespace
