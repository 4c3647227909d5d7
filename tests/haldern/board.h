// A small board for haldern's end-to-end tests: HALDERN.CFG, the templates,
// the form and DIR files in the test directory, and runs of the program.
#pragma once
#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e.h"
#include "listing.h"

// The default clock of ProgramRun, as the header fields and the log show it.
constexpr const char* TestDate = "01-02-26";
constexpr const char* TestTime = "03:04";

// A file line with its fields in their columns.
inline std::string FileLine(const std::string& name, long long size, const std::string& date,
                            const std::string& description) {
    std::string sizeText = std::to_string(size);
    return (name + std::string(12, ' ')).substr(0, 12) + " " +
           std::string(sizeText.size() < 8 ? 8 - sizeText.size() : 0, ' ') + sizeText + "  " +
           date + "  " + description;
}

inline std::string Continuation(const std::string& text) {
    return std::string(31, ' ') + "| " + text;
}

// A joined line, as the listing module joins one.
inline std::string Joined(std::string line, const std::vector<std::string>& continuations) {
    for (const std::string& next : continuations) AppendToJoinedLine(line, next);
    return line;
}

// Each code "%X" of a template overwritten by its value, byte for byte.
inline std::string Fill(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [code, value] : values) {
        size_t at = text.find(code);
        if (at != std::string::npos)
            text.replace(at, std::min(value.size(), text.size() - at), value);
    }
    return text;
}

class Board : public ProgramTest {
protected:
    // The header template of every DIR: three lines, the codes at fixed bytes.
    const std::string Template = CrLf({"DIR %D  %N                              ",
                                       "%,--- files, %@------- bytes, updated %------- %:---",
                                       "=============================================="});
    // The form of the bulletin: DIR lines, a text line and a total line.
    const std::string Form =
        CrLf({"File areas of the test board", "  1 Utilities      #####  ###,###,###",
              "  2 Games          #####  ###,###,###", "    All areas      #####  ###,###,###"});

    void SetUp() override {
        ProgramTest::SetUp();
        WriteConfig();
        WriteFile("HEADERS.HDR", Template);
        WriteFile("HEADERS.MST", CrLf({"Grand total: %,--- files, %@--------- bytes"}));
        WriteFile("HEADERS.FRM", Form);
    }

    // HALDERN.CFG of a board whose files all lie in the test directory.
    void WriteConfig(int first = 1, int last = 2, int headerLines = 3) const {
        WriteFile("HALDERN.CFG", CrLf({"DIR", "DIR9", "BLT1", "DIRSLIST", "NEWLIST", "NEWS",
                                       Integer(first), Integer(last), Integer(headerLines)}));
    }
    static std::string Integer(int n) { return (n < 0 ? "" : " ") + std::to_string(n) + " "; }

    // A DIR file: the template as its header, then the listing lines.
    void WriteDir(int n, const std::vector<std::string>& lines) const {
        WriteFile("DIR" + std::to_string(n), Template + CrLf(lines));
    }
    // The header the template gives for these totals, date and time of the test clock.
    std::string FilledHeader(int n, const std::string& name, const std::string& count,
                             const std::string& bytes) const {
        std::string number = n < 10 ? " " + std::to_string(n) : std::to_string(n);
        return Fill(Template, {{"%D", number},
                               {"%N", name},
                               {"%,", count},
                               {"%@", bytes},
                               {"%-", TestDate},
                               {"%:", TestTime}});
    }

    RunResult Haldern(const std::vector<std::string>& args, const std::string& keys = "",
                      const Environment& env = {}) const {
        return Run({.Program = "haldern", .Args = args, .Keys = keys, .Env = env});
    }

    // The lines of HEADERS.ERR with their date and time ("MM-DD-YYYY - HH:MM:SS -- ")
    // taken off; the simulated clock moves only in tones and pauses.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::istringstream log(ReadFile("HEADERS.ERR"));
        const std::string shape = "00-00-0000 - 00:00:00 -- ";
        for (std::string line; std::getline(log, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            bool dated = line.size() >= shape.size();
            for (size_t i = 0; dated && i < shape.size(); ++i)
                dated = shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0
                                        : line[i] == shape[i];
            lines.push_back(dated ? line.substr(shape.size()) : "UNDATED " + line);
        }
        return lines;
    }
};
