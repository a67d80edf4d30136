/// @file
/// Two tanks side by side for the fight dialogs: camp 0 (a person) at (3, 4) attacks camp 1 (the
/// computer) at (4, 4), seen by camp 0, with the fight's record chosen and the window the
/// dialogs are centred on.
#pragma once

#include <windows.h>

#include "framework/window.h"
#include "rules/engagement.h"
#include "tests/support/game_fixture.h"

namespace wgtest {

/// The window the dialogs under test are centred on.
class DialogParentFrame : public zkCWindow {
public:
    DialogParentFrame() : zkCWindow("WG_TEST_DIALOG_PARENT", nullptr, 0)
    {
        m_style = WS_POPUP | WS_VISIBLE;
        m_width = 800;
        m_height = 600;
    }
};

class TankDuelTest : public GameTest {
protected:
    static constexpr int kTank = 301;

    /// The duel on a plain map of @p width × @p height.
    void SetUpDuel(int width, int height)
    {
        GameTest::SetUp();
        SetMapSize(width, height);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        PlaceTroop(0, 0, kTank, 3, 4);
        PlaceTroop(1, 0, kTank, 4, 4);
        Game().GetProgress().actingCamp = 0;
        Game().GetProgress().displayedCamp = 0;
        Game().ResetSightMaps();
        Game().RebuildSight();
        m_parent.Create();
        m_record.SetAttacker(0, 0, 3, 4, 0);
        m_record.SetDefender(1, 0);
        m_record.ChooseWeapons();
    }
    void TearDown() override
    {
        DestroyWindow(m_parent.GetHandle());
        GameTest::TearDown();
    }

    DialogParentFrame m_parent;
    KVWCEngagement m_record{};
};

} // namespace wgtest
