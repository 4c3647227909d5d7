// An in-memory disk for tests of name resolution and file search: directories
// by host path, each with its entries; it counts how often each is read.
#pragma once
#include "disk.h"

#include <map>
#include <string>
#include <vector>

struct VirtualDisk : Disk {
    std::map<std::string, std::vector<DiskEntry>> Directories;
    std::map<std::string, int> Reads;

    bool ReadDirectory(const std::string& hostPath, std::vector<DiskEntry>& entries) override {
        ++Reads[hostPath];
        auto found = Directories.find(hostPath);
        if (found == Directories.end()) return false;
        entries = found->second;
        return true;
    }
    void AddFile(const std::string& directory, const std::string& name, unsigned long long size = 0,
                 long long modified = 0) {
        Directories[directory].push_back({name, false, true, size, modified});
    }
    // A directory entry in its parent, and the directory itself.
    void AddDirectory(const std::string& parent, const std::string& name) {
        Directories[parent].push_back({name, true, false, 0, 0});
        Directories[parent == "/" ? "/" + name : parent + "/" + name];
    }
};
