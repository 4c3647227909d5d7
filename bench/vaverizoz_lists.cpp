// Writes two name-sorted file lists for the vaverizoz benchmark:
//   vaverizoz_lists COUNT SEARCHLIST OWNLIST
// Each list holds COUNT listing lines (CR LF). Of every three names in order the
// first is only in the search list (new), the second in both (a duplicate) and
// the third only in the own list (not found).
#include <cstdio>
#include <cstdlib>

static void WriteLine(std::FILE* file, long number, const char* description) {
    std::fprintf(file, "%08ld.ZIP %8ld  %02ld-%02ld-95  %s %ld\r\n", number, 1000 + number % 900000,
                 1 + number % 12, 1 + number % 28, description, number);
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: vaverizoz_lists COUNT SEARCHLIST OWNLIST\n", stderr);
        return 2;
    }
    const long count = std::atol(argv[1]);
    std::FILE* search = std::fopen(argv[2], "wb");
    std::FILE* own = std::fopen(argv[3], "wb");
    if (!search || !own) {
        std::perror("vaverizoz_lists");
        return 1;
    }
    for (long number = 0; number < count / 2 * 3; ++number) {
        if (number % 3 != 2) WriteLine(search, number, "Board file, uploaded by a caller");
        if (number % 3 != 0) WriteLine(own, number, "My copy");
    }
    return std::fclose(search) == 0 && std::fclose(own) == 0 ? 0 : 1;
}
