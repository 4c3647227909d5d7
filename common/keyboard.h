// Keys and typed lines, in the DOS form: one character, or character 0 followed
// by the scan code for cursor and function keys.
#pragma once
#include <string>

// Scan codes that follow character 0.
constexpr char ScanUp = 'H', ScanDown = 'P', ScanLeft = 'K', ScanRight = 'M';
constexpr char ScanHome = 'G', ScanEnd = 'O', ScanPageUp = 'I', ScanPageDown = 'Q';
constexpr char ScanInsert = 'R', ScanDelete = 'S', ScanF1 = ';';  // F1-F10: ';' to 'D'
constexpr char KeyEscape = 27, KeyEnter = 13, KeyBackspace = 8, KeyTab = 9;

// Where a program gives Ctrl+C a meaning, it turns this on: Ctrl+C is then the
// key code 3. Elsewhere Ctrl+C stops the program as an interrupt does.
void ControlCIsKey(bool isKey);

// "" when no key waits, else the key.
std::string PollKey();
// Waits for one key; no echo.
std::string WaitKey();

// A Yes/No question: the echo of each answer, and what another key gets.
struct YesNoQuestion {
    std::string Prompt{};  // printed before each wait; "" where the caller printed it
    std::string Yes = "Yes", No = "No";
    bool EndsLine = true;   // the echo ends its line
    std::string Refusal{};  // another key: this line, then the prompt again; "" a beep
};
// Waits for Y or N, either case, prints its echo; true for Y.
bool AskYesOrNo(const YesNoQuestion& question);
// Prints the prompt, then reads an edited line up to Enter (echoed, line ended
// unless endLine is false).
std::string ReadLine(const std::string& prompt, bool endLine = true);
// BASIC INPUT: the prompt, then "? " when question is true; a number that does
// not read as one is asked again ("Redo from start"). An empty reply reads as 0.
void InputValue(const std::string& prompt, double& value, bool question = true);
void InputValue(const std::string& prompt, std::string& value, bool question = true);
