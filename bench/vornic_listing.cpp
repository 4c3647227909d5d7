// A captured listing for the download chooser's benchmark: a 9-line header,
// then entries in name order (F0000001.ZIP ...), every fourth one followed by
// a continuation line as the chooser joins it (" | ..."), LINES lines in all.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vornic_listing LINES FILE\n");
        return 2;
    }
    long lines = std::atol(argv[1]);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) return 1;
    static char buffer[1 << 20];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    long written = 0;
    for (; written < 9 && written < lines; ++written)
        std::fprintf(out, written == 4 ? "        %ld lines of generated entries\r\n" : "\r\n",
                     lines);
    for (long entry = 1; written < lines; ++entry) {
        std::fprintf(out, "F%07ld.ZIP  %8ld  %02ld-%02ld-9%ld  Generated entry number %ld\r\n",
                     entry, 1000 + entry * 37 % 900000, entry % 12 + 1, entry % 28 + 1, entry % 10,
                     entry);
        if (++written < lines && entry % 4 == 0) {
            std::fprintf(out, " | continued description of entry %ld\r\n", entry);
            ++written;
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
