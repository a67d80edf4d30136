/// @file
/// BMP textures.
#include "framework/error.h"
#include "viewer/xtexture.h"

#include <cstring>

namespace {

// Turns an uncompressed BMP held in memory into opaque 32-bit pixels, then resizes and halves them
// for use as a texture. DecodeBmp checks the header fields and the extent of the colour table and
// pixels before it fills the picture, using the little-endian readers here. On Windows,
// CreateTextureFromFile runs the whole path: it reads the file, decodes it, scales both sides to
// powers of two and fills one mip level after another, each made from the level before. A failure
// to read, decode or create the texture yields null.
uint32_t Read32(const std::string& b, size_t at)
{
    // Each char goes through uint8_t first, because a signed char of 0xFF would otherwise widen to
    // all ones and spoil the higher bytes. The top byte is widened to uint32_t so that its shift
    // by 24 does not reach the sign bit of an int. The caller must make sure that at + 3 is inside
    // the string.
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint32_t Read16(const std::string& b, size_t at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

// Despite the name the result can lie above n: the loop finds the largest power not above n, then
// the next one is taken if it is strictly nearer. For 100 the loop stops at 64, and 36 > 28 moves
// it to 128; 96 is a tie and stays at 64. Anything above kMaxTextureSide gives kMaxTextureSide.
uint32_t PowerOfTwoBelow(uint32_t n)
{
    uint32_t p = 1;
    while (p * 2 <= n && p * 2 <= kMaxTextureSide) {
        p *= 2;
    }
    // The nearer of the two neighbours.
    if (p < kMaxTextureSide && n - p > p * 2 - n) {
        p *= 2;
    }
    return p;
}

} // namespace

bool DecodeBmp(const std::string& b, KVWWBPicture& picture, std::string& error)
{
    // 54 bytes are the 14-byte file header and the 40-byte information header, so the fixed-offset
    // reads below, the last ending at byte 50, stay inside the string.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        error = "BMP ファイルではありません。";
        return false;
    }
    const uint32_t offset = Read32(b, 10);
    const uint32_t header = Read32(b, 14);
    // The sum is made in 64 bits, so a huge header size cannot wrap round and pass the test.
    if (header < 40 || 14 + static_cast<uint64_t>(header) > b.size()) {
        error = "BMP の情報ヘッダが読めません。";
        return false;
    }
    const int32_t width = static_cast<int32_t>(Read32(b, 18));
    const int32_t rawHeight = static_cast<int32_t>(Read32(b, 22));
    const uint32_t bits = Read16(b, 28);
    const uint32_t compression = Read32(b, 30);
    uint32_t colours = Read32(b, 46);
    const bool topDown = rawHeight < 0;
    // Negated in 64 bits, since the lowest int32_t has no positive counterpart in 32 bits.
    const int64_t height = topDown ? -static_cast<int64_t>(rawHeight) : rawHeight;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        error = "BMP の大きさが範囲外です。";
        return false;
    }
    if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        error = "この形式の BMP には対応していません。";
        return false;
    }
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        // Zero means a full table. A count too large for the bit depth is also cut to the full
        // table, so at most 256 entries are read.
        if (colours == 0 || colours > (1u << bits)) {
            colours = 1u << bits;
        }
        const size_t at = 14 + header;
        if (at + colours * 4ull > b.size()) {
            error = "BMP の色表が切れています。";
            return false;
        }
        for (uint32_t i = 0; i < colours; ++i) {
            // The fourth byte of a table entry is not alpha; it is replaced by full opacity.
            palette.push_back(0xFF000000u | (Read32(b, at + i * 4) & 0xFFFFFF));
        }
    }
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which round up to 4
    // words, or 16 bytes.
    const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    // This one test covers every row, so the pixel loop reads without further bounds checks. The
    // picture is written only after it, and a failed decode leaves the caller's picture as it was.
    if (offset + stride * static_cast<uint64_t>(height) > b.size()) {
        error = "BMP の画素が切れています。";
        return false;
    }
    picture.width = static_cast<uint32_t>(width);
    picture.height = static_cast<uint32_t>(height);
    picture.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int64_t y = 0; y < height; ++y) {
        // The output has its top row first. A bottom-up file is therefore read from its last
        // stored row: with height 10, y = 0 reads stored row 9.
        const size_t row = offset + static_cast<size_t>(stride * (topDown ? y : height - 1 - y));
        for (int32_t x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            if (bits == 24 || bits == 32) {
                // Bytes are stored blue, green, red. The fourth byte of a 32-bit pixel is ignored,
                // so these pixels come out opaque too.
                const size_t at = row + static_cast<size_t>(x) * (bits / 8);
                pixel = 0xFF000000u | static_cast<uint8_t>(b[at + 2]) << 16 |
                        static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at]);
            } else {
                const size_t bit = static_cast<size_t>(x) * bits;
                const uint8_t byte = static_cast<uint8_t>(b[row + bit / 8]);
                // The leftmost pixel sits in the highest bits. With 4 bits, x = 0 shifts by 4 for
                // the upper half of the byte and x = 1 shifts by 0 for the lower half.
                const uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // A short colour table can leave indices without an entry; they become opaque
                // black.
                pixel = index < palette.size() ? palette[index] : 0xFF000000u;
            }
            picture.pixels[static_cast<size_t>(y) * width + x] = pixel;
        }
    }
    return true;
}

KVWWBPicture ScaleToPowerOfTwo(const KVWWBPicture& source)
{
    KVWWBPicture out;
    out.width = PowerOfTwoBelow(source.width);
    out.height = PowerOfTwoBelow(source.height);
    if (out.width == source.width && out.height == source.height) {
        return source;
    }
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (uint32_t y = 0; y < out.height; ++y) {
        // Pixel centres are mapped, not corners, hence the two halves. Going from 3 rows to 2, y =
        // 1 gives 1.5 * 3 / 2 - 0.5 = 1.75, a blend of rows 1 and 2 with weight 0.75 on row 2.
        // Enlarging can give a position below 0, which is held at row 0, and the last row serves
        // as its own neighbour.
        const float sy = (y + 0.5f) * source.height / out.height - 0.5f;
        const int y0 = sy < 0 ? 0 : static_cast<int>(sy);
        const int y1 = y0 + 1 < static_cast<int>(source.height) ? y0 + 1 : y0;
        const float fy = sy < 0 ? 0 : sy - y0;
        for (uint32_t x = 0; x < out.width; ++x) {
            const float sx = (x + 0.5f) * source.width / out.width - 0.5f;
            const int x0 = sx < 0 ? 0 : static_cast<int>(sx);
            const int x1 = x0 + 1 < static_cast<int>(source.width) ? x0 + 1 : x0;
            const float fx = sx < 0 ? 0 : sx - x0;
            uint32_t result = 0;
            // The four 8-bit channels, alpha included, are blended separately; the added 0.5
            // rounds to the nearest value.
            for (int shift = 0; shift < 32; shift += 8) {
                auto c = [&](int px, int py) {
                    return static_cast<float>(
                        (source.pixels[static_cast<size_t>(py) * source.width + px] >> shift) &
                        0xFF);
                };
                const float top = c(x0, y0) + (c(x1, y0) - c(x0, y0)) * fx;
                const float bottom = c(x0, y1) + (c(x1, y1) - c(x0, y1)) * fx;
                result |= static_cast<uint32_t>(top + (bottom - top) * fy + 0.5f) << shift;
            }
            out.pixels[static_cast<size_t>(y) * out.width + x] = result;
        }
    }
    return out;
}

KVWWBPicture HalveMip(const KVWWBPicture& source)
{
    KVWWBPicture out;
    out.width = source.width > 1 ? source.width / 2 : 1;
    out.height = source.height > 1 ? source.height / 2 : 1;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (uint32_t y = 0; y < out.height; ++y) {
        for (uint32_t x = 0; x < out.width; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            uint32_t count = 0;
            for (uint32_t dy = 0; dy < 2; ++dy) {
                for (uint32_t dx = 0; dx < 2; ++dx) {
                    const uint32_t sx = x * 2 + dx, sy = y * 2 + dy;
                    // A side of 1 has no second sample, so count drops: a 4x1 source averages two
                    // pixels for each result, and 1x1 reproduces itself. The mean is rounded down.
                    if (sx < source.width && sy < source.height) {
                        const uint32_t p =
                            source.pixels[static_cast<size_t>(sy) * source.width + sx];
                        for (int k = 0; k < 4; ++k) {
                            sum[k] += (p >> (8 * k)) & 0xFF;
                        }
                        ++count;
                    }
                }
            }
            uint32_t p = 0;
            for (int k = 0; k < 4; ++k) {
                p |= (sum[k] / count) << (8 * k);
            }
            out.pixels[static_cast<size_t>(y) * out.width + x] = p;
        }
    }
    return out;
}

#ifdef _WIN32

#include "framework/file.h"

IDirect3DTexture8* CreateTextureFromFile(IDirect3DDevice8* device, const char* path)
{
    std::string bytes;
    try {
        if (!FileExists(path)) {
            return nullptr;
        }
        zkCFile file(path, FILE_MODE_READ);
        const uint32_t size = file.GetSize();
        if (size > (64u << 20)) {
            return nullptr;
        }
        bytes.resize(size);
        file.ReadExact(&bytes[0], size);
    } catch (zkCError* e) {
        delete e;
        return nullptr;
    }
    KVWWBPicture picture;
    std::string error;
    if (!DecodeBmp(bytes, picture, error)) {
        return nullptr;
    }
    picture = ScaleToPowerOfTwo(picture);
    // Levels follow the longer side down to 1: 256x64 gives 9, with the shorter side staying at 1
    // once it gets there.
    uint32_t levels = 1;
    for (uint32_t side = picture.width > picture.height ? picture.width : picture.height; side > 1;
         side /= 2) {
        ++levels;
    }
    IDirect3DTexture8* texture = nullptr;
    if (FAILED(device->CreateTexture(picture.width, picture.height, levels, 0, D3DFMT_A8R8G8B8,
                                     D3DPOOL_MANAGED, &texture))) {
        return nullptr;
    }
    for (uint32_t level = 0; level < levels; ++level) {
        D3DLOCKED_RECT locked;
        if (SUCCEEDED(texture->LockRect(level, &locked, nullptr, 0))) {
            for (uint32_t y = 0; y < picture.height; ++y) {
                // Copied row by row, because Pitch may be larger than the row's own bytes.
                std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch,
                            &picture.pixels[static_cast<size_t>(y) * picture.width],
                            picture.width * 4);
            }
            texture->UnlockRect(level);
        }
        // Halved even when the lock failed, so the picture keeps the size of the next level.
        picture = HalveMip(picture);
    }
    return texture;
}

#endif
