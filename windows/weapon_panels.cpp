/// @file
/// The weapon data panels.
#include "windows/weapon_panels.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "data/armament.h"
#include "data/master_names.h"
#include "data/rule_block.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "framework/error.h"
#include "framework/file.h"

namespace {

// Indexed by the result of GetTargetClass. DrawWeaponSummary checks the range first and shows the
// text of entry 3 for a value outside 0-8.
const char* const kTargetClassNames[9] = {"超高空", "航空機", "ヘリ",         "装甲硬",      "艦船",
                                          "潜水艦", "装甲軟", "弾道ミサイル", "巡航ミサイル"};
/// The attack columns of the armament table, by target class.
const int kAttackOrder[9] = {0, 1, 2, 3, 6, 4, 5, 7, 8};
// Left edges of the six layer columns in the summary. The step is 54 pixels except after the
// fourth column, where 74 leaves room for the extra defence figure printed beside it.
const int kLayerColumns[6] = {126, 180, 234, 292, 366, 420};

// Draws with the font, text colour and background mode currently selected in the context, so
// callers set the colour first. Text wider than the box is clipped, and DT_NOPREFIX keeps an
// ampersand in a name from turning into an underline.
void Text(zkCDC& dc, const std::string& text, int l, int t, int r, int b, bool centred = false)
{
    RECT box = {l, t, r, b};
    DrawTextA(dc.GetHandle(), text.c_str(), -1, &box,
              DT_NOPREFIX | DT_SINGLELINE | (centred ? DT_CENTER : DT_LEFT));
}

// The format must consume exactly one int. Output beyond 31 bytes is cut off; the longest int
// takes 11 characters, which leaves room for the short suffixes used here.
std::string Format(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The source is given by its two corners, not by a width and height. A null or empty sheet draws
// nothing, so callers can pass the host's picture unchecked.
void Blit(zkCDC& dc, const zkCBitmap* bitmap, int sx0, int sy0, int sx1, int sy1, int x, int y)
{
    if (bitmap != nullptr && !bitmap->IsEmpty()) {
        dc.DrawBitmap(x, y, *bitmap, RECT{sx0, sy0, sx1, sy1});
    }
}

/// Draws the first of @p frames stacked frames of the picture at @p path centred in the frame.
bool DrawCentredPicture(zkCDC& dc, const std::string& path, int frames, bool transparent)
{
    // A false result, here or after a failed load, is what makes DrawWeaponPicture try its
    // substitute picture.
    if (!FileExists(path.c_str())) {
        return false;
    }
    try {
        zkCBitmap picture;
        picture.LoadFile(path.c_str(), 0);
        int w = 0, h = 0;
        picture.GetSize(w, h);
        // Only the top frame is drawn: a sheet 320 high with 2 frames gives h = 160. A frame count
        // of zero or less counts as 1, which avoids a division by zero.
        h /= frames > 0 ? frames : 1;
        // The frame is 360 × 160 with its corner at (12, 48). A 300 × 120 picture lands at (42,
        // 68); a larger one gets a negative margin and spills over the frame's edges evenly.
        const int x = (360 - w) / 2 + 12;
        const int y = (160 - h) / 2 + 48;
        if (transparent) {
            // The key colour is magenta in palette-relative form, with 2 in the high byte as in
            // the panel colours.
            dc.DrawBitmapTransparent(x, y, picture, RECT{0, 0, w, h}, 0x2FF00FF);
        } else {
            dc.DrawBitmap(x, y, picture, RECT{0, 0, w, h});
        }
        return true;
    } catch (zkCError* e) {
        // The error is thrown as a pointer, so the handler has to free it.
        delete e;
        return false;
    }
}

// Finds the badge cell of a graded value in a run that continues on the next 24-pixel row of the
// sheet. Grades up to the split lie in the row at firstTop, higher ones in the row below, and each
// offset places its part of the run. With split 2, offsets 540 and -180 and firstTop 144, grade 2
// gives (660, 144) and grade 3 gives (0, 168).
int GradeCellLeft(int v, int split, int firstOffset, int secondOffset, int& top, int firstTop)
{
    top = v <= split ? firstTop : firstTop + 24;
    return v <= split ? v * 60 + firstOffset : v * 60 + secondOffset;
}

} // namespace

// The cells do not follow record order: record 8 comes before 6 and 7, and 52, 51, 50, 53 stand
// between 30 and 31. Each record from 1 to 53 appears once, so reordering entries moves costs to
// other cells of the background picture.
const uint8_t kMoveCostTerrains[53] = {1,  2,  3,  4,  5,  8,  6,  7,  9,  10, 11, 12, 13, 14,
                                       15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                       29, 30, 52, 51, 50, 53, 31, 32, 33, 34, 35, 36, 37, 38,
                                       39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49};

// The cells form rows of 18, 17 and 18, with the middle row shifted right by half a step. Cell 20
// is the third of the middle row: x = 26 + 24 * 2 = 74, y = 404. The index is not range-checked.
RECT MoveCostCellRect(int n)
{
    int x = 0, y = 0;
    if (n < 18) {
        x = 14 + 24 * n, y = 370;
    } else if (n < 35) {
        x = 26 + 24 * (n - 18), y = 404;
    } else {
        x = 14 + 24 * (n - 35), y = 438;
    }
    return RECT{x, y, x + 12, y + 12};
}

// With a maximum of 10, values up to 2 are red and 3 to 5 orange; with a maximum of 3, only 0 is
// red and 1 is orange. A maximum of 0 would turn a current value of 0 red, so
// DrawWeaponStatusFigures tests for that before calling.
COLORREF CurrentValueColour(int current, int maximum, COLORREF normal)
{
    // The quarter test has to come first, because a non-negative value that passes it passes the
    // half test too.
    if (maximum / 4 >= current) {
        return kPanelRed;
    }
    if (maximum / 2 >= current) {
        return kPanelOrange;
    }
    return normal;
}

// One 60-pixel cell for each full ten percent: 75 gives tenth 7 and x = 360, 100 gives x = 540.
// From 110 on, x would reach the cells that DrawWeaponBadges uses for the concealment radius.
POINT NightBadgeCell(int percent)
{
    int tenth = percent / 10;
    // Percentages below 10 share the first cell; without this the left edge would be -60.
    if (tenth == 0) {
        tenth = 1;
    }
    return POINT{(tenth - 1) * 60, 144};
}

// Expects white text on entry and leaves it white. The picture is drawn from here as well, while
// badges, costs and the tables have their own routines.
void DrawWeaponSummary(const KVWCPanelHost& host, zkCDC& dc, const KVWCWeapon& weapon, int camp,
                       int, bool highlight)
{
    const zkCBitmap* category = host.GetCategoryPicture();
    const zkCBitmap* buttons = host.GetButtonPicture();
    const int k = weapon.GetIconKind(true);
    // Camps -1, 8 and 11 share the top row of icons; the others use the row after their number, so
    // camp 3 reads row 4, at y = 64.
    const int row = camp == -1 || camp == 8 || camp == 11 ? 0 : camp + 1;
    if (category != nullptr && !category->IsEmpty()) {
        // The sheet's magenta is its transparent key.
        dc.DrawBitmapTransparent(16, 10, *category,
                                 RECT{k * 16, row * 16, k * 16 + 16, row * 16 + 16}, 0x2FF00FF);
    }
    // The highlight colours the name alone; white is set again right after it.
    if (highlight) {
        SetTextColor(dc.GetHandle(), kPanelCyan);
    }
    Text(dc, weapon.name, 36, 12, 260, 26);
    SetTextColor(dc.GetHandle(), kPanelWhite);
    Text(dc, WeaponKindName(weapon.kind), 72, 34, 184, 48);
    const int target = weapon.GetTargetClass();
    Text(dc, target >= 0 && target < 9 ? kTargetClassNames[target] : "装甲硬", 308, 12, 420, 26);
    // Stays a dash when the production rule hides the figure. Otherwise an unproducible weapon is
    // marked as such, and a producible one shows its build turns or, if the count is hidden too,
    // just a circle.
    std::string production = "-";
    if (host.IsFigureShown(RULE_PRODUCTION)) {
        if ((weapon.flags & WEAPON_FLAG_PRODUCIBLE) == 0) {
            production = "不可";
        } else if (host.IsFigureShown(RULE_PRODUCTION_COUNT)) {
            production = Format("%dターン", weapon.buildTurns);
        } else {
            production = "○";
        }
    }
    Text(dc, production, 384, 188, 440, 202, true);
    // The figure is for the whole unit: a price of 300 with 10 members prints 3000.
    Text(dc, Format("%d", weapon.price * weapon.members), 384, 156, 440, 170, true);
    DrawWeaponPicture(host, dc, weapon);
    host.DrawUnitIcon(dc, 391, 79, camp, weapon.id, true);
    Text(dc, Format("%d", weapon.members), 398, 124, 412, 138, true);
    // Only the highest set bit gets a label. For 0x20 that is i = 2, so the label is cut from x =
    // 352 to 408.
    for (int i = 0; i < 8; ++i) {
        if ((weapon.cargoClass & (0x80 >> i)) != 0) {
            Blit(dc, buttons, 240 + 56 * i, 0, 296 + 56 * i, 18, 252, 30);
            break;
        }
    }
    Text(dc, MoveTypeShortName(weapon.moveType), 378, 34, 434, 48);
    for (int b = 0; b < 8; ++b) {
        const uint8_t mask = weapon.bayMasks[b];
        if (mask == 0) {
            continue;
        }
        // Finds the highest set bit of the mask. The loop ends only because zero masks were
        // skipped above.
        int j = 0;
        while ((mask & (0x80 >> j)) == 0) {
            ++j;
        }
        // Four bays to a row: bay 5 is drawn at (194, 230).
        const int x = 110 + (b % 4) * 84;
        const int y = 208 + (b / 4) * 22;
        Blit(dc, buttons, 240 + 56 * j, 18, 296 + 56 * j, 36, x, y);
        Text(dc, Format("%2d", weapon.bayCapacities[b]), x + 58, y + 4, x + 72, y + 18);
    }
    // When the layered recon figures are hidden but recon itself is shown, every column prints
    // this one maximum.
    int largest = 0;
    for (int layer = 0; layer < 6; ++layer) {
        largest = weapon.ratings1[layer] > largest ? weapon.ratings1[layer] : largest;
    }
    for (int layer = 0; layer < 6; ++layer) {
        const int x = kLayerColumns[layer];
        std::string search = "-";
        if (host.IsFigureShown(RULE_RECON)) {
            search = Format("%2d", host.IsFigureShown(RULE_RECON_LAYERED) ? weapon.ratings1[layer]
                                                                          : largest);
        }
        Text(dc, search, x, 256, x + 14, 270, true);
        Text(dc, Format("%2d", weapon.defence[layer]), x, 278, x + 14, 292);
        // The seventh defence value has no column of its own and follows the fourth after a colon.
        if (layer == 3) {
            Text(dc, Format(":%2d", weapon.defence[6]), x + 14, 278, x + 35, 294);
        }
        Text(dc, host.IsFigureShown(RULE_INTERCEPT) ? Format("%2d", weapon.ratings2[layer]) : "-",
             x, 300, x + 14, 314, true);
    }
}

void DrawWeaponPicture(const KVWCPanelHost& host, zkCDC& dc, const KVWCWeapon& weapon)
{
    std::string path;
    int layout = 0;
    weapon.GetPictureFileName(path, layout);
    static const int kFrames[5] = {1, 4, 2, 2, 3};
    // A layout outside the table counts as a single frame.
    const int frames = layout >= 0 && layout < 5 ? kFrames[layout] : 1;
    // The game's lookup gives the unit folder of the program; the host names its own.
    const size_t slash = path.find_last_of('\\');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // If the weapon's own picture is missing or fails to load, 0000.bmp is drawn opaque as one
    // frame. Should that fail too, the frame is left as the caller cleared it.
    if (!DrawCentredPicture(dc, host.GetPicturePath(name.c_str()), frames, true)) {
        DrawCentredPicture(dc, host.GetPicturePath("0000.bmp"), 1, false);
    }
}

// Each badge has a fixed place in a grid of 60 × 24 cells starting at (14, 354), so a missing
// ability leaves a gap instead of moving the others. Nothing is erased here.
void DrawWeaponBadges(const KVWCPanelHost& host, zkCDC& dc, const KVWCWeapon& weapon)
{
    const zkCBitmap* b = host.GetButtonPicture();
    auto badge = [&](int x, int y, int left, int top) {
        Blit(dc, b, left, top, left + 60, top + 24, x, y);
    };
    if (weapon.nightFactor != 0) {
        const POINT cell = NightBadgeCell(weapon.nightFactor);
        badge(14, 354, cell.x, cell.y);
    }
    // Filled in by GradeCellLeft. Each left edge is computed in its own statement because the
    // evaluation order of call arguments is not fixed, and top must be set before it is passed on.
    int top = 0;
    if (const int v = weapon.concealmentRadius) {
        const int left = GradeCellLeft(v, 2, 540, -180, top, 144);
        badge(74, 354, left, top);
    }
    if (const int v = weapon.terrainConcealmentRadius) {
        const int left = GradeCellLeft(v, 5, 360, -360, top, 168);
        badge(134, 354, left, top);
    }
    if (const int v = weapon.value50) {
        const int left = GradeCellLeft(v, 8, 180, -540, top, 192);
        badge(194, 354, left, top);
    }
    if (weapon.GetDomain() == 3) {
        badge(254, 354, (weapon.flags & WEAPON_FLAG_ARMOURED) != 0 ? 60 : 120, 216);
    }
    // One badge stands for all bays, and a bay counts only if both its mask and its capacity are
    // non-zero. The summary tests the mask alone.
    for (int bay = 0; bay < 8; ++bay) {
        if (weapon.bayMasks[bay] != 0 && weapon.bayCapacities[bay] != 0) {
            badge(314, 354, 180, 216);
            break;
        }
    }
    if ((weapon.flags & WEAPON_FLAG_LANDING_SHIP) != 0) {
        badge(374, 354, 240, 216);
    }
    if (host.IsFigureShown(RULE_INTERCEPT) && weapon.CanAttackAnyTarget()) {
        badge(14, 378, 300, 216);
    }
    if (const int v = weapon.areaRadius) {
        const int left = GradeCellLeft(v, 6, 300, -420, top, 216);
        badge(74, 378, left, top);
    }
    bool ecm = false;
    // HasSlot is tested before the slot's kind is asked for; one matching slot is enough.
    for (int s = 0; s < 5; ++s) {
        ecm = ecm || (weapon.HasSlot(s) && weapon.GetSlotArmamentKind(s) == 10);
    }
    if (ecm) {
        badge(134, 378, 180, 240);
    }
    if (weapon.HasSlotWithBothValues()) {
        badge(194, 378, 240, 240);
    }
    if (weapon.HasSelfDestructSlot()) {
        badge(254, 378, 300, 240);
    }
    if (weapon.baseWeapon != 0) {
        badge(314, 378, 360, 240);
    }
    if ((weapon.flags & WEAPON_FLAG_AIRBORNE) != 0) {
        badge(374, 378, 420, 240);
    }
    if (weapon.HasSupplySlot()) {
        badge(14, 402, 480, 240);
    }
    if ((weapon.flags & WEAPON_FLAG_CAPTURE) != 0) {
        badge(74, 402, 540, 240);
    }
    // Either flag gives the works badge, and also the bombing badge below when that rule is shown,
    // even without a ranged non-missile slot.
    const bool works = (weapon.flags & (WEAPON_FLAG_DEMOLITION | WEAPON_FLAG_ENGINEERING)) != 0;
    if (works) {
        badge(134, 402, 600, 240);
    }
    if (host.IsFigureShown(RULE_BOMBING) && (weapon.HasRangedNonMissileSlot() || works)) {
        badge(194, 402, 660, 240);
    }
    // This single flag lights four badges, the last of them at the start of the next row.
    if ((weapon.flags & WEAPON_FLAG_ENGINEERING) != 0) {
        badge(254, 402, 540, 72);
        badge(314, 402, 600, 72);
        badge(374, 402, 660, 72);
        badge(14, 426, 540, 96);
    }
    if ((weapon.flags & WEAPON_FLAG_MINE_REMOVAL) != 0) {
        badge(74, 426, 600, 96);
    }
    if ((weapon.flags & WEAPON_FLAG_MINESWEEPING) != 0) {
        badge(134, 426, 660, 96);
    }
    if ((weapon.needs & WEAPON_NEED_TANKER) != 0) {
        badge(194, 426, 540, 120);
    }
    if ((weapon.needs & WEAPON_NEED_SUPPLY_VEHICLE) != 0) {
        badge(254, 426, 600, 120);
    }
    if ((weapon.needs & WEAPON_NEED_SUPPLY_SHIP) != 0) {
        badge(314, 426, 660, 120);
    }
}

// Uses the 12-pixel font to fit the small cells and leaves the 14-pixel font selected, whatever
// was selected before.
void DrawWeaponMoveCosts(const KVWCPanelHost& host, zkCDC& dc, int, const KVWCWeapon& weapon)
{
    HGDIOBJ old = SelectObject(dc.GetHandle(), host.GetPanelFont(12));
    // A background that cannot be loaded is skipped; the costs are still written.
    try {
        zkCBitmap panel;
        panel.LoadFile(host.GetBitmapPath("info_move.bmp").c_str(), 0);
        dc.DrawBitmap(8, 348, panel, RECT{0, 0, 432, 104});
    } catch (zkCError* e) {
        delete e;
    }
    const int move = weapon.packs[0].grade;
    for (int n = 0; n < 53; ++n) {
        const KVWCTerrain* terrain = host.GetTerrain(kMoveCostTerrains[n]);
        // The bound on the move type protects the cost array. A missing terrain record or a type
        // of 24 or more yields 0, which prints as a dash.
        const int cost =
            terrain != nullptr && weapon.moveType < 24 ? terrain->moveCost[weapon.moveType] : 0;
        const RECT box = MoveCostCellRect(n);
        // A grade of 0 in the first pack turns all 53 cells into dashes, whatever the terrain
        // costs are.
        Text(dc, move != 0 && cost != 0 ? Format("%2d", cost) : " -", box.left, box.top, box.right,
             box.bottom);
    }
    SelectObject(dc.GetHandle(), host.GetPanelFont(14));
    (void)old;
}

// With current values, ammunition and fuel print as current/maximum and only the current part
// takes the warning colour. With a null pointer the maximum stands alone.
void DrawWeaponStatusFigures(const KVWCPanelHost& host, zkCDC& dc, int pack,
                             const KVWCWeapon& weapon, const KVWCCurrentValues* current)
{
    // The mask keeps the index within 0-3, so pack 5 reads pack 1.
    const KVWCWeaponPack& p = weapon.packs[pack & 3];
    HDC h = dc.GetHandle();
    for (int s = 0; s < 5; ++s) {
        if (!weapon.HasSlot(s)) {
            continue;
        }
        // The row follows the slot number, so an unused slot leaves its row blank.
        const int y = 264 + 20 * s;
        const int maximum = p.ammo[s];
        const COLORREF row = maximum == 0 ? kPanelGrey : kPanelWhite;
        SetTextColor(h, row);
        Text(dc, weapon.GetSlotName(s), 456, y, 680, y + 14);
        Text(dc, Format("%2d", weapon.GetSlotCount(s)), 596, y, 610, y + 14);
        if (current != nullptr) {
            // A slot for which this pack has no ammunition stays grey instead of turning red.
            // Otherwise 4 left of 20 is red, since 20 / 4 = 5.
            SetTextColor(h,
                         maximum != 0 ? CurrentValueColour(current->ammo[s], maximum, row) : row);
            Text(dc, Format("%2d", current->ammo[s]), 640, y, 654, y + 14);
            SetTextColor(h, row);
            Text(dc, Format("/%2d", maximum), 654, y, 675, y + 14);
        } else {
            Text(dc, Format("%2d", maximum), 654, y, 668, y + 14);
        }
    }
    // The last slot may have left grey selected.
    SetTextColor(h, kPanelWhite);
    Text(dc, Format("%2d", weapon.strength), 540, 366, 589, 380);
    if (current != nullptr) {
        SetTextColor(h, p.fuel != 0 ? CurrentValueColour(current->fuel, p.fuel, kPanelWhite)
                                    : kPanelWhite);
        Text(dc, Format("%3d", current->fuel), 640, 366, 661, 380);
        SetTextColor(h, kPanelWhite);
        Text(dc, Format("/%3d", p.fuel), 661, 366, 689, 380);
    } else {
        Text(dc, Format("%3d", p.fuel), 668, 366, 689, 380);
    }
    Text(dc, Format("%2d", p.grade), 540, 388, 554, 402);
    if (p.fastMove != 0 && host.IsFigureShown(RULE_FAST_MOVE)) {
        Text(dc, Format("%2d", p.fastMove), 672, 388, 686, 402);
    }
    if (p.third != 0) {
        Text(dc, Format("%2d", p.third), 540, 410, 554, 424);
    }
}

// Paints one 20-pixel row per used slot whose armament record is found, with the ammunition of the
// chosen pack deciding how the row is highlighted. Text colour is white again after each row.
void DrawWeaponArmsTable(const KVWCPanelHost& host, zkCDC& dc, int pack, const KVWCWeapon& weapon)
{
    const KVWCWeaponPack& p = weapon.packs[pack & 3];
    HDC h = dc.GetHandle();
    for (int s = 0; s < 5; ++s) {
        if (!weapon.HasSlot(s)) {
            continue;
        }
        const KVWCArmament* arm = host.GetArmament(weapon.slots[s].armamentId);
        if (arm == nullptr) {
            continue;
        }
        const int b = 542 + 20 * s;
        const int t = b - 14;
        // Slots this pack loads get a highlight strip, drawn first because the text goes on top of
        // it; the others get grey text and no strip.
        if (p.ammo[s] != 0) {
            Blit(dc, host.GetButtonPicture(), 0, 360 + 24 * s, 703, 380 + 24 * s, 8, b - 19);
        } else {
            SetTextColor(h, kPanelGrey);
        }
        // The stored name may fill its array without a terminator, so it is copied into a zeroed
        // buffer one byte longer.
        char name[sizeof arm->name + 1] = {};
        std::memcpy(name, arm->name, sizeof arm->name);
        Text(dc, name, 20, t, 244, b);
        Text(dc, Format("%2d", arm->accuracy), 148, t, 162, b);
        std::string range = Format("%2d", arm->range);
        // For kinds 2 and 3 the range is the first pack's fuel of the weapon that value46 refers
        // to, or 0 if the host has no such weapon. Kinds 6 and 11 show no range.
        if (arm->kind == 2 || arm->kind == 3) {
            const KVWCWeapon* missile = host.GetWeapon(arm->value46);
            range = Format("%2d", missile != nullptr ? missile->packs[0].fuel : 0);
        } else if (arm->kind == 6 || arm->kind == 11) {
            range = "--";
        }
        Text(dc, range, 180, t, 194, b);
        for (int k = 0; k < 9; ++k) {
            // The order table moves the soft-armour value forward: column 4 prints attack[6], and
            // columns 5 and 6 print attack[4] and attack[5].
            Text(dc, Format("%2d", arm->attack[kAttackOrder[k]]), 212 + 24 * k, t, 226 + 24 * k, b);
        }
        const bool attack = (arm->flags & 0x08) != 0, defend = (arm->flags & 0x10) != 0;
        // Both bits give one combined mark, a single bit its own, and neither leaves the cell
        // empty.
        Text(dc, attack && defend ? "全" : attack ? "攻" : defend ? "防" : "", 436, t, 450, b);
        if (arm->flags & 0x40) {
            Text(dc, "Ｅ", 450, t, 464, b);
        }
        if (arm->flags & 0x01) {
            Text(dc, "直", 476, t, 490, b);
        }
        if (arm->flags & 0x02) {
            Text(dc, "間", 490, t, 504, b);
        }
        if (arm->flags & 0x80) {
            Text(dc, "○", 524, t, 538, b);
        }
        if (arm->flags & 0x04) {
            Text(dc, "○", 564, t, 578, b);
        }
        // The power value goes into one of two columns: kinds 2 and 3 fill the right one, the rest
        // the left one if it is non-zero and the bombing rule is shown. The other column gets
        // dashes.
        const bool missileKind = arm->kind == 2 || arm->kind == 3;
        Text(dc,
             host.IsFigureShown(RULE_BOMBING) && !missileKind && arm->power != 0
                 ? Format("%2d", arm->power)
                 : "--",
             600, t, 614, b);
        Text(dc, missileKind ? Format("%2d", arm->power) : "--", 636, t, 650, b);
        Text(dc, host.IsFigureShown(RULE_SUPPLY_COSTS_FUNDS) ? Format("%4d", arm->value42) : " --",
             668, t, 696, b);
        // Undoes the grey of an unloaded slot before the next row.
        SetTextColor(h, kPanelWhite);
    }
}
