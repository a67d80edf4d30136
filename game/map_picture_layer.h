/// @file
/// The map picture layer: the optional background picture of a map, drawn under the hexes at the
/// current zoom and scroll position, and the per-hex overlay sprites (hex outline, fog, building
/// and road pieces, closed-side marks) drawn into the map window's back buffer. The map window
/// owns one for its surface manager.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

class zkCDirectDraw;

/// Surfaces of the map window that the layer draws from.
enum KVWCPictureLayerSurface : int {
    LAYER_SURFACE_HEX_FRAME = 10,      ///< "hexframe.bmp"
    LAYER_SURFACE_MARK_BUILDINGS = 12, ///< building marks per owner, 19 × 9 cells
    LAYER_SURFACE_MARK_EXTRAS = 13,    ///< the pillbox and its neighbours, 3 cells
    LAYER_SURFACE_MARK_BRIDGES = 14,   ///< bridge decks per owner, 9 × 9 cells
    LAYER_SURFACE_MARK_ROADS = 15,     ///< laid roads by road shape, 9 cells
    LAYER_SURFACE_HEX_MARKS = 16,      ///< "markhex": the fog cells
    LAYER_SURFACE_SAVE_FIRST = 30,     ///< 30-32: animation save areas, copied without key
    LAYER_SURFACE_SAVE_LAST = 32,
    LAYER_SURFACE_BORDERS = 832,    ///< territory borders per camp, 6 × 36 cells
    LAYER_SURFACE_BACKGROUND = 834, ///< the picture at the current zoom, screen size
};

/// A picture held as a device-independent section with its own memory context.
class KVWCDibSection {
public:
    KVWCDibSection() = default;
    ~KVWCDibSection();
    KVWCDibSection(const KVWCDibSection&) = delete;
    KVWCDibSection& operator=(const KVWCDibSection&) = delete;

    /// Makes the section from a packed picture of @p size bytes: a 40-byte info header, the
    /// colour table (256 entries at 8 bits or fewer) and the pixels; a leading 14-byte file
    /// header is skipped. Throws zkCBitmapError 0 for a block that does not hold what its header
    /// promises or a section the system does not make.
    void CreateFromDib(const void* block, size_t size);
    /// A new packed picture of the section (header, 256-entry table at 8 bits or fewer, pixels).
    std::vector<uint8_t> ExportDib() const;

    bool IsEmpty() const { return m_bitmap == nullptr; }
    int GetWidth() const { return m_header.biWidth; }
    int GetHeight() const { return m_header.biHeight; }
    /// The memory context holding the section.
    HDC GetDC() const { return m_dc; }

private:
    void Release();

    HBITMAP m_bitmap = nullptr;
    void* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
    BITMAPINFOHEADER m_header = {};
    RGBQUAD m_colours[256] = {};
};

/// The map rectangle the layer works in: left, top, right, bottom in map pixels.
struct KVWCMapRect {
    int left, top, right, bottom;
};

class KVWCMapPictureLayer {
public:
    explicit KVWCMapPictureLayer(zkCDirectDraw* surfaces);
    ~KVWCMapPictureLayer();

    /// The back-buffer rectangle the overlays are drawn into.
    void SetViewRect(const RECT& rect) { m_view = rect; }
    const RECT& GetViewRectangle() const { return m_view; }

    void ReleasePicture();
    /// Replaces the picture by one made from a packed picture (see KVWCDibSection).
    void SetPicture(const void* block, size_t size);
    /// The picture as a packed block, empty when there is none.
    std::vector<uint8_t> ExportPicture() const;
    const KVWCDibSection* GetPicture() const { return m_picture.get(); }
    /// Where the picture's top-left corner lies (hex column, row) and whether it is stretched
    /// over the whole map.
    void SetPicturePlacement(int column, int row, bool fit);
    /// The fog drawn in the second style (cell 5 of the hex marks).
    void SetSecondFogStyle(bool on) { m_secondFog = on; }

    /// Stores the scroll origin; when it moved, a picture exists and the background switch is
    /// on, redraws the picture.
    void SetOrigin(int column, int row);
    int GetOriginColumn() const { return m_originColumn; }
    int GetOriginRow() const { return m_originRow; }
    /// Which sheets the map window has loaded: 1 the night sheets.
    void SetNightSheets(bool night) { m_night = night; }
    bool AreNightSheetsLoaded() const { return m_night; }

    /// The map's size in pixels at the current zoom.
    void GetMapPixelSize(int& width, int& height) const;
    /// The part of the map the picture covers, in map pixels.
    KVWCMapRect GetPictureRect() const;
    /// The part of the map shown, in map pixels.
    KVWCMapRect GetViewRect() const;

    /// Draws the picture into the background surface at the current zoom and origin.
    void Draw();
    /// Hex outline, fog and the building or road piece of hex (@p column, @p row) at (@p x, @p y).
    void DrawCellOverlay(int x, int y, int column, int row);
    /// The closed sides of a hex with a territory.
    void DrawCellEdgeMarks(int x, int y, int column, int row);
    /// A sprite of @p surface clipped to the back-buffer rectangle; surfaces 30-32 without key.
    void DrawSprite(int x, int y, int surface, const RECT& source);
    /// Whether fog of war hides the hex from the viewing camp.
    bool IsCellFogged(int column, int row) const;

private:
    zkCDirectDraw* m_surfaces;
    RECT m_view = {0, 0, 0, 0};
    std::unique_ptr<KVWCDibSection> m_picture;
    int m_originColumn = 0;
    int m_originRow = 0;
    int m_pictureColumn = 0;
    int m_pictureRow = 0;
    bool m_fit = false;
    bool m_secondFog = false;
    bool m_night = false;
};

/// Hex size in pixels of zoom level @p zoom (0, 1, 2): 16, 32, 48.
int HexSizeOfZoom(int zoom);

/// Where the picture lands in the background surface and which part of it is copied, for the
/// picture rectangle @p picture and the view @p view (map pixels) of a map @p mapWidth ×
/// @p mapHeight at hex size @p size; the picture is @p pictureWidth × @p pictureHeight pixels.
struct KVWCPictureCopy {
    int x, y;                                        ///< destination in the surface
    int sourceX, sourceY, sourceWidth, sourceHeight; ///< in picture pixels
    int width, height;                               ///< destination size
    bool fillBlack;                                  ///< the surface is filled black first
    bool stretched;                                  ///< copied by stretching
};
KVWCPictureCopy PlacePictureCopy(const KVWCMapRect& picture, const KVWCMapRect& view, int mapWidth,
                                 int mapHeight, int pictureWidth, int pictureHeight, int size,
                                 bool fit);
