// Runs of kestlin in a test directory: sources written with CR LF, command-line
// runs with or without CMDLINE.INF, and interactive runs from a key script.
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e.h"

using Lines = std::vector<std::string>;
using FileMap = std::map<std::string, Lines>;  // file name -> its lines

class KestlinTest : public ProgramTest {
protected:
    void WriteLines(const std::string& name, const Lines& lines) const {
        WriteFile(name, CrLf(lines));
    }

    // A control file MASTER.MGF listing the sources.
    void WriteControlFile(const std::string& master, const Lines& sources) const {
        Lines lines{" " + std::to_string(sources.size()) + " "};
        lines.insert(lines.end(), sources.begin(), sources.end());
        lines.push_back("");
        WriteLines(master + ".MGF", lines);
    }

    // CMDLINE.INF: the header line, then combined, auto naming, granules,
    // seconds, slow down and listing.
    void WriteCmdLine(const std::string& header,
                      const std::string& items = "-1,-1,-1,0,0,0") const {
        WriteLines("CMDLINE.INF", {header, items});
    }

    RunResult RunCommandLine(const std::string& master, const std::string& keys = "",
                             const Environment& env = {}) const {
        ProgramRun run{"kestlin", {master}};
        run.Keys = keys;
        run.Env = env;
        return Run(run);
    }

    RunResult RunInteractive(const std::string& keys, const Environment& env = {}) const {
        ProgramRun run{"kestlin", {}};
        run.Keys = keys;
        run.Env = env;
        return Run(run);
    }

    // The names of the files in the test directory, less those of the runs.
    std::set<std::string> FileNames() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Directory)) {
            std::string name = entry.path().filename().string();
            if (name != ".out" && name != ".err" && name != ".in" && name != ".screen")
                names.insert(name);
        }
        return names;
    }

    void ExpectFile(const std::string& name, const Lines& lines) const {
        ASSERT_TRUE(Exists(name)) << name << " missing";
        EXPECT_EQ(ReadFile(name), CrLf(lines)) << name;
    }
};

inline bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
