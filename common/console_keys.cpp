// The key script of test runs: characters stand for themselves, braces name keys.
#include <cstdlib>
#include <map>

#include "console_keys.h"

namespace {

// Turns a key script into the strings the program reads as keys: one byte for a character or
// control key, a zero byte and a scan code for a cursor or function key. The parser passes over
// the script once, left to right, and looks names in braces up in a table built at first use.
// Names match exactly, capitals included.
std::string Scan(char code) { return std::string(1, '\0') + code; }

const std::map<std::string, std::string>& NamedKeys() {
    static const std::map<std::string, std::string> keys = [] {
        std::map<std::string, std::string> k = {
            {"ENTER", "\r"},     {"ESC", "\x1b"},     {"BS", "\b"},        {"TAB", "\t"},
            {"UP", Scan('H')},   {"DOWN", Scan('P')}, {"LEFT", Scan('K')}, {"RIGHT", Scan('M')},
            {"HOME", Scan('G')}, {"END", Scan('O')},  {"PGUP", Scan('I')}, {"PGDN", Scan('Q')},
            {"INS", Scan('R')},  {"DEL", Scan('S')},
        };
        for (int n = 1; n <= 10; ++n) {
            std::string name = "F";
            name += std::to_string(n);
            // The codes run on from ';' (59), so F1 gets 59 and F10 gets 68.
            k[name] = Scan(static_cast<char>(';' + n - 1));
        }
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            std::string name = "CTRL-";
            name += letter;
            // CTRL-A is 1 and CTRL-Z is 26, which makes {CTRL-M} (13) the same key as {ENTER}.
            k[name] = std::string(1, static_cast<char>(letter - 'A' + 1));
        }
        return k;
    }();
    return keys;
}

}  // namespace

// Keys are appended to the caller's vector, and those read before an error stay in it when false
// is returned.
bool ParseKeyScript(std::string_view script, std::vector<std::string>& keys, std::string& error) {
    for (size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (c != '{') {
            keys.emplace_back(1, c);
            continue;
        }
        // Tested before the search for a closing brace, so "{{F1}" types the four characters {F1}
        // and names no key.
        if (i + 1 < script.size() && script[i + 1] == '{') {
            keys.emplace_back("{");
            ++i;
            continue;
        }
        size_t close = script.find('}', i);
        if (close == std::string_view::npos) {
            error = "unclosed { in BBSTOOLS_KEYS";
            return false;
        }
        std::string name(script.substr(i + 1, close - i - 1));
        // The loop's own step then moves past the closing brace.
        i = close;
        if (name.rfind("IDLE ", 0) == 0) {
            char* end = nullptr;
            long count = std::strtol(name.c_str() + 5, &end, 10);
            // The count must reach the end of the name: {IDLE 5} passes, {IDLE 5x} stops at the x
            // and is refused.
            if (*end != '\0' || count < 0) {
                error = "bad {" + name + "} in BBSTOOLS_KEYS";
                return false;
            }
            std::string idle = "\xff";
            idle += std::to_string(count);
            keys.push_back(idle);
            continue;
        }
        auto found = NamedKeys().find(name);
        if (found == NamedKeys().end()) {
            error = "unknown key {" + name + "} in BBSTOOLS_KEYS";
            return false;
        }
        keys.push_back(found->second);
    }
    return true;
}
