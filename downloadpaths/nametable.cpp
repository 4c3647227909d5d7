// The name table: slots in a power-of-two array at most half full, found by
// linear probing from the hash of the upper-case name.
#include "nametable.h"

#include <cstring>

namespace {

constexpr size_t FirstSlotCount = 1024;
constexpr uint32_t FirstLongName = NameTable::KeyLength + 1;

char UpperOf(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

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
};

bool Holds(const NameTable& table, const NameTable::Slot& slot, const Probe& probe) {
    if (std::memcmp(slot.Key, probe.Key, NameTable::KeyLength) != 0) return false;
    if (!probe.IsLong()) return slot.Name == probe.Upper.size();
    return slot.Name >= FirstLongName && table.LongNames[slot.Name - FirstLongName] == probe.Upper;
}

// The slot of a name, or the empty slot where it would go.
size_t SlotFor(const NameTable& table, const Probe& probe) {
    size_t mask = table.Slots.size() - 1;
    size_t at = probe.Hash & mask;
    while (table.Slots[at].Name != 0 && !Holds(table, table.Slots[at], probe)) at = (at + 1) & mask;
    return at;
}

// Lays the names out again in `count` slots.
void Resize(NameTable& table, size_t count) {
    std::vector<NameTable::Slot> old(count, NameTable::Slot{});
    old.swap(table.Slots);
    for (const NameTable::Slot& slot : old) {
        if (slot.Name == 0) continue;
        std::string_view name = slot.Name < FirstLongName ? std::string_view(slot.Key, slot.Name)
                                                          : table.LongNames[slot.Name - FirstLongName];
        table.Slots[SlotFor(table, Probe(name))] = slot;
    }
}

}  // namespace

void ReserveNames(NameTable& table, size_t count) {
    size_t slots = table.Slots.empty() ? FirstSlotCount : table.Slots.size();
    while (slots < count * 2) slots *= 2;
    if (slots > table.Slots.size()) Resize(table, slots);
}

IndexedFile* FindName(NameTable& table, std::string_view name) {
    if (table.Slots.empty()) return nullptr;
    NameTable::Slot& slot = table.Slots[SlotFor(table, Probe(name))];
    return slot.Name == 0 ? nullptr : &slot.File;
}

IndexedFile& AddName(NameTable& table, std::string_view name, const IndexedFile& file, bool& added) {
    if ((table.Count + 1) * 2 > table.Slots.size()) ReserveNames(table, table.Count * 2 + 1);
    Probe probe(name);
    NameTable::Slot& slot = table.Slots[SlotFor(table, probe)];
    added = slot.Name == 0;
    if (!added) return slot.File;
    std::memcpy(slot.Key, probe.Key, NameTable::KeyLength);
    if (probe.IsLong()) {
        slot.Name = FirstLongName + static_cast<uint32_t>(table.LongNames.size());
        table.LongNames.push_back(std::move(probe.Upper));
    } else {
        slot.Name = static_cast<uint32_t>(probe.Upper.size());
    }
    slot.File = file;
    ++table.Count;
    return slot.File;
}
