// truska end to end: DIR listings in GEN rewritten against download
// directories of exact file sizes, the .BAK copies, the report and TRUSKA.LOG.
#include "../downloadpaths/board.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

namespace {

// A listing line: name in columns 1-12, the size field text right-aligned in
// columns 14-21, then date and description.
std::string Entry(const std::string& name, const std::string& size) {
    std::string line = name;
    // Pads a short name with blanks, and would cut one longer than 12 characters.
    line.resize(12, ' ');
    line += ' ';
    // "5000" gets four blanks in front. A size of more than 8 characters is not cut: "123456789"
    // runs one column past the field and pushes the date along.
    line += std::string(size.size() < 8 ? 8 - size.size() : 0, ' ') + size;
    return line + "  07-29-93  A file of the board";
}

// The second line of a description: no name in the first 12 columns, so truska has to pass it on
// as it is.
const std::string Continuation = std::string(31, ' ') + "| more about it";

// DL1 is searched before DL2. Neither holds any file at first; each test makes the ones its
// listings name.
class TruskaTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        WritePaths({"U:\\DL1\\", "U:\\DL2\\"});
    }
    RunResult Truska(std::vector<std::string> args, const std::string& keys = "") const {
        return RunTool({.Program = "truska", .Args = std::move(args), .Keys = keys});
    }
};

TEST_F(TruskaTest, RewritesSizeFieldsByTheRules) {
    MakeFileOfSize("U/DL1/BIG.ZIP", 123456);
    MakeFileOfSize("U/DL2/BIG.ZIP", 1);  // only the first directory counts
    MakeFileOfSize("U/DL2/SAME.ZIP", 5000);
    MakeFileOfSize("U/DL1/EIGHT.ZIP", 12345678);
    MakeFileOfSize("U/DL1/NINE.ZIP", 123456789);
    MakeFileOfSize("U/DL1/WIDE.ZIP", 5);
    // The listed "12,345" is read only up to the comma, as 12. That differs from the real size, so
    // the field is rewritten without the comma.
    MakeFileOfSize("U/DL1/COMMA.ZIP", 12345);
    MakeFileOfSize("U/DL1/EMPTY.ZIP", 7);
    // The file exists, but its listing line ends at column 15, inside the size field, and is
    // therefore left alone.
    MakeFileOfSize("U/DL1/SHORT.ZIP", 99);
    // This file and the next three exist with 999 bytes, so that their rows keep the size 1
    // because of how the name is written and not for want of a file. W1.ZIP would fit "W*.ZIP",
    // and U/X.ZIP is where "..\X.ZIP" leads from DL1.
    MakeFileOfSize("U/DL1/lower.zip", 999);
    MakeFileOfSize("U/DL1/[ODD.ZIP", 999);
    MakeFileOfSize("U/DL1/W1.ZIP", 999);
    MakeFileOfSize("U/X.ZIP", 999);
    // A file in small letters on the host is found by a listed name in capitals, though a listed
    // name in small letters is not looked up.
    MakeFileOfSize("U/DL1/trail.zip", 64);
    struct Row {
        std::string before, after;
    } rows[] = {
        {"   Header line of the listing", "   Header line of the listing"},
        {Entry("BIG.ZIP", "120000"), Entry("BIG.ZIP", "123456")},
        {Continuation, Continuation},
        {Entry("SAME.ZIP", "5000"), Entry("SAME.ZIP", "5000")},
        {Entry("EIGHT.ZIP", "1"), Entry("EIGHT.ZIP", "12345678")},
        {Entry("NINE.ZIP", "1"), Entry("NINE.ZIP", "1")},                  // wider than the field
        {Entry("WIDE.ZIP", "123456789"), Entry("WIDE.ZIP", "123456789")},  // listed so
        {Entry("COMMA.ZIP", "12,345"), Entry("COMMA.ZIP", "12345")},       // read as 12
        {Entry("EMPTY.ZIP", ""), Entry("EMPTY.ZIP", "7")},
        {"SHORT.ZIP    12", "SHORT.ZIP    12"},  // no whole size field
        {Entry("lower.zip", "1"), Entry("lower.zip", "1")},
        {Entry("[ODD.ZIP", "1"), Entry("[ODD.ZIP", "1")},
        {Entry("W*.ZIP", "1"), Entry("W*.ZIP", "1")},
        {Entry("..\\X.ZIP", "1"), Entry("..\\X.ZIP", "1")},
        {Entry("GONE.ZIP", "1"), Entry("GONE.ZIP", "1")},
        {Entry("TRAIL.ZIP", "1") + "  \xB0\xFF", Entry("TRAIL.ZIP", "64") + "  \xB0\xFF"},
        {"", ""},
    };
    std::vector<std::string> before, after;
    for (const Row& row : rows) {
        before.push_back(row.before);
        after.push_back(row.after);
    }
    WriteFile("GEN/DIR1", CrLf(before));
    RunResult result = Truska({"1"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The bytes B0 and FF after the TRAIL.ZIP entry must come through unchanged: text behind the
    // size field is copied byte for byte.
    EXPECT_EQ(ReadFile("GEN/DIR1"), CrLf(after));
    EXPECT_EQ(ReadFile("GEN/DIR1.BAK"), CrLf(before));
    // Checks the helper itself: columns 14 to 21 are offset 13, length 8. If Entry put the size
    // elsewhere, the rows above would prove nothing about the field.
    EXPECT_EQ(Entry("BIG.ZIP", "123456").substr(13, 8), "  123456");
}

TEST_F(TruskaTest, ListingWithNothingLocatedIsCopiedLineForLine) {
    std::string listing = CrLf({"header", Entry("GONE.ZIP", "10"), Continuation, "", "trailer"});
    WriteFile("GEN/DIR1", listing);
    WriteFile("GEN/DIR2", "");
    WriteFile("GEN/DIR2.BAK", "an older backup\r\n");
    RunResult result = Truska({"1", "2"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("GEN/DIR1"), listing);
    // The backup is made even when no size has changed.
    EXPECT_EQ(ReadFile("GEN/DIR1.BAK"), listing);
    EXPECT_EQ(ReadFile("GEN/DIR2"), "");      // an empty listing stays empty
    EXPECT_EQ(ReadFile("GEN/DIR2.BAK"), "");  // and the older backup is gone
}

// The board's own user must still be able to add uploads to a listing that
// truska rewrote as root from cron.
TEST_F(TruskaTest, RewrittenListingKeepsItsOwnerGroupAndMode) {
    MakeFileOfSize("U/DL1/A.ZIP", 1000);
    WriteFile("GEN/DIR1", CrLf({Entry("A.ZIP", "2000")}));
    std::string path = PathOf("GEN/DIR1");
    // With the usual umask of 022 a newly made file would get 0644, so 0664 shows that the mode
    // was carried over to the rewritten file.
    ASSERT_EQ(chmod(path.c_str(), 0664), 0);
    bool root = geteuid() == 0;
    // Giving a file to another user takes root, so an ordinary run checks the mode alone. The
    // numbers need no account behind them.
    if (root) {
        ASSERT_EQ(chown(path.c_str(), 4242, 4343), 0);
    }
    RunResult result = Truska({"1"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("GEN/DIR1"), CrLf({Entry("A.ZIP", "1000")}));
    for (const char* name : {"GEN/DIR1", "GEN/DIR1.BAK"}) {
        struct stat facts;
        ASSERT_EQ(stat(PathOf(name).c_str(), &facts), 0);
        // The mask drops the file type bits, which st_mode holds beside the permissions.
        EXPECT_EQ(facts.st_mode & 07777, 0664u) << name;
        if (root) {
            EXPECT_EQ(facts.st_uid, 4242u) << name;
            EXPECT_EQ(facts.st_gid, 4343u) << name;
        }
    }
}

// Sizes are rounded up to clusters of 2K: 1,000, 1,000 and 3,000 bytes give 2 + 2 + 4 = 8K. The
// listed 2,000 + 100 + 3,000 bytes and the real 5,000 both come to 4K, and 8 - 4 = 4K is wasted.
// Dropping the rest at each entry would give 0 + 0 + 2 = 2K for the new sizes, which is why the
// remainder is carried.
TEST_F(TruskaTest, ReportSumsTheRunInKilobytesAndIsLogged) {
    MakeFileOfSize("U/DL1/A.ZIP", 1000);
    MakeFileOfSize("U/DL2/B.ZIP", 1000);
    MakeFileOfSize("U/DL2/C.ZIP", 3000);
    WriteFile("GEN/DIR1", CrLf({Entry("A.ZIP", "2000")}));
    WriteFile("GEN/DIR2", CrLf({Entry("B.ZIP", "100"), Entry("C.ZIP", "3000")}));
    // An earlier entry must survive, since the log is added to and not written anew.
    WriteFile("GEN/TRUSKA.LOG", "earlier run\r\n");
    RunResult result = Truska({"1", "2"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    // Estimates 2 + 2 + 4; old 5,100 bytes and new 5,000 bytes, the bytes
    // below 1,024 carried from entry to entry.
    std::vector<std::string> report = {
        "Computed Disk Space:      8K (2K Clusters)",
        "  Old File Size(KB):      4K",
        "  New File Size(KB):      4K",
        "   Wasted Space(KB):      4K",
    };
    std::string shown;
    for (const std::string& line : report) shown += line + "\n";
    EXPECT_NE(result.Out.find("Processing DIRS in GEN\\:\n\nProcessing: DIR1\nProcessing: DIR2\n" +
                              shown),
              std::string::npos)
        << result.Out;
    // A log entry is the time stamp and the four report lines; the names of the listings are shown
    // on the screen but not logged.
    std::vector<std::string> log = {"01-02-2026 -- 03:04:05"};
    log.insert(log.end(), report.begin(), report.end());
    EXPECT_EQ(ReadFile("GEN/TRUSKA.LOG"), "earlier run\r\n" + CrLf(log));

    // The old sizes now add up to 5,000 instead of 5,100 bytes, which is still 4K, so the second
    // entry equals the first.
    ASSERT_EQ(Truska({"1", "2"}).Status, 0);  // sizes now right: the figures stay
    EXPECT_EQ(ReadFile("GEN/TRUSKA.LOG"), "earlier run\r\n" + CrLf(log) + CrLf(log));
}

TEST_F(TruskaTest, RangeFromTheCommandTailOrAsked) {
    struct Case {
        // One number stands for a range of that one DIR, two for first and last, and none makes
        // truska ask for both.
        std::vector<std::string> args;
        std::string keys;
        std::string shown;
        // A missing DIR does not end the run: after DIR11 is reported, DIR12 is still processed. A
        // range with first above last is empty and no failure.
        int status = 0;  // 1 where a DIR of the range is missing
    } cases[] = {
        {{"5"}, "", "Processing: DIR5\nComputed"},
        {{"1", "12"}, "", "Processing: DIR1\nCan't locate: DIR2\n", 1},
        {{"11", "12"}, "", "Can't locate: DIR11\nProcessing: DIR12\nComputed", 1},
        {{},
         "12{ENTER}12{ENTER}",
         "Syntax: TRUSKA  [F] [L]\nEnter [F]irst Directory to Check? 12\n"
         "Enter [L]ast  Directory to Check? 12\nProcessing DIRS in GEN\\:\n\nProcessing: DIR12\n"},
        {{},
         "3{ENTER}2{ENTER}",
         "Processing DIRS in GEN\\:\n\nComputed"},  // nothing when first > last
    };
    for (const Case& c : cases) {
        // DIR1, DIR5 and DIR12 are the only listings here, each a single empty line, so the other
        // numbers in a range are missing. They are written again for each case because truska
        // rewrites them.
        for (const char* name : {"GEN/DIR1", "GEN/DIR5", "GEN/DIR12"}) WriteFile(name, "\r\n");
        RunResult result = Truska(c.args, c.keys);
        EXPECT_EQ(result.Status, c.status) << c.keys << result.Err;
        EXPECT_NE(result.Out.find(c.shown), std::string::npos) << c.shown << "\n---\n"
                                                               << result.Out;
    }
}

TEST_F(TruskaTest, UnparseableRangeStopsAtOnce) {
    for (std::vector<std::string> args : {std::vector<std::string>{"0", "5"}, {"X"}, {"99999"}}) {
        RunResult result = Truska(args);
        // Status 2 marks a range that cannot be used, apart from the 1 given for missing listings
        // or paths.
        EXPECT_EQ(result.Status, 2);
        // The message repeats the arguments joined by a blank, as in "0 5".
        std::string tail = args[0] + (args.size() > 1 ? " " + args[1] : "");
        EXPECT_NE(result.Out.find("Could not parse: " + tail + "\n"), std::string::npos)
            << result.Out;
        EXPECT_EQ(result.Out.find("Computed"), std::string::npos);
        EXPECT_FALSE(Exists("GEN/TRUSKA.LOG"));
    }
}

TEST_F(TruskaTest, NoListingInTheRangeStillReportsAndLogs) {
    RunResult result = Truska({"7", "8"});
    EXPECT_EQ(result.Status, 1);
    // The error line names the first missing listing and counts the others, while the report shows
    // them both.
    EXPECT_EQ(result.Err, "truska: Can't locate: DIR7 (and 1 more)\n");
    EXPECT_NE(result.Out.find("Can't locate: DIR7\nCan't locate: DIR8\n"
                              "Computed Disk Space:      0K (2K Clusters)\n"
                              "  Old File Size(KB):      0K\n"),
              std::string::npos)
        << result.Out;
    // The stamp has 22 characters and its line end 2, which makes 24.
    EXPECT_EQ(ReadFile("GEN/TRUSKA.LOG").substr(0, 24), "01-02-2026 -- 03:04:05\r\n");
}

TEST_F(TruskaTest, UnusableEntriesAreSkipped) {
    // Q: appears twice but is reported once, so with R: the error line counts one more and not
    // two. The directory NONE does not exist and is passed over without a message.
    WritePaths({"Q:\\DL\\", "U:\\NONE\\", "U:\\DL1", "R:\\DL\\", "Q:\\DL2\\"});
    // An entry is put straight in front of the name: "U:\DL1" and "X.ZIP" make "U:\DL1X.ZIP", a
    // file in U and not in DL1.
    MakeFileOfSize("U/DL1X.ZIP", 10);  // through the entry without its backslash
    WriteFile("GEN/DIR1", CrLf({Entry("X.ZIP", "1")}));
    RunResult result = Truska({"1"});
    // The run does its work, then says an entry could not be used.
    ASSERT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err,
              "truska: GEN\\DLPATH.LST: drive Q: is not mapped; set BBSTOOLS_DRIVE_Q"
              " (and 1 more)\n");
    EXPECT_EQ(ReadFile("GEN/DIR1"), CrLf({Entry("X.ZIP", "10")}));
    EXPECT_NE(result.Out.find("GEN\\DLPATH.LST: drive Q: is not mapped; set BBSTOOLS_DRIVE_Q\n"
                              "GEN\\DLPATH.LST: drive R: is not mapped; set BBSTOOLS_DRIVE_R\n"),
              std::string::npos)
        << result.Out;
}

TEST_F(TruskaTest, MissingOrBlankPathListEndsBeforeAnyListing) {
    WriteFile("GEN/DIR1", CrLf({Entry("X.ZIP", "1")}));
    struct Case {
        bool present;
        // The byte 1A is Ctrl-Z, the DOS end of file, so a list that starts with it counts as
        // blank.
        std::string bytes, message;
    } cases[] = {
        {false, "", "Missing file: GEN\\DLPATH.LST\nCorrect -- then run again\n"},
        {true, "", "Blank file: GEN\\DLPATH.LST\n"},
        {true, "\x1A", "Blank file: GEN\\DLPATH.LST\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(PathOf("GEN/DLPATH.LST"));
        if (c.present) WriteFile("GEN/DLPATH.LST", c.bytes);
        RunResult result = Truska({"1"});
        EXPECT_EQ(result.Status, 1);
        EXPECT_NE(result.Out.find(c.message), std::string::npos) << result.Out;
        EXPECT_EQ(result.Out.find("Moving to GEN"), std::string::npos);
        // No backup and no log: the path list is checked before the first listing is opened.
        EXPECT_FALSE(Exists("GEN/DIR1.BAK"));
        EXPECT_FALSE(Exists("GEN/TRUSKA.LOG"));
    }
}

TEST_F(TruskaTest, LastPathWithoutLineEndIsUsed) {
    // Written directly, so that the second path has no line end. X.ZIP is in DL2 alone, so its
    // size changes only if that last path is used.
    WriteFile("GEN/DLPATH.LST", "U:\\DL1\\\r\nU:\\DL2\\");
    MakeFileOfSize("U/DL2/X.ZIP", 42);
    WriteFile("GEN/DIR1", CrLf({Entry("X.ZIP", "1")}));
    ASSERT_EQ(Truska({"1"}).Status, 0);
    EXPECT_EQ(ReadFile("GEN/DIR1"), CrLf({Entry("X.ZIP", "42")}));
}

TEST_F(TruskaTest, PathListOfMoreThan65LinesIsUsedWhole) {
    std::vector<std::string> paths;
    for (int i = 1; i <= 70; ++i) paths.push_back("U:\\D" + std::to_string(i) + "\\");
    WritePaths(paths);
    // Only the last of the 70 paths holds the file. The other 69 directories do not exist, and the
    // run still ends with 0.
    MakeFileOfSize("U/D70/X.ZIP", 70);
    WriteFile("GEN/DIR1", CrLf({Entry("X.ZIP", "1")}));
    ASSERT_EQ(Truska({"1"}).Status, 0);
    EXPECT_EQ(ReadFile("GEN/DIR1"), CrLf({Entry("X.ZIP", "70")}));
}

// A file system that fills up: the size of files truska may write is limited
// (SIGXFSZ ignored, so a write past it fails), as it is for the child run.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default this signal would kill the child. Ignored, it lets the write fail with an
        // error that truska can report. Both the ignored signal and the limit are inherited by a
        // program started from here.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without being root.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the limit first and the signal second, so at no moment is the low limit in force
    // with the signal able to kill the test.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(TruskaTest, FailedRewriteLeavesTheListingAndItsBackupWhole) {
    MakeFileOfSize("U/DL1/X.ZIP", 5);
    std::vector<std::string> lines;
    // Every entry needs its size changed from 1 to 5, and the listing is well above the 64 KB that
    // the limit lets through, so the rewrite fails partway.
    for (int i = 0; i < 4000; ++i) lines.push_back(Entry("X.ZIP", "1"));
    std::string listing = CrLf(lines);  // 160 KB
    WriteFile("GEN/DIR1", listing);
    WriteFile("GEN/DIR1.BAK", "the backup of an earlier run\r\n");
    RunResult result;
    {
        // Set after the listing is written, which would otherwise hit the limit itself, and lifted
        // at the end of this block, before the results are checked.
        FileSizeLimit limit(64 * 1024);
        result = Truska({"1"});
    }
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("cannot write DIR1: "), std::string::npos) << result.Err;
    EXPECT_EQ(ReadFile("GEN/DIR1"), listing);
    // The older backup must outlive the failure too, so it may not be replaced before the new
    // listing has been written completely.
    EXPECT_EQ(ReadFile("GEN/DIR1.BAK"), "the backup of an earlier run\r\n");
    // The partly written file must not stay behind.
    EXPECT_FALSE(Exists("GEN/DIR1.$$$"));
    EXPECT_FALSE(Exists("GEN/TRUSKA.LOG"));
}

}  // namespace
