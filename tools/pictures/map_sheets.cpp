/// @file
/// The map sheets.
#include "tools/pictures/map_sheets.h"

#include <algorithm>
#include <map>
#include <memory>

#include "data/picture_layout.h"
#include "tools/pictures/building_art.h"
#include "tools/pictures/canvas.h"
#include "tools/pictures/hexgeom.h"
#include "tools/pictures/marks_art.h"
#include "tools/pictures/terrain_art.h"
#include "tools/pictures/unit_art.h"

namespace wgpic {

namespace {

// Passed as the last argument to the canvases of the sheets and strips. TerrainColour passes 2
// instead, as its picture is only averaged and not handed out.
constexpr int kSamples = 4;

/// Day, night, fog and fog by night, in this order.
const Light kLights[4] = {
    {false, false, false}, {true, false, false}, {false, true, false}, {true, true, false}};

// The light comes in by value, so setting keepHue changes a copy and the entries of kLights stay
// as they are.
Light Recoloured(Light light)
{
    light.keepHue = true;
    return light;
}

/// Four versions of one sheet.
struct LitSheet {
    // Indexed like kLights: bit 0 of the index is night and bit 1 is fog, so images[3] is fog by
    // night. Versions, TransitionSheet and RoadSheet rely on the same order, and a change to
    // kLights has to be carried into all of them.
    std::vector<Image> images;
    // All four images start filled with the key colour, so a cell that is never drawn stays
    // transparent by key.
    LitSheet(int width, int height) : images(4, Image(width, height, kMagenta)) { }
    // Draw once, light four times: the same canvas is resolved to the same place of each image. x
    // and y are pixels, so callers multiply the cell's column and row by the cell size first.
    void Resolve(const Canvas& canvas, int x, int y, bool recoloured = false, Colour key = kMagenta)
    {
        for (int i = 0; i < 4; ++i) {
            canvas.Resolve(images[i], x, y, recoloured ? Recoloured(kLights[i]) : kLights[i], key);
        }
    }
};

/// The owner's parts of a picture: the camp-inked picture where the mask shows, else the key.
void ResolveOverlay(const Canvas& camp, const Canvas& mask, Image& image, int x, int y,
                    const Light& light)
{
    // Both buffers are cell-sized and local, so the mask can be read before anything reaches the
    // sheet. The loop runs over the size of camp; mask has to be the same size.
    Image colour(camp.Width(), camp.Height());
    Image where(mask.Width(), mask.Height());
    camp.Resolve(colour, 0, 0, Recoloured(light), Image::kNoKey);
    // The mask is resolved in the default light, not in the light of the sheet. Night or fog would
    // shift its values and move the threshold below.
    mask.Resolve(where, 0, 0, {}, Image::kNoKey);
    for (int j = 0; j < camp.Height(); ++j) {
        for (int i = 0; i < camp.Width(); ++i) {
            // Only the lowest byte of the mask pixel is tested, and the cut is hard: 127 gives the
            // key and 128 gives the camp colour. No pixel is blended with the key, which would
            // leave a magenta fringe.
            const bool owned = (where.Get(i, j) & 0xFF) >= 128;
            // Each pixel of the cell is written, so whatever the sheet held there before is
            // replaced, by the key too.
            image.Set(x + i, y + j, owned ? colour.Get(i, j) : kMagenta);
        }
    }
}

// Pairs each lit image with its file name. The stem holds a %d and goes to MapSheetName along with
// the size; the images are copied, so the sheet stays usable afterwards.
std::vector<Picture> Versions(const std::string& stem, int size, const LitSheet& sheet,
                              bool palettised, const std::string& folder = "qvbmp")
{
    std::vector<Picture> out;
    for (int i = 0; i < 4; ++i) {
        out.push_back({folder, MapSheetName(stem.c_str(), size, (i & 1) != 0, (i & 2) != 0),
                       sheet.images[i], palettised});
    }
    return out;
}

// Looks a record up by its position in the table and returns null for a negative or too large
// number. The sheets place a row by its record field instead, so the two agree only while each
// row's record equals its index. The pointer is valid as long as the terrain vector is not
// changed.
const TerrainRow* FindStyle(const ArtTables& tables, int record)
{
    return record >= 0 && record < static_cast<int>(tables.terrain.size()) ? &tables.terrain[record]
                                                                           : nullptr;
}

/// The terrain record whose picture is column @p column of the building sheets.
int BuildingRecordOfColumn(int column)
{
    // Column 0 holds kFirstBuildingRecord. The result can pass the last building record, as the
    // sheet has further columns; BuildingSheet checks for that.
    return column + kFirstBuildingRecord;
}

/// The plain picture of a terrain record, with its ground.
void DrawTerrainRecord(Canvas& canvas, float d, const std::string& style)
{
    // The drawers are tried in a fixed order: building, temporary bridge, terrain. Their return
    // value says whether they knew the style, and the first one that did ends the search.
    if (DrawBuilding(canvas, d, style, Ink::Plain, false, true)) {
        // The deck is laid over what DrawBuilding has already put on the canvas, so it has to come
        // second.
        if (style == "橋") {
            DrawBridgeDeck(canvas, d, 2, Ink::Plain, false, false);
        }
        return;
    }
    // The temporary bridge brings its own ground: water first, then the deck over it.
    if (style == "仮設橋") {
        DrawWater(canvas, d, 0.3f);
        DrawBridgeDeck(canvas, d, 2, Ink::Plain, false, true);
        return;
    }
    // When no drawer knows the style, the cell gets the picture of 平地 instead of staying empty.
    if (!DrawTerrain(canvas, d, style)) {
        DrawTerrain(canvas, d, "平地");
    }
}

// ---------------------------------------------------------------------------------------------

std::vector<Picture> TerrainSheet(const ArtTables& tables, int d)
{
    // One column per table row. A row is placed at its record number times d, so the records have
    // to lie between 0 and the row count less one.
    const int columns = static_cast<int>(tables.terrain.size());
    LitSheet sheet(columns * d, kTerrainSheetRows * d);
    for (const TerrainRow& row : tables.terrain) {
        Canvas canvas(d, d, kSamples);
        DrawTerrainRecord(canvas, static_cast<float>(d), row.style);
        const int x = row.record * d;
        sheet.Resolve(canvas, x, kTerrainRowPlain * d);
        // The frame is added to the canvas that has just been resolved. The plain row must be
        // written first, because the frame can't be taken off again.
        DrawHexFrame(canvas, static_cast<float>(d));
        sheet.Resolve(canvas, x, kTerrainRowFramed * d);
    }
    return Versions("land%d_base", d, sheet, false);
}

// Terrain records run across and the six sides run down, at the single size kTransitionSize. Hence
// MapSheetJobs adds this sheet once, outside its loop over the hex sizes.
std::vector<Picture> TransitionSheet(const ArtTables& tables)
{
    const int d = kTransitionSize;
    const int columns = static_cast<int>(tables.terrain.size());
    LitSheet sheet(columns * d, 6 * d);
    for (const TerrainRow& row : tables.terrain) {
        // Group 0 has no transitions, so the whole column of such a record keeps the key colour.
        if (TerrainTransitionGroup(row.record) == 0) {
            continue;
        }
        for (int side = 0; side < 6; ++side) {
            Canvas canvas(d, d, kSamples);
            // A false result means that nothing was drawn for this side, and its cell is left as
            // key.
            if (DrawTransition(canvas, static_cast<float>(d), row.style, side)) {
                sheet.Resolve(canvas, row.record * d, side * d);
            }
        }
    }
    // Built by hand and not through Versions, because these names come from HexMaskSheetName and
    // carry no size. The bits of i mean the same as there.
    std::vector<Picture> out;
    for (int i = 0; i < 4; ++i) {
        out.push_back(
            {"qvbmp", HexMaskSheetName((i & 1) != 0, (i & 2) != 0), sheet.images[i], false});
    }
    return out;
}

/// A building (or bridge) column in its four rows.
void BuildingColumn(LitSheet& sheet, int d, int column, const std::string& style)
{
    const float fd = static_cast<float>(d);
    // Each pass fills two rows, the plain picture and the owner's overlay: the first pass for the
    // intact state, the second for the destroyed one.
    for (int destroyed = 0; destroyed < 2; ++destroyed) {
        const int plainRow = destroyed ? kBuildingRowDestroyed : kBuildingRowPlain;
        const int ownedRow = destroyed ? kBuildingRowDestroyedOwned : kBuildingRowOwned;
        Canvas plain(d, d, kSamples), camp(d, d, kSamples), mask(d, d, kSamples);
        if (column < kFirstBuildingRecord && style == "__bridge") {
            // Columns 19-26: whole bridges of shapes 1-8 for the 16-pixel icons.
            const int shape = column - 18;
            // Only the plain canvas gets the water, and it gets it before the deck. Camp and mask
            // hold the deck alone, so the overlay recolours the bridge and not the river.
            DrawBridgeWater(plain, fd, destroyed != 0);
            DrawBridgeDeck(plain, fd, shape, Ink::Plain, destroyed != 0, false);
            DrawBridgeDeck(camp, fd, shape, Ink::Camp, destroyed != 0, false);
            DrawBridgeDeck(mask, fd, shape, Ink::Mask, destroyed != 0, false);
        } else {
            // The same drawing in three inks. Style and destroyed flag must be equal in all three,
            // since ResolveOverlay compares mask and camp pixel by pixel and the result is laid
            // over the plain picture.
            DrawBuilding(plain, fd, style, Ink::Plain, destroyed != 0, true);
            DrawBuilding(camp, fd, style, Ink::Camp, destroyed != 0, true);
            DrawBuilding(mask, fd, style, Ink::Mask, destroyed != 0, true);
        }
        sheet.Resolve(plain, column * d, plainRow * d, true);
        // LitSheet::Resolve takes one canvas, while the overlay needs camp and mask together, so
        // the four lights are walked through here.
        for (int i = 0; i < 4; ++i) {
            ResolveOverlay(camp, mask, sheet.images[i], column * d, ownedRow * d, kLights[i]);
        }
    }
}

std::vector<Picture> BuildingSheet(const ArtTables& tables, int d)
{
    LitSheet sheet(kBuildingSheetColumns * d, kBuildingSheetRows * d);
    for (int column = 0; column < kBuildingSheetColumns; ++column) {
        const int record = BuildingRecordOfColumn(column);
        // A column beyond the last building record, or a record that the table lacks, gives null
        // and is passed on as "__bridge".
        const TerrainRow* row = record <= kLastBuildingRecord ? FindStyle(tables, record) : nullptr;
        BuildingColumn(sheet, d, column, row != nullptr ? row->style : "__bridge");
    }
    return Versions("land%d_build", d, sheet, true);
}

// One column per shape. Unlike the building sheet, the owned rows come from a single canvas in
// Ink::Owned, without a mask and ResolveOverlay.
std::vector<Picture> BridgeSheet(int d)
{
    const float fd = static_cast<float>(d);
    LitSheet sheet(kBridgeSheetColumns * d, kBridgeSheetRows * d);
    for (int shape = 0; shape < kBridgeShapeCount; ++shape) {
        const int x = shape * d;
        for (int destroyed = 0; destroyed < 2; ++destroyed) {
            Canvas plain(d, d, kSamples), owned(d, d, kSamples);
            DrawBridgeDeck(plain, fd, shape, Ink::Plain, destroyed != 0, false);
            DrawBridgeDeck(owned, fd, shape, Ink::Owned, destroyed != 0, false);
            sheet.Resolve(plain, x, (destroyed ? kBridgeRowDestroyed : kBridgeRowPlain) * d, true);
            sheet.Resolve(owned, x, (destroyed ? kBridgeRowDestroyedOwned : kBridgeRowOwned) * d,
                          true);
        }
        // The temporary bridge has no destroyed and no owned row, only a plain and a framed one.
        // The frame goes on after the plain row is resolved, as in TerrainSheet.
        Canvas pontoon(d, d, kSamples);
        DrawBridgeDeck(pontoon, fd, shape, Ink::Plain, false, true);
        sheet.Resolve(pontoon, x, kBridgeRowTemporary * d, true);
        DrawHexFrame(pontoon, fd);
        sheet.Resolve(pontoon, x, kBridgeRowTemporaryFramed * d, true);
    }
    return Versions("bridge%d", d, sheet, true);
}

// A single daylight picture with four rows: buildings in row 0 with their owner's overlay in row
// 1, bridges in row 2 with theirs in row 3. The drawings are made without ground, to be laid over
// another picture.
std::vector<Picture> MarkSheet(const ArtTables& tables, int d)
{
    const float fd = static_cast<float>(d);
    Image image(kMarkSheetColumns * d, kMarkSheetRows * d, kMagenta);
    const Light day;
    for (int record = kFirstBuildingRecord; record <= kLastBuildingRecord; ++record) {
        const int cell = BuildingMarkCell(record);
        const TerrainRow* row = FindStyle(tables, record);
        // BuildingMarkCell gives a negative number for a record without a mark; multiplied by d it
        // would point left of the image.
        if (cell < 0 || row == nullptr) {
            continue;
        }
        Canvas plain(d, d, kSamples), camp(d, d, kSamples), mask(d, d, kSamples);
        DrawBuilding(plain, fd, row->style, Ink::Plain, false, false);
        DrawBuilding(camp, fd, row->style, Ink::Camp, false, false);
        DrawBuilding(mask, fd, row->style, Ink::Mask, false, false);
        plain.Resolve(image, cell * d, 0, Recoloured(day));
        ResolveOverlay(camp, mask, image, cell * d, d, day);
    }
    // The pillbox, trenches and ruins over a picture.
    {
        Canvas pillbox(d, d, kSamples);
        DrawTerrain(pillbox, fd, "トーチカ");
        // Keeps only what lies deeper in the hex than 12% of its size, 3.84 pixels at size 32, so
        // that the ground near the outline is cut away and doesn't cover the picture beneath.
        pillbox.Clip(
            [&](float x, float y) { return HexEdgeDistance(x, y, fd) > fd * 0.12f ? 1.0f : 0.0f; });
        pillbox.Resolve(image, kMarkPillboxCell * d, 0, Recoloured(day));
    }
    for (int shape = 0; shape < kBridgeShapeCount; ++shape) {
        Canvas plain(d, d, kSamples), camp(d, d, kSamples), mask(d, d, kSamples),
            pontoon(d, d, kSamples);
        DrawBridgeDeck(plain, fd, shape, Ink::Plain, false, false);
        DrawBridgeDeck(camp, fd, shape, Ink::Camp, false, false);
        DrawBridgeDeck(mask, fd, shape, Ink::Mask, false, false);
        DrawBridgeDeck(pontoon, fd, shape, Ink::Plain, false, true);
        plain.Resolve(image, shape * d, 2 * d, Recoloured(day));
        ResolveOverlay(camp, mask, image, shape * d, 3 * d, day);
        // The temporary bridges share row 2 with the plain decks, starting at cell 9. Shape 0
        // lands in cell 9, so there may be at most nine shapes before the two groups collide.
        pontoon.Resolve(image, (9 + shape) * d, 2 * d, Recoloured(day));
    }
    return {{"qvbmp", MapSheetName("land%d_mark", d, false, false), image, true}};
}

// The column is the side mask itself, so a road or river is found by using its mask as cell
// number. Two files come out, day and night, each with its fogged cells inside.
std::vector<Picture> RoadSheet(int d)
{
    const float fd = static_cast<float>(d);
    Image day(kSideMaskCells * d, kRoadSheetRows * d, kMagenta);
    // Copied while the day image is still blank, which gives the night image the same size and key
    // background.
    Image night = day;
    // Starts at 1, because mask 0 joins no side; column 0 stays key.
    for (int mask = 1; mask < kSideMaskCells; ++mask) {
        const int x = mask * d;
        // Gathers each finished canvas with its row number, so that one loop below can light all
        // of them the same way.
        std::vector<std::pair<int, Canvas>> cells;
        {
            Canvas road(d, d, kSamples);
            DrawRoad(road, fd, mask, false);
            cells.emplace_back(kRoadRowRoad, road);
            Canvas stubs(d, d, kSamples);
            DrawRoad(stubs, fd, mask, true);
            cells.emplace_back(kRoadRowBuildingRoad, stubs);
        }
        // The kinds take three consecutive rows from kRoadRowRiver on, and their framed versions
        // three from kRoadRowRiverFramed on. A further kind would need room in both groups.
        for (int kind = 0; kind < 3; ++kind) {
            Canvas river(d, d, kSamples);
            DrawRiver(river, fd, mask, kind);
            cells.emplace_back(kRoadRowRiver + kind, river);
            Canvas framed(d, d, kSamples);
            DrawRiver(framed, fd, mask, kind, true);
            cells.emplace_back(kRoadRowRiverFramed + kind, framed);
        }
        for (auto& [row, canvas] : cells) {
            // Fog is not a separate file here: the fogged copy lies kRoadRowFog rows further down
            // in the same image.
            for (int fog = 0; fog < 2; ++fog) {
                const int y = (row + (fog ? kRoadRowFog : 0)) * d;
                // kLights 0 and 2 are day and fog for the day file, 1 and 3 are night and fog by
                // night for the night file.
                canvas.Resolve(day, x, y, kLights[fog ? 2 : 0]);
                canvas.Resolve(night, x, y, kLights[fog ? 3 : 1]);
            }
        }
    }
    return {{"qvbmp", MapSheetName("road_%d", d, false, false), day, false},
            {"qvbmp", MapSheetName("road_%d", d, true, false), night, false}};
}

} // namespace

namespace {

// One row with a cell per side, in the four lights. The shore is drawn on an empty canvas, so what
// DrawShore leaves out remains key.
std::vector<Picture> BeachSheet(int d)
{
    LitSheet sheet(kBeachCells * d, d);
    for (int side = 0; side < kBeachCells; ++side) {
        Canvas canvas(d, d, kSamples);
        DrawShore(canvas, static_cast<float>(d), side);
        sheet.Resolve(canvas, side * d, 0);
    }
    return Versions("beach%d", d, sheet, false);
}

// Both pictures are resolved in the default light only, so there is one version of each for day,
// night and fog.
std::vector<Picture> SupplySheets(int d)
{
    const float fd = static_cast<float>(d);
    Image lines(kSideMaskCells * d, kSupplyRows * d, kMagenta);
    // Column is the mask of connected sides, with column 0 left empty; row 0 is the normal line
    // and row 1 the faint one.
    for (int mask = 1; mask < kSideMaskCells; ++mask) {
        for (int faint = 0; faint < 2; ++faint) {
            Canvas canvas(d, d, kSamples);
            DrawSupplyLine(canvas, fd, mask, faint != 0);
            canvas.Resolve(lines, mask * d, faint * d);
        }
    }
    Image points(kSupplyBuildingCells * d, d, kMagenta);
    for (int cell = 0; cell < kSupplyBuildingCells; ++cell) {
        Canvas canvas(d, d, kSamples);
        DrawSupplyPoint(canvas, fd, cell);
        canvas.Resolve(points, cell * d, 0);
    }
    return {{"qvbmp", "hokyu" + std::to_string(d) + ".bmp", lines, false},
            {"qvbmp", "hokyu_build" + std::to_string(d) + ".bmp", points, false}};
}

// Four strips in daylight only. Each cell has a canvas of its own, so smoke or glow that runs over
// the edge is cut off and can't reach the neighbouring cell.
std::vector<Picture> MarkAndEffectSheets(int d)
{
    const float fd = static_cast<float>(d);
    Image marks(kMarkHexCells * d, d, kMagenta);
    for (int cell = 0; cell < kMarkHexCells; ++cell) {
        Canvas canvas(d, d, kSamples);
        DrawHexMark(canvas, fd, cell);
        canvas.Resolve(marks, cell * d, 0);
    }
    Image effects(kEffectColumns * d, kEffectRows * d, kMagenta);
    for (int row = 0; row < kEffectRows; ++row) {
        for (int column = 0; column < kEffectColumns; ++column) {
            Canvas canvas(d, d, kSamples);
            DrawEffect(canvas, fd, column, row);
            canvas.Resolve(effects, column * d, row * d);
        }
    }
    Image blast(8 * d, d, kMagenta);
    // Eight frames, numbered 0 to 7. DrawBlast divides the frame by 7 to get its progress, so a
    // different count has to be changed there as well.
    for (int frame = 0; frame < 8; ++frame) {
        Canvas canvas(d, d, kSamples);
        DrawBlast(canvas, fd, frame);
        canvas.Resolve(blast, frame * d, 0);
    }
    Image level(2 * d, d, kMagenta);
    for (int up = 0; up < 2; ++up) {
        Canvas canvas(d, d, kSamples);
        // The loop variable counts cells: cell 0 gets the arrow up, cell 1 the arrow down.
        DrawLevelArrow(canvas, fd, up == 0);
        canvas.Resolve(level, up * d, 0);
    }
    const std::string n = std::to_string(d);
    return {{"qvbmp", "markhex_" + n + ".bmp", marks, false},
            {"qvbmp", "effect_" + n + ".bmp", effects, false},
            {"qvbmp", "megabomb_" + n + ".bmp", blast, false},
            {"qvbmp", "Lvicon_" + n + ".bmp", level, false}};
}

std::vector<Picture> BorderAndCoverageSheets(int d)
{
    const float fd = static_cast<float>(d);
    Image border(6 * d, kBorderRows * d, kMagenta);
    for (int field = 0; field < kBorderRows; ++field) {
        for (int side = 0; side < 6; ++side) {
            Canvas canvas(d, d, kSamples);
            DrawBorderEdge(canvas, fd, side, field);
            // Default light with keepHue set: the field edges are drawn for recolouring, and the
            // file is palettised.
            canvas.Resolve(border, side * d, field * d, Recoloured({}));
        }
    }
    std::vector<Picture> out = {{"qvbmp", "border" + std::to_string(d) + ".bmp", border, true}};
    // Files 1 and 2 are drawn alike without the ECM pattern, and files 3 and 4 alike with it. They
    // differ only in their names.
    for (int file = 1; file <= 4; ++file) {
        Image cells(kCoverageCells * d, d, kMagenta);
        for (int cell = 0; cell < kCoverageCells; ++cell) {
            Canvas canvas(d, d, kSamples);
            DrawCoverage(canvas, fd, cell, file >= 3);
            canvas.Resolve(cells, cell * d, 0, Recoloured({}));
        }
        out.push_back({"qvbmp", "ecmint" + std::to_string(d) + "_" + std::to_string(file) + ".bmp",
                       cells, true});
    }
    return out;
}

// Searches by icon number and not by position, so the table may have gaps and any order. The first
// match wins when a number occurs twice; null means that there is no such icon.
const UnitIconRow* FindIcon(const ArtTables& tables, int icon)
{
    for (const UnitIconRow& row : tables.units) {
        if (row.icon == icon) {
            return &row;
        }
    }
    return nullptr;
}

/// Icons 0-63 with @p look, each drawn at @p place(icon) of a picture of @p width × @p height.
template <class Place>
Image Icons(const ArtTables& tables, int d, const IconLook& look, int width, int height,
            Place place)
{
    // An icon without a table row is skipped and its place stays key, so the other icons keep
    // their positions.
    Image image(width, height, kMagenta);
    for (int icon = 0; icon < kUnitIconCount; ++icon) {
        const UnitIconRow* row = FindIcon(tables, icon);
        if (row == nullptr) {
            continue;
        }
        Canvas canvas(d, d, kSamples);
        DrawUnit(canvas, static_cast<float>(d), row->glyph, PlateOfName(row->plate), look);
        // Place works in float, but the callers build it from whole pixels, so the casts below
        // lose nothing.
        const Point at = place(icon);
        canvas.Resolve(image, static_cast<int>(at.x), static_cast<int>(at.y));
    }
    return image;
}

/// A 4 × 16 unit sheet of cells of @p d.
Image UnitSheet(const ArtTables& tables, int d, const IconLook& look)
{
    // Icons run down the columns. Icon 17 at size 32 gives 17 / 16 = 1 and 17 % 16 = 1, so its
    // cell starts at (32, 32). The division must stay a whole-number one and come before the
    // multiplication.
    return Icons(tables, d, look, kUnitSheetColumns * d, kUnitSheetRows * d, [d](int icon) {
        return Point{static_cast<float>(icon / kUnitSheetRows * d),
                     static_cast<float>(icon % kUnitSheetRows * d)};
    });
}

/// A row of unit pictures: cell k of sheet 1 is icon k.
Image UnitPictures(const ArtTables& tables, int d)
{
    IconLook look;
    look.picture = true;
    return Icons(tables, d, look, kUnitIconCount * d, d, [d](int icon) {
        return Point{static_cast<float>(icon * d), 0};
    });
}

/// Civilians: cell c - 100, row 0 the symbol, row 1 the picture.
Image CivilianSheet(const ArtTables& tables, int d, bool moved)
{
    Image image(kCivilianCells * d, 2 * d, kMagenta);
    for (int cell = 0; cell < kCivilianCells; ++cell) {
        // Civilians share the table with the troops; their icon numbers start at 100, beyond the
        // range that Icons walks through.
        const UnitIconRow* row = FindIcon(tables, 100 + cell);
        if (row == nullptr) {
            continue;
        }
        for (int picture = 0; picture < 2; ++picture) {
            IconLook look;
            look.moved = moved;
            look.picture = picture != 0;
            Canvas canvas(d, d, kSamples);
            DrawUnit(canvas, static_cast<float>(d), row->glyph, PlateOfName(row->plate), look);
            canvas.Resolve(image, cell * d, picture * d);
        }
    }
    return image;
}

// The set of files depends on the size. Size 16 adds the sheets of moved units and civilians; the
// larger sizes add a second copy of the unit sheet and the row of unit pictures.
std::vector<Picture> UnitSheets(const ArtTables& tables, int d)
{
    std::vector<Picture> out;
    const std::string n = std::to_string(d);
    // Drawn once and reused, because the larger sizes write the same image to two folders.
    const Image icons = UnitSheet(tables, d, {});
    out.push_back({"qvunit", "unit" + n + ".bmp", icons, true});
    if (d == 16) {
        IconLook moved;
        moved.moved = true;
        out.push_back({"qvunit", "unit16_e.bmp", UnitSheet(tables, d, moved), true});
        out.push_back({"qvbmp", "minkan16_e.bmp", CivilianSheet(tables, d, true), false});
    } else {
        // The cell and unit drawing and the colour dialog read these from the bitmap folder.
        out.push_back({"qvbmp", "unit" + n + ".bmp", icons, true});
        // The names carry a running number and not the size: 32 gives 1, and the remaining size
        // gives 2.
        out.push_back(
            {"qvmunit", d == 32 ? "unit01_1.bmp" : "unit01_2.bmp", UnitPictures(tables, d), true});
    }
    out.push_back({"qvbmp", "minkan" + n + ".bmp", CivilianSheet(tables, d, false), false});
    return out;
}

/// One cell per hex size, one under the other (16 at y 0, 32 at y 16, 48 at y 48).
template <class Draw> Image PerSize(int cells, Colour background, Draw draw)
{
    // Wide enough for the given number of cells at the largest size. Smaller cells are packed to
    // the left, and the rest of their band keeps the background.
    Image image(cells * kHexSheetWidth, kHexSheetHeight, background);
    for (int size : kHexSizes) {
        for (int cell = 0; cell < cells; ++cell) {
            // Draw receives the top left pixel of the cell, its size and its number. Cell 2 of
            // size 32 starts at x 64, y 16. It must keep inside that square, as it writes into the
            // shared image.
            draw(image, cell * size, HexSheetRow(size), size, cell);
        }
    }
    return image;
}

// Pictures whose names carry no hex size. Those made by PerSize, the explosions and the mines hold
// all sizes in one file, so this job runs once.
std::vector<Picture> FixedSheets()
{
    std::vector<Picture> out;
    out.push_back({"qvbmp", "hexframe.bmp",
                   PerSize(1, kMagenta,
                           [](Image& image, int x, int y, int d, int) {
                               Canvas canvas(d, d, kSamples);
                               DrawHexFrame(canvas, static_cast<float>(d));
                               canvas.Resolve(image, x, y);
                           }),
                   false});
    out.push_back(
        {"qvbmp", "hexmask.bmp",
         PerSize(1, kMagenta,
                 [](Image& image, int x, int y, int d, int) {
                     for (int j = 0; j < d; ++j) {
                         for (int i = 0; i < d; ++i) {
                             // Tested at the pixel's centre, hence the added 0.5. Inside pixels
                             // turn black and the others stay key; there is no smoothing, so the
                             // edge is exact.
                             if (InHex(i + 0.5f, j + 0.5f, static_cast<float>(d), 0.35f)) {
                                 image.Set(x + i, y + j, 0x000000);
                             }
                         }
                     }
                 }),
         false});
    out.push_back({"qvbmp", "bridgemask.bmp",
                   PerSize(kBridgeMaskCells, 0x0000FF,
                           [](Image& image, int x, int y, int d, int cell) {
                               const float fd = static_cast<float>(d);
                               // Cell 0 is not a bridge and has to return before the deck is
                               // drawn, where cell - 1 would give shape -1.
                               if (cell == 0) {
                                   // Under production: a dark screen over the troop.
                                   for (int j = 0; j < d; ++j) {
                                       for (int i = 0; i < d; ++i) {
                                           // Every other pixel inside the hex is set; the ones
                                           // between keep the sheet's background of 0x0000FF.
                                           if (Checker(i + 0.5f, j + 0.5f, 2) &&
                                               InHex(i + 0.5f, j + 0.5f, fd)) {
                                               image.Set(x + i, y + j, 0x202428);
                                           }
                                       }
                                   }
                                   return;
                               }
                               // The deck stays (the key), the rest of the bridge cell is wiped.
                               Canvas deck(d, d, kSamples);
                               // Cell 1 holds shape 0, so the shape is one less than the cell.
                               DrawBridgeDeck(deck, fd, cell - 1, Ink::Mask, false, false);
                               Image where(d, d);
                               deck.Resolve(where, 0, 0, {}, kMagenta);
                               for (int j = 0; j < d; ++j) {
                                   for (int i = 0; i < d; ++i) {
                                       image.Set(x + i, y + j,
                                                 where.Get(i, j) == kMagenta ? kMagenta : 0x0000FF);
                                   }
                               }
                           }),
                   false});
    out.push_back({"qvbmp", "tochika.bmp",
                   PerSize(kPillboxCells, kMagenta,
                           [](Image& image, int x, int y, int d, int cell) {
                               Canvas canvas(d, d, kSamples);
                               const float fd = static_cast<float>(d);
                               DrawTerrain(canvas, fd, "トーチカ");
                               // The same 12% cut at the outline as for the pillbox in MarkSheet,
                               // so both pictures show the same part of the hex.
                               canvas.Clip([&](float px, float py) {
                                   return HexEdgeDistance(px, py, fd) > fd * 0.12f ? 1.0f : 0.0f;
                               });
                               // Cell 1 is a thinned pillbox: a second clip removes the pixels
                               // whose random value is 0.3 or less. The coordinates are cut to
                               // whole numbers, so all samples of one pixel agree and it goes or
                               // stays as a whole.
                               if (cell == 1) {
                                   canvas.Clip([&](float px, float py) {
                                       return Random01(static_cast<uint32_t>(px),
                                                       static_cast<uint32_t>(py), 9) > 0.3f
                                                  ? 1.0f
                                                  : 0.0f;
                                   });
                               }
                               canvas.Resolve(image, x, y);
                           }),
                   false});
    {
        // Explosions: hits and destructions at every size (see the map animations).
        Image bomb(384, 176, kMagenta);
        // Places eight frames side by side from x0 on, in the image captured by reference.
        auto strip = [&](int d, int x0, int y0, bool big) {
            for (int frame = 0; frame < 8; ++frame) {
                Canvas canvas(d, d, kSamples);
                DrawExplosion(canvas, static_cast<float>(d), frame, big);
                canvas.Resolve(bomb, x0 + frame * d, y0);
            }
        };
        // The strips fill 384 × 176 without overlap. Those of size 16 are 128 wide and share the
        // row at y 64; those of size 48 need the full width, 8 × 48 = 384, and the last one ends
        // at 128 + 48 = 176.
        strip(32, 0, 0, false);
        strip(32, 0, 32, true);
        strip(16, 0, 64, false);
        strip(16, 128, 64, true);
        strip(48, 0, 80, false);
        strip(48, 0, 128, true);
        out.push_back({"qvbmp", "bomb.bmp", bomb, false});
    }
    {
        Image seisan(12, 12, kMagenta);
        Canvas canvas(12, 12, kSamples);
        DrawProductionMark(canvas);
        canvas.Resolve(seisan, 0, 0);
        out.push_back({"qvbmp", "seisan.bmp", seisan, false});
    }
    {
        // All mines lie in one row, land then sea for each size. The width is 2 × (16 + 32 + 48) =
        // 192, and MineSheetX has to leave room for two cells per size.
        Image jirai(192, 48, kMagenta);
        for (int size : kHexSizes) {
            for (int sea = 0; sea < 2; ++sea) {
                Canvas canvas(size, size, kSamples);
                DrawMine(canvas, static_cast<float>(size), sea != 0);
                canvas.Resolve(jirai, MineSheetX(size) + sea * size, 0);
            }
        }
        out.push_back({"qvbmp", "jirai.bmp", jirai, false});
    }
    {
        // Layer marks: very high, high, low altitude, ground, sea surface, under the sea.
        static const Colour kLayers[6] = {0xFFFFFF, 0xA8D8FF, 0x60C8E8,
                                          0xB09060, 0x3870D8, 0x1C2C70};
        // Two rows of six marks: 4-pixel marks at y 0 and 5-pixel marks at y 4. The second row
        // sets the width, 6 × 5 = 30, and the height is 4 + 5 = 9.
        Image layers(30, 9, 0x000000);
        for (int i = 0; i < 6; ++i) {
            layers.Fill(4 * i, 0, 4, 4, 0x101010);
            // Set in by one pixel on each side, which leaves the dark square beneath visible as a
            // frame.
            layers.Fill(4 * i + 1, 1, 2, 2, kLayers[i]);
            layers.Fill(5 * i, 4, 5, 5, 0x101010);
            layers.Fill(5 * i + 1, 5, 3, 3, kLayers[i]);
        }
        out.push_back({"qvbmp", "maplayer.bmp", layers, false});
    }
    {
        // The colour dialog's picture of an interception or ECM area.
        Image ecmcc(48, 48, kMagenta);
        // Both coverage cells go on one canvas and the glyph goes on last, so that the stipple and
        // edges don't cover it.
        Canvas canvas(48, 48, kSamples);
        DrawCoverage(canvas, 48, 19, false);
        DrawCoverage(canvas, 48, 20, false);
        DrawGlyph(canvas, 8, 8, 32, "レーダー車", false);
        canvas.Resolve(ecmcc, 0, 0, Recoloured({}));
        out.push_back({"qvbmp", "ecmcc.bmp", ecmcc, true});
    }
    return out;
}

} // namespace

// Draws the record afresh at 48 pixels in daylight and averages it per channel. An unknown record
// gives middle grey, not an error.
Colour TerrainColour(const ArtTables& tables, int record)
{
    const TerrainRow* row = FindStyle(tables, record);
    if (row == nullptr) {
        return 0x808080;
    }
    const int d = 48;
    Canvas canvas(d, d, 2);
    DrawTerrainRecord(canvas, static_cast<float>(d), row->style);
    Image image(d, d, kMagenta);
    canvas.Resolve(image, 0, 0);
    long sum[3] = {0, 0, 0}, n = 0;
    for (int y = 0; y < d; ++y) {
        for (int x = 0; x < d; ++x) {
            const Colour c = image.Get(x, y);
            // Pixels outside the picture are key and must not count; magenta would otherwise tint
            // the average.
            if (c == kMagenta) {
                continue;
            }
            // The shift binds tighter than the mask, so this takes the top channel. The sums stay
            // small: 48 × 48 × 255 is 587,520, well within a long.
            sum[0] += c >> 16 & 255;
            sum[1] += c >> 8 & 255;
            sum[2] += c & 255;
            ++n;
        }
    }
    // An all-key picture would divide by zero and gives grey instead. The division rounds down per
    // channel before the bytes are packed again.
    return n == 0 ? 0x808080
                  : static_cast<Colour>((sum[0] / n) << 16 | (sum[1] / n) << 8 | (sum[2] / n));
}

// Nothing is drawn here; the work is done when a job is called. The jobs hold a reference to
// tables, so it must outlive the last of them and stay unchanged. The size d is captured by value,
// since the loop variable is gone by then.
std::vector<PictureJob> MapSheetJobs(const ArtTables& tables)
{
    std::vector<PictureJob> jobs;
    for (int d : kHexSizes) {
        jobs.push_back([&tables, d] { return TerrainSheet(tables, d); });
        jobs.push_back([&tables, d] { return BuildingSheet(tables, d); });
        jobs.push_back([d] { return BridgeSheet(d); });
        jobs.push_back([&tables, d] { return MarkSheet(tables, d); });
        jobs.push_back([d] { return RoadSheet(d); });
        jobs.push_back([d] { return BeachSheet(d); });
        jobs.push_back([d] { return SupplySheets(d); });
        jobs.push_back([d] { return MarkAndEffectSheets(d); });
        jobs.push_back([d] { return BorderAndCoverageSheets(d); });
        jobs.push_back([&tables, d] { return UnitSheets(tables, d); });
    }
    // These two deal with their sizes themselves, so they are added once, after the loop.
    jobs.push_back([&tables] { return TransitionSheet(tables); });
    jobs.push_back([] { return FixedSheets(); });
    return jobs;
}

} // namespace wgpic
