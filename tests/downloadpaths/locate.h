// The search of the download directories called directly on directories made
// in the test (drive U: mapped to U/ of the test directory).
#pragma once
#include "board.h"
#include "disk.h"
#include "downloadpaths.h"

#include <cstdlib>
#include <string>
#include <vector>

class LocateTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        setenv("BBSTOOLS_DRIVE_U", PathOf("U").c_str(), 1);
        ForgetAllDirectories();
    }
    void TearDown() override {
        unsetenv("BBSTOOLS_DRIVE_U");
        BoardTest::TearDown();
    }
    static DownloadPathList ListOf(const std::vector<std::string>& entries) {
        DownloadPathList list;
        list.Entries = entries;
        list.Count = static_cast<int>(entries.size());
        list.Last = list.Count - 1;
        return list;
    }
};
