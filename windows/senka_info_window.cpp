/// @file
/// The battle results window.
#include "windows/senka_info_window.h"

#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "game/shared_art.h"
#include "game/turn_stats.h"

namespace {

// Draws twelve result figures of the displayed camp onto a background picture. Create loads the
// picture, restores the window's place and calls Compose, which collects, formats and draws the
// figures. OnMessage composes again on two user messages and saves the place on destruction.
constexpr UINT kCloseRequest = WM_USER + 147;
// Four blocks of three rows, 20 apart within a block and 52 between blocks, in the order of the
// values array in CollectSenkaFigures.
constexpr int kRowTops[12] = {32, 52, 72, 124, 144, 164, 216, 236, 256, 308, 328, 348};

} // namespace

// Nine characters at most: a negative value becomes dashes, and 1000000000 or more shows as
// 999999999. What is left fits an int, so the cast loses nothing.
void FormatSenkaValue(int64_t value, char (&text)[16])
{
    if (value < 0) {
        std::snprintf(text, sizeof text, "--------");
    } else if (value >= 1000000000) {
        std::snprintf(text, sizeof text, "999999999");
    } else {
        std::snprintf(text, sizeof text, "%9d", static_cast<int>(value));
    }
}

KVWCSenkaFigures CollectSenkaFigures(const KVWCGame& game, int camp)
{
    KVWCSenkaFigures f{};
    const KVWCCamp& record = game.GetCamp(camp);
    const int64_t limit = game.GetMapInfo().turnLimit;
    const int64_t turn = game.GetProgress().turn;
    int64_t received = 0;
    // The received total is the first eight bytes of statistics; copying them avoids any alignment
    // demand.
    std::memcpy(&received, record.statistics, sizeof received);
    const int64_t spent = static_cast<int64_t>(record.totalSpent);
    int64_t destroyed = 0;
    for (const KVWCTurnStats& stats : game.CopyTurnStats()) {
        destroyed += stats.values[camp][TURN_STAT_KILLS];
    }
    const int64_t lost = record.membersLost;
    int64_t buildings = 0;
    int64_t others = 0;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        ++buildings;
        // Owners are stored from 1, so 3 means camp 2 and 0 becomes -1, no owner. The range test
        // must precede IsFriendlyCamp, which then gets only real camp indexes.
        const int owner = game.GetBuilding(i).owner - 1;
        if (owner < 0 || owner >= kCampCount || !game.IsFriendlyCamp(camp, owner)) {
            ++others;
        }
    }
    // Each block is two figures and their difference: with 20 buildings, 12 of them not friendly,
    // the last row shows 8.
    const int64_t values[12] = {limit, turn, limit - turn, received, spent, received - spent,
                                destroyed, lost, destroyed - lost, buildings, others,
                                buildings - others};
    std::memcpy(f.values, values, sizeof values);
    return f;
}

KVWCSenkaInfoWindow::KVWCSenkaInfoWindow(zkCWindow* owner)
    : zkCWindow(kClassName, owner, 0)
{
    m_style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    m_text = "戦果表";
}

int KVWCSenkaInfoWindow::Create()
{
    if (g_game == nullptr) {
        return 0;
    }
    m_image.Load("senka.bmp");
    const RECT defaults = InfoWindowRectForClient(InfoWindowDefaultOrigin(), kClientWidth,
                                                  kClientHeight, m_style, m_exStyle);
    // The default place is passed along with the class name, the same key that SavePlacement uses
    // on destruction.
    const RECT place = ReadInfoWindowRect(kClassName, defaults, false);
    m_x = place.left;
    m_y = place.top;
    m_width = place.right - place.left;
    m_height = place.bottom - place.top;
    if (zkCWindow::Create() == 0) {
        return 0;
    }
    MoveIntoWorkArea(m_x, m_y, m_width, m_height, 1, false);
    Compose();
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(m_hwnd, SW_SHOW);
    return 1;
}

void KVWCSenkaInfoWindow::Compose()
{
    const KVWCGame* game = g_game;
    HDC dc = m_image.GetDC();
    if (dc == nullptr || game == nullptr) {
        return;
    }
    // Wipes the earlier figures before new ones are drawn; with no valid camp the bare background
    // remains.
    m_image.RestoreAll();
    const int camp = game->GetProgress().displayedCamp;
    if (camp < 0 || camp >= kCampCount) {
        return;
    }
    const KVWCSenkaFigures figures = CollectSenkaFigures(*game, camp);
    for (int i = 0; i < 12; ++i) {
        char text[16];
        FormatSenkaValue(figures.values[i], text);
        DrawWindowText(dc, text, RECT{133, kRowTops[i], 205, kRowTops[i] + 16},
                       PALETTERGB(0, 0, 0), game->GetFont(FONT_16), DT_LEFT | DT_SINGLELINE);
    }
}

int KVWCSenkaInfoWindow::OnMessage(zkCMessage* msg)
{
    if (HandleInfoWindowMessage(*this, msg, kCloseRequest)) {
        return 1;
    }
    if (m_image.Answer(m_hwnd, msg)) {
        return 1;
    }
    switch (msg->message) {
    // The window still exists during WM_DESTROY, so its place can still be read.
    case WM_DESTROY:
        SavePlacement(kClassName);
        return 0;
    case WM_USER + 105:
    case WM_USER + 106:
        Compose();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 1;
    default:
        return 0;
    }
}
