// DOS names to host paths on a virtual disk: drive mapping, separators,
// components found without regard to case, new names, "..", unmapped drives.
#include <gtest/gtest.h>

#include "names.h"
#include "virtual_disk.h"

#include <unistd.h>

#include <cstdlib>

namespace {

std::string CurrentDirectory() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

class NamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("BBSTOOLS_DRIVE_C", "/bbs", 1);
        unsetenv("BBSTOOLS_DRIVE_U");
        unsetenv("BBSTOOLS_DRIVE_D");
        Board.AddDirectory("/", "bbs");
        Board.AddDirectory("/bbs", "pcb");
        Board.AddDirectory("/bbs/pcb", "Gen");
        Board.AddFile("/bbs/pcb/Gen", "dir12");
        Board.AddFile("/bbs/pcb/Gen", "Dlpath.lst");
        Board.AddFile("/bbs/pcb", "README");
        Board.AddFile("/bbs/pcb", "ReadMe");
        Board.AddDirectory(Here, "Gen");
        Board.AddFile(Here + "/Gen", "dlpath.LST");
        UseDisk(&Board);
    }
    void TearDown() override {
        UseDisk(nullptr);
        unsetenv("BBSTOOLS_DRIVE_C");
        unsetenv("BBSTOOLS_DRIVE_D");
    }
    std::string Resolved(const std::string& dosName) {
        std::string hostPath, reason;
        EXPECT_TRUE(ResolveName(dosName, hostPath, reason)) << dosName << ": " << reason;
        return hostPath;
    }
    std::string Here = CurrentDirectory();
    std::string Parent = HostDirectory(CurrentDirectory());
    VirtualDisk Board;
};

TEST_F(NamesTest, ComponentsTakeTheirHostSpelling) {
    struct Case {
        std::string DosName, HostPath;
    } cases[] = {
        {"C:\\PCB\\GEN\\DIR12", "/bbs/pcb/Gen/dir12"},
        {"c:/pcb/gen/DIR12", "/bbs/pcb/Gen/dir12"},
        {"C:\\PCB\\\\GEN\\.\\DLPATH.LST", "/bbs/pcb/Gen/Dlpath.lst"},
        {"C:PCB\\GEN", "/bbs/pcb/Gen"},
        {"C:", "/bbs"},
        {"C:\\", "/bbs"},
        // The exact spelling first.
        {"C:\\PCB\\ReadMe", "/bbs/pcb/ReadMe"},
        {"C:\\PCB\\README", "/bbs/pcb/README"},
        // New names keep the spelling given, below the existing spelling.
        {"C:\\PCB\\GEN\\DIR12.BAK", "/bbs/pcb/Gen/DIR12.BAK"},
        {"C:\\PCB\\NEWDIR\\File.Txt", "/bbs/pcb/NEWDIR/File.Txt"},
        // ".." takes back a component, never above the drive's directory.
        {"C:\\PCB\\GEN\\..\\GEN\\DIR12", "/bbs/pcb/Gen/dir12"},
        {"C:\\..\\..\\PCB", "/bbs/pcb"},
        // No drive, the current directory on no mapped drive: host names.
        {"\\BBS\\PCB\\gen", "/bbs/pcb/Gen"},
        {"/srv/Other", "/srv/Other"},
        {"GEN\\DLPATH.LST", Here + "/Gen/dlpath.LST"},
        {"gen/dlpath.lst", Here + "/Gen/dlpath.LST"},
        {"..\\SIBLING", Parent == "/" ? "/SIBLING" : Parent + "/SIBLING"},
        {"", Here},
    };
    for (const Case& c : cases) EXPECT_EQ(Resolved(c.DosName), c.HostPath) << c.DosName;
}

// The current directory as drive D:'s directory: a name without a drive is on
// D:, from its root after a leading separator, and never above it.
TEST_F(NamesTest, NameWithoutDriveStaysOnTheCurrentDrive) {
    setenv("BBSTOOLS_DRIVE_D", Here.c_str(), 1);
    struct Case {
        std::string DosName, HostPath;
    } cases[] = {
        {"GEN\\DLPATH.LST", Here + "/Gen/dlpath.LST"},
        {"\\GEN\\DLPATH.LST", Here + "/Gen/dlpath.LST"},
        {"/gen/", Here + "/Gen"},
        {"\\", Here},
        {"..\\GEN", Here + "/Gen"},
        {"..\\..\\..\\X", Here + "/X"},
        {"\\..\\GEN\\..\\..\\Y", Here + "/Y"},
        {"GEN\\..\\..", Here},
        {"", Here},
    };
    for (const Case& c : cases) EXPECT_EQ(Resolved(c.DosName), c.HostPath) << c.DosName;
}

TEST_F(NamesTest, UnmappedDriveNamesTheVariableToSet) {
    std::string hostPath, reason;
    EXPECT_FALSE(ResolveName("U:\\FILES\\A.ZIP", hostPath, reason));
    EXPECT_EQ(reason, "drive U: is not mapped; set BBSTOOLS_DRIVE_U");
    EXPECT_FALSE(ResolveName("u:A.ZIP", hostPath, reason));
    EXPECT_EQ(reason, "drive U: is not mapped; set BBSTOOLS_DRIVE_U");
}

TEST_F(NamesTest, CharacterZeroIsRefused) {
    // The system reads a path up to its character 0: "C:.." would be opened,
    // above the drive's directory, or "C:\\README" in place of the name given.
    using namespace std::string_literals;
    for (const std::string& dosName : {"C:..\0"s, "C:\\PCB\\..\0\\..\0\\X"s,
                                       "C:\\PCB\\README\0.BAK"s, "\0"s, "GEN\\DLPATH.LST\0"s}) {
        std::string hostPath, reason;
        EXPECT_FALSE(ResolveName(dosName, hostPath, reason)) << hostPath;
        EXPECT_EQ(reason, "a file name cannot hold character 0");
    }
}

// A name the directory holds only in two other spellings is one DOS name for
// two host files: which one the board would open is not known, so neither is
// taken.
TEST_F(NamesTest, TwoHostSpellingsOfTheNameGivenAreRefused) {
    std::string hostPath, reason;
    EXPECT_FALSE(ResolveName("C:\\PCB\\readme", hostPath, reason));
    EXPECT_EQ(reason, "two files answer to that name: /bbs/pcb/README and /bbs/pcb/ReadMe");
    EXPECT_FALSE(ResolveName("C:\\PCB\\readme\\X", hostPath, reason));
}

// A name is looked at in the spelling given first; its directory is listed
// only when that spelling is not there.
TEST_F(NamesTest, TheSpellingGivenIsLookedAtBeforeAnyListing) {
    Board.AddDirectory("/bbs", "PCB2");
    Board.AddFile("/bbs/PCB2", "DIR1");
    EXPECT_EQ(Resolved("C:\\PCB2\\DIR1"), "/bbs/PCB2/DIR1");
    EXPECT_EQ(Board.Reads["/bbs"], 0);
    EXPECT_EQ(Board.Reads["/bbs/PCB2"], 0);
    EXPECT_EQ(Resolved("C:\\PCB2\\dir1"), "/bbs/PCB2/DIR1");
    EXPECT_EQ(Board.Reads["/bbs/PCB2"], 1);
}

TEST_F(NamesTest, DriveDirectoryWithTrailingSeparator) {
    setenv("BBSTOOLS_DRIVE_C", "/bbs/", 1);
    EXPECT_EQ(Resolved("C:\\PCB"), "/bbs/pcb");
    EXPECT_EQ(Resolved("C:"), "/bbs");
}

TEST_F(NamesTest, UnmappedDriveEndsTheProgramWithoutReason) {
    EXPECT_EXIT(HostPath("U:\\X"), ::testing::ExitedWithCode(1),
                "Error: drive U: is not mapped; set BBSTOOLS_DRIVE_U");
}

TEST_F(NamesTest, EachDirectoryIsReadOncePerRun) {
    for (int i = 0; i < 1000; ++i) Resolved("C:\\PCB\\GEN\\FILE" + std::to_string(i) + ".ZIP");
    EXPECT_EQ(Board.Reads["/bbs"], 1);
    EXPECT_EQ(Board.Reads["/bbs/pcb"], 1);
    EXPECT_EQ(Board.Reads["/bbs/pcb/Gen"], 1);
    // A directory the program changed is read again, once.
    ForgetDirectory("/bbs/pcb/Gen");
    Board.AddFile("/bbs/pcb/Gen", "Added.Zip");
    EXPECT_EQ(Resolved("C:\\PCB\\GEN\\ADDED.ZIP"), "/bbs/pcb/Gen/Added.Zip");
    Resolved("C:\\PCB\\GEN\\ADDED.ZIP");
    EXPECT_EQ(Board.Reads["/bbs/pcb/Gen"], 2);
}

TEST(HostPathParts, DirectoryAndBaseName) {
    EXPECT_EQ(HostDirectory("/bbs/pcb/DIR1"), "/bbs/pcb");
    EXPECT_EQ(HostDirectory("/DIR1"), "/");
    EXPECT_EQ(HostBaseName("/bbs/pcb/DIR1"), "DIR1");
    EXPECT_EQ(UpperCase("dir12.bak \x81"), "DIR12.BAK \x81");
    EXPECT_TRUE(HostPathWithin("/bbs/pcb", "/bbs"));
    EXPECT_TRUE(HostPathWithin("/bbs", "/bbs"));
    EXPECT_TRUE(HostPathWithin("/bbs", "/"));
    EXPECT_FALSE(HostPathWithin("/bbsx/pcb", "/bbs"));
    EXPECT_FALSE(HostPathWithin("/", "/bbs"));
}

TEST(PlainDosFileName, OnlyABareNameOfDosCharacters) {
    struct Case {
        std::string name;
        bool plain;
    } cases[] = {
        {"ARC.ZIP", true},
        {"README", true},
        {"A", true},
        {"ABCDEFGH.ZIP", true},
        {"arc.zip", true},
        {"!#$%&'()-.@^_", false},  // a stem of more than eight
        {"!#$.@^_-", false},       // an extension of more than three
        {"!#$%&'().-@^", true},
        {"`{}~.@_-", true},
        {"\x80\xE9\xFF.\xA0", true},
        {"", false},
        {".", false},
        {"..", false},
        {".ZIP", false},
        {"ARC.", false},
        {"ABCDEFGHI.ZIP", false},
        {"ARC.ZIPX", false},
        {"A.B.C", false},
        {"..\\..\\XX.BAT", false},
        {"C:\\AUTO.BAT", false},
        {"C:AUTO.BAT", false},
        {"DL/ARC.ZIP", false},
        {"TWO WORDS", false},
        {"A\"B.ZIP", false},
        {std::string("A\0B.ZIP", 7), false},
        {"A\rB.ZIP", false},
        {"A\x7F.ZIP", false},
        {"*.ZIP", false},
        {"A?.ZIP", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainDosFileName(c.name), c.plain) << c.name;
    for (char c : std::string("\"*+,/:;<=>?[\\]| \t"))
        EXPECT_FALSE(IsPlainDosFileName(std::string("A") + c + "B.ZIP")) << c;
}

// A batch line names a found file by its whole path: each directory and the
// last name must be plain, or the command interpreter reads something else.
TEST(PlainDosFileName, PathsArePlainInEveryPart) {
    struct Case {
        std::string path;
        bool plain;
    } cases[] = {
        {"U:\\DL1\\ARC.ZIP", true},
        {"\\DL1\\ARC.ZIP", true},
        {"DL1\\SUB\\ARC.ZIP", true},
        {"U:\\DL1\\..\\DL2\\ARC.ZIP", true},
        {"U:ARC.ZIP", true},
        {"U:\\DL1\\*.ZIP", true},        // wildcards allowed in the last name
        {"U:\\DL1\\ABCDEFGHIJ", false},  // a lead made the name too long
        {"U:\\P|Q\\ARC.ZIP", false},
        {"U:\\A+B\\ARC.ZIP", false},
        {"U:\\TWO WORDS\\ARC.ZIP", false},
        {"U:\\DL1\\\\ARC.ZIP", false},
        {"U:\\DL*\\ARC.ZIP", false},
        {"U:\\DL1\\", false},
        {"UV:\\ARC.ZIP", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainDosPath(c.path, true), c.plain) << c.path;
}

// DOS opens these names as its devices whatever the extension: a batch line
// or a build file naming one reads from or writes to the device.
TEST(PlainDosFileName, DeviceNamesAreNoFileNames) {
    struct Case {
        std::string name;
        bool device;
    } cases[] = {
        {"CON", true},       {"con.txt", true},    {"AUX.SQ4", true},   {"Nul", true},
        {"PRN.ZIP", true},   {"COM1", true},       {"com9.obj", true},  {"LPT1.BAT", true},
        {"LPT9", true},      {"CLOCK$", true},     {"clock$.x", true},  {"COM0", false},
        {"COM10", false},    {"LPT", false},       {"CONS.TXT", false}, {"NULL", false},
        {"ACON.SQ4", false}, {"CON~1.SQ4", false}, {"PRN1", false},     {"CLOCK", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDosDeviceName(c.name), c.device) << c.name;
        EXPECT_EQ(IsPlainDosFileName(c.name), !c.device) << c.name;
        EXPECT_EQ(IsPlainDosPath("U:\\DL1\\" + c.name), !c.device) << c.name;
    }
    EXPECT_FALSE(IsPlainDosPath("U:\\NUL\\ARC.ZIP"));
}

}  // namespace
