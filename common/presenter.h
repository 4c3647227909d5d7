// How the console model reaches the user: the terminal, plain text or a
// headless test run. The model calls these; programs never do.
#pragma once
#include <string>
#include <string_view>

struct Presenter {
    virtual ~Presenter() = default;
    // Plain and headless runs keep a transcript of the screen's rows and write
    // its text to stdout; the terminal keeps none.
    virtual bool KeepsTranscript() { return false; }
    virtual void TranscriptText(std::string_view) {}
    // A burst of rows scrolling past between two waits is cut to its first
    // and last screenful (plain runs, read by people); tests keep every row.
    virtual bool SummarisesBursts() { return false; }
    // The model changed; the terminal draws it at its next wait.
    virtual void ModelChanged() {}
    // "" or a key; never waits.
    virtual std::string PollKey() = 0;
    // One key; waits. Ends the program when none can come.
    virtual std::string WaitKey() = 0;
    // Presenters fed by lines of stdin read a whole line here (true);
    // the others return false and ReadLine edits key by key.
    virtual bool ReadWholeLine(std::string&) { return false; }
    virtual void Beep() {}
    // Before a wait (pause, tone): show the model as it is now.
    virtual void Show() {}
    // Around a child process that uses the terminal.
    virtual void Suspend() {}
    virtual void Resume() {}
    virtual bool HasColor() = 0;
    // Ctrl+C as the key code 3 (true) or as the interrupt that stops the run.
    virtual void ControlCIsKey(bool) {}
    // Inside the handler of a stopping signal: the terminal put back as far
    // as can be done there.
    virtual void Interrupted() {}
    // At exit: last drawing, screen file, terminal restored. Called once.
    virtual void Finish() {}
};

// The presenter of the run, chosen at its first use; inline, as the model
// calls it for every row printed.
extern Presenter* ActivePresenter;
Presenter& ChooseCurrentPresenter();
inline Presenter& CurrentPresenter() {
    return ActivePresenter != nullptr ? *ActivePresenter : ChooseCurrentPresenter();
}
// NO_COLOR set to a value that is not empty: the user wants no colours.
bool NoColorAsked();
void UsePresenter(Presenter* presenter);

// The presenters (console_terminal.cpp, console_plain.cpp, console_headless.cpp).
Presenter* MakeTerminalPresenter();  // nullptr when the terminal cannot be used
Presenter* MakePlainPresenter();
Presenter* MakeHeadlessPresenter(const std::string& keyScript, const std::string& screenFile);
