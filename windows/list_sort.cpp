/// @file
/// The selection sort of the windows' lists.
#include "windows/list_sort.h"

#include <utility>

int SelectionSortInts(std::vector<int32_t>& values, KVWCComesBefore comesBefore)
{
    const int n = static_cast<int>(values.size());
    for (int i = 0; i + 1 < n; ++i) {
        int candidate = i;
        for (int j = i + 1; j < n; ++j) {
            if (!comesBefore(&values[candidate], &values[j])) {
                candidate = j;
            }
        }
        if (candidate != i) {
            std::swap(values[candidate], values[i]);
        }
    }
    return n - 1;
}
