// The download chooser's end-to-end fixture: a listing in a test directory,
// the dialogue answered by a key script, and the screen file taken apart.
#pragma once
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "chooser.h"
#include "e2e.h"

// The dialogue up to the first page: terminal, a configuration typed in (not
// saved), no "Append?" (the script is new), new dates.
struct Dialogue {
    char Terminal = '3';
    std::string Listing = "LIST";
    std::string Script = "DL.SCR";
    std::string DirectoryFile = "MY.DIR";
    std::string Protocol = "Z";
    std::string AppendAnswer;  // "Y" or "N" when the script exists
    bool KeepOldDates = false;
};

class VornicTest : public ProgramTest {
protected:
    std::string DialogueKeys(const Dialogue& d = {}) const {
        return std::string(1, d.Terminal) + "{ENTER}" + d.Listing + "{ENTER}" + d.Script +
               "{ENTER}" + d.DirectoryFile + "{ENTER}" + d.Protocol + "{ENTER}N" + d.AppendAnswer +
               (d.KeepOldDates ? "Y" : "N");
    }
    // A whole run: the dialogue, the browser keys, then "End Session? Yes" and
    // the log-off answer.
    RunResult Session(const std::string& browserKeys, const Dialogue& d = {},
                      const std::string& logOff = "N", Environment env = {}) const {
        return Run({.Program = "vornic",
                    .Keys = DialogueKeys(d) + browserKeys + "Y" + logOff,
                    .Env = std::move(env)});
    }
    void RemoveFiles(const std::vector<std::string>& names) const {
        for (const auto& name : names) std::remove(PathOf(name).c_str());
    }
    // A run left at the first page (the key script ends there: status 3).
    RunResult FirstPage(const std::string& browserKeys, const Dialogue& d = {}) const {
        return Run({.Program = "vornic", .Keys = DialogueKeys(d) + browserKeys});
    }
};

// The glyphs of one text row of a screen file (1-based row), one per column.
inline std::vector<std::string> RowGlyphs(const std::string& screen, int row) {
    std::string text = ScreenText(screen).at(row - 1);
    std::vector<std::string> glyphs;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = text[i];
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        glyphs.push_back(text.substr(i, length));
        i += length;
    }
    return glyphs;
}

// Columns first..last of a screen row as text.
inline std::string RowText(const std::string& screen, int row, int first = 1, int last = 80) {
    std::vector<std::string> glyphs = RowGlyphs(screen, row);
    std::string text;
    for (int column = first; column <= last && column <= static_cast<int>(glyphs.size()); ++column)
        text += glyphs[column - 1];
    return text;
}

// The attribute of a cell as two hexadecimal digits ("2F": white on green).
inline std::string CellAttribute(const std::string& screen, int row, int column) {
    std::istringstream lines(screen);
    std::string line;
    for (int n = 0; n < 26 + row && std::getline(lines, line);) ++n;
    return line.substr((column - 1) * 2, 2);
}

// A file line: name, size, date and description in their columns.
inline std::string FileLine(const std::string& name, long size, const std::string& date,
                            const std::string& description) {
    char line[256];
    std::snprintf(line, sizeof line, "%-12s %8ld  %-8s%s", name.c_str(), size, date.c_str(),
                  description.c_str());
    return line;
}

// n entries FILE01.ZIP ... of 1,000 bytes each, numbered from `first`.
inline std::vector<std::string> NumberedEntries(int n, int first = 1) {
    std::vector<std::string> lines;
    for (int i = first; i < first + n; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "FILE%02d.ZIP", i);
        lines.push_back(FileLine(name, 1000, "01-01-90", "Entry " + std::to_string(i)));
    }
    return lines;
}
