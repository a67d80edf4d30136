// The selection sort of the windows' lists.
#include "windows/list_sort.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int g_calls = 0;

bool Less(const int32_t* a, const int32_t* b)
{
    ++g_calls;
    return *a < *b;
}

/// Orders by the high 16 bits only, so that entries with equal keys can be told apart.
bool LessByKey(const int32_t* a, const int32_t* b)
{
    return (*a >> 16) < (*b >> 16);
}

bool Always(const int32_t*, const int32_t*)
{
    return true;
}

} // namespace

TEST(SelectionSort, SortsWithAComesBeforeTest)
{
    std::vector<int32_t> values = {5, -2, 9, 0, 9, 3};
    EXPECT_EQ(SelectionSortInts(values, &Less), 5);
    EXPECT_EQ(values, (std::vector<int32_t>{-2, 0, 3, 5, 9, 9}));
}

TEST(SelectionSort, EmptyAndSingleVectorsCallNoTest)
{
    g_calls = 0;
    std::vector<int32_t> empty;
    EXPECT_EQ(SelectionSortInts(empty, &Less), -1);
    std::vector<int32_t> one = {7};
    EXPECT_EQ(SelectionSortInts(one, &Less), 0);
    EXPECT_EQ(g_calls, 0);
}

TEST(SelectionSort, TheLastOfEqualSmallestMovesForward)
{
    // Keys in the high half, a tag in the low half.
    auto e = [](int key, int tag) { return (key << 16) | tag; };
    std::vector<int32_t> values = {e(2, 1), e(1, 2), e(1, 3), e(2, 4)};
    SelectionSortInts(values, &LessByKey);
    // Pass 0 takes the last key 1 (tag 3) into position 0: tags 3, 2, 1, 4. Pass 1 keeps tag 2.
    // Pass 2: tag 1 does not come before tag 4 (equal keys), so tag 4 moves forward.
    EXPECT_EQ(values, (std::vector<int32_t>{e(1, 3), e(1, 2), e(2, 4), e(2, 1)}));
}

TEST(SelectionSort, AnAlwaysTrueTestKeepsTheOrder)
{
    std::vector<int32_t> values = {4, 1, 3, 2};
    SelectionSortInts(values, &Always);
    EXPECT_EQ(values, (std::vector<int32_t>{4, 1, 3, 2}));
}
