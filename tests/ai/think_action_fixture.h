/// @file
/// The think actions' test fixture: a 16 x 10 map of plain ground, camps 0 and 1 computer-played
/// and enemies, and the action of a code built for a troop with the think engine's three searches.
#pragma once

#include <cstdlib>
#include <memory>

#include "ai/ai_maps.h"
#include "ai/think_actions.h"
#include "ai/think_pacing.h"
#include "rules/route_search.h"
#include "tests/support/game_fixture.h"

namespace wgtest {

// The troops made as production makes them: CreateTroop, every member full, the default pack,
// the maximum-members byte 0, stored when made inside a building. Ready to act.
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

class ThinkActionTest : public GameTest {
protected:
    /// An own airport at (7, 5) filled with stored troops of @p weapon, one with room at (11, 5).
    void AddFullAirportAndOneWithRoom(int weapon)
    {
        const int nearAirport = AddBuilding(TERRAIN_AIRPORT, 1, 7, 5);
        AddBuilding(TERRAIN_AIRPORT, 1, 11, 5);
        while (Game().GetBuilding(nearAirport).HasFreeSlot()) {
            Produce(0, weapon, 7, 5, true);
        }
    }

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

    /// Roads over columns 2-9, rows 3-7 (where mines may lie).
    void PaveMineableGround()
    {
        for (int column = 2; column <= 9; ++column) {
            for (int row = 3; row <= 7; ++row) {
                Game().GetTerrainCell(column, row).terrain = TERRAIN_ROAD;
            }
        }
    }

    /// A land mine field at the hex that camp 0 knows of.
    void LayKnownMineField(int column, int row)
    {
        KVWCTerrainCell& cell = Game().GetTerrainCell(column, row);
        cell.mineKind = 1;
        cell.mineCount = 2;
        cell.minesKnown = 1;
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
