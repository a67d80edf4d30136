/// @file
/// Bitmap loading.
#include "framework/bitmap.h"

#include <cstring>

#include "framework/error.h"
#include "framework/file.h"

namespace {

// Sizes in bytes of the BMP file header and of the two info header forms ReadDib accepts; both
// loaders compute their offsets from these.
const uint32_t kFileHeaderSize = 14;
const uint32_t kInfoHeaderSize = 40;
const uint32_t kCoreHeaderSize = 12;

// Throws a pointer to a new error object, so a handler has to catch the pointer type. Being
// noreturn, it lets callers use checked values after the call without an else branch.
[[noreturn]] void ThrowBitmapError()
{
    throw new zkCBitmapError(0);
}

// Negates in unsigned arithmetic, so even the most negative height is well defined: it gives
// 0x80000000, which zkCheckDibHeader then rejects as too tall.
uint32_t AbsHeight(const BITMAPINFOHEADER& header)
{
    return header.biHeight < 0 ? 0u - static_cast<uint32_t>(header.biHeight)
                               : static_cast<uint32_t>(header.biHeight);
}

/// A screen context for the span of one conversion.
class ScreenDC {
public:
    // GetDC(nullptr) yields the shared screen context, which has to go back through ReleaseDC;
    // doing that in the destructor covers early returns and exceptions too.
    ScreenDC() : m_dc(GetDC(nullptr)) { }
    ~ScreenDC() { ReleaseDC(nullptr, m_dc); }
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

/// A new bitmap holding @p bitmap's picture flipped and mirrored by @p flags; the system does
/// the work, for rows the loader cannot rebuild itself (compressed ones).
HBITMAP TransformBitmap(HBITMAP bitmap, int width, int height, int flags)
{
    ScreenDC screen;
    HBITMAP result = CreateCompatibleBitmap(screen.Get(), width, height);
    if (result == nullptr) {
        return nullptr;
    }
    zkCMemoryDC from(screen.Get());
    from.Select(bitmap);
    zkCMemoryDC to(screen.Get());
    to.Select(result);
    const bool mirror = (flags & BITMAP_MIRROR) != 0;
    const bool flip = (flags & BITMAP_FLIP) != 0;
    // A negative extent makes StretchBlt draw backwards from the start point, hence the start on
    // the last column or row. With width 4 mirrored, it starts at x = 3 with extent -4 and covers
    // columns 3 down to 0.
    StretchBlt(to.GetHandle(), mirror ? width - 1 : 0, flip ? height - 1 : 0,
               mirror ? -width : width, flip ? -height : height, from.GetHandle(), 0, 0, width,
               height, SRCCOPY);
    return result;
}

} // namespace

// The vector zero-fills the whole block. Rows start directly after header and table, so the first
// argument is both a size and the pixel offset.
zkCDib::zkCDib(uint32_t headerAndTable, uint32_t pixels)
    : m_block(headerAndTable + pixels), m_pixelOffset(headerAndTable)
{
}

uint32_t zkDibStride(int32_t width, int bitCount)
{
    // Rounds the row's bits up to whole 32-bit units, then counts 4 bytes for each. Width 3 at 24
    // bits: 72 + 31 = 103, 103 / 32 = 3, so 12 bytes for 9 bytes of pixels.
    return (static_cast<uint32_t>(bitCount) * static_cast<uint32_t>(width) + 31) / 32 * 4;
}

// Corrects the header in place as well as filling the layout, so callers have to copy the header
// into the block after this call, not before. On false, the layout may be only partly filled.
bool zkCheckDibHeader(BITMAPINFOHEADER& header, zkDibLayout& layout)
{
    const int bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return false;
    }
    const uint32_t height = AbsHeight(header);
    // The side limit also keeps later 32-bit sizes from overflowing: 16384 x 16384 at 32 bits is
    // 2^30 bytes.
    if (header.biWidth <= 0 || header.biWidth > kMaxBitmapSide || height == 0 ||
        height > static_cast<uint32_t>(kMaxBitmapSide)) {
        return false;
    }
    switch (header.biCompression) {
    case BI_RGB:
        layout.compressed = false;
        break;
    case BI_RLE8:
    case BI_RLE4:
        // Compressed rows run bottom-up only and need the depth they were packed for.
        if (bits != (header.biCompression == BI_RLE8 ? 8 : 4) || header.biHeight < 0) {
            return false;
        }
        layout.compressed = true;
        break;
    case BI_BITFIELDS:
        if (bits != 16 && bits != 32) {
            return false;
        }
        layout.compressed = false;
        break;
    default:
        return false;
    }
    // A 4-bit image can index 1 << 4 = 16 colours. Above 8 bits the pixels need no table, but one
    // of up to 256 entries is still accepted.
    const uint32_t indexable = bits <= 8 ? 1u << bits : 256u;
    if (header.biClrUsed > indexable) {
        return false;
    }
    // Zero means a full table at these depths, so it is written out: 8 bits gives 256.
    // ColourCount() reads this field later and relies on the real number.
    if (header.biClrUsed == 0 && bits <= 8) {
        header.biClrUsed = 1u << bits;
    }
    layout.colourCount = header.biClrUsed;
    // The three masks of a bit-field image stand where the colour table begins.
    layout.tableBytes = layout.colourCount * 4 + (header.biCompression == BI_BITFIELDS ? 12u : 0u);
    // Uncompressed size follows from the dimensions, so the stored value is overwritten. RLE size
    // cannot be derived that way, so the header has to supply it, and the loaders compare it with
    // the data available.
    const uint32_t computed = zkDibStride(header.biWidth, bits) * height;
    if (!layout.compressed) {
        header.biSizeImage = computed;
    } else if (header.biSizeImage == 0) {
        return false;
    }
    layout.imageSize = header.biSizeImage;
    return true;
}

void zkTintColourTable(RGBQUAD* colours, uint32_t count, COLORREF key, COLORREF tint)
{
    for (uint32_t i = 0; i < count; ++i) {
        // The key is compared with the entry's original colour, before scaling. Integer division
        // rounds down: a channel of 200 with tint 128 becomes 25600 / 255 = 100, while tint 255
        // leaves it unchanged.
        RGBQUAD& entry = colours[i];
        if (entry.rgbRed == GetRValue(key) && entry.rgbGreen == GetGValue(key) &&
            entry.rgbBlue == GetBValue(key)) {
            continue;
        }
        entry.rgbRed = static_cast<BYTE>(entry.rgbRed * GetRValue(tint) / 255);
        entry.rgbGreen = static_cast<BYTE>(entry.rgbGreen * GetGValue(tint) / 255);
        entry.rgbBlue = static_cast<BYTE>(entry.rgbBlue * GetBValue(tint) / 255);
    }
}

// Expects a header that passed zkCheckDibHeader, uncompressed rows, and at least stride x rows
// bytes at pixels. The header's height keeps its sign, so the result has to be read with the same
// header.
std::vector<uint8_t> zkTransformRows(const BITMAPINFOHEADER& header, const uint8_t* pixels,
                                     int flags)
{
    const int bits = header.biBitCount;
    const uint32_t width = static_cast<uint32_t>(header.biWidth);
    const uint32_t rows = AbsHeight(header);
    const uint32_t stride = zkDibStride(header.biWidth, bits);
    // The zero fill matters: the sub-byte branch below ORs pixels into place, and mirrored rows
    // never write their padding.
    std::vector<uint8_t> out(static_cast<size_t>(stride) * rows);
    const bool mirror = (flags & BITMAP_MIRROR) != 0;
    for (uint32_t r = 0; r < rows; ++r) {
        const uint8_t* from =
            pixels + static_cast<size_t>(stride) * ((flags & BITMAP_FLIP) != 0 ? rows - 1 - r : r);
        uint8_t* to = out.data() + static_cast<size_t>(stride) * r;
        if (!mirror) {
            std::memcpy(to, from, stride);
        } else if (bits >= 8) {
            // Whole pixels are moved so that the channel order within each one survives. At 24
            // bits and width 3, target pixel 0 comes from source bytes 6 to 8.
            const uint32_t size = static_cast<uint32_t>(bits) / 8;
            for (uint32_t x = 0; x < width; ++x) {
                std::memcpy(to + x * size, from + (width - 1 - x) * size, size);
            }
        } else {
            // Pixels smaller than a byte move one by one, so an odd width keeps its padding
            // at the end of the row instead of shifting the picture.
            const uint32_t perByte = 8 / static_cast<uint32_t>(bits);
            const uint8_t mask = static_cast<uint8_t>((1u << bits) - 1);
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t s = width - 1 - x;
                // The leftmost pixel of a byte sits in its highest bits. At 4 bits and width 5, x
                // = 0 takes s = 4, the high half of source byte 2, and puts it in the high half of
                // target byte 0.
                const int sShift = static_cast<int>((perByte - 1 - s % perByte) * bits);
                const int dShift = static_cast<int>((perByte - 1 - x % perByte) * bits);
                const uint8_t value = static_cast<uint8_t>((from[s / perByte] >> sShift) & mask);
                to[x / perByte] = static_cast<uint8_t>(to[x / perByte] | value << dShift);
            }
        }
    }
    return out;
}

zkCBitmap::zkCBitmap(const zkCDC& dc, int width, int height)
{
    CreateCompatible(dc.GetHandle(), width, height);
}

zkCBitmap::~zkCBitmap()
{
    DeleteBitmap();
}

// Does nothing by default. An override gets the start of the zkCDib block, with the table and
// pixels behind the header, and sees the rows before any mirroring or flipping.
void zkCBitmap::PreConvert(BITMAPINFOHEADER*)
{
}

void zkCBitmap::PreConvertSecond(BITMAPINFOHEADER*)
{
}

// The old bitmap is gone before the new one is requested, so a failed creation leaves the object
// empty; no exception is thrown here.
void zkCBitmap::CreateCompatible(HDC dc, int width, int height)
{
    DeleteBitmap();
    m_bitmap = CreateCompatibleBitmap(dc, width, height);
}

void zkCBitmap::GetSize(int& width, int& height) const
{
    BITMAP info = {};
    // An empty object and a failed query both report 0 by 0, so callers need no separate error
    // path.
    if (m_bitmap == nullptr || GetObjectA(m_bitmap, sizeof info, &info) == 0) {
        width = height = 0;
        return;
    }
    width = info.bmWidth;
    height = info.bmHeight;
}

void zkCBitmap::DeleteBitmap()
{
    DeleteGdiHandle(m_bitmap);
}

void zkCBitmap::Adopt(HBITMAP bitmap)
{
    // Adopting the handle already held must not delete it, or the object would keep a dead handle.
    // Passing null empties the object.
    if (bitmap != m_bitmap) {
        DeleteBitmap();
        m_bitmap = bitmap;
    }
}

// Works in two stages: it first checks header, table and pixel range against the file size, then
// allocates the block and reads into it. Positions count from where the file stood on entry, so an
// image may begin partway through a file.
std::unique_ptr<zkCDib> zkCBitmap::ReadDib(zkCFile& file)
{
    const uint32_t start = file.Seek(0, 1);
    const uint32_t fileSize = file.GetSize();
    uint8_t fileHeader[kFileHeaderSize];
    if (file.Read(fileHeader, kFileHeaderSize) < kFileHeaderSize) {
        ThrowBitmapError();
    }
    const bool hasFileHeader = fileHeader[0] == 'B' && fileHeader[1] == 'M';
    const uint32_t headerStart = hasFileHeader ? start + kFileHeaderSize : start;
    // Without the "BM" mark, the 14 bytes just read already belong to the info header, so the
    // position goes back to read them again.
    if (!hasFileHeader) {
        file.Seek(static_cast<int32_t>(start), 0);
    }

    uint8_t raw[kInfoHeaderSize] = {};
    // A short read is allowed here because a 12-byte header form needs fewer than 40 bytes; each
    // form checks its own minimum below.
    const uint32_t got = file.Read(raw, kInfoHeaderSize);
    if (got < 4) {
        ThrowBitmapError();
    }
    const uint32_t headerSize = zkReadU32(raw);
    BITMAPINFOHEADER header = {};
    if (headerSize == kCoreHeaderSize) {
        if (got < kCoreHeaderSize) {
            ThrowBitmapError();
        }
        // The short form is widened to the 40-byte form, so the rest of the loader handles one
        // layout. Fields it lacks stay zero, which means BI_RGB and a full colour table at up to 8
        // bits.
        header.biSize = kInfoHeaderSize;
        header.biWidth = zkReadU16(raw + 4);
        header.biHeight = zkReadU16(raw + 6);
        header.biPlanes = zkReadU16(raw + 8);
        header.biBitCount = zkReadU16(raw + 10);
    } else if (headerSize == kInfoHeaderSize) {
        if (got < kInfoHeaderSize) {
            ThrowBitmapError();
        }
        std::memcpy(&header, raw, kInfoHeaderSize);
    } else {
        return nullptr;
    }
    zkDibLayout layout = {};
    if (!zkCheckDibHeader(header, layout)) {
        ThrowBitmapError();
    }
    // The colour table stands right after the header, whichever its form.
    file.Seek(static_cast<int32_t>(headerStart + headerSize), 0);
    const uint32_t tableStart = headerStart + headerSize;
    // Table entries take 3 bytes in the file with the short header but 4 in the block: 256 colours
    // are 768 bytes read and 1024 stored.
    const uint32_t tableInFile =
        headerSize == kCoreHeaderSize ? layout.colourCount * 3 : layout.tableBytes;
    // The first comparison guards the unsigned subtraction in the second, which would otherwise
    // wrap to a huge number.
    if (tableStart > fileSize || fileSize - tableStart < tableInFile) {
        ThrowBitmapError();
    }
    uint32_t pixelStart = tableStart + tableInFile;
    if (hasFileHeader) {
        // The file header's offset counts from the start of the image, and need not point right
        // behind the table. A sum smaller than start means the addition wrapped.
        pixelStart = start + zkReadU32(fileHeader + 10);
        if (pixelStart < start) {
            ThrowBitmapError();
        }
    }
    if (pixelStart > fileSize || fileSize - pixelStart < layout.imageSize) {
        ThrowBitmapError();
    }

    auto dib = std::make_unique<zkCDib>(kInfoHeaderSize + layout.tableBytes, layout.imageSize);
    std::memcpy(dib->Header(), &header, kInfoHeaderSize);
    uint8_t* table = reinterpret_cast<uint8_t*>(dib->Colours());
    if (headerSize == kCoreHeaderSize) {
        std::vector<uint8_t> triples(tableInFile);
        file.ReadExact(triples.data(), tableInFile);
        // Spreads 3-byte entries to the 4-byte RGBQUAD spacing: entry 2 moves from bytes 6 to 8 of
        // the triples to bytes 8 to 10 of the table, and byte 11 becomes 0.
        for (uint32_t i = 0; i < layout.colourCount; ++i) {
            table[4 * i] = triples[3 * i];
            table[4 * i + 1] = triples[3 * i + 1];
            table[4 * i + 2] = triples[3 * i + 2];
            table[4 * i + 3] = 0;
        }
    } else {
        file.ReadExact(table, layout.tableBytes);
    }
    file.Seek(static_cast<int32_t>(pixelStart), 0);
    file.ReadExact(dib->Pixels(), layout.imageSize);
    return dib;
}

// The caller owns the returned handle; the loaders pass it to Adopt. Tint and hooks change the
// image itself, so converting the same zkCDib twice would tint it twice.
HBITMAP zkCBitmap::DibToBitmap(zkCDib* image, UINT usage, int flags, COLORREF key, COLORREF tint)
{
    if (image == nullptr) {
        return nullptr;
    }
    BITMAPINFOHEADER* header = image->Header();
    // Equal key and tint switch tinting off, which is how LoadFile asks for none by passing
    // kNoColour twice. Images above 8 bits are not tinted.
    if (key != tint && header->biBitCount <= 8) {
        zkTintColourTable(image->Colours(), image->ColourCount(), key, tint);
    }
    PreConvert(header);
    PreConvertSecond(header);

    const bool compressed = header->biCompression == BI_RLE8 || header->biCompression == BI_RLE4;
    const int transform = flags & (BITMAP_MIRROR | BITMAP_FLIP);
    // Declared outside the branch because pixels may point into it until CreateDIBitmap has read
    // the rows.
    std::vector<uint8_t> rows;
    const uint8_t* pixels = image->Pixels();
    if (flags != 0 && !compressed) {
        rows = zkTransformRows(*header, image->Pixels(), flags);
        pixels = rows.data();
    }
    ScreenDC screen;
    HBITMAP bitmap = CreateDIBitmap(screen.Get(), header, CBM_INIT, pixels, image->Info(), usage);
    if (bitmap == nullptr) {
        ThrowBitmapError();
    }
    if (compressed && transform != 0) {
        HBITMAP turned = TransformBitmap(bitmap, header->biWidth,
                                         static_cast<int>(AbsHeight(*header)), transform);
        // The unturned bitmap is deleted before the null check, so it is released whether or not
        // the transformation succeeded.
        DeleteObject(bitmap);
        if (turned == nullptr) {
            ThrowBitmapError();
        }
        bitmap = turned;
    }
    return bitmap;
}

void zkCBitmap::LoadFile(const char* path, int flags)
{
    zkCFile file(path, FILE_MODE_READ);
    std::unique_ptr<zkCDib> image = ReadDib(file);
    file.Close();
    // The conversion finishes before Adopt deletes the old bitmap, so an exception leaves the
    // previous picture in place. A null image from ReadDib empties the object.
    Adopt(DibToBitmap(image.get(), DIB_RGB_COLORS, flags, kNoColour, kNoColour));
}

void zkCBitmap::LoadFilePart(const char* path, const RECT& rect, int flags)
{
    zkCFile file(path, FILE_MODE_READ);
    std::unique_ptr<zkCDib> image = ReadDib(file);
    file.Close();
    if (image == nullptr) {
        Adopt(nullptr);
        return;
    }
    const int imageWidth = image->Header()->biWidth;
    const int imageHeight = static_cast<int>(AbsHeight(*image->Header()));
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        ThrowBitmapError();
    }
    zkCBitmap whole;
    // DibToBitmap runs on this object, not on whole, so a subclass's PreConvert hooks also apply
    // to partial loads.
    whole.Adopt(DibToBitmap(image.get(), DIB_RGB_COLORS, flags, kNoColour, kNoColour));
    // The rectangle named on the picture as stored, found on the turned picture.
    const int left = (flags & BITMAP_MIRROR) != 0 ? imageWidth - rect.right : rect.left;
    const int top = (flags & BITMAP_FLIP) != 0 ? imageHeight - rect.bottom : rect.top;
    ScreenDC screen;
    HBITMAP part = CreateCompatibleBitmap(screen.Get(), width, height);
    if (part == nullptr) {
        ThrowBitmapError();
    }
    // The new part has to be held first, because CopyFrom draws into the bitmap this object owns.
    Adopt(part);
    CopyFrom(0, 0, whole, RECT{left, top, left + width, top + height});
}

// Stricter than ReadDib: only the 40-byte header is accepted, and the pixels are taken from
// directly behind the table, without consulting the offset in the file header.
void zkCBitmap::FromPackedFile(const void* image, uint32_t size, COLORREF key, COLORREF tint)
{
    const auto* bytes = static_cast<const uint8_t*>(image);
    if (bytes == nullptr || size < kFileHeaderSize + kInfoHeaderSize ||
        zkReadU32(bytes + kFileHeaderSize) != kInfoHeaderSize) {
        ThrowBitmapError();
    }
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes + kFileHeaderSize, kInfoHeaderSize);
    zkDibLayout layout = {};
    if (!zkCheckDibHeader(header, layout)) {
        ThrowBitmapError();
    }
    // Summed in 64 bits because an RLE image size comes straight from the header; near 4 GB, a
    // 32-bit sum would wrap and pass the comparison.
    const uint64_t needed =
        uint64_t{kFileHeaderSize} + kInfoHeaderSize + layout.tableBytes + layout.imageSize;
    if (needed > size) {
        ThrowBitmapError();
    }
    // Works on a copy, so tinting and the PreConvert hooks leave the caller's memory unchanged.
    zkCDib dib(kInfoHeaderSize + layout.tableBytes, layout.imageSize);
    std::memcpy(dib.Header(), &header, kInfoHeaderSize);
    std::memcpy(dib.Colours(), bytes + kFileHeaderSize + kInfoHeaderSize, layout.tableBytes);
    std::memcpy(dib.Pixels(), bytes + kFileHeaderSize + kInfoHeaderSize + layout.tableBytes,
                layout.imageSize);
    Adopt(DibToBitmap(&dib, DIB_RGB_COLORS, 0, key, tint));
}

void zkCBitmap::CopyFrom(int x, int y, const zkCBitmap& bitmap, const RECT& source)
{
    // Declared before the memory context made from it, so it is released after that context is
    // destroyed.
    ScreenDC screen;
    zkCMemoryDC target(screen.Get());
    target.Select(m_bitmap);
    target.DrawBitmap(x, y, bitmap, source);
}

void zkCBitmap::CopyFromTransparent(int x, int y, const zkCBitmap& bitmap, const RECT& source,
                                    COLORREF key)
{
    ScreenDC screen;
    zkCMemoryDC target(screen.Get());
    target.Select(m_bitmap);
    target.DrawBitmapTransparent(x, y, bitmap, source, key);
}
