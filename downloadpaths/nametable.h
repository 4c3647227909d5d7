// A table of file names without regard to case, by open addressing: a name is
// found among hundreds of thousands in one flat slot array, names of up to 12
// characters (every 8.3 name) kept in their slot, so a search touches one
// place in memory.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The first file of a name, over all directories in list order.
struct IndexedFile {
    int32_t Index = 0;             // the entry of the list it was found through
    bool SeveralSpellings = false; // that directory holds it in more than one case
    unsigned long long Size = 0;
};

struct NameTable {
    static constexpr size_t KeyLength = 12;
    struct Slot {
        char Key[KeyLength];  // the upper-case name, zero-padded (its start when longer)
        uint32_t Name;        // 0 empty; 1-12 the length; 13 + n: LongNames[n]
        IndexedFile File;
    };
    std::vector<Slot> Slots;  // a power of two of them, at most half used
    std::vector<std::string> LongNames;  // upper-case names of more than 12 characters
    size_t Count = 0;
};

// Room for that many names without growing.
void ReserveNames(NameTable& table, size_t count);
// The file of a name in any case; nullptr when the table lacks it.
IndexedFile* FindName(NameTable& table, std::string_view name);
// The file of a name, added as `file` when the table lacks it (`added` says so).
IndexedFile& AddName(NameTable& table, std::string_view name, const IndexedFile& file, bool& added);
