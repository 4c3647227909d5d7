// The search of the download directories, called directly on directories
// made in the test (drive U: mapped to U/ of the test directory).
#include "locate.h"

#include <unistd.h>

namespace {

// Each test lays out small files under U/, builds a list in memory with ListOf and checks what
// LocateInDownloadPaths answers for a name. The copies differ in size, so Size shows which file
// was taken, while Index is the place of the entry in the list. Files are made before the first
// lookup, because the search keeps what it has read of a directory for later names.
TEST_F(LocateTest, FirstDirectoryHoldingTheNameWins) {
    MakeFileOfSize("U/A/X.ZIP", 100);
    MakeFileOfSize("U/B/X.ZIP", 200);
    MakeFileOfSize("U/B/Y.ZIP", 300);
    MakeFileOfSize("U/FILESA.ZIP", 400);
    MakeFileOfSize("U/B/lower.zip", 500);
    DownloadPathList list = ListOf({"U:\\NONE\\", "U:\\A\\", "U:\\B\\", "U:\\FILES"});
    struct Case {
        const char* name;
        bool found;
        int index;
        const char* fullName;
        unsigned long long size;
    } cases[] = {
        {"X.ZIP", true, 1, "U:\\A\\X.ZIP", 100},
        {"x.zip", true, 1, "U:\\A\\x.zip", 100},  // found without regard to case
        {"Y.ZIP", true, 2, "U:\\B\\Y.ZIP", 300},
        {"LOWER.ZIP", true, 2, "U:\\B\\LOWER.ZIP", 500},
        {"A.ZIP", true, 3, "U:\\FILESA.ZIP", 400},  // entry without its closing backslash
        {"Y.", false, 0, "", 0},
        {"Z.ZIP", false, 0, "", 0},
        {"", false, 0, "", 0},
    };
    for (const Case& c : cases) {
        PathLocation location = LocateInDownloadPaths(list, c.name);
        EXPECT_EQ(location.Found, c.found) << c.name;
        // The 0 and "" in the rows for missing names are only fillers, never compared.
        if (!c.found || !location.Found) continue;
        EXPECT_EQ(location.Index, c.index) << c.name;
        EXPECT_EQ(location.FullName, c.fullName) << c.name;
        EXPECT_EQ(location.Size, c.size) << c.name;
    }
}

TEST_F(LocateTest, PatternFitsTheFirstFileOfTheFirstDirectoryHoldingOne) {
    MakeFileOfSize("U/A/README.TXT", 1);
    MakeFileOfSize("U/B/ZZ.ZIP", 20);
    // Made after ZZ.ZIP, so that a Size of 10 shows name order and not the order of making.
    MakeFileOfSize("U/B/AA.ZIP", 10);
    MakeFileOfSize("U/C/AB.ZIP", 30);
    DownloadPathList list = ListOf({"U:\\A\\", "U:\\B\\", "U:\\C\\"});
    PathLocation location = LocateInDownloadPaths(list, "*.ZIP");
    ASSERT_TRUE(location.Found);
    EXPECT_EQ(location.Index, 1);
    EXPECT_EQ(location.FullName, "U:\\B\\*.ZIP");  // the pattern stays in the name
    EXPECT_EQ(location.Size, 10u);                 // AA.ZIP, first in name order
    // AA.ZIP in B and AB.ZIP in C both fit, and B comes first in the list.
    EXPECT_EQ(LocateInDownloadPaths(list, "A?.ZIP").Index, 1);
    EXPECT_EQ(LocateInDownloadPaths(list, "AB.*").Index, 2);
    EXPECT_FALSE(LocateInDownloadPaths(list, "*.EXE").Found);
}

// The files behind ..\X.ZIP and SUB\Y.ZIP do exist, so those names fail for their path parts and
// not for want of a file.
TEST_F(LocateTest, OnlyBareNamesOfOrdinaryFilesAreFound) {
    MakeFileOfSize("U/X.ZIP", 1);
    MakeFileOfSize("U/A/.HIDDEN", 1);
    MakeFileOfSize("U/A/SUB/Y.ZIP", 1);
    MakeDirectory("U/A/DIR.ZIP");
    DownloadPathList list = ListOf({"U:\\A\\"});
    for (const char* name : {"..\\X.ZIP", "../X.ZIP", "SUB\\Y.ZIP", "U:X.ZIP", ".HIDDEN", "DIR.ZIP",
                             "X.ZIP & rm", "X>Y", "X|Y", "\"X.ZIP\""})
        EXPECT_FALSE(LocateInDownloadPaths(list, name).Found) << name;
}

TEST_F(LocateTest, ListSearchedWithoutSizesFindsTheSameFiles) {
    MakeFileOfSize("U/A/X.ZIP", 100);
    MakeFileOfSize("U/B/Y.ZIP", 200);
    // A directory bearing the wanted name, in the earlier entry: the search must pass it over and
    // go on to the file in B.
    MakeDirectory("U/A/Y.ZIP");
    // The target is relative to U/B, which must already exist; the link counts as a file there,
    // hence index 1.
    ASSERT_EQ(symlink("../A/X.ZIP", PathOf("U/B/LINK.ZIP").c_str()), 0);
    DownloadPathList list = ListOf({"U:\\A\\", "U:\\B\\"});
    list.WithSizes = false;
    struct Case {
        const char* name;
        int index;
    } cases[] = {{"X.ZIP", 0}, {"Y.ZIP", 1}, {"LINK.ZIP", 1}, {"NONE.ZIP", -1}};
    for (const Case& c : cases) {
        PathLocation location = LocateInDownloadPaths(list, c.name);
        EXPECT_EQ(location.Found, c.index >= 0) << c.name;
        if (location.Found) {
            EXPECT_EQ(location.Index, c.index) << c.name;
        }
    }
}

// Needs a host file system that tells case apart, or the three files would be one. FullName
// repeats the spelling asked for, so only Size can tell which was chosen.
TEST_F(LocateTest, ExactSpellingFirstWhenADirectoryHoldsSeveral) {
    MakeFileOfSize("U/A/Mixed.Zip", 1);
    MakeFileOfSize("U/A/MIXED.ZIP", 2);
    MakeFileOfSize("U/A/mixed.zip", 3);
    DownloadPathList list = ListOf({"U:\\A\\"});
    EXPECT_EQ(LocateInDownloadPaths(list, "Mixed.Zip").Size, 1u);
    EXPECT_EQ(LocateInDownloadPaths(list, "MIXED.ZIP").Size, 2u);
    EXPECT_EQ(LocateInDownloadPaths(list, "mixed.zip").Size, 3u);
}

}  // namespace
