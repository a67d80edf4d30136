/// @file
/// Map window: the sprite sheets, loaded and composed into the surfaces of the manager.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include "data/custom_colour_table.h"
#include "data/data_path.h"
#include "data/recolour_filter.h"
#include "framework/bitmap.h"
#include "framework/dc.h"
#include "framework/direct_draw.h"
#include "framework/error.h"
#include "framework/file.h"
#include "game/game.h"
#include "game/map_picture_layer.h"
#include "ui/map_sheets.h"
#include "ui/map_window.h"

namespace {

/// "land48_base.bmp" and its versions: @p stem holds "%d" where the size goes; "_d" for fog,
/// "n" for night.
std::string SheetName(const char* stem, int d, bool night, bool fog)
{
    // Each "%d" in the stem becomes the number; a stem without one ignores d, so callers that load
    // such a sheet pass 0.
    std::string name;
    for (const char* p = stem; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 'd') {
            name += std::to_string(d);
            ++p;
        } else {
            name += *p;
        }
    }
    // The fog suffix comes before the night one: "land%d_base" at size 48 with both set gives
    // "land48_base_dn.bmp".
    return name + (fog ? "_d" : "") + (night ? "n" : "") + ".bmp";
}

std::string DataFile(const std::string& name, int kind = DATA_PATH_BMP)
{
    std::string path;
    BuildDataPath(path, name.c_str(), kind);
    return path;
}

/// The picture of @p path in the colours of custom colour entry @p entry through the
/// recolouring filter in @p mode; entry -1 keeps the picture's own colours, unless the mode is
/// the neutral whitening.
std::unique_ptr<zkCBitmap> LoadTinted(const std::string& path, int entry,
                                      int mode = RECOLOUR_HUE_FREE)
{
    std::unique_ptr<zkCBitmap> bitmap;
    // An entry of 0 or more decides first and hands the mode on to the filter. Without an entry,
    // only RECOLOUR_WHITEN still needs a filter; its zero colour values come with no table lookup.
    if (entry >= 0) {
        const KVWCCustomColourEntry& colour = g_game->GetCustomColours().GetEntry(entry);
        bitmap = std::make_unique<KVWCRecolourFilter>(colour.hue, colour.value2, colour.value3,
                                                      mode);
    } else if (mode == RECOLOUR_WHITEN) {
        bitmap = std::make_unique<KVWCRecolourFilter>(0, 0, 0, RECOLOUR_WHITEN);
    } else {
        bitmap = std::make_unique<zkCBitmap>();
    }
    bitmap->LoadFile(path.c_str(), 0);
    return bitmap;
}

std::unique_ptr<zkCBitmap> LoadPlain(const std::string& path)
{
    return LoadTinted(path, -1);
}

/// A blank picture of the screen's format, filled with @p fill.
std::unique_ptr<zkCBitmap> Canvas(int width, int height, COLORREF fill)
{
    // GetDC(nullptr) borrows the DC of the whole screen, which has to go back through ReleaseDC
    // once the bitmap has been made and filled.
    HDC screen = GetDC(nullptr);
    zkCDC dc;
    dc.AttachNoReset(screen);
    auto canvas = std::make_unique<zkCBitmap>(dc, width, height);
    {
        // The block ends the memory DC before the screen DC is released and the canvas is handed
        // on; GDI allows a bitmap to be selected into only one DC at a time.
        zkCMemoryDC memory(screen);
        memory.Select(canvas->GetHandle());
        memory.FillRectangle(0, 0, width, height, fill);
    }
    ReleaseDC(nullptr, screen);
    return canvas;
}

// Turns cell coordinates into pixels for a strip one row high, with right and bottom exclusive.
// CellRect(19, 0, 48, 3) gives left 912, top 0, right 1056, bottom 48.
RECT CellRect(int column, int row, int d, int columns = 1)
{
    return RECT{column * d, row * d, (column + columns) * d, (row + 1) * d};
}

/// Makes surface @p id of the picture @p canvas, keyed with @p key.
void PutSurface(zkCDirectDraw& surfaces, int id, const zkCBitmap& canvas, COLORREF key)
{
    int width = 0;
    int height = 0;
    canvas.GetSize(width, height);
    // The old surface goes first, because the new one under the same id takes its size from the
    // canvas and may differ after a change of cell size.
    surfaces.ReleaseSurface(id);
    if (key != kNoColour) {
        surfaces.CreateKeyedSurface(id, width, height, key);
    } else {
        surfaces.CreateSurface(id, width, height);
    }
    // Without a DC the surface exists but receives no picture. A DC that was obtained must be
    // given back by ReleaseSurfaceDC after drawing.
    HDC dc = surfaces.GetSurfaceDC(id);
    if (dc == nullptr) {
        return;
    }
    zkCDC target;
    target.AttachNoReset(dc);
    target.DrawBitmap(0, 0, canvas, RECT{0, 0, width, height});
    surfaces.ReleaseSurfaceDC(id, dc);
}

/// The custom colour entry of owner slot @p slot (0 none, 1-8 camps 0-7).
int OwnerEntry(int slot)
{
    // Slot 1 gives entry 4 and slot 8 gives entry 11, the same as the camp + 4 used where a loop
    // runs over camps. Slot 0 gives -1, which LoadTinted takes as the picture's own colours.
    return slot == 0 ? -1 : slot + 3;
}

} // namespace

// Fills a surface straight from one file, for sheets that need no recolouring or rearranging; the
// others are built on a canvas and go through PutSurface.
void KVWCMapWindow::LoadSheet(int id, const char* name, COLORREF key)
{
    m_surfaces->ReleaseSurface(id);
    m_surfaces->LoadSurface(id, DataFile(name).c_str(), -1, 0, key);
}

// Spreads four rows of the file, rowA, rowB and the row after each, over 18 rows: nine owner slots
// for rowA, then nine for rowB. Slot 3 in the second half lands in row 12, which is y 576 at d 48,
// and takes its camp colours from row rowB + 1.
void KVWCMapWindow::ComposeOwnerRows(int id, const char* file, int cellsAcross, int rowA,
                                     int rowB, bool keyed)
{
    // Rows s and 9 + s of owner slot s: the sheet's plain row with its camp-coloured row keyed
    // over it (keyed), or the camp-coloured row alone.
    const int d = GetGeometry().d;
    const std::string path = DataFile(file);
    const std::unique_ptr<zkCBitmap> plain = LoadPlain(path);
    auto canvas = Canvas(cellsAcross * d, 18 * d, kMagentaKey);
    for (int slot = 0; slot < 9; ++slot) {
        const std::unique_ptr<zkCBitmap> tinted = LoadTinted(path, OwnerEntry(slot));
        for (int half = 0; half < 2; ++half) {
            const int base = half == 0 ? rowA : rowB;
            const RECT plainRow = CellRect(0, base, d, cellsAcross);
            // Slot 0 has no camp, so it reads the plain row here too; in the keyed case that lays
            // the row over itself and changes nothing.
            const RECT ownerRow = CellRect(0, slot == 0 ? base : base + 1, d, cellsAcross);
            const int y = (slot + 9 * half) * d;
            if (keyed) {
                // The opaque copy has to come first: the transparent one skips magenta pixels, and
                // the plain row shows through there.
                canvas->CopyFrom(0, y, *plain, plainRow);
                canvas->CopyFromTransparent(0, y, *tinted, ownerRow, kMagentaKey);
            } else {
                canvas->CopyFrom(0, y, *tinted, ownerRow);
            }
        }
    }
    PutSurface(*m_surfaces, id, *canvas, kMagentaKey);
}

// Cuts one file into four surfaces. Row 0 holds 19 building cells followed by 3 extras, row 2
// holds 9 bridge cells followed by 9 road cells, and rows 1 and 3 are the camp-coloured partners
// of the building and bridge cells.
void KVWCMapWindow::ComposeMarkSheets(const char* file)
{
    const int d = GetGeometry().d;
    const std::string path = DataFile(file);
    const std::unique_ptr<zkCBitmap> plain = LoadPlain(path);
    auto extras = Canvas(3 * d, d, kMagentaKey);
    extras->CopyFrom(0, 0, *plain, CellRect(19, 0, d, 3));
    PutSurface(*m_surfaces, MAP_SURFACE_MARK_EXTRAS, *extras, kMagentaKey);
    auto roads = Canvas(9 * d, d, kMagentaKey);
    roads->CopyFrom(0, 0, *plain, CellRect(9, 2, d, 9));
    PutSurface(*m_surfaces, MAP_SURFACE_MARK_ROADS, *roads, kMagentaKey);
    // Rows by owner: the plain row with the camp-coloured row over it from owner 1 on.
    for (const auto& [id, row, cells] :
         {std::tuple{MAP_SURFACE_MARK_BUILDINGS, 0, 19}, std::tuple{MAP_SURFACE_MARK_BRIDGES, 2, 9}}) {
        auto canvas = Canvas(cells * d, 9 * d, kMagentaKey);
        // One row per slot, so slot s is at y = s * d. Slot 0 keeps just the plain row, and the
        // tinted sheet is loaded only from slot 1 on.
        for (int slot = 0; slot < 9; ++slot) {
            canvas->CopyFrom(0, slot * d, *plain, CellRect(0, row, d, cells));
            if (slot > 0) {
                const std::unique_ptr<zkCBitmap> tinted = LoadTinted(path, OwnerEntry(slot));
                canvas->CopyFromTransparent(0, slot * d, *tinted, CellRect(0, row + 1, d, cells),
                                            kMagentaKey);
            }
        }
        PutSurface(*m_surfaces, id, *canvas, kMagentaKey);
    }
}

void KVWCMapWindow::ComposeBorders(const char* file)
{
    const int d = GetGeometry().d;
    const std::string path = DataFile(file);
    auto canvas = Canvas(6 * d, 36 * d, kMagentaKey);
    for (int camp = 0; camp < 9; ++camp) {
        // Camps 0-7 in their colours, then the neutral border.
        const std::unique_ptr<zkCBitmap> tinted =
            camp < 8 ? LoadTinted(path, camp + 4) : LoadTinted(path, -1, RECOLOUR_WHITEN);
        // Each camp takes a block of 6 by 4 cells, stacked downwards: camp 5 starts at cell row
        // 20, y 640 at d 32, and the neutral block starts at row 32.
        canvas->CopyFrom(0, 4 * d * camp, *tinted, RECT{0, 0, 6 * d, 4 * d});
    }
    PutSurface(*m_surfaces, MAP_SURFACE_BORDERS, *canvas, kMagentaKey);
}

void KVWCMapWindow::ComposeMines()
{
    const int d = GetGeometry().d;
    // One file holds the sizes side by side, two cells each: the 48-pixel pair fills x 0 to 95,
    // the 32-pixel pair 96 to 159, and the last pair starts at 160.
    const int x = d == 48 ? 0 : d == 32 ? 96 : 160;
    const std::unique_ptr<zkCBitmap> sheet = LoadPlain(DataFile("jirai.bmp"));
    auto canvas = Canvas(2 * d, d, kMagentaKey);
    canvas->CopyFrom(0, 0, *sheet, RECT{x, 0, x + 2 * d, d});
    PutSurface(*m_surfaces, MAP_SURFACE_MINES, *canvas, kMagentaKey);
}

void KVWCMapWindow::ComposeCoverage()
{
    const int d = GetGeometry().d;
    auto canvas = Canvas(28 * d, 4 * d, kMagentaKey);
    for (int i = 0; i < 4; ++i) {
        // File numbers run from 1, while rows and colour entries run from 0: at d 32,
        // "ecmint32_3.bmp" is tinted with entry 2 and copied to y 64. Entries 0 to 3 lie below
        // those of the camps, which start at 4.
        const std::string name = "ecmint" + std::to_string(d) + "_" + std::to_string(i + 1) + ".bmp";
        const std::unique_ptr<zkCBitmap> tinted = LoadTinted(DataFile(name), i);
        canvas->CopyFrom(0, i * d, *tinted, RECT{0, 0, 28 * d, d});
    }
    PutSurface(*m_surfaces, MAP_SURFACE_COVERAGE, *canvas, kMagentaKey);
}

void KVWCMapWindow::LoadSpriteSheets(int night, int force)
{
    const int d = GetGeometry().d;
    // The sheets depend on night and cell size, so a call that changes neither returns early. Only
    // a force of exactly 1 reloads them regardless.
    if (force != 1 && night == m_nightSheets && d == m_loadedSize) {
        return;
    }
    m_nightSheets = static_cast<uint8_t>(night);
    m_loadedSize = d;
    if (m_viewState != nullptr) {
        m_viewState->SetNightSheets(night != 0);
    }
    const bool n = night != 0;
    LoadSheet(MAP_SURFACE_TERRAIN, SheetName("land%d_base", d, n, false).c_str(), kMagentaKey);
    // The coast mask is loaded only at size 48. At other sizes the surface is released, so that a
    // mask from an earlier size does not stay behind.
    if (d == 48) {
        LoadSheet(MAP_SURFACE_COAST, SheetName("hex_mask", 0, n, false).c_str(), kMagentaKey);
    } else {
        m_surfaces->ReleaseSurface(MAP_SURFACE_COAST);
    }
    ComposeOwnerRows(MAP_SURFACE_BUILDINGS, SheetName("land%d_build", d, n, false).c_str(), 27,
                     0, 2, true);
    // The marks are asked for without night or fog, so one version serves both day and night.
    ComposeMarkSheets(SheetName("land%d_mark", d, false, false).c_str());
    const std::string bridges = SheetName("bridge%d", d, n, false);
    // Bridges are not keyed: the camp-coloured row is copied alone, so it must hold the whole
    // picture.
    ComposeOwnerRows(MAP_SURFACE_BRIDGES, bridges.c_str(), 9, 0, 2, false);
    auto composeExtras = [&](int id, const std::string& file) {
        const std::unique_ptr<zkCBitmap> sheet = LoadPlain(DataFile(file));
        auto canvas = Canvas(9 * d, 2 * d, kMagentaKey);
        // Rows 4 and 5 lie just below the four rows that ComposeOwnerRows takes from the same
        // bridge file; they are copied without camp colours.
        canvas->CopyFrom(0, 0, *sheet, RECT{0, 4 * d, 9 * d, 6 * d});
        PutSurface(*m_surfaces, id, *canvas, kMagentaKey);
    };
    composeExtras(MAP_SURFACE_BRIDGE_EXTRAS, bridges);
    // From here the fog versions repeat the steps above with the same cell layout, so a change to
    // the layout of one set has to be made in the other.
    LoadSheet(MAP_SURFACE_TERRAIN_FOG, SheetName("land%d_base", d, n, true).c_str(), kMagentaKey);
    if (d == 48) {
        LoadSheet(MAP_SURFACE_COAST_FOG, SheetName("hex_mask", 0, n, true).c_str(), kMagentaKey);
    } else {
        m_surfaces->ReleaseSurface(MAP_SURFACE_COAST_FOG);
    }
    ComposeOwnerRows(MAP_SURFACE_BUILDINGS_FOG, SheetName("land%d_build", d, n, true).c_str(), 27,
                     0, 2, true);
    const std::string fogBridges = SheetName("bridge%d", d, n, true);
    ComposeOwnerRows(MAP_SURFACE_BRIDGES_FOG, fogBridges.c_str(), 9, 0, 2, false);
    composeExtras(MAP_SURFACE_BRIDGE_EXTRAS_FOG, fogBridges);
    LoadSheet(MAP_SURFACE_ROADS, SheetName("road_%d", d, n, false).c_str(), kMagentaKey);
    LoadSheet(MAP_SURFACE_BEACH, SheetName("beach%d", d, n, false).c_str(), kMagentaKey);
    LoadSheet(MAP_SURFACE_BEACH_FOG, SheetName("beach%d", d, n, true).c_str(), kMagentaKey);
    ComposeBorders(SheetName("border%d", d, false, false).c_str());
    ComposeMines();
    LoadSheet(MAP_SURFACE_HEX_MARKS, SheetName("markhex_%d", d, false, false).c_str(),
              kMagentaKey);
}

void KVWCMapWindow::LoadEffectSheets()
{
    const int d = GetGeometry().d;
    LoadSheet(MAP_SURFACE_EFFECTS, SheetName("effect_%d", d, false, false).c_str(), kMagentaKey);
    LoadSheet(MAP_SURFACE_LEVEL, SheetName("Lvicon_%d", d, false, false).c_str(), kMagentaKey);
    LoadSheet(MAP_SURFACE_CIVILIANS, SheetName("minkan%d", d, false, false).c_str(), kMagentaKey);
    // Only size 16 has a separate sheet for moved civilians; at other sizes the surface is
    // emptied, so nothing from size 16 remains.
    if (d == 16) {
        LoadSheet(MAP_SURFACE_CIVILIANS_MOVED, "minkan16_e.bmp", kMagentaKey);
    } else {
        m_surfaces->ReleaseSurface(MAP_SURFACE_CIVILIANS_MOVED);
    }
    LoadSheet(MAP_SURFACE_MEGABOMB, SheetName("megabomb_%d", d, false, false).c_str(),
              kMagentaKey);
    LoadSheet(MAP_SURFACE_SUPPLY, SheetName("hokyu%d", d, false, false).c_str(), kMagentaKey);
    LoadSheet(MAP_SURFACE_SUPPLY_BUILDINGS, SheetName("hokyu_build%d", d, false, false).c_str(),
              kMagentaKey);
    LoadSheet(MAP_SURFACE_PILLBOX, "tochika.bmp", kMagentaKey);
    // Forced, because night and size may both be unchanged and the early return would then skip
    // the reload. The night state last stored is kept.
    LoadSpriteSheets(m_nightSheets, 1);
}

void KVWCMapWindow::LoadInterceptSheets()
{
    // The coverage surface depends on the cell size, but LoadSpriteSheets and LoadEffectSheets do
    // not build it, so a new size needs this call as well.
    ComposeCoverage();
}

void KVWCMapWindow::LoadUnitSheets()
{
    KVWCGame* game = g_game;
    const int d = GetGeometry().d;
    // Everything is released up front because the steps below fill only some ids: size 16 has no
    // icons, and the icon loader passes over absent camps and missing files.
    m_surfaces->ReleaseSurface(MAP_SURFACE_UNITS);
    m_surfaces->ReleaseSurface(MAP_SURFACE_UNITS_MOVED);
    for (int id = MAP_SURFACE_ICONS_FIRST; id <= MAP_SURFACE_ICONS_LAST; ++id) {
        m_surfaces->ReleaseSurface(id);
    }
    if (d == 16) {
        for (const auto& [id, file] : {std::pair{MAP_SURFACE_UNITS, "unit16.bmp"},
                                       std::pair{MAP_SURFACE_UNITS_MOVED, "unit16_e.bmp"}}) {
            const std::string path = DataFile(file, DATA_PATH_UNIT);
            // Eight camps side by side, each 64 by 256 pixels, or 4 by 16 cells of 16. Unlike the
            // larger sizes, this fills the columns of all camps, whether they take part or not.
            auto canvas = Canvas(512, 256, kMagentaKey);
            for (int camp = 0; camp < 8; ++camp) {
                const std::unique_ptr<zkCBitmap> tinted = LoadTinted(path, camp + 4);
                canvas->CopyFrom(64 * camp, 0, *tinted, RECT{0, 0, 64, 256});
            }
            PutSurface(*m_surfaces, id, *canvas, kMagentaKey);
        }
        return;
    }
    // The symbol sheet also serves the weapons that have no picture icon.
    const std::string path = DataFile("unit" + std::to_string(d) + ".bmp", DATA_PATH_UNIT);
    auto canvas = Canvas(32 * d, 16 * d, kMagentaKey);
    for (int camp = 0; camp < 8; ++camp) {
        // A camp that takes no part leaves its columns magenta, yet the others keep their place:
        // camp 3 starts at cell column 12 whoever is playing.
        if (game->GetCamp(camp).participation != 0) {
            const std::unique_ptr<zkCBitmap> tinted = LoadTinted(path, camp + 4);
            canvas->CopyFrom(4 * d * camp, 0, *tinted, RECT{0, 0, 4 * d, 16 * d});
        }
    }
    PutSurface(*m_surfaces, MAP_SURFACE_UNITS, *canvas, kMagentaKey);
    if (game->settings.showUnitIcon != 0) {
        LoadIconSurfaces();
    }
}

// Fills one surface per camp and icon number. It does not release the ids it skips, so it relies
// on LoadUnitSheets having cleared the whole icon range before the call.
void KVWCMapWindow::LoadIconSurfaces()
{
    KVWCGame* game = g_game;
    const int d = GetGeometry().d;
    for (int camp = 0; camp < 8; ++camp) {
        if (game->GetCamp(camp).participation == 0) {
            continue;
        }
        for (int n = 1; n <= 99; ++n) {
            char name[32];
            // Each camp owns 99 consecutive ids and n counts from 1: camp 2 with n 5 gives
            // MAP_SURFACE_ICONS_FIRST + 202.
            const int id = MAP_SURFACE_ICONS_FIRST + 99 * camp + n - 1;
            std::snprintf(name, sizeof name, "unit%02d_%d.bmp", n, d == 48 ? 2 : 1);
            std::string path = DataFile(name, DATA_PATH_MUNIT);
            if (!FileExists(path.c_str())) {
                // Below size 48 the name tried was already the "_1" file, so there is nothing left
                // to fall back on and the id stays empty.
                if (d != 48) {
                    continue;
                }
                std::snprintf(name, sizeof name, "unit%02d_1.bmp", n);
                path = DataFile(name, DATA_PATH_MUNIT);
                if (!FileExists(path.c_str())) {
                    continue;
                }
                // The 32-pixel cells, widened into 48-pixel cells.
                const std::unique_ptr<zkCBitmap> small = LoadTinted(path, camp + 4);
                int width = 0;
                int height = 0;
                small->GetSize(width, height);
                // Whole cells only: a sheet 100 pixels wide gives 3, and the last 4 pixels are
                // dropped. A sheet narrower than 32 gives 0, and the canvas is then a single blank
                // cell.
                const int count = width / 32;
                auto canvas = Canvas(std::max(1, count) * 48, 48, kMagentaKey);
                for (int k = 0; k < count; ++k) {
                    // The icons are centred, not scaled: (48 - 32) / 2 leaves a magenta margin of
                    // 8 pixels on each side. Icon 2 goes from x 64 in the sheet to x 104.
                    canvas->CopyFrom(48 * k + 8, 8, *small, RECT{32 * k, 0, 32 * k + 32, 32});
                }
                PutSurface(*m_surfaces, id, *canvas, kMagentaKey);
                continue;
            }
            const std::unique_ptr<zkCBitmap> icons = LoadTinted(path, camp + 4);
            // A file found under the first name is used whole, so the surface takes the width and
            // height of the picture itself.
            PutSurface(*m_surfaces, id, *icons, kMagentaKey);
        }
    }
}
