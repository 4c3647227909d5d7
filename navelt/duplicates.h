// The search of a sorted catalog for neighbouring lines that begin alike.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "files.h"

constexpr size_t PeriodModeSetting = 9;  // a length of 9 compares up to a digit or period
constexpr const char* DuplicateFileName = "LISTING.DUP";

// The run-wide state: the command line's choices and the catalog.
struct DuplicateRun {
    std::string CatalogName;
    size_t Length = 4;  // characters compared
    bool PeriodMode = false;
    TextFile Catalog;
};

// The characters to compare for a pair, taken from its previous line.
size_t PeriodModeLength(std::string_view line);
// The first n characters of both lines are equal (shorter lines compared whole).
bool LinesMatch(std::string_view previous, std::string_view current, size_t n);
// Opens the catalog and shows every matching pair for the sysop to mark.
void FindDuplicates(DuplicateRun& run);
