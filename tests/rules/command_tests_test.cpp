// The command tests the searches and the sight ask of the rules: whether a troop may still act,
// stow or board; open ground; interception coverage; the weapon ranges; and whether a troop could
// attack another by relation, sight and a weapon that reaches it.
#include <gtest/gtest.h>

#include <vector>

#include "game/sight_map.h"
#include "rules/route_search.h"
#include "rules/weapon_ranges.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

constexpr int kTank = 301;     // gun and machine gun, range 1, direct fire
constexpr int kHowitzer = 308; // slot 0 range 4 indirect fire; slot 1 a machine gun
constexpr int kInfantry = 320;
constexpr int kFighter = 102;
constexpr int kApc = 305;       // carries infantry
constexpr int kDestroyer = 403; // torpedo slot 3, range 2
constexpr int kSubmarine = 501;

// Camps 0 and 2 are allied and camp 1 is the enemy of both. The last argument of SetCamp is a mask
// with one bit per allied camp: 0b100 names camp 2, 0b001 camp 0. The alliance is entered on both
// sides.
class CommandTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(9, 9);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON, 0b100).inPlay = 1; // allied with GREEN
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        SetCamp(2, PARTICIPATION_COMPUTER, 0b001).inPlay = 1;
    }
};

} // namespace

TEST_F(CommandTest, WeaponRangesByTargetClass)
{
    PlaceTroop(0, 0, kHowitzer, 4, 4);
    bool adjacent = false;
    // The result is the longest range of the slots that can hit the class, while the flag tells
    // separately whether one of them fires at adjacent hexes. Here the range comes from the
    // howitzer and the flag from the machine gun.
    EXPECT_EQ(GetMaxWeaponRange(0, 0, TARGET_ARMOURED, &adjacent), 4);
    EXPECT_TRUE(adjacent) << "its machine gun fires at adjacent hexes";
    EXPECT_EQ(GetMaxWeaponRange(0, 0, TARGET_LOW, &adjacent), 1) << "only the machine gun";
    // With no fitting weapon the range is 0 and the flag is written too, clearing the true of the
    // call before.
    EXPECT_EQ(GetMaxWeaponRange(0, 0, TARGET_HIGH, &adjacent), 0);
    EXPECT_FALSE(adjacent);
    EXPECT_TRUE(HasAdjacentFireWeapon(0, 0, TARGET_SOFT));
    EXPECT_EQ(GetMaxReach(0, 0), 4);

    KVWCTroop& howitzer = Game().GetTroop(0, 0);
    howitzer.ammo[1] = 0; // the machine gun is empty
    EXPECT_FALSE(HasAdjacentFireWeapon(0, 0, TARGET_ARMOURED));
    // Only the flag matters here: the howitzer is still loaded, but it cannot fire at a neighbour.
    GetMaxWeaponRange(0, 0, TARGET_ARMOURED, &adjacent);
    EXPECT_FALSE(adjacent);
    // Fatigue counts only under its rule, so the rule has to be on for the 50 to silence every
    // slot.
    SetRule(RULE_FATIGUE, 1);
    howitzer.fatigue = 50;
    EXPECT_EQ(GetMaxWeaponRange(0, 0, TARGET_ARMOURED), 0) << "exhausted";
    EXPECT_EQ(GetMaxReach(0, 0), 0);
}

// The attack coverage takes every class's reach from one look at the slots: it must tell what
// the class-by-class questions tell, for every sample weapon, full and with a slot emptied.
TEST_F(CommandTest, TheReachByClassAgreesWithTheQuestionsClassByClass)
{
    // Counts the classes some weapon reaches. If every range were 0, both ways of asking would
    // agree and the loop would prove nothing.
    int compared = 0;
    for (const KVWCWeapon& weapon : Game().GetWeaponVector(0)) {
        // Starts at -1, the round in which no slot is emptied.
        for (int emptied = -1; emptied < kWeaponSlotCount; ++emptied) {
            // Sets up the troop again in each round, so that the slot emptied in the round before
            // is full again.
            KVWCTroop& troop = AddWeaponTroop(0, 0, weapon.id, 4, 4);
            if (emptied >= 0) {
                troop.ammo[emptied] = 0;
            }
            const KVWCClassReach reach = GetReachByClass(0, 0);
            for (int c = 0; c < TARGET_CLASS_COUNT; ++c) {
                ASSERT_EQ(reach.range[c], GetMaxWeaponRange(0, 0, c))
                    << "weapon " << weapon.id << " slot " << emptied << " class " << c;
                ASSERT_EQ(reach.adjacentFire[c], HasAdjacentFireWeapon(0, 0, c))
                    << "weapon " << weapon.id << " slot " << emptied << " class " << c;
                compared += reach.range[c] > 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(compared, 0) << "some weapon reaches something";
}

TEST_F(CommandTest, TheReachOfACommand)
{
    KVWCTroop& howitzer = PlaceTroop(0, 0, kHowitzer, 4, 4);
    EXPECT_EQ(GetTroopReach(0, 0, false), 4);
    EXPECT_EQ(GetTroopReach(0, 0, true), 1) << "only the machine gun may fire after a move";
    // A troop that has moved reaches nothing, even though the question does not ask about firing
    // after a move.
    howitzer.flags |= TROOP_FLAG_MOVED;
    EXPECT_EQ(GetTroopReach(0, 0, false), 0);
}

TEST_F(CommandTest, WhoMayStillAct)
{
    KVWCTroop& tank = PlaceTroop(0, 0, kTank, 4, 4);
    EXPECT_TRUE(Game().CanTroopAct(0, 0, false));
    tank.flags |= TROOP_FLAG_MOVED;
    EXPECT_FALSE(Game().CanTroopAct(0, 0, false));
    // The last argument makes the test overlook that the troop has moved.
    EXPECT_TRUE(Game().CanTroopAct(0, 0, true));

    // A carried infantry troop acts where its carrier may stand and it may enter.
    PlaceTroop(0, 1, kApc, 2, 2);
    AddWeaponTroop(0, 2, kInfantry, 2, 2);
    Hold(0, 1, 0, 2);
    EXPECT_TRUE(Game().CanTroopAct(0, 2, false));
    Game().GetTerrainCell(2, 2).terrain = TERRAIN_SEA;
    EXPECT_FALSE(Game().CanTroopAct(0, 2, false)) << "neither can stand on the sea";
    // Puts the plain back first, so that the enemy is the only thing left that can hold the
    // infantry in.
    Game().GetTerrainCell(2, 2).terrain = TERRAIN_PLAIN;
    PlaceTroop(1, 0, kTank, 2, 2); // without stacking an enemy on the hex holds it in
    EXPECT_FALSE(Game().CanTroopAct(0, 2, false));
}

TEST_F(CommandTest, StowingAndBoarding)
{
    // The tank stands next to the city, not in it: stowing is asked for the hex to be entered, not
    // for the one the troop is on.
    KVWCTroop& tank = PlaceTroop(0, 0, kTank, 4, 4);
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 5, 4);
    EXPECT_FALSE(Game().CanStow(0, 0, 5, 4)) << "stowage is off";
    SetRule(RULE_STOWAGE, 1);
    EXPECT_TRUE(Game().CanStow(0, 0, 5, 4));
    EXPECT_FALSE(Game().CanStow(0, 0, 3, 4)) << "no building there";
    Game().GetBuilding(city).owner = 2;
    EXPECT_FALSE(Game().CanStow(0, 0, 5, 4)) << "RED's city hosts no BLUE troop";
    Game().GetBuilding(city).owner = 1;
    // The city would take the tank again by now, so the refusal comes from the enemy alone;
    // stacking is off here.
    PlaceTroop(1, 0, kInfantry, 4, 4); // an enemy on the tank's own hex
    EXPECT_FALSE(Game().CanStow(0, 0, 5, 4));
    (void)tank;

    PlaceTroop(0, 1, kApc, 6, 6);
    AddWeaponTroop(0, 2, kInfantry, 5, 6);
    EXPECT_TRUE(Game().CanLoad(0, 2, 6, 6)) << "the carrier of the same camp takes it";
    EXPECT_FALSE(Game().CanLoad(0, 0, 6, 6)) << "no bay for a tank";
    EXPECT_FALSE(Game().CanLoad(0, 2, 6, 5)) << "nobody there";
}

TEST_F(CommandTest, OpenGroundAndTheOpenSea)
{
    EXPECT_TRUE(Game().IsNotTerrain30(1, 1));
    Game().GetTerrainCell(1, 1).terrain = TERRAIN_OPEN_SEA;
    EXPECT_FALSE(Game().IsNotTerrain30(1, 1));
    // The map is 9 columns wide, numbered 0 to 8, so column 9 is the first one outside.
    EXPECT_FALSE(Game().IsNotTerrain30(9, 1)) << "off the map";
    EXPECT_FALSE(Game().IsOpenTerrainHex(0, 1, 1, 0, -1));
    Game().GetTerrainCell(2, 1).terrain = TERRAIN_HIGH_MOUNTAINS;
    EXPECT_FALSE(Game().IsOpenTerrainHex(0, 2, 1, 0, -1));

    PlaceTroop(1, 0, kTank, 3, 3);
    // The fourth argument decides whether troops count: with 0 only the terrain does. The last one
    // is the index of a troop to leave out, -1 for none.
    EXPECT_TRUE(Game().IsOpenTerrainHex(0, 3, 3, 0, -1));
    EXPECT_FALSE(Game().IsOpenTerrainHex(0, 3, 3, 1, -1)) << "a ground troop the camp sees";
    EXPECT_TRUE(Game().IsOpenTerrainHex(1, 3, 3, 1, 0)) << "the troop itself";
    SetRule(RULE_STACK, 1);
    EXPECT_TRUE(Game().IsOpenTerrainHex(0, 3, 3, 1, -1)) << "only without stacking";
}

TEST_F(CommandTest, InterceptionCoverageByTheTroopsLayer)
{
    AddWeaponTroop(0, 0, kFighter, 4, 4);
    AddWeaponTroop(100, 0, kFighter, 4, 4); // a second-array troop of BLUE
    // The first argument is the camp that covers the hex, and the fourth the layer covered. A
    // troop of the first array is tested on its own layer, one of the second array on layer 7.
    Game().GetCoverageMap().Mark(1, 4, 4, LAYER_HIGH, 0, 0, 0);
    Game().GetCoverageMap().Mark(2, 4, 4, 7, 0, 0, 0);
    Game().GetCoverageMap().Mark(1, 5, 4, 7, 0, 0, 0);
    // True means that an enemy camp covers the hex on the troop's layer; marks of allies do not
    // count.
    EXPECT_TRUE(Game().IsHexAllowedForTroop(0, 0, 4, 4)) << "RED reaches the fighter's layer";
    EXPECT_FALSE(Game().IsHexAllowedForTroop(0, 0, 5, 4));
    EXPECT_FALSE(Game().IsHexAllowedForTroop(100, 0, 4, 4)) << "layer 7: only GREEN, an ally";
    EXPECT_TRUE(Game().IsHexAllowedForTroop(100, 0, 5, 4));
}

TEST_F(CommandTest, AttacksNeedAnEnemyInSightAndAWeaponForIt)
{
    PlaceTroop(0, 0, kTank, 4, 4);
    PlaceTroop(1, 0, kInfantry, 5, 4);
    PlaceTroop(2, 0, kInfantry, 3, 4);
    PlaceTroop(1, 1, kFighter, 4, 3);
    PlaceTroop(1, 2, kInfantry, 6, 4);
    EXPECT_TRUE(Game().CanAttackTroop(0, 0, 4, 4, 1, 0, false, false, nullptr));
    EXPECT_FALSE(Game().CanAttackTroop(0, 0, 4, 4, 2, 0, false, false, nullptr)) << "an ally";
    // Lifts only the protection of allies: a troop of the same camp, here the tank itself, remains
    // no target.
    SetRule(RULE_ATTACK_ALLY, 1);
    EXPECT_TRUE(Game().CanAttackTroop(0, 0, 4, 4, 2, 0, false, false, nullptr));
    EXPECT_FALSE(Game().CanAttackTroop(0, 0, 4, 4, 0, 0, false, false, nullptr)) << "itself";
    EXPECT_FALSE(Game().CanAttackTroop(0, 0, 4, 4, 1, 1, false, false, nullptr))
        << "no gun reaches high altitude";
    EXPECT_FALSE(Game().CanAttackTroop(0, 0, 4, 4, 1, 2, false, false, nullptr)) << "two hexes";
    // The range is measured from the hex given in the call, not from where the tank stands: (5, 4)
    // is one hex from the target, (4, 4) two.
    EXPECT_TRUE(Game().CanAttackTroop(0, 0, 5, 4, 1, 2, false, false, nullptr))
        << "from a hex next to it";

    // Without this rule sight does not matter. With it and empty sight maps, the neighbour
    // attacked above is no target until its hex is marked as seen.
    SetRule(RULE_RECON, 1);
    Game().ResetSightMaps();
    EXPECT_FALSE(Game().CanAttackTroop(0, 0, 4, 4, 1, 0, false, false, nullptr)) << "unseen";
    Game().GetSightMap().SetSeen(0, 5, 4, 0);
    EXPECT_TRUE(Game().CanAttackTroop(0, 0, 4, 4, 1, 0, false, false, nullptr));
}

TEST_F(CommandTest, AfterAMoveOnlySlotsUsableAfterMovingCount)
{
    PlaceTroop(0, 0, kHowitzer, 4, 4);
    PlaceTroop(1, 0, kTank, 7, 4); // three hexes away: only the howitzer's gun reaches
    PlaceTroop(1, 1, kTank, 5, 4);
    // Returns the index of a slot that can hit the target from the given hex, or -1 if none can.
    EXPECT_EQ(FindAttackCandidateSlot(0, 0, 4, 4, 1, 0, 0x08, nullptr), 0);
    EXPECT_TRUE(Game().CanAttackTroop(0, 0, 4, 4, 1, 0, false, false, nullptr));
    // The same shot fails once the howitzer has moved, because its gun may not fire after a move
    // and the machine gun does not reach three hexes.
    EXPECT_FALSE(Game().CanAttackTroop(0, 0, 4, 4, 1, 0, true, false, nullptr));
    EXPECT_EQ(FindAttackCandidateSlot(0, 0, 4, 4, 1, 1, 0x08, nullptr), 1)
        << "the gun fires only indirectly, so next to the target the machine gun";
    EXPECT_TRUE(Game().CanAttackTroop(0, 0, 4, 4, 1, 1, true, false, nullptr));
}

TEST_F(CommandTest, TorpedoesMustReachTheTargetByWater)
{
    FillTerrain(TERRAIN_SEA);
    PlaceTroop(0, 0, kDestroyer, 4, 4);
    PlaceTroop(1, 0, kSubmarine, 6, 4);
    // Two hexes of open water, just within the range of 2.
    EXPECT_EQ(FindAttackCandidateSlot(0, 0, 4, 4, 1, 0, 0x08, nullptr), 3) << "the torpedoes";
    Game().GetTerrainCell(5, 4).terrain = TERRAIN_PLAIN; // land in between: around it costs 3
    Game().GetTerrainCell(5, 3).terrain = TERRAIN_PLAIN;
    Game().GetTerrainCell(5, 5).terrain = TERRAIN_PLAIN;
    EXPECT_EQ(FindAttackCandidateSlot(0, 0, 4, 4, 1, 0, 0x08, nullptr), -1);
    // The search needs its mode and points before Compute runs. Five points are enough for the
    // detour of 3, so the -1 below comes from the range of 2 and not from a search that fell
    // short.
    KVWCRouteSearch water(0, 4, 4, MOVE_SEA_A, LAYER_SEA);
    water.mode = 1;
    water.movementPoints = 5;
    water.Compute();
    EXPECT_EQ(FindAttackCandidateSlot(0, 0, 4, 4, 1, 0, 0x08, &water), -1)
        << "the given search reaches it, but beyond the torpedoes' range";
}
