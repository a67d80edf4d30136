/// @file
/// Map window: clicks and mouse moves by phase and command mode, turned into selections, target
/// choices and orders.
#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/window_services.h"

int KVWCMapWindow::Ask(const char* text, const char* caption, UINT type)
{
    // Every box of the map view holds the troop list window off while it is open.
    KVWCMainWindow* main = g_mainWindow;
    const bool listEnabled = main != nullptr && main->IsTroopListWindowEnabled();
    if (main != nullptr) {
        main->EnableTroopListWindow(false);
    }
    const int answer = ShowMessageBox(main, text, caption, type);
    if (main != nullptr && listEnabled) {
        main->EnableTroopListWindow(true);
    }
    return answer;
}

void KVWCMapWindow::HexOnScreen(int column, int row, POINT& client, POINT& screen,
                                int& areaWidth) const
{
    int x = 0;
    int y = 0;
    HexToPixel(column, row, x, y);
    client = POINT{x, y};
    screen = client;
    ClientToScreen(m_hwnd, &screen);
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    areaWidth = area.right - area.left;
}

void KVWCMapWindow::PlaceCommandWindow(int column, int row, int& x, int& y) const
{
    const int d = GetGeometry().d;
    POINT hex{};
    POINT screen{};
    int areaWidth = 0;
    HexOnScreen(column, row, hex, screen, areaWidth);
    x = screen.x + d + 152 > areaWidth ? hex.x - 152 : hex.x + d;
    y = hex.y - d;
}

void KVWCMapWindow::PlaceDialogAtHex(int column, int row, int& x, int& y) const
{
    const int d = GetGeometry().d;
    POINT hex{};
    POINT screen{};
    int areaWidth = 0;
    HexOnScreen(column, row, hex, screen, areaWidth);
    x = screen.x + d + 96 > areaWidth ? screen.x - 96 : screen.x + d;
    y = screen.y;
}

void KVWCMapWindow::OnMouseHover(int x, int y)
{
    KVWCGame* game = g_game;
    if (game == nullptr || !game->IsGameInProgress() || game->mapInputAllowed == 0) {
        return;
    }
    int column = 0;
    int row = 0;
    PixelToHex(x, y, column, row);
    if (column == m_hoverColumn && row == m_hoverRow) {
        return;
    }
    KillTimer(m_hwnd, 2);
    m_hoverTimer = 0;
    m_hoverColumn = column;
    m_hoverRow = row;
    if (HasQuickInfo(column, row)) {
        StartHoverTimer(column, row);
    } else {
        HideHoverPanel();
    }
}

void KVWCMapWindow::OnLeftClick(int x, int y)
{
    KVWCGame* game = g_game;
    HideHoverPanel();
    const int camp = game->GetProgress().actingCamp;
    if (m_deployMode == 0 && (camp > 7 || !game->IsHumanCamp(camp))) {
        return;
    }
    int column = 0;
    int row = 0;
    PixelToHex(x, y, column, row);
    if (!game->IsOnMap(column, row)) {
        return;
    }
    KVWCMainWindow* main = g_mainWindow;
    if (m_deployMode != 0 || m_selected == 0 ||
        (m_commandMode != MODE_ROUTE && m_commandMode != MODE_COMMAND_WINDOW)) {
        // The info panel cycles through the visible troops of the hex.
        std::vector<KVWCStackSlot> stack;
        game->CollectStack(column, row, stack);
        const int count = static_cast<int>(stack.size());
        int current = count;
        for (int i = 0; i < count; ++i) {
            if (stack[i].owner == m_panelOwner && stack[i].index == m_panelIndex) {
                current = i;
            }
        }
        int firstVisible = -1;
        int chosen = -1;
        for (int k = 1; k <= count; ++k) {
            const int i = (current == count ? k - 1 : current + k) % count;
            if (!game->CanCampSeeTroop(camp, stack[i].owner, stack[i].index)) {
                continue;
            }
            if (firstVisible < 0) {
                firstVisible = i;
            }
            const KVWCWeapon* weapon = game->GetTroop(stack[i].owner, stack[i].index).GetWeapon();
            if (weapon != nullptr && (game->layerMasks[1] & (1 << weapon->domain)) != 0) {
                chosen = i;
                break;
            }
        }
        if (chosen < 0) {
            chosen = firstVisible;
        }
        if (chosen >= 0) {
            m_panelOwner = stack[chosen].owner;
            m_panelIndex = stack[chosen].index;
            main->PostInfoPanelTroop(m_panelOwner, m_panelIndex);
        } else if (count > 0 || m_selected == 0) {
            m_panelOwner = -1;
            m_panelIndex = 0;
            main->PostInfoPanelTroop(-1, 0);
        }
        main->PostInfoPanelCell(column, row);
        main->PostInfoPanelMoveValue(1);
    }
    // The selection, the targets and the orders of the clicks come with the rules of the orders.
}


void KVWCMapWindow::OnRightClickCancel()
{
    m_selected = 0;
    m_commandMode = MODE_NONE;
}
