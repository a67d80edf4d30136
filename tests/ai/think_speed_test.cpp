// The short cuts the computer's thinking takes for speed: each must answer as the long way does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/ai_maps.h"
#include "ai/think_action.h"
#include "ai/think_actions.h"
#include "ai/think_pacing.h"
#include "ai/think_target.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "rules/route_search.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

constexpr int kTank = 301;         // ground
constexpr int kFighter = 101;      // high altitude, a lower slot than the ground's
constexpr int kHeadquarters = 324; // weapon kind of the headquarters
constexpr int kSupplyTruck = 319;

class ThinkSpeedTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(16, 10);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_STACK, 1);
        ThinkPacing().scalePercent = 0;
        for (int camp = 0; camp < 2; ++camp) {
            KVWCCamp& record = SetCamp(camp, PARTICIPATION_COMPUTER);
            record.inPlay = 1;
            record.funds = 1000000;
            record.troopLimit = 100;
        }
        Game().GetCamp(0).enemy = 1;
        Game().GetRandomPool().Fill();
    }

    /// A troop made as production makes it, free to act.
    KVWCTroop& Produce(int camp, int weaponId, int column, int row)
    {
        const int index = Game().CreateTroop(column, row, camp, weaponId,
                                             Game().GetWeapon(weaponId)->members, false, -1);
        EXPECT_GE(index, 0) << weaponId;
        KVWCTroop& troop = Game().GetTroop(camp, index);
        troop.flags &= static_cast<uint16_t>(~(TROOP_FLAG_MOVED | TROOP_FLAG_ACTED));
        return troop;
    }

    /// Code @p code for troop (0, @p troop) with the three searches the engine makes, waiting
    /// for their first query as the engine's do.
    std::unique_ptr<KVWCThinkAction> Make(int code, int troop)
    {
        Game().GetAiMaps()->Update(0);
        auto search = [&](bool careful, bool filter) {
            auto s = std::make_unique<KVWCRouteSearch>(0, troop);
            s->movementPoints = Game().GetTroop(0, troop).fuel;
            s->markTroops = careful ? 1 : 0;
            s->secondPass = careful ? 1 : 0;
            s->minesBlock = careful ? 1 : 0;
            s->computerFilter = filter ? 1 : 0;
            s->ComputeOnFirstUse(careful);
            return s;
        };
        m_a = search(true, true);
        m_b = search(true, false);
        m_c = search(false, false);
        std::unique_ptr<KVWCThinkAction> action = CreateThinkAction(code, 0, troop, 0);
        if (action) {
            action->SetSearches(m_a.get(), m_b.get(), m_c.get());
        }
        return action;
    }

    std::unique_ptr<KVWCRouteSearch> m_a;
    std::unique_ptr<KVWCRouteSearch> m_b;
    std::unique_ptr<KVWCRouteSearch> m_c;
};

TEST_F(ThinkSpeedTest, ResupplyIsDeclinedOnlyWithHalfATankAndAmmunitionAtEveryServiceStage)
{
    // A tank with a supply truck two hexes off and an own city five hexes off: a server and a
    // building are both in reach, so whether the troop goes is the decline rule alone.
    KVWCTroop& tank = Produce(0, kTank, 4, 5);
    Produce(0, kSupplyTruck, 6, 5);
    AddBuilding(TERRAIN_MID_CITY, 1, 9, 5);
    const KVWCWeapon& weapon = *tank.GetWeapon();
    const int full = weapon.packs[tank.pack].fuel;
    ASSERT_GT(full, 12);
    const std::vector<uint8_t> loaded(tank.ammo, tank.ammo + kWeaponSlotCount);
    struct Case {
        const char* what;
        int fuel;
        bool emptyGuns;
        bool goes;
    } cases[] = {
        {"a full tank", full, false, false},
        {"half a tank", full / 2, false, false},
        {"a nearly empty tank", 6, false, true},
        {"a full tank and empty guns", full, true, true},
        {"half a tank and empty guns", full / 2, true, true},
    };
    for (const int stage : {0, 2, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", service stage " << stage);
            tank.fuel = static_cast<uint16_t>(c.fuel);
            for (int s = 0; s < kWeaponSlotCount; ++s) {
                tank.ammo[s] = c.emptyGuns ? 0 : loaded[static_cast<size_t>(s)];
            }
            ClearThinkTarget(tank);
            const std::unique_ptr<KVWCThinkAction> action = Make(8, 0);
            g_thinkServiceStage = stage;
            const bool goes = action->Test2();
            g_thinkServiceStage = 0;
            // A server that serves on the map is left under the fuel rule whatever the need.
            const bool expected = c.goes && !(stage == 3 && c.fuel >= full / 2);
            EXPECT_EQ(goes, expected);
            EXPECT_EQ(GetThinkTargetKind(tank) != 0, expected);
        }
    }
}

TEST_F(ThinkSpeedTest, EveryStackSlotIsLookedAtForAHeadquarters)
{
    // Camp 4's headquarters on the ground slot under a troop in a lower slot; camp 5 has a
    // fighter there only.
    SetCamp(4, 2);
    SetCamp(5, 2);
    struct Case {
        const char* what;
        int fighterOwner;
        int headquartersOwner;
        bool stacking;
        bool camp4;
        bool camp5;
    } cases[] = {
        {"own fighter above own headquarters", 4, 4, true, true, false},
        {"another camp's fighter above", 5, 4, true, true, false},
        {"the other camp's headquarters", 4, 5, true, false, true},
        {"without stacking only the first slot counts", 4, 4, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game().GetOccupancyCell(1, 1) = KVWCOccupancyCell{};
        SetRule(RULE_STACK, 1);
        AddWeaponTroop(c.fighterOwner, 0, kFighter, 1, 1);
        Stack(c.fighterOwner, 0);
        AddWeaponTroop(c.headquartersOwner, 1, kHeadquarters, 1, 1);
        Stack(c.headquartersOwner, 1);
        ASSERT_LT(Game().GetTroopLayer(c.fighterOwner, 0),
                  Game().GetTroopLayer(c.headquartersOwner, 1));
        SetRule(RULE_STACK, c.stacking ? 1 : 0);
        EXPECT_EQ(Game().HasCampHeadquarters(1, 1, 4), c.camp4);
        EXPECT_EQ(Game().HasCampHeadquarters(1, 1, 5), c.camp5);
        int visited = 0;
        EXPECT_EQ(Game().ForEachStackSlot(1, 1,
                                          [&](const KVWCStackSlot&) {
                                              ++visited;
                                              return false;
                                          }),
                  !c.stacking)
            << "a visit that stops is reported";
        EXPECT_EQ(visited, c.stacking ? 1 : 0);
    }
}

} // namespace
