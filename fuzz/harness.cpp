// The shared fuzz harness: see harness.h.
#include "harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>

#include "disk.h"
#include "presenter.h"

namespace {

// Runs a routine inside the fuzzing process. RunRoutine queues the keys in one shared presenter
// and installs it; WaitKey on an empty queue, or Finish, throws RunEnded, which RunRoutine
// catches, while other exceptions pass on to its caller. The file helpers go through
// ScratchDirectory, whose first call makes the directory, enters it and sets the environment;
// later calls return the same path. A failed setup or a broken property aborts the process.
struct FuzzPresenter : Presenter {
    std::deque<std::string> Keys;
    std::string PollKey() override { return ""; }
    std::string WaitKey() override {
        if (Keys.empty()) throw RunEnded{};
        std::string key = Keys.front();
        Keys.pop_front();
        return key;
    }
    bool HasColor() override { return false; }
    // Called on the way out of the program: the run goes back to the target.
    void Finish() override { throw RunEnded{}; }
};

FuzzPresenter& FuzzConsole() {
    static FuzzPresenter presenter;
    return presenter;
}

}  // namespace

void RunRoutine(const std::function<void()>& routine, const std::vector<std::string>& keys) {
    ScratchDirectory();
    // Replaces the queue, so keys an earlier run left unread don't reach this one.
    FuzzConsole().Keys.assign(keys.begin(), keys.end());
    UsePresenter(&FuzzConsole());  // also makes it finish again at the next end
    try {
        routine();
    } catch (const RunEnded&) {}
}

const std::string& ScratchDirectory() {
    static const std::string directory = [] {
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = temporary && *temporary ? temporary : "/tmp";
        pattern += "/fuzzXXXXXX";
        // mkdtemp overwrites the X's in place, so from here on pattern holds the real directory
        // name.
        if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
            std::perror("fuzz scratch directory");
            std::abort();
        }
        setenv("BBSTOOLS_DRIVE_C", pattern.c_str(), 1);
        setenv("BBSTOOLS_CLOCK", "2026-01-02 03:04:05", 1);
        return pattern;
    }();
    return directory;
}

void WriteScratchFile(const std::string& name, std::string_view bytes) {
    std::ofstream file(ScratchDirectory() + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Tested after close, which flushes, so a failed open, write or flush is caught here.
    if (!file) {
        std::perror(name.c_str());
        std::abort();
    }
    ForgetAllDirectories();
}

void RemoveScratchFile(const std::string& name) {
    unlink((ScratchDirectory() + "/" + name).c_str());
    ForgetAllDirectories();
}

std::string_view InputText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

std::vector<std::string_view> InputParts(std::string_view text, char mark) {
    std::vector<std::string_view> parts;
    // The parts are views into the caller's bytes, which must outlive them. "a,,b" cut at ','
    // gives "a", "" and "b"; an empty text gives one empty part, so element 0 exists.
    for (size_t at; (at = text.find(mark)) != std::string_view::npos; text.remove_prefix(at + 1))
        parts.push_back(text.substr(0, at));
    parts.push_back(text);
    return parts;
}

void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}
