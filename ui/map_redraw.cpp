/// @file
/// Map window: the redraw of the dirty hexes and the layers of one hex.
#include <algorithm>
#include <cstring>
#include <string>

#include "data/camp_queries.h"
#include "data/catalogue.h"
#include "data/master_ids.h"
#include "data/picture_layout.h"
#include "data/rule_block.h"
#include "framework/direct_draw.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "game/map_picture_layer.h"
#include "game/sight_map.h"
#include "ui/main_window.h"
#include "ui/map_sheets.h"
#include "ui/map_window.h"

namespace {

/// Mark word bits of the hex (the game's per-hex mark word).
constexpr uint16_t kMarkRange = 0x0001;
// Shown twice on one hex: DrawCoverage lays effect cell 8 before the troops are drawn, and
// DrawEffects lays cell 6 after them, the latter only when neither kMarkRange nor kMarkFastMove is
// set.
constexpr uint16_t kMarkThreatened = 0x0002;
constexpr uint16_t kMarkFastMove = 0x0008;
// On a hex with this bit, DrawTroops and DrawHexLabels skip the stack entries that belong to the
// selection.
constexpr uint16_t kMarkExcludeSelected = 0x0010;
// Bit 5 is not part of kSheetMarks: DrawEffects draws it from a cell constant of its own, not from
// the cell of its bit number. The same holds for kMarkSelected.
constexpr uint16_t kMarkRouteEnd = 0x0020;
constexpr uint16_t kMarkSelected = 0x0080;
// Has two effects: as part of kSheetMarks it draws cell 8 of the hex-mark sheet, and in DrawTroops
// it keeps the selected troop from being shown on this hex.
constexpr uint16_t kMarkMovingTroop = 0x0100;
/// Target and route marks drawn from the hex-mark sheet, cell = bit number.
constexpr uint16_t kSheetMarks = 0x0004 | 0x0040 | 0x0100 | 0x0200 | 0x0400 | 0x0800 | 0x1000;

// Pixel rectangle of one cell in a sheet of square cells of size d. Right and bottom are
// exclusive: column 2, row 1 at d = 48 gives 96, 48, 144, 96.
RECT Cell(int column, int row, int d)
{
    return RECT{column * d, row * d, (column + 1) * d, (row + 1) * d};
}

// Gives null while there is no current catalogue, so callers test the result before they use it.
const KVWCTerrain* TerrainOf(int id)
{
    const KVWCCatalogue* catalogue = KVWCCatalogue::Current();
    return catalogue != nullptr ? catalogue->GetTerrain(id) : nullptr;
}

/// Owner slot of a building (0 none, 1-8 camps 0-7).
int OwnerSlot(const KVWCBuilding& building)
{
    // The result picks a row in the building sheets, which have nine rows per state. An owner
    // above 8 falls back to the row of the unowned, so that it can't run into the next block of
    // rows.
    return building.owner <= 8 ? building.owner : 0;
}

/// The bridge shape 0-8 of a bridge building: its own shape, else the hex's road shape, which
/// counts from the bridge's column of the building strip.
int BridgeShape(const KVWCBuilding& building, const KVWCTerrainCell& cell)
{
    // The building stores its shape plus one, with 0 for "not set": a stored 3 is shape 2.
    if (building.roadShape != 0) {
        return building.roadShape - 1;
    }
    const KVWCTerrain* bridge = TerrainOf(TERRAIN_BRIDGE);
    // With the bridge in column 20 of the strip, a cell road shape of 23 gives shape 3. In the
    // drawing code the terrain's durability serves as this picture column.
    return cell.roadShape - (bridge != nullptr ? bridge->durability : 0);
}

/// Whether the hex at @p at carries a road out through its side @p side: a road hex, any
/// building but a bridge, and bridges (built or temporary) along their own course.
bool CarriesRoad(const KVWCGame& game, const KVWCHexPos& at, int side)
{
    const KVWCTerrainCell& cell = game.GetTerrainCell(at.column, at.row);
    // Tested first, so a road hex connects on each side, whatever building stands on it.
    if (cell.road != 0) {
        return true;
    }
    if (const KVWCBuilding* building = game.GetCellBuilding(at.column, at.row)) {
        if (building->kind != TERRAIN_BRIDGE) {
            return true;
        }
        // The occupancy cell counts buildings from 1, while GetBuildingRoadMask takes an index
        // from 0.
        const int index = game.GetOccupancyCell(at.column, at.row).building - 1;
        return (game.GetBuildingRoadMask(index) >> side & 1) != 0;
    }
    return cell.terrain == TERRAIN_TEMP_BRIDGE &&
           (game.GetCellRoadMask(at.column, at.row) >> side & 1) != 0;
}

/// The sides of a road or building hex that a road runs out of: towards every neighbour that
/// carries a road back (two buildings side by side are not joined), so that roads meet at the
/// hex sides.
int RoadSides(const KVWCGame& game, int column, int row, bool building)
{
    int mask = 0;
    for (int side = 0; side < kHexDirectionCount; ++side) {
        const KVWCHexPos next = game.GetNeighbour(column, row, side);
        // A negative column stands for a side without a neighbour, as at the edge of the map; no
        // road leaves there.
        if (next.column < 0) {
            continue;
        }
        // The same edge seen from the neighbour is the opposite side: side 1 here is side 4 there,
        // side 5 is side 2.
        const int back = (side + 3) % kHexDirectionCount;
        // For a building only real road hexes count. For a road hex CarriesRoad also accepts
        // buildings, and bridges whose course reaches the shared edge.
        const bool road = building ? game.GetTerrainCell(next.column, next.row).road != 0
                                   : CarriesRoad(game, next, back);
        // Roads through sides 0 and 3 give 1 + 8 = 9, and DrawMarks uses this number directly as
        // the column in the road sheet.
        mask |= road ? 1 << side : 0;
    }
    return mask;
}

/// The colour of colour table entry @p index.
COLORREF TableColour(int index)
{
    // White stands in when the table has no entry for the index.
    const uint32_t* colour = CampColour(index);
    return colour != nullptr ? *colour : RGB(255, 255, 255);
}

} // namespace

bool KVWCMapWindow::IsFogged(int column, int row) const
{
    return m_viewState->IsCellFogged(column, row);
}

// Callers pass cell positions that may lie partly or wholly outside the client area. The clipping
// is done here by shrinking the source rectangle, so the drawing methods don't have to care about
// the window's edges.
void KVWCMapWindow::BlitSheet(int x, int y, int surface, const RECT& source)
{
    // A cell outside its sheet (a picture index the sheet does not have) draws nothing.
    int sheetWidth = 0;
    int sheetHeight = 0;
    if (!m_surfaces->GetSurfaceSize(surface, sheetWidth, sheetHeight) || source.left < 0 ||
        source.top < 0 || source.right > sheetWidth || source.bottom > sheetHeight) {
        return;
    }
    RECT from = source;
    // The hidden columns are taken off the source: a 48 pixel cell at x = -16 starts 16 pixels
    // further in and is drawn 32 pixels wide at x = 0.
    if (x < 0) {
        from.left -= x;
        x = 0;
    }
    if (y < 0) {
        from.top -= y;
        y = 0;
    }
    // Runs after the left and top cuts because it needs the final x and y. A cell at x = 780 in a
    // window 800 wide keeps 20 pixels; one wholly outside ends with no width or height and is
    // dropped by the next test.
    from.right = std::min<LONG>(from.right, from.left + (m_clientRect.right - x));
    from.bottom = std::min<LONG>(from.bottom, from.top + (m_clientRect.bottom - y));
    if (from.right <= from.left || from.bottom <= from.top) {
        return;
    }
    // These four surfaces hold finished picture parts, not cut-out sprites. A keyed copy would
    // skip any pixel that happens to have the key colour and leave old screen content there.
    const bool plain = surface == MAP_SURFACE_SAVE_HEX || surface == MAP_SURFACE_SAVE_PAIR ||
                       surface == MAP_SURFACE_SAVE_SEVEN || surface == MAP_SURFACE_BACKGROUND;
    m_surfaces->BltToScreen(POINT{x, y}, surface, from,
                            plain ? DDBLTFAST_NOCOLORKEY : DDBLTFAST_SRCCOLORKEY);
}

// Copies a part of the drawn picture into a surface, clipped to the client area.
void KVWCMapWindow::SaveBackground(int x, int y, int surface, const RECT& rect)
{
    RECT from = rect;
    // When the left or top edge is cut, the target point moves by the same amount, so the rest
    // keeps its place in the surface: from.left = -10 moves x from 0 to 10.
    if (from.left < 0) {
        x -= from.left;
        from.left = 0;
    }
    if (from.top < 0) {
        y -= from.top;
        from.top = 0;
    }
    from.right = std::min(from.right, m_clientRect.right);
    from.bottom = std::min(from.bottom, m_clientRect.bottom);
    if (from.right > from.left && from.bottom > from.top) {
        m_surfaces->BltToBackBuffer(POINT{x, y}, surface, from, DDBLTFAST_NOCOLORKEY);
    }
}

// Draws the dirty hexes in view, then the labels, and records the origin and hex size it drew for.
// A value of 1 for locked means that the caller already holds the lock and will release it.
void KVWCMapWindow::Redraw(int locked)
{
    KVWCGame* game = g_game;
    if (m_surfaces == nullptr || game == nullptr) {
        return;
    }
    if (locked != 1) {
        Lock();
    }
    // Stays 0 while the picture is half drawn and is set to 1 at the end, whatever it was before.
    m_presentAllowed = 0;
    const KVWCHexGeometry g = GetGeometry();
    const int width = m_clientRect.right;
    const int height = m_clientRect.bottom;
    // Rounded up, so that a column cut by the window's edge counts: 800 pixels at d = 48 give 847
    // / 48 = 17. Columns are g.d apart but rows g.p, hence the other divisor for down.
    const int across = (width + g.d - 1) / g.d;
    const int down = (height + g.p - 1) / g.p;
    KVWCMapBitGrid& dirty = game->GetRepaintGrid();
    const int mapWidth = game->GetMapWidth();
    const int mapHeight = game->GetMapHeight();

    // The sprites are many small copies: the processor makes them on the locked surfaces.
    m_surfaces->BeginBatch();
    if (IsPictureMode()) {
        // Every hex in view draws its overlays on the whole background picture.
        for (int row = m_originRow - 1; row <= m_originRow + down - 1; ++row) {
            for (int column = m_originColumn - 1; column <= m_originColumn + across - 1; ++column) {
                dirty.Set(column, row);
            }
        }
        // This copy wipes the overlays drawn earlier, which is why the hexes in view were marked
        // dirty first.
        m_surfaces->BltToScreen(POINT{0, 0}, MAP_SURFACE_BACKGROUND, m_clientRect,
                                DDBLTFAST_NOCOLORKEY);
    } else if (m_lastColumn != -1 && m_lastSize == g.d &&
               (m_lastColumn != m_originColumn || m_lastRow != m_originRow)) {
        // The part of the old picture that is still in view moves with one blit.
        const int dx = (m_originColumn - m_lastColumn) * g.d;
        const int dy = (m_originRow - m_lastRow) * g.p;
        const int keptWidth = width - std::abs(dx);
        const int keptHeight = height - std::abs(dy);
        if (keptWidth > 0 && keptHeight > 0) {
            // The area the old and the new view share, in old coordinates. With dx = 96 at width
            // 800, the 704 pixels from x = 96 on are kept and move to x = 0; with dx = -96 those
            // from x = 0 are kept and move to x = 96.
            const RECT kept{std::max(dx, 0), std::max(dy, 0), std::max(dx, 0) + keptWidth,
                            std::max(dy, 0) + keptHeight};
            // The copy goes through a temporary surface because the old and the new place of the
            // kept part can overlap on the screen.
            m_surfaces->CreateSurface(MAP_SURFACE_SCROLL, keptWidth, keptHeight);
            m_surfaces->BltToBackBuffer(POINT{0, 0}, MAP_SURFACE_SCROLL, kept,
                                        DDBLTFAST_NOCOLORKEY);
            m_surfaces->BltToScreen(POINT{std::max(-dx, 0), std::max(-dy, 0)}, MAP_SURFACE_SCROLL,
                                    RECT{0, 0, keptWidth, keptHeight}, DDBLTFAST_NOCOLORKEY);
            m_surfaces->ReleaseSurface(MAP_SURFACE_SCROLL);
        } else {
            // The scroll went further than one window, so nothing of the old picture can be used.
            dirty.SetAll();
        }
    } else if (m_lastColumn == -1 || m_lastSize != g.d) {
        // Either nothing was drawn before (-1) or the hex size has changed; in both cases the old
        // picture doesn't fit.
        dirty.SetAll();
    }

    // Everything out of view stays dirty, so that it is drawn once a scroll brings it in.
    const int firstColumn = m_originColumn - 1;
    const int lastColumn = m_originColumn + across - 1;
    for (int row = 0; row < mapHeight; ++row) {
        const bool outsideRows = row < m_originRow - 1 || row > m_originRow + down - 1;
        for (int column = 0; column < mapWidth; ++column) {
            if (outsideRows || column < firstColumn || column > lastColumn) {
                // The strip that a scroll uncovers is drawn by the loop below because an earlier
                // call left its hexes marked here, for the old origin.
                dirty.Set(column, row);
            }
        }
    }
    for (int i = -1; i < down; ++i) {
        const int row = m_originRow + i;
        // Works out to i * g.p: the origin row lies at y = 0 and the row before it at -g.p.
        const int y = -g.p + (i + 1) * g.p;
        for (int j = -1; j < across; ++j) {
            const int column = m_originColumn + j;
            // The shift depends on the map row, not on the screen row, so a hex row keeps its
            // shift while the map scrolls; the kept picture could not be moved with a plain copy
            // otherwise. In shifted rows the column before the origin reaches into view, which is
            // why j starts at -1.
            const int x = g.h * (row & 1) - g.d + (j + 1) * g.d;
            DrawHex(x, y, column, row);
            // A hex cut by the edge is drawn but keeps its mark, since the rest of it must be
            // drawn once a scroll brings it in. At width 800 and d = 48, the hex at x = 768 would
            // end at 816 and stays dirty.
            if (x >= 0 && x + g.d <= width && y >= 0 && y + g.d <= height) {
                dirty.Reset(column, row);
            }
        }
    }

    // The labels are text drawn through a device context, so the batch of copies ends first.
    m_surfaces->EndBatch();
    HDC dc = m_surfaces->GetScreenDC();
    if (dc != nullptr) {
        // One pass over the whole view per kind of label, so that later kinds lie on top of
        // earlier ones even across hexes: ordinary names, then victory targets, then capitals,
        // civilian troops and destinations. Clean hexes are included because a label can be wider
        // than its hex, and a redrawn neighbour may have cut it.
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = -1; i < down; ++i) {
                const int row = m_originRow + i;
                const int y = -g.p + (i + 1) * g.p;
                for (int j = -1; j < across; ++j) {
                    const int x = g.h * (row & 1) - g.d + (j + 1) * g.d;
                    DrawHexLabels(dc, x, y, m_originColumn + j, row, pass);
                }
            }
        }
        m_surfaces->ReleaseScreenDC(dc);
    }
    // Must be worked out before the three fields below take the new values.
    const bool moved =
        m_lastColumn != m_originColumn || m_lastRow != m_originRow || m_lastSize != g.d;
    m_lastColumn = m_originColumn;
    m_lastRow = m_originRow;
    m_lastSize = g.d;
    if (locked != 1) {
        Unlock();
    }
    m_presentAllowed = 1;
    if (moved) {
        // The info panel frames the part of the map in view.
        if (KVWCMainWindow* main = g_mainWindow;
            main != nullptr && main->GetInfoPanel() != nullptr) {
            // Posted, not sent: the call returns at once and the panel handles the message later
            // from its message loop.
            PostMessageA(main->GetInfoPanel()->GetHandle(), WM_USER + 106, 0, 0);
        }
    }
}

// Redraws one hex and the labels of its row. DrawHex skips a hex without a dirty mark, so outside
// picture mode the caller has to set the mark first, as RedrawHexNow does; in picture mode
// DrawPictureUnder sets it.
void KVWCMapWindow::RedrawHexAt(int column, int row, int locked)
{
    KVWCGame* game = g_game;
    if (m_surfaces == nullptr) {
        return;
    }
    const KVWCHexGeometry g = GetGeometry();
    int x = 0;
    int y = 0;
    HexToPixel(column, row, x, y);
    // A coarse test that leaves a margin of one hex. What passes it but lies outside is cut away
    // by the clipping in BlitSheet.
    if (x <= -g.d || x >= m_clientRect.right + g.d || y <= -g.d || y >= m_clientRect.bottom + g.d) {
        return;
    }
    if (locked != 1) {
        Lock();
    }
    m_surfaces->BeginBatch();
    // Has to come before DrawHex: it restores the background and sets the dirty mark that DrawHex
    // tests.
    DrawPictureUnder(x, y, column, row);
    DrawHex(x, y, column, row);
    m_surfaces->EndBatch();
    // Otherwise the mark stays, and a later Redraw draws the hex again.
    if (IsHexVisible(column, row)) {
        game->GetRepaintGrid().Reset(column, row);
    }
    // The new hex has covered the parts of its neighbours' labels that ran across it, so the
    // labels of the whole row are drawn again, in the same three passes as in Redraw.
    if (HDC dc = m_surfaces->GetScreenDC()) {
        int across = 0;
        int down = 0;
        GetVisibleHexCount(across, down);
        for (int pass = 0; pass < 3; ++pass) {
            for (int j = -1; j < across; ++j) {
                int labelX = 0;
                int labelY = 0;
                HexToPixel(m_originColumn + j, row, labelX, labelY);
                DrawHexLabels(dc, labelX, labelY, m_originColumn + j, row, pass);
            }
        }
        m_surfaces->ReleaseScreenDC(dc);
    }
    if (locked != 1) {
        Unlock();
    }
}

// Draws one hex and presents it at once. The mark is set first because DrawHex would skip a clean
// hex, and 1 is passed on because the lock is already held here; it is released only after
// Present.
void KVWCMapWindow::RedrawHexNow(int column, int row)
{
    m_presentAllowed = 0;
    Lock();
    g_game->GetRepaintGrid().Set(column, row);
    RedrawHexAt(column, row, 1);
    Present(1);
    Unlock();
    m_presentAllowed = 1;
}

void KVWCMapWindow::DrawPictureUnder(int x, int y, int column, int row)
{
    if (!IsPictureMode()) {
        return; // every hex is drawn whole by its own layers
    }
    // The hex's part of the picture goes through the hex mask, so that the neighbours' parts
    // stay as they are.
    const int d = GetGeometry().d;
    // The background surface has the layout of the client area, so the clipped hex rectangle
    // serves both as source there and as target on the screen.
    const RECT part{std::max(x, 0), std::max(y, 0), std::min<int>(x + d, m_clientRect.right),
                    std::min<int>(y + d, m_clientRect.bottom)};
    if (part.right > part.left && part.bottom > part.top) {
        // Offset of the visible part within the hex. With x = -10 it is 10, and the mask and the
        // compose surface are used from column 10 on, so that the hex outline stays in register.
        const int inX = part.left - x;
        const int inY = part.top - y;
        const int width = part.right - part.left;
        const int height = part.bottom - part.top;
        const int maskTop = HexSheetRow(d) + inY;
        // Built up off screen in three steps: the background part, the hex mask over it, then a
        // keyed copy to the screen. Pixels that hold the key colour after the mask leave the
        // screen as it is.
        m_surfaces->BltSurfaceToSurface(POINT{inX, inY}, MAP_SURFACE_COMPOSE,
                                        MAP_SURFACE_BACKGROUND, part, DDBLTFAST_NOCOLORKEY);
        m_surfaces->BltSurfaceToSurface2(POINT{inX, inY}, MAP_SURFACE_COMPOSE, MAP_SURFACE_HEX_MASK,
                                         RECT{inX, maskTop, inX + width, maskTop + height});
        m_surfaces->BltToScreen(POINT{part.left, part.top}, MAP_SURFACE_COMPOSE,
                                RECT{inX, inY, inX + width, inY + height}, DDBLTFAST_SRCCOLORKEY);
    }
    // The picture has just covered the overlays of this hex, so it must count as dirty for the
    // DrawHex call that follows. This happens even if no part of it was in view.
    g_game->GetRepaintGrid().Set(column, row);
}

// Draws the layers of one dirty hex from the bottom up. It does not clear the dirty mark: Redraw
// and RedrawHexAt do that, since only they check whether the hex was in view.
void KVWCMapWindow::DrawHex(int x, int y, int column, int row)
{
    KVWCGame* game = g_game;
    if (!game->GetRepaintGrid().Test(column, row)) {
        return;
    }
    const KVWCHexGeometry g = GetGeometry();
    const bool picture = IsPictureMode();
    if (!game->IsOnMap(column, row)) {
        if (!picture) {
            // Positions beyond the map get the rim cell; in picture mode the background picture
            // already fills them.
            BlitSheet(x, y, MAP_SURFACE_EFFECTS, Cell(kEffectRimColumn, kEffectRimRow, g.d));
        }
        return;
    }
    if (picture) {
        m_viewState->DrawCellOverlay(x, y, column, row);
    } else {
        DrawTerrainBase(x, y, column, row);
        const KVWCTerrainCell& cell = game->GetTerrainCell(column, row);
        // On a temporary bridge DrawTerrainBase has already drawn the river, below the bridge;
        // drawing it here would put it on top.
        if (cell.terrain != TERRAIN_TEMP_BRIDGE) {
            // The river byte packs the kind in its low six bits and the variant in the top two:
            // 0x45 is kind 5, variant 1.
            DrawFeature(x, y, cell.river & 0x3F, cell.river >> 6, IsFogged(column, row));
        }
    }
    // From here on both modes share the layers. Each one covers those before it, so troops hide
    // marks and coverage, while the effects and edge marks lie over the troops.
    DrawMarks(x, y, column, row);
    DrawBuildingMarks(x, y, column, row);
    DrawMine(x, y, column, row);
    DrawCoverage(x, y, column, row);
    DrawTroops(x, y, column, row);
    DrawEffects(x, y, column, row);
    m_viewState->DrawCellEdgeMarks(x, y, column, row);
}

// Draws the ground, with any bridge or building on it, then the transition pieces and the beaches.
// Each sheet has a fogged twin with the same cell layout, so fog changes the surface and not the
// source rectangle.
void KVWCMapWindow::DrawTerrainBase(int x, int y, int column, int row)
{
    KVWCGame* game = g_game;
    const int d = GetGeometry().d;
    const int frameRow = game->mapView.overlay != 0 ? kTerrainRowFramed : kTerrainRowPlain;
    const bool fog = IsFogged(column, row);
    const KVWCTerrainCell& cell = game->GetTerrainCell(column, row);
    const int terrainId = game->GetEffectiveTerrain(column, row);
    const KVWCTerrain* terrain = TerrainOf(terrainId);
    // Without a catalogue entry the hex gets no base at all, and no transitions or beaches either.
    if (terrain == nullptr) {
        return;
    }
    // Read as the column of the terrain's picture, in the terrain sheet as well as in the building
    // sheet.
    const int picture = terrain->durability;
    const KVWCBuilding* building = game->GetCellBuilding(column, row);
    const int buildings = fog ? MAP_SURFACE_BUILDINGS_FOG : MAP_SURFACE_BUILDINGS;
    if (terrain->kind == TERRAIN_KIND_TEMP_BRIDGE) {
        // The marker remembers what the bridge was laid over: former[0] is the terrain id and
        // former[2] the river byte, packed as in the cell. Both are drawn first so that they show
        // around the bridge.
        const int marker = game->FindMarker12(column, row);
        if (marker >= 0) {
            const KVWCMarker12& road = game->GetMarker12(marker);
            if (const KVWCTerrain* former = TerrainOf(road.former[0])) {
                BlitSheet(x, y, fog ? MAP_SURFACE_TERRAIN_FOG : MAP_SURFACE_TERRAIN,
                          Cell(former->durability, frameRow, d));
                DrawFeature(x, y, road.former[2] & 0x3F, road.former[2] >> 6, fog);
            }
        }
        BlitSheet(x, y, fog ? MAP_SURFACE_BRIDGE_EXTRAS_FOG : MAP_SURFACE_BRIDGE_EXTRAS,
                  Cell(cell.roadShape, frameRow, d));
    } else if (terrain->kind == TERRAIN_KIND_BRIDGE && building != nullptr) {
        // Rows 0 to 8 show the intact building by owner slot, rows 9 to 17 the one that is not
        // intact: owner 3 is row 3, or row 12 when destroyed.
        const int ownerRow = OwnerSlot(*building) + (building->IsIntact() ? 0 : 9);
        // The bridge takes two layers: the common bridge cell of the building sheet, then the
        // piece for its shape on top.
        if (const KVWCTerrain* bridge = TerrainOf(TERRAIN_BRIDGE)) {
            BlitSheet(x, y, buildings, Cell(bridge->durability, ownerRow, d));
        }
        BlitSheet(x, y, fog ? MAP_SURFACE_BRIDGES_FOG : MAP_SURFACE_BRIDGES,
                  Cell(BridgeShape(*building, cell), ownerRow, d));
    } else if (terrain->kind > TERRAIN_KIND_TEMP_BRIDGE && building != nullptr) {
        const int ownerRow = OwnerSlot(*building) + (building->IsIntact() ? 0 : 9);
        BlitSheet(x, y, buildings, Cell(picture, ownerRow, d));
    } else {
        BlitSheet(x, y, fog ? MAP_SURFACE_TERRAIN_FOG : MAP_SURFACE_TERRAIN,
                  Cell(picture, frameRow, d));
    }
    // Transition pieces are drawn at this one hex size only; at other sizes the hexes simply meet.
    if (d == kTransitionSize) {
        const int group = TerrainTransitionGroup(terrainId);
        // Each neighbour of the same group adds the piece for its side, taken from the column of
        // this hex's picture and the row of the side. A group of 0 or less takes no part, and the
        // loop doesn't start.
        for (int side = 0; group > 0 && side < 6; ++side) {
            const KVWCHexPos next = game->GetNeighbour(column, row, side);
            if (next.column >= 0 &&
                TerrainTransitionGroup(game->GetEffectiveTerrain(next.column, next.row)) == group) {
                BlitSheet(x, y, fog ? MAP_SURFACE_COAST_FOG : MAP_SURFACE_COAST,
                          Cell(picture, side, d));
            }
        }
    }
    // One bit per side, each with its own cell: a value of 5 draws the pieces for sides 0 and 2.
    const uint8_t beaches = game->GetOccupancyCell(column, row).shoreSides;
    for (int side = 0; side < 6; ++side) {
        if ((beaches & (1 << side)) != 0) {
            BlitSheet(x, y, fog ? MAP_SURFACE_BEACH_FOG : MAP_SURFACE_BEACH, Cell(side, 0, d));
        }
    }
}

// Draws the river picture of a hex. The kind is the column of the road sheet, and 0 means no
// river.
void KVWCMapWindow::DrawFeature(int x, int y, int kind, int variant, bool fogged)
{
    if (kind == 0) {
        return;
    }
    const int d = GetGeometry().d;
    const int frame = g_game->mapView.overlay != 0 ? 1 : 0;
    const int shift = variant == 1 ? 1 : variant == 2 ? 2 : 0;
    // The framed rows start four below the plain ones, the variant adds 0 to 2, and fog moves to a
    // separate block. Variant 2 with frames and no fog is row kRoadRowRiver + 6; variants other
    // than 1 and 2 use the first row.
    const int row = kRoadRowRiver + 4 * frame + shift + (fogged ? kRoadRowFog : 0);
    BlitSheet(x, y, MAP_SURFACE_ROADS, Cell(kind, row, d));
}

void KVWCMapWindow::DrawMarks(int x, int y, int column, int row)
{
    KVWCGame* game = g_game;
    const int d = GetGeometry().d;
    const bool fog = IsFogged(column, row);
    const KVWCTerrainCell& cell = game->GetTerrainCell(column, row);
    const KVWCBuilding* building = game->GetCellBuilding(column, row);
    // Roads: the hex's own road, or on a building the ends of the neighbours' roads.
    int roadMask = 0;
    int roadRow = kRoadRowRoad;
    // A bridge building matches neither branch, so its mask stays 0 and no road is drawn over the
    // bridge picture.
    if (building == nullptr) {
        if (cell.road != 0) {
            roadMask = RoadSides(*game, column, row, false);
        }
    } else if (building->kind != TERRAIN_BRIDGE) {
        roadRow = kRoadRowBuildingRoad;
        roadMask = RoadSides(*game, column, row, true);
    }
    // A road without any connecting neighbour has mask 0 and draws nothing.
    if (roadMask != 0) {
        BlitSheet(x, y, MAP_SURFACE_ROADS, Cell(roadMask, roadRow + (fog ? kRoadRowFog : 0), d));
    }
    // Pillboxes.
    const int fort = game->FindMarker10(column, row);
    if (fort >= 0) {
        const KVWCTerrain* pillbox = TerrainOf(TERRAIN_PILLBOX);
        // Damaged means below the full value in the catalogue. Without a catalogue entry the
        // pillbox is drawn as undamaged.
        const bool damaged =
            pillbox != nullptr && game->GetMarker10(fort).durability < pillbox->valueA;
        // The cells for the different hex sizes lie below one another in this sheet; HexSheetRow
        // gives the top pixel for size d.
        const int top = HexSheetRow(d);
        const int left = (damaged ? 1 : 0) * d;
        BlitSheet(x, y, MAP_SURFACE_PILLBOX, RECT{left, top, left + d, top + d});
    }
    // Supply lines of the viewing camp's network (RULE_SUPPLY_LINE).
    if (game->GetRuleOption(RULE_SUPPLY_LINE) != 0 && game->mapView.supplyLine != 0) {
        const KVWCOccupancyCell& occupancy = game->GetOccupancyCell(column, row);
        // The six side bits are the column. The unpruned sides, from row 1, appear only where the
        // hex has no supply sides of its own, so the two pictures never lie on each other.
        if (occupancy.supplySides != 0) {
            BlitSheet(x, y, MAP_SURFACE_SUPPLY, Cell(occupancy.supplySides & 0x3F, 0, d));
        } else if (occupancy.unprunedSupplySides != 0) {
            BlitSheet(x, y, MAP_SURFACE_SUPPLY, Cell(occupancy.unprunedSupplySides & 0x3F, 1, d));
        }
        const int viewing = game->GetProgress().displayedCamp;
        if (building != nullptr && building->owner >= 1 && building->owner <= 8 &&
            occupancy.supplySides != 0 && viewing >= 0 && viewing < 8) {
            // Owners count from 1 with 0 for none, camps from 0: owner 3 is camp 2.
            const int camp = building->owner - 1;
            // Cell 0 marks the viewing camp's own buildings and cell 1 those of its friends; -1
            // leaves the others unmarked.
            const int markCell = camp == viewing ? 0 : game->IsFriendlyCamp(viewing, camp) ? 1 : -1;
            if (markCell >= 0) {
                BlitSheet(x, y, MAP_SURFACE_SUPPLY_BUILDINGS, Cell(markCell, 0, d));
            }
        }
    }
}

void KVWCMapWindow::DrawBuildingMarks(int x, int y, int column, int row)
{
    KVWCGame* game = g_game;
    const KVWCBuilding* building = game->GetCellBuilding(column, row);
    if (building == nullptr) {
        return;
    }
    const int d = GetGeometry().d;
    // A destroyed building shows only this cell; the count of stationed troops is left out.
    if (!building->IsIntact()) {
        BlitSheet(x, y, MAP_SURFACE_EFFECTS, Cell(kEffectDestroyedCell, 0, d));
        return;
    }
    // The troops stationed, for the buildings of the viewing camp and its friends.
    const int viewing = game->GetProgress().displayedCamp;
    const int stationed = building->CountStationed();
    if (d >= 32 && stationed > 0 && building->owner >= 1 && building->owner <= 8 && viewing >= 0 &&
        viewing < 8 && game->IsFriendlyCamp(viewing, building->owner - 1)) {
        // Ten is the highest number with a cell, so larger garrisons show it too. Cells are 10
        // pixels wide, with the large digits in a second row: n = 3 at d = 48 reads x 20 to 30, y
        // 10 to 22.
        const int n = std::min(stationed, 10);
        const RECT digit =
            d == 48 ? RECT{10 * n - 10, 10, 10 * n, 22} : RECT{10 * n - 10, 0, 10 * n, 10};
        BlitSheet(x + d - 12, y + (d == 48 ? 24 : 14), MAP_SURFACE_DIGITS, digit);
    }
}

void KVWCMapWindow::DrawMine(int x, int y, int column, int row)
{
    KVWCGame* game = g_game;
    const KVWCTerrainCell& cell = game->GetTerrainCell(column, row);
    const int viewing = game->GetProgress().displayedCamp;
    // Mines show only if the viewing camp knows of them. It has one bit in minesKnown, so camp 2
    // needs the bit of value 4; with no camp from 0 to 7 in view nothing is drawn.
    if (game->mapView.fifth == 0 || (cell.mineKind != 1 && cell.mineKind != 2) || viewing < 0 ||
        viewing > 7 || (cell.minesKnown & (1 << viewing)) == 0) {
        return;
    }
    const int d = GetGeometry().d;
    BlitSheet(x, y, MAP_SURFACE_MINES, Cell(cell.mineKind == 1 ? 0 : 1, 0, d));
}

void KVWCMapWindow::DrawCoverage(int x, int y, int column, int row)
{
    KVWCGame* game = g_game;
    const int d = GetGeometry().d;
    // The coverage follows the acting camp, while mines and troops follow the displayed one.
    const int viewing = game->GetProgress().actingCamp;
    // Each of the 28 low bits stands for one column of the coverage sheet, and set bits are laid
    // over one another. The enemy cells go first so that the friendly ones stay visible on top.
    auto drawRows = [&](uint32_t enemy, uint32_t friendly, int enemyRow, int friendlyRow,
                        uint8_t flags) {
        if ((flags & 4) != 0) {
            for (int k = 0; k < 28; ++k) {
                if ((enemy & (1u << k)) != 0) {
                    BlitSheet(x, y, MAP_SURFACE_COVERAGE, Cell(k, enemyRow, d));
                }
            }
        }
        for (int k = 0; k < 28; ++k) {
            if ((friendly & (1u << k)) != 0) {
                BlitSheet(x, y, MAP_SURFACE_COVERAGE, Cell(k, friendlyRow, d));
            }
        }
    };
    if (viewing >= 0 && viewing < 8) {
        if (const KVWCCoverageMap* coverage = game->FindCoverageMap()) {
            // The display bits are 1 for own, 2 for allied and 4 for enemy coverage; the last is
            // tested inside drawRows.
            const uint8_t flags = game->displayMasks[0];
            const uint32_t own = (flags & 1) != 0 ? coverage->GetValue(column, row, 0) : 0;
            const uint32_t allied = (flags & 2) != 0 ? coverage->GetValue(column, row, 1) : 0;
            // True if a camp other than the viewer and its allies covers the hex. For viewer 2
            // with alliance bits 2 and covering camps 7, 7 without 2 and without 4 leaves 1, so
            // camp 0 is an enemy.
            const bool enemies = (coverage->GetAnyCamps(column, row) &
                                  ~game->GetCampAllianceBits(viewing) & ~(1 << viewing)) != 0;
            drawRows(enemies ? coverage->GetValue(column, row, 2) : 0, own | allied, 3, 2, flags);
        }
        const KVWCAreaCoverageMap* ecm = game->FindAreaCoverageMap();
        // The second map works the same way but depends on the rule option, has its own display
        // bits and uses rows 1 and 0 of the sheet instead of 3 and 2.
        if (game->GetRuleOption(RULE_INTERCEPT) != 0 && ecm != nullptr) {
            const uint8_t flags = game->displayMasks[1];
            const uint32_t own = (flags & 1) != 0 ? ecm->GetValue(column, row, 0) : 0;
            const uint32_t allied = (flags & 2) != 0 ? ecm->GetValue(column, row, 1) : 0;
            const bool enemies = (ecm->GetCamps(column, row) &
                                  ~game->GetCampAllianceBits(viewing) & ~(1 << viewing)) != 0;
            drawRows(enemies ? ecm->GetValue(column, row, 2) : 0, own | allied, 1, 0, flags);
        }
    }
    if ((game->GetMarkWord(column, row) & kMarkThreatened) != 0) {
        BlitSheet(x, y, MAP_SURFACE_EFFECTS, Cell(8, 0, d));
    }
}

// Places the mark in a small grid of three per column, so that the marks of several layers don't
// cover each other. At d = 32 layer 4 goes to column 1, row 1, which is x + 28, y + 16. Hex sizes
// other than 32 and 48 get no mark.
void KVWCMapWindow::DrawLayerMark(int x, int y, int layer)
{
    const int d = GetGeometry().d;
    if (d == 32) {
        BlitSheet(x + 4 * (layer / 3) + 24, y + 4 * (layer % 3) + 12, MAP_SURFACE_LAYER_MARKS,
                  RECT{4 * layer, 0, 4 * layer + 4, 4});
    } else if (d == 48) {
        BlitSheet(x + 6 * (layer / 3) + 36, y + 6 * (layer % 3) + 19, MAP_SURFACE_LAYER_MARKS,
                  RECT{5 * layer, 4, 5 * layer + 5, 9});
    }
}

// Picks the one troop that stands for the hex, draws its icon, and then adds a small mark for each
// visible layer of the stack.
void KVWCMapWindow::DrawTroops(int x, int y, int column, int row)
{
    KVWCGame* game = g_game;
    const int d = GetGeometry().d;
    const uint16_t mark = game->GetMarkWord(column, row);
    const int layers = game->GetRuleOption(RULE_STACK) != 0 ? 6 : 1;
    const uint8_t shownLayers = game->layerMasks[1];
    bool drawn = false;
    int shownOwner = -1;
    int shownIndex = -1;
    const bool selectedHere = (mark & (kMarkSelected | kMarkRouteEnd)) != 0;
    if (selectedHere) {
        // The selected troop stays in view on the hex that marks it (its own hex carries the
        // exclusion bit too, which only keeps it from being drawn a second time from the stack),
        // unless it is the one being moved away from here.
        const int camp = game->GetSelection().owner;
        const int index = game->GetSelection().index;
        // Owners of 100 and above are accepted as well; DrawTroopIcon maps them to their camp.
        if (camp >= 0 && camp < 200 && index >= 0 && !((mark & kMarkMovingTroop) != 0)) {
            shownOwner = camp;
            shownIndex = index;
        }
    }
    if (shownOwner < 0) {
        // Takes the first layer, counted from 0, whose troop passes the tests below. A troop that
        // fails doesn't end the search, so one further up can still be shown.
        for (int layer = 0; layer < layers && shownOwner < 0; ++layer) {
            KVWCStackSlot slot{};
            // A waiting entry counts only where the stack has none in this layer.
            if (!game->GetStackSlot(column, row, layer, slot) &&
                !game->GetWaitingSlot(column, row, layer, slot)) {
                continue;
            }
            if ((mark & kMarkExcludeSelected) != 0 &&
                game->GetSelection().IsSelected(slot.owner, slot.index)) {
                continue;
            }
            const KVWCWeapon* weapon = game->GetTroop(slot.owner, slot.index).GetWeapon();
            // The layer filter works on the weapon's domain, not on the slot's number in the
            // stack.
            if (weapon == nullptr || (shownLayers & (1 << weapon->domain)) == 0) {
                continue;
            }
            // A troop hidden from the displayed camp must not show; skipping it also keeps it from
            // hiding a visible one above it.
            if (!game->CanCampSeeTroop(game->GetProgress().displayedCamp, slot.owner, slot.index)) {
                continue;
            }
            shownOwner = slot.owner;
            shownIndex = slot.index;
        }
    }
    if (shownOwner >= 0) {
        DrawTroopIcon(x, y, shownOwner, shownIndex, 1);
        drawn = true;
        const KVWCWeapon* weapon = game->GetTroop(shownOwner, shownIndex).GetWeapon();
        const KVWCBuilding* building = game->GetCellBuilding(column, row);
        const KVWCTerrain* terrain = TerrainOf(game->GetEffectiveTerrain(column, row));
        if (weapon != nullptr && weapon->domain >= LAYER_SEA && building != nullptr &&
            terrain != nullptr && terrain->kind == TERRAIN_KIND_BRIDGE) {
            // A ship under a bridge: the deck is drawn again over it, through the mask.
            const int top = HexSheetRow(d);
            const int shape = BridgeShape(*building, game->GetTerrainCell(column, row));
            const int ownerRow = OwnerSlot(*building) + (building->IsIntact() ? 0 : 9);
            m_surfaces->BltSurfaceToSurface(POINT{0, 0}, MAP_SURFACE_COMPOSE,
                                            IsFogged(column, row) ? MAP_SURFACE_BRIDGES_FOG
                                                                  : MAP_SURFACE_BRIDGES,
                                            Cell(shape, ownerRow, d), DDBLTFAST_NOCOLORKEY);
            // The mask sheet holds the shapes from column 1 on, because column 0 is the production
            // veil used by DrawTroopIcon: shape 2 is column 3.
            m_surfaces->BltSurfaceToSurface2(POINT{0, 0}, MAP_SURFACE_COMPOSE,
                                             MAP_SURFACE_BRIDGE_MASK,
                                             RECT{(1 + shape) * d, top, (2 + shape) * d, top + d});
            BlitSheet(x, y, MAP_SURFACE_COMPOSE, RECT{0, 0, d, d});
            // The deck has covered the coverage drawn before the troops, so it is drawn once more.
            DrawCoverage(x, y, column, row);
        }
    }
    if (d >= 32 && drawn) {
        // Goes through all six layers, whatever the stack rule or the layer filter says, so that
        // troops behind the icon are still indicated. Waiting entries get no mark.
        for (int layer = 0; layer < 6; ++layer) {
            KVWCStackSlot slot{};
            if (game->GetStackSlot(column, row, layer, slot) &&
                game->CanCampSeeTroop(game->GetProgress().displayedCamp, slot.owner, slot.index)) {
                const KVWCWeapon* weapon = game->GetTroop(slot.owner, slot.index).GetWeapon();
                if (weapon != nullptr) {
                    DrawLayerMark(x, y, weapon->domain);
                }
            }
        }
    }
}

// Draws a troop with its count and status marks. With onMap 0 it ignores the moved state and adds
// the layer mark itself.
void KVWCMapWindow::DrawTroopIcon(int x, int y, int owner, int index, int onMap)
{
    KVWCGame* game = g_game;
    const KVWCTroop& troop = game->GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    const int d = GetGeometry().d;
    // Owner 103 uses the pictures of camp 3.
    const int camp = owner >= 100 ? owner - 100 : owner;
    const bool pictures = game->settings.showUnitIcon != 0;
    const bool moved = onMap != 0 && troop.HasFlag(TROOP_FLAG_MOVED);
    // Both are needed: the flag alone, or turns left alone, shows the normal icon.
    const bool inProduction = troop.HasFlag(TROOP_FLAG_ACTED) && troop.productionTurns > 0;
    int surface = -1;
    RECT source{};
    if (pictures && d >= 32 && weapon->icon <= 99) {
        // The number packs sheet and cell, both counted from 1: 312 is sheet 3, cell index 11.
        // With 99 sheets per camp, camp 1 finds it at MAP_SURFACE_ICONS_FIRST + 99 + 2.
        const int w = d == 48 ? weapon->value324 : weapon->unitPicture;
        const int sheet = w / 100;
        const int cellIndex = w % 100 - 1;
        const int id = MAP_SURFACE_ICONS_FIRST + 99 * camp + sheet - 1;
        int sw = 0;
        int sh = 0;
        // If any of these tests fails, surface stays -1 and the symbol below is used instead of
        // the picture.
        if (sheet >= 1 && sheet <= 99 && cellIndex >= 0 && camp >= 0 && camp < 8 &&
            m_surfaces->GetSurfaceSize(id, sw, sh) && (cellIndex + 1) * d <= sw) {
            surface = id;
            source = Cell(cellIndex, 0, d);
        }
    }
    if (surface < 0) {
        // The symbol: icons 0-63 by camp, 100 and up the civilians.
        const int c = d == 16   ? (pictures ? weapon->value322 : weapon->value316)
                      : d == 48 ? weapon->value320
                                : weapon->icon;
        if (c < 100 && camp >= 0 && camp < 8) {
            surface = d == 16 && moved ? MAP_SURFACE_UNITS_MOVED : MAP_SURFACE_UNITS;
            // Each camp has four columns of 16 symbols: symbol 35 of camp 2 is column 2 + 8 = 10,
            // row 3.
            source = Cell(c / 16 + 4 * camp, c % 16, d);
        } else if (c >= 100) {
            surface = d == 16 && moved ? MAP_SURFACE_CIVILIANS_MOVED : MAP_SURFACE_CIVILIANS;
            // Numbers from 100 on run along the row: 104 is column 4. Row 1 has the pictures and
            // row 0 the symbols.
            source = Cell(c - 100, pictures && d >= 32 ? 1 : 0, d);
        }
    }
    if (surface < 0) {
        return;
    }
    if (inProduction) {
        // The unit under the production veil.
        m_surfaces->BltSurfaceToSurface(POINT{0, 0}, MAP_SURFACE_COMPOSE, MAP_SURFACE_COMPOSE,
                                        RECT{0, 0, 0, 0}, DDBLTFAST_NOCOLORKEY);
        // Fills the compose surface with the key colour first; without it, leftovers of an earlier
        // composition would show around the unit.
        HDC dc = m_surfaces->GetSurfaceDC(MAP_SURFACE_COMPOSE);
        if (dc != nullptr) {
            HBRUSH key = CreateSolidBrush(RGB(255, 0, 255));
            // Fits the largest hex size, 48, so smaller sizes are covered too.
            RECT all{0, 0, 48, 48};
            FillRect(dc, &all, key);
            DeleteObject(key);
            m_surfaces->ReleaseSurfaceDC(MAP_SURFACE_COMPOSE, dc);
        }
        m_surfaces->BltSurfaceToSurface2(POINT{0, 0}, MAP_SURFACE_COMPOSE, surface, source);
        const int top = HexSheetRow(d);
        // Column 0 of the mask sheet is the veil. It goes over the unit off screen, and the keyed
        // copy below then brings both to the map without the background.
        m_surfaces->BltSurfaceToSurface2(POINT{0, 0}, MAP_SURFACE_COMPOSE, MAP_SURFACE_BRIDGE_MASK,
                                         RECT{0, top, d, top + d});
        BlitSheet(x, y, MAP_SURFACE_COMPOSE, RECT{0, 0, d, d});
    } else {
        BlitSheet(x, y, surface, source);
    }
    // Hexes of 16 pixels have no room for counts and marks.
    if (d < 32) {
        return;
    }
    if (inProduction) {
        BlitSheet(x, y + (d - 10) / 2, MAP_SURFACE_PRODUCTION, RECT{0, 0, 12, 12});
        if (HDC dc = m_surfaces->GetScreenDC()) {
            char text[8];
            std::snprintf(text, sizeof text, "%d", troop.productionTurns);
            HGDIOBJ old = SelectObject(dc, game->GetFont(FONT_12_BOLD));
            SetBkMode(dc, TRANSPARENT);
            RECT box{x, y, x + d, y + d};
            // The order matters: two black copies, one pixel up-left and down-right, then the
            // white text over them, which makes it readable on any ground.
            for (const auto& [dx, dy, colour] :
                 {std::tuple{-1, -1, RGB(0, 0, 0)}, std::tuple{1, 1, RGB(0, 0, 0)},
                  std::tuple{0, 0, RGB(255, 255, 255)}}) {
                RECT shifted = box;
                OffsetRect(&shifted, dx, dy);
                SetTextColor(dc, colour);
                DrawTextA(dc, text, -1, &shifted,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
            SelectObject(dc, old);
            m_surfaces->ReleaseScreenDC(dc);
        }
    } else if (game->settings.mapOnTroopNum != 0) {
        // The limits keep the source inside the digit cells: a count of 0 shows as 1, and more
        // than 10 shows as 10.
        const int n = std::clamp(troop.CountMembers(), 1, 10);
        if (d == 48) {
            BlitSheet(x, y + 24, MAP_SURFACE_DIGITS, RECT{10 * n - 10, 10, 10 * n, 22});
        } else {
            BlitSheet(x, y + 14, MAP_SURFACE_DIGITS, RECT{10 * n - 10, 0, 10 * n, 10});
        }
    }
    // The digit sheet has 10 pixel high cells at the top for d = 32 and 12 pixel high ones below
    // them for d = 48; the marks use the same two rows.
    const int top = d == 48 ? 10 : 0;
    const int bottom = d == 48 ? 22 : 10;
    const int markX = x + (d == 48 ? 19 : 12);
    const int markY = y + (d == 48 ? 34 : 20);
    int statusLeft = -1;
    // At most one status mark fits, so the order decides: moved, then a standing order of a human
    // camp, then a troop with both a unique id and a roster entry. The test of camp keeps
    // IsHumanCamp to camps below 8.
    if (onMap != 0 && troop.HasFlag(TROOP_FLAG_MOVED) && !inProduction) {
        statusLeft = 110;
    } else if (troop.standingOrder != 0 && camp < 8 && game->IsHumanCamp(camp)) {
        statusLeft = 120;
    } else if (troop.uniqueId > 0 && troop.rosterId != 0) {
        statusLeft = 130;
    }
    if (statusLeft >= 0) {
        BlitSheet(markX, markY, MAP_SURFACE_DIGITS, RECT{statusLeft, top, statusLeft + 10, bottom});
    }
    // Has its own place near the top of the icon, so it can appear together with a status mark.
    if (troop.HasFlag(TROOP_FLAG_CARRYING)) {
        BlitSheet(markX, y + 2, MAP_SURFACE_DIGITS, RECT{100, top, 110, bottom});
    }
    // On the map DrawTroops adds the marks for the whole stack instead.
    if (onMap == 0) {
        DrawLayerMark(x, y, weapon->domain);
    }
}

void KVWCMapWindow::DrawEffects(int x, int y, int column, int row)
{
    KVWCGame* game = g_game;
    const int d = GetGeometry().d;
    const uint16_t mark = game->GetMarkWord(column, row);
    // Only the first that applies is drawn: range hides fast movement, and both hide the
    // threatened cell.
    if ((mark & kMarkRange) != 0) {
        BlitSheet(x, y, MAP_SURFACE_EFFECTS, Cell(0, 0, d));
    } else if ((mark & kMarkFastMove) != 0) {
        BlitSheet(x, y, MAP_SURFACE_EFFECTS, Cell(1, 0, d));
    } else if ((mark & kMarkThreatened) != 0) {
        BlitSheet(x, y, MAP_SURFACE_EFFECTS, Cell(6, 0, d));
    }
    for (int bit = 0; bit < 16; ++bit) {
        // Several marks can lie on one hex. Each set bit draws its own cell, so 0x0400 draws cell
        // 10, and higher bits cover lower ones.
        if ((kSheetMarks & mark & (1u << bit)) != 0) {
            BlitSheet(x, y, MAP_SURFACE_HEX_MARKS, Cell(bit, 0, d));
        }
    }
    if ((mark & kMarkRouteEnd) != 0) {
        BlitSheet(x, y, MAP_SURFACE_HEX_MARKS, Cell(kMarkHexRouteEndCell, 0, d));
    }
    if ((mark & kMarkSelected) != 0) {
        BlitSheet(x, y, MAP_SURFACE_HEX_MARKS, Cell(kMarkHexSelectedCell, 0, d));
    }
    // The hex's label is found through its cell, not by a search of the label table.
    const int label = game->GetCellLabelNumber(column, row);
    // Label numbers count from 1 and 0 means none, hence the range check before the table is read
    // with label - 1.
    if (game->settings.showQuickLabelBitmap != 0 && label > 0 &&
        label <= KVWCMapLabelTable::kCapacity &&
        game->GetMapLabels().Get(label - 1).pictureId != 0) {
        BlitSheet(x, y, MAP_SURFACE_EFFECTS, Cell(0, 1, d));
    }
}

// Draws the labels of one hex that belong to the given pass. Redraw and RedrawHexAt run passes 0
// to 2 in turn, and a hex adds text only in the pass of each label's kind.
void KVWCMapWindow::DrawHexLabels(HDC dc, int x, int y, int column, int row, int pass)
{
    KVWCGame* game = g_game;
    const KVWCSettings& s = game->settings;
    if ((s.mapOnLabel == 0 && s.mapOnWinLabel == 0) || !game->IsOnMap(column, row)) {
        return;
    }
    // Passes 0 and 1 draw only the map labels: most hexes have none.
    if (pass < 2 && game->GetCellLabelNumber(column, row) == 0) {
        return;
    }
    if (pass == 2 && s.mapOnWinLabel == 0) {
        return;
    }
    const int d = GetGeometry().d;
    // The setting chooses 12 or 14, and at d = 48 these grow to 18 and 22. The lambda fontOf knows
    // exactly these four sizes.
    auto fontSize = [&](uint8_t sizeSetting) {
        const int size = sizeSetting == 1 ? 12 : 14;
        return d == 48 ? (size == 12 ? 18 : 22) : size;
    };
    auto fontOf = [&](int size) {
        return game->GetFont(size == 22   ? FONT_22
                             : size == 18 ? FONT_18
                             : size == 14 ? FONT_14
                                          : FONT_12);
    };
    int mapLeft = 0;
    int ignored = 0;
    // The left edge of this row on the screen, including the shift of odd rows; with the right
    // edge it keeps the labels within the map.
    HexToPixel(0, row, mapLeft, ignored);
    const int mapRight = mapLeft + game->GetMapWidth() * d;
    // One label: the outline string dark at one pixel down-right and up-left, the coloured
    // string at its place, then the outline string in @p textColour over it.
    auto label = [&](const std::string& outline, const std::string& coloured, COLORREF colour,
                     COLORREF textColour, int size, int width) {
        // Centred on the hex: a width of 80 at x = 100 and d = 48 starts at 100 + 24 - 40 = 84.
        int left = x + d / 2 - width / 2;
        const int top = y + d / 2 - size / 2;
        left = std::max(left, mapLeft);
        // Checked last, so a text wider than the map ends at the right edge.
        if (left + width > mapRight) {
            left = mapRight - width;
        }
        HGDIOBJ old = SelectObject(dc, fontOf(size));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, 0x02202020);
        TextOutA(dc, left + 1, top + 1, outline.c_str(), static_cast<int>(outline.size()));
        TextOutA(dc, left - 1, top - 1, outline.c_str(), static_cast<int>(outline.size()));
        if (!coloured.empty()) {
            SetTextColor(dc, colour);
            TextOutA(dc, left, top, coloured.c_str(), static_cast<int>(coloured.size()));
        }
        SetTextColor(dc, textColour);
        TextOutA(dc, left, top, outline.c_str(), static_cast<int>(outline.size()));
        SelectObject(dc, old);
    };
    const KVWCBuilding* building = game->GetCellBuilding(column, row);
    const KVWCTerrain* kind = building != nullptr ? TerrainOf(building->kind) : nullptr;
    // A capital shows the name of the camp that owns it, in that camp's colour. A map label on the
    // same hex is not drawn, because the other branch is skipped.
    if (kind != nullptr && kind->kind == TERRAIN_KIND_CAPITAL) {
        if (pass == 2 && s.mapOnWinLabel != 0 && building->owner >= 1 && building->owner <= 8) {
            const char* name = game->GetCamp(building->owner - 1).name;
            const int size = fontSize(s.mapOnWinLabelSize);
            // The width is estimated from the byte count, not measured: 10 bytes at size 14 give
            // 10 * 8 = 80. The other labels use size / 2 per byte without the extra pixel.
            const int width = static_cast<int>(std::strlen(name)) * (size / 2 + 1);
            label(name, "", 0, TableColour(building->owner), size, width);
        }
    } else if (const int n = game->GetCellLabelNumber(column, row); n > 0 && n <= 1000) {
        const KVWCMapLabel& entry = game->GetMapLabels().Get(n - 1);
        // Victory targets wait for pass 1, so they lie over the ordinary names of pass 0.
        if (entry.victoryTarget != 0) {
            if (pass == 1 && s.mapOnWinLabel != 0) {
                const int size = fontSize(s.mapOnWinLabelSize);
                // Has full-width spaces where the coloured string has its stars. The last white
                // copy therefore covers only the name, and the stars keep the owner's colour.
                const std::string outline = std::string("　") + entry.text + "　";
                label(outline, std::string("★") + entry.text + "★",
                      TableColour(building != nullptr ? building->owner : 0), RGB(255, 255, 255),
                      size, static_cast<int>(outline.size()) * size / 2);
            }
        } else if (pass == 0 && s.mapOnLabel != 0) {
            const int size = fontSize(s.mapOnLabelSize);
            label(entry.text, "", 0, RGB(255, 255, 255), size,
                  static_cast<int>(std::strlen(entry.text)) * size / 2);
        }
    }
    // Below this point come the civilian troops and the transport destinations, which belong to
    // pass 2 only.
    if (pass != 2 || s.mapOnWinLabel == 0) {
        return;
    }
    const int size = fontSize(s.mapOnWinLabelSize);
    const int viewing = game->GetProgress().actingCamp;
    const bool fog = game->GetRuleOption(RULE_RECON) != 0;
    const uint16_t mark = game->GetMarkWord(column, row);
    // The stack, last entry first (the slots of the layers as CollectStack lists them).
    const int slots = game->GetRuleOption(RULE_STACK) != 0 ? kStackSlots : 1;
    // All labels of a stack share one place, so the lowest entry is drawn last and stays readable
    // on top.
    for (int n = slots - 1; n >= 0; --n) {
        KVWCStackSlot slot{};
        if (!game->GetStackSlot(column, row, n, slot)) {
            continue;
        }
        const KVWCStackSlot* it = &slot;
        const KVWCTroop& troop = game->GetTroop(it->owner, it->index);
        // Only troops with one of these three bits set carry a name label.
        if ((troop.civilianBits & 0x07) == 0) {
            continue;
        }
        if ((mark & kMarkExcludeSelected) != 0 &&
            game->GetSelection().IsSelected(it->owner, it->index)) {
            continue;
        }
        // With the recon rule on, a name must not give away a troop that the acting camp can't
        // see.
        if (fog && viewing < 8 && !game->CanCampSeeTroop(viewing, it->owner, it->index)) {
            continue;
        }
        const std::string outline = std::string("　") + troop.name + "　";
        // Entry 0 of the colour table is for no owner, so camp 0 uses entry 1.
        label(outline, std::string("★") + troop.name + "★", TableColour(it->camp + 1),
              RGB(255, 255, 255), size, static_cast<int>(outline.size()) * size / 2);
    }
    const uint16_t targets = game->GetOccupancyCell(column, row).civilianDestination;
    // Bits 0 to 7 take the colours of camps 0 to 7, and bit 8 takes entry 0: bit 2 uses entry 3.
    // The texts share one place, so the highest set bit ends up on top.
    for (int bit = 0; bit < 9; ++bit) {
        if ((targets & (1u << bit)) != 0) {
            const std::string outline = "　輸送目標　";
            label(outline, "■輸送目標■", TableColour(bit < 8 ? bit + 1 : 0), RGB(255, 255, 255),
                  size, static_cast<int>(outline.size()) * size / 2);
        }
    }
}
