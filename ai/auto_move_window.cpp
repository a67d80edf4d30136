/// @file
/// The auto-move settings window.
#include "ai/auto_move_window.h"

#include <cstdio>
#include <string>

#include "data/data_path.h"
#include "framework/error.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "rules/game_thread.h"

namespace {

// Client area size in pixels. The face bitmap, the frame calculation and the blits share it, and
// the strip rectangles in DrawStrip are absolute positions inside it, so a new size means moving
// those as well.
constexpr int kWidth = 296;
constexpr int kHeight = 100;

/// Id, picture index and place of each button, in creation order.
struct ButtonPlace {
    int id;
    int index;
    int x;
    int y;
};
// The row number is also the slot in m_buttons. Create counts to a literal 5 and the member array
// has five places, so a new row needs both of them raised.
constexpr ButtonPlace kButtons[] = {
    {AUTOMOVE_START, 0, 12, 12},    {AUTOMOVE_STOP, 1, 12, 38},    {AUTOMOVE_SETTINGS, 2, 12, 64},
    {AUTOMOVE_RUN, 3, 96, 64},      {AUTOMOVE_CANCEL, 4, 196, 64},
};

bool InActionPhase(const KVWCGame& game)
{
    return game.GetProgress().phase == PHASE_ACTION;
}

} // namespace

KVWCAutoMoveSetWindow::KVWCAutoMoveSetWindow(zkCWindow* parent)
    : zkCWindow("KVWC_AUTOMOVESETWINDOW_CNAME", parent, 0)
{
    // These must be set before Create, which derives the outer size from both styles.
    // WS_CLIPCHILDREN keeps the full-size blit in WM_PAINT from painting over the buttons.
    m_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_text = "オート移動";
    m_windowClass.hbrBackground = nullptr;
}

KVWCAutoMoveSetWindow::~KVWCAutoMoveSetWindow() = default;

bool KVWCAutoMoveSetWindow::CanStart()
{
    const KVWCGame* game = g_game;
    return game != nullptr && InActionPhase(*game) && game->autoMoveSetup == 1 &&
           game->autoMoveLock == 0;
}

bool KVWCAutoMoveSetWindow::CanRun()
{
    const KVWCGame* game = g_game;
    return game != nullptr && InActionPhase(*game) && game->HasPendingOrderedMove() &&
           game->autoMoveLock == 0 && game->autoRun == 0;
}

// Gives null before the window exists and for an id without a button. Select tests for it, and
// EnableWindow merely fails on a null handle.
HWND KVWCAutoMoveSetWindow::GetButton(int id) const
{
    return m_hwnd != nullptr ? GetDlgItem(m_hwnd, id) : nullptr;
}

// The picture and the face are prepared first because painting selects m_face as soon as the
// window can be drawn. Returns 0 when the base window cannot be created, otherwise 1.
int KVWCAutoMoveSetWindow::Create()
{
    std::string path;
    BuildDataPath(path, "automove.bmp", DATA_PATH_BMP);
    try {
        m_picture.LoadFile(path.c_str(), 0);
    } catch (zkCError* error) {
        delete error; // the window shows its buttons and strip without the picture
    }
    // The screen's DC is used because a fresh memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would be monochrome too.
    HDC screen = GetDC(nullptr);
    m_face = std::make_unique<zkCBitmap>();
    m_face->CreateCompatible(screen, kWidth, kHeight);
    ReleaseDC(nullptr, screen);

    // The client area is exactly the picture, whatever the frame adds.
    RECT frame{0, 0, kWidth, kHeight};
    // The rectangle grows outward, so left and top usually turn negative: a 3-pixel border gives
    // -3 to 299, a width of 302.
    AdjustWindowRectEx(&frame, m_style, FALSE, m_exStyle);
    m_width = frame.right - frame.left;
    m_height = frame.bottom - frame.top;
    // The whole screen stands in when there is no parent. With a right edge of 1024 and a width of
    // 302, x becomes 1024 - 302 - 16 = 706.
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND parent = GetParentHandle()) {
        GetWindowRect(parent, &around);
    }
    m_x = around.right - m_width - 16;
    m_y = around.top + 64;
    if (zkCWindow::Create() == 0) {
        return 0;
    }
    // The buttons take this window as their parent, so they follow the base Create, and they
    // precede Refresh, which looks them up by id.
    for (int b = 0; b < 5; ++b) {
        const ButtonPlace& place = kButtons[b];
        m_buttons[b] = zkWindowNew<KVWCAutoMoveSubButton>(this, place.index, place.id, place.x,
                                                          place.y);
    }
    EnableWindow(GetButton(AUTOMOVE_CANCEL), FALSE);
    Refresh();
    // Shown without activation, so the keyboard focus stays where it was.
    ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    return 1;
}

// Posting only queues the request and returns at once, so no game state has changed yet when a
// click handler goes on. Without a parent the request is dropped.
void KVWCAutoMoveSetWindow::Post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (HWND main = GetParentHandle()) {
        PostMessageA(main, message, wParam, lParam);
    }
}

// Every button is set, so at most one stays pushed, and id 0 matches none and releases them all.
// BM_SETSTATE changes the look only and raises no click.
void KVWCAutoMoveSetWindow::Select(int id)
{
    m_selected = id;
    for (const ButtonPlace& place : kButtons) {
        if (HWND button = GetButton(place.id)) {
            // The selected button shows its pushed face.
            SendMessageA(button, BM_SETSTATE, place.id == id ? TRUE : FALSE, 0);
        }
    }
}

void KVWCAutoMoveSetWindow::TestOrderedMove()
{
    EnableWindow(GetButton(AUTOMOVE_START), CanStart() ? TRUE : FALSE);
    EnableWindow(GetButton(AUTOMOVE_STOP), FALSE);
    EnableWindow(GetButton(AUTOMOVE_SETTINGS), FALSE);
}

void KVWCAutoMoveSetWindow::UpdateRun()
{
    EnableWindow(GetButton(AUTOMOVE_RUN), CanRun() ? TRUE : FALSE);
}

// Brings the whole window in line with the game. During an automatic run, stop and cancel are
// enabled and autoRunMode decides which button looks pushed; otherwise the start button depends on
// CanStart.
void KVWCAutoMoveSetWindow::Refresh()
{
    const KVWCGame* game = g_game;
    if (game != nullptr && game->autoRun != 0) {
        EnableWindow(GetButton(AUTOMOVE_CANCEL), TRUE);
        EnableWindow(GetButton(AUTOMOVE_STOP), TRUE);
        Select(game->autoRunMode != 0 ? AUTOMOVE_SETTINGS : AUTOMOVE_STOP);
    } else {
        EnableWindow(GetButton(AUTOMOVE_CANCEL), FALSE);
        TestOrderedMove();
        Select(CanStart() ? AUTOMOVE_START : 0);
    }
    // Has to follow Select, since it reads m_selected. It overrides the state TestOrderedMove
    // left, so the settings button is enabled only while it is the selected one.
    EnableWindow(GetButton(AUTOMOVE_SETTINGS), m_selected == AUTOMOVE_SETTINGS ? TRUE : FALSE);
    DrawStrip();
    UpdateRun();
}

// Only the first marked troop is named. The name stays empty while the count is positive if the
// acting camp or the index is out of range.
void KVWCAutoMoveSetWindow::GetStrip(std::string& name, int& count) const
{
    const KVWCGame* game = g_game;
    name.clear();
    count = game != nullptr ? game->GetMarkedCount() : 0;
    if (count > 0) {
        // The marked troops are the acting camp's.
        const int camp = game->GetProgress().actingCamp;
        const int index = game->GetMarked(0);
        if (IsCamp(camp) && index >= 0 && index < game->GetTroopCount(camp)) {
            name = game->GetTroop(camp, index).name;
        }
    }
}

// Composes the picture, name and count in m_face off screen; the invalidation at the end makes
// WM_PAINT copy the result to the window.
void KVWCAutoMoveSetWindow::DrawStrip()
{
    HDC screen = GetDC(m_hwnd);
    HDC face = CreateCompatibleDC(screen);
    HDC picture = CreateCompatibleDC(screen);
    // The previous bitmap is put back before the DC is deleted, because a bitmap can be selected
    // into only one DC at a time and WM_PAINT selects this one again.
    HGDIOBJ oldFace = SelectObject(face, m_face->GetHandle());
    // Black is the background that remains when the picture could not be loaded.
    PatBlt(face, 0, 0, kWidth, kHeight, BLACKNESS);
    if (!m_picture.IsEmpty()) {
        HGDIOBJ oldPicture = SelectObject(picture, m_picture.GetHandle());
        BitBlt(face, 0, 0, kWidth, kHeight, picture, 0, 0, SRCCOPY);
        SelectObject(picture, oldPicture);
    }
    std::string name;
    int count = 0;
    GetStrip(name, count);
    RECT box{88, 16, 282, 30};
    FillRect(face, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const KVWCGame* game = g_game;
    HGDIOBJ oldFont = game != nullptr ? SelectObject(face, game->GetFont(FONT_12)) : nullptr;
    SetBkMode(face, TRANSPARENT);
    SetTextColor(face, RGB(255, 255, 255));
    RECT nameBox{89, 17, 281, 29};
    DrawTextA(face, name.c_str(), -1, &nameBox, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    char text[16];
    std::snprintf(text, sizeof text, "%3d", count);
    RECT countBox{239, 38, 257, 50};
    DrawTextA(face, text, -1, &countBox, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    if (oldFont != nullptr) {
        SelectObject(face, oldFont);
    }
    SelectObject(face, oldFace);
    DeleteDC(picture);
    DeleteDC(face);
    ReleaseDC(m_hwnd, screen);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

int KVWCAutoMoveSetWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    if (code != BN_CLICKED) {
        return 0;
    }
    switch (id) {
    case AUTOMOVE_STOP:
        Post(WMU_AUTOMOVE_SELECT);
        return 1;
    case AUTOMOVE_SETTINGS:
        Post(WMU_AUTOMOVE_SETTINGS);
        return 1;
    case AUTOMOVE_START:
        if (g_game != nullptr && g_game->autoMoveSetup == 1 && InActionPhase(*g_game)) {
            Post(WMU_AUTOMOVE_CHANGED);
        }
        return 1;
    case AUTOMOVE_CANCEL:
        Post(WMU_AUTOMOVE_CLEAR);
        return 1;
    case AUTOMOVE_RUN:
        if (g_game != nullptr && g_game->autoMoveSetup == 1 && InActionPhase(*g_game)) {
            Post(WMU_AUTOMOVE_RUN);
            // Disabled at once so that a second click cannot queue another run before the main
            // window answers. UpdateRun enables it again when CanRun allows.
            EnableWindow(GetButton(AUTOMOVE_RUN), FALSE);
        }
        return 1;
    default:
        return 0;
    }
}

int KVWCAutoMoveSetWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WMU_AUTOMOVE_REFRESH:
        Refresh();
        return 1;
    case WMU_AUTOMOVE_STOP_ON:
        EnableWindow(GetButton(AUTOMOVE_STOP), TRUE);
        DrawStrip();
        return 1;
    case WMU_AUTOMOVE_TEST_ORDERED:
        TestOrderedMove();
        UpdateRun();
        return 1;
    case WMU_AUTOMOVE_RESET:
        // A fixed button state that does not consult the game, unlike Refresh; the strip is not
        // redrawn either.
        for (int id : {AUTOMOVE_START, AUTOMOVE_STOP}) {
            EnableWindow(GetButton(id), TRUE);
        }
        for (int id : {AUTOMOVE_RUN, AUTOMOVE_SETTINGS}) {
            EnableWindow(GetButton(id), FALSE);
        }
        EnableWindow(GetButton(AUTOMOVE_CANCEL), FALSE);
        Select(0);
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also validates the update region; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = BeginPaint(m_hwnd, &paint);
        HDC face = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(face, m_face->GetHandle());
        BitBlt(dc, 0, 0, kWidth, kHeight, face, 0, 0, SRCCOPY);
        SelectObject(face, old);
        DeleteDC(face);
        EndPaint(m_hwnd, &paint);
        return 1;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased, which avoids flicker, as the face covers the whole
        // client area anyway.
        msg->result = 1;
        return 1;
    case WM_CLOSE:
        Post(WMU_AUTOMOVE_TOGGLE); // the main window closes it
        return 1;
    default:
        break;
    }
    return zkCWindow::OnMessage(msg);
}
