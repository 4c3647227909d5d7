// The printer: a device or file that lines are appended to, or a command that
// lines are piped to (started at the first line, closed at the end of the
// run). A printer that fails is reported once, in the program's own message
// line, and given up; the program goes on and ends with status 1.
#include "printer.h"

#include "console.h"
#include "files.h"
#include "runtime.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

namespace {

struct PrinterState {
    bool Started = false;
    bool Failed = false;
    bool Closed = false;
    bool ConsoleGone = false;
    int Descriptor = -1;
    pid_t Command = -1;
    std::FILE* Output = nullptr;  // what the command wrote, kept off the screen
    std::string Setting;          // BBSTOOLS_PRINTER as given
};

PrinterState& Printer() {
    static PrinterState printer;
    return printer;
}

// The last line the command wrote, to explain its failure.
std::string CommandOutput(PrinterState& printer) {
    if (printer.Output == nullptr) return "";
    std::rewind(printer.Output);
    std::string line, last;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, printer.Output)) {
        line += buffer;
        if (line.back() != '\n') continue;
        line.pop_back();
        if (!line.empty()) last = line;
        line.clear();
    }
    if (!line.empty()) last = line;
    return last.empty() ? "" : " (" + last + ")";
}

// On the console while the run goes on; once the console is put away (an
// exit that did not end the run in order), on stderr.
void ReportPrinterFailure(const std::string& reason) {
    PrinterState& printer = Printer();
    if (printer.Failed) return;
    printer.Failed = true;
    std::string text = "Printer error (BBSTOOLS_PRINTER=" + printer.Setting + "): " + reason;
    if (printer.ConsoleGone) {
        SayOnStderr(text);
        return;
    }
    PrintLine(text);
    NoteProblem(text);
}

// The command, its input closed, is waited for: "" when it ended well,
// else how it ended.
std::string WaitForCommand(PrinterState& printer) {
    if (printer.Descriptor >= 0) close(printer.Descriptor);
    printer.Descriptor = -1;
    if (printer.Command <= 0) return "";
    int status = 0;
    while (waitpid(printer.Command, &status, 0) < 0 && errno == EINTR) {}
    printer.Command = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "the command ended with status " + std::to_string(WEXITSTATUS(status)) +
               CommandOutput(printer);
    if (WIFSIGNALED(status))
        return "the command ended by signal " + std::to_string(WTERMSIG(status));
    return "";
}

void ClosePrinter() {
    PrinterState& printer = Printer();
    if (printer.Closed) return;
    printer.Closed = true;
    std::string reason = WaitForCommand(printer);
    if (!reason.empty()) ReportPrinterFailure(reason);
}

void ClosePrinterAtExit() {
    Printer().ConsoleGone = true;
    ClosePrinter();
}

// The shell's own commands, which no program on PATH stands for.
bool IsShellBuiltin(const std::string& word) {
    static const std::set<std::string> builtins = {
        ".",     ":",    "break",  "cd",       "command", "continue", "eval",
        "exec",  "exit", "export", "readonly", "return",  "set",      "shift",
        "times", "trap", "umask",  "unset",    "wait"};
    return builtins.count(word) != 0;
}

// A command of plain words is run directly, so that one that cannot be
// started says so at once; any other, and one that starts with a command
// of the shell's own, goes through /bin/sh.
std::vector<std::string> PrinterArguments(const std::string& command) {
    bool plain = command.find_first_not_of(
                     "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./:@%+,- ") ==
                 std::string::npos;
    std::vector<std::string> words;
    std::istringstream split(command);
    for (std::string word; split >> word;) words.push_back(word);
    if (!plain || IsShellBuiltin(words[0])) return {"/bin/sh", "-c", command};
    return words;
}

// The command reads the pipe; its stdout and stderr go to a scratch file.
bool StartPrinterCommand(PrinterState& printer, const std::string& command, std::string& reason) {
    int ends[2];
    printer.Output = std::tmpfile();
    if (printer.Output == nullptr || pipe(ends) != 0) {
        reason = FileErrorText(errno);
        return false;
    }
    fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(printer.Output), 1);
    posix_spawn_file_actions_adddup2(&actions, fileno(printer.Output), 2);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::vector<std::string> words = PrinterArguments(command);
    int error = StartChild(printer.Command, words, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (error != 0) {
        close(ends[1]);
        printer.Command = -1;
        reason = "cannot start " + words[0] + ": " +
                 (error == ENOENT ? std::string("command not found") : FileErrorText(error));
        return false;
    }
    printer.Descriptor = ends[1];
    return true;
}

void StartPrinter(PrinterState& printer) {
    printer.Started = true;
    const char* setting = std::getenv("BBSTOOLS_PRINTER");
    printer.Setting = setting != nullptr && *setting != '\0' ? setting : "|lpr";
    // A printer that goes away is a failed write, not the end of the program.
    signal(SIGPIPE, SIG_IGN);
    AtEndOfRun(ClosePrinter);
    std::atexit(ClosePrinterAtExit);
    std::string reason;
    bool started;
    if (printer.Setting[0] == '|') {
        std::string command = printer.Setting.substr(1);
        if (command.find_first_not_of(' ') == std::string::npos) {
            ReportPrinterFailure("no command after \"|\"");
            return;
        }
        started = StartPrinterCommand(printer, command, reason);
    } else {
        printer.Descriptor =
            open(printer.Setting.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        started = printer.Descriptor >= 0;
        if (!started) reason = FileErrorText(errno);
    }
    if (!started) ReportPrinterFailure(reason);
}

}  // namespace

bool PrinterLine(const std::string& text) {
    PrinterState& printer = Printer();
    if (!printer.Started) StartPrinter(printer);
    if (printer.Failed) return false;
    std::string line = text + "\r\n";
    size_t done = 0;
    while (done < line.size()) {
        ssize_t written = write(printer.Descriptor, line.data() + done, line.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            // A command that stopped reading has ended: how it ended says why.
            std::string reason = FileErrorText(errno);
            if (errno == EPIPE) {
                std::string ended = WaitForCommand(printer);
                if (!ended.empty()) reason = ended;
            }
            ReportPrinterFailure(reason);
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}
