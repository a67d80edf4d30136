/// @file
/// Map window: the popup menus of the weapon slots, and the dispatch of the choices of every
/// popup of the map.
#include <cstdio>
#include <vector>

#include "data/armament.h"
#include "data/catalogue.h"
#include "data/weapon.h"
#include "framework/direct_draw.h"
#include "game/game.h"
#include "rules/command_codes.h"
#include "ui/hex_popup.h"
#include "ui/main_window.h"
#include "ui/map_window.h"

namespace {

/// Item data of the header item of a weapon popup; + 1 or + 2 by the popup's type.
constexpr ULONG_PTR kHeaderItem = 0x80000000;

} // namespace

// Fills the click list as a side effect. A chosen id minus kPopupFirstId is an index into that
// list, whose entry holds the pair (0, slot). The type only selects the header: 1 and 2 are added
// to kHeaderItem, and any other value counts as 0.
HMENU KVWCMapWindow::BuildWeaponPopup(const std::vector<int>& slots, int type)
{
    KVWCGame* game = g_game;
    HMENU menu = CreatePopupMenu();
    const ULONG_PTR header = kHeaderItem + (type == 1 || type == 2 ? type : 0);
    // The header shares its id with click list entry 0. Being disabled and grayed it cannot be
    // chosen, so it never sends that id.
    AppendMenuA(menu, MF_OWNERDRAW | MF_DISABLED | MF_GRAYED, kPopupFirstId,
                reinterpret_cast<const char*>(header));
    for (int slot : slots) {
        // The count covers entries already in the click list before this call, not just the rows
        // of this menu. Slots past the limit are left out of the menu without notice.
        if (game->GetClickListCount() >= kPopupLastId - kPopupFirstId + 1) {
            break; // the ids 40200-40298 address 99 values
        }
        const int index = game->AddClickListEntry(0, slot);
        // The item data is the bare slot number, far below kHeaderItem, and that is how
        // DrawWeaponItem tells a weapon row from the header.
        AppendMenuA(menu, MF_OWNERDRAW, kPopupFirstId + index,
                    reinterpret_cast<const char*>(static_cast<ULONG_PTR>(slot)));
    }
    // The menu outlives this call and is not destroyed here, so its handle is kept in the member
    // list.
    m_weaponPopups.push_back(menu);
    return menu;
}

void KVWCMapWindow::TrackPopup(HMENU menu, KVWCPopupKind kind)
{
    // Must be set before the menu opens: TrackPopupMenu is called without TPM_RETURNCMD, so the
    // choice arrives as a command message to m_hwnd, and OnPopupChoice knows its meaning only from
    // this field.
    m_popupKind = kind;
    POINT cursor;
    GetCursorPos(&cursor);
    TrackPopupMenu(menu, TPM_LEFTBUTTON, cursor.x, cursor.y, 0, m_hwnd, nullptr);
}

// Paints one owner-drawn row. The item data alone decides between the header with its centred
// prompt and a weapon slot of the currently selected troop.
void KVWCMapWindow::DrawWeaponItem(const DRAWITEMSTRUCT& item)
{
    KVWCGame* game = g_game;
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const ULONG_PTR data = item.itemData;
    SetBkMode(dc, TRANSPARENT);
    if (data >= kHeaderItem && data <= kHeaderItem + 2) {
        HBRUSH back = GetSysColorBrush(COLOR_MENU);
        FillRect(dc, &rect, back);
        NONCLIENTMETRICSA metrics = {};
        // SystemParametersInfo requires cbSize to be filled in before the call.
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        HFONT font = CreateFontIndirectA(&metrics.lfMenuFont);
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
        const char* text = data == kHeaderItem ? "射撃する武器を選択してください。"
                                               : "使用する武器を選択してください。";
        DrawTextA(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // A font must not be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(font);
        return;
    }
    // The row is always repainted in plain white first, because the highlight below works by
    // inverting whatever is there.
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int slot = static_cast<int>(data);
    const KVWCSelection& selection = game->GetSelection();
    // Without a valid selection (owner 0 to 199) or with a slot out of range the row stays blank,
    // and neither the troop nor the slot arrays are read.
    if (selection.owner >= 0 && selection.owner < 200 && slot >= 0 && slot < kWeaponSlotCount) {
        const KVWCTroop& troop = game->GetTroop(selection.owner, selection.index);
        const KVWCWeapon* weapon = troop.GetWeapon();
        const KVWCCatalogue* catalogue = KVWCCatalogue::Current();
        // Stays null when the troop has no weapon or no catalogue is loaded. The name is then left
        // out, but the ammunition count is still drawn.
        const KVWCArmament* armament =
            weapon != nullptr && catalogue != nullptr
                ? catalogue->GetArmament(weapon->slots[slot].armamentId)
                : nullptr;
        HGDIOBJ old = SelectObject(dc, game->GetFont(FONT_12));
        SetTextColor(dc, RGB(0, 0, 0));
        if (armament != nullptr) {
            RECT name{rect.left + 1, rect.top + 2, rect.left + 113, rect.top + 16};
            DrawTextA(dc, armament->name, -1, &name, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        }
        char ammo[8];
        std::snprintf(ammo, sizeof ammo, "%3d", troop.ammo[slot]);
        RECT count{rect.left + 211, rect.top + 2, rect.left + 232, rect.top + 16};
        DrawTextA(dc, ammo, -1, &count, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    // Inversion turns the black text on white into white on black for the row under the cursor.
    if ((item.itemState & ODS_SELECTED) != 0 && (item.itemState & ODS_DISABLED) == 0) {
        InvertRect(dc, &rect);
    }
}

// What the pair means depends on m_popupKind: for the troop kinds it is owner and index, while
// ShootSlot, DestroySlot and SelfDestructSlot take the weapon slot from second and ignore first.
void KVWCMapWindow::OnPopupChoice(int first, int second)
{
    KVWCGame* game = g_game;
    switch (m_popupKind) {
    case KVWCPopupKind::MarkTroop:
        game->AddMarkedTroop(first, second);
        // The mark changes the picture, so the map is redrawn and presented at once.
        Redraw(0);
        Present(0);
        break;
    case KVWCPopupKind::Load:
        IssueOrder(12, first, second);
        break;
    case KVWCPopupKind::Target:
        if (m_commandMode == MODE_SHOOT || m_commandMode == MODE_BUILDING_SHOOT) {
            // A hex target packs its column in the low and its row in the high byte.
            if (first == 250) {
                // For example, second = 0x0A05 gives column 5 and row 10.
                ConfirmShoot(second & 0xFF, second >> 8);
            } else {
                const KVWCTroop& troop = game->GetTroop(first, second);
                ConfirmShoot(troop.column, troop.row);
            }
        } else {
            // In any other command mode the target is attacked as a troop, so the pair is passed
            // on unchanged.
            ConfirmAttack(first, second);
        }
        break;
    case KVWCPopupKind::AutoMove:
        // The request carries the hex, (row << 16) | column: a troop's to follow it, a hex row's
        // (column in the low, row in the high byte of its value) to go there.
        if (KVWCMainWindow* main = g_mainWindow) {
            const bool troop = first != POPUP_CODE_HEX;
            int column = second & 0xFF;
            int row = (second >> 8) & 0xFF;
            if (troop) {
                const KVWCTroop& followed = game->GetTroop(first, second);
                column = followed.column;
                row = followed.row;
            }
            // Posted, not sent, so it is handled after this function has returned. Column 5 and
            // row 10 travel as 0x000A0005. The first parameter is 1 for a troop and 0 for a plain
            // hex; the troop's position is the one it had when the choice was made.
            PostMessageA(main->GetHandle(), WM_USER + 180, troop ? 1 : 0, (row << 16) | column);
        }
        break;
    case KVWCPopupKind::Exchange:
        RunWeaponExchange(first, second);
        break;
    case KVWCPopupKind::SelfDestruct:
        ChooseSelfDestructSlot(first, second);
        break;
    case KVWCPopupKind::ShootSlot:
        BeginShoot(second);
        break;
    case KVWCPopupKind::DestroySlot:
        BeginDestroy(second);
        break;
    case KVWCPopupKind::SelfDestructSlot:
        IssueOrder(CMD_SELF_DESTRUCT, m_selfDestructTarget, second);
        break;
    // A kind without a case of its own is treated as a selection.
    case KVWCPopupKind::Select:
    default:
        SelectFromPopup(first, second);
        break;
    }
}
