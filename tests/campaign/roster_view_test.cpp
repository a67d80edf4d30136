// The roster dialogs' lists without windows: which entries they take, the filters, the sort
// columns with their ties and reversal, the row values of each list and the header's sums.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign/country_select_dialog.h"
#include "campaign/roster_view.h"
#include "data/troop_queries.h"
#include "data/weapon.h"
#include "game/game.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_files.h"

namespace {

// Weapons of the project's table: a fighter (high altitude), a tank and infantry (ground), a
// battleship (sea surface) and a submarine (under the sea).
constexpr int kFighter = 101, kTank = 301, kInfantry = 320, kShip = 401, kSub = 501;

// Fixture for the list logic behind the roster dialogs. Each test fills the game's own-troop slots
// or its world roster, then builds a view that is given nothing but its source, so both stores
// have to start empty. The calls on a view follow one order: Collect() gathers the entries,
// Refill() filters them and Sort() orders what is left.
class RosterViewTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Game().SetDataFolder(m_dir.Path());
        for (int i = 0; i < kMyTroopStorage; ++i) {
            Game().ClearMyTroop(i);
        }
        Game().GetWorldTroopRoster().Clear();
    }
    const KVWCWeapon& Weapon(int id) { return *Game().GetWeapon(id); }

    /// My-troop slot @p slot in use, of @p weaponId with @p units units and @p experience.
    KVWCMyTroop& Entry(int slot, int weaponId, int units, int experience, int number,
                       const char* name = "部隊")
    {
        // The slot is wiped before it is filled, so fields not set here are zero, and the name
        // keeps a zero at its end because strncpy leaves the last byte alone. units must not
        // exceed the size of members.
        KVWCMyTroop& entry = Game().GetMyTroop(slot);
        std::memset(&entry, 0, sizeof entry);
        entry.inUse = 1;
        entry.weaponId = static_cast<uint16_t>(weaponId);
        entry.experience = static_cast<uint16_t>(experience);
        for (int m = 0; m < units; ++m) {
            entry.members[m] = 10;
        }
        entry.trailingWord = static_cast<int16_t>(number);
        std::strncpy(entry.name, name, sizeof entry.name - 1);
        return entry;
    }
    KVWCTroop& RosterTroop(int index, int weaponId, int units, int experience, int number)
    {
        KVWCTroop& troop = Game().GetWorldTroopRoster().GetTroop(index);
        // Wiping comes first, as it would clear the state set on the next line; a troop with state
        // 0 is not listed.
        std::memset(&troop, 0, sizeof troop);
        troop.SetState(TROOP_STATE_ON_MAP);
        troop.weaponId = static_cast<uint16_t>(weaponId);
        troop.experience = static_cast<uint16_t>(experience);
        troop.number = static_cast<uint16_t>(number);
        for (int m = 0; m < units; ++m) {
            troop.members[m] = 10;
        }
        Game().GetWorldTroopRoster().id = 20260101000000ull;
        return troop;
    }
    // A roster entry carries its index in the upper 16 bits and its owner in the lower 16: Id(2)
    // is 2 * 65536 + OWNER_WORLD_ROSTER.
    static int32_t Id(int index) { return (index << 16) + OWNER_WORLD_ROSTER; }

    wgtest::TempDir m_dir;
};

TEST_F(RosterViewTest, TheWeaponsOfTheFixtureLieInTheirLayers)
{
    // These numbers are the bit positions of the layer masks and, plus one, the header's indexes
    // in the tests below. If the weapon table changes, this test points to the cause.
    EXPECT_EQ(Weapon(kFighter).GetDomain(), 1);
    EXPECT_EQ(Weapon(kTank).GetDomain(), 3);
    EXPECT_EQ(Weapon(kShip).GetDomain(), 4);
    EXPECT_EQ(Weapon(kSub).GetDomain(), 5);
}

TEST_F(RosterViewTest, MyTroopEntriesFiltersAndHeader)
{
    Entry(0, kTank, 4, 0, 1);
    Entry(2, kFighter, 3, 600, 2); // rank 2
    // Slot 3 is an exact copy of the listed slot 0, so its inUse value alone can keep it out.
    Game().GetMyTroop(3) = Game().GetMyTroop(0);
    Game().GetMyTroop(3).inUse = 2; // only 1 means in use
    Entry(5, kShip, 1, 0, 3);
    Entry(kMyTroopStorage - 1, kSub, 1, 0, 4); // the last slot of the normal mode
    KVWCRosterView view(KVWCRosterSource::MyTroops);
    view.Collect();
    EXPECT_EQ(view.Entries(), (std::vector<int32_t>{0, 2, 5, kMyTroopStorage - 1}));

    struct Case {
        const char* name;
        // A weapon kind plus one; 0 stands for all kinds.
        int kindData;
        // Bit n lets layer n through. Both filters must pass: 0xF7 lacks bit 3, so the tank is
        // gone even when its kind is chosen.
        uint8_t mask;
        std::vector<int32_t> view;
    };
    const Case cases[] = {
        {"everything", 0, 0xFF, {0, 2, 5, kMyTroopStorage - 1}},
        {"without the ground layer", 0, 0xFF & ~(1u << 3), {2, 5, kMyTroopStorage - 1}},
        {"only the tank's kind", Weapon(kTank).kind + 1, 0xFF, {0}},
        {"the tank's kind without its layer", Weapon(kTank).kind + 1, 0xF7, {}},
        {"no layer", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.Refill(c.kindData, c.mask);
        EXPECT_EQ(view.View(), c.view);
    }

    // The header counts every entry, whatever the filters; values carry the experience bonus.
    view.Refill(0, 0);
    const KVWCRosterHeader header = view.Header();
    // Value is percent * units * price / 100, multiplied first so that the division cuts once.
    // Rank 0 counts 100 percent, so four tanks are worth exactly four prices.
    const int64_t tank = 100 * 4 * static_cast<int64_t>(Weapon(kTank).price) / 100;
    const int64_t fighter = ExperienceBonusPercent(2) * 3 * static_cast<int64_t>(Weapon(kFighter).price) / 100;
    EXPECT_EQ(header.count[0], 4);
    EXPECT_EQ(header.count[1 + 3], 1);
    EXPECT_EQ(header.count[1 + 1], 1);
    EXPECT_EQ(header.count[1 + 0], 0);
    EXPECT_EQ(header.value[1 + 3], tank);
    EXPECT_EQ(header.value[1 + 1], fighter);
    EXPECT_EQ(header.value[0],
              tank + fighter + Weapon(kShip).price + static_cast<int64_t>(Weapon(kSub).price));
}

TEST_F(RosterViewTest, MyTroopSortsTiesAndReversal)
{
    // Kinds: tank and infantry differ; the two tanks tie and go by entry number.
    Entry(0, kTank, 2, 0, 30, "Ｂ");
    Entry(1, kInfantry, 2, 0, 10, "Ａ");
    Entry(2, kTank, 5, 2600, 20, "Ａ");
    KVWCRosterView view(KVWCRosterSource::MyTroops);
    view.Collect();
    view.Refill(0, 0xFF);
    const bool tankFirst = Weapon(kTank).kind < Weapon(kInfantry).kind;

    view.Sort(0, true);
    EXPECT_EQ(view.View(), tankFirst ? (std::vector<int32_t>{2, 0, 1}) : (std::vector<int32_t>{1, 2, 0}));
    // The whole list is mirrored, ties included: {2, 0, 1} becomes {1, 0, 2}, which puts number 30
    // before number 20.
    view.Sort(0, false);
    EXPECT_EQ(view.View(), tankFirst ? (std::vector<int32_t>{1, 0, 2}) : (std::vector<int32_t>{0, 2, 1}))
        << "the active column clicked again reverses";
    // On a column that was not active, false still sorts upward: ranks 0, 0, then the veteran,
    // with numbers 10 and 30 ordering the first two.
    view.Sort(1, false);
    EXPECT_EQ(view.View(), (std::vector<int32_t>{1, 0, 2})) << "rank, ties by entry number";
    view.Sort(3, false);
    const int64_t tank2 = 2 * static_cast<int64_t>(Weapon(kTank).price);
    const int64_t infantry2 = 2 * static_cast<int64_t>(Weapon(kInfantry).price);
    EXPECT_EQ(view.View().back(), 2) << "the veteran tank of five units is worth most";
    EXPECT_EQ(view.View().front(), tank2 < infantry2 ? 0 : 1);

    // A filter change sorts afresh, ascending.
    view.Sort(1, false);
    // This second call leaves the order at {2, 0, 1}. The refill then has to drop the reversal but
    // keep the rank column: by kind the result would be different.
    view.Sort(1, false);
    view.Refill(0, 0xFF);
    EXPECT_EQ(view.View(), (std::vector<int32_t>{1, 0, 2}));
}

TEST_F(RosterViewTest, EqualNamesComeOutInSelectionOrderAndGoneEntriesLast)
{
    // Three equal names: the selection takes the last of the equal ones for each place.
    Entry(0, kTank, 1, 0, 1, "Ｂ");
    Entry(1, kTank, 1, 0, 2, "Ｂ");
    Entry(2, kTank, 1, 0, 3, "Ｂ");
    Entry(3, kTank, 1, 0, 4, "Ａ");
    KVWCRosterView view(KVWCRosterSource::MyTroops);
    view.Collect();
    view.Refill(0, 0xFF);
    view.Sort(2, true);
    // Traced from {0, 1, 2, 3}: the first place takes 3 by swapping it with 0, giving {3, 1, 2,
    // 0}. The second takes the last equal name, 0, giving {3, 0, 2, 1}, and the third takes 1,
    // giving {3, 0, 1, 2}.
    EXPECT_EQ(view.View(), (std::vector<int32_t>{3, 0, 1, 2}));

    // An entry emptied while the list shows it sorts after every valid one.
    Game().ClearMyTroop(3);
    view.Sort(2, true);
    EXPECT_EQ(view.View().back(), 3);
    EXPECT_FALSE(view.Row(3).valid);
    EXPECT_FALSE(view.Row(kMyTroopStorage).valid) << "a slot past the capacity";
}

TEST_F(RosterViewTest, RosterRowsOfTheTransferAndInitialLists)
{
    // A veteran of three units and a new troop of four: the transfer list shows the bonus, its
    // value sort ignores it.
    RosterTroop(0, kTank, 3, 1800, 1); // rank 4
    RosterTroop(1, kTank, 4, 0, 2);
    RosterTroop(2, kShip, 1, 0, 3);
    // The record keeps its weapon and units, so state 0 by itself must hide it from Collect() and
    // Row().
    Game().GetWorldTroopRoster().GetTroop(2).SetState(0);
    const int64_t price = Weapon(kTank).price;

    KVWCRosterView transfer(KVWCRosterSource::Transfer);
    transfer.Collect();
    EXPECT_EQ(transfer.Entries(), (std::vector<int32_t>{Id(0), Id(1)}));
    KVWCRosterRow veteran = transfer.Row(Id(0));
    EXPECT_TRUE(veteran.valid);
    EXPECT_EQ(veteran.rank, 4);
    const int64_t bonus = ExperienceBonusPercent(4);
    EXPECT_GT(bonus, 100);
    EXPECT_EQ(veteran.value, bonus * 3 * price / 100);
    EXPECT_STREQ(veteran.name, Weapon(kTank).name) << "roster rows show the weapon's name";
    transfer.Refill(0, 0xFF);
    transfer.Sort(3, true);
    EXPECT_EQ(transfer.View(), (std::vector<int32_t>{Id(0), Id(1)})) << "3 × price before 4 × price";
    // Both sides leave out price / 100: three units at the bonus against four at 100 percent. The
    // assertion makes sure that the order just checked differs from an order by the shown values.
    ASSERT_GT(bonus * 3, 400) << "with the bonus the veteran would sort last";
    EXPECT_FALSE(transfer.Row(Id(2)).valid);
    EXPECT_FALSE(transfer.Row((1 << 16) + 9).valid) << "not a roster id";

    KVWCRosterView initial(KVWCRosterSource::Initial);
    initial.Collect();
    veteran = initial.Row(Id(0));
    EXPECT_EQ(veteran.rank, 0);
    EXPECT_EQ(veteran.value, 3 * price);
    const KVWCRosterHeader header = initial.Header();
    EXPECT_EQ(header.count[0], 2);
    EXPECT_EQ(header.value[0], bonus * 3 * price / 100 + 4 * price)
        << "the header values each troop at its own experience";
}

TEST_F(RosterViewTest, WeaponTypeChoices)
{
    const std::vector<KVWCWeaponKindChoice> choices = WeaponKindChoices();
    ASSERT_FALSE(choices.empty());
    // data is what Refill() takes as its kind filter: a kind plus one, or 0 for all.
    EXPECT_EQ(choices[0].data, 0);
    EXPECT_STREQ(choices[0].name, "全兵器タイプ");
    for (size_t i = 1; i < choices.size(); ++i) {
        SCOPED_TRACE(choices[i].data);
        EXPECT_GT(choices[i].data, choices[i - 1].data) << "kinds in order";
        // Kinds 34 and 39 are left out here although IsWeaponKindListed() accepts them in normal
        // mode.
        EXPECT_NE(choices[i].data, 34 + 1);
        EXPECT_NE(choices[i].data, 39 + 1);
    }
    EXPECT_GT(choices.size(), 10u);
}

TEST(CountryDescription, LineLayout)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A line end closes a line and opens none by itself, so a final one adds nothing, while an
    // empty line in the middle is kept.
    const Case cases[] = {
        {"", {}},
        {"題名", {"題名"}},
        {"題名\r\n", {"題名"}},
        {"題名\r\n一行目\r\n二行目", {"題名", "一行目", "二行目"}},
        {"題名\n\n三行目\n", {"題名", "", "三行目"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<KVWCDescriptionLine> lines = LayOutCountryDescription(c.text);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t l = 0; l < lines.size(); ++l) {
            EXPECT_EQ(lines[l].text, c.lines[l]);
        }
    }
    const std::vector<KVWCDescriptionLine> lines = LayOutCountryDescription("題名\n二\n三");
    EXPECT_EQ(lines[0].fontHeight, 24);
    EXPECT_EQ(lines[0].box.top, 284);
    EXPECT_EQ(lines[0].box.left, 20);
    // Below the title the lines are 20 high and 27 apart: 320 + 27 = 347, and 347 + 20 = 367. The
    // step from the title is 36.
    EXPECT_EQ(lines[1].fontHeight, 20);
    EXPECT_EQ(lines[1].box.top, 320);
    EXPECT_EQ(lines[2].box.top, 347);
    EXPECT_EQ(lines[2].box.bottom, 367);
}

} // namespace
