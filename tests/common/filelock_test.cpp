// The lock of a file is its scratch: a scratch another live process holds is
// never taken or removed, one nobody holds is taken over (a killed run's), and
// a second name of another file left under the scratch name is dropped, never
// emptied.
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "e2e.h"
#include "files.h"

namespace {

class FileLockTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        setenv("BBSTOOLS_LOCK_WAIT", "0", 1);
    }
    void TearDown() override {
        unsetenv("BBSTOOLS_LOCK_WAIT");
        ProgramTest::TearDown();
    }
    // A child process that holds the scratch of NAME locked, with bytes in
    // it, until Release.
    pid_t HoldElsewhere(const std::string& name) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_t child = fork();
        if (child == 0) {
            int scratch = open(PathOf(name + ".$$$").c_str(), O_RDWR | O_CREAT, 0666);
            bool held =
                scratch >= 0 && flock(scratch, LOCK_EX) == 0 && write(scratch, "live", 4) == 4;
            (void)!write(ready[1], held ? "y" : "n", 1);
            pause();
            _exit(0);
        }
        char answer = 0;
        EXPECT_EQ(read(ready[0], &answer, 1), 1);
        EXPECT_EQ(answer, 'y');
        close(ready[0]);
        close(ready[1]);
        return child;
    }
    static void Release(pid_t child) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
};

// An output or append is refused when opened; an update, which takes the
// lock only where its bytes part from the old file's, when closed.
TEST_F(FileLockTest, AScratchALiveRunHoldsIsNeitherTakenNorRemoved) {
    struct Case {
        const char* Name;
        TextMode Mode;
        bool RefusedAtOpen;
    } cases[] = {{"output", TextMode::Output, true},
                 {"append", TextMode::Append, true},
                 {"update", TextMode::Update, false}};
    for (const Case& c : cases) {
        WriteFile("DIR1", "old\r\n");
        pid_t other = HoldElsewhere("DIR1");
        TextFile file;
        std::string reason;
        bool opened = OpenTextFile(file, PathOf("DIR1"), c.Mode, &reason);
        EXPECT_EQ(opened, !c.RefusedAtOpen) << c.Name;
        if (opened) {
            WriteTextLine(file, "new");
            EXPECT_FALSE(CloseTextFile(file, &reason)) << c.Name;
        }
        EXPECT_EQ(reason, "in use by another run") << c.Name;
        EXPECT_EQ(ReadFile("DIR1.$$$"), "live") << c.Name;
        EXPECT_EQ(ReadFile("DIR1"), "old\r\n") << c.Name;
        Release(other);
        ASSERT_TRUE(OpenTextFile(file, PathOf("DIR1"), c.Mode, &reason)) << c.Name << reason;
        WriteTextLine(file, "new");
        ASSERT_TRUE(CloseTextFile(file, &reason)) << c.Name << reason;
        EXPECT_FALSE(Exists("DIR1.$$$")) << c.Name;
    }
}

TEST_F(FileLockTest, ALockTakenBeforeTheReadIsHeldToTheRename) {
    WriteFile("BLT1", "old\r\n");
    ASSERT_TRUE(LockFile(PathOf("BLT1")));
    EXPECT_TRUE(Exists("BLT1.$$$"));
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, PathOf("BLT1"), TextMode::Output));  // the run's own lock
    WriteTextLine(file, "new");
    ASSERT_TRUE(CloseTextFile(file));
    EXPECT_EQ(ReadFile("BLT1"), "new\r\n");
    EXPECT_FALSE(Exists("BLT1.$$$"));
    ASSERT_TRUE(LockFile(PathOf("BLT1")));
    UnlockFile(PathOf("BLT1"));
    EXPECT_FALSE(Exists("BLT1.$$$"));
    EXPECT_EQ(ReadFile("BLT1"), "new\r\n");
}

// A run killed between the link of a backup and its rename leaves the scratch
// as a second name of the listing: the next run drops that name, and the
// listing keeps every byte.
TEST_F(FileLockTest, ALeftoverLinkUnderTheScratchNameIsDroppedNotEmptied) {
    WriteFile("DIR1", "the listing\r\n");
    ASSERT_EQ(link(PathOf("DIR1").c_str(), PathOf("DIR1.BAK.$$$").c_str()), 0);
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, PathOf("DIR1.BAK"), TextMode::Output));
    WriteTextLine(file, "a backup");
    ASSERT_TRUE(CloseTextFile(file));
    EXPECT_EQ(ReadFile("DIR1"), "the listing\r\n");
    EXPECT_EQ(ReadFile("DIR1.BAK"), "a backup\r\n");
    EXPECT_FALSE(Exists("DIR1.BAK.$$$"));
}

}  // namespace
