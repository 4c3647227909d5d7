// Writes a large board for the benchmarks: N DIR files of about M entries each
// (9-line header, 8.3 names, sizes, dates, "|" continuation lines at column 32),
// or one listing of a given size.
//   genboard DIRECTORY DIRS BYTES_PER_DIR
#include <cstdio>
#include <cstdlib>
#include <string>

#include "random.h"

namespace {

// Fills numbered DIR files with random catalog entries. main gives every file the same byte
// target, and WriteDir writes a fixed header, then entries with their continuation lines until the
// target is reached. Names, sizes, dates and the words drawn from this table all come from Next.
const char* const Words[] = {"utility",   "archive",  "viewer", "game",   "editor",
                             "BBS",       "door",     "QWK",    "mail",   "reader",
                             "shareware", "graphics", "sound",  "driver", "menu",
                             "library",   "source",   "Pascal", "BASIC",  "text"};

std::string Description(int words) {
    std::string text;
    for (int i = 0; i < words; ++i) {
        if (i) text += ' ';
        // The bound 20 is the number of entries in Words, so the two must change together.
        text += Words[Next(20)];
    }
    return text;
}

void WriteDir(const std::string& path, long long bytes) {
    // Binary mode keeps the explicit "\r\n" endings as written on every platform.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fputs(
        "\r\n                Benchmark Board\r\n\r\n            Generated listing\r\n"
        "                        0 files using 0 bytes\r\n\r\n"
        " File Name      Size     Date                  File Description\r\n"
        "============  =======  ========  ==========================================\r\n"
        "\r\n",
        out);
    long long written = 0;
    // The header is not counted, and the test comes only before an entry, so a file ends somewhat
    // above the target; a target of 0 leaves just the header.
    while (written < bytes) {
        char name[16];
        // Gives 3 to 8 letters, which with the terminator fit easily in name.
        int length = 3 + static_cast<int>(Next(6));
        for (int i = 0; i < length; ++i) name[i] = static_cast<char>('A' + Next(26));
        name[length] = 0;
        char line[160];
        // Days stop at 28 so that each is valid in every month. With a 12-character name the
        // description starts in column 34, and seven words of nine letters make a line of 104
        // characters, within the 160 of the buffer.
        int n = std::snprintf(line, sizeof line, "%-12s %8u  %02u-%02u-9%u  %s\r\n",
                              (std::string(name) + "." + Extensions[Next(8)]).c_str(),
                              Next(3000000), 1 + Next(12), 1 + Next(28), Next(7),
                              Description(3 + static_cast<int>(Next(5))).c_str());
        std::fputs(line, out);
        written += n;
        // The count, 0 to 3, is drawn once per entry.
        for (unsigned c = Next(4); c > 0; --c) {
            // The 31 blanks put the bar in column 32 and its text in column 34, under the
            // description.
            n = std::snprintf(line, sizeof line, "%31s| %s\r\n", "",
                              Description(2 + static_cast<int>(Next(6))).c_str());
            std::fputs(line, out);
            written += n;
        }
    }
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: genboard DIRECTORY DIRS BYTES_PER_DIR\n", stderr);
        return 2;
    }
    std::string directory = argv[1];
    int dirs = std::atoi(argv[2]);
    long long bytes = std::atoll(argv[3]);
    // The directory must already exist, since a failed open ends the program.
    for (int d = 1; d <= dirs; ++d) WriteDir(directory + "/DIR" + std::to_string(d), bytes);
    return 0;
}
