/// @file
/// Cell and unit drawing: the camp-coloured building and unit strips, terrain icons, the picture
/// of a hex and unit icons, for the information windows, lists and dialogs. Camp c is drawn in
/// custom colour entry c + 4, through the recolouring filter; magenta is transparent.
#include <cstdio>
#include <memory>
#include <string>

#include "data/data_path.h"
#include "data/master_ids.h"
#include "data/picture_layout.h"
#include "data/recolour_filter.h"
#include "game/game.h"

namespace {

/// @p file of folder kind @p kind, loaded plain or recoloured with @p entry (mode 3).
std::unique_ptr<zkCBitmap> LoadPicture(const char* file, int kind,
                                       const KVWCCustomColourEntry* entry)
{
    std::string path;
    BuildDataPath(path, file, kind);
    std::unique_ptr<zkCBitmap> bitmap;
    // The recolouring filter is itself a bitmap, so both branches share the LoadFile call below,
    // and callers pass a null entry to get the untinted picture without a branch of their own.
    if (entry != nullptr) {
        bitmap = std::make_unique<KVWCRecolourFilter>(entry->hue, entry->value2, entry->value3,
                                                      RECOLOUR_HUE_FREE);
    } else {
        bitmap = std::make_unique<zkCBitmap>();
    }
    bitmap->LoadFile(path.c_str(), 0);
    return bitmap;
}

// Source rectangle of one sheet cell, right and bottom lying one past the last pixel: Square(32,
// 64, 32) gives {32, 64, 64, 96}.
RECT Square(int x, int y, int size)
{
    return RECT{x, y, x + size, y + size};
}

/// A memory context over the screen holding @p bitmap.
class BitmapCanvas : public zkCMemoryDC {
public:
    // Only the handle is passed on, so the bitmap has to outlive the drawing done through this
    // context.
    explicit BitmapCanvas(zkCBitmap& bitmap) : zkCMemoryDC(nullptr) { Select(bitmap.GetHandle()); }
};

} // namespace

/// The colour entry of owner code @p owner (second arrays taken as their camp), or null for the
/// civilians, the roster and troops without owner, which are drawn untinted.
static const KVWCCustomColourEntry* OwnerEntry(const KVWCCustomColourTable& table, int owner)
{
    // Code 103 becomes camp 3 and shares its colours; a negative code, or one still at or above
    // kCampCount, falls through to null, so the table is read only for real camps.
    if (owner >= 100) {
        owner -= 100;
    }
    return owner >= 0 && owner < kCampCount ? &table.GetCampEntry(owner) : nullptr;
}

// Composes a sheet of nine rows that DrawTerrainIcon copies from: row 0 is untinted, row c + 1
// belongs to camp c. The tints are baked into the pixels, so changed camp colours reach those
// icons only after this has run again.
void KVWCGame::BuildBuildingStrip()
{
    constexpr int kCell = 16;
    constexpr int kWidth = kBuildingStripColumns * kCell;
    auto strip = std::make_unique<zkCBitmap>();
    {
        // The strip is made compatible with the screen because a fresh memory context holds a
        // monochrome bitmap, and a strip matched to that would lose its colours. The block ends
        // the screen context once the strip exists.
        zkCWindowDC screen(nullptr);
        strip->CreateCompatible(screen.GetHandle(), kWidth, 9 * kCell);
    }
    const auto plain = LoadPicture("land16_build.bmp", DATA_PATH_BMP, nullptr);
    const int bridge = TerrainPictureIndex(TERRAIN_BRIDGE);
    const KVWCTerrainCache& cache = GetTerrainCache();
    // The durability value serves as the picture column, as in DrawTerrainIcon, so the deck must
    // be painted into that same column.
    const int bridgeColumn = cache.bridge > 0 ? cache.bridgeDurability : bridge;
    BitmapCanvas dc(*strip);
    for (int row = 0; row < 9; ++row) {
        const KVWCCustomColourEntry* entry =
            row == 0 ? nullptr : &m_customColours->GetCampEntry(row - 1);
        // All camps read the second row of the sheet and differ only in tint; the neutral row
        // reads the first.
        const int source = row == 0 ? 0 : kCell;
        const int y = row * kCell;
        // This opaque copy fills the whole row first, giving the transparent layers after it
        // defined pixels to lie on.
        dc.DrawBitmap(0, y, *plain, RECT{0, 0, kWidth, kCell});
        const auto tinted = LoadPicture("land16_build.bmp", DATA_PATH_BMP, entry);
        dc.DrawBitmapTransparent(0, y, *tinted, RECT{0, source, kWidth, source + kCell},
                                 kKeyMagenta);
        // Drawn after the buildings, so that the deck lies on top of the bridge column's picture.
        const auto deck = LoadPicture("bridge16.bmp", DATA_PATH_BMP, entry);
        dc.DrawBitmapTransparent(bridgeColumn * kCell, y, *deck, Square(0, source, kCell),
                                 kKeyMagenta);
    }
    m_art.SetBitmap(SHARED_BUILDING_STRIP, std::move(strip));
}

// Lays the unit sheet out once per camp, side by side in bands 128 pixels wide. An existing strip
// is repainted in place, so a repeated call refreshes the colours without a new bitmap.
void KVWCGame::BuildUnitStrip()
{
    constexpr int kBand = 128;
    zkCBitmap* strip = m_art.GetBitmap(SHARED_UNIT_STRIP);
    if (strip == nullptr) {
        auto made = std::make_unique<zkCBitmap>();
        zkCWindowDC screen(nullptr);
        made->CreateCompatible(screen.GetHandle(), kCampCount * kBand, 512);
        // The raw pointer is taken before the move, which leaves the unique pointer empty while
        // the bitmap stays where it is.
        strip = made.get();
        m_art.SetBitmap(SHARED_UNIT_STRIP, std::move(made));
    }
    BitmapCanvas dc(*strip);
    for (int camp = 0; camp < kCampCount; ++camp) {
        const auto icons =
            LoadPicture("unit32.bmp", DATA_PATH_BMP, &m_customColours->GetCampEntry(camp));
        // An opaque copy replaces the old band completely and keeps the magenta pixels, which
        // DrawUnitIcon keys out when it draws from the strip.
        dc.DrawBitmap(camp * kBand, 0, *icons, RECT{0, 0, kBand, 512});
    }
}

// The terrain kind picks the sheet: below kFirstBuildingKind only the alternate flag matters and
// colourRow is ignored, from there on the reverse. A width below 16 crops the icon on its right
// side.
void KVWCGame::DrawTerrainIcon(zkCDC& dc, int x, int y, int terrain, int colourRow, bool alternate,
                               int width) const
{
    const KVWCTerrain* record = GetTerrain(terrain);
    if (record == nullptr) {
        return;
    }
    const int column = record->durability;
    if (record->kind < kFirstBuildingKind) {
        if (const zkCBitmap* base = GetSharedBitmap(SHARED_LAND16_BASE)) {
            const int row = alternate ? 16 : 0;
            dc.DrawBitmapTransparent(
                x, y, *base, RECT{16 * column, row, 16 * column + width, row + 16}, kKeyMagenta);
        }
        return;
    }
    if (const zkCBitmap* strip = GetSharedBitmap(SHARED_BUILDING_STRIP)) {
        // Rows follow BuildBuildingStrip: colourRow 2 is camp 1 and starts at y = 32.
        const int row = 16 * colourRow;
        dc.DrawBitmapTransparent(
            x, y, *strip, RECT{16 * column, row, 16 * column + width, row + 16}, kKeyMagenta);
    }
}

// Tries three cases in order, each ending the call: a building record, a temporary bridge, then
// bare terrain from the shared sheet.
void KVWCGame::DrawCellBuilding(zkCDC& dc, int x, int y, int column, int row) const
{
    constexpr int kCell = 32;
    if (!IsOnMap(column, row)) {
        return;
    }
    const KVWCTerrain* terrain = GetTerrain(GetEffectiveTerrain(column, row));
    if (terrain == nullptr) {
        return;
    }
    const int p = terrain->durability;
    if (const KVWCBuilding* building = GetCellBuilding(column, row)) {
        const bool destroyed = !building->IsIntact();
        // A building's owner is counted from 1, so owner 1 uses the entry of camp 0.
        const KVWCCustomColourEntry* entry =
            building->IsOwned() ? &m_customColours->GetCampEntry(building->owner - 1) : nullptr;
        // The destroyed building's own picture lies under its camp's parts, not the intact one.
        const int base = destroyed ? 2 * kCell : 0;
        // The sheet rows are intact neutral at 0, intact camp at 32, destroyed neutral at 64 and
        // destroyed camp at 96. An owned, destroyed building thus takes 32 + 64 = 96.
        const int offset = (building->IsOwned() ? kCell : 0) + base;
        const auto plain = LoadPicture("land32_build.bmp", DATA_PATH_BMP, nullptr);
        dc.DrawBitmapTransparent(x, y, *plain, Square(kCell * p, base, kCell), kKeyMagenta);
        const auto tinted = LoadPicture("land32_build.bmp", DATA_PATH_BMP, entry);
        dc.DrawBitmapTransparent(x, y, *tinted, Square(kCell * p, offset, kCell), kKeyMagenta);
        if (terrain->kind == TERRAIN_KIND_BRIDGE) {
            // The building's shape counts from 1: shape 3 reads column 2, at x = 64, and both 0
            // and 1 read the first column.
            const int shape = building->roadShape > 0 ? building->roadShape - 1 : 0;
            const auto deck = LoadPicture("bridge32.bmp", DATA_PATH_BMP, entry);
            dc.DrawBitmapTransparent(x, y, *deck, Square(kCell * shape, offset, kCell),
                                     kKeyMagenta);
        }
        // The effect comes last, so it covers the camp's parts and any bridge deck.
        if (destroyed) {
            const auto effect = LoadPicture("effect_32.bmp", DATA_PATH_BMP, nullptr);
            dc.DrawBitmapTransparent(x, y, *effect, Square(kCell * kEffectDestroyedCell, 0, kCell),
                                     kKeyMagenta);
        }
        return;
    }
    if (terrain->kind == TERRAIN_KIND_TEMP_BRIDGE) {
        const KVWCTerrain* bridge = GetTerrain(TERRAIN_BRIDGE);
        // The ground under the deck is the ordinary bridge's picture, not the temporary bridge's
        // own column p; the index lookup stands in when the bridge record is absent.
        const int water =
            bridge != nullptr ? bridge->durability : TerrainPictureIndex(TERRAIN_BRIDGE);
        const auto plain = LoadPicture("land32_build.bmp", DATA_PATH_BMP, nullptr);
        dc.DrawBitmapTransparent(x, y, *plain, Square(kCell * water, 0, kCell), kKeyMagenta);
        const auto deck = LoadPicture("bridge32.bmp", DATA_PATH_BMP, nullptr);
        const int shape = GetTerrainCell(column, row).roadShape;
        dc.DrawBitmapTransparent(
            x, y, *deck, Square(kCell * shape, kCell * kBridgeRowTemporary, kCell), kKeyMagenta);
        return;
    }
    if (const zkCBitmap* base = GetSharedBitmap(SHARED_LAND32_BASE)) {
        dc.DrawBitmapTransparent(x, y, *base, Square(kCell * p, 0, kCell), kKeyMagenta);
    }
}

void KVWCGame::DrawUnitIcon(zkCDC& dc, int x, int y, int owner, int weaponId,
                            int noBackground) const
{
    constexpr int kCell = 32;
    const KVWCWeapon* weapon = GetWeapon(weaponId);
    if (weapon == nullptr) {
        return;
    }
    const int camp = owner >= 100 ? owner - 100 : owner;
    const int icon = weapon->icon;
    if (noBackground == 0) {
        // Filled before the picture tests, so a weapon whose picture is then skipped still leaves
        // a black square, while an unknown weapon leaves the target untouched.
        dc.FillRectangle(x, y, x + kCell - 1, y + kCell - 1, RGB(0, 0, 0));
    }
    if (settings.showUnitIcon != 0 && icon < 100) {
        const int picture = weapon->unitPicture;
        // A cell number of 0 would lie left of the sheet: nothing to draw.
        if (picture >= 20000 || picture % 100 == 0) {
            return;
        }
        // The hundreds name the file and the last two digits a cell counted from 1: picture 1203
        // opens unit12_1.bmp and reads cell 3, from x = 3 * 32 - 32 = 64.
        char file[32];
        std::snprintf(file, sizeof file, "unit%02d_1.bmp", picture / 100);
        // Camps 0-7 in their colours; the civilians, the roster and no owner untinted.
        const KVWCCustomColourEntry* entry = OwnerEntry(*m_customColours, camp);
        const auto sheet = LoadPicture(file, DATA_PATH_MUNIT, entry);
        dc.DrawBitmapTransparent(x, y, *sheet, Square((picture % 100) * kCell - kCell, 0, kCell),
                                 kKeyMagenta);
        return;
    }
    // Must come before the next test, which would otherwise take these values for columns of the
    // civilian sheet.
    if (icon >= 20000) {
        return;
    }
    // Icons from 100 up index the shared civilian sheet: 103 reads x = 96, from the second row
    // when showUnitIcon is set.
    if (icon >= 100) {
        if (const zkCBitmap* civilians = GetSharedBitmap(SHARED_MINKAN32)) {
            const int row = settings.showUnitIcon != 0 ? kCell : 0;
            dc.DrawBitmapTransparent(x, y, *civilians, Square((icon - 100) * kCell, row, kCell),
                                     kKeyMagenta);
        }
        return;
    }
    // Icons run down the columns, 16 to each: icon 35 lies in column 2, row 3, at (64, 96).
    const RECT cell = Square(icon / 16 * kCell, icon % 16 * kCell, kCell);
    if (camp >= 0 && camp < kCampCount) {
        if (const zkCBitmap* strip = GetSharedBitmap(SHARED_UNIT_STRIP)) {
            RECT band = cell;
            // Four cells of 32 make the 128-pixel band of BuildUnitStrip, so camp 2 shifts by 256;
            // the two widths have to change together.
            OffsetRect(&band, 4 * camp * kCell, 0);
            dc.DrawBitmapTransparent(x, y, *strip, band, kKeyMagenta);
        }
        return;
    }
    // The civilians, the roster and troops without owner: the untinted icons.
    const auto icons = LoadPicture("unit32.bmp", DATA_PATH_BMP, nullptr);
    dc.DrawBitmapTransparent(x, y, *icons, cell, kKeyMagenta);
}
