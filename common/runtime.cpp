// Program start and end: the presenter chosen from the environment, the
// command line kept, fatal errors, child processes.
#include "runtime.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "about.h"
#include "console.h"
#include "console_transcript.h"
#include "disk.h"
#include "dryrun.h"
#include "names.h"
#include "presenter.h"
#include "replace.h"

// Holds the state of a run and carries it from StartProgram to one of several ends. StartProgram
// keeps the words, picks the presenter and sets up exit and signal handling. Problems noted on the
// way are only counted; EndProgram runs the queued routines, finishes the presenter and then
// writes the outcome to stderr. Children are started with signal settings that depend on what was
// recorded at the start.
extern char** environ;

Presenter* ActivePresenter = nullptr;

namespace {

bool Finished = false;
std::vector<std::string> Words;
std::string Name;  // the program's, before every line it puts on stderr
std::string FirstProblem;
int Problems = 0;
// Run by EndProgram alone, in the order added. The other ends skip them, so work that must happen
// on those too needs its own atexit handler.
std::vector<void (*)()> EndOfRun;
sigset_t IgnoredAtStart;  // INT and PIPE as the program found them ignored

void FinishPresenter() {
    if (Finished || ActivePresenter == nullptr) return;
    Finished = true;
    ActivePresenter->Finish();
}

Presenter* ChoosePresenter() {
    const char* setting = std::getenv("BBSTOOLS_CONSOLE");
    std::string console = setting ? setting : "";
    ChooseOutputCharset(console != "headless");
    if (console == "headless") {
        const char* keys = std::getenv("BBSTOOLS_KEYS");
        const char* screen = std::getenv("BBSTOOLS_SCREEN");
        return MakeHeadlessPresenter(keys ? keys : "", screen ? screen : "");
    }
    if (console != "plain" && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))
        if (Presenter* terminal = MakeTerminalPresenter()) return terminal;
    return MakePlainPresenter();
}

// INT, TERM and HUP: the scratch files of the run go, the terminal is put
// back, and the signal ends the program as it would have (status 128 + n).
void OnStopSignal(int signal) {
    RemoveScratchFiles();
    if (ActivePresenter != nullptr && !Finished) ActivePresenter->Interrupted();
    raise(signal);  // the handler was reset: this one ends the program
}

// Must run before this program ignores either signal itself, or StartChild would take that for the
// caller's wish and pass it on.
void NoteIgnoredSignals() {
    sigemptyset(&IgnoredAtStart);
    for (int signal : {SIGINT, SIGPIPE}) {
        struct sigaction action = {};
        sigaction(signal, nullptr, &action);
        if (action.sa_handler == SIG_IGN) sigaddset(&IgnoredAtStart, signal);
    }
}

void CatchStopSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action = {};
        sigaction(signal, nullptr, &action);
        if (action.sa_handler == SIG_IGN) continue;  // left ignored, as nohup asks
        action.sa_handler = OnStopSignal;
        // Back to the default on entry, so the raise in OnStopSignal does not call the handler
        // again.
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// Memory held back from the start and given up when the heap runs out, so
// that the fatal stop (the program's hook, the console put back, the scratch
// files removed) still has room to run. Never touched, it costs no memory.
constexpr size_t ReserveSize = size_t{8} << 20;
void* Reserve = nullptr;

// Every failing allocation (a std::bad_alloc anywhere) ends the run here.
void OnOutOfMemory() {
    if (Reserve == nullptr) {  // the stop itself ran out: ended without it
        RemoveScratchFiles();
        static const char text[] = ": Error: out of memory\n";
        (void)!write(STDERR_FILENO, Name.data(), Name.size());
        (void)!write(STDERR_FILENO, text, sizeof text - 1);
        std::_Exit(ExitFailed);
    }
    std::free(Reserve);
    Reserve = nullptr;
    FatalError(OutOfMemoryText);
}

void HoldMemoryReserve() {
    Reserve = std::malloc(ReserveSize);
    std::set_new_handler(OnOutOfMemory);
}

// The leading --dry-run or -n makes the run a dry one (dryrun.h).
void TakeDryRunOption(std::vector<std::string>& words) {
    while (!words.empty() && (words[0] == "--dry-run" || words[0] == "-n")) {
        StartDryRun();
        words.erase(words.begin());
    }
}

}  // namespace

Presenter& ChooseCurrentPresenter() {
    if (ActivePresenter == nullptr) ActivePresenter = ChoosePresenter();
    return *ActivePresenter;
}

void UsePresenter(Presenter* presenter) {
    ForgetTranscript();
    ActivePresenter = presenter;
    Finished = false;
}

void StartProgram(int argc, char** argv, const ProgramAbout& about) {
    Name = about.Name;
    Words.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    TakeDryRunOption(Words);
    AnswerAboutOptions(Words, about);
    HoldMemoryReserve();
    CurrentPresenter();
    std::atexit(FinishPresenter);
    NoteIgnoredSignals();
    CatchStopSignals();
}

void NoteProblem(const std::string& text) {
    if (Problems++ == 0) FirstProblem = text;
}

void AtEndOfRun(void (*routine)()) { EndOfRun.push_back(routine); }

void SayOnStderr(const std::string& line) {
    if (Name.empty())
        std::fprintf(stderr, "%s\n", line.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", Name.c_str(), line.c_str());
}

void EndProgram(int status, const std::string& reason) {
    for (auto routine : EndOfRun) routine();
    EndOfRun.clear();
    FinishPresenter();
    ReportDryRun();
    bool failed = status == ExitFailed || status == ExitUsage;
    if (failed && !reason.empty()) {
        SayOnStderr(reason);
    } else if ((status == ExitDone || status == ExitFailed) && Problems > 0) {
        SayOnStderr(FirstProblem +
                    (Problems > 1 ? " (and " + std::to_string(Problems - 1) + " more)" : ""));
        status = ExitFailed;
    } else if (failed) {
        std::string last = LastPrintedLine();
        SayOnStderr(last.empty() ? "Error: stopped before its work was done" : last);
    }
    std::exit(status);
}

void EndWithReason(int status, const std::string& line) {
    FinishPresenter();
    ReportDryRun();
    SayOnStderr(line);
    std::exit(status);
}

void NoMoreInput() { EndWithReason(ExitUsage, "no more input"); }

void StopAsInterrupted() {
    FinishPresenter();
    // Death by signal runs no exit handlers, so the scratch files are removed here.
    RemoveScratchFiles();
    signal(SIGINT, SIG_DFL);
    raise(SIGINT);
    std::_Exit(128 + SIGINT);  // only where the interrupt is held off
}

void (*FatalStop)(const std::string&) = nullptr;

void SetFatalStop(void (*stop)(const std::string& text)) { FatalStop = stop; }

void FatalError(const std::string& text) {
    if (auto stop = FatalStop) {
        FatalStop = nullptr;  // a stop that fails itself ends without it
        stop(text);
    }
    EndWithReason(ExitFailed, "Error: " + text);
}

// The host path tells nothing new when, below the current directory, it is
// the name as given with "/" for "\\".
bool SaysTheName(const std::string& hostPath, const std::string& dosName) {
    std::string given = dosName;
    for (char& c : given)
        if (c == '\\') c = '/';
    std::string here = CurrentDirectory() + "/";
    if (hostPath.compare(0, here.size(), here) == 0) return hostPath.substr(here.size()) == given;
    return hostPath == given;
}

std::string NameAndHostPath(const std::string& dosName) {
    static bool resolving = false;  // a failure met while resolving names the name alone
    std::string hostPath, reason;
    if (dosName.empty() || resolving) return dosName;
    resolving = true;
    bool resolved = ResolveName(dosName, hostPath, reason);
    resolving = false;
    if (!resolved || SaysTheName(hostPath, dosName)) return dosName;
    return dosName + " (" + hostPath + ")";
}

void FatalFileError(const std::string& operation, const std::string& dosName,
                    const std::string& reason) {
    std::string name = NameAndHostPath(dosName);
    FatalError("cannot " + operation + (name.empty() ? "" : " " + name) + ": " + reason);
}

// Words "/s" and "my file" give "/S MY FILE": the bounds between words are lost.
std::string CommandTail() {
    std::string tail;
    for (const auto& word : Words) {
        if (!tail.empty()) tail += ' ';
        tail += word;
    }
    size_t start = tail.find_first_not_of(' ');
    tail = start == std::string::npos ? "" : tail.substr(start);
    for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tail;
}

// Returns 0 or an error number directly, not through errno.
int StartChild(pid_t& child, const std::vector<std::string>& argv,
               const posix_spawn_file_actions_t* actions) {
    if (argv.empty()) return ENOENT;
    std::vector<char*> arguments;
    for (const auto& word : argv) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so INT and PIPE are put back to their defaults
    // unless they were ignored at the start.
    for (int signal : {SIGINT, SIGPIPE})
        if (!sigismember(&IgnoredAtStart, signal)) sigaddset(&defaults, signal);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    int error = posix_spawnp(&child, arguments[0], actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return error;
}

int WaitForChild(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunProgram(const std::vector<std::string>& argv) {
    std::fflush(stdout);
    CurrentPresenter().Suspend();
    pid_t child;
    int status = 127;
    // Ctrl+C typed in the child is the child's: the run waits on, as system() does.
    struct sigaction ignore = {}, before = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &before);
    if (StartChild(child, argv, nullptr) == 0) status = WaitForChild(child);
    sigaction(SIGINT, &before, nullptr);
    CurrentPresenter().Resume();
    ForgetAllDirectories();  // the child may have changed the disk
    return status;
}

// An empty command opens the user's own shell; any other goes to /bin/sh, whatever SHELL says.
int RunShell(const std::string& command) {
    const char* shell = std::getenv("SHELL");
    std::string program = shell && *shell ? shell : "/bin/sh";
    if (command.empty()) return RunProgram({program});
    return RunProgram({"/bin/sh", "-c", command});
}
