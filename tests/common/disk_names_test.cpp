// Reading a directory's names and kinds without the facts of each entry.
#include "disk.h"
#include "e2e.h"

#include <unistd.h>

#include <algorithm>

namespace {

// Checks that ReadDirectoryNames tells the same names and kinds as ReadDirectory does for one
// directory holding a file, a subdirectory and four symbolic links. Both results pass through
// Kinds, which turns entries into sorted text so that whole lists can be compared.
class DiskNamesTest : public ProgramTest {};

// Takes the entries by value, so the sort leaves the caller's list as it was.
std::vector<std::string> Kinds(std::vector<DiskEntry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const DiskEntry& a, const DiskEntry& b) { return a.Name < b.Name; });
    std::vector<std::string> kinds;
    // IsFile is asked first, so an entry with neither flag set comes out as other.
    for (const DiskEntry& entry : entries)
        kinds.push_back(entry.Name + (entry.IsFile        ? " file"
                                      : entry.IsDirectory ? " directory"
                                                          : " other"));
    return kinds;
}

TEST_F(DiskNamesTest, NamesAndKindsAsTheFullReadingTellsThem) {
    WriteFile("D/FILE.ZIP", "12345");
    MakeDirectory("D/SUB");
    // Link targets are relative to D, where the link stands: FILE.ZIP here means D/FILE.ZIP.
    ASSERT_EQ(symlink("FILE.ZIP", PathOf("D/LINK.ZIP").c_str()), 0);
    ASSERT_EQ(symlink("SUB", PathOf("D/LINKDIR").c_str()), 0);
    ASSERT_EQ(symlink("NOWHERE", PathOf("D/BROKEN").c_str()), 0);
    ASSERT_EQ(symlink("LOOP", PathOf("D/LOOP").c_str()), 0);  // of neither kind, no failure
    std::vector<DiskEntry> names, full;
    int error = 0;
    ASSERT_TRUE(CurrentDisk().ReadDirectoryNames(PathOf("D"), names, error));
    ASSERT_TRUE(CurrentDisk().ReadDirectory(PathOf("D"), full, error));
    EXPECT_EQ(Kinds(names),
              (std::vector<std::string>{"BROKEN other", "FILE.ZIP file", "LINK.ZIP file",
                                        "LINKDIR directory", "LOOP other", "SUB directory"}));
    EXPECT_EQ(Kinds(names), Kinds(full));
    // A file given as the directory must fail with the errno value itself, not only with false.
    std::vector<DiskEntry> none;
    EXPECT_FALSE(CurrentDisk().ReadDirectoryNames(PathOf("D/FILE.ZIP"), none, error));
    EXPECT_EQ(error, ENOTDIR);
}

}  // namespace
