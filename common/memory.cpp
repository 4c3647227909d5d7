// Free memory figures: /proc/meminfo where the host has it, else the free pages.
#include "memory.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// A "Name: value kB" figure of /proc/meminfo in bytes; -1 when absent.
long long MemInfoBytes(const std::string& field) {
    std::ifstream info("/proc/meminfo");
    std::string line;
    while (std::getline(info, line)) {
        if (line.compare(0, field.size() + 1, field + ":") != 0) continue;
        std::istringstream value(line.substr(field.size() + 1));
        long long kilobytes = -1;
        value >> kilobytes;
        return kilobytes < 0 ? -1 : kilobytes * 1024;
    }
    return -1;
}

long long FreePages() {
#ifdef _SC_AVPHYS_PAGES
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long size = sysconf(_SC_PAGESIZE);
    if (pages > 0 && size > 0) return static_cast<long long>(pages) * size;
#endif
    return 0;
}

}  // namespace

long long AvailableMemoryBytes() {
    long long bytes = MemInfoBytes("MemAvailable");
    return bytes >= 0 ? bytes : FreeMemoryBytes();
}

long long FreeMemoryBytes() {
    long long bytes = MemInfoBytes("MemFree");
    return bytes >= 0 ? bytes : FreePages();
}
