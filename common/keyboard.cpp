// Keys and typed lines. Presenters fed by stdin give whole lines; the others
// give keys, and ReadLine edits the line from them.
#include "keyboard.h"

#include <csignal>

#include <cctype>
#include <cstdlib>
#include <utility>

#include "console.h"
#include "presenter.h"
#include "runtime.h"

namespace {

constexpr char KeyBreak = 3;  // Ctrl+C at a question stops the program

// Takes back the last typed character from the screen.
void EraseLast() {
    ConsoleModel& model = Console();
    if (model.WrapPending) {
        model.WrapPending = false;
    } else if (model.Column > 1) {
        --model.Column;
    } else if (model.Row > 1) {
        --model.Row;
        model.Column = ScreenColumns;
    }
    model.Cells[model.Row - 1][model.Column - 1].Code = ' ';
    CurrentPresenter().ModelChanged();
}

std::string EditLine() {
    std::string line;
    SetTranscriptQuiet(true);
    for (;;) {
        std::string key = WaitKey();
        if (key.size() != 1) continue;
        char c = key[0];
        if (c == KeyEnter) break;
        if (c == KeyBreak) {
            SetTranscriptQuiet(false);
            PrintLine("^C");
            EndProgram(ExitDone);
        }
        if (c == KeyBackspace) {
            if (!line.empty()) {
                line.pop_back();
                EraseLast();
            }
        } else if (c == KeyEscape) {
            for (; !line.empty(); line.pop_back()) EraseLast();
        } else if (static_cast<unsigned char>(c) >= 32) {
            line += c;
            Print(key);
        }
    }
    SetTranscriptQuiet(false);
    CurrentPresenter().TextPrinted(line);
    return line;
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
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) ++digits;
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

}  // namespace

namespace {

bool ControlCKey = false;

// A Ctrl+C that reached the program as a key where it has no meaning (a key
// script, a pipe) stops the run as the interrupt would.
std::string Interpreted(std::string&& key) {
    if (key.size() == 1 && key[0] == '\x03' && !ControlCKey) raise(SIGINT);
    return std::move(key);
}

}  // namespace

void ControlCIsKey(bool isKey) {
    ControlCKey = isKey;
    CurrentPresenter().ControlCIsKey(isKey);
}

std::string PollKey() { return Interpreted(CurrentPresenter().PollKey()); }

std::string WaitKey() { return Interpreted(CurrentPresenter().WaitKey()); }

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
