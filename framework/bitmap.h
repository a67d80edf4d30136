/// @file
/// Device-dependent bitmaps built from BMP files, from BMP file images in memory, or from a
/// rectangle of a BMP file, optionally mirrored, flipped or with a tinted colour table.
///
/// BMP files are outside input: every size, count and offset they hold is checked before it is
/// used, and a file that does not hold what its header promises throws zkCBitmapError 0.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/dc.h"

class zkCFile;

/// Flags of the loaders.
enum zkBitmapFlag : int {
    BITMAP_MIRROR = 1, ///< reverse every row (left and right swap)
    BITMAP_FLIP = 2,   ///< reverse the order of the rows (top and bottom swap)
};

/// Largest width and height accepted from a file.
inline constexpr int32_t kMaxBitmapSide = 16384;

/// A device-independent image in one block: a 40-byte BITMAPINFOHEADER, the colour table (or the
/// three BI_BITFIELDS masks) and the pixel rows.
class zkCDib {
public:
    /// A block of @p headerAndTable bytes of header and table, and @p pixels bytes of rows.
    zkCDib(uint32_t headerAndTable, uint32_t pixels);

    BITMAPINFOHEADER* Header() { return reinterpret_cast<BITMAPINFOHEADER*>(m_block.data()); }
    const BITMAPINFOHEADER* Header() const
    {
        return reinterpret_cast<const BITMAPINFOHEADER*>(m_block.data());
    }
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(m_block.data()); }
    /// The colour table: ColourCount() entries after the header.
    RGBQUAD* Colours()
    {
        return reinterpret_cast<RGBQUAD*>(m_block.data() + sizeof(BITMAPINFOHEADER));
    }
    uint32_t ColourCount() const { return Header()->biClrUsed; }
    uint8_t* Pixels() { return m_block.data() + m_pixelOffset; }
    uint32_t PixelBytes() const { return static_cast<uint32_t>(m_block.size()) - m_pixelOffset; }

private:
    std::vector<uint8_t> m_block; ///< header, table, pixels
    uint32_t m_pixelOffset;       ///< where the rows begin in the block
};

/// What a BMP header promises, checked: the layout ReadDib and FromPackedFile build the block by.
struct zkDibLayout {
    uint32_t colourCount; ///< colour-table entries (0 above 8 bits per pixel unless given)
    uint32_t tableBytes;  ///< bytes of table in the block (entries × 4, or 12 for bit fields)
    uint32_t imageSize;   ///< bytes of pixel rows
    bool compressed;      ///< RLE rows: passed to the system as they are
};

/// Checks @p header (already in the 40-byte form) and works out the block layout. False for a
/// header that no BMP reader should trust: bits per pixel outside 1/4/8/16/24/32, a width or
/// height of 0 or above kMaxBitmapSide, more colours than the bits can index, an unknown
/// compression. Fills in the colour count and the image size of uncompressed images as the
/// loader's rules say (0 or wrong sizes are corrected).
bool zkCheckDibHeader(BITMAPINFOHEADER& header, zkDibLayout& layout);
/// Bytes of one pixel row of @p width at @p bitCount, padded to 4 bytes.
uint32_t zkDibStride(int32_t width, int bitCount);
/// Multiplies every colour-table entry by @p tint / 255, channel by channel, except the entries
/// whose red, green and blue equal @p key's.
void zkTintColourTable(RGBQUAD* colours, uint32_t count, COLORREF key, COLORREF tint);
/// The rows of an uncompressed image rebuilt by @p flags (BITMAP_FLIP, BITMAP_MIRROR); mirroring
/// reverses whole pixels, also at 1 and 4 bits per pixel.
std::vector<uint8_t> zkTransformRows(const BITMAPINFOHEADER& header, const uint8_t* pixels,
                                     int flags);

/// One device-dependent GDI bitmap compatible with the screen.
class zkCBitmap {
public:
    zkCBitmap() = default;
    /// A blank bitmap compatible with @p dc.
    zkCBitmap(const zkCDC& dc, int width, int height);
    virtual ~zkCBitmap();
    zkCBitmap(const zkCBitmap&) = delete;
    zkCBitmap& operator=(const zkCBitmap&) = delete;

    /// Called with the image just before it is converted; a subclass may change the colour
    /// table or the pixels (the sprite recolouring filter).
    virtual void PreConvert(BITMAPINFOHEADER* image);
    /// Called right after PreConvert.
    virtual void PreConvertSecond(BITMAPINFOHEADER* image);

    /// Deletes the bitmap held and makes a blank one compatible with @p dc.
    void CreateCompatible(HDC dc, int width, int height);
    /// The bitmap's size; 0 and 0 when empty.
    void GetSize(int& width, int& height) const;
    void DeleteBitmap();

    /// Loads a whole BMP file. Throws zkCFileError when it cannot be read and zkCBitmapError 0
    /// when it is not a picture this loader accepts; a header of another size (the V4 and V5
    /// forms) leaves the bitmap empty without an error.
    void LoadFile(const char* path, int flags);
    /// Loads @p rect of a BMP file as a bitmap of the rectangle's size; with BITMAP_FLIP or
    /// BITMAP_MIRROR the result is the flipped or mirrored picture of the rectangle named.
    void LoadFilePart(const char* path, const RECT& rect, int flags);
    void LoadFilePart(const char* path, int left, int top, int right, int bottom, int flags = 0)
    {
        LoadFilePart(path, RECT{left, top, right, bottom}, flags);
    }
    /// Converts a BMP file image of @p size bytes in memory (14-byte file header, then a 40-byte
    /// info header) with @p key and @p tint and no flags.
    void FromPackedFile(const void* image, uint32_t size, COLORREF key, COLORREF tint);
    /// Copies @p source of @p bitmap into this bitmap at (@p x, @p y).
    void CopyFrom(int x, int y, const zkCBitmap& bitmap, const RECT& source);
    /// The same with @p key transparent.
    void CopyFromTransparent(int x, int y, const zkCBitmap& bitmap, const RECT& source,
                             COLORREF key);

    /// Reads header, colour table and pixels of the BMP image at the file's position. Null when
    /// the header is neither 12 nor 40 bytes long; throws zkCBitmapError 0 for a short or
    /// untrustworthy header and for pixels the file does not hold.
    static std::unique_ptr<zkCDib> ReadDib(zkCFile& file);
    /// Converts @p image (tint, PreConvert, PreConvertSecond, flags) into a new bitmap handle,
    /// or null for a null image. Throws zkCBitmapError 0 when the system makes no bitmap.
    HBITMAP DibToBitmap(zkCDib* image, UINT usage, int flags, COLORREF key, COLORREF tint);

    HBITMAP GetHandle() const { return m_bitmap; }
    bool IsEmpty() const { return m_bitmap == nullptr; }
    /// Replaces the bitmap held by @p bitmap, which this object owns from now on.
    void Adopt(HBITMAP bitmap);

private:
    HBITMAP m_bitmap = nullptr; ///< null when empty
};
