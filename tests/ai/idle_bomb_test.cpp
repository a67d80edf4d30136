// Aircraft sent to take a building they cannot capture: with bombing on they ruin it from above,
// which only bombs do, dropped by a troop that has not moved this turn (no sample arms are usable
// after a move). They stood over such buildings for good, the order doing nothing to them.
// Troops made as the game makes them, the sample data's weapons.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "ai/think_target.h"
#include "data/master_ids.h"
#include "data/terrain.h"
#include "tests/ai/think_action_fixture.h"

namespace {

constexpr int kFighterAttacker = 102; // standard arms: cannon and air-to-air missiles, no bombs
constexpr int kGroundAttacker = 103;  // cannon, anti-tank missiles, guided bombs
constexpr int kVtol = 104;
constexpr int kBomber = 105;
constexpr int kJammer = 106;
constexpr int kDrone = 114;

/// Camp 0 against camp 1 (owner 2) with bombing on; the last troop produced is the one the
/// actions run for.
class ThinkIdleBombTest : public wgtest::ThinkActionFixture {
protected:
    void SetUp() override
    {
        ThinkActionFixture::SetUp();
        SetRule(RULE_BOMBING, 1);
    }

    KVWCTroop& Produce(int weaponId, int column, int row)
    {
        KVWCTroop& troop = wgtest::Produce(0, weaponId, column, row, false);
        for (int i = 0; i < Game().GetTroopCount(0); ++i) {
            m_index = &Game().GetTroop(0, i) == &troop ? i : m_index;
        }
        return troop;
    }

    /// A building of camp 1 with its full strength, as a game starts it.
    KVWCBuilding& AddEnemyBuilding(int kind, int column, int row)
    {
        const int index = AddBuilding(kind, 2, column, row);
        KVWCBuilding& building = Game().GetBuilding(index);
        building.damage = Game().GetTerrain(kind)->valueA;
        return building;
    }

    std::unique_ptr<KVWCThinkAction> Make(int code)
    {
        return ThinkActionFixture::Make(code, m_index);
    }

    int m_index = -1;
};

} // namespace

// Over the building it was sent to, a troop that cannot take it keeps it only while the rules'
// destroy order would ruin it: it carries loaded bombs and the building may be ruined (a capital
// only under capital destruction). Otherwise it chooses another building.
TEST_F(ThinkIdleBombTest, AnAircraftOnItsCaptureTargetKeepsItOnlyWhileItsBombsCanRuinIt)
{
    struct Case {
        const char* name;
        int weapon;
        int kind;
        int capitalDestruction;
        bool emptyBombs;
        bool keeps;
    };
    const Case cases[] = {
        {"bomber over a town", kBomber, TERRAIN_MID_CITY, 0, false, true},
        {"ground-attack plane over a town", kGroundAttacker, TERRAIN_MID_CITY, 0, false, true},
        {"fighter-attacker without bombs", kFighterAttacker, TERRAIN_MID_CITY, 0, false, false},
        {"VTOL", kVtol, TERRAIN_MID_CITY, 0, false, false},
        {"electronic warfare plane", kJammer, TERRAIN_MID_CITY, 0, false, false},
        {"self-destruct drone", kDrone, TERRAIN_MID_CITY, 0, false, false},
        {"bomber with its bombs spent", kBomber, TERRAIN_MID_CITY, 0, true, false},
        {"bomber over a capital", kBomber, TERRAIN_CAPITAL, 0, false, false},
        {"bomber over a capital, capital destruction", kBomber, TERRAIN_CAPITAL, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetRule(RULE_CAPITAL_DESTRUCTION, c.capitalDestruction);
        AddEnemyBuilding(c.kind, 10, 5);
        AddEnemyBuilding(TERRAIN_MID_CITY, 13, 5);
        KVWCTroop& troop = Produce(c.weapon, 10, 5);
        if (c.emptyBombs) {
            const KVWCWeapon* weapon = Game().GetWeapon(c.weapon);
            for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
                if (weapon->GetSlotArmamentKind(slot) == ARMAMENT_KIND_BOMB) {
                    troop.ammo[slot] = 0;
                }
            }
        }
        SetThinkTarget(troop, 11, 10, 5, 1, 0, 0);
        EXPECT_EQ(Make(12)->Test1(), c.keeps);
        if (!c.keeps) {
            Make(12)->Execute();
            EXPECT_NE(GetThinkTargetField(troop, THINK_TARGET_INDEX), 1)
                << "the building it stands on is chosen again";
        }
        TearDown();
    }
    SetUp();
}

// Over its target, the aircraft drops its bombs on it: the building loses strength and one load
// of the bomb slot is spent, not the cannon's. The order once named no hex and the first slot,
// so the building never lost anything.
TEST_F(ThinkIdleBombTest, AnAircraftOverItsCaptureTargetRuinsItWithItsBombs)
{
    for (const int weaponId : {kBomber, kGroundAttacker}) {
        SCOPED_TRACE(weaponId);
        SetUp();
        KVWCBuilding& town = AddEnemyBuilding(TERRAIN_MID_CITY, 10, 5);
        const int full = town.damage;
        KVWCTroop& troop = Produce(weaponId, 10, 5);
        const KVWCWeapon* weapon = Game().GetWeapon(weaponId);
        int bombSlot = -1;
        for (int slot = kWeaponSlotCount - 1; slot >= 0; --slot) {
            if (weapon->GetSlotArmamentKind(slot) == ARMAMENT_KIND_BOMB && troop.ammo[slot] > 0) {
                bombSlot = slot;
            }
        }
        ASSERT_GE(bombSlot, 0);
        uint8_t ammo[kWeaponSlotCount];
        std::copy(std::begin(troop.ammo), std::end(troop.ammo), ammo);
        SetThinkTarget(troop, 11, 10, 5, 1, 0, 0);
        Make(12)->Execute();
        EXPECT_LT(town.damage, full);
        for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
            EXPECT_EQ(troop.ammo[slot], ammo[slot] - (slot == bombSlot ? 1 : 0)) << slot;
        }
        EXPECT_EQ(troop.column, 10);
        EXPECT_EQ(troop.row, 5);
        TearDown();
    }
    SetUp();
}

// Flying onto its target the bomber only gets there: its bombs are not usable after a move, and
// the order that ended the flight once struck the map's first hex with its first slot.
TEST_F(ThinkIdleBombTest, ABomberFlyingOntoItsCaptureTargetSpendsNothingOnTheWay)
{
    KVWCBuilding& town = AddEnemyBuilding(TERRAIN_MID_CITY, 10, 5);
    const int full = town.damage;
    KVWCTroop& troop = Produce(kBomber, 6, 5);
    uint8_t ammo[kWeaponSlotCount];
    std::copy(std::begin(troop.ammo), std::end(troop.ammo), ammo);
    SetThinkTarget(troop, 11, 10, 5, 1, 0, 0);
    Make(12)->Execute();
    EXPECT_EQ(troop.column, 10);
    EXPECT_EQ(troop.row, 5);
    EXPECT_EQ(town.damage, full);
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        EXPECT_EQ(troop.ammo[slot], ammo[slot]) << slot;
    }
}

// Choosing a building to take, a troop that cannot capture takes only one its bombs can ruin: an
// aircraft without bombs, or any aircraft with bombing off, was sent to buildings where it could
// do nothing, and a bomber to a capital the rules keep from ruin. A capture troop takes any.
TEST_F(ThinkIdleBombTest, ATroopThatCannotCaptureIsSentOnlyToABuildingItsBombsCanRuin)
{
    constexpr int kInfantry = 320;
    struct Case {
        const char* name;
        int weapon;
        int bombing;
        int target; // the building chosen: 0 none, 1 the capital, 2 the town
    };
    const Case cases[] = {
        {"bomber", kBomber, 1, 2},
        {"bomber, bombing off", kBomber, 0, 0},
        {"VTOL", kVtol, 1, 0},
        {"fighter-attacker without bombs", kFighterAttacker, 1, 0},
        {"infantry", kInfantry, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetRule(RULE_BOMBING, c.bombing);
        AddEnemyBuilding(TERRAIN_CAPITAL, 7, 5);
        AddEnemyBuilding(TERRAIN_MID_CITY, 10, 5);
        KVWCTroop& troop = Produce(c.weapon, 5, 5);
        EXPECT_EQ(Make(12)->Test2(), c.target != 0);
        EXPECT_EQ(GetThinkTargetKind(troop), c.target != 0 ? 11 : 0);
        if (c.target != 0) {
            EXPECT_EQ(GetThinkTargetField(troop, THINK_TARGET_INDEX), c.target);
        }
        TearDown();
    }
    SetUp();
}
