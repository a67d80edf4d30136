/// @file
/// The selection sort of the windows' lists.
#include "windows/list_sort.h"

int SelectionSortInts(std::vector<int32_t>& values, KVWCComesBefore comesBefore)
{
    return SelectionSortVector(values, comesBefore);
}
