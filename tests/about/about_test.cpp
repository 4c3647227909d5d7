// --help, /?, --version and unknown "--" options of every program: answered
// on stdout, or refused with one line on stderr, before any file is touched.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e.h"

namespace fs = std::filesystem;

namespace {

// The files a run of any of the programs would read or write, and names the
// options were once taken for.
const std::vector<std::pair<std::string, std::string>> BoardFiles = {
    {"GEN/DLPATH.LST", "C:\\DL\\\r\n"},  {"GEN/DIR1", "A.ZIP 1 01-01-96 x\r\n"},
    {"HALDERN.CFG", "C:\\GEN\\DIR\r\n"}, {"CMDLINE.INF", "\r\n"},
    {"CATALOG", "A.ZIP\r\nA1.ZIP\r\n"},  {"--HELP", "x\r\n"},
    {"--HELP.CFG", "A\r\nB\r\nC\r\n"},   {"VORNIC.CNF", "A\r\nB\r\nZ\r\nD\r\n"},
};

// Each file's bytes and modification time, so that a file written again with
// the same bytes shows too.
std::map<std::string, std::string> Snapshot(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (auto& entry : fs::recursive_directory_iterator(directory)) {
        struct stat facts = {};
        stat(entry.path().c_str(), &facts);
        // The state is the modification time, to the nanosecond, and the size. The contents are
        // not read, so it is the time that shows a file rewritten with the same bytes.
        std::string state = std::to_string(facts.st_mtim.tv_sec) + "." +
                            std::to_string(facts.st_mtim.tv_nsec) + " " +
                            std::to_string(facts.st_size);
        // Keys are relative paths, directories included, so comparing two maps also shows an entry
        // that was created, renamed or removed.
        files[fs::relative(entry.path(), directory).string()] = state;
    }
    return files;
}

struct Case {
    std::vector<std::string> Args;
    enum { Help, Version, Refused } Answer;
};

// An option counts in either case and after other arguments. An unknown "--" word is refused even
// when --help follows it, a bare "--" is refused too, and "--helpme" shows that a word merely
// starting like an option is not taken for it.
const Case Cases[] = {
    {{"--help"}, Case::Help},
    {{"/?"}, Case::Help},
    {{"-h"}, Case::Help},
    {{"CATALOG", "-H"}, Case::Help},
    {{"--HELP"}, Case::Help},
    {{"CATALOG", "5", "--help"}, Case::Help},
    {{"--version"}, Case::Version},
    {{"--Version", "/A"}, Case::Version},
    {{"--bogus"}, Case::Refused},
    {{"--"}, Case::Refused},
    {{"CATALOG", "--bogus", "--help"}, Case::Refused},
    {{"--helpme"}, Case::Refused},
};

// The parameter is a program's name, so each test below runs once for every program in the list at
// the end.
class AboutTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The files are there so that a program that went on to its normal work would find
        // something to read or change.
        for (const auto& [name, bytes] : BoardFiles) WriteFile(name, bytes);
    }
    RunResult RunWith(const std::vector<std::string>& args) const {
        return Run({.Program = GetParam(), .Args = args, .Env = {{"BBSTOOLS_DRIVE_C", Directory}}});
    }
};

TEST_P(AboutTest, AnswersBeforeTouchingAnyFile) {
    const std::string name = GetParam();
    // This text is the yardstick: each Help case below must print exactly the same bytes, whatever
    // the spelling of the option.
    const std::string help = RunWith({"--help"}).Out;
    ASSERT_EQ(help.rfind("Usage: " + name, 0), 0u) << help;
    EXPECT_NE(help.find("\nExit status: 0 "), std::string::npos) << help;
    EXPECT_NE(help.find("\nSee " + name + "(1) and bbstools(7).\n"), std::string::npos) << help;
    // Each pass measures one line without its newline, so 79 characters still leave the last
    // column of an 80-column screen free.
    for (size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos;
         start = end + 1)
        EXPECT_LE(end - start, 79u) << "too wide: " << help.substr(start, end - start);
    // Taken once and compared after every case, so a change made by one run fails that case and
    // the ones after it.
    const auto before = Snapshot(Directory);
    for (const auto& c : Cases) {
        std::string words;
        for (const auto& arg : c.Args) words += " " + arg;
        SCOPED_TRACE(name + words);
        RunResult result = RunWith(c.Args);
        if (c.Answer == Case::Refused) {
            EXPECT_EQ(result.Status, 2);
            EXPECT_EQ(result.Out, "");
            // The first newline must be the last character, which means exactly one line. For an
            // empty text both sides are npos; the prefix check that follows is what fails then.
            EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << result.Err;
            EXPECT_EQ(result.Err.rfind(name + ": Error: unknown option --", 0), 0u) << result.Err;
        } else {
            EXPECT_EQ(result.Status, 0);
            EXPECT_EQ(result.Err, "");
            EXPECT_EQ(result.Out, c.Answer == Case::Help
                                      ? help
                                      : name + " (bbstools) " + BBSTOOLS_VERSION + "\n");
        }
        EXPECT_EQ(result.Screen, "") << "the presenter was started";
        EXPECT_EQ(Snapshot(Directory), before);
    }
}

// Help that cannot be written is a failed run, not a success.
TEST_P(AboutTest, HelpOnAFullOutputFails) {
    std::string program = std::string(BBSTOOLS_BIN_DIR) + "/" + GetParam();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Every write to /dev/full fails for want of space, while opening it succeeds, so the program
    // meets the error only when it prints. This redirection is why the program is spawned here and
    // not through Run.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {program.data(), const_cast<char*>("--help"), nullptr};
    pid_t child;
    // posix_spawn returns the error number itself, with 0 for success, and does not search PATH,
    // hence the full program path.
    ASSERT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv, nullptr), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);
    // WEXITSTATUS has a meaning only for a child that exited by itself, not for one ended by a
    // signal.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// The last argument turns the program's name into the test's suffix, which must be unique and free
// of punctuation.
INSTANTIATE_TEST_SUITE_P(Programs, AboutTest,
                         ::testing::Values("haldern", "truska", "zolmark", "brendix", "wimsel",
                                           "navelt", "vaverizoz", "vornic", "peldra", "quellix",
                                           "kestlin"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
