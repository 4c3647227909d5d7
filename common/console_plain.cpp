// The plain presenter (cron, pipes, logs): the transcript goes to stdout, keys
// and answers come from stdin, one line each; at its end a program that needs
// an answer ends with "no more input".
#include <cstdio>

#include "console_transcript.h"
#include "presenter.h"
#include "runtime.h"

namespace {

class PlainPresenter : public Transcript {
public:
    std::string PollKey() override { return ""; }
    // A key is the first character of a line, so an answer script holds one
    // answer a line and a terminal's Enter after the key answers nothing else;
    // an empty line is Enter.
    std::string WaitKey() override {
        std::string line;
        ReadWholeLine(line);
        return line.empty() ? std::string("\r") : line.substr(0, 1);
    }
    bool ReadWholeLine(std::string& line) override {
        Settle();
        line.clear();
        int c;
        while ((c = std::fgetc(stdin)) != EOF && c != '\n') line += static_cast<char>(c);
        if (c == EOF && line.empty()) NoMoreInput();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    bool HasColor() override { return false; }
    bool SummarisesBursts() override { return true; }
};

}  // namespace

Presenter* MakePlainPresenter() { return new PlainPresenter; }
