// The plain presenter (cron, pipes, logs): the transcript goes to stdout, keys
// and answers come from stdin; at its end a program that needs an answer ends
// with "no more input".
#include <cstdio>

#include "console_transcript.h"
#include "presenter.h"
#include "runtime.h"

namespace {

class PlainPresenter : public Transcript {
public:
    std::string PollKey() override { return ""; }
    std::string WaitKey() override {
        Settle();
        int c = std::fgetc(stdin);
        if (c == EOF) NoMoreInput();
        if (c == '\r') {
            int next = std::fgetc(stdin);
            if (next != '\n' && next != EOF) std::ungetc(next, stdin);
        }
        if (c == '\n') c = '\r';
        return std::string(1, static_cast<char>(c));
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
};

}  // namespace

Presenter* MakePlainPresenter() { return new PlainPresenter; }
