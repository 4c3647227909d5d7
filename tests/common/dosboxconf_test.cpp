// Drives mapped from a dosbox.conf: the conf forms of DOSBox, DOSBox-X and
// DOSBox Staging, the rules DOSBox mounts by, lines it cannot take, and a file
// written by a batch inside DOSBox read back through the same conf.
#include <gtest/gtest.h>

#include "dosbox.h"
#include "dosboxconf.h"
#include "e2e.h"

#include <cstdio>
#include <cstdlib>

namespace {

class DosboxConfTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A mount of a directory that is not there is passed over, so the ones the confs name must
        // exist first. "down loads" has a space and needs quotes in a conf; "nothing", named in
        // one case, is left out on purpose.
        for (const char* directory : {"board", "down loads", "cd", "other", "home/dos"})
            MakeDirectory(directory);
    }
    // The mounts of a conf written into the test directory.
    DriveTable Mounts(const std::string& conf) {
        // Each call writes the same file anew and fills a new table, so no mount of an earlier
        // conf can hold a letter.
        WriteFile("dosbox.conf", conf);
        DriveTable drives;
        std::string error;
        EXPECT_TRUE(ReadDosboxMounts(PathOf("dosbox.conf"), drives, error)) << error;
        return drives;
    }
};

TEST_F(DosboxConfTest, EachEmulatorsConfMapsItsMounts) {
    struct Case {
        std::string Name, Conf;
        char Letter;
        std::string Directory;  // in the test directory; "" unmapped
    } cases[] = {
        {"DOSBox",
         "[sdl]\nfullscreen=false\n\n[autoexec]\n# Lines in this section will be "
         "run at startup.\n# You can put your MOUNT lines here.\nmount c " +
             PathOf("board") + "\nc:\n",
         'C', "board"},
        {"DOSBox-X",
         "[dosbox]\nmachine=svga_s3\n[autoexec]\n# Lines in this section will be "
         "run at startup.\r\n@echo off\r\nMOUNT C: \"" +
             PathOf("board") + "\" -t dir -label BBS\r\nMOUNT U \"" + PathOf("down loads") +
             "\"\r\n",
         'U', "down loads"},
        {"DOSBox Staging",
         "[sdl]\nfullscreen = false\n[autoexec]\n# Each line in this section "
         "is executed at startup as a DOS command.\nmount -t cdrom d cd\n"
         "mount c board -freesize 512\n",
         'D', "cd"},
        {"relative to the conf", "[autoexec]\nmount c board\n", 'C', "board"},
        {"the first mount holds", "[autoexec]\nmount c board\nmount c other\n", 'C', "board"},
        {"until unmounted", "[autoexec]\nmount c board\nmount -u c\nmount c other\n", 'C', "other"},
        {"a missing directory is not mounted", "[autoexec]\nmount c nothing\nmount c other\n", 'C',
         "other"},
        {"only [autoexec] mounts", "[serial]\nmount c board\n[AUTOEXEC]\nmount d other\n", 'C', ""},
        {"no autoexec", "[dosbox]\nmemsize=16\n", 'C', ""},
        {"mount alone lists the drives", "[autoexec]\nmount\nmount c other\n", 'C', "other"},
    };
    for (const Case& c : cases) {
        DriveTable drives = Mounts(c.Conf);
        std::string expected = c.Directory.empty() ? "" : PathOf(c.Directory);
        EXPECT_EQ(drives[c.Letter - 'A'], expected) << c.Name;
    }
}

TEST_F(DosboxConfTest, TildeIsTheHomeDirectory) {
    const char* home = std::getenv("HOME");
    // Copied before setenv, which may make the pointer from getenv invalid.
    std::string saved = home != nullptr ? home : "";
    setenv("HOME", PathOf("home").c_str(), 1);
    // The slash at the end must not stay in the mapped path.
    DriveTable drives = Mounts("[autoexec]\nmount c ~/dos/\n");
    setenv("HOME", saved.c_str(), 1);
    EXPECT_EQ(drives['C' - 'A'], PathOf("home/dos"));
}

TEST_F(DosboxConfTest, LinesThatAreNoMountNameTheFileAndLine) {
    struct Case {
        // Why is the start of the reason. Without quotes the path of "down loads" falls into two
        // words, so that mount has one directory too many.
        std::string Line, Why;
    } cases[] = {
        {"mount c \"" + PathOf("down loads"), "a quote is not closed"},
        {"mount c", "mount takes a drive letter and one directory"},
        {"mount c " + PathOf("down loads"), "mount takes a drive letter and one directory"},
        {"mount cd " + PathOf("board"), "\"cd\" is not a drive letter"},
        {"mount 1 " + PathOf("board"), "\"1\" is not a drive letter"},
        {"mount c " + PathOf("board") + " -t", "-t needs a value"},
        {"mount -u", "mount -u takes one drive letter"},
        {"mount c \"\"", "the directory is empty"},
        {"mount c " + PathOf("board") + " -t overlay", "an overlay drive is not one host"},
    };
    for (const Case& c : cases) {
        // The line under test comes third, after the section and a mount that is in order, so the
        // error must count lines from the top of the file and not from the section.
        WriteFile("dosbox.conf", "[autoexec]\nmount d " + PathOf("cd") + "\n" + c.Line + "\n");
        DriveTable drives;
        std::string error;
        EXPECT_FALSE(ReadDosboxMounts(PathOf("dosbox.conf"), drives, error)) << c.Line;
        // Found at position 0, so the message starts with file, line and reason; text may follow,
        // and the next check wants the faulty line itself in it.
        EXPECT_EQ(error.find(PathOf("dosbox.conf") + ", line 3: " + c.Why), 0u) << error;
        EXPECT_NE(error.find(c.Line), std::string::npos) << error;
    }
}

TEST_F(DosboxConfTest, AConfThatCannotBeReadIsNamed) {
    DriveTable drives;
    std::string error;
    EXPECT_FALSE(ReadDosboxMounts(PathOf("none.conf"), drives, error));
    EXPECT_EQ(error,
              "cannot open " + PathOf("none.conf") + " (BBSTOOLS_DOSBOX_CONF): file not found");
}

// zolmark copies a listing without continuation lines as it is: the name it
// reads and the one it writes show how the run mapped their drives.
ProgramRun CopyThroughZolmark(const std::string& source, const std::string& target,
                              const std::string& conf) {
    return {.Program = "zolmark",
            .Input = source + "\n" + target + "\n",
            .Env = {{"BBSTOOLS_DOSBOX_CONF", conf}},
            .Headless = false};
}

// A drive DOSBox mounts holding one DOS name in two host spellings (GEN and
// gen): DOSBox takes one of them its own way, so the programs take neither
// and name both, even for the spelling given. Mapped by BBSTOOLS_DRIVE_C, the
// spelling given is the file meant.
TEST_F(DosboxConfTest, TwoSpellingsOfANameOnAMountedDriveAreRefused) {
    WriteFile("dosbox.conf", "[autoexec]\nmount c board\nmount d \"down loads\"\n");
    WriteFile("board/GEN/LIST.TXT", "ONE.ZIP      1  01-02-96  One\r\n");
    WriteFile("board/gen/LIST.TXT", "TWO.ZIP      2  01-02-96  Two\r\n");
    ProgramRun run = CopyThroughZolmark("C:\\GEN\\LIST.TXT", "D:\\COPY.TXT", PathOf("dosbox.conf"));
    RunResult result = Run(run, "other");
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find("two files answer to that name: " + PathOf("board/GEN") + " and " +
                              PathOf("board/gen")),
              std::string::npos)
        << result.Err;
    EXPECT_FALSE(Exists("down loads/COPY.TXT"));

    run.Env.push_back({"BBSTOOLS_DRIVE_C", PathOf("board")});
    ASSERT_EQ(Run(run, "other").Status, 0);
    EXPECT_EQ(ReadFile("down loads/COPY.TXT"), ReadFile("board/GEN/LIST.TXT"));
}

TEST_F(DosboxConfTest, ProgramsMapTheConfsDrivesAndTheVariableWins) {
    WriteFile("dosbox.conf", "[autoexec]\nmount c board\nmount d \"down loads\"\n");
    // The two lists differ, so the copy tells which directory C: stood for.
    WriteFile("board/LIST.TXT", "ONE.ZIP      1  01-02-96  One\r\n");
    WriteFile("other/LIST.TXT", "TWO.ZIP      2  01-02-96  Two\r\n");
    ProgramRun run = CopyThroughZolmark("C:\\LIST.TXT", "D:\\COPY.TXT", PathOf("dosbox.conf"));
    ASSERT_EQ(Run(run, "other").Status, 0);
    // C: came from "board" and D: from "down loads", both relative to the conf.
    EXPECT_EQ(ReadFile("down loads/COPY.TXT"), ReadFile("board/LIST.TXT"));

    run = CopyThroughZolmark("C:\\LIST.TXT", "D:\\COPY2.TXT", PathOf("dosbox.conf"));
    // The variable takes C: away from the conf and gives it to "other". D: has no variable and
    // must still come from the conf, so COPY2.TXT is looked for in "down loads".
    run.Env.push_back({"BBSTOOLS_DRIVE_C", PathOf("other")});
    ASSERT_EQ(Run(run).Status, 0);
    EXPECT_EQ(ReadFile("down loads/COPY2.TXT"), ReadFile("other/LIST.TXT"));
}

TEST_F(DosboxConfTest, ABadConfEndsTheRunNamingIt) {
    WriteFile("dosbox.conf", "[autoexec]\nmount c \"board\n");
    struct Case {
        std::string Conf, Error;
    } cases[] = {
        {PathOf("dosbox.conf"), "zolmark: Error: " + PathOf("dosbox.conf") +
                                    ", line 2: a quote is not closed: mount c \"board\n"},
        {PathOf("none.conf"), "zolmark: Error: cannot open " + PathOf("none.conf") +
                                  " (BBSTOOLS_DOSBOX_CONF): file not found\n"},
    };
    for (const Case& c : cases) {
        RunResult result = Run(CopyThroughZolmark("C:\\LIST.TXT", "COPY.TXT", c.Conf));
        EXPECT_EQ(result.Status, 1) << c.Conf;
        EXPECT_EQ(result.Err, c.Error);
        EXPECT_FALSE(Exists("COPY.TXT"));
    }
}

// Mount lines that DOSBox reads in its own way: the redirection its shell
// takes out, a quoted word's end, a quote inside a word, and tabs, which do
// not separate words. The programs map each as DOSBox mounts it: where
// dosbox is installed, the directory a file DOSBox writes to the drive lands
// in is the one the conf maps (a line DOSBox mounts nothing by maps none).
TEST_F(DosboxConfTest, MountLinesAreReadAsDosboxReadsThem) {
    for (const char* directory : {"down", "x\"y"}) MakeDirectory(directory);
    struct Case {
        std::string Line;
        char Letter;
        std::string Directory;  // "" none
    } cases[] = {
        {"mount c board > nul", 'C', "board"},
        {"mount c board>nul", 'C', "board"},
        {"mount c > nul board", 'C', "board"},
        {"mount c board >> nul", 'C', "board"},
        {"mount c board | more", 'C', "board"},
        {"mount d \"down loads\"x", 'D', "down loads"},
        {"mount d \"down\"loads", 'D', "down"},
        {"mount d x\"y", 'D', "x\"y"},
        {"mount\tc\tboard", 'C', ""},
        {"mount d \"down loads\" -t dir", 'D', "down loads"},
    };
    for (const Case& c : cases) {
        WriteFile("dosbox.conf", "[autoexec]\n" + c.Line + "\n");
        DriveTable drives;
        std::string error;
        ReadDosboxMounts(PathOf("dosbox.conf"), drives, error);
        EXPECT_EQ(drives[c.Letter - 'A'], c.Directory.empty() ? "" : PathOf(c.Directory)) << c.Line;
    }
    if (!DosboxInstalled()) GTEST_SKIP() << "dosbox is not installed: read by the programs only";
    std::string drive(1, '?');
    for (const Case& c : cases) {
        drive[0] = c.Letter;
        WriteFile("dosbox.conf", "[sdl]\noutput=surface\n[mixer]\nnosound=true\n[autoexec]\n" +
                                     c.Line + "\necho MARK> " + drive + ":\\MARK.TXT\nexit\n");
        ASSERT_EQ(RunDosbox(PathOf("dosbox.conf"), Directory, Directory + ".run/dosbox.log"), 0)
            << c.Line;
        std::string written;
        for (const char* directory : {"board", "down loads", "down", "x\"y", "other"})
            if (Exists(std::string(directory) + "/MARK.TXT")) {
                written = directory;
                std::remove(PathOf(written + "/MARK.TXT").c_str());
            }
        EXPECT_EQ(written, c.Directory) << "DOSBox, " << c.Line;
    }
}

TEST_F(DosboxConfTest, AFileDosboxWritesIsTheFileTheProgramsRead) {
    if (!DosboxInstalled()) GTEST_SKIP() << "dosbox is not installed";
    WriteFile("dosbox.conf",
              "[sdl]\noutput=surface\n[mixer]\nnosound=true\n[autoexec]\n"
              "mount c board -t dir\nmount D \"down loads\"\nc:\n"
              "mkdir C:\\SOME\necho A FILE DOSBOX WROTE> C:\\SOME\\NAME.TXT\n"
              "exit\n");
    ASSERT_EQ(RunDosbox(PathOf("dosbox.conf"), Directory, Directory + ".run/dosbox.log"), 0);
    ASSERT_TRUE(Exists("board/SOME/NAME.TXT"));
    ProgramRun run =
        CopyThroughZolmark("C:\\SOME\\NAME.TXT", "D:\\COPY.TXT", PathOf("dosbox.conf"));
    ASSERT_EQ(Run(run, "other").Status, 0);
    EXPECT_EQ(ReadFile("down loads/COPY.TXT"), "A FILE DOSBOX WROTE\r\n");
}

}  // namespace
