/// @file
/// The real main window with a sample map on it, the person's camp 0 in its action phase and no
/// game thread: the fixture of the information windows' tests.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "data/data_path.h"
#include "framework/app.h"
#include "game/game.h"
#include "rules/game_thread.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_pump.h"
#include "ui/info_windows.h"
#include "ui/main_window.h"
#include "ui/window_toggles.h"
#include "ui/map_window.h"
#include "windows/info_panel.h"
#include "windows/weapon_info_window.h"

namespace wgtest {

/// Runs the thread's messages for about 100 ms.
inline void Pump()
{
    PumpUntil([] { return false; }, 100);
}

/// The real main window with the training map on it, the person's camp 0 in its action phase.
class InfoPanelWindowTest : public GameTest {
protected:
    virtual const char* MapFile() const { return "training.n7m"; }
    void SetUp() override
    {
        GameTest::SetUp();
        std::string path;
        BuildDataPath(path, MapFile(), DATA_PATH_MAP);
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
        Game().settings.fixedInfoPanel = 1;
        Game().settings.leftInfoPanel = 1;
        Game().settings.showQuickTroop = Game().settings.showQuickLand = 0;
        Game().settings.showQuickLabelBitmap = 0;
        KVWCGameProgress& progress = Game().GetProgress();
        progress.actingCamp = 0;
        progress.displayedCamp = 0;
        progress.phase = PHASE_ACTION;
        progress.turn = 3;
        Game().RebuildSight();
        Game().SetGameInProgress(true);
        Game().BuildWeaponList(0);
        Game().SortWeaponList(0, false);
        SetInfoWindowFactory(MakeInfoWindow);
        SetWeaponDetailFactory(MakeWeaponInfoWindow);
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        m_window->ShowGameWindows();
        m_map = m_window->GetMapWindow();
        ASSERT_NE(m_map, nullptr);
        m_panel = dynamic_cast<KVWCInfoPanelWindow*>(m_window->GetInfoPanel());
        ASSERT_NE(m_panel, nullptr);
        m_map->SetHexSize(32);
        SendMessageA(m_map->GetHandle(), WMU_MAP_RESET, 0, 0);
        Pump();
    }
    void TearDown() override
    {
        SetInfoWindowFactory(nullptr);
        SetWeaponDetailFactory(nullptr);
        Game().SetGameInProgress(false);
        if (m_window != nullptr) {
            DestroyWindow(m_window->GetHandle());
            delete m_window;
        }
        GameTest::TearDown();
    }

    /// The colour of panel pixel (@p x, @p y) as drawn into the panel picture.
    COLORREF PanelPixel(int x, int y) { return GetPixel(m_panel->GetPictureDC(), x, y); }
    /// Whether anything of the rectangle differs from the panel's background picture.
    bool Drawn(int left, int top, int right, int bottom)
    {
        HBITMAP bitmap = static_cast<HBITMAP>(
            LoadImageA(nullptr, Game().DataPath("panel_bg.bmp", DATA_PATH_BMP).c_str(),
                       IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        bool drawn = false;
        for (int y = top; y < bottom && !drawn; ++y) {
            for (int x = left; x < right && !drawn; ++x) {
                drawn = GetPixel(dc, x, y) != PanelPixel(x, y);
            }
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        return drawn;
    }

    KVWCMainWindow* m_window = nullptr;
    KVWCMapWindow* m_map = nullptr;
    KVWCInfoPanelWindow* m_panel = nullptr;
};

} // namespace wgtest
