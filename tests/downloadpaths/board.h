// A board for the download-path tools: GEN\DLPATH.LST naming directories of
// drive U:, which maps to U/ of the test directory, and files of exact sizes.
#pragma once
#include "e2e.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class BoardTest : public ProgramTest {
protected:
    void WritePaths(const std::vector<std::string>& entries) const {
        WriteFile("GEN/DLPATH.LST", CrLf(entries));
    }
    // A file of that many bytes (sparse), its directories made as needed.
    void MakeFileOfSize(const std::string& name, unsigned long long size) const {
        WriteFile(name, "");
        std::filesystem::resize_file(PathOf(name), size);
    }
    // Names of the files below a directory of the test, relative to it (the
    // files of the runs themselves, .out and the like, left out).
    std::vector<std::string> FilesBelow(const std::string& directory) const {
        std::vector<std::string> names;
        std::string root = PathOf(directory);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            std::string name = std::filesystem::relative(entry.path(), root).string();
            if (name[0] != '.') names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs a tool of the board from the test directory, drive U: mapped.
    RunResult RunTool(ProgramRun run) const {
        run.Env.emplace_back("BBSTOOLS_DRIVE_U", PathOf("U"));
        return Run(run);
    }
};
