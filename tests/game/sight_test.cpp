// Fog of war, concealment, attack coverage and the hex marks of a running game, on small maps of
// the sample terrain with troops of the sample weapons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/map_bit_grid.h"
#include "game/sight_map.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// Sample weapons and what they see without layered sight (their largest search rating).
constexpr int kInfantry = 320; // sight 2; per layer 0, 0, 1, 2, 1, 0
constexpr int kTank = 301;     // sight 2; attack ratings: ground 3, sea 1; gun range 1
constexpr int kRadar = 318;    // sight 7
constexpr int kHoverRecon = 325;
constexpr int kShortSam = 314; // ratings 1, 2, 3 in the air; missiles of range 2 also at warheads
constexpr int kJammer = 106;
constexpr int kApc = 305;           // carries infantry; a machine gun
constexpr int kCivilianTruck = 327; // carries infantry; unarmed

// Camps 0 and 2 name each other in their alliance masks, 0b100 and 0b001, so the alliance holds
// from both sides; camp 1 is an enemy of both. Camp 3 is not put into play here, which the jamming
// test relies on.
class SightTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(12, 9);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_STACK, 1);
        SetCamp(0, PARTICIPATION_PERSON, 0b100).inPlay = 1; // BLUE, allied with GREEN
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;      // RED
        SetCamp(2, PARTICIPATION_COMPUTER, 0b001).inPlay = 1;
        // Comes last, once map size, rules and camps are set, so that a test begins with sight
        // maps reset for exactly this state.
        Game().ResetSightMaps();
    }

    /// This game's copy of a weapon record, for data the sample weapons do not carry.
    KVWCWeapon& EditWeapon(int id) { return const_cast<KVWCWeapon&>(*Game().GetWeapon(id)); }

    // The layer may be left out while RULE_RECON_LAYERED is off, since sight is then marked in
    // layer 0 whatever layer a troop stands in.
    bool Sees(int camp, int column, int row, int layer = 0)
    {
        return Game().GetSightMap().HasCampBit(camp, column, row, layer);
    }
};

} // namespace

TEST_F(SightTest, WithoutFogEveryLayerIsSeen)
{
    // BLUE has no troop on the map, so it can see this tank only because RULE_RECON is off.
    PlaceTroop(1, 0, kTank, 9, 7);
    Game().RebuildSight();
    for (int layer = 0; layer < 6; ++layer) {
        // 0xFFFF has all sixteen bits set, so a test of any camp's bit succeeds, also on hexes
        // that no troop is near.
        EXPECT_EQ(Game().GetSightMap().GetValue(5, 5, layer), 0xFFFF) << layer;
    }
    EXPECT_TRUE(Game().CanCampSeeTroop(0, 1, 0));
    // The turn-by-turn update must leave the full map alone as well; rebuilding from troops here
    // would clear (0, 0), which is far from the one tank.
    Game().UpdateSight();
    EXPECT_EQ(Game().GetSightMap().GetValue(0, 0, 0), 0xFFFF);
}

TEST_F(SightTest, TroopsAndBuildingsMarkWhatTheySee)
{
    SetRule(RULE_RECON, 1);
    PlaceTroop(0, 0, kInfantry, 4, 4);
    PlaceTroop(1, 0, kRadar, 10, 4);
    // The owner is passed as camp + 1, so 3 stands for camp 2. From (1, 8) a sight of 3 ends at
    // (4, 8), and (5, 8) lies one hex beyond.
    AddBuilding(TERRAIN_CAPITAL, 3, 1, 8); // GREEN's capital: sight 3
    // A sight of 7 from (0, 0) would cover (3, 0), while the radar at (10, 4) is too far from that
    // hex. The acted flag alone therefore decides the result for (3, 0).
    KVWCTroop& acted = PlaceTroop(1, 1, kRadar, 0, 0);
    acted.flags |= TROOP_FLAG_ACTED;
    Game().RebuildSight();
    EXPECT_TRUE(Sees(0, 4, 4));
    EXPECT_TRUE(Sees(0, 2, 4)) << "two hexes";
    EXPECT_FALSE(Sees(0, 1, 4)) << "three";
    EXPECT_TRUE(Sees(1, 4, 4)) << "the radar sees seven hexes";
    EXPECT_FALSE(Sees(1, 3, 0)) << "a troop that has acted marks nothing";
    EXPECT_TRUE(Sees(2, 4, 8));
    EXPECT_FALSE(Sees(2, 5, 8));
    EXPECT_FALSE(Sees(0, 4, 4, 3)) << "without layered sight everything is layer 0";

    // Sight of an ally counts; RED's troop stands where BLUE's infantry sees.
    PlaceTroop(1, 2, kTank, 5, 4);
    // No rebuild is needed after placing the tank: the map records which hexes a camp sees, not
    // which troops, and the query looks up the troop's present hex. (5, 4) is one hex from the
    // infantry.
    EXPECT_TRUE(Game().CanCampSeeTroop(0, 1, 2));
    EXPECT_TRUE(Game().CanCampSeeTroop(2, 1, 2)) << "through its ally BLUE";
    EXPECT_FALSE(Game().CanCampSeeTroop(0, 1, 0)) << "the radar far away";
    EXPECT_TRUE(Game().CanCampSeeTroop(1, 1, 0)) << "its own troop";
}

// One troop has a separate radius in each layer, so the same hex can be seen in one layer and not
// in another. (2, 4) is two hexes from the infantry: within its ground sight of 2, outside its
// low-altitude sight of 1.
TEST_F(SightTest, LayeredSightKeepsEachLayer)
{
    SetRule(RULE_RECON, 1);
    SetRule(RULE_RECON_LAYERED, 1);
    PlaceTroop(0, 0, kInfantry, 4, 4);
    Game().RebuildSight();
    EXPECT_TRUE(Sees(0, 2, 4, LAYER_GROUND)) << "ground sight 2";
    EXPECT_FALSE(Sees(0, 2, 4, LAYER_LOW)) << "low-altitude sight 1";
    EXPECT_TRUE(Sees(0, 3, 4, LAYER_LOW));
    EXPECT_TRUE(Sees(0, 4, 4, LAYER_VERY_HIGH)) << "sight 0 still marks its own hex";
    EXPECT_FALSE(Sees(0, 3, 4, LAYER_VERY_HIGH));
}

TEST_F(SightTest, UpdatesKeepTheCurrentCampsAndItsFriendsSight)
{
    SetRule(RULE_RECON, 1);
    PlaceTroop(0, 0, kInfantry, 4, 4);
    PlaceTroop(1, 0, kInfantry, 9, 4);
    Game().RebuildSight();
    // The acting camp decides whose marks survive an update, so it must be set before UpdateSight
    // and UpdateEnemySight are called.
    Game().GetProgress().actingCamp = 0;
    // The hexes marked by hand lie beyond the sight of every troop in this test. A mark still
    // there after an update was therefore kept and not made again.
    Game().GetSightMap().SetSeen(0, 11, 8, 0); // seen during BLUE's turn
    Game().GetSightMap().SetSeen(2, 11, 0, 0);
    Game().GetTroop(1, 0).column = 10; // RED moved away: its old sight goes
    // Writing the column changes the record alone, so the slot in the old hex has to be emptied
    // separately.
    Game().SetStackSlot(9, 4, LAYER_GROUND, 0, 0);
    Game().UpdateSight();
    EXPECT_TRUE(Sees(0, 11, 8)) << "the current camp keeps what it saw";
    EXPECT_FALSE(Sees(2, 11, 0)) << "another camp's sight is rebuilt";
    // (7, 4) is two hexes from RED's old place at (9, 4) but three from the new one at (10, 4).
    // With sight 2 it stays marked only if the old marks were not removed.
    EXPECT_FALSE(Sees(1, 7, 4));
    EXPECT_TRUE(Sees(1, 12 - 1, 4));

    // Camp 2's mark is set again because UpdateSight has just removed it. The two calls differ
    // here: UpdateSight spares the acting camp alone, UpdateEnemySight its ally too.
    Game().GetSightMap().SetSeen(2, 11, 0, 0);
    Game().GetSightMap().SetSeen(1, 0, 0, 0);
    Game().UpdateEnemySight();
    EXPECT_TRUE(Sees(2, 11, 0)) << "the current camp's ally keeps its sight";
    EXPECT_FALSE(Sees(1, 0, 0)) << "the enemy's is rebuilt";
    EXPECT_TRUE(Sees(1, 10, 4));
}

// Seeing the hex is not enough for a concealed troop. Some spotter of the camp or its ally must
// stand within the concealment radius and also have the troop within its own sight; the steps
// below fail one condition at a time.
TEST_F(SightTest, ConcealedTroopsNeedASpotterWithinTheirRadius)
{
    SetRule(RULE_RECON, 1);
    EditWeapon(kHoverRecon).concealmentRadius = 2;
    PlaceTroop(1, 0, kHoverRecon, 6, 4);
    // The radar's sight of 7 covers the hex easily, but its distance of 3 exceeds the concealment
    // radius of 2.
    PlaceTroop(0, 0, kRadar, 3, 4); // three hexes away
    Game().RebuildSight();
    EXPECT_TRUE(Game().GetSightMap().IsSeenBy(0, 6, 4, LAYER_GROUND)) << "the hex is seen";
    EXPECT_FALSE(Game().CanCampSeeTroop(0, 1, 0)) << "but the troop is not";

    // The sight map is not rebuilt from here on, so the answers that follow come from the
    // spotters' present places and sight, not from older marks.
    PlaceTroop(0, 1, kInfantry, 4, 4); // two hexes away, sight 2
    EXPECT_TRUE(Game().CanCampSeeTroop(0, 1, 0));
    // 0x02 is the bit of camp 1. The infantry still stands within the concealment radius, but its
    // sight of 1 no longer spans the two hexes.
    Game().GetTroop(0, 1).sightSuppression = 0x02; // jammed by RED: sight 1
    EXPECT_FALSE(Game().CanCampSeeTroop(0, 1, 0));

    AddBuilding(TERRAIN_MID_CITY, 3, 6, 6); // GREEN's city two hexes away: sight 2, for BLUE
    EXPECT_TRUE(Game().CanCampSeeTroop(0, 1, 0));
    // CanCampSeeTroopAt takes the viewing camp, the troop's camp and index, and then the hex where
    // the troop is imagined to stand. For the troop's own camp that hex does not matter.
    EXPECT_TRUE(Game().CanCampSeeTroopAt(1, 1, 0, 0, 0)) << "its own camp always";
}

TEST_F(SightTest, ConcealingTerrainHidesOnlyUnderTheRule)
{
    SetRule(RULE_RECON, 1);
    // This radius is separate from concealmentRadius: it counts on concealing terrain, and only
    // while RULE_CONCEALMENT is on. The radar at three hexes is outside it.
    EditWeapon(kHoverRecon).terrainConcealmentRadius = 1;
    Game().GetTerrainCell(6, 4).terrain = TERRAIN_FOREST; // concealing ground
    PlaceTroop(1, 0, kHoverRecon, 6, 4);
    PlaceTroop(0, 0, kRadar, 3, 4);
    Game().RebuildSight();
    EXPECT_TRUE(Game().CanCampSeeTroop(0, 1, 0)) << "RULE_CONCEALMENT off";
    SetRule(RULE_CONCEALMENT, 1);
    EXPECT_FALSE(Game().CanCampSeeTroop(0, 1, 0));
    // The troop is judged as if it stood on the plain at (7, 4), without being moved. The terrain
    // radius does not apply there, and the radar, four hexes away, sees seven.
    EXPECT_TRUE(Game().CanCampSeeTroopAt(0, 1, 0, 7, 4)) << "on open ground it would be seen";
}

TEST_F(SightTest, CarriedTroopsAreSeenOnlyByFriends)
{
    PlaceTroop(1, 0, kApc, 5, 5);
    AddWeaponTroop(1, 1, kInfantry, 5, 5);
    // Carrier and infantry share one hex, which BLUE sees, so the different answers for the two
    // come from the carrying and not from their place.
    Hold(1, 0, 1, 1);
    EXPECT_FALSE(Game().CanCampSeeTroop(0, 1, 1)) << "even without fog";
    EXPECT_TRUE(Game().CanCampSeeTroop(0, 1, 0));
    EXPECT_TRUE(Game().CanCampSeeTroop(1, 1, 1));
}

TEST_F(SightTest, SlotsWithVisibleTroops)
{
    SetRule(RULE_RECON, 1);
    PlaceTroop(1, 0, kTank, 5, 5);
    // The last two arguments name the troop that asks. The slot must hold another troop, and the
    // asking troop's camp must see it; with fog on, BLUE does not see it yet.
    EXPECT_FALSE(Game().IsSlotOtherVisibleTroop(5, 5, LAYER_GROUND, 0, 0)) << "unseen";
    // Camp 0 is the viewer here, not the owner: it has no troop in the hex, yet the answer turns
    // true once it sees the hex. Layer 6, one past the last real layer, asks about all the layers
    // together.
    EXPECT_FALSE(Game().HasVisibleTroopOfCamp(5, 5, 0, 6));
    Game().GetSightMap().SetSeen(0, 5, 5, 0);
    EXPECT_TRUE(Game().IsSlotOtherVisibleTroop(5, 5, LAYER_GROUND, 0, 0));
    EXPECT_FALSE(Game().IsSlotOtherVisibleTroop(5, 5, LAYER_GROUND, 1, 0)) << "the troop itself";
    EXPECT_FALSE(Game().IsSlotOtherVisibleTroop(5, 5, LAYER_HIGH, 0, 0)) << "an empty slot";
    EXPECT_TRUE(Game().HasVisibleTroopOfCamp(5, 5, 0, 6));
    EXPECT_TRUE(Game().HasVisibleTroopOfCamp(5, 5, 0, LAYER_GROUND));
    EXPECT_FALSE(Game().HasVisibleTroopOfCamp(5, 5, 0, LAYER_SEA));
    SetRule(RULE_PRODUCTION_COUNT, 1);
    // The slot holds an encoded owner and the value 0, and no troop is placed in it. Under
    // RULE_PRODUCTION_COUNT it still counts as occupied for a camp that sees the hex.
    Game().PlaceInCell(6, 5, LAYER_SEA, EncodeStoredOwner(1), 0);
    Game().GetSightMap().SetSeen(0, 6, 5, 0);
    EXPECT_TRUE(Game().HasVisibleTroopOfCamp(6, 5, 0, LAYER_SEA)) << "a waiting slot";
}

TEST_F(SightTest, JammingMarksLastUntilTheCampsTurn)
{
    KVWCTroop& red = PlaceTroop(1, 0, kTank, 5, 5);
    KVWCTroop& acted = PlaceTroop(1, 1, kTank, 6, 5);
    // Camp 3 was not put into play by SetUp, so its troops are passed over although the record
    // itself is in use.
    KVWCTroop& outOfPlay = PlaceTroop(3, 0, kTank, 7, 5);
    red.sightSuppression = acted.sightSuppression = outOfPlay.sightSuppression = 0x05;
    acted.flags |= TROOP_FLAG_ACTED;
    // Clears the bit of the given camp and leaves the others: 0x05 without bit 0 is 0x04, so a
    // jamming mark of camp 2 stays.
    Game().ClearSightSuppression(0);
    EXPECT_EQ(red.sightSuppression, 0x04);
    EXPECT_EQ(acted.sightSuppression, 0x05) << "a troop that has acted keeps it";
    EXPECT_EQ(outOfPlay.sightSuppression, 0x05) << "YELLOW takes no part";
}

TEST_F(SightTest, AttackCoverageByRelationToTheViewingCamp)
{
    Game().GetProgress().displayedCamp = 0;
    // With a reach of one hex the three tanks cover columns 1 to 3, 5 to 7 and 9 to 11 of row 2.
    // The reaches do not overlap, so each hex checked below tells about one camp.
    PlaceTroop(0, 0, kTank, 2, 2);
    PlaceTroop(2, 0, kTank, 6, 2);
    PlaceTroop(1, 0, kTank, 10, 2);
    Game().UpdateAttackCoverage();
    // The map is read in two ways. GetCamps gives a bit for each camp that can attack a hex in a
    // layer; GetValue gives the outline to draw, sorted by relation to the displayed camp.
    const KVWCCoverageMap& coverage = Game().GetCoverageMap();
    EXPECT_EQ(coverage.GetCamps(3, 2, LAYER_GROUND), 0b001) << "the gun reaches one hex";
    EXPECT_EQ(coverage.GetCamps(4, 2, LAYER_GROUND), 0);
    EXPECT_EQ(coverage.GetCamps(3, 2, LAYER_SEA), 0b001) << "and ships, with rating 1";
    EXPECT_EQ(coverage.GetCamps(3, 2, LAYER_LOW), 0) << "no rating against low altitude";
    // The outline cells go to the relation layers: own, allied, enemy.
    EXPECT_EQ(coverage.GetValue(3, 2, 0), 1u << 15) << "BLUE's: the east corner of ring 1";
    EXPECT_EQ(coverage.GetValue(7, 2, 1), 1u << 15) << "GREEN's";
    EXPECT_EQ(coverage.GetValue(11, 2, 2), 1u << 15) << "RED's";
    // A hex inside the reach carries bit 0 alone. A corner uses a higher bit: 12 + 3 for the east
    // corner gives the bit 15 seen above.
    EXPECT_EQ(coverage.GetValue(10, 2, 2), 1u) << "inside the reach";
    // HasOtherCamp leaves out allies: (9, 2) is under RED's gun, while (7, 2) is covered by GREEN
    // alone.
    EXPECT_TRUE(coverage.HasOtherCamp(0, 9, 2, LAYER_GROUND));
    EXPECT_FALSE(coverage.HasOtherCamp(0, 7, 2, LAYER_GROUND));

    Game().GetProgress().displayedCamp = 8; // no viewing camp: every troop is an enemy's
    Game().UpdateAttackCoverage();
    EXPECT_EQ(Game().GetCoverageMap().GetValue(3, 2, 2), 0u) << "and no outline is drawn";
    EXPECT_EQ(Game().GetCoverageMap().GetValue(3, 2, 0), 0u);
    // The camp bits do not depend on who is viewing, so they stay while the outlines disappear.
    EXPECT_EQ(Game().GetCoverageMap().GetCamps(3, 2, LAYER_GROUND), 0b001);
}

// After the first build, an update makes again only the hexes of the troops whose reach changed:
// every change between two updates must show, and a troop's marks must survive where another's
// are taken away.
TEST_F(SightTest, CoverageFollowsEveryChangeBetweenUpdates)
{
    Game().GetProgress().displayedCamp = 0;
    // The steps below write through this reference straight into the record. Nothing announces a
    // change, so UpdateAttackCoverage has to notice it by itself.
    KVWCTroop& blue = PlaceTroop(0, 0, kTank, 2, 2); // the gun reaches one hex
    PlaceTroop(1, 0, kTank, 10, 2);
    auto moveBlue = [&](int column, int row) {
        blue.column = static_cast<uint8_t>(column);
        blue.row = static_cast<uint8_t>(row);
    };
    // Keeps the tank's original rounds, so that a later step can refill exactly what was emptied.
    uint8_t ammo[5];
    std::copy(blue.ammo, blue.ammo + 5, ammo);
    // Both masks change together, so the alliance is never one-sided, and BLUE's bit for GREEN is
    // preserved. The casts are needed because the mask arithmetic is done in int.
    auto allyRed = [&](bool allied) {
        const uint8_t red = 0b010, blueBit = 0b001;
        KVWCCamp& blueCamp = Game().GetCamp(0);
        KVWCCamp& redCamp = Game().GetCamp(1);
        blueCamp.allianceMask = static_cast<uint8_t>(allied ? blueCamp.allianceMask | red
                                                            : blueCamp.allianceMask & ~red);
        redCamp.allianceMask = static_cast<uint8_t>(allied ? redCamp.allianceMask | blueBit
                                                           : redCamp.allianceMask & ~blueBit);
    };
    struct Step {
        const char* change;
        std::function<void()> apply;
        int column;    ///< of the hex looked at, in row 2
        uint8_t camps; ///< whose reach covers it, in the ground layer
        bool own;      ///< an outline in the viewing camp's own layer
        bool enemy;    ///< and in its enemies' layer
    };
    // The steps build on one another, so their order matters. BLUE at (5, 2) covers columns 4 to 6
    // of row 2 and the new RED tank at (7, 2) covers 6 to 8. Both reach column 6, giving 0b11, and
    // 0b10 is left when BLUE acts. A step without an action looks at another hex of the same
    // state.
    const Step steps[] = {
        {"as built", [] {}, 3, 0b01, true, false},
        {"RED's reach", [] {}, 9, 0b10, false, true},
        {"BLUE moved", [&] { moveBlue(5, 2); }, 3, 0, false, false},
        {"to its new place", [] {}, 6, 0b01, true, false},
        // Changes of BLUE's record that leave it where it stands.
        {"BLUE's guns emptied", [&] { std::fill(blue.ammo, blue.ammo + 5, 0); }, 6, 0, false,
         false},
        {"and filled again", [&] { std::copy(ammo, ammo + 5, blue.ammo); }, 6, 0b01, true, false},
        {"BLUE worn out, no fatigue rule", [&] { blue.fatigue = 50; }, 6, 0b01, true, false},
        {"the fatigue rule on", [&] { SetRule(RULE_FATIGUE, 1); }, 6, 0, false, false},
        {"BLUE rested", [&] { blue.fatigue = 0; }, 6, 0b01, true, false},
        {"BLUE an unarmed truck", [&] { blue.weaponId = kCivilianTruck; }, 6, 0, false, false},
        {"a tank again", [&] { blue.weaponId = kTank; }, 6, 0b01, true, false},
        {"RED was destroyed", [&] { Game().GetTroop(1, 0).SetState(0); }, 9, 0, false, false},
        {"a new RED troop beside BLUE", [&] { PlaceTroop(1, 1, kTank, 7, 2); }, 6, 0b11, true,
         true},
        {"BLUE acted: RED's reach stays", [&] { blue.flags |= TROOP_FLAG_ACTED; }, 6, 0b10,
         false, true},
        {"BLUE again, far away", [&] {
             // The acted flag goes and the tank moves in a single step. BLUE's marks must not come
             // back at (6, 2), and RED's there must stay.
             blue.flags = 0;
             moveBlue(1, 8);
         }, 6, 0b10, false, true},
        {"RED views", [&] { Game().GetProgress().displayedCamp = 1; }, 6, 0b10, true, false},
        {"RED left play", [&] {
             // The view returns to BLUE in the same step, so RED's reach counts as an enemy's
             // again when RED comes back into play.
             Game().GetCamp(1).inPlay = 0;
             Game().GetProgress().displayedCamp = 0;
         }, 6, 0, false, false},
        {"RED back in play", [&] { Game().GetCamp(1).inPlay = 1; }, 6, 0b10, false, true},
        {"RED's last troop no longer counted", [&] { Game().SetTroopCount(1, 1); }, 6, 0, false,
         false},
        {"and counted again", [&] { Game().SetTroopCount(1, 2); }, 6, 0b10, false, true},
        // Changes around RED's troop, which itself stays as it is.
        {"RED allied with BLUE", [&] { allyRed(true); }, 6, 0b10, false, false},
        {"enemies again", [&] { allyRed(false); }, 6, 0b10, false, true},
        {"fog: BLUE sees nothing of RED", [&] {
             // Fog hides the outline but not the camp bits: GetCamps still reports RED's reach,
             // while BLUE at (1, 8) is too far away to see the tank at (7, 2).
             SetRule(RULE_RECON, 1);
             Game().RebuildSight();
         }, 6, 0b10, false, false},
        {"BLUE comes near enough to see it", [&] {
             // (7, 4) is two hexes from RED's tank, just within sight 2. BLUE's gun reaches one
             // hex, so it does not touch (6, 2) and the camps stay 0b10. Sight must be rebuilt
             // before the coverage, which uses it.
             moveBlue(7, 4);
             Game().RebuildSight();
         }, 6, 0b10, false, true},
    };
    for (const Step& step : steps) {
        step.apply();
        Game().UpdateAttackCoverage();
        const KVWCCoverageMap& coverage = Game().GetCoverageMap();
        EXPECT_EQ(coverage.GetCamps(step.column, 2, LAYER_GROUND), step.camps) << step.change;
        // Any set bit counts, whether the hex is inside the reach or on its edge. The allied layer
        // 1 is not looked at, so the step that allies RED with BLUE expects neither outline
        // although the reach remains.
        EXPECT_EQ(coverage.GetValue(step.column, 2, 0) != 0, step.own) << step.change;
        EXPECT_EQ(coverage.GetValue(step.column, 2, 2) != 0, step.enemy) << step.change;
    }
}

// Measured from the launcher at (5, 4), columns 6, 7 and 8 are one, two and three hexes away. The
// reach ends after one hex in layer 6 and after two in layer 7.
TEST_F(SightTest, CoverageAgainstWarheadsAndOfJammers)
{
    Game().GetProgress().displayedCamp = 0;
    PlaceTroop(0, 0, kShortSam, 5, 4);
    EditWeapon(kJammer).areaRadius = 2;
    PlaceTroop(1, 0, kJammer, 1, 1);
    Game().UpdateAttackCoverage();
    const KVWCCoverageMap& coverage = Game().GetCoverageMap();
    // Layer 6 with the very-high rating 1; layer 7 with the low rating 3, the missiles reach 2.
    EXPECT_EQ(coverage.GetCamps(6, 4, 6), 0b001);
    EXPECT_EQ(coverage.GetCamps(7, 4, 6), 0);
    EXPECT_EQ(coverage.GetCamps(7, 4, 7), 0b001);
    EXPECT_EQ(coverage.GetCamps(8, 4, 7), 0);
    EXPECT_EQ(coverage.GetCamps(7, 4, LAYER_LOW), 0b001);
    // Area weapons have a coverage map of their own. A radius of 2 around (1, 1) includes (3, 1)
    // and ends before (4, 1).
    EXPECT_TRUE(Game().GetAreaCoverageMap().HasCamp(1, 3, 1)) << "the jammer's area";
    EXPECT_FALSE(Game().GetAreaCoverageMap().HasCamp(1, 4, 1));
    EXPECT_EQ(Game().GetAreaCoverageMap().GetValue(3, 1, 2), 1u << (3 + 12))
        << "the east corner of its outer ring, seen by BLUE without fog";
}

TEST_F(SightTest, CoverageSkipsActedAndCarriedTroopsAndMarksCivilianGoals)
{
    KVWCTroop& acted = PlaceTroop(0, 0, kTank, 2, 2);
    acted.flags |= TROOP_FLAG_ACTED;
    PlaceTroop(0, 1, kCivilianTruck, 6, 6);
    KVWCTroop& carried = AddWeaponTroop(0, 2, kTank, 6, 6);
    Hold(0, 1, 0, 2);
    // Being carried stops the attack reach but not the civilian goal: the destination of this
    // tank's civilians is still marked with BLUE's bit 0x01.
    carried.civilianBits = 0x02;
    carried.civilianColumn = 9;
    carried.civilianRow = 1;
    // No troop has this goal. The planted mark shows that the first update clears old destinations
    // before it sets new ones.
    Game().GetOccupancyCell(0, 0).civilianDestination = 0x10;
    Game().UpdateAttackCoverage();
    EXPECT_EQ(Game().GetCoverageMap().GetCamps(3, 2, LAYER_GROUND), 0);
    EXPECT_EQ(Game().GetCoverageMap().GetCamps(6, 7, LAYER_GROUND), 0) << "carried";
    EXPECT_EQ(Game().GetOccupancyCell(9, 1).civilianDestination, 0x01);
    EXPECT_EQ(Game().GetOccupancyCell(0, 0).civilianDestination, 0) << "cleared first";
    auto destinations = [&](int column) {
        return Game().GetOccupancyCell(column, 1).civilianDestination;
    };
    // Both goals now share one cell, where each camp has its own bit: 0x01 for BLUE and 0x02 for
    // RED. Taking BLUE's goal away later must leave RED's bit in place.
    carried.civilianColumn = 10;
    KVWCTroop& red = PlaceTroop(1, 0, kCivilianTruck, 8, 8);
    red.civilianBits = 0x02;
    red.civilianColumn = 10;
    red.civilianRow = 1;
    Game().UpdateAttackCoverage();
    EXPECT_EQ(destinations(10), 0x03) << "BLUE's moved to RED's";
    EXPECT_EQ(destinations(9), 0);
    carried.civilianColumn = 9;
    Game().UpdateAttackCoverage();
    EXPECT_EQ(destinations(10), 0x02) << "and back";
    EXPECT_EQ(destinations(9), 0x01);
    red.civilianColumn = 11;
    Game().MarkTroopCoverage(1, 0); // marked alone, between two updates
    // The record no longer tells where the goal was. The next update must still remove the mark
    // just made at (11, 1), and the one left at (10, 1) by the update before.
    red.civilianBits = 0;
    Game().UpdateAttackCoverage();
    EXPECT_EQ(destinations(11), 0) << "RED's civilians left the truck";
    EXPECT_EQ(destinations(10), 0);
    EXPECT_EQ(destinations(9), 0x01);
}

TEST_F(SightTest, MarksQueueRepaintsOnlyWhenTheyChange)
{
    // 0x21 is bits 0 and 5. Bit 0 is set again and cleared on its own later, so the two must be
    // handled separately.
    Game().SetCellMark(3, 3, 0x21);
    EXPECT_EQ(Game().GetMarkWord(3, 3), 0x21);
    EXPECT_TRUE(Game().GetRepaintGrid().Test(3, 3));
    Game().GetRepaintGrid().ClearAll();
    Game().SetCellMark(3, 3, 0x01);
    EXPECT_FALSE(Game().GetRepaintGrid().Test(3, 3)) << "already set";
    Game().ClearCellMark(3, 3, 0x02);
    EXPECT_FALSE(Game().GetRepaintGrid().Test(3, 3)) << "not set";
    Game().SetCellMark(4, 4, 0x01);
    Game().SetCellMark(7, 2, 0x03);
    Game().SetCellMark(8, 1, 0x04);
    // Empties the queue, so that every repaint found below comes from ClearMarksEverywhere.
    Game().GetRepaintGrid().ClearAll();
    Game().ClearMarksEverywhere(0x01);
    EXPECT_EQ(Game().GetMarkWord(3, 3), 0x20);
    EXPECT_EQ(Game().GetMarkWord(4, 4), 0);
    EXPECT_EQ(Game().GetMarkWord(7, 2), 0x02);
    EXPECT_TRUE(Game().GetRepaintGrid().Test(4, 4)) << "cleared";
    EXPECT_TRUE(Game().GetRepaintGrid().Test(7, 2)) << "cleared in part";
    // This is (7, 2) with column and row swapped; it would be queued if the two were mixed up.
    EXPECT_FALSE(Game().GetRepaintGrid().Test(2, 7));
    EXPECT_FALSE(Game().GetRepaintGrid().Test(8, 1)) << "held none of the bits";
    EXPECT_EQ(Game().GetMarkWord(8, 1), 0x04);
    // The pointer mark sets 256 in the mark word and keeps its two values apart from it. They are
    // signed, as -3 shows.
    Game().SetPointerMark(5, 5, 7, -3);
    EXPECT_EQ(Game().GetMarkWord(5, 5), 256);
    EXPECT_EQ(Game().GetPointerMarkValue(0), 7);
    EXPECT_EQ(Game().GetPointerMarkValue(1), -3);
    Game().SetCellMark(-1, 2, 1); // off the map: ignored
    EXPECT_EQ(Game().GetMarkWord(-1, 2), 0);

    // The two deployment marks are separate fields of a terrain cell, set here in different cells
    // so that clearing just one of them would show.
    Game().GetTerrainCell(2, 2).deployMark = 3;
    Game().GetTerrainCell(2, 3).deployMark2 = 1;
    Game().ClearDeployMarks();
    EXPECT_EQ(Game().GetTerrainCell(2, 2).deployMark, 0);
    EXPECT_EQ(Game().GetTerrainCell(2, 3).deployMark2, 0);
}

TEST_F(SightTest, ResettingACampsOrders)
{
    KVWCTroop& tank = PlaceTroop(1, 0, kTank, 2, 2);
    tank.standingOrder = 1;
    tank.orderData[0] = 9;
    Game().GetCamp(1).enemy = 3;
    Game().ResetCampOrders(1);
    // The reset value 8 is none of the camps in play, so the earlier choice of camp 3 is gone.
    EXPECT_EQ(Game().GetCamp(1).enemy, 8);
    EXPECT_EQ(tank.standingOrder, 0);
    // The data must go together with the order, or values of the old order would be left in the
    // record.
    EXPECT_EQ(tank.orderData[0], 0);
}

TEST_F(SightTest, DestroyedTroopsRememberWhoSawThem)
{
    SetRule(RULE_RECON, 1);
    PlaceTroop(0, 0, kInfantry, 4, 4);
    PlaceTroop(1, 0, kTank, 5, 4); // next to BLUE's infantry
    Game().GetProgress().turn = 5; // entries of turn 0 read as free
    // The sight marks must be current before the troop is recorded, because seenBy is worked out
    // from them when AddDestroyedTroop is called. GREEN has no troop here and gets its bit through
    // BLUE's infantry.
    Game().RebuildSight();
    Game().AddDestroyedTroop(1, 0);
    EXPECT_EQ(Game().GetDestroyedTroop(1, 0).seenBy, 0b111)
        << "RED itself, BLUE that stands beside it and GREEN through its ally";
    PlaceTroop(1, 1, kTank, 11, 8);
    Game().AddDestroyedTroop(1, 1);
    EXPECT_EQ(Game().GetDestroyedTroop(1, 1).seenBy, 0b010) << "far from everybody else";
}

TEST_F(SightTest, TheMapsFollowTheMapSize)
{
    // Used only before the resize. Afterwards the maps are fetched from Game() again, so the test
    // does not depend on this reference staying valid.
    KVWCSightMap& small = Game().GetSightMap();
    EXPECT_EQ(small.GetWidth(), 12);
    SetMapSize(20, 4);
    EXPECT_EQ(Game().GetSightMap().GetWidth(), 20);
    EXPECT_EQ(Game().GetCoverageMap().GetHeight(), 4);
    EXPECT_EQ(Game().GetRepaintGrid().GetWidth(), 20);
}
