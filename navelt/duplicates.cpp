// Neighbouring catalog lines are compared by their first characters; the
// sysop marks the line of a matching pair to print and keep in LISTING.DUP.
#include "duplicates.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console.h"
#include "filesearch.h"
#include "keyboard.h"
#include "listing.h"
#include "printer.h"
#include "runtime.h"

namespace {

constexpr size_t PeriodModeScan = 8;  // positions searched for a digit or period

bool IsDigitOrPeriod(char c) { return c == '.' || (c >= '0' && c <= '9'); }

// The bytes at `at` as one number, to compare many characters at once.
template <typename Word>
Word WordAt(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

void CheckCatalog(const DuplicateRun& run) {
    if (!FileCanBeRead(run.CatalogName)) {
        PrintLine(run.CatalogName + " - not found!");
        EndProgram(ExitFailed);
    }
    if (NamesSameFile(run.CatalogName, DuplicateFileName))
        FatalError(run.CatalogName + " is " + DuplicateFileName +
                   " itself; marked lines cannot be appended to the catalog");
}

// Each marked line is appended and the file closed again at once, so that no
// mark is lost however the run ends.
void AppendDuplicate(std::string_view line) {
    TextFile file;
    OpenTextFile(file, DuplicateFileName, TextMode::Append);
    WriteTextLine(file, line);
    CloseTextFile(file);
}

void MarkLine(std::string_view line) {
    PrinterLine(std::string(line));
    AppendDuplicate(line);
}

void ShowMatch(std::string_view previous, std::string_view current) {
    PrintLine(std::string(79, '-'));
    PrintLine(previous);
    PrintLine(current);
    Print("1 to print line 1 - 2 to print line 2 - ESC to End - other to continue");
    Locate(CursorRow(), 1);
    std::string key = WaitKey();
    if (key == "1")
        MarkLine(previous);
    else if (key == "2")
        MarkLine(current);
    else if (key == "\x1b")
        EndProgram(ExitDone);
}

// The catalog's first line, then its first line above blank, start the pairs.
// Lines are compared where they lie in the read buffer; none is copied.
void CompareNeighbours(DuplicateRun& run) {
    std::string_view previous, current;
    if (!ReadTextLineView(run.Catalog, previous)) return;
    do {
        if (!ReadTextLineView(run.Catalog, current, &previous)) return;
    } while (!StartsAboveBlank(current));
    TextFile created;  // LISTING.DUP exists from here on, empty when nothing is marked
    OpenTextFile(created, DuplicateFileName, TextMode::Append);
    CloseTextFile(created);
    do {
        size_t n = run.PeriodMode ? PeriodModeLength(previous) : run.Length;
        if (LinesMatch(previous, current, n)) ShowMatch(previous, current);
        previous = current;
    } while (ReadTextLineView(run.Catalog, current, &previous));
}

}  // namespace

size_t PeriodModeLength(std::string_view line) {
    size_t n = PeriodModeSetting;
    for (size_t p = 1; p <= PeriodModeScan; ++p) {
        if (p > line.size() || IsDigitOrPeriod(line[p - 1])) {
            n = p;
            break;
        }
    }
    if (n != 1) return n;
    size_t period = line.find('.');
    return period == std::string_view::npos ? 0 : period + 1;
}

// The first n characters of both (the whole line where it is shorter) agree.
// Most neighbours differ within their first few characters, which are
// compared eight or four at once, with no loop whose end the processor must
// guess.
bool LinesMatch(std::string_view previous, std::string_view current, size_t n) {
    size_t length = std::min(n, previous.size());
    if (length != std::min(n, current.size())) return false;
    const char *a = previous.data(), *b = current.data();
    size_t i = 0;
    for (; i + 8 <= length; i += 8)
        if (WordAt<uint64_t>(a + i) != WordAt<uint64_t>(b + i)) return false;
    if (i + 4 <= length) {
        if (WordAt<uint32_t>(a + i) != WordAt<uint32_t>(b + i)) return false;
        i += 4;
    }
    for (; i < length; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

void FindDuplicates(DuplicateRun& run) {
    CheckCatalog(run);
    OpenTextFile(run.Catalog, run.CatalogName, TextMode::Input);
    CompareNeighbours(run);
    CloseTextFile(run.Catalog);
}
