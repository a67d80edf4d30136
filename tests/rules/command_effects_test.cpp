// The effect of every command on the selected troop and the map, each followed by a save that
// must survive save, load and save again byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/computer_turn.h"
#include "game/history.h"
#include "rules/troop_action.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/scripted_pool.h"
#include "tests/support/test_files.h"

using wgtest::GameTest;
using wgtest::ScriptRandomDraws;

namespace {

// These ids pick records of the weapon table. The ammunition, ranges and fuel use expected below
// come from those records, so a changed record changes the expected numbers too.
constexpr int kTank = 301;
constexpr int kTankVariant = 302;
constexpr int kInfantry = 320;
constexpr int kEngineers = 323;
constexpr int kApc = 305;
constexpr int kSupplyTruck = 319;
constexpr int kMissileLauncher = 311;
constexpr int kAttackPlane = 103;
constexpr int kJammer = 106;
constexpr int kSubmarine = 501;
constexpr int kCivilians = 326;
constexpr int kDrone = 114; // a self-destruct charge
constexpr int kMinesweeper = 405;

// Gives every test the same start: an all-plain map, camp 0 (BLUE, a person) acting and camp 1
// (RED, a computer) against it. Tests switch on the rules they need themselves.
class CommandEffectsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(10, 8);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        Game().GetCamp(0).troopLimit = 100;
        Game().GetCamp(1).troopLimit = 100;
        Game().GetCamp(0).funds = 1000;
        Game().GetProgress().turn = 2;
        Game().GetProgress().phase = 5;
        Game().GetProgress().actingCamp = 0;
        // The statistics are read through back(), which needs at least one record in the list.
        Game().GetTurnStats().push_back(KVWCTurnStats{});
        ScriptRandomDraws({});
        // Derived cell values follow from terrain and camps, so they are rebuilt once both are
        // set. Tests here that change terrain by hand before giving an order rebuild them again.
        Game().RebuildCellDerivedValues();
    }
    void TearDown() override
    {
        Game().SetWindowRequests(nullptr);
        GameTest::TearDown();
    }

    // Commands called on Game(), such as Capture, Merge or Stow, take the acting troop from this
    // selection, so it must be set first. The action classes get camp and troop through their
    // constructor instead and are run without it.
    void Select(int owner, int index)
    {
        Game().GetSelection().owner = owner;
        Game().GetSelection().index = index;
    }

    /// Saves the game, loads the save and saves it again: the two saves must be the same bytes.
    void ExpectSaveLoadSave()
    {
        // Loading replaces the state of the running game, so whatever a test does after this
        // helper works on the loaded game. Tests also keep using troop references taken earlier,
        // which requires that loading fills the same troop records again instead of moving them.
        const std::string first = m_dir.File("first.g7n");
        const std::string second = m_dir.File("second.g7n");
        ASSERT_TRUE(Game().SaveGame(first.c_str(), 0, 0));
        // An ASSERT leaves only this helper, not the calling test, so the test goes on after a
        // failed save or load.
        ASSERT_EQ(Game().LoadGame(first.c_str(), 0), 1);
        ASSERT_TRUE(Game().SaveGame(second.c_str(), 0, 0));
        const std::string a = wgtest::ReadFileBytes(first);
        const std::string b = wgtest::ReadFileBytes(second);
        size_t at = 0;
        // Stops at the first differing byte. If one save is merely the beginning of the other, the
        // offset is the length of the shorter one.
        while (at < a.size() && at < b.size() && a[at] == b[at]) {
            ++at;
        }
        EXPECT_TRUE(a == b) << "save, load and save again differ at byte " << at << " of "
                            << a.size() << " / " << b.size();
    }

    // Needs a history with at least one entry: an empty one would be asked for index -1.
    const KVWCHistoryEntry& LastEvent() const
    {
        return g_game->GetHistoryEntry(g_game->GetHistoryCount() - 1);
    }

    wgtest::TempDir m_dir;
};

// Copies the ten member slots in order, so that a comparison shows which slots hold the survivors
// and not just their sum.
std::vector<int> Members(const KVWCTroop& troop)
{
    return std::vector<int>(troop.members, troop.members + 10);
}

} // namespace

TEST_F(CommandEffectsTest, CaptureUnderTheDurabilityRule)
{
    SetRule(RULE_CAPTURE_DURABILITY, 1);
    // The ten infantrymen take 10 off the durability. 8 and 10 are used up, so exactly zero
    // already counts as taken and the city starts again at its maximum of 40; 25 leaves 15 and the
    // city stays with its owner.
    struct Case {
        int durability;
        bool taken;
        int after;
    } cases[] = {{8, true, 40}, {10, true, 40}, {25, false, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.durability);
        // Each case puts its city on the same hex, so the one before has to go.
        Game().GetBuildings().clear();
        const int city = AddBuilding(TERRAIN_SMALL_CITY, 2, 4, 4); // camp 1's, durability max 40
        Game().GetBuilding(city).captureDurability = static_cast<uint8_t>(c.durability);
        PlaceTroop(0, 0, kInfantry, 4, 4); // ten members
        Select(0, 0);
        Game().Capture();
        // A building's owner is stored as the camp plus one: 1 is camp 0, 2 is camp 1, and 0 is
        // nobody.
        EXPECT_EQ(Game().GetBuilding(city).owner, c.taken ? 1 : 2);
        EXPECT_EQ(Game().GetBuilding(city).captureDurability, c.after);
        EXPECT_EQ(LastEvent().code, HIST_CAPTURE);
    }
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, ACapturedCapitalBecomesTheCapturersBigCity)
{
    const int capital = AddBuilding(TERRAIN_CAPITAL, 2, 4, 4);
    Game().GetBuilding(capital).captureDurability = 100;
    // The damage field holds what is left of the building, not the harm done to it: destruction
    // lowers it and repairing raises it.
    Game().GetBuilding(capital).damage = 120;
    KVWCTroop& guest = AddWeaponTroop(1, 0, kInfantry, 4, 4);
    // Being stationed is recorded twice, as a flag on the troop and as an entry in the building,
    // and a test that sets it up by hand must write both.
    guest.flags |= TROOP_FLAG_STORED;
    Game().GetBuilding(capital).AddStationed(1, 0);
    PlaceTroop(0, 0, kInfantry, 4, 4);
    Select(0, 0);
    Game().Capture();
    const KVWCBuilding& city = Game().GetBuilding(capital);
    EXPECT_EQ(city.owner, 1);
    EXPECT_EQ(city.kind, TERRAIN_BIG_CITY);
    // The kind of the building and the terrain of its hex both say what stands there, so they have
    // to change together.
    EXPECT_EQ(Game().GetTerrainCell(4, 4).terrain, TERRAIN_BIG_CITY);
    EXPECT_EQ(city.captureDurability, 80) << "the big city's maximum";
    EXPECT_EQ(city.damage, 90);
    EXPECT_FALSE(guest.IsUsed()) << "stationed troops are destroyed, not taken over";
    EXPECT_EQ(city.CountStationed(), 0);
    EXPECT_NE(Game().GetVictoryFlags() & KVWCGame::VICTORY_CAPITAL_CAPTURED, 0);
    EXPECT_TRUE(Game().IsMapChanged());
    // The first index is the camp, the second the statistic; back() is the record of the current
    // turn.
    EXPECT_EQ(Game().GetTurnStats().back().values[0][0], 1) << "a building more for BLUE";
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, MergingAveragesByMembers)
{
    KVWCTroop& mover = PlaceTroop(0, 0, kInfantry, 3, 3);
    KVWCTroop& partner = PlaceTroop(0, 1, kInfantry, 4, 3);
    for (int m = 4; m < 10; ++m) {
        mover.members[m] = 0; // 4 members
    }
    for (int m = 5; m < 10; ++m) {
        partner.members[m] = 0; // 5 members
    }
    // The odd value 7 marks the mover's first member, to show where it lands.
    mover.members[0] = 7;
    mover.experience = 100;
    partner.experience = 400;
    mover.fatigue = 10;
    partner.fatigue = 1;
    mover.fuel = 50;
    partner.fuel = 20;
    mover.ammo[0] = 30;
    partner.ammo[0] = 3;
    Select(0, 0);
    // 9 members: the 4 of the mover join; the last step costs 1 (plain), not doubled and within
    // the move value 3 of the pack: 1 fuel.
    Game().Merge(0, 1, 9, false, 1);
    // The partner keeps slots 0 to 4 and the mover's four follow in their own order, so the marked
    // 7 comes to slot 5 and one slot stays empty.
    EXPECT_EQ(Members(partner), (std::vector<int>{10, 10, 10, 10, 10, 7, 10, 10, 10, 0}));
    EXPECT_EQ(mover.CountMembers(), 0);
    // Each average weighs a troop by its members before the merge, 5 and 4, and rounds down: (2000
    // + 400) / 9 = 266.
    EXPECT_EQ(partner.experience, (400 * 5 + 100 * 4) / 9);
    EXPECT_EQ(partner.fatigue, (1 * 5 + 10 * 4) / 9);
    // The mover pays for its last step before the averaging: 49 × 4 + 20 × 5 = 296, and 296 / 9
    // gives 32.
    EXPECT_EQ(partner.fuel, ((50 - 1) * 4 + 20 * 5) / 9);
    EXPECT_EQ(partner.ammo[0], (3 * 5 + 30 * 4) / 9);
    EXPECT_EQ(partner.maxMembers, 10);
    EXPECT_EQ(LastEvent().code, HIST_MERGE);
    // The low half of the value carries the merged strength of 9, the high half 0.
    EXPECT_EQ(LastEvent().value, (9u) | (0u << 16));
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, SplittingAppendsAtFullRecordsWithAFreshNumber)
{
    PlaceTroop(0, 0, kInfantry, 3, 3);
    // Numbers 1, 2 and 4 are given by hand so that 3 is the only gap among them.
    PlaceTroop(0, 1, kInfantry, 6, 6).number = 2;
    Game().GetTroop(0, 0).number = 1;
    AddTroop(0, 2, 7, 7).number = 4;
    Select(0, 0);
    const int split = Game().Split(4, 3, 3, false, 0);
    // The 3 here is a record index, the old troop count. It only happens to equal the free number
    // and the number of members split off.
    ASSERT_EQ(split, 3) << "every record below the count is used: one is appended";
    EXPECT_EQ(Game().GetTroopCount(0), 4);
    const KVWCTroop& troop = Game().GetTroop(0, split);
    EXPECT_EQ(troop.number, 3) << "the lowest free number";
    EXPECT_EQ(troop.CountMembers(), 3);
    EXPECT_EQ(Game().GetTroop(0, 0).CountMembers(), 7);
    EXPECT_EQ(troop.column, 4);
    EXPECT_TRUE(Game().IsSlotTroop(4, 3, LAYER_GROUND, 0, split));
    // The maximum is divided like the members: of ten, 3 go with the new troop and 7 stay.
    EXPECT_EQ(troop.maxMembers, 3);
    EXPECT_EQ(Game().GetTroop(0, 0).maxMembers, 7);
    EXPECT_EQ(LastEvent().code, HIST_SPLIT);
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, NoSplitWhenTheCampsThousandRecordsAreUsed)
{
    PlaceTroop(0, 0, kInfantry, 3, 3);
    for (int i = 1; i < kTroopArraySize; ++i) {
        AddTroop(0, i, 7, 7).number = static_cast<uint16_t>(i + 1);
    }
    // Lifts the camp's limit above the number of records. With the 100 of the fixture the limit
    // could refuse the split before the full array is ever looked at.
    Game().GetCamp(0).troopLimit = 2000;
    Select(0, 0);
    // A refusal returns -1 and has to leave everything as it was: no record added and all ten
    // members still in the first troop.
    EXPECT_EQ(Game().Split(4, 3, 3, false, 0), -1);
    EXPECT_EQ(Game().GetTroopCount(0), kTroopArraySize);
    EXPECT_EQ(Game().GetTroop(0, 0).CountMembers(), 10);
}

TEST_F(CommandEffectsTest, RoadsJoinRoadHexes)
{
    for (int column = 2; column <= 4; ++column) {
        Game().GetTerrainCell(column, 3).terrain = TERRAIN_ROAD;
    }
    Game().RebuildCellDerivedValues();
    KVWCTroop& engineers = PlaceTroop(0, 0, kEngineers, 2, 3);
    Select(0, 0);
    ASSERT_TRUE(Game().CanLayRoadBetween(2, 3, 3, 3));
    EXPECT_TRUE(Game().LayRoadSegment(2, 3, 3, 3));
    EXPECT_TRUE(Game().LayRoadSegment(3, 3, 4, 3));
    // The road mask has one bit for each of the six sides of a hex, and opposite sides are three
    // apart: 0 is west, 3 is east. A segment sets one bit in each of its two hexes, so the middle
    // hex, touched by both segments, ends with 1 + 8 = 9.
    EXPECT_EQ(Game().GetTerrainCell(2, 3).road, 1 << 3) << "east";
    EXPECT_EQ(Game().GetTerrainCell(3, 3).road, 1 << 0 | 1 << 3) << "west and east";
    EXPECT_EQ(Game().GetTerrainCell(4, 3).road, 1 << 0);
    EXPECT_FALSE(Game().LayRoadSegment(2, 3, 3, 3)) << "laid already";
    EXPECT_FALSE(Game().LayRoadSegment(2, 3, 4, 3)) << "no neighbour";
    // Read after both segments are laid, so the check below covers what FinishRoad itself takes:
    // one unit for the whole road, however many segments it has.
    const int stock = engineers.GetEngineeringStock();
    Game().FinishRoad();
    EXPECT_EQ(engineers.GetEngineeringStock(), stock - 1);
    EXPECT_TRUE(Game().IsMapChanged());
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, ATemporaryBridgeJoinsTheTroopsSideAndTheBank)
{
    // The first two numbers are sides of the bridge hex. Their bits form the mask of the road over
    // it: sides 1 and 4 give 2 + 16 = 18. If the two sides touch, or there is no bank (-1), the
    // far end is the side opposite the troop, three further round: from 4 that is 1, again mask 18
    // and shape 0.
    struct Case {
        int towardsTroop, towardsBank, shape;
    } cases[] = {
        {0, 3, 2},  // west and east: mask 9
        {1, 4, 0},  // mask 18
        {0, 2, 8},  // mask 5
        {3, 5, 5},  // mask 40
        {2, 3, 1},  // beside each other: the side opposite the troop, 2 and 5 (mask 36)
        {4, -1, 0}, // no bank: 4 and 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BridgeRoadShape(c.towardsTroop, c.towardsBank), c.shape)
            << c.towardsTroop << " " << c.towardsBank;
    }
    Game().GetTerrainCell(4, 3).terrain = TERRAIN_DEEP_RIVER;
    Game().RebuildCellDerivedValues();
    KVWCTroop& engineers = PlaceTroop(0, 0, kEngineers, 3, 3);
    KVWCBridgeAction bridge(0, 0);
    ASSERT_TRUE(bridge.Test(3, 3, false));
    std::vector<KVWCHexPos> banks;
    // Asks for the hexes across the bridge hex (4, 3) as seen from the engineers at (3, 3); three
    // of them can serve as the bank.
    bridge.CollectOppositeHexes(banks, 4, 3, 3, 3);
    ASSERT_EQ(banks.size(), 3u);
    // A hex is packed into one integer, with the row in the upper 16 bits and the column in the
    // lower: the bridge goes to column 4, row 3, and its far end to column 5, row 3.
    bridge.Execute(3 << 16 | 4, 3 << 16 | 5);
    const KVWCTerrainCell& cell = Game().GetTerrainCell(4, 3);
    EXPECT_EQ(cell.terrain, TERRAIN_TEMP_BRIDGE);
    EXPECT_EQ(Game().GetCellRoadMask(4, 3), 1 << 0 | 1 << 3) << "from the troop to the bank";
    ASSERT_EQ(Game().FindMarker12(4, 3), 0);
    // The marker remembers the terrain under the bridge; the destruction below relies on it to
    // bring the river back.
    EXPECT_EQ(Game().GetMarker12(0).former[0], TERRAIN_DEEP_RIVER);
    EXPECT_EQ(Game().GetMarker12(0).durability, 30);
    EXPECT_EQ(engineers.GetEngineeringStock(), 3);
    EXPECT_EQ(LastEvent().code, HIST_BRIDGE);
    ExpectSaveLoadSave();

    // Destroyed again: the river comes back, and whoever stood on the bridge is lost.
    SetRule(RULE_BOMBING, 1);
    // The game is the loaded one by now, so getting the river back also shows that the marker came
    // through the save with its former terrain.
    PlaceTroop(1, 0, kTank, 4, 3);
    KVWCDestroyAction(0, 0).Execute(3 << 16 | 4, -1); // 10 engineers × 5 = 50 > 30
    EXPECT_EQ(Game().GetTerrainCell(4, 3).terrain, TERRAIN_DEEP_RIVER);
    EXPECT_EQ(Game().GetTerrainCell(4, 3).roadShape, 1);
    EXPECT_EQ(Game().FindMarker12(4, 3), -1);
    EXPECT_FALSE(Game().GetTroop(1, 0).IsUsed()) << "a tank cannot stand in a deep river";
}

TEST_F(CommandEffectsTest, APillboxIsBuiltAndTurnsIntoWasteland)
{
    KVWCTroop& engineers = PlaceTroop(0, 0, kEngineers, 3, 3);
    Select(0, 0);
    Game().BuildPillbox();
    EXPECT_EQ(Game().GetTerrainCell(3, 3).terrain, TERRAIN_PILLBOX);
    ASSERT_EQ(Game().FindMarker10(3, 3), 0);
    EXPECT_EQ(Game().GetMarker10(0).durability, 50);
    EXPECT_EQ(engineers.GetEngineeringStock(), 4);
    EXPECT_EQ(LastEvent().code, HIST_ENCAMP);
    ExpectSaveLoadSave();
    // Calls the pillbox step directly instead of going through Execute, so this covers the removal
    // itself and not how a blow compares with the durability of 50.
    KVWCDestroyAction(0, 0).DestroyPillbox(3, 3);
    // Unlike a bridge, a pillbox does not give back the terrain it was built on: the hex was plain
    // before.
    EXPECT_EQ(Game().GetTerrainCell(3, 3).terrain, TERRAIN_WASTELAND);
    EXPECT_EQ(Game().FindMarker10(3, 3), -1);
}

TEST_F(CommandEffectsTest, ABuildingThatSurvivesPassesItsLossesToItsTroops)
{
    SetRule(RULE_BOMBING, 1);
    const int base = AddBuilding(TERRAIN_ARMY_BASE, 2, 4, 4);
    Game().GetBuilding(base).damage = 80;
    KVWCTroop& guest = AddWeaponTroop(1, 0, kInfantry, 4, 4); // 100 strength
    guest.flags |= TROOP_FLAG_STORED;
    Game().GetBuilding(base).AddStationed(1, 0);
    PlaceTroop(0, 0, kEngineers, 4, 4);
    KVWCDestroyAction(0, 0).Execute(4 << 16 | 4, -1); // 50 of 80
    EXPECT_EQ(Game().GetBuilding(base).damage, 30);
    EXPECT_EQ(guest.SumMemberValues(), 100 * 30 / 80) << "37 kept, taken from the first members";
    // The 63 lost points use up six members and take 3 from the seventh. The survivors then move
    // to the front, so the wounded 7 stands in slot 0, followed by three full members.
    EXPECT_EQ(Members(guest), (std::vector<int>{7, 10, 10, 10, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(LastEvent().code, HIST_DESTROY);
    const KVWCTurnStats& stats = Game().GetTurnStats().back();
    // Losses count whole members: 63 points are six dead, and the wounded seventh is not counted.
    EXPECT_EQ(stats.values[1][TURN_STAT_LOSSES], 6) << "RED lost six of its ten infantrymen";
    const KVWCWeapon& infantry = *Game().GetWeapon(kInfantry);
    // The value lost does count the wounded one: 63 points are 6.3 members. The division comes
    // last, so that the fraction is not cut off early.
    EXPECT_EQ(stats.values[1][TURN_STAT_VALUE_LOST], infantry.members * infantry.price * 63 / 10);
    // The kills of the attacker must match the losses of the defender, here also when a building
    // passes them on.
    EXPECT_EQ(stats.values[0][TURN_STAT_KILLS], 6) << "to BLUE's credit";
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, ADestroyedCapitalBecomesARuinedBigCity)
{
    SetRule(RULE_BOMBING, 1);
    SetRule(RULE_CAPITAL_DESTRUCTION, 1);
    for (int fallOwner = 0; fallOwner < 2; ++fallOwner) {
        SCOPED_TRACE(fallOwner);
        SetRule(RULE_CAPITAL_FALL_OWNER, fallOwner);
        Game().GetBuildings().clear();
        const int capital = AddBuilding(TERRAIN_CAPITAL, 2, 4, 4);
        // Less than the 50 that ten engineers deal, so a single blow destroys the capital.
        Game().GetBuilding(capital).damage = 40;
        Game().GetBuilding(capital).captureDurability = 100;
        PlaceTroop(0, 0, kEngineers, 4, 4);
        KVWCDestroyAction(0, 0).Execute(4 << 16 | 4, -1);
        const KVWCBuilding& city = Game().GetBuilding(capital);
        EXPECT_EQ(city.destroyed, 1);
        EXPECT_EQ(city.kind, TERRAIN_BIG_CITY);
        EXPECT_EQ(Game().GetTerrainCell(4, 4).terrain, TERRAIN_BIG_CITY);
        EXPECT_EQ(city.captureDurability, 80);
        // Without the rule the ruin goes to the destroyer, camp 0, stored as 1; with it the ruin
        // belongs to nobody.
        EXPECT_EQ(city.owner, fallOwner != 0 ? 0 : 1);
        EXPECT_NE(Game().GetVictoryFlags() & KVWCGame::VICTORY_CAPITAL_CAPTURED, 0);
    }
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, RepairingAndReinforcing)
{
    const int city = AddBuilding(TERRAIN_SMALL_CITY, 1, 4, 4); // maxima 50 and 80
    Game().GetBuilding(city).damage = 20;
    KVWCTroop& engineers = PlaceTroop(0, 0, kEngineers, 4, 4);
    KVWCRepairAction(0, 0).Execute(4 << 16 | 4, 0); // 10 members × 10, up to 50
    EXPECT_EQ(Game().GetBuilding(city).damage, 50);
    EXPECT_EQ(LastEvent().code, HIST_RESTORE);
    // Starts from the 50 that repairing reached, the most it can restore. Reinforcing goes on
    // above that: 50 + 50 = 100, cut to the second maximum of 80.
    KVWCReinforceAction(0, 0).Execute(4 << 16 | 4, 0); // 10 × 5
    EXPECT_EQ(Game().GetBuilding(city).damage, 80);
    EXPECT_EQ(LastEvent().code, HIST_REINFORCE);
    EXPECT_EQ(engineers.GetEngineeringStock(), 5);
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, JammingBlindsEverythingInRangeButUnderTheSea)
{
    FillTerrain(TERRAIN_SEA);
    Game().RebuildCellDerivedValues();
    PlaceTroop(0, 0, kJammer, 4, 4); // ECM range 3
    PlaceTroop(1, 0, kAttackPlane, 5, 4);
    // Two hexes away and so well within the range: it is the layer that spares the submarine, not
    // the distance.
    PlaceTroop(1, 1, kSubmarine, 6, 4);
    PlaceTroop(1, 2, kAttackPlane, 9, 7); // beyond the range
    KVWCJammingAction(0, 0).Execute(0, 0);
    EXPECT_EQ(Game().GetTroop(1, 0).sightSuppression, 0b1);
    EXPECT_EQ(Game().GetTroop(1, 1).sightSuppression, 0) << "under the sea";
    EXPECT_EQ(Game().GetTroop(1, 2).sightSuppression, 0);
    // Jamming is paid for with ammunition from the first slot.
    EXPECT_EQ(Game().GetTroop(0, 0).ammo[0], 0);
    EXPECT_EQ(LastEvent().code, HIST_JAMMING);
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, CiviliansAreTakenInAndDeliveredAtTheirDestination)
{
    Game().GetCampFlags()[0] = 0b1;
    KVWCTroop& apc = PlaceTroop(0, 0, kApc, 3, 3);
    // Civilians are troops of a camp of their own, with index 8.
    KVWCTroop& civilians = PlaceTroop(8, 0, kCivilians, 4, 3);
    civilians.civilianBits = 0x02;
    // Their destination is the hex (6, 3). Released there, they leave the game instead of standing
    // on the map.
    civilians.civilianColumn = 6;
    civilians.civilianRow = 3;
    Select(0, 0);
    Game().TakeInCivilians(4, 3);
    EXPECT_TRUE(civilians.HasFlag(TROOP_FLAG_CARRIED));
    EXPECT_TRUE(apc.HasCivilianCargo());
    // Once aboard, the civilians give up their slot on the map and take on the position of their
    // carrier.
    EXPECT_FALSE(Game().IsStackSlotUsed(4, 3, LAYER_GROUND));
    EXPECT_EQ(civilians.column, 3);
    ExpectSaveLoadSave();

    // Moves only the column of the carrier, by hand, to bring it next to the destination. The
    // reference is still used after a load.
    apc.column = 5;
    Game().ReleaseCivilians(6, 3);
    EXPECT_FALSE(Game().GetTroop(8, 0).IsUsed()) << "delivered";
    EXPECT_FALSE(Game().GetTroop(0, 0).HasCivilianCargo());
    EXPECT_EQ(Game().GetProgress().sideCounters72[8], 10);
    EXPECT_EQ(LastEvent().code, HIST_TRANSPORT);
    EXPECT_FALSE(Game().IsStackSlotUsed(6, 3, LAYER_GROUND));
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, ClearingMines)
{
    SetRule(RULE_FATIGUE, 1);
    KVWCTroop& engineers = PlaceTroop(0, 0, kEngineers, 3, 3);
    Select(0, 0);
    // No mine there: the effort is spent and an unsuccessful clearing recorded.
    Game().ClearMines(4, 3, 1);
    EXPECT_EQ(engineers.fatigue, 5);
    EXPECT_EQ(LastEvent().code, HIST_LAND_MINE_CLEAR);
    // For a clearing, camp1 of the entry holds the success, 1 or 0, not a camp.
    EXPECT_EQ(LastEvent().camp1, 0) << "nothing removed";
    KVWCTerrainCell& cell = Game().GetTerrainCell(4, 3);
    cell.mineKind = 1;
    cell.mineCount = 3;
    // The clearing costs 5: from 46 that would be 51, and the expected 50 shows that fatigue stops
    // there.
    engineers.fatigue = 46;
    Game().ClearMines(4, 3, 1);
    // One clearing takes all three mines and resets the kind along with the count.
    EXPECT_EQ(cell.mineKind, 0);
    EXPECT_EQ(cell.mineCount, 0);
    EXPECT_EQ(engineers.fatigue, 50);
    EXPECT_EQ(LastEvent().camp1, 1) << "a successful clearing";
    EXPECT_TRUE(engineers.HasFlag(TROOP_FLAG_MOVED));
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, TransformLeavesItsContainer)
{
    SetRule(RULE_STOWAGE, 1);
    const int base = AddBuilding(TERRAIN_ARMY_BASE, 1, 4, 4);
    KVWCTroop& variant = AddWeaponTroop(0, 0, kTankVariant, 4, 4);
    variant.flags |= TROOP_FLAG_STORED;
    Game().GetBuilding(base).AddStationed(0, 0);
    Select(0, 0);
    Game().Transform();
    EXPECT_EQ(variant.weaponId, kTank);
    // Leaving the base has to undo both halves of the stowage, the flag and the building's entry,
    // and give the tank the ground slot of the hex.
    EXPECT_FALSE(variant.HasFlag(TROOP_FLAG_STORED));
    EXPECT_EQ(Game().GetBuilding(base).CountStationed(), 0);
    EXPECT_TRUE(Game().IsSlotTroop(4, 4, LAYER_GROUND, 0, 0));
    EXPECT_TRUE(variant.HasFlag(TROOP_FLAG_MOVED));
    EXPECT_EQ(LastEvent().code, HIST_TRANSFORM);
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, AWeaponExchangeAtABuildingCostsFunds)
{
    SetRule(RULE_SUPPLY_COSTS_FUNDS, 1);
    AddBuilding(TERRAIN_AIRPORT, 1, 4, 4);
    KVWCTroop& plane = PlaceTroop(0, 0, kAttackPlane, 4, 4);
    Select(0, 0);
    // Asked before the exchange, because afterwards the plane already carries the second pack.
    const int price = Game().GetRefillCost(0, 0, 1);
    ASSERT_GT(price, 0);
    Game().ExchangeWeaponsInPlace(1, 8);
    EXPECT_EQ(plane.pack, 1);
    EXPECT_EQ(plane.ammo[3], 6) << "the bombs of the second pack";
    EXPECT_EQ(Game().GetCamp(0).funds, 1000u - price);
    EXPECT_EQ(LastEvent().code, HIST_EXCHANGE);
    EXPECT_TRUE(plane.HasFlag(TROOP_FLAG_MOVED));
    ExpectSaveLoadSave();

    // Short of funds: a person's own order hears about it, nothing changes.
    Game().GetCamp(0).funds = 0;
    // Has to exist before the order that opens the box, so that it can record it.
    wgtest::MessageBoxRecorder boxes;
    // Asks for the first pack again, so a pack that stays at 1 proves that nothing was exchanged.
    Game().ExchangeWeapons(0, 8);
    EXPECT_EQ(plane.pack, 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "軍資金が不足しています。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
    // The recorder still holds the first box, so a count that stays at 1 means that this order
    // added none.
    Game().GetCamp(0).participation = PARTICIPATION_COMPUTER;
    Game().ExchangeWeapons(0, 8);
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "a computer's order shows no box";
}

TEST_F(CommandEffectsTest, StowingAndLoading)
{
    SetRule(RULE_STOWAGE, 1);
    const int base = AddBuilding(TERRAIN_ARMY_BASE, 1, 4, 4);
    KVWCTroop& infantry = PlaceTroop(0, 0, kInfantry, 4, 4);
    Select(0, 0);
    Game().Stow();
    EXPECT_TRUE(infantry.HasFlag(TROOP_FLAG_STORED));
    EXPECT_EQ(Game().GetBuilding(base).CountStationed(), 1);
    EXPECT_FALSE(Game().IsStackSlotUsed(4, 4, LAYER_GROUND));
    ExpectSaveLoadSave();

    PlaceTroop(0, 1, kApc, 2, 2);
    KVWCTroop& rider = PlaceTroop(0, 2, kInfantry, 2, 2);
    // The ground layer has one slot per hex, and the rider was placed on it after the APC.
    Game().SetStackSlot(2, 2, LAYER_GROUND, 1, 1); // the APC holds the slot
    Select(0, 2);
    Game().Load(0, 1);
    EXPECT_TRUE(rider.HasFlag(TROOP_FLAG_CARRIED));
    // The carrier is stored as its troop index plus one: APC 1 gives 2 here, and APC 3 gives 4
    // below.
    EXPECT_EQ(rider.carrierIndex, 2);
    EXPECT_TRUE(Game().GetTroop(0, 1).IsCarrying(0, 2, true));
    ExpectSaveLoadSave();

    // From one carrier into another, and from a carrier into the building: the troop leaves
    // the container it was in.
    PlaceTroop(0, 3, kApc, 3, 2);
    Select(0, 2);
    Game().Load(0, 3);
    EXPECT_EQ(rider.carrierIndex, 4);
    EXPECT_TRUE(Game().GetTroop(0, 3).IsCarrying(0, 2, true));
    // The old carrier must drop its entry as well; otherwise two carriers would claim the same
    // rider.
    EXPECT_FALSE(Game().GetTroop(0, 1).IsCarrying(0, 2, true)) << "the first APC let it go";
    PlaceTroop(0, 4, kApc, 4, 4);
    KVWCTroop& passenger = AddWeaponTroop(0, 5, kInfantry, 4, 4);
    Hold(0, 4, 0, 5);
    Select(0, 5);
    Game().Stow();
    EXPECT_TRUE(passenger.HasFlag(TROOP_FLAG_STORED));
    EXPECT_FALSE(passenger.HasFlag(TROOP_FLAG_CARRIED));
    EXPECT_FALSE(Game().GetTroop(0, 4).IsCarrying(0, 5, true)) << "the APC let it go";
    // The infantry stowed at the start is still in there, after two loads, and the passenger makes
    // two.
    EXPECT_EQ(Game().GetBuilding(base).CountStationed(), 2);
    EXPECT_EQ(CollectGhostTroopReport(), "");
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, DisbandingTakesTheTroopAndItsCargo)
{
    PlaceTroop(0, 0, kApc, 2, 2);
    AddWeaponTroop(0, 1, kInfantry, 2, 2);
    Hold(0, 0, 0, 1);
    Select(0, 0);
    Game().Disband();
    EXPECT_FALSE(Game().GetTroop(0, 0).IsUsed());
    EXPECT_FALSE(Game().GetTroop(0, 1).IsUsed());
    EXPECT_FALSE(Game().IsStackSlotUsed(2, 2, LAYER_GROUND));
    EXPECT_EQ(Game().GetOrderState().lastCode, 19);
    // Looks at the first entry of the history, so it does not matter whether more entries follow.
    EXPECT_EQ(Game().GetHistoryEntry(0).code, HIST_DISBAND);
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, SupplyFromATruck)
{
    KVWCTroop& tank = PlaceTroop(0, 0, kTank, 3, 3);
    tank.ammo[0] = 5;
    KVWCTroop& truck = PlaceTroop(0, 1, kSupplyTruck, 4, 3);
    const int cargo = truck.GetSupplyCargo();
    Select(0, 0);
    Game().SupplyFromTroop(4, 3);
    EXPECT_EQ(tank.ammo[0], 20);
    // One unit of cargo pays for the whole refill of 15 rounds.
    EXPECT_EQ(truck.GetSupplyCargo(), cargo - 1);
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, AMissileLaunchedWithoutTheMissilePhaseStrikesAtOnce)
{
    KVWCTroop& launcher = PlaceTroop(0, 0, kMissileLauncher, 1, 1);
    KVWCTroop& target = PlaceTroop(1, 0, kTank, 6, 5);
    Select(0, 0);
    ScriptRandomDraws({});
    Game().Shoot(6, 5, 601, 0);
    EXPECT_EQ(launcher.ammo[0], 1);
    EXPECT_NE(launcher.slotWait[0], 0) << "fired this turn";
    EXPECT_TRUE(launcher.HasFlag(TROOP_FLAG_MOVED));
    // A missile in flight is a troop in the second array of its camp, index 100 for camp 0. After
    // the strike both the record and the count have to be gone.
    EXPECT_FALSE(Game().GetTroop(100, 0).IsUsed()) << "struck and gone";
    EXPECT_EQ(Game().GetTroopCount(100), 0);
    EXPECT_LT(target.SumMemberValues(), 150) << "the warhead hit the tank on the hex";
    EXPECT_EQ(Game().GetHistoryEntry(0).code, HIST_MISSILE);
    ExpectSaveLoadSave();

    SetRule(RULE_MISSILE_PHASE, 1);
    // The first shot left a wait on this slot. It is cleared by hand because the same launcher
    // fires again.
    launcher.slotWait[0] = 0;
    Game().Shoot(6, 5, 601, 0);
    const KVWCTroop& missile = Game().GetTroop(100, 0);
    ASSERT_TRUE(missile.IsUsed()) << "it waits for the missile phase";
    EXPECT_EQ(missile.flags, 0xC001);
    EXPECT_EQ(missile.GetMissileTargetColumn(), 6);
    // The missile troop has as many members as the launcher that fired it.
    EXPECT_EQ(missile.CountMembers(), launcher.CountMembers());
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, SurrenderTwiceLosesTheCapital)
{
    const int capital = AddBuilding(TERRAIN_CAPITAL, 1, 4, 4);
    // The camp keeps the position of its capital apart from the building, so the two must be set
    // to the same hex.
    Game().GetCamp(0).capitalColumn = 4;
    Game().GetCamp(0).capitalRow = 4;
    KVWCTroop& guest = AddWeaponTroop(0, 0, kInfantry, 4, 4);
    guest.flags |= TROOP_FLAG_STORED;
    Game().GetBuilding(capital).AddStationed(0, 0);
    Game().Surrender(0);
    EXPECT_EQ(Game().GetSurrenderMask(), 0b1);
    EXPECT_EQ(Game().GetBuilding(capital).owner, 1) << "the first time only marks the camp";
    // The second surrender runs on the loaded game and only has its effect if the mask of the
    // first came through the save.
    ExpectSaveLoadSave();
    Game().Surrender(0);
    // The capital falls to nobody, becomes a big city and loses its stationed troops, as a
    // captured one does.
    EXPECT_EQ(Game().GetBuilding(capital).owner, 0);
    EXPECT_EQ(Game().GetBuilding(capital).kind, TERRAIN_BIG_CITY);
    EXPECT_FALSE(guest.IsUsed());
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, FightsAndSelfDestructionSaveAndLoad)
{
    SetRule(RULE_EXPERIENCE, 1);
    PlaceTroop(0, 0, kTank, 3, 3);
    PlaceTroop(1, 0, kInfantry, 4, 3);
    KVWCEngagement& e = Game().GetEngagement();
    // The engagement is one shared object and must be filled in this order: both sides first, then
    // the weapons, then the prediction, and only then the fight.
    e.SetAttacker(0, 0, 3, 3, 0);
    e.SetDefender(1, 0);
    e.ChooseWeapons();
    e.Predict();
    Game().ResolveCombat();
    EXPECT_EQ(LastEvent().code, HIST_BATTLE);
    ExpectSaveLoadSave();

    // A drone's charge: a one-sided fight in which the defender does not fire back.
    PlaceTroop(0, 1, kDrone, 5, 3);
    e.SetAttacker(0, 1, 5, 3, 0);
    e.SetDefender(1, 0);
    // ChooseWeapons is not called for the charge, so the slot is set by hand before the
    // prediction.
    e.sides[0].slot = 0;
    e.Predict();
    const int before = Game().GetTroop(1, 0).SumMemberValues();
    Game().ResolveCombat();
    EXPECT_EQ(LastEvent().code, HIST_SELF_DESTRUCT);
    // Allows a charge that hurts nobody: what is checked is that the defender gains nothing.
    EXPECT_LE(Game().GetTroop(1, 0).SumMemberValues(), before);
    ExpectSaveLoadSave();
}

TEST_F(CommandEffectsTest, SweepingSeaMines)
{
    FillTerrain(TERRAIN_SEA);
    Game().RebuildCellDerivedValues();
    PlaceTroop(0, 0, kMinesweeper, 3, 3);
    KVWCTerrainCell& cell = Game().GetTerrainCell(4, 3);
    cell.mineKind = 2;
    cell.mineCount = 1;
    Select(0, 0);
    // The last argument names the kind of mine to clear, 1 for land and 2 for sea. A mine of the
    // other kind must stay as it is.
    Game().ClearMines(4, 3, 1);
    EXPECT_EQ(cell.mineKind, 2) << "a land-mine clearing leaves sea mines";
    Game().ClearMines(4, 3, 2);
    EXPECT_EQ(cell.mineKind, 0);
    EXPECT_EQ(LastEvent().code, HIST_SEA_MINE_CLEAR);
    EXPECT_EQ(LastEvent().camp1, 1);
    ExpectSaveLoadSave();
}
