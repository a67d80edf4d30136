/// @file
/// What the battle panels draw alike.
#include "battle/battle_panel.h"

#include <algorithm>
#include <string>

#include "data/weapon.h"
#include "framework/bitmap.h"
#include "framework/dc.h"
#include "game/game.h"
#include "rules/engagement.h"

// Draws and erases panel text on a canvas bitmap, and derives the attack value and target class
// from the weapon and engagement data held by the game.
void PanelText(zkCBitmap* canvas, const char* text, const RECT& box, COLORREF colour, UINT align)
{
    if (canvas == nullptr || text == nullptr) {
        return;
    }
    // The inner scope destroys the memory DC before the screen DC it was built from is released.
    HDC screen = GetDC(nullptr);
    {
        zkCMemoryDC dc(screen);
        dc.Select(canvas->GetHandle());
        HGDIOBJ old = SelectObject(dc.GetHandle(), g_game->GetFont(FONT_12));
        SetBkMode(dc.GetHandle(), TRANSPARENT);
        SetTextColor(dc.GetHandle(), colour);
        RECT r = box;
        DrawTextA(dc.GetHandle(), text, -1, &r, align | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc.GetHandle(), old);
    }
    ReleaseDC(nullptr, screen);
}

void PanelErase(zkCBitmap* canvas, const zkCBitmap* clean, const RECT& box)
{
    if (canvas != nullptr && clean != nullptr) {
        // The box serves as both source and destination, so the clean bitmap must share the
        // canvas's coordinates.
        canvas->CopyFrom(box.left, box.top, *clean, box);
    }
}

int SlotAttackValue(const KVWCWeapon& weapon, int slot, int targetClass)
{
    int attack = weapon.GetSlotAttack(slot, targetClass);
    if (attack > 0 && g_game->IsNightTurn()) {
        // Integer division could wipe out a weak attack at night: 3 at factor 25 gives 0, raised
        // to 1. Zero attack stays zero.
        attack = std::max(1, attack * weapon.nightFactor / 100);
    }
    return attack;
}

int TargetClassOf(const KVWCEngagementSide& side)
{
    // Checked first because this owner value is a marker, not one to look a troop up by.
    if (side.owner == kEngagementGroundTarget) {
        return 3;
    }
    const KVWCWeapon* weapon = g_game->GetTroop(side.owner, side.index).GetWeapon();
    return weapon != nullptr ? weapon->GetTargetClass() : 3;
}
