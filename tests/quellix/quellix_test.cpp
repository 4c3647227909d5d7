// quellix end to end: a file located in download directories made in the
// test and deleted by the program itself, in the first directory only.
#include "../downloadpaths/board.h"

#include <sys/stat.h>

namespace {

// A is searched first but holds no ZIP file, so ZIP names are first met in B, the middle
// directory. X.ZIP is in C as well: a deletion that ran on past the first directory would show
// there.
class QuellixTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        WritePaths({"U:\\A\\", "U:\\B\\", "U:\\C\\"});
        MakeFileOfSize("U/A/README.TXT", 1);
        MakeFileOfSize("U/B/X.ZIP", 1);
        MakeFileOfSize("U/B/W.ZIP", 1);
        MakeFileOfSize("U/B/KEEP.TXT", 1);
        MakeFileOfSize("U/C/X.ZIP", 1);
        MakeFileOfSize("U/C/V.ZIP", 1);
    }
    RunResult Quellix(std::vector<std::string> args, const std::string& keys = "") const {
        return RunTool({.Program = "quellix", .Args = std::move(args), .Keys = keys});
    }
    // Lists directories as well as files, relative to U, so comparing it with a full list shows a
    // deletion too many as well as one too few.
    std::vector<std::string> Remaining() const { return FilesBelow("U"); }
};

TEST_F(QuellixTest, DeletesInTheFirstDirectoryHoldingTheName) {
    // Typed in small letters, the name is reported and matched in capitals.
    RunResult result = Quellix({"x.zip"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("Located: U:\\B\\X.ZIP\n"), std::string::npos) << result.Out;
    EXPECT_EQ(Remaining(), (std::vector<std::string>{"A", "A/README.TXT", "B", "B/KEEP.TXT",
                                                     "B/W.ZIP", "C", "C/V.ZIP", "C/X.ZIP"}));
}

TEST_F(QuellixTest, PatternDeletesWhatFitsItInThatOneDirectory) {
    RunResult result = Quellix({"*.ZIP"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The directory is the first in which something fits the pattern, and the report shows the
    // pattern itself, not the files it fitted. V.ZIP and X.ZIP in C fit too, but stay.
    EXPECT_NE(result.Out.find("Located: U:\\B\\*.ZIP\n"), std::string::npos) << result.Out;
    EXPECT_EQ(Remaining(), (std::vector<std::string>{"A", "A/README.TXT", "B", "B/KEEP.TXT", "C",
                                                     "C/V.ZIP", "C/X.ZIP"}));
}

TEST_F(QuellixTest, AllFilesAreDeletedOnlyWhenConfirmed) {
    RunResult kept = Quellix({"*.*"}, "n{ENTER}");
    ASSERT_EQ(kept.Status, 0) << kept.Err;
    EXPECT_NE(kept.Out.find("Located: U:\\A\\*.*\nAll files in directory will be deleted!\n"
                            "Are you sure (Y/N)?n\n"),
              std::string::npos)
        << kept.Out;
    EXPECT_TRUE(Exists("U/A/README.TXT"));
    // Eight and three question marks fit any 8.3 name just as "*.*" does, so the same question has
    // to be asked. README.TXT, spared by the "n" above, now goes, while B is not touched.
    ASSERT_EQ(Quellix({"????????.???"}, "y{ENTER}").Status, 0);
    EXPECT_FALSE(Exists("U/A/README.TXT"));
    EXPECT_TRUE(Exists("U/B/X.ZIP"));
}

TEST_F(QuellixTest, ReadOnlyFileIsRefusedAsDelRefusesIt) {
    // On the host, deleting a file needs write permission on its directory, not on the file. The
    // refusal must therefore come from quellix looking at the file's own mode.
    chmod(PathOf("U/B/W.ZIP").c_str(), 0444);
    RunResult one = Quellix({"W.ZIP"});
    EXPECT_EQ(one.Status, 1);
    EXPECT_NE(one.Out.find("Located: U:\\B\\W.ZIP\nAccess denied\n"), std::string::npos) << one.Out;
    EXPECT_EQ(one.Err, "quellix: Access denied: U:\\B\\W.ZIP\n");
    EXPECT_TRUE(Exists("U/B/W.ZIP"));

    // One refused file does not end the pattern: X.ZIP beside it is still deleted, and the run
    // reports the refusal and fails. C is not tried instead.
    RunResult pattern = Quellix({"*.ZIP"});
    EXPECT_EQ(pattern.Status, 1);
    EXPECT_NE(pattern.Out.find("Located: U:\\B\\*.ZIP\nAccess denied\n"), std::string::npos);
    EXPECT_TRUE(Exists("U/B/W.ZIP"));
    EXPECT_FALSE(Exists("U/B/X.ZIP"));
    EXPECT_TRUE(Exists("U/C/X.ZIP"));
}

TEST_F(QuellixTest, NamesThatAreNotBareFileNamesDeleteNothing) {
    // This is the file that "..\Y" from a download directory, or "U:\Y", would reach.
    MakeFileOfSize("U/Y", 1);
    std::vector<std::string> before = FilesBelow(".");
    struct Case {
        // The arguments are joined with blanks, put in capitals and cut to 12 characters: "X.ZIP &
        // rm -rf *" becomes "X.ZIP & RM -". "X.ZIP;touch Y" has 13, and the blank left at its end
        // by the cut is dropped.
        std::vector<std::string> args;
        const char* shown;
    } cases[] = {
        {{"X.ZIP", "&", "rm", "-rf", "*"}, "Could not locate: X.ZIP & RM -\n"},
        {{"X;touch Y"}, "Could not locate: X;TOUCH Y\n"},
        {{"X.ZIP;touch", "Y"}, "Could not locate: X.ZIP;TOUCH\n"},
        {{"$(touch Y)"}, "Could not locate: $(TOUCH Y)\n"},
        {{"..\\Y"}, "Could not locate: ..\\Y\n"},
        {{"U:\\Y"}, "Could not locate: U:\\Y\n"},
        {{"X.ZIP|rm"}, "Could not locate: X.ZIP|RM\n"},
    };
    for (const Case& c : cases) {
        RunResult result = Quellix(c.args);
        EXPECT_EQ(result.Status, 1) << c.shown;
        EXPECT_NE(result.Out.find(c.shown), std::string::npos) << result.Out;
        EXPECT_EQ(result.Err, "quellix: " + std::string(c.shown));  // the reason, for cron too
        // The whole board is compared, not just U, so a file Y made by a shell command would show
        // up as well.
        EXPECT_EQ(FilesBelow("."), before) << c.shown;
    }
    // Such characters in a real file's name only name that file.
    MakeFileOfSize("U/B/X.ZIP;TOUCH", 1);
    // The same arguments as in the third case above, where nothing was found. Now one file bears
    // that name, and its removal brings the board back to the earlier list.
    RunResult result = Quellix({"X.ZIP;touch", "Y"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("Located: U:\\B\\X.ZIP;TOUCH\n"), std::string::npos) << result.Out;
    EXPECT_EQ(FilesBelow("."), before);
}

TEST_F(QuellixTest, TypedNameIsCutToTwelveCharacters) {
    MakeFileOfSize("U/C/LONGNAME.ZIP", 1);
    // The question echoes all 15 characters typed; the first 12, "LONGNAME.ZIP", are what is
    // searched for. Without arguments the syntax text comes first.
    RunResult result = Quellix({}, "LONGNAME.ZIPXYZ{ENTER}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("SYNTAX:  QUELLIX FILENAME.EXT\n"
                              "    Finds the file in one of the directories in GEN\\DLPATH.LST\n"
                              "    Deletes the file from the hard disk.\n"
                              "Name of file to delete: LONGNAME.ZIPXYZ\n"
                              "Located: U:\\C\\LONGNAME.ZIP\n"),
              std::string::npos)
        << result.Out;
    EXPECT_FALSE(Exists("U/C/LONGNAME.ZIP"));
}

TEST_F(QuellixTest, NameFoundNowhereIsShownInRed) {
    RunResult result = Quellix({"NOPE.ZIP"});
    EXPECT_EQ(result.Status, 1);
    std::vector<std::string> screen = ScreenText(result.Screen);
    // Row 2 must hold the message before its colour is worth checking, hence the assertion here.
    ASSERT_EQ(screen[1].substr(0, 26), "Could not locate: NOPE.ZIP");
    size_t attributes = result.Screen.find("--\n") + 3;
    // A row of attributes takes 161 characters, so this is the first cell of row 2.
    EXPECT_EQ(result.Screen.substr(attributes + 161, 2), "0C");
    EXPECT_EQ(result.Screen.substr(attributes, 2), "08");  // the credit line
}

// The cursor ends 4 rows below the row after "Located: ", at most on row 24.
TEST_F(QuellixTest, CursorEndsFourRowsOnAtMostRow24) {
    struct Case {
        int unmappedDrives;  // each reported on a row of its own before "Located: "
        // Row 1 is the credit line, so three reported drives take rows 2 to 4 and "Located: "
        // lands on row 5. The cursor then goes to 5 + 1 + 4 = 10; from row 22 it would be 27 and
        // is held at 24.
        int locatedRow;
        const char* cursor;
    } cases[] = {{3, 5, "cursor 10 1 1"}, {20, 22, "cursor 24 1 1"}, {0, 2, "cursor 7 1 1"}};
    for (const Case& c : cases) {
        std::vector<std::string> paths;
        // Twenty drives run from A to T and stop just short of U, the drive that holds the file.
        for (int i = 0; i < c.unmappedDrives; ++i)
            paths.push_back(std::string(1, 'A' + i) + ":\\DL\\");
        paths.push_back("U:\\C\\");
        WritePaths(paths);
        // The run of the case before deleted this file, so it is made again.
        MakeFileOfSize("U/C/V.ZIP", 1);
        RunResult result = Quellix({"V.ZIP"});
        // The file is deleted even so, but a drive that is not mapped makes the run end with 1.
        ASSERT_EQ(result.Status, c.unmappedDrives > 0 ? 1 : 0) << result.Err;
        EXPECT_EQ(ScreenText(result.Screen)[c.locatedRow - 1].substr(0, 17), "Located: U:\\C\\V.Z");
        EXPECT_EQ(ScreenCursor(result.Screen), c.cursor) << c.locatedRow;
    }
}

TEST_F(QuellixTest, PathListProblemsAndAnEmptyName) {
    struct Case {
        bool listPresent;
        std::vector<std::string> args;
        std::string keys, message;
        int status;
    } cases[] = {
        {false, {"X.ZIP"}, "", "Missing file: GEN\\DLPATH.LST\nCorrect -- then run again\n", 1},
        {true, {"X.ZIP"}, "", "Blank file: GEN\\DLPATH.LST\n", 1},
        {true, {}, "{ENTER}", "Name of file to delete: \n", 0},  // silent: the list is not read
    };
    for (const Case& c : cases) {
        // Removes the list written by the fixture or by the case before, so that a case can run
        // without one.
        std::filesystem::remove(PathOf("GEN/DLPATH.LST"));
        if (c.listPresent) WriteFile("GEN/DLPATH.LST", "");
        RunResult result = Quellix(c.args, c.keys);
        EXPECT_EQ(result.Status, c.status) << c.message;
        // The message must be the last thing shown: nothing is searched for or deleted after it.
        EXPECT_TRUE(result.Out.ends_with(c.message)) << result.Out;
        EXPECT_TRUE(Exists("U/B/X.ZIP"));
    }
}

}  // namespace
