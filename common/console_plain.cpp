// The plain presenter (cron, pipes, logs) and the headless one (tests): the
// printed text goes to stdout in order; keys come from stdin or a key script.
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "console.h"
#include "presenter.h"
#include "runtime.h"

namespace {

// The transcript (console_transcript.cpp) is gathered here and written in
// large pieces, and whenever the program waits or ends.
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

class HeadlessPresenter : public Transcript {
public:
    HeadlessPresenter(std::deque<std::string> keys, std::string screenFile)
        : Keys(std::move(keys)), ScreenFile(std::move(screenFile)) {}
    std::string PollKey() override {
        if (Idle > 0) {
            --Idle;
            return "";
        }
        if (Keys.empty()) return "";
        std::string key = Take();
        if (IsIdle(key)) {
            Idle = std::strtol(key.c_str() + 1, nullptr, 10);
            return PollKey();
        }
        return key;
    }
    std::string WaitKey() override {
        Settle();
        Idle = 0;
        while (!Keys.empty()) {
            std::string key = Take();
            if (!IsIdle(key)) return key;
        }
        Flush();
        std::fputs("key script exhausted\n", stderr);
        EndProgram(ExitKeysUsedUp);
    }
    bool HasColor() override { return std::getenv("NO_COLOR") == nullptr; }
    void Finish() override {
        Transcript::Finish();
        if (ScreenFile.empty()) return;
        if (std::FILE* file = std::fopen(ScreenFile.c_str(), "w")) {
            std::string text = ScreenFileText();
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
    }

private:
    static bool IsIdle(const std::string& key) { return key.size() > 1 && key[0] == '\xff'; }
    std::string Take() {
        std::string key = std::move(Keys.front());
        Keys.pop_front();
        return key;
    }
    std::deque<std::string> Keys;
    std::string ScreenFile;
    long Idle = 0;
};

}  // namespace

Presenter* MakePlainPresenter() { return new PlainPresenter; }

Presenter* MakeHeadlessPresenter(const std::string& keyScript, const std::string& screenFile) {
    std::vector<std::string> keys;
    std::string error;
    if (!ParseKeyScript(keyScript, keys, error)) {
        std::fprintf(stderr, "Error: %s\n", error.c_str());
        std::exit(ExitUsage);
    }
    return new HeadlessPresenter(std::deque<std::string>(keys.begin(), keys.end()), screenFile);
}
