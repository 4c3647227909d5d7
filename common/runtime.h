// Program start and end, exit status, command tail, fatal errors and processes.
#pragma once
#include <spawn.h>

#include <string>
#include <vector>

constexpr int ExitDone = 0;        // did its job, or stopped where the user chose
constexpr int ExitFailed = 1;      // could not do its job
constexpr int ExitUsage = 2;       // bad usage, or no more input on stdin
constexpr int ExitKeysUsedUp = 3;  // key script exhausted

// What a program tells of itself: its name and the text --help and /? print.
struct ProgramAbout {
    const char* Name;
    const char* Help;
};
// Each program's own, made by the build from help.txt in its folder.
extern const ProgramAbout ThisProgram;

// Answers --help, /? and --version (and refuses any other "--" option) before
// anything is read or written; then chooses the presenter from the environment
// and keeps the command line. Every program calls it first.
void StartProgram(int argc, char** argv, const ProgramAbout& about);
// A problem the run showed or logged and got past: it goes on with the rest of
// its work, then ends with status 1 (not 0), the first problem named on stderr.
void NoteProblem(const std::string& text);
// A routine EndProgram calls first, while the console still shows what it
// prints and problems it notes still count (a printer closed and waited for).
void AtEndOfRun(void (*routine)());
// Draws the final screen, writes the screen file, restores the terminal, exits.
// A run that ends with ExitFailed or ExitUsage names on stderr the reason
// given, else the first problem it noted, else the last line it printed.
[[noreturn]] void EndProgram(int status, const std::string& reason = "");
// One line on stderr, after the program's name ("truska: Missing file: ..."),
// so that a mail of several programs' lines says which wrote each.
void SayOnStderr(const std::string& line);
// The console put back, the line on stderr, the exit status.
[[noreturn]] void EndWithReason(int status, const std::string& line);
// The end of input where an answer is still needed: "no more input" on
// stderr once the console is put back, and ExitUsage.
[[noreturn]] void NoMoreInput();
// A Ctrl+C read as a key: the run stops as the interrupt stops it (its scratch
// files removed, status 128 + SIGINT), with the screen as it stood shown.
[[noreturn]] void StopAsInterrupted();
// The fatal error of a run that could not be given the memory it asked for.
inline constexpr const char* OutOfMemoryText = "out of memory";
// "Error: TEXT" on one line, then EndProgram(ExitFailed).
[[noreturn]] void FatalError(const std::string& text);
// A program's own part of every fatal stop (haldern logs it in HEADERS.ERR):
// run once, with the text, before the message is shown and the program ends.
void SetFatalStop(void (*stop)(const std::string& text));
// A name as typed and, where it differs, the host path it was resolved to:
// "C:\SRV\X.JN (/srv/bbs/srv/x.jn)".
std::string NameAndHostPath(const std::string& dosName);
// The failing file operation in the suite's one form, the name with its host
// path: "Error: cannot open DIR2.BAK (/srv/bbs/PCB/GEN/DIR2.BAK): file not found".
[[noreturn]] void FatalFileError(const std::string& operation, const std::string& dosName,
                                 const std::string& reason);

// Text after the program name, leading blanks removed, upper case.
std::string CommandTail();

// Empty: an interactive shell ($SHELL, else /bin/sh) left with "exit".
// The console is put aside while it runs; returns the exit status.
int RunShell(const std::string& command);
// Runs a program directly (never through a shell), waits; returns its status.
int RunProgram(const std::vector<std::string>& argv);
// Starts a program found on PATH, its standard files set by `actions` (may
// be null). The signals this program ignores for its own sake (SIGPIPE for a
// printer, SIGINT while it waits for a child) are the child's at their
// defaults; one ignored when the program started stays ignored, as nohup
// asks. 0, or the error number.
int StartChild(pid_t& child, const std::vector<std::string>& argv,
               const posix_spawn_file_actions_t* actions);
// Waits for a child to end: its exit status, or 128 + the signal that ended it.
int WaitForChild(pid_t child);
