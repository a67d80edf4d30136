/// @file
/// The map thumbnail, the building count panel and the text label.
#include "framework/game_widgets.h"

#include <cstdio>
#include <cstring>

#include "framework/dc.h"
#include "framework/error.h"

namespace {

// Each control draws into a bitmap it keeps: the constructor creates the window and then a bitmap
// to match it, Render redraws the bitmap, and DrawItem only copies it to the screen. A changed
// field, style or text therefore shows nothing until Render has run and the control is painted
// again. The game is reached through the one pointer below, which may be null; the map and the
// counts are then left as they were. Raw maps are read straight from the owner's bytes, after the
// size in the header has been compared with the length of the cell buffer.
const KVWCWidgetSource* s_source = nullptr;

constexpr int kThumbnailSize = 144;
constexpr int kPanelWidth = 209;
constexpr int kPanelHeight = 106;
constexpr int kPanelControlHeight = 121;
constexpr int kLabelWidth = 298;
constexpr int kLabelHeight = 26;
constexpr int kFirstBuildingKind = 12; ///< terrain kinds from here hold a building

// The high byte 2 makes this a PALETTERGB colour, matched to the nearest palette entry on palette
// devices. The level is repeated in all three channels: 178 (0xB2) gives 0x02B2B2B2. Levels must
// stay within 0-255, or they spill into the next channel.
COLORREF GreyOf(int v)
{
    return 0x02000000 | static_cast<COLORREF>(v) | static_cast<COLORREF>(v) << 8 |
           static_cast<COLORREF>(v) << 16;
}

// Low byte first, read bytewise so that the address needs no alignment: 0x90 0x01 gives 400.
uint16_t ReadU16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

/// The terrain of a raw cell: byte 0, unless byte 5 marks a river (bits 6-7 its kind).
int RawTerrain(const uint8_t* cell)
{
    // The low six bits decide whether there is a river at all; the top two only choose its record.
    // 0x41 gives 15 and 0x81 gives 26, but 0x80 has no low bit set and falls through to byte 0.
    if ((cell[5] & 0x3F) != 0) {
        const int kind = cell[5] >> 6;
        return kind == 1 ? 15 : kind == 2 ? 26 : 14;
    }
    return cell[0];
}

/// Makes @p bitmap a bitmap of the size compatible with the window's context.
void MakePicture(zkCBitmap& bitmap, HWND window, int width, int height)
{
    // The window's context is used because a fresh memory context holds a monochrome bitmap, and a
    // bitmap made compatible with that would have no colours.
    HDC dc = GetDC(window);
    bitmap.CreateCompatible(dc, width, height);
    ReleaseDC(window, dc);
}

/// A memory context over the screen holding @p bitmap.
class PictureDC : public zkCMemoryDC {
public:
    // GDI lets a bitmap be selected into only one context at a time, so two of these must not be
    // alive on the same picture.
    explicit PictureDC(const zkCBitmap& bitmap) : zkCMemoryDC(nullptr)
    {
        Select(bitmap.GetHandle());
    }
};

// Only the corner of the item's rectangle is used; the size comes from the caller and must not
// exceed the picture's.
void CopyPicture(const DRAWITEMSTRUCT* item, const zkCBitmap& picture, int width, int height)
{
    zkCDC dc;
    dc.AttachNoReset(item->hDC);
    dc.DrawBitmap(item->rcItem.left, item->rcItem.top, picture, RECT{0, 0, width, height});
}

} // namespace

// Keeps the bare pointer, so the source must outlive its registration. Register it before creating
// a count panel: the constructor takes the row captions and the folder of the marks from it.
void KVWCSetWidgetSource(const KVWCWidgetSource* source)
{
    s_source = source;
}

const KVWCWidgetSource* KVWCGetWidgetSource()
{
    return s_source;
}

// Two pixels per hex are used up to 72 hexes, since 2 * 72 fills the 144 pixels exactly. A 140 x
// 100 map is sampled at step 2 as 70 x 50: a raw map gets 2 pixels and margins 2 and 22, the
// running game 1 pixel and margins 37 and 47.
KVWCThumbnailGeometry ThumbnailGeometry(int width, int height, bool fromGame)
{
    KVWCThumbnailGeometry g = {};
    g.step = width > 128 || height > 128 ? 2 : 1;
    g.width = width / g.step;
    g.height = height / g.step;
    // The running game picks the pixels by the whole map, a raw map by the sampled one.
    g.pixels = fromGame ? (width <= 72 && height <= 72 ? 2 : 1)
                        : (g.width <= 72 && g.height <= 72 ? 2 : 1);
    g.left = (kThumbnailSize - g.pixels * g.width) / 2;
    g.top = (kThumbnailSize - g.pixels * g.height) / 2;
    return g;
}

// ---------------------------------------------------------------------------------------------

KVWCMapThumbnail::KVWCMapThumbnail(zkCWindow* parent, UINT_PTR id, int x, int y, DWORD extraStyle)
    : zkCControl("Button", parent, id, extraStyle)
{
    // The window must exist before MakePicture, which takes its device context.
    CreateAt(x, y, kThumbnailSize, kThumbnailSize);
    EnableWindow(m_hwnd, FALSE);
    MakePicture(m_picture, m_hwnd, kThumbnailSize, kThumbnailSize);
    Clear();
}

void KVWCMapThumbnail::Clear()
{
    PictureDC dc(m_picture);
    dc.FillRectangle(0, 0, kThumbnailSize - 1, kThumbnailSize - 1, 0x02000000);
}

void KVWCMapThumbnail::Render()
{
    const KVWCWidgetSource* source = s_source;
    // Leaving here keeps the previous picture; hiding the map does not blank it. Call Clear for
    // that.
    if (!shown || source == nullptr) {
        return;
    }
    if (fromGame) {
        RenderGame(*source);
    } else if (mapHeader != nullptr && mapCells != nullptr) {
        RenderRaw(*source);
    }
}

void KVWCMapThumbnail::RenderGame(const KVWCWidgetSource& source)
{
    // Clear selects the picture into a context of its own, so it has to finish before dc below is
    // made. It also blanks the margins that a smaller map leaves uncovered.
    Clear();
    const KVWCThumbnailGeometry g = ThumbnailGeometry(source.MapWidth(), source.MapHeight(), true);
    PictureDC dc(m_picture);
    KVWCDrawGameMap(dc, g.left, g.top, g.pixels, g.step, stripRow);
}

void KVWCDrawGameMap(zkCDC& dc, int left, int top, int pixels, int step, int stripRow)
{
    const KVWCWidgetSource* found = s_source;
    if (found == nullptr || (pixels != 1 && pixels != 2) || (step != 1 && step != 2)) {
        return;
    }
    const KVWCWidgetSource& source = *found;
    const int width = source.MapWidth(), height = source.MapHeight();
    // Strips 0 and 2 hold 1-pixel tiles, 1 and 3 hold 2-pixel tiles; the terrain and owner strips
    // must be of the same scale as f.
    const zkCBitmap* terrainStrip = source.ThumbnailStrip(pixels == 1 ? 0 : 1);
    const zkCBitmap* ownerStrip = source.ThumbnailStrip(pixels == 1 ? 2 : 3);
    if (terrainStrip == nullptr || ownerStrip == nullptr) {
        return;
    }
    // The terrain strip has two rows of tiles, each as high as a tile, so the second starts at 1
    // or 2. The owner strip is read from its top row whatever stripRow says.
    const int r = stripRow != 0 ? pixels : 0;
    const int f = pixels;
    // The division drops an odd last row or column at step 2: a height of 131 gives 65 samples,
    // and row 130 is not looked at.
    for (int j = 0; j < height / step; ++j) {
        for (int i = 0; i < width / step; ++i) {
            int x = step * i, y = step * j;
            int terrain = source.HexTerrain(x, y);
            int building = source.HexBuilding(x, y);
            if (step == 2) {
                // A building beside the sampled hex is worth more than its ground.
                const int tries[3][2] = {{x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
                // The first match wins, in the order right, below, diagonal. Terrain and building
                // are taken from the same hex so that the owner colour belongs to the building
                // shown.
                for (const auto& t : tries) {
                    if (t[0] < width && t[1] < height &&
                        source.TerrainKind(source.HexTerrain(t[0], t[1])) > 11) {
                        terrain = source.HexTerrain(t[0], t[1]);
                        building = source.HexBuilding(t[0], t[1]);
                        break;
                    }
                }
            }
            const int px = left + f * i, py = top + f * j;
            // A kind of -1 (no record) also counts as ground here. A building kind on a hex
            // without a building index draws nothing, leaving what the context already held.
            if (source.TerrainKind(terrain) < kFirstBuildingKind) {
                const int column = f * source.TerrainColumn(terrain);
                dc.DrawBitmap(px, py, *terrainStrip, RECT{column, r, column + f, r + f});
            } else if (building > 0) {
                int owner = 0, kind = 0;
                source.Building(building - 1, owner, kind);
                // Owners 1-8 use tiles 0-7 and owner 0 uses the ninth. At 2 pixels, owner 3 is
                // copied from x 4 and owner 0 from x 16.
                const int column = f * (owner > 0 ? owner - 1 : 8);
                dc.DrawBitmap(px, py, *ownerStrip, RECT{column, 0, column + f, f});
            }
        }
    }
}

void KVWCMapThumbnail::RenderRaw(const KVWCWidgetSource& source)
{
    Clear();
    const int fullWidth = ReadU16(mapHeader + 580), fullHeight = ReadU16(mapHeader + 582);
    // The header comes from a file: a size the cell buffer does not hold draws nothing.
    if (fullWidth <= 0 || fullHeight <= 0 ||
        static_cast<size_t>(fullWidth) * fullHeight * kRawMapCellSize > mapCellBytes) {
        return;
    }
    const KVWCThumbnailGeometry g = ThumbnailGeometry(fullWidth, fullHeight, false);
    const zkCBitmap* terrainStrip = source.ThumbnailStrip(g.pixels == 1 ? 0 : 1);
    const zkCBitmap* ownerStrip = source.ThumbnailStrip(g.pixels == 1 ? 2 : 3);
    if (terrainStrip == nullptr || ownerStrip == nullptr) {
        return;
    }
    const int r = stripRow != 0 ? g.pixels : 0;
    const int f = g.pixels;
    // Cells lie row after row at the full map width, not the sampled one: with 100 columns, column
    // 3 of row 2 starts at (200 + 3) * 22 = 4466.
    auto cellAt = [&](int column, int row) {
        return mapCells + (static_cast<size_t>(row) * fullWidth + column) * kRawMapCellSize;
    };
    auto kindAt = [&](int column, int row) {
        return source.TerrainKind(RawTerrain(cellAt(column, row)));
    };
    PictureDC dc(m_picture);
    for (int j = 0; j < g.height; ++j) {
        for (int i = 0; i < g.width; ++i) {
            int x = g.step * i, y = g.step * j;
            // Moving x and y themselves, instead of copying values, makes the terrain and the
            // owner byte below come from one and the same cell. The bounds tests keep the
            // neighbours inside the map.
            if (g.step == 2 && kindAt(x, y) < 11) {
                if (x + 1 < fullWidth && kindAt(x + 1, y) >= 11) {
                    ++x;
                } else if (y + 1 < fullHeight && kindAt(x, y + 1) >= 11) {
                    ++y;
                } else if (x + 1 < fullWidth && y + 1 < fullHeight && kindAt(x + 1, y + 1) >= 12) {
                    ++x;
                    ++y;
                }
            }
            const uint8_t* cell = cellAt(x, y);
            const int terrain = RawTerrain(cell);
            const int px = g.left + f * i, py = g.top + f * j;
            if (source.TerrainKind(terrain) <= 11) {
                const int column = f * source.TerrainColumn(terrain);
                dc.DrawBitmap(px, py, *terrainStrip, RECT{column, r, column + f, r + f});
            } else {
                const int column = f * (cell[1] != 0 ? cell[1] - 1 : 8);
                dc.DrawBitmap(px, py, *ownerStrip, RECT{column, 0, column + f, f});
            }
        }
    }
}

void KVWCMapThumbnail::DrawItem(const DRAWITEMSTRUCT* item)
{
    CopyPicture(item, m_picture, kThumbnailSize, kThumbnailSize);
}

// ---------------------------------------------------------------------------------------------

KVWCBuildingCountPanel::KVWCBuildingCountPanel(zkCWindow* parent, UINT_PTR id, int x, int y,
                                               DWORD extraStyle)
    : zkCControl("Button", parent, id, extraStyle)
{
    CreateAt(x, y, kPanelWidth, kPanelControlHeight);
    EnableWindow(m_hwnd, FALSE);
    // The camp marks; a missing picture reaches the owner.
    const std::string marks =
        s_source != nullptr ? s_source->PicturePath("cmark18_14.bmp") : "cmark18_14.bmp";
    m_marks.LoadFile(marks.c_str(), 0);
    // The control is taller than its table: the rows below it stay white.
    MakePicture(m_picture, m_hwnd, kPanelWidth, kPanelControlHeight);
    // Comes last because it draws the marks into the picture, so both bitmaps must be ready.
    DrawEmptyTable();
}

void KVWCBuildingCountPanel::DrawEmptyTable()
{
    PictureDC dc(m_picture);
    dc.FillRectangle(0, 0, kPanelWidth - 1, kPanelControlHeight - 1, 0x02FFFFFF);
    // A 37-pixel caption column is followed by nine owner columns 19 pixels apart. Render and
    // ClearCounts compute their cells from the same grid, so a change here must be made there too.
    for (int x : {0, 37, 56, 75, 94, 113, 132, 151, 170, 189, 208}) {
        dc.DrawLine(x, 0, x, 105, 0x02000000);
    }
    for (int y = 0; y <= 105; y += 15) {
        dc.DrawLine(0, y, 208, y, 0x02000000);
    }
    if (s_source != nullptr) {
        // The font belongs to the source; the previous one is put back before the context goes
        // away, so that the source's font is not left selected.
        HGDIOBJ font = SelectObject(dc.GetHandle(), s_source->Font(12, false));
        SetBkMode(dc.GetHandle(), TRANSPARENT);
        SetTextColor(dc.GetHandle(), 0x02000000);
        const char* const rows[6] = {"首 都", "都 市", "空 港", "工 場", "港", "施 設"};
        for (int i = 0; i < 6; ++i) {
            RECT rect = {1, 16 + 15 * i, 37, 30 + 15 * i};
            DrawTextA(dc.GetHandle(), rows[i], -1, &rect,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        SelectObject(dc.GetHandle(), font);
    }
    for (int k = 0; k <= 8; ++k) {
        // Marks 0-7 stand over owners 1-8 and the ninth, at x 190, over the column Render uses for
        // owner 0.
        dc.DrawBitmap(38 + 19 * k, 1, m_marks, RECT{18 * k, 0, 18 * k + 18, 14});
    }
}

void KVWCBuildingCountPanel::Render()
{
    int counts[9][28] = {};
    const KVWCWidgetSource* source = s_source;
    if (source == nullptr) {
        return;
    }
    // The test also guards the array: TerrainKind answers -1 for no record, which would otherwise
    // index before the row.
    auto add = [&](int owner, int kind) {
        // Owners and kinds the table has no place for are not counted.
        if (owner >= 0 && owner <= 8 && kind >= 0 && kind < 28) {
            ++counts[owner][kind];
        }
    };
    if (fromGame) {
        for (int i = 0; i < source->BuildingCount(); ++i) {
            int owner = 0, terrain = 0;
            source->Building(i, owner, terrain);
            add(owner, source->TerrainKind(terrain));
        }
    } else if (mapHeader != nullptr && mapCells != nullptr) {
        const int width = ReadU16(mapHeader + 580), height = ReadU16(mapHeader + 582);
        if (height > 0 && static_cast<size_t>(width) * height * kRawMapCellSize <= mapCellBytes) {
            for (int i = 0; i < width * height; ++i) {
                const uint8_t* cell = mapCells + static_cast<size_t>(i) * kRawMapCellSize;
                add(cell[1], source->TerrainKind(cell[0]));
            }
        }
    }
    PictureDC dc(m_picture);
    HGDIOBJ font = SelectObject(dc.GetHandle(), source->Font(12, false));
    SetBkMode(dc.GetHandle(), TRANSPARENT);
    for (int o = 0; o <= 8; ++o) {
        const int* c = counts[o];
        // Follows the order of the captions, not of the kinds: kind 18 fills the fourth row and
        // kind 17 the fifth.
        const int values[6] = {
            c[12], c[13] + c[14] + c[15],
            c[16], c[18],
            c[17], c[19] + c[20] + c[21] + c[22] + c[23] + c[24] + c[25] + c[26] + c[27]};
        // Owner 1 lands at x 38 and owner 8 at 171; owner 0 goes to the last column, at 190.
        const int x = o >= 1 ? 19 * o + 19 : 190;
        for (int r = 0; r < 6; ++r) {
            const int y = 16 + 15 * r;
            // The text is drawn with a transparent background, so the old digits must be wiped
            // first. The 18 x 14 area stops short of the grid lines.
            dc.FillRectangle(x, y, x + 17, y + 13, 0x02FFFFFF);
            char text[16];
            // Three digits are all a cell is given; red tells a capped count from a true 999 in
            // black.
            if (values[r] >= 1000) {
                std::snprintf(text, sizeof text, "999");
                SetTextColor(dc.GetHandle(), 0x020000FF);
            } else {
                std::snprintf(text, sizeof text, "%3d", values[r]);
                SetTextColor(dc.GetHandle(), 0x02000000);
            }
            RECT rect = {x, y, x + 18, y + 14};
            DrawTextA(dc.GetHandle(), text, -1, &rect,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    SelectObject(dc.GetHandle(), font);
}

// Wipes the six count rows, y 16 to 91, and leaves lines, captions and marks alone, so the table
// need not be drawn again.
void KVWCBuildingCountPanel::ClearCounts()
{
    PictureDC dc(m_picture);
    for (int o = 0; o <= 8; ++o) {
        const int x = o >= 1 ? 19 * o + 19 : 190;
        for (int y = 16; y <= 91; y += 15) {
            dc.FillRectangle(x, y, x + 17, y + 13, 0x02FFFFFF);
        }
    }
}

void KVWCBuildingCountPanel::DrawItem(const DRAWITEMSTRUCT* item)
{
    CopyPicture(item, m_picture, kPanelWidth, kPanelControlHeight);
}

// ---------------------------------------------------------------------------------------------

KVWCTextLabel::KVWCTextLabel(zkCWindow* parent, UINT_PTR id, int x, int y, DWORD extraStyle)
    : zkCControl("Button", parent, id, extraStyle)
{
    // This control is not disabled as the other two are, so it can take the focus that DrawItem
    // marks.
    CreateAt(x, y, kLabelWidth, kLabelHeight);
    MakePicture(m_picture, m_hwnd, kLabelWidth, kLabelHeight);
    PictureDC dc(m_picture);
    dc.FillRectangle(0, 0, kLabelWidth - 1, kLabelHeight - 1, 0x02000000);
}

// Only the low 8 bits are kept. Render then treats styles above 4 as 4 and wraps the shade by 5,
// so shade 7 looks like shade 2.
void KVWCTextLabel::SetStyle(int style, int shade)
{
    m_style = static_cast<uint8_t>(style);
    m_shade = static_cast<uint8_t>(shade);
}

int KVWCTextLabel::SetText(const char* text)
{
    size_t length = 0;
    // At most 39 bytes, and a double-byte character is kept whole or left out.
    while (text[length] != '\0' && length < sizeof m_text - 1) {
        const unsigned char c = static_cast<unsigned char>(text[length]);
        // These are the lead byte ranges of Shift-JIS.
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (lead) {
            // After 38 single bytes a double-byte character would need 40, so 38 are kept and 39
            // returned. A lead byte right before the terminator is dropped too; stepping over it
            // would run past the end of the text.
            if (length + 2 > sizeof m_text - 1 || text[length + 1] == '\0') {
                break;
            }
            length += 2;
        } else {
            ++length;
        }
    }
    std::memcpy(m_text, text, length);
    m_text[length] = '\0';
    return static_cast<int>(length + 1);
}

void KVWCTextLabel::Render()
{
    static const int kBackground[5] = {178, 140, 99, 64, 33};
    static const int kShadow[4] = {231, 231, 32, 32};
    static const int kText[5] = {32, 32, 231, 231, 231};
    // Keeps the index within kText; kShadow has only four entries because style 4 draws no shadow.
    const int style = m_style > 4 ? 4 : m_style;
    PictureDC dc(m_picture);
    HDC h = dc.GetHandle();
    dc.FillRectangle(0, 0, kLabelWidth - 1, kLabelHeight - 1, GreyOf(kBackground[m_shade % 5]));
    SetBkMode(h, TRANSPARENT);
    HGDIOBJ old = nullptr;
    SIZE size = {0, 0};
    const int length = static_cast<int>(std::strlen(m_text));
    if (s_source != nullptr) {
        // Tried from largest to smallest until the text fits in 298 pixels; if none does, the last
        // stays selected and its size is used.
        const std::pair<int, bool> fonts[3] = {{16, true}, {14, true}, {14, false}};
        for (const auto& [height, bold] : fonts) {
            HGDIOBJ previous = SelectObject(h, s_source->Font(height, bold));
            // Remembers only the font found at the start, not one selected by an earlier round.
            old = old == nullptr ? previous : old;
            GetTextExtentPoint32A(h, m_text, length, &size);
            if (size.cx <= kLabelWidth) {
                break;
            }
        }
    }
    const int g = (kLabelWidth - size.cx) / 2, t = (kLabelHeight - size.cy) / 2;
    auto draw = [&](int dx, int dy, int grey) {
        RECT rect = {g + dx, t + dy, g + size.cx, t + size.cy};
        SetTextColor(h, GreyOf(grey));
        DrawTextA(h, m_text, length, &rect, DT_NOPREFIX | DT_SINGLELINE);
    };
    // The shadow or outline goes first, so that the text drawn at (0, 0) covers it. The outline is
    // four copies, each shifted one pixel to a side.
    if (style == 0 || style == 2) {
        draw(1, 1, kShadow[style]);
    } else if (style == 1 || style == 3) {
        draw(-1, 0, kShadow[style]);
        draw(0, -1, kShadow[style]);
        draw(1, 0, kShadow[style]);
        draw(0, 1, kShadow[style]);
    }
    draw(0, 0, kText[style]);
    if (old != nullptr) {
        SelectObject(h, old);
    }
}

void KVWCTextLabel::DrawItem(const DRAWITEMSTRUCT* item)
{
    CopyPicture(item, m_picture, kLabelWidth, kLabelHeight);
    // The focus frame, two nested red rectangles, goes onto the item's context and not into
    // m_picture, so it does not stay in the picture once the focus is lost.
    if ((item->itemState & ODS_FOCUS) != 0) {
        zkCDC dc;
        dc.AttachNoReset(item->hDC);
        zkCRect frame(item->rcItem);
        dc.FrameRectangle(frame.left, frame.top, frame.right - 1, frame.bottom - 1, 0x020000FF);
        frame.Deflate(1);
        dc.FrameRectangle(frame.left, frame.top, frame.right - 1, frame.bottom - 1, 0x020000FF);
    }
}
