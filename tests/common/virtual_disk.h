// An in-memory disk for tests of name resolution and file search: directories
// by host path, each with its entries; it counts how often each is read, and
// a directory in Failures cannot be read, with that error number.
#pragma once
#include "disk.h"

#include <cerrno>
#include <iterator>
#include <map>
#include <string>
#include <vector>

struct VirtualDisk : Disk {
    std::map<std::string, std::vector<DiskEntry>> Directories;
    std::map<std::string, int> Reads;
    std::map<std::string, int> Failures;

    // Each directory by its path alone (a virtual disk has no links), a file
    // by its place in its directory's entries.
    bool Identify(const std::string& hostPath, DiskIdentity& identity, int& error) override {
        auto failure = Failures.find(hostPath);
        auto found = Directories.find(hostPath);
        error = failure != Failures.end()    ? failure->second
                : found == Directories.end() ? ENOENT
                                             : 0;
        if (error == 0)
            identity = {0,
                        static_cast<unsigned long long>(std::distance(Directories.begin(), found))};
        return error == 0 || (error == ENOENT && IdentifyFile(hostPath, identity));
    }
    bool IdentifyFile(const std::string& hostPath, DiskIdentity& identity) const {
        size_t slash = hostPath.find_last_of('/');
        if (slash == std::string::npos) return false;
        auto parent = Directories.find(slash == 0 ? "/" : hostPath.substr(0, slash));
        if (parent == Directories.end()) return false;
        for (size_t i = 0; i < parent->second.size(); ++i)
            if (parent->second[i].Name == hostPath.substr(slash + 1)) {
                identity = {1, i, parent->second[i].IsFile};
                return true;
            }
        return false;
    }
    bool ReadDirectory(const std::string& hostPath, std::vector<DiskEntry>& entries,
                       int& error) override {
        ++Reads[hostPath];
        auto failure = Failures.find(hostPath);
        error = failure != Failures.end() ? failure->second : ENOENT;
        auto found = Directories.find(hostPath);
        if (failure != Failures.end() || found == Directories.end()) return false;
        error = 0;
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
