// Hex neighbours and distances on the offset grid (odd rows half a hex to the right).
#include "data/hex.h"

#include <gtest/gtest.h>

namespace {

// The result starts as (99, 99), which no case expects, so a call that leaves it unwritten fails.
KVWCHexPos Neighbour(int column, int row, int direction, int width = 10, int height = 10)
{
    KVWCHexPos out = {99, 99};
    HexNeighbour(out, column, row, direction, width, height);
    return out;
}

} // namespace

TEST(HexNeighbour, StepsInTheSixDirectionsFromEvenAndOddRows)
{
    struct Case {
        int column, row, direction;
        KVWCHexPos expected;
    };
    // Directions run round the hex: 0 left, 1 and 2 to the next row, 3 right, 4 and 5 to the
    // previous row. Direction 2 from (4, 4) keeps column 4, but from (4, 5) it goes to column 5. A
    // step off the map gives (-1, -1) as a whole, not a clamped position.
    const Case cases[] = {
        // Even row: the diagonals lean left.
        {4, 4, 0, {3, 4}},
        {4, 4, 1, {3, 5}},
        {4, 4, 2, {4, 5}},
        {4, 4, 3, {5, 4}},
        {4, 4, 4, {4, 3}},
        {4, 4, 5, {3, 3}},
        // Odd row: they lean right.
        {4, 5, 0, {3, 5}},
        {4, 5, 1, {4, 6}},
        {4, 5, 2, {5, 6}},
        {4, 5, 3, {5, 5}},
        {4, 5, 4, {5, 4}},
        {4, 5, 5, {4, 4}},
        // Off the map.
        {0, 0, 5, {-1, -1}},
        {0, 0, 4, {-1, -1}},
        {0, 0, 0, {-1, -1}},
        {9, 4, 3, {-1, -1}},
        {9, 5, 2, {-1, -1}},
        {3, 9, 1, {-1, -1}},
        {0, 1, 2, {1, 2}},
        {0, 1, 1, {0, 2}},
        // Any other direction is the position itself.
        {4, 4, 6, {4, 4}},
        {4, 4, -1, {4, 4}},
    };
    for (const Case& c : cases) {
        const KVWCHexPos got = Neighbour(c.column, c.row, c.direction);
        EXPECT_EQ(got, c.expected)
            << "(" << c.column << "," << c.row << ") direction " << c.direction << " gave ("
            << got.column << "," << got.row << ")";
    }
}

TEST(HexNeighbour, KeepsToTheMapSize)
{
    EXPECT_EQ(Neighbour(1, 0, 3, 2, 1), (KVWCHexPos{-1, -1}));
    EXPECT_EQ(Neighbour(0, 0, 3, 2, 1), (KVWCHexPos{1, 0}));
    EXPECT_EQ(Neighbour(0, 0, 2, 2, 1), (KVWCHexPos{-1, -1}));
    // Direction 6 takes no step, yet the result is still checked against the map size: column 5 is
    // outside a width of 4.
    EXPECT_EQ(Neighbour(5, 5, 6, 4, 4), (KVWCHexPos{-1, -1})) << "a position off the map";
    KVWCHexPos out;
    EXPECT_EQ(&HexNeighbour(out, 1, 1, 0, 4, 4), &out);
}

TEST(HexDistance, MatchesTheStepsOfTheGrid)
{
    struct Case {
        KVWCHexPos a, b;
        int expected;
    };
    // Row steps also move sideways by half a hex. From (0, 0) to (3, 4), four rows down cover two
    // columns and one step right remains, so 5. From (0, 0) to (1, 1), one step down reaches only
    // (0, 1), so 2.
    const Case cases[] = {
        {{0, 0}, {1, 1}, 2}, {{1, 1}, {0, 0}, 2}, {{0, 1}, {1, 0}, 1}, {{0, 0}, {0, 1}, 1},
        {{0, 0}, {0, 2}, 2}, {{0, 0}, {3, 0}, 3}, {{2, 2}, {2, 2}, 0}, {{0, 0}, {2, 4}, 4},
        {{0, 0}, {3, 4}, 5}, {{5, 3}, {0, 0}, 7}, {{5, 3}, {8, 0}, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexDistance(c.a, c.b), c.expected)
            << "(" << c.a.column << "," << c.a.row << ") to (" << c.b.column << "," << c.b.row
            << ")";
        EXPECT_EQ(HexDistance(c.a.column, c.a.row, c.b.column, c.b.row), c.expected);
    }
}

// The distance counts the fewest steps: worked out by walking the grid breadth-first with the
// neighbour rule, it agrees with the formula for every pair of a small map, both ways round.
TEST(HexDistance, IsTheLengthOfTheShortestWalkBetweenAnyTwoHexes)
{
    constexpr int kSize = 9;
    for (int from = 0; from < kSize * kSize; ++from) {
        int steps[kSize * kSize];
        for (int& s : steps) {
            // -1 marks a hex not yet reached. One left unreached would fail the comparison below,
            // as no distance is negative.
            s = -1;
        }
        // One place per hex is enough, because a hex gets its step count when it is queued and is
        // never queued again.
        int queue[kSize * kSize];
        int head = 0;
        int tail = 0;
        steps[from] = 0;
        queue[tail++] = from;
        while (head < tail) {
            const int at = queue[head++];
            for (int d = 0; d < kHexDirectionCount; ++d) {
                KVWCHexPos next;
                HexNeighbour(next, at % kSize, at / kSize, d, kSize, kSize);
                const int i = next.column + next.row * kSize;
                // The column is tested first: off the map, i is -1 - 9 = -10, which must not index
                // steps.
                if (next.column >= 0 && steps[i] < 0) {
                    // The queue hands out hexes in order of distance, so the first arrival is by a
                    // shortest walk.
                    steps[i] = steps[at] + 1;
                    queue[tail++] = i;
                }
            }
        }
        for (int to = 0; to < kSize * kSize; ++to) {
            const KVWCHexPos a = {from % kSize, from / kSize};
            const KVWCHexPos b = {to % kSize, to / kSize};
            ASSERT_EQ(HexDistance(a, b), steps[to])
                << "(" << a.column << "," << a.row << ") to (" << b.column << "," << b.row << ")";
            ASSERT_EQ(HexDistance(b, a), steps[to]);
        }
    }
}
