// peldra over a listing of hostile names, device names among them: the batch
// lines it writes, and the batch run by DOSBox's command shell, which must copy
// exactly the files peldra located, under their own names, and do nothing else
// on the board.
#include "../downloadpaths/board.h"
#include "dosbox.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// The files of download directory U:\A\, each with contents of its own.
const std::map<std::string, std::string> Downloads = {
    {"X.ZIP", "x"},
    {"100%.ZIP", "percent"},  // "%" alone would be read as a variable
    {"100.ZIP", "hundred"},   // ... and then this one copied instead
    {"A&B.ZIP", "ampersand"},
    {"ABCDEFGHIJKL", "long"},  // DOS cuts the name to the next one's
    {"ABCDEFGH", "short"},
    {"ABCDEFGHIJ", "ten"},  // found as CDEFGHIJ behind the lead "AB": cut as well
    {"A+B.ZIP", "plus"},    // COPY would join A and B.ZIP
    {"A;B.ZIP", "semicolon"},
    {"A", "a"},
    {"B.ZIP", "b"},
    // DOS opens devices for these names, whatever the extension: COPY would
    // hang on the printer or the console, or copy the serial port.
    {"NUL", "nul"},
    {"PRN", "prn"},
    {"LPT1", "lpt1"},
    {"CON.ZIP", "con"},
    {"AUX", "aux"},
    {"COM1.TXT", "com1"},
};

const char* const Devices[] = {"NUL", "PRN", "LPT1", "CON.ZIP", "AUX", "COM1.TXT"};

// The files the batch copies into C:\OUT.
const char* const Copied[] = {"X.ZIP", "100%.ZIP", "A&B.ZIP"};

// Names with each control code that a lookup line can hold (not the line
// end, not Ctrl-Z, which ends the file), each followed by a command.
std::vector<std::string> ControlCodeNames() {
    std::vector<std::string> names;
    for (int code = 0; code <= 127; ++code) {
        if ((code >= 32 && code < 127) || code == 10 || code == 26) continue;
        char directory[8];
        std::snprintf(directory, sizeof directory, "\\D%02X", code);
        names.push_back("A" + std::string(1, static_cast<char>(code)) + "MD " + directory);
    }
    return names;
}

class PeldraShellTest : public BoardTest {
protected:
    // Runs peldra over the hostile lookup file; the batch lines it should write.
    std::vector<std::string> WriteBatch() {
        // The entries after the first hold what a batch line may not: a lead
        // that makes the found name longer than 8.3, a pipe in a directory.
        WritePaths({"U:\\A\\", "U:\\A\\AB", "U:\\P|Q\\"});
        for (const auto& [name, bytes] : Downloads) WriteFile("U/A/" + name, bytes);
        WriteFile("U/P|Q/Y.ZIP", "pipe");
        MakeDirectory("OUT");
        std::vector<std::string> lookup = {"X.ZIP        1234  07-29-93  a listing line",
                                           "100%.ZIP",
                                           "A&B.ZIP",
                                           "ABCDEFGHIJKL",
                                           "A+B.ZIP",
                                           "A;B.ZIP",
                                           "NOPE.ZIP",
                                           "A>\\OUT\\R.TXT",
                                           "CDEFGHIJ",
                                           "Y.ZIP"};
        std::vector<std::string> batch = {
            "COPY U:\\A\\X.ZIP C:\\OUT",   "COPY U:\\A\\100%%.ZIP C:\\OUT",
            "COPY U:\\A\\A&B.ZIP C:\\OUT", "REM Missing: ABCDEFGHIJKL",
            "REM Missing: A+B.ZIP",        "REM Missing: A;B.ZIP",
            "REM Missing: NOPE.ZIP",       "REM Missing: A_\\OUT\\R.TXT",
            "REM Missing: CDEFGHIJ",       "REM Missing: Y.ZIP"};
        for (const char* name : Devices) {
            lookup.push_back(name);
            batch.push_back(std::string("REM Missing: ") + name);
        }
        for (std::string name : ControlCodeNames()) {
            lookup.push_back(name);
            name[1] = '_';
            batch.push_back("REM Missing: " + name);
        }
        WriteFile("LOOKUP.TXT", CrLf(lookup));
        RunResult result = RunTool({.Program = "peldra",
                                    .Args = {"LOOKUP.TXT"},
                                    .Keys = "OUT.BAT{ENTER}COPY{ENTER}C:\\OUT{ENTER}"});
        // Files found but left out are problems: the run says so and fails.
        EXPECT_EQ(result.Status, 1);
        EXPECT_NE(result.Err.find("U:\\A\\ABCDEFGHIJKL: found, but a batch line cannot name it"),
                  std::string::npos)
            << result.Err;
        EXPECT_NE(result.Err.find("(and 10 more)"), std::string::npos) << result.Err;
        return batch;
    }
};

TEST_F(PeldraShellTest, LinesHoldNothingTheShellWouldReadOtherwise) {
    std::vector<std::string> batch = WriteBatch();
    EXPECT_EQ(ReadFile("OUT.BAT"), CrLf(batch));
}

TEST_F(PeldraShellTest, BatchCopiesExactlyTheLocatedFiles) {
    if (!DosboxInstalled())
        GTEST_SKIP() << "dosbox is not installed; the batch is not run in a DOS shell";
    WriteBatch();
    std::vector<std::string> expected = FilesBelow("");
    std::vector<std::pair<char, std::string>> drives = {{'C', Directory}, {'U', PathOf("U")}};
    ASSERT_EQ(RunBatchInDosbox(drives, "OUT.BAT", Directory + ".run"), 0);
    for (const char* name : Copied) {
        expected.push_back(std::string("OUT/") + name);
        EXPECT_EQ(ReadFile(std::string("OUT/") + name), Downloads.at(name)) << name;
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesBelow(""), expected);
}

}  // namespace
