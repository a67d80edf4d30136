/// @file
/// The arms-change dialog.
#include "campaign/arm_change_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "campaign/screen_bitmaps.h"
#include "data/armament.h"
#include "data/weapon.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "windows/rule_visibility.h"

namespace {

// The high byte 0x02 is the PALETTERGB form of a COLORREF, asking for the nearest palette match on
// a palette device; the low three bytes are plain blue, green and red.
constexpr COLORREF kWhite = 0x02FFFFFF;
constexpr COLORREF kGrey = 0x02A0A0A0;
constexpr int kWidth = 632;
constexpr int kHeight = 464;
constexpr UINT_PTR kGameTimer = 1;
constexpr char kPlacement[] = "ArmChange";

// Pack buttons take the ids from ID_FIRST_PACK upwards, one per pack index, so pack 2 is 1006.
// OnCommand turns the id back into an index by subtraction, so no other control may have an id in
// that range.
enum ButtonId : int { ID_OK = 1001, ID_CANCEL = 1002, ID_FIRST_PACK = 1004 };

/// The attack values in the table's order of target classes.
constexpr int kAttackOrder[9] = {0, 1, 2, 3, 6, 4, 5, 7, 8};

// DT_NOCLIP lets text run past its box, so the box only anchors it; DT_NOPREFIX keeps an ampersand
// in a name from becoming an underline.
void Text(HDC dc, const char* text, int left, int top, int right, int bottom, COLORREF colour,
          UINT align = DT_LEFT)
{
    RECT r{left, top, right, bottom};
    SetTextColor(dc, colour);
    DrawTextA(dc, text, -1, &r, align | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

// The format must consume exactly one int. Output beyond 15 characters is cut off, not overrun.
std::string Number(const char* format, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// The first acceptable candidate wins. With initial -1 and troopPack 2 the answer is 2; with both
// -1 it is the weapon's default pack, or 0 if that index is out of range. Only the requested pack
// is tested with HasPack; the troop's own pack is just checked for range.
int InitialArmsPack(const KVWCWeapon& weapon, int troopPack, int initial)
{
    if (initial >= 0 && initial < kWeaponPackCount && weapon.HasPack(initial)) {
        return initial;
    }
    if (troopPack >= 0 && troopPack < kWeaponPackCount) {
        return troopPack;
    }
    return weapon.defaultPack < kWeaponPackCount ? weapon.defaultPack : 0;
}

KVWCArmChangeDialog::KVWCArmChangeDialog(zkCWindow* parent, int owner, int index, int initial)
    : KVWCPictureDialog(parent, MAKEINTRESOURCEA(IDD_ARM_CHANGE)), m_owner(owner), m_index(index)
{
    KVWCGame* game = g_game;
    int troopPack = -1;
    if (game != nullptr) {
        if (owner >= 0) {
            const KVWCTroop& troop = game->GetTroop(owner, index);
            m_weapon = game->GetWeapon(troop.weaponId);
            troopPack = troop.pack;
        } else {
            m_weapon = game->GetWeapon(index);
        }
        m_production = game->GetProgress().phase == PHASE_PRODUCTION;
        // Saved before it is cleared, so that the destructor can put back whatever the map had,
        // not simply switch the panel on.
        m_savedHover = game->hoverPanelAllowed;
        game->hoverPanelAllowed = 0;
    }
    // With no weapon found the selection falls back to 0, and Draw then leaves the picture
    // untouched.
    m_initial = m_weapon != nullptr ? InitialArmsPack(*m_weapon, troopPack, initial) : 0;
    m_selected = m_initial;
    m_picture = LoadPicture("change_bg.bmp");
    m_sheet = AcquireScreenBitmap(SCREEN_BITMAP_CHANGE_BTN);
    m_dragByBody = false;
}

KVWCArmChangeDialog::~KVWCArmChangeDialog()
{
    if (KVWCGame* game = g_game) {
        game->hoverPanelAllowed = m_savedHover;
    }
    ReleaseScreenBitmap(SCREEN_BITMAP_CHANGE_BTN);
}

int KVWCArmChangeDialog::OnInitDialog()
{
    PlaceCentred(GetParentHandle(), kWidth, kHeight);
    RestorePlacement(kPlacement, false, 1);
    std::string caption = m_production ? "初期武装選択" : "武装交換";
    if (m_owner >= 0 && g_game != nullptr) {
        const KVWCTroop& troop = g_game->GetTroop(m_owner, m_index);
        // The name is a fixed-size array that may be filled to the last byte, so its length is
        // bounded rather than trusted to a terminator.
        caption += " - " + std::string(troop.name, strnlen(troop.name, sizeof troop.name));
    }
    SetWindowTextA(m_hwnd, caption.c_str());
    // A missing pack leaves a gap instead of moving later buttons up: pack 2 is at y 84 whether or
    // not pack 1 exists.
    for (int pack = 0; pack < kWeaponPackCount; ++pack) {
        if (m_weapon != nullptr && m_weapon->HasPack(pack)) {
            zkWindowNew<zkCSheetButton72x24>(this, pack, ID_FIRST_PACK + pack, 552, 12 + 36 * pack);
        }
    }
    zkWindowNew<zkCSheetButton72x24>(this, 4, ID_OK, 552, 252);
    // During production there is no cancel button, yet IDCANCEL, a right click and WM_CLOSE still
    // end the dialog with 0.
    if (!m_production) {
        zkWindowNew<zkCSheetButton72x24>(this, 5, ID_CANCEL, 552, 288);
    }
    UpdatePackButtons();
    Draw();
    // Polls ten times a second whether the game is still in progress; see WM_TIMER in OnMessage.
    SetTimer(m_hwnd, kGameTimer, 100, nullptr);
    return 1;
}

void KVWCArmChangeDialog::UpdatePackButtons()
{
    for (int pack = 0; pack < kWeaponPackCount; ++pack) {
        // Packs the weapon lacks were never given a button, so the lookup yields null and they are
        // skipped.
        if (HWND button = GetDlgItem(m_hwnd, ID_FIRST_PACK + pack)) {
            SendMessageA(button, BM_SETCHECK, pack == m_selected ? BST_CHECKED : BST_UNCHECKED, 0);
            InvalidateRect(button, nullptr, FALSE);
        }
    }
}

// Paints into the picture held in memory, then invalidates the window to show it. Call it after
// every change of m_selected, since the panels and the table both depend on it.
void KVWCArmChangeDialog::Draw()
{
    if (m_picture == nullptr || m_weapon == nullptr) {
        return;
    }
    PictureDC dc(m_picture.get());
    if (dc.Get() == nullptr) {
        return;
    }
    HGDIOBJ old = SelectObject(dc.Get(), g_game->GetFont(FONT_14));
    SetBkMode(dc.Get(), TRANSPARENT);
    DrawPacks(dc.Get());
    DrawTable(dc.Get());
    // The shared font must be out of the DC again before PictureDC gives it up.
    SelectObject(dc.Get(), old);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void KVWCArmChangeDialog::DrawPacks(HDC dc)
{
    const KVWCWeapon& w = *m_weapon;
    zkCDC target;
    target.AttachNoReset(dc);
    for (int a = 0; a < kWeaponPackCount; ++a) {
        if (!w.HasPack(a)) {
            continue;
        }
        // Two by two grid: pack 3 lands at x 280, y 168.
        const int x = 8 + 272 * (a % 2);
        const int y = 8 + 160 * (a / 2);
        if (m_sheet != nullptr) {
            // The sheet holds one 264 pixel column per pack, with the plain panel above the
            // selected one. Pack 2 when selected is cut from 528,152 to 792,304.
            const int top = a == m_selected ? 152 : 0;
            target.DrawBitmap(x, y, *m_sheet, RECT{264 * a, top, 264 * a + 264, top + 152});
        }
        const KVWCWeaponPack& pack = w.packs[a];
        for (int i = 0; i < kWeaponSlotCount; ++i) {
            if (!w.HasSlot(i)) {
                continue;
            }
            const COLORREF colour = pack.ammo[i] == 0 ? kGrey : kWhite;
            const int top = y + 46 + 20 * i;
            Text(dc, w.GetSlotName(i), x + 8, top, x + 120, top + 14, colour);
            Text(dc, Number("%2d", pack.ammo[i]).c_str(), x + 132, top, x + 146, top + 14, colour);
        }
        Text(dc, Number("%2d", w.members * w.strength).c_str(), x + 234, y + 22, x + 248, y + 36,
             kWhite, DT_RIGHT);
        Text(dc, Number("%3d", pack.fuel).c_str(), x + 227, y + 46, x + 248, y + 60, kWhite,
             DT_RIGHT);
        Text(dc, Number("%2d", pack.grade).c_str(), x + 234, y + 70, x + 248, y + 84, kWhite,
             DT_RIGHT);
        if (pack.fastMove != 0 && IsFastMoveInfoShown()) {
            Text(dc, Number("%2d", pack.fastMove).c_str(), x + 234, y + 94, x + 248, y + 108,
                 kWhite, DT_RIGHT);
        }
        if (pack.third != 0) {
            Text(dc, Number("%2d", pack.third).c_str(), x + 234, y + 118, x + 248, y + 132, kWhite,
                 DT_RIGHT);
        }
    }
}

void KVWCArmChangeDialog::DrawTable(HDC dc)
{
    const KVWCWeapon& w = *m_weapon;
    zkCDC target;
    target.AttachNoReset(dc);
    // Text is drawn transparently, so the strip is first restored from the shared background;
    // otherwise the previous pack's figures would remain beneath the new ones.
    if (zkCBitmap* back = AcquireScreenBitmap(SCREEN_BITMAP_CHANGE_BG)) {
        target.DrawBitmap(8, 357, *back, RECT{8, 357, 624, 457});
    }
    ReleaseScreenBitmap(SCREEN_BITMAP_CHANGE_BG);
    const KVWCWeaponPack& pack = w.packs[m_selected];
    for (int p = 0; p < kWeaponSlotCount; ++p) {
        const KVWCArmament* arm = w.HasSlot(p) ? w.GetSlotArmament(p) : nullptr;
        if (arm == nullptr) {
            continue;
        }
        // Slot 0 occupies y 360 to 374, and each further slot sits 20 lower.
        const int bottom = 374 + 20 * p;
        const int top = bottom - 14;
        const bool loaded = pack.ammo[p] != 0;
        // The highlight strips lie in the sheet below the two rows of panels: slot 0 reads from y
        // 304, which is 2 * 152, and is drawn at y 357; slot 1 reads from 324 and is drawn at 377.
        if (loaded && m_sheet != nullptr) {
            target.DrawBitmap(8, bottom - 17, *m_sheet, RECT{0, bottom - 70, 616, bottom - 50});
        }
        const COLORREF c = loaded ? kWhite : kGrey;
        Text(dc, w.GetSlotName(p), 16, top, 128, bottom, c);
        Text(dc, Number("%2d", arm->accuracy).c_str(), 140, top, 154, bottom, c, DT_RIGHT);
        std::string range;
        if (arm->kind == 2 || arm->kind == 3) {
            // A missile's range is its own weapon's flight: none when that weapon is unknown.
            const KVWCWeapon* missile = g_game->GetWeapon(arm->value46);
            range = missile != nullptr ? Number("%2d", missile->packs[0].fuel) : "--";
        } else if (arm->kind == 6 || arm->kind == 11) {
            range = "--";
        } else {
            range = Number("%2d", arm->range);
        }
        Text(dc, range.c_str(), 172, top, 186, bottom, c, DT_RIGHT);
        for (int k = 0; k < 9; ++k) {
            const int x = 204 + 20 * k;
            // Columns follow kAttackOrder, not the array: the fifth column shows attack[6] and the
            // sixth attack[4].
            Text(dc, Number("%2d", arm->attack[kAttackOrder[k]]).c_str(), x, top, x + 14, bottom, c,
                 DT_RIGHT);
        }
        const uint8_t f = arm->flags;
        // Both bits together must be tested first, because 0x18 would also satisfy the single test
        // for 0x08.
        const char* side = (f & 0x18) == 0x18 ? "全" : (f & 0x08) ? "攻" : (f & 0x10) ? "防" : "";
        Text(dc, side, 396, top, 410, bottom, c);
        Text(dc, (f & 0x40) ? "Ｅ" : "", 410, top, 424, bottom, c);
        Text(dc, (f & 0x01) ? "直" : "", 432, top, 446, bottom, c);
        Text(dc, (f & 0x02) ? "間" : "", 446, top, 460, bottom, c);
        Text(dc, (f & 0x80) ? "○" : "", 468, top, 482, bottom, c);
        Text(dc, (f & 0x04) ? "○" : "", 508, top, 522, bottom, c);
        const bool missile = arm->kind == 2 || arm->kind == 3;
        // Power appears in one of two columns: here for ordinary arms, if the rule shows it and it
        // is not zero, and in the next for missiles. The temporary string lives until the call to
        // Text has returned.
        Text(dc,
             IsBombingInfoShown() && !missile && arm->power != 0 ? Number("%2d", arm->power).c_str()
                                                                  : "--",
             536, top, 550, bottom, c, DT_RIGHT);
        Text(dc, missile ? Number("%2d", arm->power).c_str() : "--", 564, top, 578, bottom, c,
             DT_RIGHT);
        Text(dc, IsSupplyCostInfoShown() ? Number("%4d", arm->value42).c_str() : " --", 588, top,
             616, bottom, c, DT_RIGHT);
    }
}

// The result is stored before the modal loop is told to end.
void KVWCArmChangeDialog::Close(int result)
{
    SetResult(result);
    EndModal();
}

int KVWCArmChangeDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    // Once the game is no longer in progress, pack and OK commands are swallowed without effect,
    // while cancelling still works.
    const bool running = g_game != nullptr && g_game->IsGameInProgress();
    if (id >= ID_FIRST_PACK && id < ID_FIRST_PACK + kWeaponPackCount) {
        if (running) {
            m_selected = id - ID_FIRST_PACK;
            UpdatePackButtons();
            Draw();
        }
        return 1;
    }
    switch (id) {
    case ID_OK:
    case IDOK:
        if (running) {
            // Confirming the starting pack gives 0, the same as cancelling. Cancelling does not
            // reset m_selected: start at 0, click pack 2, cancel, and GetSelectedPack still
            // returns 2, so callers must look at the result first.
            Close(m_selected != m_initial ? 1 : 0);
        }
        return 1;
    case ID_CANCEL:
    case IDCANCEL:
        Close(0);
        return 1;
    default:
        return KVWCPictureDialog::OnCommand(msg, id, code);
    }
}

int KVWCArmChangeDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_TIMER:
        if (msg->wParam == kGameTimer) {
            // The game can end while the dialog is open; it then closes as if cancelled.
            if (g_game == nullptr || !g_game->IsGameInProgress()) {
                Close(0);
            }
            return 1;
        }
        break;
    case WM_RBUTTONDOWN:
    case WM_CLOSE:
        Close(0);
        return 1;
    case WM_DESTROY:
        // The window handle is still valid during WM_DESTROY, so the timer and the placement are
        // dealt with here; the message then goes on to the base class.
        KillTimer(m_hwnd, kGameTimer);
        SavePlacement(kPlacement);
        break;
    default:
        break;
    }
    return KVWCPictureDialog::OnMessage(msg);
}
