/// @file
/// The map picture layer and its picture section.
#include "game/map_picture_layer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/picture_layout.h"
#include "framework/direct_draw.h"
#include "framework/error.h"
#include "game/game.h"
#include "game/sight_map.h"

namespace {

// Draws a map's background picture into an off-screen surface and sends the per-hex marks to the
// screen. SetPicture copies a packed picture into a memory section; Draw gets the picture and view
// rectangles in map pixels, lets PlacePictureCopy work out the copy and blits it. The marks take
// their own path: DrawCellOverlay and DrawCellEdgeMarks choose sheet cells, and DrawSprite clips
// and blits them. Both paths read the zoom level from g_game on each call, and SetOrigin redraws
// only when the origin moves, so a zoom change alone needs a call to Draw.
constexpr int kPictureHexSize = 48; ///< pictures are made for 48-pixel hexes

// Rows are padded to whole 4-byte units: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8
// units, so 32 bytes a row and 160 bytes for 5 rows.
uint32_t ImageSize(const BITMAPINFOHEADER& header)
{
    return (static_cast<uint32_t>(header.biBitCount) * static_cast<uint32_t>(header.biWidth) + 31) /
           32 * 4 * static_cast<uint32_t>(header.biHeight);
}

// The exception is thrown as a pointer, so a handler has to catch a pointer type.
[[noreturn]] void Refuse()
{
    throw new zkCBitmapError(0);
}

} // namespace

// Levels outside 0-2 fall to the nearest size. All three sizes divide by 4, so the half-hex shift
// and the three-quarter row step used below stay whole numbers.
int HexSizeOfZoom(int zoom)
{
    return zoom <= 0 ? 16 : zoom == 1 ? 32 : 48;
}

// ---------------------------------------------------------------------------------------------

KVWCDibSection::~KVWCDibSection()
{
    Release();
}

void KVWCDibSection::Release()
{
    // The bitmap has to be deselected before it can be deleted, so the old object goes back into
    // the context first. The pointers are reset to null, which makes a second call harmless.
    if (m_dc != nullptr) {
        if (m_previous != nullptr) {
            SelectObject(m_dc, m_previous);
        }
        DeleteDC(m_dc);
        m_dc = nullptr;
        m_previous = nullptr;
    }
    if (m_bitmap != nullptr) {
        DeleteObject(m_bitmap);
        m_bitmap = nullptr;
        m_bits = nullptr;
    }
}

void KVWCDibSection::CreateFromDib(const void* block, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(block);
    // The map file stores a BMP file image; a packed picture starts with its info header.
    if (size >= 14 && bytes[0] == 'B' && bytes[1] == 'M') {
        bytes += 14;
        size -= 14;
    }
    BITMAPINFOHEADER header;
    if (bytes == nullptr || size < sizeof header) {
        Refuse();
    }
    std::memcpy(&header, bytes, sizeof header);
    const int bits = header.biBitCount;
    // Only positive heights pass, so top-down pictures, which carry a negative height, are refused
    // along with compressed ones. The side limits also bound the size computed by ImageSize.
    if (header.biSize != sizeof header || header.biWidth <= 0 || header.biHeight <= 0 ||
        header.biWidth > kMaxBitmapSide || header.biHeight > kMaxBitmapSide ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
        header.biCompression != BI_RGB) {
        Refuse();
    }
    const size_t table = bits <= 8 ? 256 * sizeof(RGBQUAD) : 0;
    // The size field is computed afresh because uncompressed pictures may leave it 0; the length
    // check, the pixel copy and ExportDib all rely on it. A 10 × 5 picture at 8 bits needs 40 +
    // 1024 + 60 = 1124 bytes.
    header.biSizeImage = ImageSize(header);
    if (size < sizeof header + table + header.biSizeImage) {
        Refuse();
    }
    // The block has passed its checks by now, so a refused one leaves the earlier section in
    // place.
    Release();
    m_dc = CreateCompatibleDC(nullptr);
    BITMAPINFO* info =
        static_cast<BITMAPINFO*>(std::calloc(1, sizeof header + 256 * sizeof(RGBQUAD)));
    std::memcpy(info, &header, sizeof header);
    if (table > 0) {
        std::memcpy(info->bmiColors, bytes + sizeof header, table);
        std::memcpy(m_colours, bytes + sizeof header, table);
    }
    m_bitmap = CreateDIBSection(m_dc, info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    std::free(info);
    if (m_bitmap == nullptr || m_bits == nullptr) {
        Release();
        Refuse();
    }
    m_header = header;
    std::memcpy(m_bits, bytes + sizeof header + table, header.biSizeImage);
    // The replaced object is kept for Release. The selection must come before SetDIBColorTable,
    // which works on the section selected in the context.
    m_previous = SelectObject(m_dc, m_bitmap);
    if (table > 0) {
        SetDIBColorTable(m_dc, 0, 256, m_colours);
    }
}

std::vector<uint8_t> KVWCDibSection::ExportDib() const
{
    if (m_bitmap == nullptr) {
        return {};
    }
    const size_t table = m_header.biBitCount <= 8 ? 256 * sizeof(RGBQUAD) : 0;
    std::vector<uint8_t> out(sizeof m_header + table + m_header.biSizeImage);
    std::memcpy(out.data(), &m_header, sizeof m_header);
    if (table > 0) {
        std::memcpy(out.data() + sizeof m_header, m_colours, table);
    }
    // GDI may still hold batched drawing for the section; flushing completes it before the pixels
    // are read directly from memory.
    GdiFlush();
    std::memcpy(out.data() + sizeof m_header + table, m_bits, m_header.biSizeImage);
    return out;
}

// ---------------------------------------------------------------------------------------------

KVWCPictureCopy PlacePictureCopy(const KVWCMapRect& p, const KVWCMapRect& v, int mapWidth,
                                 int mapHeight, int pictureWidth, int pictureHeight, int size,
                                 bool fit)
{
    KVWCPictureCopy copy = {};
    const bool covers =
        p.left <= v.left && p.top <= v.top && p.right >= v.right && p.bottom >= v.bottom;
    // With the view wholly inside the picture, the copy fills the surface and needs no black. A
    // picture starting at 100 and a view starting at 250 give sourceX 150.
    if (!fit && covers) {
        copy.x = copy.y = 0;
        copy.sourceX = v.left - p.left;
        copy.sourceY = v.top - p.top;
        copy.width = v.right - v.left;
        copy.height = v.bottom - v.top;
        copy.fillBlack = false;
    } else {
        // On each axis either the destination or the source offset is 0. A picture from 100 to 300
        // in a view from 40 to 680 lands at x 60 with width 200. Without overlap the width or
        // height is zero or negative, and Draw skips the copy.
        copy.x = p.left < v.left ? 0 : p.left - v.left;
        copy.sourceX = p.left < v.left ? v.left - p.left : 0;
        copy.y = p.top < v.top ? 0 : p.top - v.top;
        copy.sourceY = p.top < v.top ? v.top - p.top : 0;
        // Only the part that both rectangles hold is copied.
        copy.width = std::min(v.right, p.right) - std::max(v.left, p.left);
        copy.height = std::min(v.bottom, p.bottom) - std::max(v.top, p.top);
        copy.fillBlack = true;
    }
    copy.sourceWidth = copy.width;
    copy.sourceHeight = copy.height;
    // Rounds to the nearest whole number by adding half the denominator: 5 × 100 / 30 gives 1030 /
    // 60 = 17. The 64-bit product keeps large maps from overflowing.
    auto scale = [](int value, int numerator, int denominator) {
        return denominator > 0
                   ? static_cast<int>((static_cast<int64_t>(value) * numerator * 2 + denominator) /
                                      (2 * static_cast<int64_t>(denominator)))
                   : value;
    };
    // So far the source values are in map pixels. A fitted picture spans the whole map, so they
    // scale by picture size over map size.
    if (fit) {
        copy.sourceX = scale(copy.sourceX, pictureWidth, mapWidth);
        copy.sourceWidth = scale(copy.sourceWidth, pictureWidth, mapWidth);
        copy.sourceY = scale(copy.sourceY, pictureHeight, mapHeight);
        copy.sourceHeight = scale(copy.sourceHeight, pictureHeight, mapHeight);
        copy.stretched = true;
    } else if (size != kPictureHexSize) {
        // Without fitting, 48 picture pixels match one hex: at hex size 16, sourceX 150 becomes
        // 450 and a width of 320 reads 960 picture pixels.
        copy.sourceX = copy.sourceX * kPictureHexSize / size;
        copy.sourceY = copy.sourceY * kPictureHexSize / size;
        copy.sourceWidth = copy.sourceWidth * kPictureHexSize / size;
        copy.sourceHeight = copy.sourceHeight * kPictureHexSize / size;
        copy.stretched = true;
    }
    return copy;
}

KVWCMapPictureLayer::KVWCMapPictureLayer(zkCDirectDraw* surfaces) : m_surfaces(surfaces)
{
}

KVWCMapPictureLayer::~KVWCMapPictureLayer() = default;

void KVWCMapPictureLayer::ReleasePicture()
{
    m_picture.reset();
}

void KVWCMapPictureLayer::SetPicture(const void* block, size_t size)
{
    // The new section is built apart from the old one, so a throw from CreateFromDib keeps the
    // current picture.
    auto picture = std::make_unique<KVWCDibSection>();
    picture->CreateFromDib(block, size);
    m_picture = std::move(picture);
}

std::vector<uint8_t> KVWCMapPictureLayer::ExportPicture() const
{
    return m_picture ? m_picture->ExportDib() : std::vector<uint8_t>();
}

void KVWCMapPictureLayer::SetPicturePlacement(int column, int row, bool fit)
{
    // This only stores the placement; the background surface changes at the next Draw.
    m_pictureColumn = column;
    m_pictureRow = row;
    m_fit = fit;
}

void KVWCMapPictureLayer::SetOrigin(int column, int row)
{
    const bool moved = column != m_originColumn || row != m_originRow;
    // The new origin must be stored before Draw, which reads it through GetViewRect.
    m_originColumn = column;
    m_originRow = row;
    if (moved && m_picture && g_game->mapView.background == 1) {
        Draw();
    }
}

void KVWCMapPictureLayer::GetMapPixelSize(int& width, int& height) const
{
    const int s = HexSizeOfZoom(g_game->zoomLevel);
    // The extra half hex holds the shift of odd rows. Rows overlap by a quarter hex, so each adds
    // three quarters and the last one a further quarter: 10 × 10 hexes at size 48 give 504 × 372.
    width = s * g_game->GetMapWidth() + s / 2;
    height = s * g_game->GetMapHeight() * 3 / 4 + s / 4;
}

KVWCMapRect KVWCMapPictureLayer::GetPictureRect() const
{
    if (m_fit || !m_picture) {
        int width = 0, height = 0;
        GetMapPixelSize(width, height);
        return {0, 0, width, height};
    }
    const int s = HexSizeOfZoom(g_game->zoomLevel);
    // Odd rows start half a hex further right. At size 32, column 2, row 3 gives left 80 and top
    // 72, and a picture 480 pixels wide ends at 400.
    const int left = s * m_pictureColumn + ((m_pictureRow & 1) ? s / 2 : 0);
    const int top = m_pictureRow * (s * 3 / 4);
    return {left, top, left + s * m_picture->GetWidth() / kPictureHexSize,
            top + s * m_picture->GetHeight() / kPictureHexSize};
}

KVWCMapRect KVWCMapPictureLayer::GetViewRect() const
{
    const int s = HexSizeOfZoom(g_game->zoomLevel);
    const int left = s * m_originColumn + ((m_pictureRow & 1) ? s / 2 : 0);
    const int top = m_originRow * (s * 3 / 4);
    // Only the extent of the back-buffer rectangle counts here; its own position does not enter
    // the map coordinates.
    return {left, top, left + (m_view.right - m_view.left), top + (m_view.bottom - m_view.top)};
}

void KVWCMapPictureLayer::Draw()
{
    if (!m_picture || m_surfaces == nullptr) {
        return;
    }
    int width = 0, height = 0;
    GetMapPixelSize(width, height);
    const KVWCPictureCopy copy =
        PlacePictureCopy(GetPictureRect(), GetViewRect(), width, height, m_picture->GetWidth(),
                         m_picture->GetHeight(), HexSizeOfZoom(g_game->zoomLevel), m_fit);
    // From here on the context must be given back by ReleaseSurfaceDC, so no path may return
    // early.
    HDC dc = m_surfaces->GetSurfaceDC(LAYER_SURFACE_BACKGROUND);
    if (dc == nullptr) {
        return;
    }
    // Clears what an earlier draw left where the picture does not reach, even when nothing is
    // copied afterwards.
    if (copy.fillBlack) {
        int w = 0, h = 0;
        m_surfaces->GetSurfaceSize(LAYER_SURFACE_BACKGROUND, w, h);
        PatBlt(dc, 0, 0, w, h, BLACKNESS);
    }
    if (copy.width > 0 && copy.height > 0) {
        if (copy.stretched) {
            // COLORONCOLOR drops surplus pixels when shrinking instead of combining their bits,
            // which would spoil the colours.
            const int previous = SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, copy.x, copy.y, copy.width, copy.height, m_picture->GetDC(),
                       copy.sourceX, copy.sourceY, copy.sourceWidth, copy.sourceHeight, SRCCOPY);
            SetStretchBltMode(dc, previous);
        } else {
            BitBlt(dc, copy.x, copy.y, copy.width, copy.height, m_picture->GetDC(), copy.sourceX,
                   copy.sourceY, SRCCOPY);
        }
    }
    m_surfaces->ReleaseSurfaceDC(LAYER_SURFACE_BACKGROUND, dc);
}

// Pieces are drawn in order, outline first, then fog, then the building or road piece, so later
// ones lie on top. A building ends the method, so the terrain pieces below appear only on hexes
// without one.
void KVWCMapPictureLayer::DrawCellOverlay(int x, int y, int column, int row)
{
    const KVWCGame& game = *g_game;
    const int s = HexSizeOfZoom(game.zoomLevel);
    auto cell = [&](int surface, int cellColumn, int cellRow) {
        DrawSprite(x, y, surface,
                   RECT{cellColumn * s, cellRow * s, (cellColumn + 1) * s, (cellRow + 1) * s});
    };
    if (game.mapView.overlay == 1) {
        const int top = HexSheetRow(s);
        DrawSprite(x, y, LAYER_SURFACE_HEX_FRAME, RECT{0, top, s, top + s});
    }
    if (IsCellFogged(column, row)) {
        cell(LAYER_SURFACE_HEX_MARKS, m_secondFog ? kMarkHexFogCell2 : kMarkHexFogCell, 0);
    }
    if (const KVWCBuilding* building = game.GetCellBuilding(column, row)) {
        const int kind = building->kind;
        if (kind == TERRAIN_BRIDGE) {
            // Road shapes count from 1 and sheet columns from 0, so shape 3 takes column 2, and
            // shape 0 falls back to column 0. The owner picks the row.
            cell(LAYER_SURFACE_MARK_BRIDGES, building->roadShape > 0 ? building->roadShape - 1 : 0,
                 building->owner);
            return;
        }
        const int markCell = BuildingMarkCell(kind);
        if (markCell >= 0) {
            cell(LAYER_SURFACE_MARK_BUILDINGS, markCell, building->owner);
        }
        return;
    }
    const int terrain = game.GetEffectiveTerrain(column, row);
    if (terrain == TERRAIN_PILLBOX) {
        cell(LAYER_SURFACE_MARK_EXTRAS, kMarkPillboxCell - 19, 0);
    } else if (terrain == TERRAIN_TEMP_BRIDGE && game.FindMarker12(column, row) >= 0) {
        cell(LAYER_SURFACE_MARK_ROADS, game.GetTerrainCell(column, row).roadShape, 0);
    }
}

void KVWCMapPictureLayer::DrawCellEdgeMarks(int x, int y, int column, int row)
{
    const KVWCGame& game = *g_game;
    if (game.mapView.sideMarks != 1 || !game.IsOnMap(column, row)) {
        return;
    }
    const KVWCTerrainCell& terrain = game.GetTerrainCell(column, row);
    if (terrain.territory == 0) {
        return;
    }
    const int s = HexSizeOfZoom(game.zoomLevel);
    const uint8_t closed = game.GetOccupancyCell(column, row).closedSides;
    // Each territory has four sheet rows, and values above 9 share the last band. Territory 3
    // starts at row 8; with nibble 2, side 5 is cut from column 5, row 10.
    const int band = 4 * (std::min<int>(terrain.territory, 9) - 1);
    for (int side = 0; side < 6; ++side) {
        if (closed & (1 << side)) {
            const int r = terrain.GetDirectionNibble(side) + band;
            DrawSprite(x, y, LAYER_SURFACE_BORDERS,
                       RECT{side * s, r * s, (side + 1) * s, (r + 1) * s});
        }
    }
}

void KVWCMapPictureLayer::DrawSprite(int x, int y, int surface, const RECT& source)
{
    if (m_surfaces == nullptr) {
        return;
    }
    RECT clipped = source;
    int dx = x, dy = y;
    // A sprite hanging over the left or top edge loses that part of its source: x = -10 with a
    // source from 96 to 144 draws from 106 at x 0.
    if (dx < 0) {
        clipped.left -= dx;
        dx = 0;
    }
    if (dy < 0) {
        clipped.top -= dy;
        dy = 0;
    }
    const int width = m_view.right - m_view.left, height = m_view.bottom - m_view.top;
    // The right and bottom limits build on the left and top already moved above, so this must come
    // second. In a view 640 wide, x = 620 leaves 20 pixels.
    clipped.right = std::min<LONG>(clipped.right, clipped.left + (width - dx));
    clipped.bottom = std::min<LONG>(clipped.bottom, clipped.top + (height - dy));
    if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) {
        return;
    }
    const bool plain = surface >= LAYER_SURFACE_SAVE_FIRST && surface <= LAYER_SURFACE_SAVE_LAST;
    const DWORD flags = plain ? DDBLTFAST_WAIT : DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY;
    m_surfaces->BltToScreen(POINT{dx, dy}, surface, clipped, flags);
}

bool KVWCMapPictureLayer::IsCellFogged(int column, int row) const
{
    KVWCGame& game = *g_game;
    // Without the recon rule no hex is fogged; with it, a displayed camp outside 0-7 sees every
    // hex as fogged, and the sight map is not asked.
    if (game.GetRuleOption(RULE_RECON) == 0) {
        return false;
    }
    const int camp = game.GetProgress().displayedCamp;
    if (camp < 0 || camp > 7) {
        return true;
    }
    return !game.GetSightMap().IsSeenInLayers(camp, column, row, game.layerMasks[0]);
}
