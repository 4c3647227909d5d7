// One failing run of every program: the one line it puts on stderr names the
// problem after the program's name, so that a mail of several programs' lines
// says which wrote each.
#include <string>
#include <vector>

#include "e2e.h"

namespace {

// Err is the whole of stderr, newline included. Files are written before the run, and an empty
// list leaves the run without the files it needs, which is the failure in several cases.
struct Case {
    const char* Program;
    std::vector<std::string> Args;
    std::string Keys;
    std::vector<std::pair<std::string, std::string>> Files;
    int Status;
    std::string Err;
};

class FailureTest : public ProgramTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FailureTest, StderrNamesTheProgramAndTheProblem) {
    const Case& c = GetParam();
    for (const auto& [name, bytes] : c.Files) WriteFile(name, bytes);
    RunResult result = Run({.Program = c.Program,
                            .Args = c.Args,
                            .Keys = c.Keys,
                            .Env = {{"BBSTOOLS_DRIVE_C", Directory}}});
    EXPECT_EQ(result.Status, c.Status) << result.Out;
    // Compared as a whole, so a second line, a missing newline or a missing program name fails as
    // much as a wrong message.
    EXPECT_EQ(result.Err, c.Err) << result.Out;
}

// The only file its case writes. With it the run gets past its configuration and fails at
// HEADERS.HDR instead.
const std::string HaldernConfig =
    "C:\\DIR\r\nC:\\DIR9\r\nC:\\BLT1\r\nC:\\DIRSLIST\r\n"
    "C:\\NEWLIST\r\nC:\\NEWS\r\n 1 \r\n 2 \r\n 3 \r\n";

// Program also becomes the test's name, and names must be unique, so a second case for the same
// program needs another naming scheme. Wrong usage, as in the navelt case, ends with status 2; the
// other failures here end with 1.
INSTANTIATE_TEST_SUITE_P(
    Programs, FailureTest,
    ::testing::Values(
        Case{"haldern",
             {"/A"},
             "",
             {{"HALDERN.CFG", HaldernConfig}},
             1,
             "haldern: Missing File: HEADERS.HDR\n"},
        Case{"truska", {"1", "2"}, "", {}, 1, "truska: Missing file: GEN\\DLPATH.LST\n"},
        Case{"peldra", {"NAMES"}, "", {}, 1, "peldra: Missing file: GEN\\DLPATH.LST\n"},
        Case{"quellix", {"X.ZIP"}, "", {}, 1, "quellix: Missing file: GEN\\DLPATH.LST\n"},
        Case{"navelt", {}, "", {}, 2, "navelt: usage: navelt catalog [n]\n"},
        Case{"zolmark",
             {},
             "NOFILE{ENTER}OUT{ENTER}",
             {},
             1,
             "zolmark: Missing Source File: NOFILE\n"},
        Case{"brendix",
             {},
             "1{ENTER}1{ENTER}",
             {},
             1,
             "brendix: Error: cannot open DIR1.BAK: file not found\n"},
        Case{"wimsel",
             {},
             "NOFILE{ENTER}OUT{ENTER}",
             {},
             1,
             "wimsel: Error: cannot open NOFILE: file not found\n"},
        Case{"vaverizoz", {"NONE"}, "", {}, 1, "vaverizoz: NONE.CFG -- not found -- Aborting\n"},
        Case{"vornic",
             {},
             "3VORNIC{ENTER}Y",
             {{"VORNIC.CNF", "NOLIST\r\nDL.SCR\r\nMY.DIR\r\nZ\r\n"}},
             1,
             "vornic: NOLIST does not exist . . .\n"},
        Case{"kestlin",
             {"MYLIB"},
             "",
             {},
             1,
             "kestlin: Command Line Processing Error -- .MGF FILE NOT FOUND -- ABORTING . . .\n"}),
    [](const auto& info) { return std::string(info.param.Program); });

// An error about a file names the host path the name was resolved to where it
// says more than the name typed: another directory, another spelling.
TEST_F(ProgramTest, FileErrorsNameTheHostPathWhereItDiffers) {
    // The source must exist, or the first two runs would stop at it and never try to create the
    // output.
    WriteFile("SRC", "A.ZIP 1\r\n");
    // The mixed case matters: the third case types C:\SUB and expects the message to show Sub, the
    // spelling on the host.
    MakeDirectory("Sub");
    // Err leaves out the program's name and "Error: ", which the loop puts in front. The last case
    // has no path in brackets, because there the host name says nothing more than the typed one.
    const struct {
        const char* Program;
        std::string Keys, Err;
    } cases[] = {
        {"wimsel", "SRC{ENTER}C:\\NOSUCH\\OUT{ENTER}",
         "cannot create C:\\NOSUCH\\OUT (" + Directory + "/NOSUCH/OUT): path not found"},
        {"zolmark", "SRC{ENTER}C:\\NOSUCH\\OUT{ENTER}",
         "cannot create C:\\NOSUCH\\OUT (" + Directory + "/NOSUCH/OUT): path not found"},
        {"wimsel", "C:\\SUB\\nofile{ENTER}OUT{ENTER}",
         "cannot open C:\\SUB\\nofile (" + Directory + "/Sub/nofile): file not found"},
        {"wimsel", "nofile{ENTER}OUT{ENTER}", "cannot open nofile: file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        // BBSTOOLS_DRIVE_C makes the test's directory drive C:, so C:\NOSUCH\OUT becomes
        // NOSUCH/OUT below it, as the expected texts spell out.
        RunResult result =
            Run({.Program = c.Program, .Keys = c.Keys, .Env = {{"BBSTOOLS_DRIVE_C", Directory}}});
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Err, std::string(c.Program) + ": Error: " + c.Err + "\n");
    }
}

}  // namespace
