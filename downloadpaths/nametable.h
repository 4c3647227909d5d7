// A table of file names without regard to case: a name is found among
// millions in one flat array of 4-byte slots (open addressing, linear probing),
// each the place of its record plus a few bits of its hash, so that most probes
// of other names are told apart without touching their records. Records of 28
// bytes, names of up to 12 characters (every 8.3 name) kept in them, lie in
// blocks that never move: a table of a million names takes under 40 MB.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The first file of a name, over all directories in list order.
struct IndexedFile {
    int32_t Index = 0;              // the entry of the list it was found through
    uint32_t SizeHigh : 31;         // the size, in two parts so that the record packs
    uint32_t SeveralSpellings : 1;  // that directory holds it in more than one case
    uint32_t SizeLow = 0;

    IndexedFile(int32_t index = 0, unsigned long long size = 0)
        : Index(index),
          SizeHigh(static_cast<uint32_t>(size >> 32) & 0x7FFFFFFFu),
          SeveralSpellings(0),
          SizeLow(static_cast<uint32_t>(size)) {}
    unsigned long long Size() const {
        return (static_cast<unsigned long long>(SizeHigh) << 32) | SizeLow;
    }
};

struct NameTable {
    static constexpr size_t KeyLength = 12;
    static constexpr size_t BlockRecords = size_t{1} << 12;
    struct Record {
        char Key[KeyLength];  // the upper-case name, zero-padded (its start when longer)
        uint32_t Name;        // 1-12 the length; 13 + n: LongNames[n]
        IndexedFile File;
    };
    std::vector<uint32_t> Slots;                    // 0 empty, else hash bits and record number + 1
    std::vector<std::unique_ptr<Record[]>> Blocks;  // BlockRecords records each
    std::vector<std::string> LongNames;             // upper-case names of more than 12 characters
    size_t Count = 0;
};

// The file of a name in any case; nullptr when the table lacks it.
IndexedFile* FindName(NameTable& table, std::string_view name);
// The file of a name, added as `file` when the table lacks it (`added` says so).
IndexedFile& AddName(NameTable& table, std::string_view name, const IndexedFile& file, bool& added);
