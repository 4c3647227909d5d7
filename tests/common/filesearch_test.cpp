// Wildcard matching, FindFirst with its status numbers and search record,
// FoundSize, FileExists and ListFiles.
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
#include <cstring>
#include <ctime>
#include <vector>

namespace {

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

TEST(CombinedSize, WordsTakenAsUnsigned) {
    EXPECT_EQ(CombinedSize(1, 1), 65537);
    EXPECT_EQ(CombinedSize(static_cast<int16_t>(40000), 0), 40000);
    EXPECT_EQ(CombinedSize(-1, -1), 4294967295LL);
}

long long LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&when));
}

std::vector<unsigned char> RecordBytes() {
    return std::vector<unsigned char>(SearchRecord(), SearchRecord() + SearchRecordSize);
}

std::string RecordName() {
    return reinterpret_cast<const char*>(SearchRecord() + SearchNameOffset);
}

class FindFirstTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("BBSTOOLS_DRIVE_C", "/bbs", 1);
        Board.AddDirectory("/", "bbs");
        Board.AddDirectory("/bbs", "Files");
        // Entries in no particular order: the search must sort them.
        Board.AddFile("/bbs/Files", "pkzip.exe", 40000);
        Board.AddFile("/bbs/Files", "Big.Zip", 65537, LocalTime(2024, 3, 5, 14, 30, 20));
        Board.AddFile("/bbs/Files", "AAA.ZIP", 12);
        Board.AddFile("/bbs/Files", ".Hidden.zip", 1);
        Board.AddFile("/bbs/Files", "README", 3);
        Board.AddDirectory("/bbs/Files", "A.ZIP");
        UseDisk(&Board);
    }
    void TearDown() override {
        UseDisk(nullptr);
        unsetenv("BBSTOOLS_DRIVE_C");
    }
    int16_t Search(const std::string& wildcard) {
        int16_t status = 99;
        FindFirst(wildcard, 0, status);
        return status;
    }
    VirtualDisk Board;
};

// Only a directory that is not there is absent: one that is there but cannot
// be read is no empty directory to resolve, search or delete in.
TEST_F(FindFirstTest, OnlyAMissingDirectoryIsAbsent) {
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
        if (c.Error == ENOENT) Board.Directories.erase("/bbs/Files");
        Board.Failures.clear();
        if (c.Error != 0 && c.Error != ENOENT) Board.Failures["/bbs/Files"] = c.Error;
        ForgetAllDirectories();
        EXPECT_EQ(DirectoryEntries("/bbs/Files") != nullptr, c.Error == 0);
        EXPECT_EQ(DirectoryError("/bbs/Files"), c.Error);
        std::string hostPath, reason;
        bool resolved = ResolveName("C:\\FILES\\BIG.ZIP", hostPath, reason);
        EXPECT_EQ(resolved, c.Error == 0 || c.Error == ENOENT);
        EXPECT_EQ(resolved ? hostPath : reason, c.Outcome);
        if (c.Error == 0) continue;
        if (c.Error == ENOENT) {
            EXPECT_EQ(Search("C:\\FILES\\*.ZIP"), 3);
            EXPECT_TRUE(DeleteMatchingFiles("C:\\FILES\\*.TMP").empty());
            continue;
        }
        std::string line =
            "^Error: cannot read C:\\\\FILES\\\\ \\(/bbs/Files\\): " + FileErrorText(c.Error) + "\n$";
        EXPECT_EXIT(Search("C:\\FILES\\*.ZIP"), ::testing::ExitedWithCode(1), line);
        EXPECT_EXIT(DeleteMatchingFiles("C:\\FILES\\*.ZIP"), ::testing::ExitedWithCode(1),
                    "^Error: cannot read /bbs/Files: ");
    }
}

TEST_F(FindFirstTest, StatusNumbers) {
    struct Case {
        std::string Wildcard;
        int16_t Status;
        const char* Found;
    } cases[] = {
        {"C:\\FILES\\*.ZIP", 0, "AAA.ZIP"},
        {std::string("C:\\FILES\\big.zip\0", 17), 0, "BIG.ZIP"},
        {"c:/files/BIG.ZIP", 0, "BIG.ZIP"},
        {"C:\\FILES\\README.", 0, "README"},
        {"C:\\FILES\\PK*.*", 0, "PKZIP.EXE"},
        {"C:\\FILES\\MISSING.ZIP", 2, nullptr},
        {"C:\\FILES\\A.ZIP", 2, nullptr},       // a directory
        {"C:\\FILES\\", 2, nullptr},
        {"C:\\NOWHERE\\BIG.ZIP", 3, nullptr},
        {"C:\\FILES\\BIG.ZIP\\X", 3, nullptr},
        {"C:\\NOWHERE\\*.*", 3, nullptr},
        {"C:\\FILES\\*.ARJ", 18, nullptr},
        {"C:\\FILESBIG.ZIP", 2, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Search(c.Wildcard), c.Status) << c.Wildcard;
        if (c.Found != nullptr) {
            EXPECT_EQ(RecordName(), c.Found) << c.Wildcard;
        }
    }
}

TEST_F(FindFirstTest, HiddenEntriesAndDirectoriesOnlyWhenAskedFor) {
    int16_t status = 99;
    FindFirst("C:\\FILES\\*.ZIP", 0x02, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(RecordName(), ".HIDDEN.ZIP");
    FindFirst("C:\\FILES\\A.*", 0x10, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(RecordName(), "A.ZIP");
    EXPECT_EQ(SearchRecord()[SearchAttributeOffset], 0x10);
}

TEST_F(FindFirstTest, SearchRecordLayout) {
    ASSERT_EQ(Search("C:\\FILES\\BIG.ZIP"), 0);
    const unsigned char* record = SearchRecord();
    EXPECT_EQ(record[SearchAttributeOffset], 0x20);
    EXPECT_EQ(record[SearchTimeOffset] | record[SearchTimeOffset + 1] << 8, (14 << 11) | (30 << 5) | 10);
    EXPECT_EQ(record[SearchDateOffset] | record[SearchDateOffset + 1] << 8, (44 << 9) | (3 << 5) | 5);
    EXPECT_EQ(std::vector<unsigned char>(record + SearchSizeOffset, record + SearchSizeOffset + 4),
              (std::vector<unsigned char>{1, 0, 1, 0}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + SearchNameOffset), 8), std::string("BIG.ZIP\0", 8));
}

TEST_F(FindFirstTest, FoundSizeInSixteenBitWords) {
    int16_t low = 0, high = 0;
    ASSERT_EQ(Search("C:\\FILES\\BIG.ZIP"), 0);
    FoundSize(low, high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1);
    ASSERT_EQ(Search("C:\\FILES\\PKZIP.EXE"), 0);
    FoundSize(low, high);
    EXPECT_EQ(low, static_cast<int16_t>(40000));
    EXPECT_LT(low, 0);
    EXPECT_EQ(high, 0);
    EXPECT_EQ(CombinedSize(low, high), 40000);
}

TEST_F(FindFirstTest, FailedOrEmptySearchLeavesTheRecordAsItWas) {
    ASSERT_EQ(Search("C:\\FILES\\BIG.ZIP"), 0);
    std::vector<unsigned char> before = RecordBytes();
    for (const std::string& wildcard : {std::string(), std::string(1, '\0'), std::string("C:\\FILES\\NO.ZIP"),
                                        std::string("C:\\NOWHERE\\X"), std::string("C:\\FILES\\*.ARJ")})
        Search(wildcard);
    EXPECT_EQ(Search(""), -1);
    EXPECT_EQ(Search(std::string(1, '\0')), -1);
    EXPECT_EQ(RecordBytes(), before);
}

TEST_F(FindFirstTest, ManySearchesReadEachDirectoryOnce) {
    for (int i = 0; i < 5000; ++i) {
        Search("C:\\FILES\\F" + std::to_string(i) + ".ZIP");
        Search("C:\\FILES\\AAA.ZIP");
        Search("C:\\NOWHERE\\F.ZIP");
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

std::string RowText(int row) {
    std::string text;
    for (const ScreenCell& cell : Console().Cells[row - 1]) text += static_cast<char>(cell.Code);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Names in columns of 16 characters.
std::string InColumns(const std::vector<std::string>& names) {
    std::string row;
    for (const std::string& name : names) row += name + std::string(16 - name.size(), ' ');
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

class ListFilesTest : public FindFirstTest {
protected:
    void SetUp() override {
        FindFirstTest::SetUp();
        UsePresenter(&Silent);
        ClearScreen();
    }
    void TearDown() override {
        UsePresenter(nullptr);
        FindFirstTest::TearDown();
    }
    SilentPresenter Silent;
};

TEST_F(ListFilesTest, MatchingNamesInColumnsAfterThePrompt) {
    Print("Subdirectory: ");
    ListFiles("C:\\FILES\\*.ZIP");
    EXPECT_EQ(RowText(1), "Subdirectory: AAA.ZIP" + std::string(11, ' ') + "Big.Zip");
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(ListFilesTest, EmptyWildcardListsAllFilesOnRowsOfFive) {
    for (int i = 1; i <= 7; ++i) Board.AddFile("/bbs/Files", "LONGNAME." + std::to_string(100 + i));
    ForgetAllDirectories();
    setenv("BBSTOOLS_DRIVE_C", "/bbs/Files", 1);
    ListFiles("C:");
    EXPECT_EQ(RowText(1), InColumns({"AAA.ZIP", "Big.Zip", "LONGNAME.101", "LONGNAME.102", "LONGNAME.103"}));
    EXPECT_EQ(RowText(2), InColumns({"LONGNAME.104", "LONGNAME.105", "LONGNAME.106", "LONGNAME.107", "pkzip.exe"}));
    EXPECT_EQ(RowText(3), "README");
    EXPECT_EQ(CursorRow(), 4);
}

class FileExistsTest : public ProgramTest {};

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
        int16_t flag = 99;
        FileExists(c.Name, flag);
        EXPECT_EQ(flag, c.Flag) << c.Name;
    }
}

class RealDiskSearchTest : public ProgramTest {};

TEST_F(RealDiskSearchTest, SizesOfFilesOnTheHostDisk) {
    WriteFile("FILES/big.zip", "");
    WriteFile("FILES/PKZIP.EXE", "");
    ASSERT_EQ(truncate(PathOf("FILES/big.zip").c_str(), 65537), 0);
    ASSERT_EQ(truncate(PathOf("FILES/PKZIP.EXE").c_str(), 40000), 0);
    MakeDirectory("FILES/AAA.ZIP");
    setenv("BBSTOOLS_DRIVE_D", Directory.c_str(), 1);
    int16_t status = 99, low = 0, high = 0;
    FindFirst("D:\\FILES\\*.ZIP", 0, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(RecordName(), "BIG.ZIP");
    FoundSize(low, high);
    EXPECT_EQ(CombinedSize(low, high), 65537);
    FindFirst("d:\\files\\pkzip.exe", 0, status);
    ASSERT_EQ(status, 0);
    FoundSize(low, high);
    EXPECT_EQ(low, static_cast<int16_t>(40000));
    EXPECT_EQ(high, 0);
    FindFirst("D:\\FILES\\AAA.ZIP", 0, status);
    EXPECT_EQ(status, 2);
    unsetenv("BBSTOOLS_DRIVE_D");
}

}  // namespace
