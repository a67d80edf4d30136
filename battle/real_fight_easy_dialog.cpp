/// @file
/// The simplified battle window.
#include "battle/real_fight_easy_dialog.h"

#include <cstdio>

#include "battle/battle_panel.h"
#include "data/editor_parts.h"
#include "data/master_names.h"
#include "data/weapon.h"
#include "framework/bitmap.h"
#include "framework/dc.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "rules/engagement.h"
#include "ui/main_window.h"
#include "ui/window_services.h"

namespace {

// Shows a fight that is already decided, drawn into an off-screen panel picture that painting
// copies to the window. The constructor settles which sides may be shown and loads the panel
// twice, one copy to draw on and one kept clean for erasing. OnInitDialog draws the panel with the
// strengths before the fight and starts the timers. After that the ticks change small boxes of the
// canvas and invalidate them. The blinking ends by starting the close timer, so the window goes
// away without input.
constexpr int kConfirm = 1000;
// COLORREF keeps red in the lowest byte and blue in the third; the top byte 2 is the
// palette-relative form that PALETTERGB makes. 0x02FFC896 is thus red 150, green 200, blue 255, a
// light blue.
constexpr COLORREF kWhite = 0x02FFFFFF;
constexpr COLORREF kFired = 0x02FFC896;
constexpr COLORREF kIdle = 0x02C87828;
constexpr COLORREF kKey = 0x02FF00FF;
constexpr int kWidth = 600;
constexpr int kHeight = 300;

// Units stand in two rows of five, and side 1 lies 300 pixels to the right. Unit 7 of side 1 is
// column 2 of row 1: x = 300 + 88 + 88 = 476, y = 76 + 24 = 100.
RECT StrengthBox(int side, int unit)
{
    const int x = 300 * side + 88 + 44 * (unit % 5);
    const int y = 76 + 24 * (unit / 5);
    return RECT{x, y, x + 12, y + 12};
}

// Uses the same grid as StrengthBox. The icon ends 4 pixels before the number begins, so erasing a
// strength leaves the icon and its hit mark alone.
RECT IconBox(int side, int unit)
{
    const int x = 300 * side + 68 + 44 * (unit % 5);
    const int y = 72 + 24 * (unit / 5);
    return RECT{x, y, x + 16, y + 16};
}

bool StrengthChanged(const KVWCEngagementSide& side)
{
    for (int i = 0; i < 10; ++i) {
        if (side.before[i] != side.after[i]) {
            return true;
        }
    }
    return false;
}

} // namespace

// Each call hands out one step and moves on. The index stops at the last entry, so further calls
// keep giving STEP_STOP instead of running past the table.
KVWCEasyFightSchedule::Step KVWCEasyFightSchedule::NextBlinkStep()
{
    // Five ticks of 200 ms plus the 1500 ms close delay make 2500 ms, the same time the window
    // stays up when no strength changed.
    static constexpr Step kSteps[] = {STEP_SHOW_AFTER, STEP_SHOW_BEFORE, STEP_SHOW_AFTER,
                                      STEP_MARK_DESTROYED, STEP_STOP};
    const Step step = kSteps[m_step];
    if (m_step < 4) {
        ++m_step;
    }
    return step;
}

// The engagement is kept by reference and read on later ticks, so it must outlive the dialog. The
// critical flags are copied.
KVWCRealFightEasyDialog::KVWCRealFightEasyDialog(zkCWindow* parent, const KVWCEngagement& engagement,
                                                 const bool critical[2])
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_SEL_ATTACK_ARMS), parent),
      m_engagement(engagement),
      m_critical{critical[0], critical[1]}
{
    // Paired with the destructor, which enables the troop list again however the dialog ended.
    if (KVWCMainWindow* main = g_mainWindow) {
        main->EnableTroopListWindow(false);
    }
    KVWCGame& game = *g_game;
    const int camp = game.GetProgress().actingCamp;
    for (int side = 0; side < 2; ++side) {
        const KVWCEngagementSide& s = engagement.sides[side];
        // Side 0 needs just a troop, while side 1 must also be a valid side. The sight test
        // applies when the acting side is a real camp; otherwise whatever passed the first test is
        // shown.
        bool shown = engagement.HasTroop(side) && (side == 0 || engagement.IsSideValid(side));
        if (shown && IsCamp(camp)) {
            shown = game.CanCampSeeTroopAt(camp, s.owner, s.index, s.column, s.row);
        }
        m_shown[side] = shown;
    }
    // Text and marks are drawn into m_canvas for good, so a second, untouched copy is needed to
    // restore the background under a number before it is rewritten. Either pointer may be null,
    // and the drawing code checks the canvas before using it directly.
    m_canvas = LoadPictureQuietly("panel_fig2.bmp");
    m_clean = LoadPictureQuietly("panel_fig2.bmp");
}

KVWCRealFightEasyDialog::~KVWCRealFightEasyDialog()
{
    if (KVWCMainWindow* main = g_mainWindow) {
        main->EnableTroopListWindow(true);
    }
}

// Draws the parts that stay the same while the window is open. The strengths are left to
// DrawStrengths because they are rewritten as they blink.
void KVWCRealFightEasyDialog::DrawSide(int side)
{
    const int X = 300 * side;
    const int R = X + 288;
    // A hidden side gets question marks and returns before its troop is looked up, so neither
    // icon, name nor weapon slots reach the canvas.
    if (!m_shown[side]) {
        PanelText(m_canvas.get(), "？？？？？？？？", RECT{X + 96, 12, R, 24}, kWhite, DT_LEFT);
        PanelText(m_canvas.get(), "？？？？？？？？", RECT{X + 96, 30, R, 42}, kWhite, DT_LEFT);
        PanelText(m_canvas.get(), "？？？？？？", RECT{X + 66, 52, X + 162, 64}, kWhite, DT_LEFT);
        return;
    }
    KVWCGame& game = *g_game;
    const KVWCEngagementSide& s = m_engagement.sides[side];
    const KVWCTroop& troop = game.GetTroop(s.owner, s.index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (m_canvas != nullptr) {
        // The inner scope ends the memory DC before the screen DC is released and before the
        // canvas is drawn on again; GDI allows a bitmap to be selected into only one memory DC at
        // a time.
        HDC screen = GetDC(nullptr);
        {
            zkCMemoryDC dc(screen);
            dc.Select(m_canvas->GetHandle());
            game.DrawUnitIcon(dc, X + 12, 12, s.owner, s.weaponId, 1);
            if (zkCBitmap* buttons = game.GetSharedBitmap(SHARED_PANEL_BTN)) {
                const int rank = troop.GetExperienceRank();
                // The rank pictures run from right to left in the sheet: rank 0 starts at x = 544,
                // rank 2 at 512.
                dc.DrawBitmap(X + 190, 48, *buttons, RECT{544 - 16 * rank, 16, 560 - 16 * rank, 32});
            }
        }
        ReleaseDC(nullptr, screen);
        zkCBitmap* category = game.GetSharedBitmap(SHARED_CATEGORY);
        if (category != nullptr && weapon != nullptr) {
            const int kind = weapon->GetIconKind(false);
            const int camp = OwnerCamp(s.owner);
            // Row 0 of the sheet serves owners without a camp, so camps are shifted by one: camp 2
            // uses row 3, at y = 48.
            const int row = IsCamp(camp) ? camp + 1 : 0;
            for (int i = 0; i < 10; ++i) {
                // Tests the strength before the fight, so a unit lost in it still has an icon for
                // MarkDestroyed to draw on.
                if (s.before[i] > 0) {
                    const RECT box = IconBox(side, i);
                    m_canvas->CopyFromTransparent(box.left, box.top, *category,
                                                  RECT{16 * kind, 16 * row, 16 * kind + 16, 16 * row + 16},
                                                  kKey);
                }
            }
        }
    }
    PanelText(m_canvas.get(), troop.name, RECT{X + 96, 12, R, 24}, kWhite, DT_LEFT);
    if (weapon != nullptr) {
        PanelText(m_canvas.get(), weapon->name, RECT{X + 96, 30, R, 42}, kWhite, DT_LEFT);
        PanelText(m_canvas.get(), WeaponKindName(weapon->kind), RECT{X + 66, 52, X + 162, 64},
                  kWhite, DT_LEFT);
    }
    DrawSlots(side);
}

void KVWCRealFightEasyDialog::DrawSlots(int side)
{
    KVWCGame& game = *g_game;
    const KVWCEngagementSide& s = m_engagement.sides[side];
    const KVWCTroop& troop = game.GetTroop(s.owner, s.index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    const int X = 300 * side;
    const KVWCEngagementSide& other = m_engagement.sides[1 - side];
    // Without a troop on the other side there is no class to ask for, and class 3 is used for the
    // attack values.
    const int targetClass = m_engagement.HasTroop(1 - side) ? TargetClassOf(other) : 3;
    zkCBitmap* buttons = game.GetSharedBitmap(SHARED_PANEL_BTN);
    char number[16];
    for (int i = 0; i < 5; ++i) {
        if (weapon->GetSlotArmament(i) == nullptr) {
            continue;
        }
        const int y = 152 + 22 * i;
        // The highlighted slot is the one the engagement used; a slot number outside 0-4
        // highlights none.
        const bool fired = i == s.slot;
        if (fired && buttons != nullptr && m_canvas != nullptr) {
            // The sheet holds one bar per side and slot, 284 by 22 pixels. Side 1, slot 2 takes
            // the bar at x = 284, y = 436. The marker is copied afterwards so that it lies on top.
            m_canvas->CopyFromTransparent(X + 8, y - 5, *buttons,
                                          RECT{284 * side, 392 + 22 * i, 284 * side + 284, 414 + 22 * i},
                                          kKey);
            m_canvas->CopyFromTransparent(X + 12, y - 4, *buttons, RECT{480, 92, 500, 112}, kKey);
        }
        const COLORREF colour = fired ? kFired : kIdle;
        PanelText(m_canvas.get(), weapon->GetSlotName(i), RECT{X + 36, y, X + 228, y + 12}, colour, DT_LEFT);
        std::snprintf(number, sizeof number, "%2d", SlotAttackValue(*weapon, i, targetClass));
        PanelText(m_canvas.get(), number, RECT{X + 236, y, X + 248, y + 12}, colour, DT_RIGHT);
        std::snprintf(number, sizeof number, "%2d", weapon->GetSlotAccuracy(i));
        PanelText(m_canvas.get(), number, RECT{X + 256, y, X + 268, y + 12}, colour, DT_RIGHT);
        // The ammunition comes from the troop as it stands when the panel is drawn, not from the
        // engagement.
        std::snprintf(number, sizeof number, "%2d", troop.ammo[i]);
        PanelText(m_canvas.get(), number, RECT{X + 276, y, X + 288, y + 12}, colour, DT_RIGHT);
    }
}

// Serves both halves of the blink. Places empty before the fight are skipped either way, so they
// stay blank, while a destroyed unit shows 0 in the after pass.
void KVWCRealFightEasyDialog::DrawStrengths(bool after)
{
    char number[16];
    for (int side = 0; side < 2; ++side) {
        if (!m_shown[side]) {
            continue;
        }
        const KVWCEngagementSide& s = m_engagement.sides[side];
        for (int i = 0; i < 10; ++i) {
            if (s.before[i] <= 0) {
                continue;
            }
            const RECT box = StrengthBox(side, i);
            // Without this the new digits would be drawn over the old ones.
            PanelErase(m_canvas.get(), m_clean.get(), box);
            std::snprintf(number, sizeof number, "%2d", after ? s.after[i] : s.before[i]);
            PanelText(m_canvas.get(), number, box, kWhite, DT_RIGHT);
            // InvalidateRect with a null window would invalidate every window on the screen.
            if (m_hwnd != nullptr) {
                InvalidateRect(m_hwnd, &box, FALSE);
            }
        }
    }
}

// The marks go into the canvas once and stay, as no later step erases the icon boxes. Hidden sides
// are skipped so that their losses are not given away.
void KVWCRealFightEasyDialog::MarkDestroyed()
{
    zkCBitmap* buttons = g_game->GetSharedBitmap(SHARED_PANEL_BTN);
    if (buttons == nullptr || m_canvas == nullptr) {
        return;
    }
    for (int side = 0; side < 2; ++side) {
        if (!m_shown[side]) {
            continue;
        }
        const KVWCEngagementSide& s = m_engagement.sides[side];
        for (int i = 0; i < 10; ++i) {
            if (s.before[i] > 0 && s.after[i] <= 0) {
                const RECT box = IconBox(side, i);
                m_canvas->CopyFromTransparent(box.left, box.top, *buttons, RECT{428, 56, 444, 72}, kKey);
                InvalidateRect(m_hwnd, &box, FALSE);
            }
        }
    }
}

// Odd ticks draw the label and even ticks erase it, so it appears on the first tick and repeats
// every 200 ms. Both sides share the tick count and blink together.
void KVWCRealFightEasyDialog::BlinkCritical()
{
    ++m_ticks;
    zkCBitmap* buttons = g_game->GetSharedBitmap(SHARED_PANEL_BTN);
    for (int side = 0; side < 2; ++side) {
        if (!m_critical[side] || !m_shown[side]) {
            continue;
        }
        // This is 212 from the left edge of either half. The box lies right of the rank picture
        // and above the unit icons, so erasing it touches neither.
        const int x = side == 0 ? 212 : 512;
        const RECT box{x, 52, x + 76, 68};
        if (m_ticks % 2 == 1 && buttons != nullptr && m_canvas != nullptr) {
            m_canvas->CopyFromTransparent(x, 52, *buttons, RECT{352, 56, 428, 72}, kKey);
        } else {
            PanelErase(m_canvas.get(), m_clean.get(), box);
        }
        InvalidateRect(m_hwnd, &box, FALSE);
    }
}

void KVWCRealFightEasyDialog::OnBlinkTick()
{
    switch (m_schedule.NextBlinkStep()) {
    case KVWCEasyFightSchedule::STEP_SHOW_AFTER:
        DrawStrengths(true);
        break;
    case KVWCEasyFightSchedule::STEP_SHOW_BEFORE:
        DrawStrengths(false);
        break;
    case KVWCEasyFightSchedule::STEP_MARK_DESTROYED:
        MarkDestroyed();
        break;
    case KVWCEasyFightSchedule::STEP_STOP:
        // The blink timer must go first. Left running, it would bring STEP_STOP every 200 ms, and
        // setting the close timer again under the same id would restart its 1500 ms each time.
        KillTimer(m_hwnd, KVWCEasyFightSchedule::TIMER_BLINK);
        SetTimer(m_hwnd, KVWCEasyFightSchedule::TIMER_CLOSE, KVWCEasyFightSchedule::kCloseAfterBlinking,
                 nullptr);
        break;
    }
}

void KVWCRealFightEasyDialog::DrawPanel()
{
    DrawSide(0);
    DrawSide(1);
    // The strengths before the fight until the blinking starts.
    DrawStrengths(false);
}

int KVWCRealFightEasyDialog::OnInitDialog()
{
    CentreOverOwner(*this, kWidth, kHeight, true, false);
    RestorePlacement("RealFightEasy", false, 1);
    DrawPanel();
    zkWindowNew<KVWCPanelBtn80x24Button>(this, 0, kConfirm, 412, 268);
    // A single changed unit on a valid side is enough to choose the blinking; otherwise the window
    // just waits to close.
    const bool changed = (m_engagement.IsSideValid(0) && StrengthChanged(m_engagement.sides[0])) ||
                         (m_engagement.IsSideValid(1) && StrengthChanged(m_engagement.sides[1]));
    const auto first = KVWCEasyFightSchedule::FirstTimer(changed);
    SetTimer(m_hwnd, first,
             first == KVWCEasyFightSchedule::TIMER_BLINK ? KVWCEasyFightSchedule::kBlinkPeriod
                                                         : KVWCEasyFightSchedule::kCloseUnchanged,
             nullptr);
    // Runs for every fight; BlinkCritical passes over sides without a critical flag.
    SetTimer(m_hwnd, KVWCEasyFightSchedule::TIMER_CRITICAL, KVWCEasyFightSchedule::kCriticalPeriod,
             nullptr);
    return 1;
}

void KVWCRealFightEasyDialog::End(int result)
{
    m_result = result;
    EndModal();
}

// Enter arrives as IDOK and counts as the button, Escape as IDCANCEL. Every command is reported as
// handled.
int KVWCRealFightEasyDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    if (id == kConfirm || id == IDOK) {
        End(1);
    } else if (id == IDCANCEL) {
        End(0);
    }
    return 1;
}

int KVWCRealFightEasyDialog::OnMessage(zkCMessage* msg)
{
    // Dragging the window by its body comes first; a message it takes does not reach the cases
    // below.
    if (HandleBodyDrag(msg)) {
        return 1;
    }
    switch (msg->message) {
    case WM_TIMER:
        switch (msg->wParam) {
        case KVWCEasyFightSchedule::TIMER_CLOSE:
            // Windows timers repeat, so this one is stopped before the dialog ends.
            KillTimer(m_hwnd, KVWCEasyFightSchedule::TIMER_CLOSE);
            End(1);
            return 1;
        case KVWCEasyFightSchedule::TIMER_BLINK:
            OnBlinkTick();
            return 1;
        case KVWCEasyFightSchedule::TIMER_CRITICAL:
            BlinkCritical();
            return 1;
        default:
            return 0;
        }
    case WM_PAINT: {
        // Created even when there is no canvas, since the update region must be validated or
        // WM_PAINT would keep coming.
        zkCPaintDC dc(m_hwnd);
        if (m_canvas != nullptr) {
            dc.DrawBitmap(0, 0, *m_canvas, RECT{0, 0, kWidth, kHeight});
        }
        return 1;
    }
    case WM_ERASEBKGND:
        if (m_canvas != nullptr) {
            zkCDC dc;
            dc.AttachNoReset(reinterpret_cast<HDC>(msg->wParam));
            dc.DrawBitmap(0, 0, *m_canvas, RECT{0, 0, kWidth, kHeight});
        }
        // A nonzero result tells Windows that the background is done, so it does not fill it with
        // the class brush.
        msg->result = 1;
        return 1;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        End(0);
        return 1;
    case WM_DESTROY:
        // The loop relies on the timer ids being consecutive, 1 to 3. Killing one that is not
        // running does nothing harmful.
        for (int timer = KVWCEasyFightSchedule::TIMER_CLOSE; timer <= KVWCEasyFightSchedule::TIMER_CRITICAL;
             ++timer) {
            KillTimer(m_hwnd, timer);
        }
        SavePlacement("RealFightEasy");
        return 0;
    default:
        return 0;
    }
}
