// Children of a run: a program started for the user (vornic's shell, a
// viewer) or for the printer gets Ctrl+C and a broken pipe as any program
// does, though the run ignores them for its own sake; one ignored when the
// run was started (nohup) stays ignored.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "console.h"
#include "e2e.h"
#include "keyboard.h"
#include "printer.h"
#include "runtime.h"

namespace {

class ChildSignalsTest : public ProgramTest {
protected:
    // The signals a child found ignored, from the SigIgn line it wrote.
    unsigned long IgnoredBy(const std::string& file) const {
        std::string text = ReadFile(file);
        size_t at = text.find("SigIgn:");
        EXPECT_NE(at, std::string::npos) << file << ": " << text;
        return at == std::string::npos ? 0 : std::stoul(text.substr(at + 7), nullptr, 16);
    }
    static constexpr unsigned long Bit(int signal) { return 1UL << (signal - 1); }
};

TEST_F(ChildSignalsTest, ChildrenGetInterruptAndBrokenPipeAtTheirDefaults) {
    struct Case {
        const char* Name;
        bool IgnoredAtStart;  // SIGINT ignored when the run began, as under nohup
    } cases[] = {{"started as usual", false}, {"started with SIGINT ignored", true}};
    for (const Case& c : cases) {
        std::string shell = PathOf("SHELL.IGN"), printer = PathOf("PRINTER.IGN");
        EXPECT_EXIT(
            {
                if (!std::freopen("/dev/null", "w", stdout)) std::abort();
                setenv("BBSTOOLS_CONSOLE", "headless", 1);
                if (c.IgnoredAtStart) signal(SIGINT, SIG_IGN);
                StartProgram(0, nullptr, {"runtime_test", ""});
                setenv(
                    "BBSTOOLS_PRINTER",
                    ("|grep SigIgn /proc/self/status > '" + printer + "'; cat > /dev/null").c_str(),
                    1);
                PrinterLine("a line");  // the run now ignores SIGPIPE
                RunProgram({"/bin/sh", "-c", "grep SigIgn /proc/self/status > '" + shell + "'"});
                EndProgram(ExitDone);
            },
            ::testing::ExitedWithCode(0), "");
        for (const char* file : {"SHELL.IGN", "PRINTER.IGN"}) {
            unsigned long ignored = IgnoredBy(file);
            EXPECT_EQ((ignored & Bit(SIGINT)) != 0, c.IgnoredAtStart) << c.Name << ", " << file;
            EXPECT_EQ(ignored & Bit(SIGPIPE), 0u) << c.Name << ", " << file;
        }
    }
}

}  // namespace

namespace {

// Ctrl+C read as a key at a question ends the run as the interrupt does
// (status 130), with the question and what was typed on the transcript; also
// where Ctrl+C is a key elsewhere, and where the interrupt was ignored at start.
TEST_F(ChildSignalsTest, ControlCAtAQuestionStopsTheRunWithTheScreenShown) {
    struct Case {
        const char* Name;
        bool ControlCIsAKey;
        bool IgnoredAtStart;
        const char* Shown;
    } cases[] = {
        {"a question", false, false, "shown\nName: AB^C\n"},
        {"a question from a screen where Ctrl+C is a key", true, false, "shown\nName: AB^C\n"},
        {"the interrupt ignored at start", false, true, "shown\nName: AB^C\n"},
    };
    for (const Case& c : cases) {
        std::string out = PathOf("OUT");
        EXPECT_EXIT(
            {
                if (!std::freopen(out.c_str(), "w", stdout)) std::abort();
                setenv("BBSTOOLS_CONSOLE", "headless", 1);
                setenv("BBSTOOLS_KEYS", "AB{CTRL-C}C{ENTER}", 1);
                if (c.IgnoredAtStart) signal(SIGINT, SIG_IGN);
                StartProgram(0, nullptr, {"runtime_test", ""});
                if (c.ControlCIsAKey) ControlCIsKey(true);
                PrintLine("shown");
                ReadLine("Name: ");
                EndProgram(ExitDone);
            },
            ::testing::KilledBySignal(SIGINT), "");
        EXPECT_EQ(ReadFile("OUT"), c.Shown) << c.Name;
    }
}

}  // namespace
