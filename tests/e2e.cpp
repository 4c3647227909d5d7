// End-to-end test support: temporary directories, files, and headless runs of
// the real executables.
#include "e2e.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A path that cannot be opened gives an empty string, not an error, so a missing file and an empty
// one read alike; a test that must tell them apart asks Exists.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

std::string ProgramsDirectory() {
    const char* copy = std::getenv("BBSTOOLS_TEST_BIN_DIR");
    return copy != nullptr && *copy != '\0' ? copy : BBSTOOLS_BIN_DIR;
}

void ProgramTest::SetUp() {
    // mkdtemp overwrites the six X's in place, so it needs this writable buffer, and the string
    // then holds the name of the new directory.
    std::string pattern = (fs::temp_directory_path() / "bbstools-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Directory = pattern;
    // The run's own files (stdin, transcript, screen) live beside it, not in it.
    fs::create_directory(Directory + ".run");
}

void ProgramTest::TearDown() {
    std::error_code ignored;
    // Files a test made read-only must not keep their directory alive.
    for (auto& entry : fs::recursive_directory_iterator(Directory, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(Directory, ignored);
    fs::remove_all(Directory + ".run", ignored);
}

std::string ProgramTest::PathOf(const std::string& name) const { return Directory + "/" + name; }

void ProgramTest::WriteFile(const std::string& name, const std::string& bytes) const {
    fs::path path = PathOf(name);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed ASSERT returns from this function only; the calling test goes on with its failure
    // recorded.
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string ProgramTest::ReadFile(const std::string& name) const { return Slurp(PathOf(name)); }

bool ProgramTest::Exists(const std::string& name) const { return fs::exists(PathOf(name)); }

void ProgramTest::MakeDirectory(const std::string& name) const {
    fs::create_directories(PathOf(name));
}

RunResult ProgramTest::Run(const ProgramRun& run, const std::string& subdirectory) const {
    RunResult result;
    std::string where = subdirectory.empty() ? Directory : PathOf(subdirectory);
    std::string runFiles = Directory + ".run/";
    std::string outPath = runFiles + "out", errPath = runFiles + "err";
    std::string inPath = runFiles + "in", screenPath = runFiles + "screen";
    {
        // The inner block closes the stream, which flushes the input to the file before the child
        // opens it.
        std::ofstream in(inPath, std::ios::binary | std::ios::trunc);
        in << run.Input;
    }
    // A screen file of an earlier run in the same test would otherwise be taken for this run's
    // own.
    fs::remove(screenPath);
    // The child changes directory before execv, so a relative bin directory would be looked up
    // from there and not from the test's own working directory.
    std::string program = ProgramsDirectory() + "/" + run.Program;

    pid_t child = fork();
    if (child == 0) {
        // _exit ends the child without running the exit handlers or flushing the buffered output
        // it copied from the test process. Status 126 means the directory could not be entered,
        // 127 below that execv failed.
        if (chdir(where.c_str()) != 0) _exit(126);
        int in = open(inPath.c_str(), O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Settings inherited from the tester's shell are cleared, so a run sees no printer or
        // drive mapping that its test did not name.
        unsetenv("BBSTOOLS_PRINTER");
        unsetenv("NO_COLOR");
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            unsetenv((std::string("BBSTOOLS_DRIVE_") + letter).c_str());
        setenv("BBSTOOLS_CONSOLE", run.Headless ? "headless" : "plain", 1);
        setenv("BBSTOOLS_KEYS", run.Keys.c_str(), 1);
        setenv("BBSTOOLS_SCREEN", screenPath.c_str(), 1);
        setenv("BBSTOOLS_CLOCK", run.Clock.c_str(), 1);
        // Applied last, so a test can replace any value set above or restore a cleared one, such
        // as BBSTOOLS_DRIVE_C.
        for (const auto& [name, value] : run.Env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{program.data()};
        for (const auto& arg : run.Args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long>(run.TimeoutSeconds * 1000));
    int status = 0;
    // WNOHANG returns 0 while the child still runs, so the loop polls every 2 ms and the deadline
    // can be checked in between.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Reaps the child and fills status; a child ended by SIGKILL (9) gives 128 + 9 = 137
            // below.
            waitpid(child, &status, 0);
            ADD_FAILURE() << run.Program << " did not end within " << run.TimeoutSeconds << " s";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.Out = Slurp(outPath);
    result.Err = Slurp(errPath);
    if (fs::exists(screenPath)) result.Screen = Slurp(screenPath);
    return result;
}

std::vector<std::string> ScreenText(const std::string& screenFile) {
    std::vector<std::string> rows;
    std::istringstream lines(screenFile);
    std::string line;
    while (rows.size() < 25 && std::getline(lines, line)) rows.push_back(line);
    return rows;
}

std::string ScreenCursor(const std::string& screenFile) {
    // Searches from the end, so the last such line counts even if the screen's text rows hold the
    // same word.
    size_t at = screenFile.rfind("cursor ");
    if (at == std::string::npos) return "";
    size_t end = screenFile.find('\n', at);
    return screenFile.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}
