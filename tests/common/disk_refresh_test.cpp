// Files written and deleted in a directory already listed: the listing keeps
// up with each of them.
#include <gtest/gtest.h>

#include <unistd.h>

#include "disk.h"
#include "e2e.h"
#include "files.h"
#include "filesearch.h"
#include "names.h"

namespace {

class DiskRefreshTest : public ProgramTest {};

TEST_F(DiskRefreshTest, FilesWrittenInTheCurrentDirectoryAreListedWithTheirNewSizes) {
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir(Directory.c_str()), 0);
    WriteFile("OLD.TXT", "old");
    std::string directory = HostDirectory(HostPath("OLD.TXT"));
    ASSERT_NE(DirectoryEntries(directory), nullptr);   // listed before the writes
    for (const char* name : {"B.SQ4", "A.FN4", "C.SQ4", "OLD.TXT"}) {
        TextFile file;
        ASSERT_TRUE(OpenTextFile(file, name, TextMode::Output));
        WriteTextLine(file, name);
        ASSERT_TRUE(CloseTextFile(file));
    }
    const std::vector<DiskEntry>* entries = DirectoryEntries(directory);
    ASSERT_NE(entries, nullptr);
    std::vector<std::string> names;
    for (const DiskEntry& entry : *entries)
        if (entry.Name[0] != '.') names.push_back(entry.Name + " " + std::to_string(entry.Size));
    EXPECT_EQ(names, (std::vector<std::string>{"A.FN4 7", "B.SQ4 7", "C.SQ4 7", "OLD.TXT 9"}));
    EXPECT_TRUE(AnyFileMatches("*.SQ4"));
    ASSERT_TRUE(DeleteFile("B.SQ4"));
    ASSERT_TRUE(DeleteFile("C.SQ4"));
    EXPECT_FALSE(AnyFileMatches("*.SQ4"));
    EXPECT_TRUE(AnyFileMatches("A.FN4"));
    ASSERT_EQ(chdir(before), 0);
    ForgetAllDirectories();
}

}  // namespace
