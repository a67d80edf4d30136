/// @file
/// Map window: present, the background picture and the hover panel.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "data/camp_queries.h"
#include "data/catalogue.h"
#include "data/data_path.h"
#include "data/master_ids.h"
#include "data/rule_block.h"
#include "framework/bitmap.h"
#include "framework/dc.h"
#include "framework/direct_draw.h"
#include "framework/error.h"
#include "game/draw_picture.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "game/map_picture_layer.h"
#include "ui/hover_panel.h"
#include "ui/map_window.h"

namespace {

/// The troop and land panels are this wide; the placement keeps this much height free.
constexpr int kPanelWidth = 296;
// Placement works with this fixed height, not that of the finished bitmap, because the panel is
// placed before it is built. Present corrects the position later with the real sizes.
constexpr int kPanelHeight = 118;

// The caller owns the bitmap. Callers run this inside a try block that catches zkCError pointers.
std::unique_ptr<zkCBitmap> LoadPicture(const char* name)
{
    std::string path;
    BuildDataPath(path, name, DATA_PATH_BMP);
    auto bitmap = std::make_unique<zkCBitmap>();
    bitmap->LoadFile(path.c_str(), 0);
    return bitmap;
}

int ViewCamp(const KVWCGame& game)
{
    return game.GetProgress().actingCamp;
}

/// The hex's terrain after the river substitution.
int ShownTerrain(const KVWCGame& game, int column, int row)
{
    return game.GetEffectiveTerrain(column, row);
}

} // namespace

// Finds the top left corner of the panel for a hex at hexX, hexY. It tries right of the hex, then
// left of it, then the left window edge under or over the hex. Returns false when none of these
// fits, and x and y are then not to be used.
bool PlaceHoverPanel(int hexX, int hexY, int d, int width, int height, int& x, int& y)
{
    hexX = std::max(0, hexX);
    hexY = std::max(0, hexY);
    x = hexX + d + 4;
    y = hexY;
    bool below = false;
    // In a window 800 wide, with hexX = 700 and d = 32, x starts at 736. Since 736 + 296 exceeds
    // 800, the panel goes to the left at 400.
    if (x + kPanelWidth > width) {
        x = hexX - 300;
        // No room on the left either: with hexX = 250 this would give -50. At the window edge the
        // panel could cover the hex, so it moves down by d to clear it.
        if (x < 0) {
            x = 0;
            y = hexY + d;
            below = true;
        }
    }
    if (y + kPanelHeight > height) {
        // Beside the hex the panel can simply slide up to the bottom edge. Under the hex, sliding
        // would cover it, so the panel flips to above the hex, and placement fails if that passes
        // the top.
        y = below ? hexY - kPanelHeight : height - kPanelHeight;
        if (below && y < 0) {
            return false;
        }
    }
    return true;
}

// Both sizes fill the same 264 pixel caption box: 22 bytes at 12 pixels, or 33 bytes at 8 pixels.
// BuildHoverPanel relies on these widths when it centres the text.
int LabelCaptionFont(const char* caption)
{
    // Counted in bytes of code page 932 (a full-width character is two): a label name holds at
    // most 33.
    return std::strlen(caption) <= 22 ? FONT_24 : FONT_16;
}

// Selects the base picture and the y of the land line in it. The -1 means there is no land line
// and is not read, since the land part is drawn only when land is set. With both flags false it
// would return the land picture, but BuildHoverPanel leaves before that.
KVWCHoverBase HoverBaseFor(bool troop, bool land)
{
    if (troop && land) {
        return {"quicktroopland.bmp", 145};
    }
    if (troop) {
        return {"quicktroop.bmp", -1};
    }
    return {"quickland.bmp", 9};
}

// The order of the tests is the priority: a unique troop that is also automatic shows yellow, not
// green. Troops of other camps are always white, so the colour gives nothing away about them.
COLORREF TroopNameColour(bool ownCamp, bool uniqueTroop, bool automatic)
{
    if (ownCamp && uniqueTroop) {
        return RGB(255, 255, 0);
    }
    if (ownCamp && automatic) {
        return RGB(0, 255, 0);
    }
    return RGB(255, 255, 255);
}

// Draws the hover panels over the finished map picture and shows the result. Pass locked = 1 when
// the caller already holds the lock; any other value makes this function take and release it
// itself.
void KVWCMapWindow::Present(int locked)
{
    HWND parent = GetParentHandle();
    // Nothing is drawn while the parent is hidden or minimised. A missing parent does not prevent
    // presenting.
    if (m_surfaces == nullptr ||
        (parent != nullptr && (!IsWindowVisible(parent) || IsIconic(parent)))) {
        return;
    }
    if (locked != 1) {
        Lock();
    }
    try {
        // The flag decides, not the bitmaps alone: after HideHoverPanel the bitmaps still exist
        // but must not be drawn.
        if (m_hoverShown != 0 && (m_troopPanel != nullptr || m_labelPanel != nullptr)) {
            int y = m_panelY;
            // m_labelOffset is minus the label's height when the label sits on top of the other
            // panel. With y = 100 and an offset of -240 the label would start at -140, so y
            // becomes 240 and the label starts at 0.
            if (y + m_labelOffset < 0) {
                y = -m_labelOffset;
            }
            int troopWidth = 0;
            int troopHeight = 0;
            if (m_troopPanel != nullptr) {
                m_troopPanel->GetSize(troopWidth, troopHeight);
                // Applied after the top limit and therefore stronger: in a low window the troop
                // panel stays inside the bottom edge, and it is the label that may run off the
                // top.
                y = std::min(y, static_cast<int>(m_clientRect.bottom) - troopHeight);
            }
            HDC dc = m_surfaces->GetScreenDC();
            if (dc != nullptr) {
                zkCDC screen;
                screen.AttachNoReset(dc);
                if (m_labelPanel != nullptr) {
                    int width = 0;
                    int height = 0;
                    m_labelPanel->GetSize(width, height);
                    int labelY = y + m_labelOffset;
                    // A label on its own has no panel beneath it to keep it in the window, so it
                    // is limited here by its own height.
                    if (m_troopPanel == nullptr) {
                        labelY = std::max(
                            0, std::min(labelY, static_cast<int>(m_clientRect.bottom) - height));
                    }
                    screen.DrawBitmap(m_panelX, labelY, *m_labelPanel, RECT{0, 0, width, height});
                }
                if (m_troopPanel != nullptr) {
                    screen.DrawBitmapTransparent(m_panelX, y, *m_troopPanel,
                                                 RECT{0, 0, troopWidth, troopHeight}, kMagentaKey);
                }
                // The DC goes back before the surfaces are presented, so the panels are part of
                // what is shown.
                m_surfaces->ReleaseScreenDC(dc);
            }
        }
        m_surfaces->Present(m_clientRect);
    } catch (zkCError* error) {
        // The error is thrown as a pointer, so the handler has to delete it. Swallowing it here
        // lets control reach the Unlock below.
        delete error;
    }
    if (locked != 1) {
        Unlock();
    }
}

// Covers the whole screen surface with copies of the tile picture, from the top left. It takes no
// lock and does not present.
void KVWCMapWindow::DrawBackground()
{
    if (m_surfaces == nullptr) {
        return;
    }
    try {
        const std::unique_ptr<zkCBitmap> tile = LoadPicture("bg.bmp");
        int tileWidth = 0;
        int tileHeight = 0;
        tile->GetSize(tileWidth, tileHeight);
        int width = 0;
        int height = 0;
        m_surfaces->GetScreenSize(width, height);
        HDC dc = m_surfaces->GetScreenDC();
        // A tile without width or height would keep the loops below from advancing. The DC may
        // already have been obtained at this point, so it is released before leaving.
        if (dc == nullptr || tileWidth <= 0 || tileHeight <= 0) {
            if (dc != nullptr) {
                m_surfaces->ReleaseScreenDC(dc);
            }
            return;
        }
        zkCDC screen;
        screen.AttachNoReset(dc);
        for (int y = 0; y < height; y += tileHeight) {
            for (int x = 0; x < width; x += tileWidth) {
                // The last column and row are cut to what is left: with a width of 800 and tiles
                // of 256, the tile at x = 768 is drawn 32 wide.
                screen.DrawBitmap(
                    x, y, *tile,
                    RECT{0, 0, std::min(tileWidth, width - x), std::min(tileHeight, height - y)});
            }
        }
        m_surfaces->ReleaseScreenDC(dc);
    } catch (zkCError* error) {
        delete error;
    }
}

// Tells whether a hover panel would have anything to show for the hex, using the same settings as
// BuildHoverPanel. Each part counts only if its setting is on, and one is enough.
bool KVWCMapWindow::HasQuickInfo(int column, int row) const
{
    const KVWCGame* game = g_game;
    if (game == nullptr || !game->IsOnMap(column, row)) {
        return false;
    }
    const KVWCSettings& s = game->settings;
    const int camp = ViewCamp(*game);
    // Only camps below 8 have a view of troops; for a higher value the troop test is skipped, as
    // it is in BuildHoverPanel.
    if (s.showQuickTroop != 0 && camp < 8 && game->HasVisibleTroopOfCamp(column, row, camp, 6)) {
        return true;
    }
    // Terrain 0 does not count as land information.
    if (s.showQuickLand != 0 && ShownTerrain(*game, column, row) != 0) {
        return true;
    }
    return s.showQuickLabelBitmap != 0 && game->GetMapLabels().HasPicture(column, row);
}

// Fixes the position of the next panel and starts the delay before it. The panel itself is not
// built here.
void KVWCMapWindow::StartHoverTimer(int column, int row)
{
    int x = 0;
    int y = 0;
    HexToPixel(column, row, x, y);
    int panelX = 0;
    int panelY = 0;
    // Comes before the placement test, so the panel of the previous hex disappears even when there
    // is no room for a new one.
    HideHoverPanel();
    if (!PlaceHoverPanel(x, y, GetGeometry().d, m_clientRect.right, m_clientRect.bottom, panelX,
                         panelY)) {
        return;
    }
    m_panelX = panelX;
    m_panelY = panelY;
    KillTimer(m_hwnd, 2);
    // The setting counts in steps of 10 milliseconds, so 50 means half a second. The member
    // records only whether the timer could be created.
    m_hoverTimer = SetTimer(m_hwnd, 2, g_game->settings.showTimeQuickInfo * 10, nullptr) != 0;
}

// The bitmaps must be ready before the flag is set, because Present draws whatever the members
// hold. If nothing was built, both are null and Present skips the panels.
void KVWCMapWindow::ShowHoverPanel(int column, int row)
{
    BuildHoverPanel(column, row);
    m_hoverShown = 1;
    Present(0);
}

// Renders up to two bitmaps for the hex, the label panel and the troop and land panel, and leaves
// them in members for Present to draw. Nothing reaches the screen from here.
void KVWCMapWindow::BuildHoverPanel(int column, int row)
{
    KVWCGame* game = g_game;
    const KVWCSettings& s = game->settings;
    bool troop = s.showQuickTroop != 0;
    const bool land = s.showQuickLand != 0;
    const bool label = s.showQuickLabelBitmap != 0;
    if (!troop && !land && !label) {
        m_troopPanel.reset();
        m_labelPanel.reset();
        return;
    }
    const int camp = ViewCamp(*game);
    // From here on troop means that there really is something to list, which also affects the
    // choice of base picture and whether the label is stacked on top.
    if (camp > 7 || !game->HasVisibleTroopOfCamp(column, row, camp, 6)) {
        troop = false;
    }
    const KVWCCatalogue* catalogue = KVWCCatalogue::Current();
    const int terrainId = ShownTerrain(*game, column, row);
    const KVWCTerrain* terrain = catalogue != nullptr ? catalogue->GetTerrain(terrainId) : nullptr;
    // Serves only as the model for the memory DCs. Each way out has to release it: the early
    // return inside the try block and the end of the function.
    HDC screenDc = GetDC(nullptr);
    try {
        // The label panel: the label's picture fitted into its box, with the caption under it.
        m_labelOffset = 0;
        const std::vector<uint8_t>* picture =
            label ? game->GetMapLabels().GetPictureAt(column, row) : nullptr;
        // A hex without a label picture drops the previous label, so that Present cannot show that
        // of another hex.
        if (picture != nullptr && !picture->empty()) {
            zkCBitmap image;
            image.FromPackedFile(picture->data(), static_cast<uint32_t>(picture->size()), kNoColour,
                                 kNoColour);
            std::unique_ptr<zkCBitmap> panel = LoadPicture("quicklabel.bmp");
            zkCMemoryDC dc(screenDc);
            dc.Select(panel->GetHandle());
            DrawPictureFitted(dc.GetHandle(), 8, 8, image.GetHandle());
            const int labelIndex = game->GetMapLabels().FindByHex(column, row);
            // The label's own text comes first, then the name of the terrain, and an empty caption
            // if neither is known.
            const char* caption = labelIndex >= 0      ? game->GetMapLabels().Get(labelIndex).text
                                  : terrain != nullptr ? terrain->name
                                                       : "";
            const int font = LabelCaptionFont(caption);
            const int perByte = font == FONT_24 ? 12 : 8;
            const int width = static_cast<int>(std::strlen(caption)) * perByte;
            // Centres the caption in a box 264 wide that starts at x = 17. Ten bytes in FONT_24
            // are 120 wide, which gives 72 + 17 = 89.
            const int left = (264 - width) / 2 + 17;
            HGDIOBJ oldFont = SelectObject(dc.GetHandle(), game->GetFont(font));
            SetBkMode(dc.GetHandle(), TRANSPARENT);
            SetTextColor(dc.GetHandle(), RGB(0, 0, 0));
            // The black copy, one pixel to the right and down, is a shadow. It has to be drawn
            // first so that the white text lies over it.
            TextOutA(dc.GetHandle(), left, 213, caption, static_cast<int>(std::strlen(caption)));
            SetTextColor(dc.GetHandle(), RGB(255, 255, 255));
            TextOutA(dc.GetHandle(), left - 1, 212, caption,
                     static_cast<int>(std::strlen(caption)));
            SelectObject(dc.GetHandle(), oldFont);
            if (troop || land) {
                int w = 0;
                int h = 0;
                panel->GetSize(w, h);
                // Puts the label directly above the troop and land panel. Alone it keeps the
                // offset 0 and takes the panel position itself.
                m_labelOffset = -h;
            }
            m_labelPanel = std::move(panel);
        } else {
            m_labelPanel.reset();
        }

        if (!troop && !land) {
            m_troopPanel.reset();
            ReleaseDC(nullptr, screenDc);
            return;
        }
        const KVWCHoverBase base = HoverBaseFor(troop, land);
        std::unique_ptr<zkCBitmap> panel = LoadPicture(base.file);
        zkCMemoryDC dc(screenDc);
        dc.Select(panel->GetHandle());
        HDC hdc = dc.GetHandle();
        HGDIOBJ oldFont = SelectObject(hdc, game->GetFont(FONT_12));
        SetBkMode(hdc, TRANSPARENT);
        if (troop) {
            // With the stacking rule on, each layer has a row of its own. With it off, only stack
            // position 0 is read and at most one troop is listed.
            const bool layered = game->GetRuleOption(RULE_STACK) != 0;
            zkCBitmap* category = game->GetSharedBitmap(SHARED_CATEGORY);
            for (int layer = 0; layer < 6; ++layer) {
                KVWCStackSlot slot{};
                const int n = layered ? layer : 0;
                // The waiting slot is asked only when the stack slot yields nothing, so a troop in
                // the stack takes precedence.
                if (!game->GetStackSlot(column, row, n, slot) &&
                    !game->GetWaitingSlot(column, row, n, slot)) {
                    continue;
                }
                // An unseen troop leaves its row empty; the rows below do not move up, so each
                // keeps its meaning.
                if (!game->CanCampSeeTroop(camp, slot.owner, slot.index)) {
                    continue;
                }
                const KVWCTroop& shown = game->GetTroop(slot.owner, slot.index);
                const KVWCWeapon* weapon = shown.GetWeapon();
                // Without stacking the row shows the weapon's domain instead, with row 3 for a
                // troop that has no weapon.
                const int g = layered ? layer : (weapon != nullptr ? weapon->domain : 3);
                // Position 0 was already drawn in the first pass, so further passes would only
                // repeat it.
                if (!layered && layer > 0) {
                    break;
                }
                if (category != nullptr && weapon != nullptr) {
                    const int kind = weapon->GetIconKind(false);
                    // The icon sheet has one row per camp below a common first row, which is used
                    // for camps from 8 up. Camp 2 with kind 3 takes the square from (48, 48) to
                    // (64, 64).
                    const int iconRow = slot.camp >= 8 ? 0 : (slot.camp + 1) * 16;
                    dc.DrawBitmapTransparent(11, 21 * g + 10, *category,
                                             RECT{kind * 16, iconRow, kind * 16 + 16, iconRow + 16},
                                             kMagentaKey);
                }
                const bool own = slot.camp == camp;
                const bool automatic = shown.standingOrder != 0 ||
                                       game->IsTroopMarked(slot.owner, slot.index);
                SetTextColor(hdc, TroopNameColour(own, shown.uniqueId > 0, automatic));
                // Rows are 21 apart and start at y = 10, so row 2 takes 52 to 68, level with its
                // icon.
                RECT text{28, 21 * g + 10, 284, 21 * g + 26};
                DrawTextA(hdc, shown.name, -1, &text,
                          DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            }
        }
        if (land && terrain != nullptr) {
            const int y = base.landY;
            const KVWCBuilding* building = game->GetCellBuilding(column, row);
            std::string name = terrain->name;
            // Building owners count from 1, camps from 0: owner 3 asks for the colour name of camp
            // 2. An owner outside 1 to 8 adds nothing to the name.
            if (building != nullptr && building->owner >= 1 && building->owner <= 8) {
                name = std::string(terrain->name) + "(" +
                       std::string(1, CampColourName(building->owner - 1)[0]) + ")";
            } else if (building == nullptr && game->GetTerrainCell(column, row).road != 0) {
                name += "（道路）";
            }
            game->DrawTerrainIcon(dc, 88, y, terrainId, building != nullptr ? building->owner : 0,
                                  game->mapView.overlay != 0, 16);
            SetTextColor(hdc, RGB(255, 255, 255));
            RECT text{108, y, 268, y + 16};
            DrawTextA(hdc, name.c_str(), -1, &text,
                      DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            // The landing marks have a line of their own under the name, which they would
            // otherwise cover.
            const int markY = y + kHoverMarkLine;
            auto mark = [&](int left, const char* glyph) {
                RECT box{left, markY, left + 16, markY + 16};
                DrawTextA(hdc, glyph, -1, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
            };
            mark(kHoverMarkX[0], game->HasTerrainFlag10(column, row) ? "○" : "×");
            const bool ordinary = terrain->kind < kFirstBuildingKind;
            const char* whole = game->GetRuleOption(RULE_LOADING_BUILDING_OWNER) != 0 ? "全" : "味";
            // A cross means the viewing camp cannot land here. Otherwise ordinary terrain gets a
            // circle, and a building gets one of two characters, depending on the rule about whose
            // buildings may be used.
            mark(kHoverMarkX[1],
                 !game->CanAirLand(column, row, camp) ? "×" : ordinary ? "○" : whole);
            mark(kHoverMarkX[2],
                 !game->CanSeaLand(column, row, camp) ? "×" : ordinary ? "○" : whole);
        }
        // The font belongs to the game, so it is taken out of the DC before the DC goes away.
        SelectObject(hdc, oldFont);
        // Handed over only when complete: an error during drawing leaves the member as it was.
        m_troopPanel = std::move(panel);
    } catch (zkCError* error) {
        delete error; // the panel keeps its previous pictures
    }
    ReleaseDC(nullptr, screenDc);
}

// Does nothing if no panel is shown, so it can be called freely before each new hover.
void KVWCMapWindow::HideHoverPanel()
{
    if (m_hoverShown == 0) {
        return;
    }
    // Cleared before Present runs, which would otherwise draw the panel again.
    m_hoverShown = 0;
    // The panels were painted over the map picture, so all hexes are marked for repainting to
    // remove them.
    g_game->GetRepaintGrid().SetAll();
    Redraw(0);
    Present(0);
}

// Redraws the layer only while the background setting is 1 and a view state exists. It does not
// present, so the result becomes visible with the next Present.
void KVWCMapWindow::RedrawPictureLayer()
{
    if (g_game->mapView.background != 1 || m_viewState == nullptr) {
        return;
    }
    Lock();
    m_viewState->Draw();
    Unlock();
}
