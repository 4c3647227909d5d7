// Ctrl+D and Ctrl+V: a command shell, or the user's VrnView.BAT, run with the
// screen saved to Shell.Scr and brought back exactly as it was.
#include "chooser.h"

#include "console.h"
#include "filesearch.h"
#include "keyboard.h"
#include "names.h"
#include "runtime.h"

namespace {

constexpr char ScreenImage[] = "Shell.Scr";
constexpr int NotRun = 127;  // the status of a program that could not be started

// Runs the user's own program from the current directory, never through a shell;
// says so when it is missing or cannot be run, and waits for a key then.
void RunUserProgram(const std::string& name) {
    std::string problem;
    if (!FileCanBeRead(name))
        problem = name + " not found in this directory";
    else if (RunProgram({HostPath(name)}) == NotRun)
        problem = name + " could not be run -- make it a script or program of this system";
    if (problem.empty()) return;
    PrintLine(problem);
    Print("Press any key to return to Vornic ");
    WaitKey();
}

}  // namespace

// An empty command is an interactive shell, left with "exit".
void RunWithScreenSaved(const std::string& command) {
    const ConsoleModel& model = Console();
    int row = model.Row, column = model.Column;
    int foreground = (model.Attribute & 15) | (model.Attribute & 128 ? Blinking : 0);
    int background = (model.Attribute >> 4) & 7;
    SaveScreen(ScreenImage);
    SetColor(White, Black);
    ClearScreen();
    PrintLine("Type - 'Exit' to return to Vornic");
    Locate(0, 0, 1);
    if (command.empty())
        RunShell("");
    else
        RunUserProgram(command);
    RestoreScreen(ScreenImage);
    DeleteFile(ScreenImage);
    SetColor(foreground, background);
    Locate(row, column, 0);
}
