// Staged output files in a temporary directory: nothing changes until the
// commit, an append starts from the old text, a run that ends early leaves the
// old file and no stage behind.
#include <cstdlib>

#include "e2e.h"
#include "staging.h"

namespace {

// Takes a StagedFile through open, write and commit on real files. Lines are written through its
// Text member with the ordinary WriteTextLine and sit in NAME.$$$ until CommitStagedFile gives
// them the real name. A run that ends without the commit is played in a child, and the parent
// checks what is left.
class StagingTest : public ProgramTest {};

TEST_F(StagingTest, ReplacedOnlyAtTheCommit) {
    WriteFile("OUT.TXT", "old\r\n");
    StagedFile file;
    ASSERT_TRUE(OpenStagedFile(file, PathOf("OUT.TXT"), TextMode::Output));
    WriteTextLine(file.Text, "new");
    // Text carries the final name, not that of the scratch being written.
    EXPECT_EQ(file.Text.Name, PathOf("OUT.TXT"));
    EXPECT_EQ(ReadFile("OUT.TXT"), "old\r\n");
    EXPECT_TRUE(Exists("OUT.TXT.$$$"));
    ASSERT_TRUE(CommitStagedFile(file));
    EXPECT_EQ(ReadFile("OUT.TXT"), "new\r\n");
    EXPECT_FALSE(Exists("OUT.TXT.$$$"));
}

TEST_F(StagingTest, AppendStartsFromTheOldText) {
    WriteFile("LOG.TXT", "one\r\n");
    StagedFile file;
    ASSERT_TRUE(OpenStagedFile(file, PathOf("LOG.TXT"), TextMode::Append));
    WriteTextLine(file.Text, "two");
    ASSERT_TRUE(CommitStagedFile(file));
    EXPECT_EQ(ReadFile("LOG.TXT"), "one\r\ntwo\r\n");
    // The same StagedFile can be opened again after its commit; an append to a file that does not
    // exist starts empty.
    ASSERT_TRUE(OpenStagedFile(file, PathOf("NEW.TXT"), TextMode::Append));  // none yet
    WriteTextLine(file.Text, "first");
    ASSERT_TRUE(CommitStagedFile(file));
    EXPECT_EQ(ReadFile("NEW.TXT"), "first\r\n");
}

TEST_F(StagingTest, EndingBeforeTheCommitLeavesTheOldFile) {
    WriteFile("OUT.TXT", "old\r\n");
    EXPECT_EXIT(
        {
            StagedFile file;
            OpenStagedFile(file, PathOf("OUT.TXT"), TextMode::Output);
            WriteTextLine(file.Text, "half");
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadFile("OUT.TXT"), "old\r\n");
    EXPECT_FALSE(Exists("OUT.TXT.$$$"));
}

TEST_F(StagingTest, MissingDirectoryNamesTheFile) {
    StagedFile file;
    std::string reason;
    EXPECT_FALSE(OpenStagedFile(file, PathOf("NODIR/OUT.TXT"), TextMode::Output, &reason));
    EXPECT_EQ(reason, "path not found");
    // Without a reason to fill, a failed open ends the program instead of returning false.
    EXPECT_EXIT(OpenStagedFile(file, PathOf("NODIR/OUT.TXT"), TextMode::Append),
                ::testing::ExitedWithCode(1), "cannot open .*NODIR/OUT.TXT: path not found");
}

}  // namespace
