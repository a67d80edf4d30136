/// @file
/// A game object set up as the program sets it up and held by the application as g_game, with
/// a small empty map; the records' operations reach the game through g_game.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "framework/app.h"
#include "game/game.h"

namespace wgtest {

class GameTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_app.SetMainObject(new KVWCGame);
        g_game->Initialize();
        SetMapSize(8, 6);
    }
    void TearDown() override { g_app.DeleteMainObject(); }

    KVWCGame& Game() { return *g_game; }

    void SetMapSize(int width, int height)
    {
        Game().GetMapInfo().width = static_cast<uint16_t>(width);
        Game().GetMapInfo().height = static_cast<uint16_t>(height);
    }

    /// Makes camp @p camp take part with @p participation and the given masks.
    KVWCCamp& SetCamp(int camp, uint8_t participation, uint8_t alliance = 0, uint8_t pacts = 0)
    {
        KVWCCamp& c = Game().GetCamp(camp);
        c.participation = participation;
        c.allianceMask = static_cast<uint8_t>(alliance | (participation != 0 ? 1u << camp : 0u));
        c.pactMask = pacts;
        return c;
    }

    /// Puts a used troop (state 1) at index @p index of @p owner and counts it.
    KVWCTroop& AddTroop(int owner, int index, int column = 0, int row = 0)
    {
        KVWCTroop& troop = Game().GetTroop(owner, index);
        std::memset(&troop, 0, sizeof troop);
        troop.SetState(TROOP_STATE_ON_MAP);
        troop.column = static_cast<uint8_t>(column);
        troop.row = static_cast<uint8_t>(row);
        troop.number = static_cast<uint16_t>(index + 1);
        if (Game().GetTroopCount(owner) <= index) {
            Game().SetTroopCount(owner, index + 1);
        }
        return troop;
    }
};

} // namespace wgtest
