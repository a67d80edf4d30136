/// @file
/// The pixel arithmetic of the hex map: hex sizes by zoom, hex to client pixel and back, the
/// hexes that fit in a client area, and the clamping of the scroll origin. Pure functions, so
/// that every part of the map view draws and hit-tests with the same numbers.
#pragma once

/// The sizes of one hex at a zoom level; all integer, truncating toward zero.
struct KVWCHexGeometry {
    int d; ///< hex size: 48, 32 or 16 pixels
    int h; ///< half width d / 2
    int q; ///< quarter d / 4: the height by which a row overlaps the row above
    int p; ///< row pitch 3d / 4

    /// The sizes of zoom @p zoom of the game: 2 gives 48, 1 gives 32, any other value 16.
    static KVWCHexGeometry ForZoom(int zoom);
    /// The sizes of hex size @p d (16, 32 or 48).
    static KVWCHexGeometry ForSize(int d);
};

/// The zoom value of hex size @p d: 48 → 2, 32 → 1, else 0.
int ZoomOfHexSize(int d);

/// Top-left client pixel of the cell of (@p column, @p row) with the view origin
/// (@p originColumn, @p originRow). The row parity is that of the absolute row.
void HexToPixel(const KVWCHexGeometry& g, int originColumn, int originRow, int column, int row,
                int& x, int& y);
/// The hex under client pixel (@p x, @p y); not tested against the map.
void PixelToHex(const KVWCHexGeometry& g, int originColumn, int originRow, int x, int y,
                int& column, int& row);
/// Hexes wholly inside a client area of @p width × @p height.
void GetVisibleHexCount(const KVWCHexGeometry& g, int width, int height, int& across, int& down);

/// One scroll bar's settings after the origin was clamped.
struct KVWCScrollAxis {
    int origin;   ///< the clamped origin (negative when the map is smaller than the view)
    bool enabled; ///< false when the map is smaller than the view
    int min;      ///< range
    int max;
    int page;
    int position;
};
/// Clamps @p origin on a map of @p size hexes with @p visible hexes in the view: a small map is
/// centred with a negative origin and a disabled bar; otherwise the origin stays within
/// 0 .. size - visible.
KVWCScrollAxis ClampScrollAxis(int origin, int size, int visible);
/// A position moved by scroll input, kept within [min, max - page + 1].
int ClampScrollPosition(int position, int min, int max, int page);
