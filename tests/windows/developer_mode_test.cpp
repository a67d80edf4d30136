// The developer mode: its switch, the popup's items, placing a troop of any camp, setting units
// and fuel, destroying a building, and the deployment dialog's refusals.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/master_ids.h"
#include "data/rule_block.h"
#include "data/terrain.h"
#include "framework/ini.h"
#include "game/game.h"
#include "game/settings.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/ui/dialog_driver.h"
#include "ui/run.h"
#include "windows/developer_mode.h"

namespace {

// Covers the switch and the popup of the developer mode first, then what its commands do to a
// game. Placing, setting units and fuel, and destroying are called directly on the fixture's game,
// and the tests read the troop, stack slot and building records back. The last test reaches the
// same placement through the modal deployment dialog. Placement depends on the terrain, a free
// slot and the camp's troop limit, so the fixture gives two camps room for troops, and a helper
// picks a weapon that can stand on plains.
TEST(DeveloperMode, OnlyTheExactValueTrueSwitchesItOn)
{
    struct Case {
        const char* value;
        bool on;
    };
    for (const Case& c : std::vector<Case>{
             {"TRUE", true}, {"true", false}, {"\"TRUE \"", false}, {"", false}, {"1", false}}) {
        // The entry is rewritten for each case and read again, so the answer must follow the
        // current value. Letter case counts, and so does the trailing space. The last case leaves
        // "1" behind, with the mode off.
        zkCIniEntry(kEnvironmentSection, "MOONS_RISEN").WriteString(c.value);
        EXPECT_EQ(IsDeveloperMode(), c.on) << "'" << c.value << "'";
    }
}

TEST(DeveloperMode, ThePopupOffersPlacingUnitsFuelAndDestruction)
{
    KVWCDeveloperMenu menu;
    HMENU popup = menu.GetHandle();
    ASSERT_EQ(GetMenuItemCount(popup), 4);
    char text[32] = {};
    GetMenuStringA(popup, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "部隊配置");
    HMENU place = GetSubMenu(popup, 0);
    ASSERT_EQ(GetMenuItemCount(place), 8);
    // Only the id of the last of the eight entries is checked; the entry at position 3 is checked
    // by its text.
    EXPECT_EQ(GetMenuItemID(place, 7), 40107u);
    GetMenuStringA(place, 3, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "黄国部隊");
    HMENU units = GetSubMenu(popup, 1);
    ASSERT_EQ(GetMenuItemCount(units), 10);
    // Units start at one, so position 0 stands for 1 and position 9 for 10, as the last label
    // shows.
    EXPECT_EQ(GetMenuItemID(units, 0), 40111u);
    GetMenuStringA(units, 9, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "10機");
    HMENU fuel = GetSubMenu(popup, 2);
    // Fuel has eleven entries, one more than units, because 0% is a choice too.
    ASSERT_EQ(GetMenuItemCount(fuel), 11);
    EXPECT_EQ(GetMenuItemID(fuel, 10), 40131u);
    GetMenuStringA(fuel, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "0%");
    // GetMenuItemID gives -1 for an entry that opens a submenu, so a real id here also shows that
    // destruction is a plain command.
    EXPECT_EQ(GetMenuItemID(popup, 3), 40110u);
}

// Gives camps 0 and 1 room for ten troops each. Without that room the troop limit, not the rule
// under test, could refuse a placement.
class DeveloperTroopsTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        SetCamp(0, 1).troopLimit = 10;
        SetCamp(1, 2).troopLimit = 10;
    }
    /// A weapon of the sample data that can enter plains: of one member (any layer) or a
    /// ground weapon of ten.
    int GroundWeapon(bool single)
    {
        const KVWCTerrain* plain = Game().GetTerrain(TERRAIN_PLAIN);
        // Takes the first match, searching range 0 before range 1.
        for (int range = 0; range < 2; ++range) {
            for (const KVWCWeapon& w : Game().GetWeaponVector(range)) {
                // A moveCost of 0 means that this kind of movement cannot enter the terrain, so
                // such weapons are passed over. Ids from kUserWeaponFirst on are left out too.
                if (w.present == 1 && w.domain < LAYER_COUNT && (single || w.domain == LAYER_GROUND) &&
                    w.id < kUserWeaponFirst &&
                    plain->moveCost[w.moveType] != 0 && (single ? w.members == 1 : w.members == 10)) {
                    return w.id;
                }
            }
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with
        // -1.
        ADD_FAILURE() << "no such weapon in the sample data";
        return -1;
    }
};

TEST_F(DeveloperTroopsTest, APlacedTroopIsWholeAndStandsOnItsHex)
{
    const int id = GroundWeapon(false);
    ASSERT_TRUE(PlaceDeveloperTroop(Game(), 2, 3, 1, id));
    const KVWCWeapon& weapon = *Game().GetWeapon(id);
    ASSERT_EQ(Game().GetTroopCount(1), 1);
    const KVWCTroop& troop = Game().GetTroop(1, 0);
    EXPECT_TRUE(troop.IsOnMap());
    EXPECT_EQ(troop.weaponId, id);
    EXPECT_STREQ(troop.name, weapon.name);
    EXPECT_EQ(troop.CountMembers(), 10);
    // The tenth and last member has full strength, so the troop is whole and not just counted as
    // ten.
    EXPECT_EQ(troop.members[9], weapon.strength);
    EXPECT_EQ(troop.maxMembers, 10);
    EXPECT_EQ(troop.column, 2);
    EXPECT_EQ(troop.row, 3);
    // The troop's number starts at 1 although its index is 0.
    EXPECT_EQ(troop.number, 1);
    EXPECT_EQ(troop.experience, 0);
    EXPECT_EQ(troop.pack, weapon.defaultPack);
    KVWCStackSlot slot{};
    // Looks the other way, from the hex to the troop: the slot of the ground layer must name camp
    // 1 and index 0.
    ASSERT_TRUE(Game().GetStackSlot(2, 3, LAYER_GROUND, slot));
    EXPECT_EQ(slot.owner, 1);
    EXPECT_EQ(slot.index, 0);
}

TEST_F(DeveloperTroopsTest, PlacementsThatCannotStandAreRefusedAndChangeNothing)
{
    const int id = GroundWeapon(false);
    Game().GetTerrainCell(5, 0).terrain = TERRAIN_SEA;
    // This one has to succeed first. It fills the slot that the second refusal runs into and
    // brings the count to the 1 expected at the end.
    ASSERT_TRUE(PlaceDeveloperTroop(Game(), 4, 0, 0, id));
    EXPECT_FALSE(PlaceDeveloperTroop(Game(), 5, 0, 0, id)) << "sea";
    EXPECT_FALSE(PlaceDeveloperTroop(Game(), 4, 0, 0, id)) << "the slot is taken";
    EXPECT_FALSE(PlaceDeveloperTroop(Game(), 9, 0, 0, id)) << "off the map";
    // Lowered last, because a full camp would hide the other reasons for refusal. Hex 1,1 holds no
    // troop, so only the limit of 1, already reached, stands in the way.
    Game().GetCamp(0).troopLimit = 1;
    EXPECT_FALSE(PlaceDeveloperTroop(Game(), 1, 1, 0, id)) << "at the troop limit";
    EXPECT_EQ(Game().GetTroopCount(0), 1);
}

TEST_F(DeveloperTroopsTest, UnitsAndFuelOfEveryTroopOnTheHex)
{
    const int ten = GroundWeapon(false);
    const int one = GroundWeapon(true);
    KVWCTroop& big = PlaceTroop(0, 0, ten, 3, 3);
    // The single-member troop stands in another layer of the same hex in the real game; here a
    // second hex shows it alone.
    KVWCTroop& small = PlaceTroop(1, 0, one, 4, 3);
    // For a troop of ten places, 5 units means that members 0 to 4 get full strength and the rest
    // go to 0.
    SetDeveloperUnits(Game(), 3, 3, 5);
    SetDeveloperUnits(Game(), 4, 3, 5);
    const KVWCWeapon& tenWeapon = *Game().GetWeapon(ten);
    const KVWCWeapon& oneWeapon = *Game().GetWeapon(one);
    EXPECT_EQ(big.CountMembers(), 5);
    EXPECT_EQ(big.members[4], tenWeapon.strength);
    EXPECT_EQ(big.members[5], 0);
    EXPECT_EQ(big.experience, 600);
    // A troop of one member cannot lose places, so the units become tenths of its strength,
    // rounded down: 5 units of a strength of 15 give 75 / 10 = 7.
    EXPECT_EQ(small.members[0], 5 * oneWeapon.strength / 10);
    // Setting the units also sets the experience to 600, for both kinds of troop.
    EXPECT_EQ(small.experience, 600);
    // More units than places: only the troop's places fill.
    big.maxMembers = 6;
    SetDeveloperUnits(Game(), 3, 3, 10);
    EXPECT_EQ(big.CountMembers(), 6);

    // Fuel is given in tenths of what the troop's current pack holds, so 0 empties it and 10 fills
    // it.
    SetDeveloperFuel(Game(), 3, 3, 0);
    EXPECT_EQ(big.fuel, 0);
    SetDeveloperFuel(Game(), 4, 3, 10);
    EXPECT_EQ(small.fuel, oneWeapon.packs[small.pack].fuel);
    SetDeveloperFuel(Game(), 4, 3, 5);
    // The product comes before the division: for 99 it is 495 / 10 = 49, where dividing first
    // would give 45.
    EXPECT_EQ(small.fuel, 5 * oneWeapon.packs[small.pack].fuel / 10);
}

TEST_F(DeveloperTroopsTest, DestroyingABuildingRemovesItsStationedTroops)
{
    // No building stands on the hex yet, so there is nothing to destroy and the call reports
    // false.
    EXPECT_FALSE(DestroyDeveloperBuilding(Game(), 1, 1));
    const int index = AddBuilding(TERRAIN_BIG_CITY, 1, 1, 1);
    KVWCBuilding& building = Game().GetBuilding(index);
    building.damage = 20;
    AddTroop(0, 3, 1, 1);
    // The camp in a stationed slot counts from one: 1 means camp 0, whose troop 3 was just added,
    // and 0 means an empty slot. That is why the slot's camp must read 0 afterwards while the
    // troop of camp 0 is gone.
    building.stationed[0] = KVWCStationedSlot{1, 3};
    // With this rule at 1 the building must end up with owner 0.
    SetRule(RULE_DESTROYED_BUILDING_OWNER, 1);
    ASSERT_TRUE(DestroyDeveloperBuilding(Game(), 1, 1));
    EXPECT_EQ(building.damage, 0);
    EXPECT_EQ(building.stationed[0].camp, 0);
    EXPECT_FALSE(Game().GetTroop(0, 3).IsUsed());
    EXPECT_EQ(building.owner, 0);
}

TEST_F(DeveloperTroopsTest, TheDeployDialogWarnsWithoutAChoiceAndPlacesTheChosenWeapon)
{
    const int id = GroundWeapon(false);
    KVWCDeployDialog dialog(nullptr, 2, 2, 1);
    const std::vector<int>& weapons = dialog.GetWeapons();
    // The place in this vector is also used as the row in list box 1000, so both must keep the
    // same order.
    const auto at = std::find(weapons.begin(), weapons.end(), id);
    ASSERT_NE(at, weapons.end());
    wgtest::MessageBoxRecorder boxes;
    int result = -1;
    // The first click on 1009 comes with nothing selected, which gives the warning and leaves the
    // dialog open. Then the row is selected and the second click places the troop and ends the
    // dialog with 1.
    wgtest::DriveModal([&] { result = dialog.Run(); },
                       {
                           wgtest::Click(1009),
                           wgtest::Wait(2),
                           wgtest::Post(LB_SETCURSEL, at - weapons.begin(), 0, 1000),
                           wgtest::Wait(2),
                           wgtest::Click(1009),
                       });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "配置する兵器を選択してください。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
    EXPECT_EQ(Game().GetTroop(1, 0).weaponId, id);

    // The slot is taken now: the same place is refused and the dialog stays.
    KVWCDeployDialog again(nullptr, 2, 2, 1);
    wgtest::MessageBoxRecorder refused;
    // The row found for the first dialog serves again, as both dialogs list the weapons in the
    // same order. After the refusal the dialog is still open, so 1010 has to close it, and the
    // result is 0.
    wgtest::DriveModal([&] { result = again.Run(); },
                       {
                           wgtest::Post(LB_SETCURSEL, at - weapons.begin(), 0, 1000),
                           wgtest::Wait(2),
                           wgtest::Click(1009),
                           wgtest::Wait(3),
                           wgtest::Click(1010),
                       });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(refused.Boxes().size(), 1u);
    EXPECT_EQ(refused.Boxes()[0].text, "この地点に兵器を配置することができませんでした。");
}

} // namespace
