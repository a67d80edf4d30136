/// @file
/// Ordering of the lists the information windows show: the in-place selection sort and the
/// comes-before tests of the troop list's and the weapon list's sort keys.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

/// The selection sort of SelectionSortInts over a vector of any entries; @p comesBefore takes
/// pointers to two entries.
template <class Entry, class ComesBefore>
int SelectionSortVector(std::vector<Entry>& entries, ComesBefore comesBefore)
{
    const int n = static_cast<int>(entries.size());
    for (int i = 0; i + 1 < n; ++i) {
        int candidate = i;
        for (int j = i + 1; j < n; ++j) {
            if (!comesBefore(&entries[candidate], &entries[j])) {
                candidate = j;
            }
        }
        if (candidate != i) {
            std::swap(entries[candidate], entries[i]);
        }
    }
    return n - 1;
}

/// Answers whether the value at @p a comes before the value at @p b.
using KVWCComesBefore = bool (*)(const int32_t* a, const int32_t* b);

/// Sorts @p values in place by selection: for each position i the candidate starts as element i
/// and every later element that the candidate does not come before becomes the candidate; the
/// final candidate is swapped into position i. With a strict test the last of several equal
/// smallest elements moves forward. Returns the length minus 1 (-1 for an empty vector).
int SelectionSortInts(std::vector<int32_t>& values, KVWCComesBefore comesBefore);
