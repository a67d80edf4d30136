// The sort of a camp's destroyed-troop list: by slot, troop number, position or name, used
// slots before unused ones, and the whole order reversed when descending.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

class DestroyedTroopsTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        Game().ResetDestroyedOrders();
    }

    /// Fills slot @p slot of camp 1's list.
    void Destroyed(int slot, int number, int column, int row, const char* name)
    {
        KVWCDestroyedTroop& entry = Game().GetDestroyedTroop(1, slot);
        entry.turn = 3;
        entry.number = static_cast<uint8_t>(number);
        entry.column = static_cast<uint8_t>(column);
        entry.row = static_cast<uint8_t>(row);
        std::strcpy(entry.name, name);
    }

    /// The first @p count slots of camp 1's order.
    std::vector<int> Slots(size_t count)
    {
        std::vector<int> slots;
        for (size_t i = 0; i < count; ++i) {
            const int32_t value = Game().GetDestroyedOrder(1)[i];
            EXPECT_EQ(value & 0xFFFF, 1) << "the camp in the low half";
            slots.push_back(value >> 16);
        }
        return slots;
    }

    std::vector<int> SortedBy(int key, bool descending, size_t count = 4)
    {
        Game().destroyedSortKey = key;
        Game().destroyedSortDescending = descending;
        Game().SortDestroyedTroops(1);
        return Slots(count);
    }
};

TEST_F(DestroyedTroopsTest, EachKeyOrdersTheUsedSlotsFirst)
{
    // Slot 1 stays unused; slots 0, 2 and 3 hold troops.
    Destroyed(0, 30, 5, 9, "C隊");
    Destroyed(2, 10, 5, 2, "A隊");
    Destroyed(3, 20, 1, 7, "B隊");
    EXPECT_EQ(SortedBy(1, false), (std::vector<int>{2, 3, 0, 1})) << "troop number";
    EXPECT_EQ(SortedBy(2, false), (std::vector<int>{3, 2, 0, 1})) << "column, then row";
    EXPECT_EQ(SortedBy(3, false), (std::vector<int>{2, 3, 0, 1})) << "name";
    EXPECT_EQ(SortedBy(0, false), (std::vector<int>{0, 1, 2, 3})) << "slot";
}

TEST_F(DestroyedTroopsTest, DescendingReversesTheWholeOrderUnusedFirst)
{
    Destroyed(0, 30, 5, 9, "C隊");
    Destroyed(1, 10, 5, 2, "A隊");
    const std::vector<int> reversed = SortedBy(1, true, 100);
    EXPECT_EQ(reversed.back(), 1) << "the smallest number last";
    EXPECT_EQ(reversed[98], 0);
    EXPECT_EQ(reversed[0], 99) << "the unused slots come first";
}

TEST_F(DestroyedTroopsTest, EqualPositionsFallBackOnTheSlot)
{
    Destroyed(4, 1, 2, 2, "X");
    Destroyed(1, 2, 2, 2, "Y");
    const std::vector<int> slots = SortedBy(2, false, 2);
    EXPECT_EQ(slots, (std::vector<int>{1, 4}));
}

} // namespace
