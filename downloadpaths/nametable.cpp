// The name table: slots in a power-of-two array at most three quarters full,
// found by linear probing from the hash of the upper-case name; the records in
// blocks of their own.
#include "nametable.h"

#include <cstring>
#include <new>

namespace {

constexpr size_t FirstSlotCount = 1024;
constexpr uint32_t FirstLongName = NameTable::KeyLength + 1;
// A slot: the record number + 1 in its low bits, hash bits above them.
constexpr int RecordBits = 26;
constexpr uint32_t RecordMask = (uint32_t{1} << RecordBits) - 1;

char UpperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A name as the table holds it: the upper-case text, its zero-padded key and
// its hash (FNV-1a with a final mix, so that every bit counts).
struct Probe {
    std::string Upper;
    char Key[NameTable::KeyLength] = {};
    uint64_t Hash = 14695981039346656037ull;

    explicit Probe(std::string_view name) : Upper(name) {
        for (size_t i = 0; i < Upper.size(); ++i) {
            Upper[i] = UpperOf(Upper[i]);
            if (i < NameTable::KeyLength) Key[i] = Upper[i];
            Hash = (Hash ^ static_cast<unsigned char>(Upper[i])) * 1099511628211ull;
        }
        Hash ^= Hash >> 33;
        Hash *= 0xff51afd7ed558ccdull;
        Hash ^= Hash >> 33;
    }
    bool IsLong() const { return Upper.size() > NameTable::KeyLength; }
    // The hash bits a slot keeps (the top ones: the low ones choose the slot).
    uint32_t Tag() const {
        return static_cast<uint32_t>(Hash >> (64 - (32 - RecordBits))) << RecordBits;
    }
};

NameTable::Record& RecordAt(NameTable& table, uint32_t slot) {
    size_t number = (slot & RecordMask) - 1;
    return table.Blocks[number / NameTable::BlockRecords][number % NameTable::BlockRecords];
}

bool Holds(NameTable& table, uint32_t slot, const Probe& probe) {
    if ((slot & ~RecordMask) != probe.Tag()) return false;
    const NameTable::Record& record = RecordAt(table, slot);
    if (std::memcmp(record.Key, probe.Key, NameTable::KeyLength) != 0) return false;
    if (!probe.IsLong()) return record.Name == probe.Upper.size();
    return record.Name >= FirstLongName &&
           table.LongNames[record.Name - FirstLongName] == probe.Upper;
}

// The slot of a name, or the empty slot where it would go.
size_t SlotFor(NameTable& table, const Probe& probe) {
    size_t mask = table.Slots.size() - 1;
    size_t at = probe.Hash & mask;
    while (table.Slots[at] != 0 && !Holds(table, table.Slots[at], probe)) at = (at + 1) & mask;
    return at;
}

// The name a record holds.
std::string_view NameOf(const NameTable& table, const NameTable::Record& record) {
    return record.Name < FirstLongName
               ? std::string_view(record.Key, record.Name)
               : std::string_view(table.LongNames[record.Name - FirstLongName]);
}

// Lays the slots out again, `count` of them.
void Resize(NameTable& table, size_t count) {
    std::vector<uint32_t> old(count, 0);
    old.swap(table.Slots);
    for (uint32_t slot : old)
        if (slot != 0)
            table.Slots[SlotFor(table, Probe(NameOf(table, RecordAt(table, slot))))] = slot;
}

}  // namespace

IndexedFile* FindName(NameTable& table, std::string_view name) {
    if (table.Slots.empty()) return nullptr;
    uint32_t slot = table.Slots[SlotFor(table, Probe(name))];
    return slot == 0 ? nullptr : &RecordAt(table, slot).File;
}

IndexedFile& AddName(NameTable& table, std::string_view name, const IndexedFile& file,
                     bool& added) {
    if (table.Slots.empty()) table.Slots.assign(FirstSlotCount, 0);
    if ((table.Count + 1) * 4 > table.Slots.size() * 3) Resize(table, table.Slots.size() * 2);
    Probe probe(name);
    uint32_t& slot = table.Slots[SlotFor(table, probe)];
    added = slot == 0;
    if (!added) return RecordAt(table, slot).File;
    size_t number = table.Count;
    if (number + 1 > RecordMask) throw std::bad_alloc();  // more names than a slot can number
    if (number % NameTable::BlockRecords == 0)
        table.Blocks.emplace_back(new NameTable::Record[NameTable::BlockRecords]);
    NameTable::Record& record = table.Blocks.back()[number % NameTable::BlockRecords];
    std::memcpy(record.Key, probe.Key, NameTable::KeyLength);
    if (probe.IsLong()) {
        record.Name = FirstLongName + static_cast<uint32_t>(table.LongNames.size());
        table.LongNames.push_back(std::move(probe.Upper));
    } else {
        record.Name = static_cast<uint32_t>(probe.Upper.size());
    }
    record.File = file;
    slot = probe.Tag() | static_cast<uint32_t>(number + 1);
    ++table.Count;
    return record.File;
}
