// The transcript of the model's rows (console_transcript.cpp): what the model
// tells it, and the presenter base the plain and headless presenters share.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "presenter.h"

// The transcript's record of the rows, told by the model of what it prints.
// While quiet (a line being typed), prints are not recorded and nothing settles.
void SetTranscriptQuiet(bool quiet);
void NoteRowPrinted(int row, int lastColumn);
void NoteLineEnded(int row);
// ClearToEndOfLine from the column on.
void NoteRowCleared(int row, int column);
// Before rows 1-24 move up one: row 1 settles and leaves.
void NoteRowsScrolling();
// Before the screen is blanked: every row settles and is forgotten.
void NoteScreenClearing();
// Every row that changed goes out: the program waits for an answer, runs
// another program or ends.
void SettleTranscript();
// The text of the last screen line the program printed on (trailing blanks
// dropped; above it when that one is blank); "" when there is none.
std::string LastPrintedLine();
// A new presenter starts a transcript of its own.
void ForgetTranscript();

// What the plain and headless presenters share: the transcript's text,
// gathered here and written to stdout in large pieces, and whenever the
// program waits or ends.

class Transcript : public Presenter {
public:
    bool KeepsTranscript() override { return true; }
    void TranscriptText(std::string_view text) override {
        Out.append(text);
        if (Out.size() >= OutLimit) Flush();
    }
    void Show() override { Flush(); }
    void Suspend() override { Settle(); }
    // A question cut short by the end of the keys or of stdin shows as it stood.
    void Finish() override {
        SetTranscriptQuiet(false);
        Settle();
    }

protected:
    // Before the program waits for an answer: the screen so far, questions included.
    void Settle() {
        SettleTranscript();
        Flush();
    }
    void Flush() {
        std::fwrite(Out.data(), 1, Out.size(), stdout);
        std::fflush(stdout);
        Out.clear();
    }

private:
    static constexpr size_t OutLimit = 1 << 16;
    std::string Out;
};
