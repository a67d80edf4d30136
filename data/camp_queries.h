/// @file
/// Camp name and colour tables, and the sort of six-byte entries that the computer player and
/// the troop deployment use. The camp queries of the game object are declared with it.
#pragma once

#include <cstdint>
#include <vector>

/// Name of camp @p camp: "BLUE" ... "MAGENTA", 8 "民間人"; null outside 0-8.
const char* CampColourName(int camp);
/// Address of entry @p index (0-15) of the colour table: palette-relative colours, entries 1-8
/// the camps BLUE ... MAGENTA, 0 and 9 grey; null outside the table.
const uint32_t* CampColour(int index);

#pragma pack(push, 1)
/// A 16-bit value followed by a 32-bit key, 6 bytes.
struct KVWCSixByteEntry {
    uint16_t value; ///< 0
    uint32_t key;   ///< 2: the sort key
};
#pragma pack(pop)
static_assert(sizeof(KVWCSixByteEntry) == 6, "six-byte entry");

/// Answers whether the entry at @p a comes before the one at @p b.
using KVWCSixByteComesBefore = bool (*)(const KVWCSixByteEntry* a, const KVWCSixByteEntry* b);
/// The selection sort of the windows' lists over six-byte entries.
void SortSixByteEntries(std::vector<KVWCSixByteEntry>& entries, KVWCSixByteComesBefore comesBefore);
/// Largest unsigned key first.
bool SortByCompare6(const KVWCSixByteEntry* a, const KVWCSixByteEntry* b);
/// Smallest unsigned key first (the later entry first among equal keys).
bool SortByKeyAscending6(const KVWCSixByteEntry* a, const KVWCSixByteEntry* b);
