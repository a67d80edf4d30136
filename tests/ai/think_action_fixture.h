/// @file
/// A small plain map (16 × 10, every hex costs 1) with two computer camps at war, camp 0's capital
/// at (1, 5) and camp 1's at (14, 5), for running think actions of camp 0 as the think engine runs
/// them: each action gets the engine's three route searches built afresh.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ai/ai_maps.h"
#include "ai/think_actions.h"
#include "ai/think_pacing.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/route_search.h"
#include "tests/support/game_fixture.h"

namespace wgtest {

/// A troop of @p camp made as production makes it (funds and troop limit to spare), free to act.
inline KVWCTroop& Produce(int camp, int weaponId, int column, int row, bool inBuilding)
{
    KVWCGame& game = *g_game;
    game.GetCamp(camp).funds = 1000000;
    game.GetCamp(camp).troopLimit = 100;
    const KVWCWeapon* weapon = game.GetWeapon(weaponId);
    const int index =
        game.CreateTroop(column, row, camp, weaponId, weapon->members, inBuilding, -1);
    EXPECT_GE(index, 0) << weaponId;
    KVWCTroop& troop = game.GetTroop(camp, index);
    troop.flags &= static_cast<uint16_t>(~(TROOP_FLAG_MOVED | TROOP_FLAG_ACTED));
    return troop;
}

class ThinkActionFixture : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(16, 10);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_STACK, 1);
        ThinkPacing().scalePercent = 0;
        KVWCCamp& own = SetCamp(0, PARTICIPATION_COMPUTER);
        own.inPlay = 1;
        own.capitalColumn = 1;
        own.capitalRow = 5;
        KVWCCamp& enemy = SetCamp(1, PARTICIPATION_COMPUTER);
        enemy.inPlay = 1;
        enemy.capitalColumn = 14;
        enemy.capitalRow = 5;
        own.enemy = 1;
        srand(5);
        Game().GetRandomPool().Fill();
    }

    /// The action of code @p code for troop (0, @p troop) with the engine's three searches
    /// built afresh; null for a code without a class.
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
            s->Compute();
            if (careful) {
                s->MarkStoppable(false);
            }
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

    /// Runs code @p code for troop (0, @p troop); whether the troop is finished.
    bool Run(int code, int troop)
    {
        std::unique_ptr<KVWCThinkAction> action = Make(code, troop);
        return action && action->Execute();
    }

    std::unique_ptr<KVWCRouteSearch> m_a;
    std::unique_ptr<KVWCRouteSearch> m_b;
    std::unique_ptr<KVWCRouteSearch> m_c;
};

} // namespace wgtest
