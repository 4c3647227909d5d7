// The headless presenter of test runs: the model only, the transcript on
// stdout, keys from the key script (BBSTOOLS_KEYS), the final screen written
// to the screen file (BBSTOOLS_SCREEN) at the end.
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "console.h"
#include "console_keys.h"
#include "console_screen.h"
#include "console_transcript.h"
#include "presenter.h"
#include "runtime.h"

namespace {

// Plays a prepared queue of keys to the program in place of a keyboard, using each entry once. The
// factory parses the script first and exits on a bad one, so the class meets only well-formed
// entries. Polling honours idle steps, waiting passes over them, and the final screen is written
// after the transcript is finished.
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
            // For a count of 3 this poll and the next two answer "", and the fourth takes the next
            // entry; a count of 0 goes straight on to it.
            Idle = std::strtol(key.c_str() + 1, nullptr, 10);
            return PollKey();
        }
        return key;
    }
    std::string WaitKey() override {
        Settle();
        // A waiting program makes no polls to count, so what is left of an idle step is dropped.
        Idle = 0;
        while (!Keys.empty()) {
            std::string key = Take();
            if (!IsIdle(key)) return key;
        }
        Flush();
        std::fputs("key script exhausted\n", stderr);
        // No key is left to return, so EndProgram must not come back.
        EndProgram(ExitKeysUsedUp);
    }
    bool HasColor() override { return !NoColorAsked(); }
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
    // A lone \xff byte is a typed character; only one with a count after it is an idle step, hence
    // the size test.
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

Presenter* MakeHeadlessPresenter(const std::string& keyScript, const std::string& screenFile) {
    std::vector<std::string> keys;
    std::string error;
    if (!ParseKeyScript(keyScript, keys, error)) {
        SayOnStderr("Error: " + error);
        std::exit(ExitUsage);
    }
    return new HeadlessPresenter(std::deque<std::string>(keys.begin(), keys.end()), screenFile);
}
