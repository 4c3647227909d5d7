// The printer: a device or file that lines are appended to, or a command that
// lines are piped to (started at the first line, closed at exit). A printer
// that fails is reported once and given up; the program goes on.
#include "printer.h"

#include "files.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

struct PrinterState {
    bool Started = false;
    bool Failed = false;
    int Descriptor = -1;
    pid_t Command = -1;
    std::string Setting;   // BBSTOOLS_PRINTER as given
};

PrinterState& Printer() {
    static PrinterState printer;
    return printer;
}

void ReportPrinterFailure(const std::string& reason) {
    PrinterState& printer = Printer();
    if (printer.Failed) return;
    printer.Failed = true;
    std::fprintf(stderr, "Printer error (BBSTOOLS_PRINTER=%s): %s\n", printer.Setting.c_str(), reason.c_str());
}

// At exit: the command sees the end of its input and is waited for.
void ClosePrinter() {
    PrinterState& printer = Printer();
    if (printer.Descriptor >= 0) close(printer.Descriptor);
    printer.Descriptor = -1;
    if (printer.Command <= 0) return;
    int status = 0;
    while (waitpid(printer.Command, &status, 0) < 0 && errno == EINTR) {}
    printer.Command = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        ReportPrinterFailure("the command ended with status " + std::to_string(WEXITSTATUS(status)));
    else if (WIFSIGNALED(status))
        ReportPrinterFailure("the command ended by signal " + std::to_string(WTERMSIG(status)));
}

// Starts the command through /bin/sh with a pipe to its input; its output goes
// to stderr so it cannot mix with the console's.
bool StartPrinterCommand(PrinterState& printer, const std::string& command) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char shell[] = "/bin/sh", option[] = "-c";
    std::string text = command;
    char* argv[] = {shell, option, text.data(), nullptr};
    int error = posix_spawn(&printer.Command, shell, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[0]);
    if (error != 0) {
        close(ends[1]);
        printer.Command = -1;
        errno = error;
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
    std::atexit(ClosePrinter);
    bool started;
    if (printer.Setting[0] == '|') {
        std::string command = printer.Setting.substr(1);
        if (command.find_first_not_of(' ') == std::string::npos) {
            ReportPrinterFailure("no command after \"|\"");
            return;
        }
        started = StartPrinterCommand(printer, command);
    } else {
        printer.Descriptor = open(printer.Setting.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        started = printer.Descriptor >= 0;
    }
    if (!started) ReportPrinterFailure(FileErrorText(errno));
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
            ReportPrinterFailure(FileErrorText(errno));
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}
