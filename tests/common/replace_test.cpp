// Output and append files are written aside and take their name only when
// closed whole: nothing changes before, a run that ends early or fails leaves
// the old file and no scratch file, the old owner and mode stay.
#include <grp.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "e2e.h"
#include "files.h"
#include "runtime.h"

namespace {

// Runs the text file calls on real files and checks the bytes, mode, inode and date left behind. A
// test opens a TextFile, writes through it and then closes it alone or in a group, discards it,
// holds it for a later commit, or lets the process end first. Until the name is taken the new
// bytes sit in NAME.$$$, so tests look at both the old file and that scratch. Endings that stop
// the process run in a child, and the parent checks the files afterwards.
class ReplaceTest : public ProgramTest {
protected:
    // The mask drops the file type and keeps the permission, set-id and sticky bits. The file must
    // exist.
    mode_t ModeOf(const std::string& name) const {
        struct stat facts;
        stat(PathOf(name).c_str(), &facts);
        return facts.st_mode & 07777;
    }
};

TEST_F(ReplaceTest, TheOldFileStaysUntilTheClose) {
    struct Case {
        TextMode Mode;
        const char* Old;
        const char* New;
    } cases[] = {
        {TextMode::Output, "old\r\n", "new\r\n"},
        {TextMode::Append, "old\r\n", "old\r\nnew\r\n"},
        {TextMode::Append, "old\r\n\x1a", "old\r\nnew\r\n"},  // the Ctrl-Z that ended it goes
    };
    for (const auto& c : cases) {
        WriteFile("OUT.TXT", c.Old);
        TextFile file;
        ASSERT_TRUE(OpenTextFile(file, PathOf("OUT.TXT"), c.Mode));
        WriteTextLine(file, "new");
        // Flushing first gives the next check its meaning: the bytes have left the buffer and
        // still the old file has not changed.
        ASSERT_TRUE(FlushTextFile(file));
        EXPECT_EQ(ReadFile("OUT.TXT"), c.Old);
        EXPECT_TRUE(Exists("OUT.TXT.$$$"));
        ASSERT_TRUE(CloseTextFile(file));
        EXPECT_EQ(ReadFile("OUT.TXT"), c.New);
        EXPECT_FALSE(Exists("OUT.TXT.$$$"));
    }
}

// An update whose bytes are the old file's leaves it as it stands (same file,
// same date); any other ends with exactly the new bytes. Files larger than the
// write buffer part from the old one after some bytes already agreed.
TEST_F(ReplaceTest, AnUpdateLeavesAFileWithTheSameBytesAsItStands) {
    std::string large;
    for (int n = 0; large.size() < 3000000; ++n) large += "line " + std::to_string(n) + "\r\n";
    std::string changedLate = large, changedEarly = large;
    // This is the last character before the CR LF. The text holds no X, so both changes are real
    // ones, and the length stays the same, leaving only the bytes to tell the files apart.
    changedLate[large.size() - 3] = 'X';
    changedEarly[1500000] = 'X';
    struct Case {
        const char* Name;
        std::string Old;  // empty: no old file
        std::string New;
        bool Kept;
    } cases[] = {
        {"same", "a\r\nb\r\n", "a\r\nb\r\n", true},
        {"a line changed", "a\r\nb\r\n", "a\r\nc\r\n", false},
        {"shorter", "a\r\nb\r\n", "a\r\n", false},
        {"longer", "a\r\n", "a\r\nb\r\n", false},
        {"nothing written", "a\r\n", "", false},
        {"no old file", "", "a\r\n", false},
        {"large, same", large, large, true},
        {"large, last line changed", large, changedLate, false},
        {"large, changed in the middle", large, changedEarly, false},
        {"large, cut short", large, large.substr(0, 2000000), false},
    };
    for (const auto& c : cases) {
        std::remove(PathOf("OUT.TXT").c_str());
        struct stat before {};
        if (!c.Old.empty()) {
            WriteFile("OUT.TXT", c.Old);
            // An old date makes a rewrite visible; a file written moments ago could carry the same
            // second as its replacement.
            struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
            utimes(PathOf("OUT.TXT").c_str(), old);
            stat(PathOf("OUT.TXT").c_str(), &before);
        }
        TextFile file;
        ASSERT_TRUE(OpenTextFile(file, PathOf("OUT.TXT"), TextMode::Update)) << c.Name;
        // For "nothing written" the loop does not run, and the close must still empty the file.
        for (size_t at = 0; at < c.New.size(); at += 1000) WriteText(file, c.New.substr(at, 1000));
        ASSERT_TRUE(CloseTextFile(file)) << c.Name;
        EXPECT_TRUE(ReadFile("OUT.TXT") == c.New) << c.Name;
        EXPECT_FALSE(Exists("OUT.TXT.$$$")) << c.Name;
        struct stat after {};
        stat(PathOf("OUT.TXT").c_str(), &after);
        // A renamed scratch brings another inode. With no old file, before stays all zero and kept
        // comes out false.
        bool kept = after.st_ino == before.st_ino && after.st_mtime == before.st_mtime;
        EXPECT_EQ(kept, c.Kept) << c.Name;
    }
}

// An append of nothing leaves the file as it stands; one that cannot read the
// old file is refused rather than losing its lines.
TEST_F(ReplaceTest, AnAppendOfNothingLeavesTheFileAsItStands) {
    WriteFile("LOG.TXT", "one\r\n");
    struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
    utimes(PathOf("LOG.TXT").c_str(), old);
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, PathOf("LOG.TXT"), TextMode::Append));
    ASSERT_TRUE(CloseTextFile(file));
    struct stat facts {};
    stat(PathOf("LOG.TXT").c_str(), &facts);
    EXPECT_EQ(facts.st_mtime, 1000000000);
    EXPECT_EQ(ReadFile("LOG.TXT"), "one\r\n");
    if (geteuid() == 0) return;  // root reads any file
    // Write-only: the file itself could be written, but an append has to copy the old text first
    // and cannot read it.
    chmod(PathOf("LOG.TXT").c_str(), 0200);
    std::string reason;
    EXPECT_FALSE(OpenTextFile(file, PathOf("LOG.TXT"), TextMode::Append, &reason));
    // Readable again, or the check below could not see the bytes.
    chmod(PathOf("LOG.TXT").c_str(), 0600);
    EXPECT_EQ(ReadFile("LOG.TXT"), "one\r\n");
}

// Until it is closed an update leaves the old file, also once it has parted
// from it; discarded, it leaves no scratch file.
TEST_F(ReplaceTest, AnUpdateNotClosedLeavesTheOldFile) {
    // The first text agrees with the old file to its last byte, the second differs from the first
    // byte on, so an update is discarded once in each state.
    for (const char* written : {"old\r\n", "new\r\n"}) {
        WriteFile("OUT.TXT", "old\r\n");
        TextFile file;
        ASSERT_TRUE(OpenTextFile(file, PathOf("OUT.TXT"), TextMode::Update));
        WriteText(file, written);
        ASSERT_TRUE(FlushTextFile(file));
        EXPECT_EQ(ReadFile("OUT.TXT"), "old\r\n");
        DiscardTextFile(file);
        EXPECT_EQ(ReadFile("OUT.TXT"), "old\r\n");
        EXPECT_FALSE(Exists("OUT.TXT.$$$"));
    }
}

TEST_F(ReplaceTest, EndingBeforeTheCloseLeavesTheOldFile) {
    struct Case {
        const char* Name;
        void (*End)();
        int Status;
    } cases[] = {
        {"exit", [] { std::exit(3); }, 3},
        {"signal", [] { raise(SIGTERM); }, 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        WriteFile("OUT.TXT", "old\r\n");
        pid_t child = fork();
        if (child == 0) {
            StartProgram(0, nullptr, {"replace_test", ""});
            TextFile file;
            OpenTextFile(file, PathOf("OUT.TXT"), TextMode::Output);
            WriteTextLine(file, "half");
            c.End();
            // Reached only if End returned; 99 matches neither expected status, and _exit keeps
            // the child from going on with the parent's tests.
            _exit(99);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A death by signal and an exit with 128 plus its number count as the same: SIGTERM is 15,
        // so both give 143.
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        EXPECT_EQ(code, c.Status) << c.Name;
        EXPECT_EQ(ReadFile("OUT.TXT"), "old\r\n") << c.Name;
        EXPECT_FALSE(Exists("OUT.TXT.$$$")) << c.Name;
    }
}

TEST_F(ReplaceTest, ALeftoverScratchIsReplacedNotTaken) {
    WriteFile("LOG.TXT", "one\r\n");
    // Had the append gone on from this scratch, its text would show up in LOG.TXT.
    WriteFile("LOG.TXT.$$$", "garbage of a killed run");
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, PathOf("LOG.TXT"), TextMode::Append));
    WriteTextLine(file, "two");
    ASSERT_TRUE(CloseTextFile(file));
    EXPECT_EQ(ReadFile("LOG.TXT"), "one\r\ntwo\r\n");
    EXPECT_FALSE(Exists("LOG.TXT.$$$"));
}

// The counterpart of a close: the written line goes away with the scratch, and the file under the
// real name is not touched.
TEST_F(ReplaceTest, DiscardKeepsTheOldFile) {
    WriteFile("NEW.LST", "old\r\n");
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, PathOf("NEW.LST"), TextMode::Output));
    WriteTextLine(file, "new");
    DiscardTextFile(file);
    EXPECT_EQ(ReadFile("NEW.LST"), "old\r\n");
    EXPECT_FALSE(Exists("NEW.LST.$$$"));
}

TEST_F(ReplaceTest, ModeAndLinksAreKept) {
    WriteFile("DIR1", "old\r\n");
    chmod(PathOf("DIR1").c_str(), 0664);
    ASSERT_EQ(symlink("DIR1", PathOf("LINKED").c_str()), 0);
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, PathOf("LINKED"), TextMode::Output));
    WriteTextLine(file, "new");
    ASSERT_TRUE(CloseTextFile(file));
    EXPECT_EQ(ReadFile("DIR1"), "new\r\n");
    // A new file under the common umask of 022 would get 0644, so the group's write bit shows that
    // the mode was carried over.
    EXPECT_EQ(ModeOf("DIR1"), 0664u);
    struct stat facts;
    // lstat looks at the link itself. A rename onto LINKED would have put a plain file in its
    // place and left DIR1 with the old line.
    ASSERT_EQ(lstat(PathOf("LINKED").c_str(), &facts), 0);
    EXPECT_TRUE(S_ISLNK(facts.st_mode));
}

TEST_F(ReplaceTest, AReadOnlyFileIsNotReplaced) {
    WriteFile("DIR1", "old\r\n");
    chmod(PathOf("DIR1").c_str(), 0444);
    TextFile file;
    std::string reason;
    EXPECT_FALSE(OpenTextFile(file, PathOf("DIR1"), TextMode::Output, &reason));
    EXPECT_EQ(reason, "access denied");
    EXPECT_EQ(ReadFile("DIR1"), "old\r\n");
}

TEST_F(ReplaceTest, AFailedWriteKeepsTheOldFileAndNamesIt) {
    WriteFile("OUT.TXT", "old\r\n");
    // The failure is set by hand. With FatalOnError off the close returns instead of ending the
    // program, and the child exits with 7 only if it returned false, gave the reason and left no
    // scratch; otherwise with 8.
    EXPECT_EXIT(
        {
            TextFile file;
            OpenTextFile(file, PathOf("OUT.TXT"), TextMode::Output);
            file.Failed = true;  // as after a write the disk refused
            file.Error = "disk full";
            file.FatalOnError = false;
            std::string reason;
            bool closed = CloseTextFile(file, &reason);
            std::exit(!closed && reason == "disk full" && !Exists("OUT.TXT.$$$") ? 7 : 8);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(ReadFile("OUT.TXT"), "old\r\n");
}

TEST_F(ReplaceTest, FilesClosedTogetherAllTakeTheirNames) {
    WriteFile("SCRIPT.SCR", "old script\r\n");
    TextFile script, directory;
    ASSERT_TRUE(OpenTextFile(script, PathOf("SCRIPT.SCR"), TextMode::Output));
    // DOWNLOAD.DIR does not exist yet, so this append starts empty.
    ASSERT_TRUE(OpenTextFile(directory, PathOf("DOWNLOAD.DIR"), TextMode::Append));
    WriteTextLine(script, "new script");
    WriteTextLine(directory, "entry");
    ASSERT_TRUE(CloseTextFiles({&script, &directory}));
    EXPECT_EQ(ReadFile("SCRIPT.SCR"), "new script\r\n");
    EXPECT_EQ(ReadFile("DOWNLOAD.DIR"), "entry\r\n");
}

TEST_F(ReplaceTest, HeldFilesTakeTheirNamesWhenCommittedOrOpenedAgain) {
    WriteFile("A.SQ4", "old a\r\n");
    TextFile file;
    for (const char* name : {"A.SQ4", "B.SQ4"}) {
        ASSERT_TRUE(OpenTextFile(file, PathOf(name), TextMode::Output));
        WriteTextLine(file, std::string("new ") + name);
        // Holding frees the TextFile for the next open while the bytes wait in their scratch file.
        HoldTextFile(file);
    }
    EXPECT_EQ(ReadFile("A.SQ4"), "old a\r\n");
    EXPECT_FALSE(Exists("B.SQ4"));
    ASSERT_TRUE(OpenTextFile(file, PathOf("A.SQ4"), TextMode::Append));  // commits the held ones
    // Opening A.SQ4 has committed B.SQ4 too, not just the file asked for.
    EXPECT_EQ(ReadFile("B.SQ4"), "new B.SQ4\r\n");
    WriteTextLine(file, "more");
    HoldTextFile(file);
    ASSERT_TRUE(CommitHeldTextFiles());
    // The append began from the committed text, not from "old a".
    EXPECT_EQ(ReadFile("A.SQ4"), "new A.SQ4\r\nmore\r\n");
    EXPECT_FALSE(Exists("A.SQ4.$$$"));
}

TEST_F(ReplaceTest, HeldFilesNotCommittedAreDroppedAtTheEnd) {
    WriteFile("A.SQ4", "old a\r\n");
    // An exit without CommitHeldTextFiles drops the held file, even though its text was complete.
    EXPECT_EXIT(
        {
            TextFile file;
            OpenTextFile(file, PathOf("A.SQ4"), TextMode::Output);
            WriteTextLine(file, "new");
            HoldTextFile(file);
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(ReadFile("A.SQ4"), "old a\r\n");
    EXPECT_FALSE(Exists("A.SQ4.$$$"));
}

// A journal beside a file is read only for the renames this program journals
// (NAME.$$$ onto NAME): one that names other files moves nothing.
// A run killed among the renames of files closed together leaves a journal
// beside each: the next open of any of them finishes the renames. With a
// journal missing, the renames never began: the journals go, nothing moves.
TEST_F(ReplaceTest, TheNextOpenFinishesAGroupWhoseRenamesWereCut) {
    struct Case {
        const char* Name;
        bool FirstRenamed;  // MY.DIR took its new bytes before the kill
        bool BothJournals;
        const char* Opened;
        const char* Dir;  // MY.DIR's and SCRIPT.SCR's bytes after the open
        const char* Script;
    } cases[] = {
        {"killed after the first rename", true, true, "SCRIPT.SCR", "new dir\r\n",
         "new script\r\n"},
        {"killed while writing the journals", false, false, "MY.DIR", "old dir\r\n",
         "old script\r\n"},
    };
    for (const Case& c : cases) {
        WriteFile("MY.DIR", c.FirstRenamed ? "new dir\r\n" : "old dir\r\n");
        if (!c.FirstRenamed) WriteFile("MY.DIR.$$$", "new dir\r\n");
        WriteFile("SCRIPT.SCR", "old script\r\n");
        WriteFile("SCRIPT.SCR.$$$", "new script\r\n");
        std::string journal = PathOf("MY.DIR.$$$") + "\n" + PathOf("MY.DIR") + "\n" +
                              PathOf("SCRIPT.SCR.$$$") + "\n" + PathOf("SCRIPT.SCR") + "\nend\n";
        WriteFile("MY.DIR.$$J", journal);
        if (c.BothJournals) WriteFile("SCRIPT.SCR.$$J", journal);
        TextFile file;
        ASSERT_TRUE(OpenTextFile(file, PathOf(c.Opened), TextMode::Input)) << c.Name;
        CloseTextFile(file);
        EXPECT_EQ(ReadFile("MY.DIR"), c.Dir) << c.Name;
        EXPECT_EQ(ReadFile("SCRIPT.SCR"), c.Script) << c.Name;
        EXPECT_FALSE(Exists("MY.DIR.$$J") || Exists("SCRIPT.SCR.$$J")) << c.Name;
        for (const char* scratch : {"MY.DIR.$$$", "SCRIPT.SCR.$$$"})
            std::remove(PathOf(scratch).c_str());
    }
}

TEST_F(ReplaceTest, AJournalNamingOtherFilesMovesNothing) {
    WriteFile("DIR1", "the listing\r\n");
    WriteFile("EVIL", "planted\r\n");
    // Complete down to "end", but its source is EVIL and not DIR1.$$$. Followed, it would put
    // "planted" into DIR1.
    WriteFile("DIR1.$$J", PathOf("EVIL") + "\n" + PathOf("DIR1") + "\nend\n");
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, PathOf("DIR1"), TextMode::Input));
    CloseTextFile(file);
    EXPECT_EQ(ReadFile("DIR1"), "the listing\r\n");
    EXPECT_EQ(ReadFile("EVIL"), "planted\r\n");
    // The refused journal is removed as well, so later opens do not meet it again.
    EXPECT_FALSE(Exists("DIR1.$$J"));
}

TEST_F(ReplaceTest, MissingDirectoryNamesTheFile) {
    TextFile file;
    std::string reason;
    EXPECT_FALSE(OpenTextFile(file, PathOf("NODIR/OUT.TXT"), TextMode::Output, &reason));
    EXPECT_EQ(reason, "path not found");
    // With no reason to fill, a failed open writes its message to stderr and ends the program with
    // status 1, so this call runs in a child.
    EXPECT_EXIT(OpenTextFile(file, PathOf("NODIR/OUT.TXT"), TextMode::Append),
                ::testing::ExitedWithCode(1), "cannot open .*NODIR/OUT.TXT: path not found");
}

}  // namespace

namespace {

// A backup of a listing kept elsewhere through a symbolic link is a copy of
// the listing itself, and the link then leads to the new listing.
TEST_F(ReplaceTest, TheBackupOfALinkedListingIsTheListingItself) {
    MakeDirectory("KEPT");
    WriteFile("KEPT/DIR2.REAL", "old\r\n");
    ASSERT_EQ(symlink("KEPT/DIR2.REAL", PathOf("DIR2").c_str()), 0);
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, PathOf("DIR2"), TextMode::Output));
    WriteTextLine(file, "new");
    ASSERT_TRUE(BackUpFile(PathOf("DIR2"), PathOf("DIR2.BAK")));
    ASSERT_TRUE(CloseTextFile(file));
    struct stat backup, listing;
    ASSERT_EQ(lstat(PathOf("DIR2.BAK").c_str(), &backup), 0);
    EXPECT_TRUE(S_ISREG(backup.st_mode));
    EXPECT_EQ(ReadFile("DIR2.BAK"), "old\r\n");
    ASSERT_EQ(lstat(PathOf("DIR2").c_str(), &listing), 0);
    EXPECT_TRUE(S_ISLNK(listing.st_mode));
    EXPECT_EQ(ReadFile("KEPT/DIR2.REAL"), "new\r\n");
}

// A file changed between its read and the close of its rewrite keeps what the
// change made; the close fails as a change, for the program to do it again.
TEST_F(ReplaceTest, AFileChangedSinceItWasReadIsNotReplaced) {
    struct Case {
        const char* Name;
        const char* Old;  // nullptr: no file when it was read
        void (*Change)(const std::string& path);
        const char* Left;
    } cases[] = {
        {"appended to", "old\r\n",
         [](const std::string& path) {
             FILE* board = std::fopen(path.c_str(), "ab");
             std::fputs("upload\r\n", board);
             std::fclose(board);
         },
         "old\r\nupload\r\n"},
        {"replaced", "old\r\n",
         [](const std::string& path) {
             FILE* board = std::fopen((path + ".NEW").c_str(), "wb");
             std::fputs("other\r\n", board);
             std::fclose(board);
             std::rename((path + ".NEW").c_str(), path.c_str());
         },
         "other\r\n"},
        {"made", nullptr,
         [](const std::string& path) {
             FILE* board = std::fopen(path.c_str(), "wb");
             std::fputs("made\r\n", board);
             std::fclose(board);
         },
         "made\r\n"},
    };
    for (const auto& c : cases) {
        std::remove(PathOf("DIR3").c_str());
        if (c.Old != nullptr) WriteFile("DIR3", c.Old);
        TextFile file;
        ASSERT_TRUE(OpenTextFile(file, PathOf("DIR3"), TextMode::Output)) << c.Name;
        ExpectUnchanged(file);
        WriteTextLine(file, "rewritten");
        c.Change(PathOf("DIR3"));
        std::string reason;
        EXPECT_FALSE(CloseTextFile(file, &reason)) << c.Name;
        EXPECT_TRUE(file.Changed) << c.Name;
        EXPECT_EQ(reason, "changed while it was read") << c.Name;
        EXPECT_EQ(ReadFile("DIR3"), c.Left) << c.Name;
        EXPECT_FALSE(Exists("DIR3.$$$")) << c.Name;
    }
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, PathOf("DIR3"), TextMode::Output));
    ExpectUnchanged(file);
    WriteTextLine(file, "rewritten");
    EXPECT_TRUE(CloseTextFile(file));
    EXPECT_EQ(ReadFile("DIR3"), "rewritten\r\n");
}

// A sysop in the board's group rewrites a board file: it becomes the sysop's,
// in the board's group with its mode, so the board may still write it. A
// group the user is not in cannot be kept: the file is left as it is.
TEST_F(ReplaceTest, AFileKeepsItsGroupWhereTheUserMaySetIt) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run as a board's sysop";
    const uid_t sysop = 64000;
    const gid_t board = 64001, own = 64002, other = 64003;
    chmod(Directory.c_str(), 0777);
    struct Case {
        const char* Name;
        gid_t Group;
        bool Kept;
    } cases[] = {{"the board's group", board, true}, {"a group the sysop is not in", other, false}};
    for (const auto& c : cases) {
        WriteFile("DIR3", "old\r\n");
        ASSERT_EQ(chown(PathOf("DIR3").c_str(), 0, c.Group), 0);
        chmod(PathOf("DIR3").c_str(), 0666);
        pid_t child = fork();
        if (child == 0) {
            gid_t groups[] = {board};
            if (setgroups(1, groups) != 0 || setgid(own) != 0 || setuid(sysop) != 0) _exit(9);
            TextFile file;
            std::string reason;
            if (!OpenTextFile(file, PathOf("DIR3"), TextMode::Output, &reason)) _exit(8);
            WriteTextLine(file, "new");
            _exit(CloseTextFile(file, &reason) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << c.Name;
        EXPECT_EQ(WEXITSTATUS(status), c.Kept ? 0 : 1) << c.Name;
        struct stat facts;
        ASSERT_EQ(stat(PathOf("DIR3").c_str(), &facts), 0);
        EXPECT_EQ(facts.st_gid, c.Group) << c.Name;
        EXPECT_EQ(facts.st_mode & 07777, 0666u) << c.Name;
        EXPECT_EQ(facts.st_uid, c.Kept ? sysop : 0) << c.Name;
        EXPECT_EQ(ReadFile("DIR3"), c.Kept ? "new\r\n" : "old\r\n") << c.Name;
        EXPECT_FALSE(Exists("DIR3.$$$")) << c.Name;
    }
}

}  // namespace
