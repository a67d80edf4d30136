// Hex queries on a small map of the sample terrain: stack slots with and without stacking,
// friends and foes, road and connection masks, closed edges, territory borders and landing.
#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// Weapons of the sample data used here.
constexpr int kTank = 301;         // ground, layer 3
constexpr int kFighter = 101;      // high altitude, layer 1
constexpr int kHeadquarters = 324; // kind 39
constexpr int kSupplyTruck = 319;  // serves troops that need a supply vehicle
constexpr int kInfantry = 320;     // needs no service

} // namespace

TEST_F(GameTest, WithoutStackingEverySlotIsSlotZero)
{
    SetRule(RULE_STACK, 0);
    // The owner is stored plus one, 3 as 4, so that 0 can mean an empty slot; GetStackSlot turns
    // it back into 3.
    Game().SetStackSlot(2, 2, 4, EncodeStoredOwner(3), 17);
    const KVWCOccupancyCell& cell = Game().GetOccupancyCell(2, 2);
    EXPECT_EQ(cell.stackOwner[0], 4);
    EXPECT_EQ(cell.stackIndex[0], 17);
    EXPECT_EQ(cell.stackOwner[4], 0);
    KVWCStackSlot slot{};
    ASSERT_TRUE(Game().GetStackSlot(2, 2, 4, slot)) << "slot 4 reads slot 0";
    EXPECT_EQ(slot.owner, 3);
    EXPECT_EQ(slot.index, 17);
    EXPECT_EQ(slot.camp, 3);
    EXPECT_TRUE(Game().IsStackSlotUsed(2, 2, 1));
    // Slots 1 to 5 may hold old entries when stacking is off, so a stack has to be collected from
    // slot 0 alone.
    Game().GetOccupancyCell(2, 2).stackOwner[3] = 5; // left there by a game with stacking
    std::vector<KVWCStackSlot> stack;
    EXPECT_EQ(Game().CollectStack(2, 2, stack), 1) << "only slot 0 counts";
    Game().SetStackSlot(2, 2, 5, 0, 0);
    EXPECT_FALSE(Game().IsStackSlotUsed(2, 2, 0)) << "(0, 0) empties it";
}

TEST_F(GameTest, WithStackingEachLayerHasItsSlot)
{
    SetRule(RULE_STACK, 1);
    Game().SetStackSlot(2, 2, 4, EncodeStoredOwner(104), 3); // a second-array troop
    Game().SetStackSlot(2, 2, 1, EncodeStoredOwner(8), 9);
    const KVWCOccupancyCell& cell = Game().GetOccupancyCell(2, 2);
    EXPECT_EQ(cell.stackOwner[4], 104) << "codes of 100 and up are stored as they are";
    EXPECT_EQ(cell.stackOwner[1], 9);
    EXPECT_EQ(cell.stackOwner[0], 0);
    std::vector<KVWCStackSlot> stack;
    // Slots are walked in ascending order, so the troop in slot 1 comes first although it was
    // placed second.
    ASSERT_EQ(Game().CollectStack(2, 2, stack), 2);
    EXPECT_EQ(stack[0].owner, 8) << "slot order";
    EXPECT_EQ(stack[0].camp, 8);
    EXPECT_EQ(stack[1].owner, 104);
    EXPECT_EQ(stack[1].camp, 4);
    EXPECT_EQ(stack[1].index, 3);
    EXPECT_TRUE(Game().IsSlotTroop(2, 2, 4, 104, 3));
    // The full owner code is compared: 4 and 104 belong to the same camp but to different arrays,
    // so index 3 names two different troops.
    EXPECT_FALSE(Game().IsSlotTroop(2, 2, 4, 4, 3));
    // The slot holds troop 3 of owner 104, so from the viewpoint of troop 2 someone else is there.
    EXPECT_TRUE(Game().IsSlotOtherTroop(2, 2, 4, 104, 2));
    EXPECT_FALSE(Game().IsSlotOtherTroop(2, 2, 0, 104, 2)) << "an empty slot holds no troop";
}

TEST_F(GameTest, ProductionCountsPlaceIntoTheWaitingSlots)
{
    SetRule(RULE_STACK, 1);
    SetRule(RULE_PRODUCTION_COUNT, 1);
    // With the production count rule on, PlaceInCell writes to the waiting arrays and leaves the
    // hex's stack slot empty.
    Game().PlaceInCell(1, 1, 3, EncodeStoredOwner(2), 7);
    EXPECT_FALSE(Game().IsStackSlotUsed(1, 1, 3));
    KVWCStackSlot slot{};
    ASSERT_TRUE(Game().GetWaitingSlot(1, 1, 3, slot));
    EXPECT_EQ(slot.owner, 2);
    EXPECT_EQ(slot.index, 7);
    SetRule(RULE_STACK, 0);
    // The stacking rule picks the slot here too: layer 3 is asked for, but the entry lands in
    // waiting slot 0.
    Game().PlaceInCell(1, 1, 3, EncodeStoredOwner(2), 8);
    EXPECT_EQ(Game().GetOccupancyCell(1, 1).waitingIndex[0], 8)
        << "waiting slot 0 without stacking";
    SetRule(RULE_PRODUCTION_COUNT, 0);
    // With the rule off again, the same call writes the ordinary stack slot, still slot 0 because
    // stacking is off.
    Game().PlaceInCell(1, 1, 3, EncodeStoredOwner(2), 9);
    EXPECT_EQ(Game().GetOccupancyCell(1, 1).stackIndex[0], 9);
}

TEST_F(GameTest, SlotQueriesRefuseHexesOffTheMapAndBadSlots)
{
    SetRule(RULE_STACK, 1);
    KVWCStackSlot slot{};
    // These are the first columns beyond either edge of the 8-column map.
    for (int column : {-1, 8}) {
        Game().SetStackSlot(column, 0, 0, 1, 1); // ignored
        EXPECT_FALSE(Game().GetStackSlot(column, 0, 0, slot)) << column;
        EXPECT_FALSE(Game().HasFriendlyTroop(column, 0, 6, 0)) << column;
    }
    // Slots run from 0 to 5. A 6 is refused here, although HasFriendlyTroop accepts it as "any
    // slot".
    Game().SetStackSlot(0, 0, 6, 1, 1);
    Game().SetStackSlot(0, 0, -1, 1, 1);
    EXPECT_FALSE(Game().GetStackSlot(0, 0, 6, slot));
    std::vector<KVWCStackSlot> stack;
    EXPECT_EQ(Game().CollectStack(0, 0, stack), 0) << "nothing was written";
}

TEST_F(GameTest, FriendsAndFoesOnAHex)
{
    SetRule(RULE_STACK, 1);
    // The alliance is entered on both sides, since the queries below ask from camp 0's view as
    // well as from camp 1's.
    SetCamp(0, 1, 0b010); // allied with 1
    SetCamp(1, 2, 0b001);
    SetCamp(2, 2);
    AddWeaponTroop(1, 0, kTank, 3, 3);
    AddWeaponTroop(2, 0, kFighter, 3, 3);
    // The tank goes to the ground slot and the fighter to the high one, so one hex holds a friend
    // and a foe of camp 0 at the same time.
    Stack(1, 0);
    Stack(2, 0);
    EXPECT_TRUE(Game().HasFriendlyTroop(3, 3, LAYER_GROUND, 0));
    EXPECT_FALSE(Game().HasFriendlyTroop(3, 3, LAYER_HIGH, 0));
    EXPECT_TRUE(Game().HasFriendlyTroop(3, 3, 6, 0)) << "any slot";
    EXPECT_FALSE(Game().IsSlotHostile(3, 3, LAYER_GROUND, 0));
    EXPECT_TRUE(Game().IsSlotHostile(3, 3, LAYER_HIGH, 0));
    EXPECT_FALSE(Game().IsSlotHostile(3, 3, LAYER_HIGH, 2)) << "its own camp";
    // Both allied camps see the same foe, camp 2's fighter; their own troop and the ally's tank
    // don't count as hostile.
    EXPECT_TRUE(Game().HasHostileTroop(3, 3, 0));
    EXPECT_TRUE(Game().HasHostileTroop(3, 3, 1));
    EXPECT_FALSE(Game().HasHostileTroop(4, 4, 0));
    EXPECT_TRUE(Game().IsLayerHeldByFriend(3, 3, LAYER_GROUND, 0));
    EXPECT_FALSE(Game().IsLayerHeldByFriend(3, 3, LAYER_HIGH, 0));
    EXPECT_TRUE(Game().HasFriendlyNeighbour(4, 3, 0));
    EXPECT_FALSE(Game().HasFriendlyNeighbour(5, 3, 0)) << "two hexes away";
}

TEST_F(GameTest, WithoutStackingTheLayerComesFromTheWeapon)
{
    SetRule(RULE_STACK, 0);
    SetCamp(0, 1);
    // The tank sits in slot 0, whose number says nothing about height when stacking is off, so the
    // answer has to come from the weapon's own layer.
    AddWeaponTroop(0, 0, kTank, 2, 2);
    Stack(0, 0); // slot 0
    EXPECT_TRUE(Game().IsLayerHeldByFriend(2, 2, LAYER_GROUND, 0));
    EXPECT_FALSE(Game().IsLayerHeldByFriend(2, 2, LAYER_HIGH, 0)) << "a tank holds no air layer";
}

TEST_F(GameTest, AdjacentTroopsOfALayer)
{
    SetRule(RULE_STACK, 1);
    SetCamp(0, 1, 0b010);
    SetCamp(1, 2, 0b001);
    SetCamp(2, 2);
    AddWeaponTroop(0, 0, kTank, 2, 3); // west of (3, 3)
    AddWeaponTroop(1, 0, kTank, 4, 3); // east, an ally
    AddWeaponTroop(2, 0, kTank, 3, 2); // north-west on an odd row, an enemy
    AddWeaponTroop(0, 1, kFighter, 3, 4);
    AddWeaponTroop(0, 2, kTank, 5, 3); // not adjacent
    for (int i = 0; i < 3; ++i) {
        Stack(0, i);
    }
    Stack(1, 0);
    Stack(2, 0);
    // The own tank in the west and the ally's in the east make 2; the enemy at (3, 2) and the own
    // tank two hexes away are left out.
    EXPECT_EQ(Game().CountAdjacentOfLayer(3, 3, 0, LAYER_GROUND), 2);
    EXPECT_EQ(Game().CountAdjacentOfLayer(3, 3, 0, LAYER_HIGH), 1);
    // Seen from camp 2 only its own tank at (3, 2) counts, while the allied pair are foes.
    EXPECT_EQ(Game().CountAdjacentOfLayer(3, 3, 2, LAYER_GROUND), 1);
    // There is no layer 7, and asking for it gives 0.
    EXPECT_EQ(Game().CountAdjacentOfLayer(3, 3, 0, 7), 0);
}

TEST_F(GameTest, HeadquartersAndServingNeighbours)
{
    SetRule(RULE_STACK, 1);
    SetCamp(4, 2);
    AddWeaponTroop(4, 0, kHeadquarters, 1, 1);
    Stack(4, 0);
    EXPECT_TRUE(Game().HasCampHeadquarters(1, 1, 4));
    EXPECT_FALSE(Game().HasCampHeadquarters(1, 1, 5));
    AddWeaponTroop(4, 1, kTank, 3, 3);
    AddWeaponTroop(4, 2, kSupplyTruck, 4, 3);
    AddWeaponTroop(4, 3, kInfantry, 2, 3);
    // Starts at 1 because the headquarters, troop 0, was stacked above.
    for (int i = 1; i <= 3; ++i) {
        Stack(4, i);
    }
    // The two queries look at the same pair from opposite ends: CanServeAdjacentTroop asks about
    // the supplier, IsServedByAdjacentTroop about the troop that needs supply.
    EXPECT_TRUE(Game().CanServeAdjacentTroop(4, 2)) << "the truck serves the tank next to it";
    EXPECT_FALSE(Game().CanServeAdjacentTroop(4, 1));
    EXPECT_TRUE(Game().IsServedByAdjacentTroop(4, 1));
    EXPECT_FALSE(Game().IsServedByAdjacentTroop(4, 3)) << "infantry needs no supply vehicle";
    // Ammo entry 0 is the truck's cargo. Once it is empty the truck no longer serves, although it
    // still stands next to the tank.
    Game().GetTroop(4, 2).ammo[0] = 0; // the truck's supply cargo is gone
    EXPECT_FALSE(Game().IsServedByAdjacentTroop(4, 1));
}

TEST_F(GameTest, RoadMasksOfCellsAndBridges)
{
    struct Case {
        int shape;
        int mask;
    };
    // A mask has one bit per side: 18 is sides 1 and 4, 9 is sides 0 and 3, 5 is sides 0 and 2.
    // Shape 9 gives no sides, and neither does the out-of-range 200.
    for (const Case& c : {Case{0, 18}, Case{2, 9}, Case{8, 5}, Case{9, 0}, Case{200, 0}}) {
        Game().GetTerrainCell(1, 1).roadShape = static_cast<uint16_t>(c.shape);
        EXPECT_EQ(Game().GetCellRoadMask(1, 1), c.mask) << c.shape;
    }
    EXPECT_EQ(Game().GetCellRoadMask(-1, 1), 0);
    const int bridge = AddBuilding(TERRAIN_BRIDGE, 1, 3, 3);
    // A building stores its shape plus one, so that 0 can mean it has none of its own.
    Game().GetBuilding(bridge).roadShape = 3; // entry 2: sides 0 and 3
    EXPECT_EQ(Game().GetBuildingRoadMask(bridge), 9);
    // Without a shape of its own, the hex's shape word less the bridge's picture index.
    Game().GetBuilding(bridge).roadShape = 0;
    const int pictureIndex = Game().GetTerrainCache().bridgeDurability;
    // The picture index is subtracted again, which leaves shape 4, and its mask of 17 is sides 0
    // and 4.
    Game().GetTerrainCell(3, 3).roadShape = static_cast<uint16_t>(pictureIndex + 4);
    EXPECT_EQ(Game().GetBuildingRoadMask(bridge), 17);
    EXPECT_EQ(Game().GetBuildingRoadMask(5), 0) << "no such building";
}

TEST_F(GameTest, ConnectionMasksOpenEveryHexButBridges)
{
    SetCamp(0, 1);
    SetCamp(1, 2);
    SetCamp(2, 2);
    Game().GetTerrainCell(1, 1).terrain = TERRAIN_TEMP_BRIDGE;
    // For a temporary bridge the hex's own road shape decides: shape 2 opens sides 0 and 3, mask
    // 9.
    Game().GetTerrainCell(1, 1).roadShape = 2;
    EXPECT_EQ(Game().GetCellConnectionMask(1, 1, 0), 9);
    const int bridge = AddBuilding(TERRAIN_BRIDGE, 2, 3, 3); // camp 1's bridge
    Game().GetBuilding(bridge).roadShape = 3;
    EXPECT_EQ(Game().GetCellConnectionMask(3, 3, 1), 9);
    // The bridge's stored owner 2 is camp 1, and camp 0 has no alliance with it, so for camp 0 no
    // side is open.
    EXPECT_EQ(Game().GetCellConnectionMask(3, 3, 0), 0) << "a camp not friendly to its owner";
    EXPECT_EQ(Game().GetCellConnectionMask(3, 3, 8), 9) << "the civilians pass any bridge";
    // An ordinary hex sets every bit, so it doesn't restrict a move; only the hex on the other
    // side can.
    EXPECT_EQ(Game().GetCellConnectionMask(2, 3, 0), 0xFF);
    EXPECT_EQ(Game().GetCellConnectionMask(8, 3, 0), 0) << "off the map";
    // The bridge joins sides 0 (west) and 3 (east).
    EXPECT_TRUE(Game().IsSideConnected(3, 3, 0, 1));
    EXPECT_TRUE(Game().IsSideConnected(3, 3, 3, 1));
    EXPECT_FALSE(Game().IsSideConnected(3, 3, 1, 1));
    // Both hexes must agree: leaving (2, 3) by side 3 enters the bridge by the opposite side 0,
    // which is open.
    EXPECT_TRUE(Game().IsSideConnected(2, 3, 3, 1)) << "from the west, into the bridge";
    // Going up by side 4 would enter the bridge by side 1, and its mask of 9 lacks that bit.
    EXPECT_FALSE(Game().IsSideConnected(3, 4, 4, 1)) << "from below, against the bridge's side";
    EXPECT_FALSE(Game().IsSideConnected(0, 0, 0, 1)) << "no neighbour";
}

TEST_F(GameTest, ClosedEdgesStopCrossing)
{
    // Two sides share a byte, the even one in the low half and the odd one in the high half: side
    // 3 is the high half of sides[1]. Whether an edge is closed is kept apart from its kind, as
    // one bit per side in the occupancy cell.
    auto setSide = [&](int column, int row, int side, int field, bool closed) {
        KVWCTerrainCell& cell = Game().GetTerrainCell(column, row);
        uint8_t& b = cell.sides[side / 2];
        b = static_cast<uint8_t>((side & 1) ? (b & 0x0F) | (field << 4) : (b & 0xF0) | field);
        uint8_t& mask = Game().GetOccupancyCell(column, row).closedSides;
        mask = static_cast<uint8_t>(closed ? mask | (1 << side) : mask & ~(1 << side));
    };
    EXPECT_TRUE(Game().CanCrossSide(3, 3, 3));
    // An edge stops a move only when its kind is 3 and its closed bit is set; the next two steps
    // take away one of the two.
    setSide(3, 3, 3, 3, true); // its own east side closed
    EXPECT_FALSE(Game().CanCrossSide(3, 3, 3));
    setSide(3, 3, 3, 3, false); // closable but open
    EXPECT_TRUE(Game().CanCrossSide(3, 3, 3));
    setSide(3, 3, 3, 2, true); // a border edge cannot be closed
    EXPECT_TRUE(Game().CanCrossSide(3, 3, 3));
    // The hex's own side 3 is passable at this point, so the refusal comes from the neighbour's
    // matching side 0.
    setSide(4, 3, 0, 3, true); // the east neighbour's west side closed
    EXPECT_FALSE(Game().CanCrossSide(3, 3, 3));
    EXPECT_TRUE(Game().CanCrossSide(3, 3, 6)) << "no move";
    // A side without a neighbour counts as crossable here, unlike in IsSideConnected, so a caller
    // has to check for the map's edge itself.
    EXPECT_TRUE(Game().CanCrossSide(0, 0, 0)) << "toward the outside of the map";
    setSide(0, 0, 0, 3, true);
    EXPECT_FALSE(Game().CanCrossSide(0, 0, 0)) << "unless its own side is closed";
}

TEST_F(GameTest, TerritoryBordersAskBeforeBreakingAPact)
{
    SetCamp(0, 1, 0, 0b010); // a pact with camp 1
    SetCamp(1, 2);
    SetCamp(2, 2);
    // Moving from F = (2, 3) into T = (3, 3): F lies on side 0 (west) of T, whose edge there is
    // the border crossed.
    auto setup = [&](int f, int t, int fieldOfT) {
        Game().GetTerrainCell(2, 3).territory = static_cast<uint8_t>(f);
        Game().GetTerrainCell(3, 3).territory = static_cast<uint8_t>(t);
        Game().GetTerrainCell(3, 3).sides[0] = static_cast<uint8_t>(fieldOfT);
    };
    struct Case {
        const char* what;
        int f;
        int t;
        int field;
        bool crosses;
    };
    // Only the first row crosses; the others take away one condition each. Territories are stored
    // plus one, so 2 is the pact camp 1 and 3 is camp 2, with which there is no pact.
    const Case cases[] = {
        {"entering the pact camp's territory at a border", 1, 2, 2, true},
        {"the same territory", 2, 2, 2, false},
        {"no territory behind", 0, 2, 2, false},
        {"no territory ahead", 1, 0, 2, false},
        {"territory byte above 8", 1, 9, 2, false},
        {"no pact with the territory's camp", 1, 3, 2, false},
        {"leaving the pact camp's territory", 2, 1, 2, false},
        {"not a border edge", 1, 2, 3, false},
    };
    for (const Case& c : cases) {
        setup(c.f, c.t, c.field);
        // The hex being entered comes first, the hex being left second, and the camp that moves
        // last; "leaving the pact camp's territory" shows that the direction matters.
        EXPECT_EQ(Game().CrossesTerritoryBorder(3, 3, 2, 3, 0), c.crosses) << c.what;
    }
    // Goes back to the row that crosses, so that only the distance of the hex (5, 3) can make the
    // answer false.
    setup(1, 2, 2);
    EXPECT_FALSE(Game().CrossesTerritoryBorder(3, 3, 5, 3, 0)) << "not a neighbour";
}

TEST_F(GameTest, LandingDependsOnTerrainAndTheBuildingsOwner)
{
    SetCamp(0, 1);
    SetCamp(1, 2);
    // The capital (record 31) lets aircraft land; plain ground lets troops land from the sea.
    const int capital = AddBuilding(TERRAIN_CAPITAL, 1, 3, 3);
    // A camp of -1 leaves the owner out of the question and asks about the terrain alone.
    EXPECT_TRUE(Game().CanAirLand(3, 3, -1));
    EXPECT_TRUE(Game().CanAirLand(3, 3, 0)) << "its owner";
    EXPECT_FALSE(Game().CanAirLand(3, 3, 1)) << "another camp";
    // The rule lifts the owner check for camp 1; it is switched off again so that the ownerless
    // case below meets the normal check.
    SetRule(RULE_LOADING_BUILDING_OWNER, 1);
    EXPECT_TRUE(Game().CanAirLand(3, 3, 1)) << "any owner under RULE_LOADING_BUILDING_OWNER";
    SetRule(RULE_LOADING_BUILDING_OWNER, 0);
    Game().GetBuilding(capital).owner = 0;
    EXPECT_FALSE(Game().CanAirLand(3, 3, 0)) << "an ownerless building";
    EXPECT_FALSE(Game().CanAirLand(1, 1, -1)) << "plain ground has no landing strip";
    EXPECT_TRUE(Game().CanSeaLand(1, 1, 0));
    EXPECT_TRUE(Game().HasTerrainFlag10(1, 1));
    Game().GetTerrainCell(1, 1).terrain = TERRAIN_FOREST;
    EXPECT_FALSE(Game().CanSeaLand(1, 1, -1));
    EXPECT_FALSE(Game().HasTerrainFlag10(1, 1));
    // A river along a side makes the hex the river's: plain ground with river bits lands none.
    Game().GetTerrainCell(2, 2).river = 0x41;
    EXPECT_FALSE(Game().CanSeaLand(2, 2, -1));
    EXPECT_FALSE(Game().CanSeaLand(9, 9, -1));
}

TEST_F(GameTest, EffectiveTerrainAndItsClasses)
{
    EXPECT_TRUE(Game().IsCellTerrainClassB(1, 1)) << "plain ground";
    EXPECT_FALSE(Game().IsCellTerrainClassA(1, 1));
    Game().GetTerrainCell(1, 1).river = 0x41; // side 0, deep river
    // The expected terrain is read from the game's terrain cache rather than written as a number,
    // so the test follows the loaded data.
    EXPECT_EQ(Game().GetEffectiveTerrain(1, 1), Game().GetTerrainCache().deepRiver);
    EXPECT_FALSE(Game().IsCellTerrainClassB(1, 1));
    Game().GetTerrainCell(4, 4).terrain = TERRAIN_SEA;
    EXPECT_TRUE(Game().IsCellTerrainClassA(4, 4));
    EXPECT_FALSE(Game().IsCellTerrainClassA(-1, 4));
    // With sea everywhere and a single plain hex at (3, 3), a true answer can come only from that
    // hex.
    FillTerrain(TERRAIN_SEA);
    Game().GetTerrainCell(3, 3).terrain = TERRAIN_PLAIN;
    EXPECT_TRUE(Game().IsNextToTerrainClassB(4, 3));
    // The query looks at the neighbours and not at the hex itself, so the plain hex gets false
    // while its neighbour (4, 3) gets true.
    EXPECT_FALSE(Game().IsNextToTerrainClassB(3, 3)) << "only sea around";
    EXPECT_FALSE(Game().IsNextToTerrainClassB(5, 3));
    EXPECT_EQ(Game().GetMoveCost(8, 0, MOVE_INFANTRY_A), 0) << "off the map";
}

TEST_F(GameTest, TheCellFormsOfDirectionsMinesAndRoads)
{
    // This is a reference into the map, so the assignments further down replace the map's own
    // cell.
    KVWCTerrainCell& cell = Game().GetTerrainCell(1, 1);
    cell.territory = 3;
    cell.SetDirectionNibble(5, SIDE_FIELD_CLOSABLE);
    cell.SetDirectionNibble(0, SIDE_FIELD_BORDER);
    EXPECT_EQ(cell.GetDirectionNibble(5), SIDE_FIELD_CLOSABLE);
    // Side 5 is the high half of sides[2]; the closable kind 3 gives 0x30, and the low half for
    // side 4 stays 0.
    EXPECT_EQ(cell.sides[2], 0x30);
    cell.ClearDirectionNibbles();
    // ClearDirectionNibbles resets the territory along with the edges.
    EXPECT_EQ(cell.territory, 0);
    EXPECT_EQ(cell.GetDirectionNibble(0), 0);

    cell.mineKind = 1;
    cell.mineCount = 1;
    cell.minesKnown = 0x03;
    EXPECT_EQ(cell.RemoveMines(), 1);
    // The three fields are joined with OR, so the result is 0 only if kind, count and the known
    // mask are all cleared.
    EXPECT_EQ(cell.mineKind | cell.mineCount | cell.minesKnown, 0) << "one mine: all gone";
    EXPECT_EQ(cell.RemoveMines(), 0) << "nothing to take";
    // The pool is filled before the first draw is taken from it.
    Game().GetRandomPool().Fill();
    for (int round = 0; round < 20; ++round) {
        cell.mineKind = 2;
        cell.mineCount = 5;
        cell.minesKnown = 0x01;
        // A copy of the pool foretells the draw without using it up. This holds only while
        // RemoveMines takes exactly this draw, from 1 to the mine count, as its first.
        KVWCRandomPool next = Game().GetRandomPool();
        const int drawn = next.Draw(0, 1, 5);
        EXPECT_EQ(cell.RemoveMines(), drawn);
        // Drawing 3 of 5 leaves 2 mines and the kind unchanged; drawing all 5 clears the kind as
        // well. Repeating the round lets different draws occur.
        EXPECT_EQ(cell.mineCount, drawn == 5 ? 0 : 5 - drawn);
        EXPECT_EQ(cell.mineKind, drawn == 5 ? 0 : 2);
    }
    cell.ClearMines();
    EXPECT_EQ(cell.mineKind | cell.mineCount | cell.minesKnown, 0);

    // A freshly built cell replaces the old one, so no river, road or mines remain from the steps
    // above.
    cell = KVWCTerrainCell{TERRAIN_URBAN};
    EXPECT_TRUE(cell.HasRoadAccess()) << "built-up ground";
    // 0x40 has no side bit set, yet it is enough to take away the access that built-up ground
    // gives.
    cell.river = 0x40;
    EXPECT_FALSE(cell.HasRoadAccess()) << "any river word spoils it";
    // The river word is still set, so a road gives access by itself, whatever the ground.
    cell.road = 1;
    EXPECT_TRUE(cell.HasRoadAccess());
    cell = KVWCTerrainCell{TERRAIN_PLAIN};
    EXPECT_TRUE(cell.IsPlainFlaggedTerrain());
    // The terrain is unchanged; the road alone ends the plain state.
    cell.road = 1;
    EXPECT_FALSE(cell.IsPlainFlaggedTerrain());
}
