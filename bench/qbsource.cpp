// Writes a QuickBASIC source for the kestlin benchmark: LINES lines in PROCS
// procedures (SUBs and FUNCTIONs in turn), each between two lines of module
// code, with blanks trailing some lines and one line of 300 characters per
// procedure. Usage: qbsource FILE LINES PROCS
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: qbsource FILE LINES PROCS\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    long lines = std::atol(argv[2]), procs = std::atol(argv[3]);
    long perProc = lines / procs;
    static char buffer[1 << 20];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    auto line = [&](const std::string& text) {
        std::fputs(text.c_str(), out);
        std::fputs("\r\n", out);
    };
    const std::string wide = "  PRINT \"" + std::string(290, '=') + "\"";
    for (long p = 1; p <= procs; ++p) {
        std::string name = std::to_string(p);
        name.insert(0, name.size() < 4 ? 4 - name.size() : 0, '0');
        bool isSub = p % 2 == 1;
        line("' module code before procedure " + name);
        line("COMMON SHARED total%, count%   ");
        line(isSub ? "SUB Proc" + name + " (a%, b$) STATIC" : "FUNCTION Calc" + name + "% (x%)");
        for (long k = 4; k < perProc; ++k) {
            switch (k % 5) {
            case 0: line("  total% = total% + " + std::to_string(k) + "   "); break;
            case 1: line("  LOCATE 10, 20: PRINT \"line\"; " + std::to_string(k)); break;
            case 2: line(k == 7 ? wide : "  IF count% > 3 THEN count% = 0"); break;
            case 3: line("  ' keep the count in range"); break;
            default: line("  count% = count% * 2 + LEN(b$)"); break;
            }
        }
        line(isSub ? "END SUB" : "END FUNCTION");
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
