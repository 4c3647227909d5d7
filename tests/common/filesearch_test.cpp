// Wildcard matching, whether any file matches a search, FileExists and ListFiles.
#include <gtest/gtest.h>

#include "console.h"
#include "deletion.h"
#include "disk.h"
#include "e2e.h"
#include "files.h"
#include "filesearch.h"
#include "names.h"
#include "presenter.h"
#include "virtual_disk.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// A name and its extension are matched apart, split at the last dot, so "*.GZ" finds
// archive.tar.gz. A pattern without an extension asks for a name without one: "*" and "*." take
// README but not A.ZIP, while "*.*" takes both. A "?" may stand for nothing at the end of a part
// ("A?.ZIP" takes A.ZIP) but needs a character in the middle ("A?B.ZIP" refuses AB.ZIP). Text
// after a "*" still counts, so "A*B.TXT" refuses AXXX.TXT.
TEST(MatchesWildcard, DosPatternsOnNameAndExtensionApart) {
    struct Case {
        const char* Pattern;
        const char* Name;
        bool Matches;
    } cases[] = {
        {"*.*", "A.ZIP", true},
        {"*.*", "README", true},
        {"*", "README", true},
        {"*", "A.ZIP", false},
        {"*.", "README", true},
        {"*.", "A.ZIP", false},
        {"????????.CNF", "BOARD.CNF", true},
        {"????????.CNF", "BOARDNO1.CNF", true},
        {"????????.CNF", "BOARDNO12.CNF", false},
        {"????????.CNF", "BOARD.CNFX", false},
        {"*.cnf", "Board.Cnf", true},
        {"A?.ZIP", "A.ZIP", true},
        {"A?.ZIP", "AB.ZIP", true},
        {"?.ZIP", "AB.ZIP", false},
        {"A?B.ZIP", "AB.ZIP", false},
        {"DIR1?", "DIR1", true},
        {"DIR1?", "DIR12", true},
        {"DIR1?", "DIR123", false},
        {"DIR1?", "DIR12.BAK", false},
        {"PK*.EXE", "PKZ110.EXE", true},
        {"*110.EXE", "PKZ110.EXE", true},
        {"A*B.TXT", "AXXX.TXT", false},
        {"*.Z?P", "file.zip", true},
        {"*.Z?P", "file.zp", false},
        {"X.ZIP", "X.ZIPX", false},
        {"*.GZ", "archive.tar.gz", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesWildcard(c.Pattern, c.Name), c.Matches) << c.Pattern << " " << c.Name;
}

// Drive C: is /bbs on a virtual disk, so these tests depend on no host files. The entries mix
// upper and lower case, and a dot file and a directory carry ZIP names that a search for files
// must pass over.
class SearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("BBSTOOLS_DRIVE_C", "/bbs", 1);
        Board.AddDirectory("/", "bbs");
        Board.AddDirectory("/bbs", "Files");
        // Entries in no particular order: the search must sort them.
        Board.AddFile("/bbs/Files", "pkzip.exe", 40000);
        Board.AddFile("/bbs/Files", "Big.Zip", 65537);
        Board.AddFile("/bbs/Files", "AAA.ZIP", 12);
        Board.AddFile("/bbs/Files", ".Hidden.zip", 1);
        Board.AddFile("/bbs/Files", "README", 3);
        // A directory named like an archive. It is the one entry that fits A.*, so a search that
        // counted directories would show up there.
        Board.AddDirectory("/bbs/Files", "A.ZIP");
        UseDisk(&Board);
    }
    void TearDown() override {
        // Board is a member of the fixture and dies with it, so the pointer handed out in SetUp is
        // withdrawn first.
        UseDisk(nullptr);
        unsetenv("BBSTOOLS_DRIVE_C");
    }
    VirtualDisk Board;
};

// Only a directory that is not there is absent: one that is there but cannot
// be read is no empty directory to resolve, search or delete in.
TEST_F(SearchTest, OnlyAMissingDirectoryIsAbsent) {
    struct Case {
        int Error;            // of reading C:\FILES: 0, or the directory missing or failing
        const char* Outcome;  // the host path of C:\FILES\BIG.ZIP, or why it has none
    } cases[] = {
        {0, "/bbs/Files/Big.Zip"},
        {ENOENT, "/bbs/Files/BIG.ZIP"},
        {EIO, "cannot read /bbs/Files: input/output error"},
        {EACCES, "cannot read /bbs/Files: access denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Error);
        // The cases share one Board, and their order matters: the directory is gone for good from
        // here on, so the case that reads it must come first. The EIO and EACCES cases after it
        // get their error from Failures instead.
        if (c.Error == ENOENT) Board.Directories.erase("/bbs/Files");
        Board.Failures.clear();
        if (c.Error != 0 && c.Error != ENOENT) Board.Failures["/bbs/Files"] = c.Error;
        // Listings are kept between lookups. Without this call a case could be answered from the
        // listing or error of the case before it.
        ForgetAllDirectories();
        EXPECT_EQ(DirectoryEntries("/bbs/Files") != nullptr, c.Error == 0);
        EXPECT_EQ(DirectoryError("/bbs/Files"), c.Error);
        std::string hostPath, reason;
        bool resolved = ResolveName("C:\\FILES\\BIG.ZIP", hostPath, reason);
        EXPECT_EQ(resolved, c.Error == 0 || c.Error == ENOENT);
        // One comparison serves both ends: the path when the name resolved, the reason when it did
        // not. With the directory missing, the path keeps BIG.ZIP as given, since there is no
        // listing to take Big.Zip from.
        EXPECT_EQ(resolved ? hostPath : reason, c.Outcome);
        if (c.Error == 0) continue;
        if (c.Error == ENOENT) {
            EXPECT_FALSE(AnyFileMatches("C:\\FILES\\*.ZIP"));
            // Nothing to delete in a missing directory is an ordinary result: the list comes back
            // empty and the program goes on.
            EXPECT_TRUE(DeleteMatchingFiles("C:\\FILES\\*.TMP").empty());
            continue;
        }
        // This is a regular expression inside a C++ string, so four backslashes stand for one in
        // the message, and the parentheses are escaped. The ^ and $ make sure that nothing else is
        // written around the error line.
        std::string line =
            "^Error: cannot read C:\\\\FILES\\\\ \\(/bbs/Files\\): " + FileErrorText(c.Error) +
            "\n$";
        // EXPECT_EXIT runs the call in a child process and matches its standard error, so the exit
        // does not end the test run and the loop can go on.
        EXPECT_EXIT(AnyFileMatches("C:\\FILES\\*.ZIP"), ::testing::ExitedWithCode(1), line);
        EXPECT_EXIT(DeleteMatchingFiles("C:\\FILES\\*.ZIP"), ::testing::ExitedWithCode(1),
                    "^Error: cannot read /bbs/Files: ");
    }
}

// A name DEL cannot look at is no missing file: the run ends with its error.
TEST_F(SearchTest, ANameThatCannotBeLookedAtEndsTheDeletion) {
    // The failure is set on the file alone, so its directory can still be listed. It is keyed by
    // the host spelling, because BIG.ZIP has become Big.Zip by the time the file is looked at.
    Board.Failures["/bbs/Files/Big.Zip"] = EIO;
    EXPECT_EXIT(DeleteMatchingFiles("C:\\FILES\\BIG.ZIP"), ::testing::ExitedWithCode(1),
                "^Error: cannot open /bbs/Files/Big.Zip: " + FileErrorText(EIO) + "\n$");
}

TEST_F(SearchTest, OrdinaryFilesMatchWildcardsAndNames) {
    struct Case {
        // A std::string, because a character 0 has to survive in two cases. The length 17 is the
        // 16 characters of C:\FILES\big.zip and the 0 after them, which the search ignores.
        std::string Wildcard;
        bool Matches;
    } cases[] = {
        {"C:\\FILES\\*.ZIP", true},        {std::string("C:\\FILES\\big.zip\0", 17), true},
        {"c:/files/BIG.ZIP", true},        {"C:\\FILES\\README.", true},
        {"C:\\FILES\\PK*.*", true},        {"C:\\FILES\\MISSING.ZIP", false},
        {"C:\\FILES\\A.ZIP", false},  // a directory
        {"C:\\FILES\\A.*", false},    // only the directory matches
        {"C:\\FILES\\.H*", false},    // only a host dot file matches
        {"C:\\FILES\\.HIDDEN.ZIP", false}, {"C:\\FILES\\", false},
        {"C:\\NOWHERE\\BIG.ZIP", false},   {"C:\\FILES\\BIG.ZIP\\X", false},
        {"C:\\NOWHERE\\*.*", false},       {"C:\\FILES\\*.ARJ", false},
        {"C:\\FILESBIG.ZIP", false},       {"", false},
        {std::string(1, '\0'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(AnyFileMatches(c.Wildcard), c.Matches) << c.Wildcard;
}

// A listing is read once and then serves hits and misses alike. The absence of NOWHERE is
// remembered too: 5000 searches there cost one read, not one each.
TEST_F(SearchTest, ManySearchesReadEachDirectoryOnce) {
    for (int i = 0; i < 5000; ++i) {
        AnyFileMatches("C:\\FILES\\F" + std::to_string(i) + ".ZIP");
        AnyFileMatches("C:\\FILES\\AAA.ZIP");
        AnyFileMatches("C:\\NOWHERE\\F.ZIP");
    }
    EXPECT_EQ(Board.Reads["/bbs/Files"], 1);
    EXPECT_EQ(Board.Reads["/bbs/NOWHERE"], 1);
}

// The model only; no transcript, no keys.
struct SilentPresenter : Presenter {
    std::string PollKey() override { return ""; }
    std::string WaitKey() override { return ""; }
    bool HasColor() override { return false; }
};

// Rows count from 1, Cells from 0. For a blank row find_last_not_of gives npos, and npos + 1 wraps
// to 0, which leaves an empty string.
std::string RowText(int row) {
    std::string text;
    for (const ScreenCell& cell : Console().Cells[row - 1]) text += static_cast<char>(cell.Code);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Names in columns of 16 characters.
std::string InColumns(const std::vector<std::string>& names) {
    std::string row;
    // No name may be longer than 16 characters, or the unsigned subtraction wraps to a huge count.
    // The longest used here, such as LONGNAME.101, has 12.
    for (const std::string& name : names) row += name + std::string(16 - name.size(), ' ');
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

class ListFilesTest : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        UsePresenter(&Silent);
        // The console model is shared by the tests, so text and cursor left by an earlier one must
        // go before rows are compared.
        ClearScreen();
    }
    void TearDown() override {
        UsePresenter(nullptr);
        SearchTest::TearDown();
    }
    SilentPresenter Silent;
};

// The columns are those of the screen, not counted from the prompt. The prompt takes 14 characters
// and AAA.ZIP 7, which makes 21, and 11 blanks fill up to 32, so Big.Zip starts in column 33.
TEST_F(ListFilesTest, MatchingNamesInColumnsAfterThePrompt) {
    Print("Subdirectory: ");
    ListFiles("C:\\FILES\\*.ZIP");
    EXPECT_EQ(RowText(1), "Subdirectory: AAA.ZIP" + std::string(11, ' ') + "Big.Zip");
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(CursorColumn(), 1);
}

// Seven new files and the four visible old ones make eleven names, so rows of 5, 5 and 1. The
// order ignores case: pkzip.exe comes before README, which byte order would turn round.
TEST_F(ListFilesTest, EmptyWildcardListsAllFilesOnRowsOfFive) {
    for (int i = 1; i <= 7; ++i) Board.AddFile("/bbs/Files", "LONGNAME." + std::to_string(100 + i));
    ForgetAllDirectories();
    // With C: mapped to the directory itself, the bare drive name "C:" asks for all of its files.
    setenv("BBSTOOLS_DRIVE_C", "/bbs/Files", 1);
    ListFiles("C:");
    EXPECT_EQ(RowText(1),
              InColumns({"AAA.ZIP", "Big.Zip", "LONGNAME.101", "LONGNAME.102", "LONGNAME.103"}));
    EXPECT_EQ(RowText(2), InColumns({"LONGNAME.104", "LONGNAME.105", "LONGNAME.106", "LONGNAME.107",
                                     "pkzip.exe"}));
    EXPECT_EQ(RowText(3), "README");
    EXPECT_EQ(CursorRow(), 4);
}

class FileExistsTest : public ProgramTest {};

// The flag is -1 for a file and 0 for none. An empty file counts, a directory does not, and
// wildcards are not expanded: "*.txt" gives 0 although README.txt is there.
TEST_F(FileExistsTest, OnlyFilesThatOpenForReading) {
    WriteFile("README.txt", "x");
    WriteFile("EMPTY", "");
    MakeDirectory("GEN");
    struct Case {
        std::string Name;
        int16_t Flag;
    } cases[] = {
        {PathOf("README.txt"), -1},
        {PathOf("readme.TXT"), -1},
        {PathOf("README.txt") + std::string(1, '\0'), -1},
        {PathOf("EMPTY"), -1},
        {PathOf("GEN"), 0},
        {PathOf("MISSING"), 0},
        {PathOf("NOGEN/README.txt"), 0},
        {PathOf("*.txt"), 0},
        {PathOf("README.tx?"), 0},
        {std::string(1, '\0'), 0},
    };
    for (const Case& c : cases) {
        // Neither of the two possible results, so a call that left the flag untouched would fail
        // the comparison.
        int16_t flag = 99;
        FileExists(c.Name, flag);
        EXPECT_EQ(flag, c.Flag) << c.Name;
    }
}

class RealDiskSearchTest : public ProgramTest {};

TEST_F(RealDiskSearchTest, FilesOnTheHostDiskInAnySpelling) {
    WriteFile("FILES/big.zip", "");
    WriteFile("FILES/PKZIP.EXE", "");
    // A directory again, so that *.ZIP can only be satisfied by the lower-case big.zip.
    MakeDirectory("FILES/AAA.ZIP");
    setenv("BBSTOOLS_DRIVE_D", Directory.c_str(), 1);
    EXPECT_TRUE(AnyFileMatches("D:\\FILES\\*.ZIP"));
    EXPECT_TRUE(AnyFileMatches("d:\\files\\pkzip.exe"));
    EXPECT_FALSE(AnyFileMatches("D:\\FILES\\AAA.ZIP"));
    EXPECT_FALSE(AnyFileMatches("D:\\FILES\\AAA.*"));
    unsetenv("BBSTOOLS_DRIVE_D");
}

}  // namespace
