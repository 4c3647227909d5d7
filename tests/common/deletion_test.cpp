// DEL made by the program: what fits a name or a pattern in one directory,
// read-only files refused.
#include "deletion.h"
#include "disk.h"
#include "e2e.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

class DeletionTest : public ProgramTest {
protected:
    // A fresh directory D: three files (C.TXT read-only), a hidden file and a
    // directory whose name fits *.ZIP.
    void MakeFiles() const {
        std::filesystem::remove_all(PathOf("D"));
        ForgetAllDirectories();
        for (const char* name : {"D/A.ZIP", "D/b.zip", "D/C.TXT", "D/.HIDDEN.ZIP", "D/SUB.ZIP/X"})
            WriteFile(name, "x");
        chmod(PathOf("D/C.TXT").c_str(), 0444);
    }
    std::vector<DeletedFile> Delete(const std::string& name) const {
        return DeleteMatchingFiles(PathOf("D") + "\\" + name);
    }
};

std::vector<std::pair<std::string, DeleteOutcome>> Outcomes(const std::vector<DeletedFile>& files) {
    std::vector<std::pair<std::string, DeleteOutcome>> outcomes;
    for (const DeletedFile& file : files) outcomes.emplace_back(file.Name, file.Outcome);
    return outcomes;
}

TEST_F(DeletionTest, WhatFitsIsDeletedOrRefused) {
    using Outcome = std::vector<std::pair<std::string, DeleteOutcome>>;
    struct Case {
        const char* name;
        Outcome outcomes;
    } cases[] = {
        {"B.ZIP", {{"b.zip", DeleteOutcome::Deleted}}},       // without regard to case
        {"C.TXT", {{"C.TXT", DeleteOutcome::AccessDenied}}},  // read-only
        {"*.ZIP", {{"A.ZIP", DeleteOutcome::Deleted}, {"b.zip", DeleteOutcome::Deleted}}},
        {"*.*",
         {{"A.ZIP", DeleteOutcome::Deleted},
          {"b.zip", DeleteOutcome::Deleted},
          {"C.TXT", DeleteOutcome::AccessDenied}}},
        {"NONE.ZIP", {}},
        {"SUB.ZIP", {}},  // a directory is no file
        {".HIDDEN.ZIP", {}},
    };
    for (const Case& c : cases) {
        MakeFiles();
        EXPECT_EQ(Outcomes(Delete(c.name)), c.outcomes) << c.name;
        for (const auto& [name, outcome] : c.outcomes)
            EXPECT_EQ(Exists("D/" + name), outcome != DeleteOutcome::Deleted) << name;
        EXPECT_TRUE(Exists("D/SUB.ZIP/X"));
        EXPECT_TRUE(Exists("D/.HIDDEN.ZIP"));
    }
}

}  // namespace
