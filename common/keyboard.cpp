// Keys, typed lines and the Yes/No question. Presenters fed by stdin give
// whole lines; the others give keys, and ReadLine edits the line from them.
#include "keyboard.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "console.h"
#include "console_transcript.h"
#include "presenter.h"
#include "runtime.h"

namespace {

// Ctrl+C at a question stops the program as the interrupt does, also where
// it is a key elsewhere on the screen (a question asked from vornic's browser).
constexpr char KeyBreak = 3;

constexpr int ScreenCells = ScreenRows * ScreenColumns;

// A line being typed, as QuickBASIC's line editor keeps it: the cursor moves
// with Left, Right, Home and End, Del and Backspace delete, Ins switches
// between overwriting and inserting, Esc clears. A line longer than the rest
// of its row goes on in the rows below (they scroll); in row 25, which never
// scrolls, it ends at column 80.
struct LineEditor {
    std::string Line;
    size_t Position = 0;  // the cursor's place in the line
    bool Inserting = false;
    int Start = 0;     // the cell of the line's first character, 0-based across the screen
    size_t Shown = 0;  // characters the screen shows
};

int CellOfCursor() {
    const ConsoleModel& model = Console();
    return (model.Row - 1) * ScreenColumns + model.Column - 1 + (model.WrapPending ? 1 : 0);
}

void LocateCell(int cell) { Locate(cell / ScreenColumns + 1, cell % ScreenColumns + 1); }

// The line printed again from its start, the cells it no longer covers
// blanked, the cursor put at its place. The line's start follows the rows
// that scrolled while it was printed (a line that scrolled off the top is
// no longer shown).
void ShowLine(LineEditor& editor) {
    if (editor.Start < 0) return;
    LocateCell(editor.Start);
    Print(editor.Line);
    int scrolled =
        (editor.Start + static_cast<int>(editor.Line.size()) - CellOfCursor()) / ScreenColumns;
    editor.Start -= scrolled * ScreenColumns;
    ConsoleModel& model = Console();
    for (size_t i = editor.Line.size(); i < editor.Shown; ++i) {
        int cell = editor.Start + static_cast<int>(i);
        if (cell >= 0 && cell < ScreenCells)
            model.Cells[cell / ScreenColumns][cell % ScreenColumns] = {32, model.Attribute};
    }
    editor.Shown = editor.Line.size();
    if (editor.Position < editor.Line.size())
        LocateCell(editor.Start + static_cast<int>(editor.Position));
    CurrentPresenter().ModelChanged();
}

// Row 25 holds no more than its 80 columns.
bool HasRoom(const LineEditor& editor) {
    return editor.Start < (ScreenRows - 1) * ScreenColumns ||
           editor.Start + static_cast<int>(editor.Line.size()) < ScreenCells;
}

void TypeCharacter(LineEditor& editor, char c) {
    if (!editor.Inserting && editor.Position < editor.Line.size()) {
        editor.Line[editor.Position++] = c;
    } else if (HasRoom(editor)) {
        editor.Line.insert(editor.Position++, 1, c);
    } else {
        CurrentPresenter().Beep();
    }
}

// A cursor or editing key (character 0 and its scan code).
void EditKey(LineEditor& editor, char scan) {
    switch (scan) {
    case ScanLeft:
        if (editor.Position > 0) --editor.Position;
        break;
    case ScanRight:
        if (editor.Position < editor.Line.size()) ++editor.Position;
        break;
    case ScanHome: editor.Position = 0; break;
    case ScanEnd: editor.Position = editor.Line.size(); break;
    case ScanDelete:
        if (editor.Position < editor.Line.size()) editor.Line.erase(editor.Position, 1);
        break;
    case ScanInsert: editor.Inserting = !editor.Inserting; break;
    default: break;  // other keys mean nothing in a typed line
    }
}

// Keys up to Enter edit the line; the transcript takes it once it is done.
std::string EditLine() {
    if (Console().WrapPending) PrintTab(1);  // a prompt that filled its row: the line starts below
    LineEditor editor;
    editor.Start = CellOfCursor();
    SettleTranscript();  // the question stands in the transcript while the line is typed
    SetTranscriptQuiet(true);
    for (;;) {
        std::string key = CurrentPresenter().WaitKey();  // a Ctrl+C is met below, echoed
        if (key.size() == 2 && key[0] == '\0') {
            EditKey(editor, key[1]);
        } else if (key.size() != 1) {
            continue;
        } else if (key[0] == KeyEnter) {
            break;
        } else if (key[0] == KeyBreak) {
            SetTranscriptQuiet(false);
            PrintLine("^C");
            StopAsInterrupted();
        } else if (key[0] == KeyBackspace) {
            if (editor.Position > 0) editor.Line.erase(--editor.Position, 1);
        } else if (key[0] == KeyEscape) {
            editor.Line.clear();
            editor.Position = 0;
        } else if (static_cast<unsigned char>(key[0]) >= 32) {
            TypeCharacter(editor, key[0]);
        }
        ShowLine(editor);
    }
    SetTranscriptQuiet(false);
    editor.Position = editor.Line.size();
    ShowLine(editor);
    return editor.Line;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A reply that is one number and nothing else, as INPUT accepts it.
bool ReadNumber(const std::string& reply, double& value) {
    std::string text = Trimmed(reply);
    if (text.empty()) {
        value = 0;
        return true;
    }
    size_t i = 0, digits = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            ++digits;
    if (digits == 0) return false;
    if (i < text.size() && (std::toupper(static_cast<unsigned char>(text[i])) == 'E' ||
                            std::toupper(static_cast<unsigned char>(text[i])) == 'D')) {
        text[i] = 'E';
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t exponentStart = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j == exponentStart) return false;
        i = j;
    }
    if (i != text.size()) return false;
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

bool ControlCKey = false;

// A Ctrl+C that reached the program as a key where it has no meaning (a key
// script, a pipe) stops the run as the interrupt would.
std::string Interpreted(std::string&& key) {
    if (key.size() == 1 && key[0] == KeyBreak && !ControlCKey) StopAsInterrupted();
    return std::move(key);
}

}  // namespace

void ControlCIsKey(bool isKey) {
    ControlCKey = isKey;
    CurrentPresenter().ControlCIsKey(isKey);
}

std::string PollKey() { return Interpreted(CurrentPresenter().PollKey()); }

std::string WaitKey() { return Interpreted(CurrentPresenter().WaitKey()); }

bool AskYesOrNo(const YesNoQuestion& question) {
    for (;;) {
        Print(question.Prompt);
        std::string key = WaitKey();
        int answer = key.size() == 1 ? std::toupper(static_cast<unsigned char>(key[0])) : 0;
        if (answer == 'Y' || answer == 'N') {
            Print(answer == 'Y' ? question.Yes : question.No);
            if (question.EndsLine) PrintLine();
            return answer == 'Y';
        }
        if (question.Refusal.empty())
            Beep();
        else
            PrintLine(question.Refusal);
    }
}

std::string ReadLine(const std::string& prompt, bool endLine) {
    Print(prompt);
    std::string line;
    if (CurrentPresenter().ReadWholeLine(line)) {
        Print(line);
    } else {
        line = EditLine();
    }
    if (endLine) PrintLine();
    return line;
}

void InputValue(const std::string& prompt, double& value, bool question) {
    std::string shown = question ? prompt + "? " : prompt;
    while (!ReadNumber(ReadLine(shown), value)) PrintLine("Redo from start");
}

void InputValue(const std::string& prompt, std::string& value, bool question) {
    value = Trimmed(ReadLine(question ? prompt + "? " : prompt));
}
