/// @file
/// Three small owner-drawn controls of the map-selection and game-start screens: the thumbnail of
/// a whole map, the table that counts a map's buildings by owner and kind, and a caption written
/// centred with a shadow or an outline. Each keeps its picture in a bitmap of its own that the
/// owner asks it to render; painting copies that bitmap.
///
/// They read the running game through the source the game registers (the library knows nothing
/// of the game), or a map held as raw data by the owner.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/control.h"

/// What the widgets read of the game and its master data.
class KVWCWidgetSource {
public:
    virtual ~KVWCWidgetSource() = default;
    /// The running game's map size in hexes.
    virtual int MapWidth() const = 0;
    virtual int MapHeight() const = 0;
    /// The effective terrain record of a hex of the running game.
    virtual int HexTerrain(int column, int row) const = 0;
    /// The building index + 1 of a hex of the running game, 0 for none.
    virtual int HexBuilding(int column, int row) const = 0;
    virtual int BuildingCount() const = 0;
    /// Building @p index: its owner byte (camp + 1, 0 none) and its terrain record.
    virtual void Building(int index, int& owner, int& terrain) const = 0;
    /// The kind of a terrain record, -1 for none.
    virtual int TerrainKind(int terrain) const = 0;
    /// The column of a terrain record in the thumbnail strips (its value D).
    virtual int TerrainColumn(int terrain) const = 0;
    /// The thumbnail strips: 0 terrain at 1 pixel, 1 at 2 pixels, 2 owners at 1, 3 owners at 2.
    virtual const zkCBitmap* ThumbnailStrip(int which) const = 0;
    /// A font of the game's set ("ＭＳ ゴシック").
    virtual HFONT Font(int height, bool bold) const = 0;
    /// The path of a picture of the picture folder.
    virtual std::string PicturePath(const char* file) const = 0;
};
/// Registers the source (the game does at set-up); null when there is none.
void KVWCSetWidgetSource(const KVWCWidgetSource* source);
const KVWCWidgetSource* KVWCGetWidgetSource();

/// Bytes of one cell of a map file's cell section.
inline constexpr int kRawMapCellSize = 22;

/// How a thumbnail samples a map: pixels per hex, step between sampled hexes, the sampled size and
/// the margins in the 144 × 144 picture.
struct KVWCThumbnailGeometry {
    int pixels, step, width, height, left, top;
};
/// For a map of @p width × @p height hexes: @p fromGame chooses the running game's rule (pixels
/// by the whole size, then the step) or the raw map's (the step, then pixels by the sampled size).
KVWCThumbnailGeometry ThumbnailGeometry(int width, int height, bool fromGame);

class zkCDC;
/// Draws the running game's map (the registered source) into @p dc from (@p left, @p top):
/// @p pixels (1 or 2) per drawn hex, every @p step-th (1 or 2) column and row; with step 2 a
/// building on a skipped neighbour is drawn in place of the sampled hex's ground. @p stripRow
/// chooses the terrain strip's row as the thumbnail does.
void KVWCDrawGameMap(zkCDC& dc, int left, int top, int pixels, int step, int stripRow = 0);

class KVWCMapThumbnail : public zkCControl {
public:
    KVWCMapThumbnail(zkCWindow* parent, UINT_PTR id, int x, int y, DWORD extraStyle);

    /// Fills the picture black.
    void Clear();
    /// Draws the map into the picture (nothing unless shown).
    void Render();
    void DrawItem(const DRAWITEMSTRUCT* item) override;
    const zkCBitmap& GetPicture() const { return m_picture; }

    bool shown = false;
    int stripRow = 0;                   ///< 0 the strips' first row, else the second
    bool fromGame = false;              ///< the running game, else the raw map below
    const uint8_t* mapHeader = nullptr; ///< width u16 at 580, height at 582; not owned
    const uint8_t* mapCells = nullptr;  ///< 22 bytes a cell, row after row; not owned
    size_t mapCellBytes = 0;            ///< how many bytes mapCells holds

private:
    void RenderGame(const KVWCWidgetSource& source);
    void RenderRaw(const KVWCWidgetSource& source);

    zkCBitmap m_picture;
};

class KVWCBuildingCountPanel : public zkCControl {
public:
    KVWCBuildingCountPanel(zkCWindow* parent, UINT_PTR id, int x, int y, DWORD extraStyle);

    /// Counts the buildings and writes the numbers.
    void Render();
    /// Blanks every count cell.
    void ClearCounts();
    void DrawItem(const DRAWITEMSTRUCT* item) override;
    const zkCBitmap& GetPicture() const { return m_picture; }

    bool fromGame = false;
    const uint8_t* mapHeader = nullptr;
    const uint8_t* mapCells = nullptr;
    size_t mapCellBytes = 0;

private:
    void DrawEmptyTable();

    zkCBitmap m_picture; ///< 209 × 106
    zkCBitmap m_marks;   ///< the camp marks
};

class KVWCTextLabel : public zkCControl {
public:
    KVWCTextLabel(zkCWindow* parent, UINT_PTR id, int x, int y, DWORD extraStyle);

    /// Style 0 shadow, 1 outline, 2 shadow with light text, 3 outline with light text, 4 and
    /// above plain; shade 0-4 the background grey.
    void SetStyle(int style, int shade);
    /// Copies @p text (at most 39 bytes, cut before a split double-byte character); returns
    /// the bytes copied with the terminator.
    int SetText(const char* text);
    const char* GetText() const { return m_text; }
    void Render();
    void DrawItem(const DRAWITEMSTRUCT* item) override;
    const zkCBitmap& GetPicture() const { return m_picture; }

private:
    uint8_t m_style = 0;
    uint8_t m_shade = 0;
    char m_text[40] = {};
    zkCBitmap m_picture; ///< 298 × 26
};
