// Writes a catalog for the duplicate finder: LINES file lines sorted by name,
// no two neighbours alike in their first WIDTH characters (4 by default, at
// most 6; a wider one holds more lines).
//   catalog FILE LINES [WIDTH]
#include <cstdio>
#include <cstdlib>

namespace {

const char Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: catalog FILE LINES [WIDTH]\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    long lines = std::atol(argv[2]);
    int width = argc == 4 ? std::atoi(argv[3]) : 4;
    long most = 1;
    for (int i = 0; i < width; ++i) most *= 36;
    if (out == nullptr || lines < 0 || width < 1 || width > 6 || lines > most) {
        std::fputs("catalog: cannot write that catalog\n", stderr);
        return 1;
    }
    for (long i = 0; i < lines; ++i) {
        // The first WIDTH characters count up in base 36, so the names sort.
        char name[16];
        long rest = i;
        for (int at = width - 1; at >= 0; --at, rest /= 36) name[at] = Digits[rest % 36];
        std::snprintf(name + width, sizeof name - width, "%c%c.ZIP", Digits[10 + i * 7 % 26],
                      Digits[10 + i * 11 % 26]);
        std::fprintf(out,
                     "%-12s %8ld  %02ld-%02ld-9%ld  Catalog entry number %ld of the benchmark\r\n",
                     name, i * 37 % 3000000, 1 + i % 12, 1 + i % 28, i % 7, i);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
