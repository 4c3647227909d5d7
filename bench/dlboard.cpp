// Writes a board for the download-path benchmarks: DIRS (100) DIR listings holding
// ENTRIES entries in all (with "|" continuation lines), 65 download
// directories holding FILES sparse files of the sizes the listings half
// agree with, GEN\DLPATH.LST naming them on drive U:, and LOOKUP.LST naming
// ENTRIES files, one a line. A tenth of the names are on no disk; some files
// lie in two directories, some are spelled in lower case on the disk.
//   dlboard DIRECTORY ENTRIES FILES [DIRS]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "random.h"

namespace {

constexpr int Directories = 65;
int DirFiles = 100;
const char* const Words[] = {"utility", "archive", "viewer", "game",   "editor",    "BBS",
                             "door",    "QWK",     "mail",   "reader", "shareware", "graphics"};

// The 8.3 name of file number n (numbers from FILES on are on no disk).
std::string FileName(long n) {
    std::string name = "F";
    for (int i = 0; i < 6; ++i, n /= 26) name += static_cast<char>('A' + n % 26);
    return name + "." + Extensions[n % 8];
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

unsigned long long SizeOf(long n) {
    return 1000 + (static_cast<unsigned long long>(n) * 7919) % 3000000;
}

std::FILE* Create(const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        std::exit(1);
    }
    return out;
}

void MakeSparseFile(const std::string& path, unsigned long long size) {
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0 || ftruncate(descriptor, static_cast<off_t>(size)) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    close(descriptor);
}

std::string DirectoryName(int d) {
    char name[8];
    std::snprintf(name, sizeof name, "DL%02d", d);
    return name;
}

void WriteDownloadDirectories(const std::string& top, long files) {
    std::FILE* list = Create(top + "/GEN/DLPATH.LST");
    for (int d = 1; d <= Directories; ++d) {
        mkdir((top + "/DL/" + DirectoryName(d)).c_str(), 0755);
        std::fprintf(list, "U:\\DL\\%s\\\r\n", DirectoryName(d).c_str());
    }
    std::fclose(list);
    for (long n = 0; n < files; ++n) {
        int d = 1 + static_cast<int>(n % Directories);
        std::string name = n % 10 == 3 ? Lower(FileName(n)) : FileName(n);
        MakeSparseFile(top + "/DL/" + DirectoryName(d) + "/" + name, SizeOf(n));
        if (n % 50 == 7 && d < Directories)  // a later copy of another size
            MakeSparseFile(top + "/DL/" + DirectoryName(d + 1) + "/" + FileName(n), SizeOf(n) + 1);
    }
}

// Entry k names file (k * 7919) mod FILES, or every tenth a file on no disk.
long NameOfEntry(long k, long files) { return k % 10 == 9 ? files + k : (k * 7919) % files; }

void WriteListings(const std::string& top, long entries, long files) {
    long k = 0;
    for (int dir = 1; dir <= DirFiles; ++dir) {
        std::FILE* out = Create(top + "/GEN/DIR" + std::to_string(dir));
        std::fputs(
            "\r\n                Benchmark Board\r\n\r\n"
            " File Name      Size     Date                  File Description\r\n"
            "============  =======  ========  ==========================================\r\n"
            "\r\n",
            out);
        long last = entries * dir / DirFiles;
        for (; k < last; ++k) {
            long n = NameOfEntry(k, files);
            unsigned long long listed = Next(2) ? SizeOf(n) : Next(3000000);
            std::fprintf(out, "%-12s %8llu  %02u-%02u-9%u  %s %s\r\n", FileName(n).c_str(), listed,
                         1 + Next(12), 1 + Next(28), Next(7), Words[Next(12)], Words[Next(12)]);
            for (unsigned c = Next(4); c > 0; --c)
                std::fprintf(out, "%31s| %s %s %s\r\n", "", Words[Next(12)], Words[Next(12)],
                             Words[Next(12)]);
        }
        std::fclose(out);
    }
    std::FILE* lookup = Create(top + "/LOOKUP.LST");
    for (long i = 0; i < entries; ++i)
        std::fprintf(lookup, "%s\r\n", FileName(NameOfEntry(i, files)).c_str());
    std::fclose(lookup);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fputs("usage: dlboard DIRECTORY ENTRIES FILES [DIRS]\n", stderr);
        return 2;
    }
    std::string top = argv[1];
    long entries = std::atol(argv[2]), files = std::atol(argv[3]);
    if (argc == 5) DirFiles = std::atoi(argv[4]);
    mkdir(top.c_str(), 0755);
    mkdir((top + "/GEN").c_str(), 0755);
    mkdir((top + "/DL").c_str(), 0755);
    WriteDownloadDirectories(top, files);
    WriteListings(top, entries, files);
    return 0;
}
