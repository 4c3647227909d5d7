// A dry run changes nothing on the disk, yet reads back what it wrote, and
// its report names every change with the differences a real run makes.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "dryrun.h"
#include "e2e.h"
#include "filesearch.h"
#include "files.h"

namespace {

// Runs the file functions of the test process itself in a dry run, begun in SetUp and ended by
// ReportDryRun. Write and ReadBack go through those functions and so see the run's own changes,
// while WriteFile, ReadFile and Names deal with the real disk. The tests compare the two views,
// then check the text of the report, captured from standard output.
class DryRunTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MakeDirectory("private");
        // TMPDIR is set before the dry run starts, so scratch files made under it land in private,
        // where the report test looks for leftovers.
        setenv("TMPDIR", PathOf("private").c_str(), 1);
        StartDryRun();
    }
    void TearDown() override {
        // The report is captured only to keep it out of the test output. Where a test has already
        // reported, this is a second call.
        testing::internal::CaptureStdout();
        ReportDryRun();  // ends the dry run of the test process
        testing::internal::GetCapturedStdout();
        unsetenv("TMPDIR");
        ProgramTest::TearDown();
    }
    // Names starting with a dot are skipped, which also drops the directory's own . and ..
    // entries. A directory that cannot be opened gives an empty set.
    std::set<std::string> Names(const std::string& directory) const {
        std::set<std::string> names;
        if (DIR* listing = opendir(PathOf(directory).c_str())) {
            while (dirent* entry = readdir(listing))
                if (entry->d_name[0] != '.') names.insert(entry->d_name);
            closedir(listing);
        }
        return names;
    }
    // A failed open comes back as its reason in parentheses, such as (file not found), so one
    // string comparison covers both content and failure. Lines are joined with a bare LF whatever
    // ended them in the file.
    std::string ReadBack(const std::string& name) {
        TextFile file;
        std::string line, text, reason;
        if (!OpenTextFile(file, PathOf(name), TextMode::Input, &reason)) return "(" + reason + ")";
        while (ReadTextLine(file, line)) text += line + "\n";
        CloseTextFile(file);
        return text;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void Write(const std::string& name, TextMode mode, const std::string& line) {
        TextFile file;
        ASSERT_TRUE(OpenTextFile(file, PathOf(name), mode));
        WriteTextLine(file, line);
        ASSERT_TRUE(CloseTextFile(file));
    }
};

TEST_F(DryRunTest, TheDiskStaysAsItWasWhileTheRunReadsItsOwnChanges) {
    WriteFile("DIR1", "old line\r\nkept line\r\n");
    WriteFile("GONE.TMP", "x");
    WriteFile("HEADER", "0123456789");
    // Taken after the real files are made and before the first change of the run, so any name that
    // appears or vanishes later shows as a difference.
    std::set<std::string> before = Names("");

    Write("DIR1", TextMode::Output, "new line");
    EXPECT_EQ(ReadBack("DIR1"), "new line\n");
    // The second append must find the first one's line, although no LOG exists on the disk.
    Write("LOG", TextMode::Append, "first");
    Write("LOG", TextMode::Append, "second");
    EXPECT_EQ(ReadBack("LOG"), "first\nsecond\n");
    ASSERT_TRUE(BackUpFile(PathOf("DIR1"), PathOf("DIR1.BAK")));
    EXPECT_EQ(ReadBack("DIR1.BAK"), "new line\n");
    ASSERT_TRUE(DeleteFile(PathOf("GONE.TMP")));
    EXPECT_FALSE(FileCanBeRead(PathOf("GONE.TMP")));
    EXPECT_EQ(ReadBack("GONE.TMP"), "(file not found)");
    std::string reason;
    // A file deleted in the dry run must fail a second delete just as a really deleted one would.
    EXPECT_FALSE(DeleteFile(PathOf("GONE.TMP"), &reason));
    EXPECT_EQ(reason, "file not found");
    RecordFile header;
    ASSERT_TRUE(OpenRecordFile(header, PathOf("HEADER"), 4));
    // With records of 4 bytes, record 2 is bytes 4 to 7, so 4567 reads back as ABCD while HEADER
    // on the disk keeps its digits.
    ASSERT_TRUE(WriteRecord(header, 2, "ABCD"));
    std::string record;
    ASSERT_TRUE(ReadRecord(header, 2, record));
    EXPECT_EQ(record, "ABCD");
    CloseRecordFile(header);
    ASSERT_TRUE(LockFile(PathOf("DIR1")));

    EXPECT_EQ(Names(""), before);  // no new file, no scratch, no lock
    EXPECT_EQ(ReadFile("DIR1"), "old line\r\nkept line\r\n");
    EXPECT_EQ(ReadFile("GONE.TMP"), "x");
    EXPECT_EQ(ReadFile("HEADER"), "0123456789");
}

// Binary bytes, NULs among them, are shown as they stand, as diff -a shows them.
TEST_F(DryRunTest, ABinaryLineIsShownWhole) {
    // The lengths are given because a NUL would end a plain literal: a, NUL, b, CR and LF make 5
    // bytes.
    WriteFile("DATA", std::string("a\0b\r\n", 5));
    Write("DATA", TextMode::Output, std::string("a\0c", 3));
    testing::internal::CaptureStdout();
    ReportDryRun();
    std::string report = testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find(std::string("\n-a\0b\n+a\0c\n", 11)), std::string::npos) << report;
}

TEST_F(DryRunTest, TheReportTellsEachFileOnceInTheOrderOfTheRun) {
    WriteFile("DIR1", "old line\r\nkept line\r\n");
    WriteFile("GONE.TMP", "x");
    WriteFile("SAME", "same\r\n");
    // The order matters to the report: DIR1 is written, then appended to after LOG and GONE.TMP,
    // yet it keeps its first place and gets one difference. MADE.TMP, made and deleted within the
    // run, is not told at all, and SAME, rewritten with equal bytes, is told as unchanged.
    ASSERT_TRUE(BackUpFile(PathOf("DIR1"), PathOf("DIR1.BAK")));
    Write("DIR1", TextMode::Output, "new line");
    Write("LOG", TextMode::Append, "first");
    ASSERT_TRUE(DeleteFile(PathOf("GONE.TMP")));
    Write("DIR1", TextMode::Append, "kept line");
    Write("SAME", TextMode::Update, "same");
    Write("MADE.TMP", TextMode::Output, "made and deleted again");
    ASSERT_TRUE(DeleteFile(PathOf("MADE.TMP")));

    testing::internal::CaptureStdout();
    ReportDryRun();
    std::string report = testing::internal::GetCapturedStdout();
    std::string dir1 = PathOf("DIR1"), log = PathOf("LOG");
    std::string backup = PathOf("DIR1.BAK");
    EXPECT_EQ(report,
              "Dry run: no file was changed. A real run would:\n"
              "create " +
                  backup + " (" + backup + ")\n(a copy of " + dir1 +
                  ")\n"
                  "replace " +
                  dir1 + " (" + dir1 +
                  ")\n"
                  "--- " +
                  dir1 + "\n+++ " + dir1 +
                  "\n@@ -1,2 +1,2 @@\n"
                  "-old line\n+new line\n kept line\n"
                  "create " +
                  log + " (" + log +
                  ")\n"
                  "--- /dev/null\n+++ " +
                  log +
                  "\n@@ -0,0 +1 @@\n+first\n"
                  "delete " +
                  PathOf("GONE.TMP") + " (" + PathOf("GONE.TMP") +
                  ")\n"
                  "unchanged " +
                  PathOf("SAME") + " (" + PathOf("SAME") + ")\n");
    // Once the report is made, nothing of the run's scratch may be left.
    EXPECT_TRUE(Names("private").empty());
}

}  // namespace
