/// @file
/// What the library's picture buttons and game widgets read of the game: the picture folder, the
/// game's fonts, the shared screen bitmaps, hex pictures, and the running game's map and
/// buildings. Registered once the game's fonts and pictures are there.
#include "game/widget_services.h"

#include "campaign/screen_bitmaps.h"
#include "data/data_path.h"
#include "framework/game_widgets.h"
#include "framework/sprite_button.h"
#include "game/game.h"

namespace {

std::string PicturePath(const char* file)
{
    std::string path;
    BuildDataPath(path, file, DATA_PATH_BMP);
    return path;
}

// Matches exact heights only: 15 does not round to a neighbour but falls through to FONT_10. Bold
// has an effect at 16, 14 and 12; other heights ignore it.
int FontIndexOf(int height, bool bold)
{
    switch (height) {
    case 24:
        return FONT_24;
    case 22:
        return FONT_22;
    case 20:
        return FONT_20;
    case 18:
        return FONT_18;
    case 16:
        return bold ? FONT_16_BOLD : FONT_16;
    case 14:
        return bold ? FONT_14_BOLD : FONT_14;
    case 12:
        return bold ? FONT_12_BOLD : FONT_12;
    default:
        return FONT_10;
    }
}

// Holds no data and asks g_game anew on each call, so g_game must be set whenever a widget reads
// from it.
class GameWidgetSource : public KVWCWidgetSource {
public:
    int MapWidth() const override { return g_game->GetMapWidth(); }
    int MapHeight() const override { return g_game->GetMapHeight(); }
    int HexTerrain(int column, int row) const override
    {
        return g_game->GetEffectiveTerrain(column, row);
    }
    int HexBuilding(int column, int row) const override
    {
        // The result is the building number plus one, with 0 for none, while Building() takes an
        // index from 0. A value of 5 here belongs to index 4 there.
        return g_game->GetOccupancyCell(column, row).building;
    }
    int BuildingCount() const override { return g_game->GetBuildingCount(); }
    void Building(int index, int& owner, int& terrain) const override
    {
        // The index is not checked; it has to be below BuildingCount().
        const KVWCBuilding& building = g_game->GetBuildings()[index];
        owner = building.owner;
        terrain = building.kind;
    }
    int TerrainKind(int terrain) const override
    {
        const KVWCTerrain* record = g_game->GetTerrain(terrain);
        return record != nullptr ? record->kind : -1;
    }
    int TerrainColumn(int terrain) const override
    {
        const KVWCTerrain* record = g_game->GetTerrain(terrain);
        return record != nullptr ? record->valueD : 0;
    }
    const zkCBitmap* ThumbnailStrip(int which) const override
    {
        static const int kStrips[4] = {SHARED_HQ1, SHARED_HQ2, SHARED_HQC1, SHARED_HQC2};
        return which >= 0 && which < 4 ? g_game->GetSharedBitmap(kStrips[which]) : nullptr;
    }
    HFONT Font(int height, bool bold) const override
    {
        return g_game->GetFont(FontIndexOf(height, bold));
    }
    // The leading :: selects the free function. Without it the name would find this method, which
    // would call itself without end.
    std::string PicturePath(const char* file) const override { return ::PicturePath(file); }
};

} // namespace

void RegisterWidgetServices()
{
    // Static, because its address is handed over and must stay valid after this function returns.
    static const GameWidgetSource source;
    KVWCSetWidgetSource(&source);
    zkSpriteButtonServices services;
    services.picturePath = PicturePath;
    // The font is looked up when a button asks for it, not at registration.
    services.numberFont = [] { return g_game->GetFont(FONT_14); };
    services.acquireSheet = AcquireScreenBitmap;
    services.releaseSheet = ReleaseScreenBitmap;
    services.drawHexPicture = [](HDC dc, int x, int y, int column, int row) {
        // The callback receives a plain HDC, while DrawCellBuilding takes a zkCDC.
        zkCDC holder(dc);
        g_game->DrawCellBuilding(holder, x, y, column, row);
    };
    zkSetSpriteButtonServices(services);
}
