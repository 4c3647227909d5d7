// Writes a catalog for the duplicate finder: LINES file lines sorted by name,
// no two neighbours alike in their first four characters.
//   catalog FILE LINES
#include <cstdio>
#include <cstdlib>

namespace {

const char Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr long MostLines = 36L * 36 * 36 * 36;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: catalog FILE LINES\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    long lines = std::atol(argv[2]);
    if (out == nullptr || lines < 0 || lines > MostLines) {
        std::fputs("catalog: cannot write that catalog\n", stderr);
        return 1;
    }
    for (long i = 0; i < lines; ++i) {
        // The first four characters count up in base 36, so the names sort.
        char name[16];
        std::snprintf(name, sizeof name, "%c%c%c%c%c%c.ZIP", Digits[i / 46656 % 36],
                      Digits[i / 1296 % 36], Digits[i / 36 % 36], Digits[i % 36],
                      Digits[10 + i * 7 % 26], Digits[10 + i * 11 % 26]);
        std::fprintf(out, "%-12s %8ld  %02ld-%02ld-9%ld  Catalog entry number %ld of the benchmark\r\n",
                     name, i * 37 % 3000000, 1 + i % 12, 1 + i % 28, i % 7, i);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
