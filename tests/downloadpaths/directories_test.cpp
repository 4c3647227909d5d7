// How the search reads the download directories: each directory once however
// often and however spelt the list names it, and a directory that is there but
// cannot be read never taken for an empty one.
#include "locate.h"

#include <unistd.h>

#include <cerrno>
#include <map>

namespace {

// The host disk, counting the reads of each directory; a directory in
// Failures cannot be read (or looked at, with FailIdentity) and gives that error.
struct CountingDisk : Disk {
    Disk& Host = CurrentDisk();
    std::map<std::string, int> Reads;
    std::map<std::string, int> Failures;
    bool FailIdentity = false;

    bool Identify(const std::string& hostPath, DiskIdentity& identity, int& error) override {
        if (FailIdentity && Failed(hostPath, error)) return false;
        return Host.Identify(hostPath, identity, error);
    }
    bool ReadDirectory(const std::string& hostPath, std::vector<DiskEntry>& entries,
                       int& error) override {
        ++Reads[hostPath];
        return !Failed(hostPath, error) && Host.ReadDirectory(hostPath, entries, error);
    }
    bool Failed(const std::string& hostPath, int& error) const {
        auto failure = Failures.find(hostPath);
        if (failure == Failures.end()) return false;
        error = failure->second;
        return true;
    }
};

class DirectoriesTest : public LocateTest {
protected:
    void SetUp() override {
        LocateTest::SetUp();
        UseDisk(&Counting);
        MakeFileOfSize("U/A/X.ZIP", 100);
        MakeFileOfSize("U/A/XY.ZIP", 150);
        MakeFileOfSize("U/B/X.ZIP", 200);
        MakeFileOfSize("U/B/Y.ZIP", 300);
        ASSERT_EQ(symlink("A", PathOf("U/LINK").c_str()), 0);
    }
    void TearDown() override {
        UseDisk(nullptr);
        LocateTest::TearDown();
    }
    CountingDisk Counting;
};

TEST_F(DirectoriesTest, ADirectoryNamedAgainByAnySpellingIsReadOnce) {
    DownloadPathList list = ListOf({"U:\\A\\", "u:\\a", "U:\\A\\.\\", "U:\\B\\..\\A\\",
                                    "U:\\LINK\\", "U:\\A\\X", "U:\\B\\", "U:\\A\\"});
    struct Case {
        const char* name;
        int index;
    } cases[] = {
        {"X.ZIP", 0},     {"XY.ZIP", 0}, {"Y.ZIP", 5},  // "U:\A\X" + "Y.ZIP" is XY.ZIP, also in A
        {"NONE.ZIP", -1}, {"*.ZIP", 0},  {"Y*.*", 5},
    };
    for (const Case& c : cases) {
        PathLocation location = LocateInDownloadPaths(list, c.name);
        EXPECT_EQ(location.Found, c.index >= 0) << c.name;
        if (location.Found) {
            EXPECT_EQ(location.Index, c.index) << c.name;
        }
    }
    EXPECT_EQ(LocateInDownloadPaths(list, "Y.ZIP").FullName, "U:\\A\\XY.ZIP");
    // Once for the table, once in name order for the patterns.
    EXPECT_EQ(Counting.Reads[PathOf("U/A")], 2);
    EXPECT_EQ(Counting.Reads[PathOf("U/B")], 1);
    EXPECT_EQ(Counting.Reads[PathOf("U/LINK")], 0);
}

TEST_F(DirectoriesTest, AnUnreadableDirectoryMakesTheAnswersItCouldChangeUncertain) {
    for (bool identity : {false, true}) {
        for (int error : {EIO, EACCES}) {
            SCOPED_TRACE(std::string(identity ? "stat " : "read ") + std::to_string(error));
            ForgetAllDirectories();
            Counting.Failures = {{PathOf("U/B"), error}};
            Counting.FailIdentity = identity;
            DownloadPathList list = ListOf({"U:\\A\\", "U:\\B\\", "U:\\NONE\\", "U:\\C\\"});
            MakeFileOfSize("U/C/Z.ZIP", 5);
            struct Case {
                const char* name;
                bool found, uncertain;
            } cases[] = {
                {"X.ZIP", true, false},  // in A, before B
                {"Z.ZIP", true, true},   // in C: B may hold it first
                {"Y.ZIP", false, true},  // only in B: not missing, not found
                {"Q.ZIP", false, true}, {"X*.ZIP", true, false}, {"Z*.ZIP", true, true},
            };
            for (const Case& c : cases) {
                PathLocation location = LocateInDownloadPaths(list, c.name);
                EXPECT_EQ(location.Found, c.found) << c.name;
                EXPECT_EQ(location.Uncertain, c.uncertain) << c.name;
            }
            EXPECT_EQ(list.Reported.size(), 1u);
        }
    }
}

TEST_F(DirectoriesTest, AMissingDirectoryIsNoUncertainty) {
    DownloadPathList list = ListOf({"U:\\NONE\\", "U:\\A\\X.ZIP\\", "U:\\B\\"});
    PathLocation location = LocateInDownloadPaths(list, "Y.ZIP");
    EXPECT_TRUE(location.Found);
    EXPECT_FALSE(location.Uncertain);
    EXPECT_FALSE(LocateInDownloadPaths(list, "Q.ZIP").Uncertain);
    EXPECT_TRUE(list.Reported.empty());
}

}  // namespace

namespace {

// One name looked for, as quellix does: the same answers as the table gives,
// each directory looked at only until the first that holds the name.
TEST_F(DirectoriesTest, OneNameIsSoughtOnlyAsFarAsTheFirstDirectoryHoldingIt) {
    MakeFileOfSize("U/C/Z.ZIP", 5);
    struct Case {
        const char* Name;
        int Index;  // -1: found nowhere
        int ReadsOfA, ReadsOfB, ReadsOfC;
    } cases[] = {
        {"X.ZIP", 0, 0, 0, 0},  // in A, in its own spelling: no listing at all
        {"x.zip", 0, 1, 0, 0},  // in A in another spelling: A listed
        {"Y.ZIP", 1, 1, 0, 0},  // A listed for another spelling, B holds it
        {"Z.ZIP", 2, 1, 1, 0}, {"NONE.ZIP", -1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        ForgetAllDirectories();
        Counting.Reads.clear();
        DownloadPathList list = ListOf({"U:\\A\\", "U:\\B\\", "U:\\C\\"});
        PathLocation location = LocateFirstInDownloadPaths(list, c.Name);
        EXPECT_EQ(location.Found, c.Index >= 0) << c.Name;
        if (c.Index >= 0) {
            EXPECT_EQ(location.Index, c.Index) << c.Name;
        }
        EXPECT_FALSE(location.Uncertain) << c.Name;
        EXPECT_EQ(Counting.Reads[PathOf("U/A")], c.ReadsOfA) << c.Name;
        EXPECT_EQ(Counting.Reads[PathOf("U/B")], c.ReadsOfB) << c.Name;
        EXPECT_EQ(Counting.Reads[PathOf("U/C")], c.ReadsOfC) << c.Name;
        DownloadPathList table = ListOf({"U:\\A\\", "U:\\B\\", "U:\\C\\"});
        PathLocation answer = LocateInDownloadPaths(table, c.Name);
        EXPECT_EQ(location.Found, answer.Found) << c.Name;
        EXPECT_EQ(location.FullName, answer.FullName) << c.Name;
    }
}

TEST_F(DirectoriesTest, OneNameFoundAfterAnUnreadableDirectoryIsUncertain) {
    Counting.Failures = {{PathOf("U/A"), EIO}};
    DownloadPathList list = ListOf({"U:\\A\\", "U:\\B\\"});
    PathLocation location = LocateFirstInDownloadPaths(list, "Y.ZIP");
    EXPECT_TRUE(location.Found);
    EXPECT_EQ(location.Index, 1);
    EXPECT_TRUE(location.Uncertain);
    EXPECT_EQ(list.Reported.size(), 1u);
}

}  // namespace
