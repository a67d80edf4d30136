/// @file
/// Phase-start notice.
#include "ui/phase_start_dialog.h"

#include "framework/ini.h"
#include "game/game.h"
#include "game/settings.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "ui/window_services.h"

namespace {

// Explains a phase in a modal notice and lets the player turn that notice off. The table below
// holds one caption and body per phase; the two text functions share one search through it, so a
// phase without a row yields empty strings. OnInitDialog builds the controls in code and places
// the window, OnCommand stores the check box at each click, and the OK button, cancel and the
// close box all end the dialog with IDOK.
struct PhaseText {
    int phase;
    const char* caption;
    const char* body;
};

constexpr PhaseText kTexts[] = {
    {PHASE_INCOME, "収入フェイズ",
     "【収入フェイズ】\n自国の建物から収入を得るフェイズです。\n"
     "軍資金は、部隊の補給/補充/修理/生産に使用します。"},
    {PHASE_SUPPLY, "補給フェイズ",
     "【補給フェイズ】\n自国の部隊に補給を行うフェイズです。\n"
     "燃料や弾薬の補給量に応じて、軍資金が消費されます。"},
    {PHASE_FILL, "補充フェイズ",
     "【補充フェイズ】\n自国の部隊を修理/補充するフェイズです。\n"
     "修理や補充の度合いに応じて、軍資金が消費されます。"},
    {PHASE_ACTION, "行動フェイズ",
     "【行動フェイズ】\n自国の部隊を行動させるフェイズです。\n"
     "部隊の移動、戦闘や占領などを行う事が出来ます。"},
    {PHASE_PRODUCTION, "生産フェイズ",
     "【生産フェイズ】\n自国の部隊を生産するフェイズです。\n"
     "「首都」｢空軍/陸軍/海軍」の基地で生産する事が出来ます。\n"
     "生産する兵器に応じて、軍資金が消費されます。"},
};

const PhaseText* FindText(int phase)
{
    for (const PhaseText& text : kTexts) {
        if (text.phase == phase) {
            return &text;
        }
    }
    return nullptr;
}

// Fonts belong to the game object, so without a game the control keeps the font it was created
// with.
void UseGameFont(zkCWindow& window)
{
    if (KVWCGame* game = g_game) {
        SendMessageA(window.GetHandle(), WM_SETFONT,
                     reinterpret_cast<WPARAM>(game->GetFont(FONT_12)), FALSE);
    }
}

} // namespace

const char* PhaseNoticeCaption(int phase)
{
    const PhaseText* text = FindText(phase);
    return text != nullptr ? text->caption : "";
}

const char* PhaseNoticeBody(int phase)
{
    const PhaseText* text = FindText(phase);
    return text != nullptr ? text->body : "";
}

KVWCPhaseStartDialog::KVWCPhaseStartDialog(zkCWindow* owner, int phase)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_PHASE_START), owner), m_phase(phase)
{
}

KVWCPhaseStartDialog::~KVWCPhaseStartDialog() = default;

int KVWCPhaseStartDialog::OnInitDialog()
{
    HWND hwnd = GetHandle();
    SetWindowTextA(hwnd, PhaseNoticeCaption(m_phase));
    m_body = std::make_unique<zkCStatic>(this, kBodyId);
    m_body->CreateWithText(PhaseNoticeBody(m_phase), 8, 8, 392, 56);
    m_ok = std::make_unique<zkCButton>(this, kOkId, BS_DEFPUSHBUTTON | WS_TABSTOP);
    m_ok->CreateWithText("OK", 304, 72, 96, 24);
    m_check = std::make_unique<zkCButton>(this, kCheckId, BS_AUTOCHECKBOX | WS_TABSTOP);
    m_check->CreateWithText("以後このメッセージを表示しない", 8, 72, 238, 14);
    for (zkCWindow* control : {static_cast<zkCWindow*>(m_body.get()),
                               static_cast<zkCWindow*>(m_ok.get()),
                               static_cast<zkCWindow*>(m_check.get())}) {
        UseGameFont(*control);
    }
    // 408 by 104 is the extent of the controls plus a margin of 8: the OK button ends at 304 + 96
    // = 400 and 72 + 24 = 96.
    const SIZE outer = OuterSizeForClient(hwnd, 408, 104);
    const int width = outer.cx;
    const int height = outer.cy;
    // Centred on the owner's client area; on the screen while the owner is minimised.
    RECT around = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND owner = GetParentHandle();
    if (owner != nullptr && !IsIconic(owner)) {
        GetClientRect(owner, &around);
        // A count of 2 maps the rectangle's two corners from the owner's client coordinates to the
        // screen's, which SetWindowPos needs.
        MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&around), 2);
    }
    // With an area from 100 to 900 and a width of 420 the left edge is (1000 - 420) / 2 = 290,
    // leaving 190 on either side.
    SetWindowPos(hwnd, nullptr, (around.left + around.right - width) / 2,
                 (around.top + around.bottom - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(m_ok->GetHandle());
    return 0;
}

int KVWCPhaseStartDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    switch (id) {
    case kOkId:
    case IDOK:
    case IDCANCEL:
        SetResult(IDOK);
        EndModal();
        return 1;
    case kCheckId:
        if (code == BN_CLICKED) {
            const bool checked =
                SendMessageA(m_check->GetHandle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
            // The setting says whether the notice is shown, so a ticked box writes false. A phase
            // without a key stores nothing.
            if (const char* key = GetPhaseNoticeKey(m_phase)) {
                zkCIniEntry(kEnvironmentSection, key).WriteBool(!checked);
            }
        }
        return 1;
    default:
        return zkCModalDialog::OnCommand(msg, id, code);
    }
}

int KVWCPhaseStartDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_MOVING:
        // For WM_MOVING lParam points at the drag rectangle; changing it in place changes where
        // the window goes.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        return 1;
    case WM_CLOSE:
        SetResult(IDOK);
        EndModal();
        return 1;
    default:
        return zkCModalDialog::OnMessage(msg);
    }
}
