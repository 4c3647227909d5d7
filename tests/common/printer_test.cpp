// The printer as a file or a command. The printer is set up once per run, so
// each case runs in a child process of its own (a death test that exits).
#include <gtest/gtest.h>

#include "e2e.h"
#include "printer.h"

#include <cstdio>
#include <cstdlib>

namespace {

class PrinterTest : public ProgramTest {
protected:
    // Prints the lines with BBSTOOLS_PRINTER set, in a child process whose
    // stderr goes to the file ERR; exit status 0 when every line was taken.
    void PrintInChild(const std::string& setting, int lines, int expectedStatus) {
        std::string errors = PathOf("ERR");
        EXPECT_EXIT(
            {
                std::freopen(errors.c_str(), "w", stderr);
                setenv("BBSTOOLS_PRINTER", setting.c_str(), 1);
                bool all = true;
                for (int i = 1; i <= lines; ++i)
                    all = PrinterLine("line " + std::to_string(i) + std::string(100, '.')) && all;
                std::exit(all ? 0 : 1);
            },
            ::testing::ExitedWithCode(expectedStatus), "");
    }
    static std::string Printed(int lines) {
        std::string text;
        for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + std::string(100, '.') + "\r\n";
        return text;
    }
};

TEST_F(PrinterTest, FileGetsLinesAppended) {
    WriteFile("PRN.TXT", "before\r\n");
    PrintInChild(PathOf("PRN.TXT"), 3, 0);
    EXPECT_EQ(ReadFile("PRN.TXT"), "before\r\n" + Printed(3));
    EXPECT_EQ(ReadFile("ERR"), "");
}

TEST_F(PrinterTest, CommandGetsLinesThroughAPipe) {
    PrintInChild("|cat > '" + PathOf("PIPED.TXT") + "'", 2000, 0);
    EXPECT_EQ(ReadFile("PIPED.TXT"), Printed(2000));
    EXPECT_EQ(ReadFile("ERR"), "");
}

TEST_F(PrinterTest, FailingPrinterIsReportedOnceAndTheProgramGoesOn) {
    struct Case {
        std::string Setting;
        int Lines;
    } cases[] = {
        {PathOf("NODIR/PRN.TXT"), 3},
        // A command that reads nothing: writes fail once the pipe is full.
        {"|exit 0", 2000},
        {"|", 1},
    };
    for (const Case& c : cases) {
        PrintInChild(c.Setting, c.Lines, 1);
        std::string errors = ReadFile("ERR");
        EXPECT_EQ(errors.rfind("Printer error (BBSTOOLS_PRINTER=" + c.Setting + "): ", 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

TEST_F(PrinterTest, CommandEndingInErrorIsReportedAtExit) {
    PrintInChild("|cat > /dev/null; exit 4", 1, 0);
    EXPECT_EQ(ReadFile("ERR"), "Printer error (BBSTOOLS_PRINTER=|cat > /dev/null; exit 4): the command ended with status 4\n");
}

}  // namespace
