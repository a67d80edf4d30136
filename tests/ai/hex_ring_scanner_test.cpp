// The hex-ring scanner: the ring order (centre, then each ring clockwise from its south-west
// corner), clipping at the map's edge, the radius bound of the map, the minimum ring, ring mode,
// stopping, the result list's growth and the shared sorts and shuffles.
#include "ai/hex_ring_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "data/hex.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// One visit together with the scanner's own counters at that time. A ring r has six sides of r
// steps, both counted from 0, and the centre has 0 for all three. On ring 2 the E corner (6, 4) is
// side 3, step 1.
struct Visited {
    int column;
    int row;
    int ring;
    int side;
    int step;
};

// Needed to compare whole vectors of visits, so a wrong counter fails a test just as a wrong hex
// does.
bool operator==(const Visited& a, const Visited& b)
{
    return a.column == b.column && a.row == b.row && a.ring == b.ring && a.side == b.side &&
           a.step == b.step;
}

// Lets the test library print a visit in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Visited& v)
{
    return out << "(" << v.column << "," << v.row << ") ring " << v.ring << " side " << v.side
               << " step " << v.step;
}

/// Records every visit; can stop after a number of visits, flag ring hits at chosen hexes and
/// expose the finishers.
class RecordingScanner : public KVWCHexRingScanner {
public:
    std::vector<Visited> visits;
    // A negative value leaves the walk to end by itself.
    int stopAfter = -1;           ///< stop after this many visits
    std::vector<KVWCHexPos> hits; ///< ring-mode hits
    int finishCalls = 0;

    using KVWCHexRingScanner::PickRandomResult;
    using KVWCHexRingScanner::ShuffleAll;
    using KVWCHexRingScanner::ShuffleLeadingTies;
    using KVWCHexRingScanner::SortAscendingScatter;
    using KVWCHexRingScanner::SortAscendingShuffleTies;
    using KVWCHexRingScanner::SortByExtraAscending;
    using KVWCHexRingScanner::SortByScoreAscending;
    using KVWCHexRingScanner::SortByScoreDescending;
    using KVWCHexRingScanner::SortDescendingShuffleTies;

    // Writes the extra into the column too, so a test can recognise an item by its position as
    // well as by its extra.
    void Add(int score, int extra) { AddResult(extra, 0, score, extra); }
    // Keeps the column apart from the extra, for tests where several items share the same score
    // and extra.
    void AddAt(int column, int score, int extra) { AddResult(column, 0, score, extra); }
    // The extras in list order, which shows how a sort or shuffle moved the items.
    std::vector<int> Extras() const
    {
        std::vector<int> extras;
        for (int i = 0; i < GetResults().GetCount(); ++i) {
            extras.push_back(GetResults()[i].extra);
        }
        return extras;
    }

protected:
    void Visit(int column, int row) override
    {
        // Recorded before the stop is decided, so the visit that ends the walk is part of the
        // list.
        visits.push_back(Visited{column, row, m_ring, m_side, m_step});
        for (const KVWCHexPos& hit : hits) {
            if (hit.column == column && hit.row == row) {
                // The flag is set here and not cleared. Taking it back between rings is the
                // scanner's part, and the ring mode test depends on that.
                m_ringHit = 1;
            }
        }
        if (stopAfter >= 0 && static_cast<int>(visits.size()) >= stopAfter) {
            // Asks the scanner to end the walk. Finish is still called after it.
            m_stop = 1;
        }
    }
    int Finish() override
    {
        ++finishCalls;
        // An arbitrary value that the first test recognises as the result of Scan.
        return 7;
    }
};

// On a 9 × 9 map the rings 0 to 4 around (4, 4) lie wholly inside, so a test meets clipping only
// where it picks another centre or a smaller map.
class HexRingScannerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(9, 9);
        FillTerrain(TERRAIN_PLAIN);
    }
};

} // namespace

TEST_F(HexRingScannerTest, RingsGoClockwiseFromTheirSouthWestCorner)
{
    // Worked out on the hex grid: ring 1 is W, NW, NE, E, SE, SW; each side's last step lands on
    // the corner at its end.
    const std::vector<Visited> expected = {
        {4, 4, 0, 0, 0},                                                    // centre
        {3, 4, 1, 0, 0}, {3, 3, 1, 1, 0}, {4, 3, 1, 2, 0}, {5, 4, 1, 3, 0}, // W NW NE E
        {4, 5, 1, 4, 0}, {3, 5, 1, 5, 0},                                   // SE SW
        {2, 5, 2, 0, 0}, {2, 4, 2, 0, 1}, {2, 3, 2, 1, 0}, {3, 2, 2, 1, 1}, // up to W, NW
        {4, 2, 2, 2, 0}, {5, 2, 2, 2, 1}, {5, 3, 2, 3, 0}, {6, 4, 2, 3, 1}, // NE, E
        {5, 5, 2, 4, 0}, {5, 6, 2, 4, 1}, {4, 6, 2, 5, 0}, {3, 6, 2, 5, 1}, // SE, SW
    };
    RecordingScanner scanner;
    EXPECT_EQ(scanner.Scan(4, 4, 2), 7) << "Scan returns Finish's result";
    EXPECT_EQ(scanner.visits, expected);
    EXPECT_EQ(scanner.finishCalls, 1);
}

TEST_F(HexRingScannerTest, OddRowsLeanRight)
{
    // The upper neighbours of (4, 3) are (4, 2) and (5, 2), while those of (4, 4) in the even row
    // are (3, 3) and (4, 3). The sides are still numbered in the same order.
    const std::vector<Visited> expected = {
        {4, 3, 0, 0, 0}, {3, 3, 1, 0, 0}, {4, 2, 1, 1, 0}, {5, 2, 1, 2, 0},
        {5, 3, 1, 3, 0}, {5, 4, 1, 4, 0}, {4, 4, 1, 5, 0},
    };
    RecordingScanner scanner;
    scanner.Scan(4, 3, 1);
    EXPECT_EQ(scanner.visits, expected);
}

TEST_F(HexRingScannerTest, EveryRingHoldsTheHexesAtItsDistance)
{
    RecordingScanner scanner;
    scanner.Scan(4, 4, 4);
    // One counter for each of the rings 0 to 4.
    std::vector<int> perRing(5, 0);
    for (const Visited& v : scanner.visits) {
        EXPECT_EQ(HexDistance(4, 4, v.column, v.row), v.ring) << v;
        ++perRing[v.ring];
    }
    // Ring r holds 6r hexes, and 4 is the largest radius that fits around (4, 4) without losing
    // any.
    EXPECT_EQ(perRing, (std::vector<int>{1, 6, 12, 18, 24}));
}

TEST_F(HexRingScannerTest, TheMapEdgeClipsRingsButKeepsTheirOrder)
{
    // Hexes off the map are left out of the visits but still counted: ring 1 starts with side 3,
    // and (2, 0) is step 1 of its side because step 0 would lie in row -1.
    const std::vector<Visited> expected = {
        {0, 0, 0, 0, 0}, {1, 0, 1, 3, 0}, {0, 1, 1, 4, 0}, {2, 0, 2, 3, 1},
        {1, 1, 2, 4, 0}, {1, 2, 2, 4, 1}, {0, 2, 2, 5, 0},
    };
    RecordingScanner scanner;
    scanner.Scan(0, 0, 2);
    EXPECT_EQ(scanner.visits, expected);
}

TEST_F(HexRingScannerTest, AHugeRadiusWalksNoFurtherThanTheMap)
{
    SetMapSize(7, 5);
    // Two opposite corners, a hex inside and one at the right edge of an odd row, where the half
    // hex shift matters.
    for (const KVWCHexPos centre :
         {KVWCHexPos{0, 0}, KVWCHexPos{6, 4}, KVWCHexPos{3, 1}, KVWCHexPos{6, 1}}) {
        RecordingScanner scanner;
        scanner.Scan(centre.column, centre.row, 65535); // a troop's fuel
        std::vector<int> seen(7 * 5, 0);
        for (const Visited& v : scanner.visits) {
            ++seen[v.column + v.row * 7];
            EXPECT_EQ(HexDistance(centre.column, centre.row, v.column, v.row), v.ring);
        }
        // Counts the hexes seen exactly once, so a hex left out and a hex visited twice both bring
        // the number below 35.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 35)
            << "every hex once from " << centre.column << "," << centre.row;
        // The farthest hex from (0, 0) is (6, 4) at distance 8. The bound of 12 leaves some room
        // and still fails a scanner that counts on towards 65535.
        EXPECT_LE(scanner.GetRingCounter(), 12) << "the walk ended near the map's far corner";
        EXPECT_EQ(scanner.finishCalls, 1);
    }
}

TEST_F(HexRingScannerTest, RadiusZeroAndTheMinimumRing)
{
    RecordingScanner centreOnly;
    centreOnly.Scan(2, 2, 0);
    EXPECT_EQ(centreOnly.visits, (std::vector<Visited>{{2, 2, 0, 0, 0}}));

    RecordingScanner negative;
    negative.Scan(2, 2, -3);
    EXPECT_EQ(negative.visits.size(), 1u) << "a negative radius is the centre alone";

    RecordingScanner none;
    // The centre is ring 0, so a minimum of 1 with radius 0 leaves nothing to visit. Finish has to
    // run all the same.
    none.SetMinimumRing(1);
    none.Scan(2, 2, 0);
    EXPECT_TRUE(none.visits.empty());
    EXPECT_EQ(none.finishCalls, 1);

    RecordingScanner outer;
    outer.SetMinimumRing(2);
    outer.Scan(4, 4, 2);
    ASSERT_EQ(outer.visits.size(), 12u) << "the centre and ring 1 are skipped";
    // Skipped rings keep their place in the count, so the first visit carries ring 2 with side 0
    // and step 0.
    EXPECT_EQ(outer.visits.front(), (Visited{2, 5, 2, 0, 0})) << "ring 1 was still counted";
}

TEST_F(HexRingScannerTest, TheCentreIsVisitedEvenOffTheMap)
{
    RecordingScanner scanner;
    // The centre is handed to Visit without a test against the map's edge, so a Visit that reads
    // the map must cope with such a hex itself. Of ring 1 only E falls on the map.
    scanner.Scan(-1, 0, 1);
    ASSERT_FALSE(scanner.visits.empty());
    EXPECT_EQ(scanner.visits.front(), (Visited{-1, 0, 0, 0, 0}));
    ASSERT_EQ(scanner.visits.size(), 2u) << "then ring 1's one hex on the map";
    EXPECT_EQ(scanner.visits.back(), (Visited{0, 0, 1, 3, 0})) << "E";
}

TEST_F(HexRingScannerTest, RingModeEndsAfterARingWithoutHit)
{
    // A hit at the centre is still set when ring 1 ends, so only ring 2 ends the walk.
    RecordingScanner centreHit;
    centreHit.SetRingMode(true);
    // After the centre's hit has carried ring 1, the flag must be cleared, or ring 2 would not end
    // the walk and ring 3 would add 18 visits.
    centreHit.hits = {{4, 4}};
    centreHit.Scan(4, 4, 4);
    EXPECT_EQ(centreHit.visits.size(), 1u + 6u + 12u);

    RecordingScanner ringHit;
    ringHit.SetRingMode(true);
    // Neither the centre nor ring 1 has a hit, so the walk is over after 7 visits.
    ringHit.hits = {{6, 4}}; // ring 2
    ringHit.Scan(4, 4, 4);
    EXPECT_EQ(ringHit.visits.size(), 1u + 6u) << "ring 1 had no hit: its hit in ring 2 never comes";

    RecordingScanner hitsOnward;
    hitsOnward.SetRingMode(true);
    // One hit each in the rings 0, 1 and 2 keeps the walk going. Ring 3 is still walked in full
    // before its lack of a hit ends it, which makes 37 visits.
    hitsOnward.hits = {{4, 4}, {3, 4}, {2, 4}};
    hitsOnward.Scan(4, 4, 4);
    EXPECT_EQ(hitsOnward.visits.size(), 1u + 6u + 12u + 18u) << "ring 3 had none";
}

TEST_F(HexRingScannerTest, StoppingEndsTheWalkButNotFinish)
{
    RecordingScanner atCentre;
    atCentre.stopAfter = 1;
    atCentre.Scan(4, 4, 3);
    EXPECT_EQ(atCentre.visits.size(), 1u);
    EXPECT_EQ(atCentre.finishCalls, 1);

    RecordingScanner midRing;
    // Visit 8 is (2, 5) and visit 9 is (2, 4), so the stop falls in the middle of a side and must
    // not wait for the end of the ring.
    midRing.stopAfter = 9; // the centre, ring 1 and two of ring 2
    midRing.Scan(4, 4, 3);
    ASSERT_EQ(midRing.visits.size(), 9u);
    EXPECT_EQ(midRing.visits.back(), (Visited{2, 4, 2, 0, 1}));
    EXPECT_EQ(midRing.finishCalls, 1);
}

TEST_F(HexRingScannerTest, TheResultListGrowsByDoublingAndKeepsItsOrder)
{
    RecordingScanner scanner;
    EXPECT_EQ(scanner.GetResults().GetCapacity(), 10);
    EXPECT_EQ(scanner.GetResults().GetGrowStep(), 10);
    for (int i = 0; i < 10; ++i) {
        scanner.Add(i, i);
    }
    EXPECT_EQ(scanner.GetResults().GetCapacity(), 10);
    // The eleventh item is the first that no longer fits, and the items already stored must
    // survive the move to the larger list.
    scanner.Add(10, 10);
    EXPECT_EQ(scanner.GetResults().GetCapacity(), 20);
    EXPECT_EQ(scanner.GetResults().GetCount(), 11);
    EXPECT_EQ(scanner.Extras(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (int i = 11; i < 100000; ++i) {
        scanner.Add(i % 256, i);
    }
    // 10 << 13 is 81920 and too small for 100000 items; 10 << 14 is 163840. That takes 14
    // enlargements, where steps of ten would take 9999.
    EXPECT_EQ(scanner.GetResults().GetCapacity(), 10 << 14) << "doubled, not grown by ten";
    const std::vector<int> extras = scanner.Extras();
    ASSERT_EQ(extras.size(), 100000u);
    for (int i = 0; i < 100000; ++i) {
        ASSERT_EQ(extras[i], i);
    }
}

TEST_F(HexRingScannerTest, ResultPositionsAreSignedHalves)
{
    RecordingScanner scanner;
    // A negative column has to come back with its sign and must not spill into the row packed
    // beside it.
    scanner.Add(0, -2); // column -2, row 0
    int column = 0;
    int row = 0;
    ASSERT_TRUE(scanner.GetResultAt(0, column, row));
    EXPECT_EQ(column, -2);
    EXPECT_EQ(row, 0);
    // The reverse case: a row of -1 must leave the column 5 untouched.
    const KVWCScanResult packed{KVWCScanResult::Pack(5, -1), 0, 0};
    EXPECT_EQ(packed.GetRow(), -1);
    EXPECT_EQ(packed.GetColumn(), 5);
    // Indexes outside the list give false. With one item, 1 is just past the end.
    EXPECT_FALSE(scanner.GetResultAt(1, column, row));
    EXPECT_FALSE(scanner.GetResultAt(-1, column, row));
}

TEST_F(HexRingScannerTest, SortsTakeTheLaterOfEqualItemsFirst)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> items; ///< (score, extra)
        // A pointer to the member function lets one table cover all three sorts.
        void (RecordingScanner::*sort)();
        std::vector<int> extras;
    };
    // Scores 5, 3, 3 show the rule: the last 3 is swapped with the 5, giving extras 3, 2, 1, and
    // the other 3 is then already in place. Scores compare as unsigned, so -1 counts as
    // 4294967295, while extras compare with their sign.
    const Case cases[] = {
        {"ascending 5, 3, 3",
         {{5, 1}, {3, 2}, {3, 3}},
         &RecordingScanner::SortByScoreAscending,
         {3, 2, 1}},
        {"ascending: -1 is the largest unsigned score",
         {{-1, 1}, {4, 2}, {0, 3}},
         &RecordingScanner::SortByScoreAscending,
         {3, 2, 1}},
        {"descending 2, 7, 7, 1",
         {{2, 1}, {7, 2}, {7, 3}, {1, 4}},
         &RecordingScanner::SortByScoreDescending,
         {3, 2, 1, 4}},
        {"descending: -1 first",
         {{5, 1}, {-1, 2}},
         &RecordingScanner::SortByScoreDescending,
         {2, 1}},
        {"by extra, signed",
         {{0, 5}, {0, -3}, {0, 0}},
         &RecordingScanner::SortByExtraAscending,
         {-3, 0, 5}},
    };
    for (const Case& c : cases) {
        RecordingScanner scanner;
        for (const auto& item : c.items) {
            scanner.Add(item.first, item.second);
        }
        (scanner.*c.sort)();
        EXPECT_EQ(scanner.Extras(), c.extras) << c.what;
    }
}

TEST_F(HexRingScannerTest, TheSortsGiveTheSelectionSortsOrderExactly)
{
    // The selection sort as the finishers are described: position i takes the last of the
    // smallest items from i on by a swap. Ties make its order differ from any stable sort, so
    // the items are told apart by their number (kept in the result's column).
    using Item = std::pair<int32_t, int32_t>; // score, extra
    using Replaces = bool (*)(const Item& item, const Item& best);
    // Pairs a sort with the test that says whether a later item takes over from the best so far.
    struct Sort {
        void (RecordingScanner::*sort)();
        Replaces replaces;
    };
    // The comparisons include equality, which is what makes the last of several equal items win.
    // With a strict comparison the first would stay.
    const Sort sorts[] = {
        {&RecordingScanner::SortByScoreAscending,
         [](const Item& a, const Item& b) {
             return static_cast<uint32_t>(a.first) <= static_cast<uint32_t>(b.first);
         }},
        {&RecordingScanner::SortByScoreDescending,
         [](const Item& a, const Item& b) {
             return static_cast<uint32_t>(a.first) >= static_cast<uint32_t>(b.first);
         }},
        {&RecordingScanner::SortByExtraAscending,
         [](const Item& a, const Item& b) { return a.second <= b.second; }},
    };
    // The generator's sequence is fixed by the standard, so a failing round number points to the
    // same items in another run.
    std::mt19937 random(5);
    for (int round = 0; round < 600; ++round) {
        // From 0 to 69 items, which covers the empty list and the single item.
        const int n = static_cast<int>(random() % 70);
        const int spread = 1 + static_cast<int>(random() % 6); // few values: many ties
        std::vector<Item> items;
        for (int i = 0; i < n; ++i) {
            // -2 and -1 are huge unsigned scores but small signed extras.
            items.push_back({static_cast<int32_t>(random() % spread) - 2,
                             static_cast<int32_t>(random() % spread) - 2});
        }
        for (const Sort& sort : sorts) {
            // Holds item numbers instead of items, so equal items can still be told apart after
            // sorting.
            std::vector<int> literal(items.size());
            for (size_t i = 0; i < items.size(); ++i) {
                literal[i] = static_cast<int>(i);
            }
            // Written as i + 1 < size because size - 1 would wrap round to a huge number for an
            // empty list.
            for (size_t i = 0; i + 1 < literal.size(); ++i) {
                size_t best = i;
                for (size_t j = i + 1; j < literal.size(); ++j) {
                    best = sort.replaces(items[literal[j]], items[literal[best]]) ? j : best;
                }
                // The swap also moves the item at i, and that can turn a group of ties round.
                // Scores 2, 2, 1 give the items 2, 1, 0 after the first swap and 2, 0, 1 after the
                // second, so reversing the ties alone would not match.
                std::swap(literal[i], literal[best]);
            }
            RecordingScanner scanner;
            for (size_t i = 0; i < items.size(); ++i) {
                // The column carries the item's number, since score and extra repeat within a
                // round.
                scanner.AddAt(static_cast<int>(i), items[i].first, items[i].second);
            }
            (scanner.*sort.sort)();
            for (size_t i = 0; i < literal.size(); ++i) {
                ASSERT_EQ(scanner.GetResults()[static_cast<int>(i)].GetColumn(), literal[i])
                    << "round " << round << " at " << i;
            }
        }
    }
}

TEST_F(HexRingScannerTest, LeadingTiesDrawOnlyWhenThereAreTies)
{
    KVWCRandomPool& pool = Game().GetRandomPool();
    std::srand(11);
    pool.Fill();
    // Draws are counted by how far this position moves, so it is read after the pool was filled.
    const int position = pool.GetPosition(0);

    RecordingScanner one;
    one.Add(1, 1);
    one.ShuffleLeadingTies();
    RecordingScanner unique;
    // The two items of score 2 are tied, but not at the front of the list, so they must neither be
    // shuffled nor cost a draw.
    unique.Add(1, 1);
    unique.Add(2, 2);
    unique.Add(2, 3);
    unique.ShuffleLeadingTies();
    RecordingScanner empty;
    empty.ShuffleLeadingTies();
    EXPECT_EQ(pool.GetPosition(0), position) << "no draw for one item or a unique first score";
    EXPECT_EQ(unique.Extras(), (std::vector<int>{1, 2, 3}));

    RecordingScanner tied;
    for (int extra : {1, 2, 3, 4}) {
        // Extras 1 to 3 share the leading score 5, and extra 4 follows with 6.
        tied.Add(extra <= 3 ? 5 : 6, extra);
    }
    tied.ShuffleLeadingTies();
    EXPECT_EQ(pool.GetPosition(0), position + 3) << "one draw per item of the leading group";
    std::vector<int> extras = tied.Extras();
    EXPECT_EQ(extras[3], 4) << "the rest keeps its place";
    // The drawn order is left open. Sorting the first three shows that they are still the same
    // three items.
    std::sort(extras.begin(), extras.begin() + 3);
    EXPECT_EQ(extras, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(HexRingScannerTest, ShufflesRepeatFromTheSavedPool)
{
    KVWCRandomPool& pool = Game().GetRandomPool();
    std::srand(5);
    pool.Fill();
    // A copy of the whole pool, its numbers and its position, so that it can be put back later.
    const KVWCRandomPool saved = pool;
    using Shuffle = void (RecordingScanner::*)();
    // The using-declarations yield pointers of the base class's type, and the cast turns them into
    // pointers for RecordingScanner.
    for (Shuffle shuffle : {static_cast<Shuffle>(&RecordingScanner::ShuffleAll),
                            static_cast<Shuffle>(&RecordingScanner::SortAscendingScatter),
                            static_cast<Shuffle>(&RecordingScanner::SortAscendingShuffleTies),
                            static_cast<Shuffle>(&RecordingScanner::SortDescendingShuffleTies)}) {
        std::vector<int> orders[2];
        for (std::vector<int>& order : orders) {
            // Without this the second run would go on from where the first stopped and draw other
            // numbers.
            pool = saved; // a loaded game continues with the same numbers
            RecordingScanner scanner;
            for (int extra = 0; extra < 12; ++extra) {
                // Four items for each of the scores 0, 1 and 2, so the tie shuffles have groups to
                // work on.
                scanner.Add(extra % 3, extra);
            }
            (scanner.*shuffle)();
            order = scanner.Extras();
        }
        EXPECT_EQ(orders[0], orders[1]);
        std::vector<int> sorted = orders[0];
        std::sort(sorted.begin(), sorted.end());
        // After sorting, item i must be i: a lost or doubled result would shift the values.
        for (int extra = 0; extra < 12; ++extra) {
            EXPECT_EQ(sorted[extra], extra) << "a permutation of the results";
        }
    }
}

TEST_F(HexRingScannerTest, TheTieShufflesSortFirst)
{
    std::srand(3);
    Game().GetRandomPool().Fill();
    RecordingScanner ascending;
    for (const auto& item : std::vector<std::pair<int, int>>{{9, 1}, {2, 2}, {4, 3}, {2, 4}}) {
        ascending.Add(item.first, item.second);
    }
    ascending.SortAscendingShuffleTies();
    std::vector<int> extras = ascending.Extras();
    // By score the order is 2, 2, 4, 9. The last two scores are unique, so the extras 3 and 1 have
    // fixed places, and only the first two can change theirs.
    EXPECT_EQ(std::vector<int>(extras.begin() + 2, extras.end()), (std::vector<int>{3, 1}));
    std::sort(extras.begin(), extras.begin() + 2);
    EXPECT_EQ(std::vector<int>(extras.begin(), extras.begin() + 2), (std::vector<int>{2, 4}));

    RecordingScanner empty;
    const int position = Game().GetRandomPool().GetPosition(0);
    empty.SortDescendingShuffleTies();
    empty.ShuffleAll();
    empty.SortAscendingScatter();
    int column = 0;
    int row = 0;
    EXPECT_FALSE(empty.PickRandomResult(column, row));
    // A draw for an empty list would shift the numbers of everything that follows from the same
    // pool.
    EXPECT_EQ(Game().GetRandomPool().GetPosition(0), position) << "an empty list draws nothing";
}

TEST_F(HexRingScannerTest, PickingARandomResult)
{
    std::srand(8);
    Game().GetRandomPool().Fill();
    RecordingScanner scanner;
    scanner.Add(0, 6);
    // Starting at -1 shows that both outputs were really written. With a single item the pick is
    // certain whatever number is drawn.
    int column = -1;
    int row = -1;
    ASSERT_TRUE(scanner.PickRandomResult(column, row));
    EXPECT_EQ(column, 6);
    EXPECT_EQ(row, 0);
}
