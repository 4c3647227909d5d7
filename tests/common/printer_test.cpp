// The printer as a file or a command. The printer is set up once per run, so
// each case runs in a child process of its own (a death test that exits).
#include <gtest/gtest.h>

#include "e2e.h"
#include "printer.h"
#include "runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

class PrinterTest : public ProgramTest {
protected:
    // Prints the lines with BBSTOOLS_PRINTER set, in a headless child run
    // whose transcript goes to the file OUT and stderr to ERR; the run ends
    // as a program does, with status 1 after a printer problem.
    void PrintInChild(const std::string& setting, int lines, int expectedStatus) {
        std::string out = PathOf("OUT"), errors = PathOf("ERR");
        EXPECT_EXIT(
            {
                if (!std::freopen(out.c_str(), "w", stdout)) std::abort();
                if (!std::freopen(errors.c_str(), "w", stderr)) std::abort();
                setenv("BBSTOOLS_CONSOLE", "headless", 1);
                setenv("BBSTOOLS_PRINTER", setting.c_str(), 1);
                for (int i = 1; i <= lines; ++i)
                    PrinterLine("line " + std::to_string(i) + std::string(100, '.'));
                EndProgram(ExitDone);
            },
            ::testing::ExitedWithCode(expectedStatus), "");
    }
    static std::string Printed(int lines) {
        std::string text;
        for (int i = 1; i <= lines; ++i)
            text += "line " + std::to_string(i) + std::string(100, '.') + "\r\n";
        return text;
    }
    // The one message line of a printer that failed, on the console (where
    // it wraps at column 80) and on stderr.
    void ExpectReported(const std::string& setting, const std::string& reason) {
        std::string line = "Printer error (BBSTOOLS_PRINTER=" + setting + "): " + reason;
        std::string shown = ReadFile("OUT");
        for (size_t at = 80; at < shown.size(); at += 81) EXPECT_EQ(shown[at], '\n') << shown;
        shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
        EXPECT_EQ(shown, line) << setting;
        EXPECT_EQ(ReadFile("ERR"), line + "\n") << setting;
    }
};

TEST_F(PrinterTest, FileGetsLinesAppended) {
    WriteFile("PRN.TXT", "before\r\n");
    PrintInChild(PathOf("PRN.TXT"), 3, 0);
    EXPECT_EQ(ReadFile("PRN.TXT"), "before\r\n" + Printed(3));
    EXPECT_EQ(ReadFile("ERR"), "");
}

// The command's own output, on stdout or stderr, stays off the console.
TEST_F(PrinterTest, CommandGetsLinesThroughAPipe) {
    for (std::string command :
         {"cat > '" + PathOf("PIPED.TXT") + "'",
          "echo queued; echo note >&2; cat > '" + PathOf("PIPED.TXT") + "'"}) {
        PrintInChild("|" + command, 2000, 0);
        EXPECT_EQ(ReadFile("PIPED.TXT"), Printed(2000)) << command;
        EXPECT_EQ(ReadFile("OUT"), "") << command;
        EXPECT_EQ(ReadFile("ERR"), "") << command;
    }
}

TEST_F(PrinterTest, FailingPrinterIsReportedOnceAndTheProgramGoesOn) {
    struct Case {
        std::string Setting;
        int Lines;
        std::string Reason;
    } cases[] = {
        {PathOf("NODIR/PRN.TXT"), 3, "file not found"},
        // A command that reads nothing: writes fail once the pipe is full.
        {"|true", 2000, "broken pipe"},
        // A command of the shell's own, in plain words, still goes through the shell.
        {"|exit 0", 2000, "broken pipe"},
        {"|", 1, "no command after \"|\""},
        // One that cannot be started says so at its first line.
        {"|nosuchprinter -P laser", 2, "cannot start nosuchprinter: command not found"},
        // One that ends in error is reported with the last line it wrote.
        {"|cat > /dev/null; echo lpr: printer is off >&2; exit 4", 1,
         "the command ended with status 4 (lpr: printer is off)"},
        {"|cat > /dev/null; exit 4", 1, "the command ended with status 4"},
    };
    for (const Case& c : cases) {
        PrintInChild(c.Setting, c.Lines, 1);
        ExpectReported(c.Setting, c.Reason);
    }
}

}  // namespace
