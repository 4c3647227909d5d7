// What the plain and headless presenters share: the transcript of the
// model's rows (console_transcript.cpp), gathered here and written to stdout
// in large pieces, and whenever the program waits or ends.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "presenter.h"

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
