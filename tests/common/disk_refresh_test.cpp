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

// Checks that a directory listing read once stays right while files in it are written, replaced
// and deleted. One test goes through the text file functions and DeleteFile; the other changes the
// disk and then calls RefreshDirectoryEntry for the name concerned. After the changes the listing
// is asked for again and compared by name, order, size or spelling.
class DiskRefreshTest : public ProgramTest {};

TEST_F(DiskRefreshTest, FilesWrittenInTheCurrentDirectoryAreListedWithTheirNewSizes) {
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    // The names below have no drive or directory, so they mean files of the current directory. The
    // old one is kept in before and must be restored, as the whole test process shares it.
    ASSERT_EQ(chdir(Directory.c_str()), 0);
    WriteFile("OLD.TXT", "old");
    std::string directory = HostDirectory(HostPath("OLD.TXT"));
    ASSERT_NE(DirectoryEntries(directory), nullptr);  // listed before the writes
    for (const char* name : {"B.SQ4", "A.FN4", "C.SQ4", "OLD.TXT"}) {
        TextFile file;
        ASSERT_TRUE(OpenTextFile(file, name, TextMode::Output));
        WriteTextLine(file, name);
        ASSERT_TRUE(CloseTextFile(file));
    }
    const std::vector<DiskEntry>* entries = DirectoryEntries(directory);
    ASSERT_NE(entries, nullptr);
    std::vector<std::string> names;
    // Names starting with a dot are left out, so only the files the test made are compared.
    for (const DiskEntry& entry : *entries)
        if (entry.Name[0] != '.') names.push_back(entry.Name + " " + std::to_string(entry.Size));
    // Each size is the name written as a line plus CR LF: B.SQ4 gives 5 + 2 = 7, and OLD.TXT grows
    // from 3 to 7 + 2 = 9.
    EXPECT_EQ(names, (std::vector<std::string>{"A.FN4 7", "B.SQ4 7", "C.SQ4 7", "OLD.TXT 9"}));
    EXPECT_TRUE(AnyFileMatches("*.SQ4"));
    ASSERT_TRUE(DeleteFile("B.SQ4"));
    ASSERT_TRUE(DeleteFile("C.SQ4"));
    EXPECT_FALSE(AnyFileMatches("*.SQ4"));
    EXPECT_TRUE(AnyFileMatches("A.FN4"));
    ASSERT_EQ(chdir(before), 0);
    ForgetAllDirectories();
}

// Spellings of one name come and go beside each other: the listing stays in
// upper-case order, each spelling found until it is gone.
TEST_F(DiskRefreshTest, SpellingsOfOneNameAddedAndRemovedInOrder) {
    WriteFile("B.TXT", "1");
    std::string directory = HostDirectory(PathOf("B.TXT"));
    ASSERT_NE(DirectoryEntries(directory), nullptr);
    // Fetches the listing anew on each call, so no pointer is kept across a refresh.
    auto names = [&] {
        std::vector<std::string> listed;
        for (const DiskEntry& entry : *DirectoryEntries(directory))
            if (entry.Name[0] != '.') listed.push_back(entry.Name);
        return listed;
    };
    auto spellings = [&] {
        std::vector<std::string> found;
        int error = 0;
        EXPECT_TRUE(FindSpelling(directory, "B.TXT", found, error, true));
        return found;
    };
    using Names = std::vector<std::string>;
    // The steps build on each other: Listed and Spellings are what stands after this step and
    // those before it. Writing b.Txt beside b.txt puts it first, as T sorts below t when the
    // upper-case forms are equal.
    struct Step {
        const char* Name;
        bool Write;  // else removed
        Names Listed, Spellings;
        const char* Found;  // FindDirectoryEntry(B.TXT), nullptr: none
    } steps[] = {
        {"b.txt", true, {"B.TXT", "b.txt"}, {"B.TXT", "b.txt"}, "B.TXT"},
        {"C.TXT", true, {"B.TXT", "b.txt", "C.TXT"}, {"B.TXT", "b.txt"}, "B.TXT"},
        {"a.txt", true, {"a.txt", "B.TXT", "b.txt", "C.TXT"}, {"B.TXT", "b.txt"}, "B.TXT"},
        {"B.TXT", false, {"a.txt", "b.txt", "C.TXT"}, {"b.txt"}, "b.txt"},
        {"b.Txt", true, {"a.txt", "b.Txt", "b.txt", "C.TXT"}, {"b.Txt", "b.txt"}, "b.Txt"},
        {"b.txt", false, {"a.txt", "b.Txt", "C.TXT"}, {"b.Txt"}, "b.Txt"},
        {"b.Txt", false, {"a.txt", "C.TXT"}, {}, nullptr},
        {"NONE.TXT", false, {"a.txt", "C.TXT"}, {}, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.Write ? "write " : "remove ") + step.Name);
        if (step.Write)
            WriteFile(step.Name, "22");
        else
            unlink(PathOf(step.Name).c_str());
        // Must follow the change: unlink works on the disk alone, so the listing learns of it
        // here. For NONE.TXT, which never existed, it must change nothing.
        RefreshDirectoryEntry(PathOf(step.Name));
        EXPECT_EQ(names(), step.Listed);
        EXPECT_EQ(spellings(), step.Spellings);
        const DiskEntry* found = FindDirectoryEntry(directory, "B.TXT");
        // No entry and an expected nullptr both become an empty string, so a missing entry fails
        // the comparison instead of being dereferenced.
        EXPECT_EQ(found == nullptr ? "" : found->Name, step.Found == nullptr ? "" : step.Found);
    }
    ForgetAllDirectories();
}

}  // namespace
