// End-to-end test support: a fresh temporary directory per test, files written
// and read byte for byte, and the real executables run headless in it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

struct RunResult {
    int Status = -1;  // exit status (128 + signal when killed)
    std::string Out;  // the transcript
    std::string Err;
    std::string Screen;  // the screen file, when the run wrote one
};

using Environment = std::vector<std::pair<std::string, std::string>>;

struct ProgramRun {
    std::string Program;  // executable name in the bin directory
    std::vector<std::string> Args;
    std::string Keys;   // BBSTOOLS_KEYS
    std::string Input;  // standard input
    std::string Clock = "2026-01-02 03:04:05";
    Environment Env;       // further settings (BBSTOOLS_DRIVE_C, ...)
    bool Headless = true;  // false: the plain presenter
    double TimeoutSeconds = 30;
};

// A test with its own temporary directory, removed afterwards.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A path inside the test directory.
    std::string PathOf(const std::string& name) const;
    // Writes bytes to a file of the test directory (directories made as needed).
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;
    bool Exists(const std::string& name) const;
    void MakeDirectory(const std::string& name) const;
    // Runs a program in the test directory (or in a subdirectory of it).
    RunResult Run(const ProgramRun& run, const std::string& subdirectory = "") const;
    std::string Directory;
};

// The 25 text rows of a screen file (UTF-8, 80 glyphs each).
std::vector<std::string> ScreenText(const std::string& screenFile);
// The "cursor ROW COL VISIBLE" line of a screen file.
std::string ScreenCursor(const std::string& screenFile);
// Lines joined with CR LF after each.
std::string CrLf(const std::vector<std::string>& lines);
// Where the programs under test are: BBSTOOLS_TEST_BIN_DIR when set (a run
// as another user, from a copy that user can reach), else the build's bin.
std::string ProgramsDirectory();
