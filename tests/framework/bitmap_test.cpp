// The BMP loader: every depth and header form it accepts, the flags, the tint, and a table of
// broken files that must give its error and nothing worse.
#include "framework/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/error.h"
#include "tests/framework/pixels.h"
#include "tests/support/thrown_by.h"
#include "tools/pictures/bmp.h"

using wgtest::ThrownBy;

namespace {

// Colours are written 0xRRGGBB, the form in which both the read-back pixels and wgpic::Image::Get
// are compared.
const uint32_t kRed = 0xFF0000;
const uint32_t kGreen = 0x00FF00;
const uint32_t kBlue = 0x0000FF;
const uint32_t kWhite = 0xFFFFFF;
const uint32_t kBlack = 0x000000;

/// A file written into a private folder.
class PictureFile {
public:
    // m_path is built from m_dir, so m_dir must stay declared first: members are constructed in
    // the order of their declaration, not of this list.
    explicit PictureFile(const std::string& bytes) : m_path(m_dir.File("p.bmp"))
    {
        wgtest::WriteFileBytes(m_path, bytes);
    }
    // The pointer is into m_path and dies with the object, so a test keeps the PictureFile in a
    // named local for as long as it loads.
    const char* Path() const { return m_path.c_str(); }

private:
    wgtest::TempDir m_dir;
    std::string m_path;
};

// Overwrites size bytes in place, lowest byte first, so the length of the file and the later
// offsets stay as they were. At most 4 bytes can be written. For 16384 (0x4000) with size 4 the
// bytes are 00 40 00 00.
void PutLittle(std::string& bytes, size_t at, uint32_t value, size_t size)
{
    const char little[4] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF),
                            static_cast<char>(value >> 16 & 0xFF),
                            static_cast<char>(value >> 24 & 0xFF)};
    bytes.replace(at, size, little, size);
}

void Put32(std::string& bytes, size_t at, uint32_t value)
{
    PutLittle(bytes, at, value, 4);
}

// The upper half of value is dropped. A 16-bit field such as the bit count at offset 28 needs this
// form, since Put32 there would also overwrite the compression field at offset 30.
void Put16(std::string& bytes, size_t at, uint32_t value)
{
    PutLittle(bytes, at, value, 2);
}

// Fills width and height and returns the rows from the top, so pixel (x, y) is at index y * width
// + x.
std::vector<uint32_t> Pixels(const zkCBitmap& bitmap, int& width, int& height)
{
    return wgtest::ReadPixels(bitmap, width, height);
}

/// 3 × 2: red green blue / white black red.
wgpic::Image SixColours()
{
    wgpic::Image image(3, 2);
    image.Set(0, 0, kRed);
    image.Set(1, 0, kGreen);
    image.Set(2, 0, kBlue);
    image.Set(0, 1, kWhite);
    image.Set(1, 1, kBlack);
    image.Set(2, 1, kRed);
    return image;
}

} // namespace

// Encodes one picture in several forms and compares the loaded pixels with the source picture, so
// the encoder's own form does not matter to the check.
TEST(BitmapLoading, EveryDepthAndHeaderFormLoadsItsColours)
{
    struct Case {
        const char* name;
        wgpic::EncodeOptions options;
    };
    // Only the bit depth must be given; the defaults are a 40-byte info header behind a file
    // header.
    auto with = [](int bits, bool core = false, bool fileHeader = true) {
        wgpic::EncodeOptions options;
        options.bits = bits;
        options.coreHeader = core;
        options.fileHeader = fileHeader;
        return options;
    };
    const Case cases[] = {
        {"4 bits", with(4)},
        {"8 bits", with(8)},
        {"16 bits", with(16)},
        {"24 bits", with(24)},
        {"32 bits", with(32)},
        {"core 8 bits", with(8, true)},
        {"core 24 bits", with(24, true)},
        {"no file header", with(8, false, false)},
        {"no file header 24", with(24, false, false)},
    };
    // The channels are all 0 or 255, so the picture survives 16 bits per pixel without rounding,
    // and its five colours fit the 16 entries of a 4-bit table. Exact comparison works at each
    // depth for that reason.
    const wgpic::Image picture = SixColours();
    for (const Case& c : cases) {
        PictureFile file(wgpic::Encode(picture, c.options));
        zkCBitmap bitmap;
        // ThrownBy gives an empty text when nothing was thrown. An ASSERT ends the whole test, so
        // the cases after a failing one do not run.
        ASSERT_EQ(ThrownBy([&] { bitmap.LoadFile(file.Path(), 0); }), "") << c.name;
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> pixels = Pixels(bitmap, width, height);
        ASSERT_EQ(width, 3) << c.name;
        ASSERT_EQ(height, 2) << c.name;
        // The odd width makes row padding matter: at 24 bits a row is 9 bytes padded to 12, and a
        // loader that ignored this would shift the second row.
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(pixels[y * 3 + x], picture.Get(x, y))
                    << c.name << " at " << x << "," << y;
            }
        }
    }

    // One bit: two colours.
    wgpic::Image mono(9, 1, kBlack);
    // Nine pixels need nine bits, so pixel 8 is the first one in the second byte of the row.
    mono.Set(0, 0, kWhite);
    mono.Set(8, 0, kWhite);
    wgpic::EncodeOptions options;
    options.bits = 1;
    PictureFile file(wgpic::Encode(mono, options));
    zkCBitmap bitmap;
    bitmap.LoadFile(file.Path(), 0);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = Pixels(bitmap, width, height);
    ASSERT_EQ(width, 9);
    EXPECT_EQ(pixels[0], kWhite);
    EXPECT_EQ(pixels[1], kBlack);
    EXPECT_EQ(pixels[8], kWhite);
}

TEST(BitmapLoading, NewerHeaderFormsLeaveTheBitmapEmptyWithoutAnError)
{
    // Offset 14 is biSize, the first field behind the 14-byte file header. A size the loader does
    // not take up is no error, unlike the broken files further down: the caller sees it only
    // through IsEmpty.
    for (uint32_t size : {108u, 124u, 64u}) {
        std::string bytes = wgpic::Encode(SixColours());
        Put32(bytes, 14, size);
        PictureFile file(bytes);
        zkCBitmap bitmap;
        EXPECT_EQ(ThrownBy([&] { bitmap.LoadFile(file.Path(), 0); }), "") << size;
        EXPECT_TRUE(bitmap.IsEmpty()) << size;
    }
}

TEST(BitmapLoading, AWrongImageSizeIsCorrected)
{
    // The true size is 24 bytes: 3 pixels of 3 bytes make 9, padded to 12, times 2 rows. The
    // claims at offset 34 (biSizeImage) are zero, too small and too large, and none of them may
    // stop the load.
    for (uint32_t claimed : {0u, 7u, 100000u}) {
        std::string bytes = wgpic::Encode(SixColours());
        Put32(bytes, 34, claimed);
        PictureFile file(bytes);
        zkCBitmap bitmap;
        ASSERT_EQ(ThrownBy([&] { bitmap.LoadFile(file.Path(), 0); }), "") << claimed;
        int width = 0;
        int height = 0;
        // Index 5 is row 1, column 2, the last pixel of the picture.
        EXPECT_EQ(Pixels(bitmap, width, height)[5], kRed) << claimed;
    }
}

// The rectangle counts in the unturned picture, and the flags then turn the part within itself.
// {1, 0, 3, 2} covers G B over B W; flipped that is B W over G B, and mirrored as well W B over B
// G, as the last case expects. Right and bottom are exclusive.
TEST(BitmapLoading, PartsAreCutFromTheMirroredOrFlippedPicture)
{
    // 4 × 2: R G B W over G B W R.
    wgpic::Image picture(4, 2);
    const uint32_t top[4] = {kRed, kGreen, kBlue, kWhite};
    const uint32_t bottom[4] = {kGreen, kBlue, kWhite, kRed};
    for (int x = 0; x < 4; ++x) {
        picture.Set(x, 0, top[x]);
        picture.Set(x, 1, bottom[x]);
    }
    struct Case {
        RECT rect;
        int flags;
        std::vector<uint32_t> expected; // row by row
    };
    const Case cases[] = {
        {{0, 0, 2, 1}, 0, {kRed, kGreen}},
        {{0, 0, 2, 1}, BITMAP_MIRROR, {kGreen, kRed}}, // the left half, mirrored
        {{2, 0, 4, 2}, BITMAP_MIRROR, {kWhite, kBlue, kRed, kWhite}},
        {{0, 0, 1, 2}, BITMAP_FLIP, {kGreen, kRed}}, // the left column, flipped
        {{1, 0, 3, 2}, BITMAP_FLIP | BITMAP_MIRROR, {kWhite, kBlue, kBlue, kGreen}},
    };
    // At 8 bits a pixel is one byte and at 24 bits three. At 4 bits two pixels share a byte, so
    // the part that begins at column 1 starts in the middle of one.
    for (int bits : {8, 24, 4}) {
        wgpic::EncodeOptions options;
        options.bits = bits;
        PictureFile file(wgpic::Encode(picture, options));
        for (const Case& c : cases) {
            zkCBitmap part;
            part.LoadFilePart(file.Path(), c.rect, c.flags);
            int width = 0;
            int height = 0;
            EXPECT_EQ(Pixels(part, width, height), c.expected)
                << bits << " bits, rect " << c.rect.left << "," << c.rect.top << " flags "
                << c.flags;
            // Pixels has just filled width. The colours alone do not show the shape: the mirrored
            // 2 × 1 part and the flipped 1 × 2 part both expect green, red.
            EXPECT_EQ(width, c.rect.right - c.rect.left);
        }
    }
}

TEST(BitmapLoading, MirroringMovesWholePixelsAtEveryDepth)
{
    // Odd widths at 1 and 4 bits: the padding stays at the end of each row.
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        // Three pixels at 1 bit fill 3 bits of a 4-byte row. Reversing whole bytes or the whole
        // padded row would bring padding to the front, so the pixels themselves have to be moved.
        for (int width : {3, 5, 9}) {
            wgpic::Image picture(width, 2, kBlack);
            // The white pixels sit in different columns of the two rows, so a missing mirror and a
            // missing flip both show. At width 5, (0, 0) must arrive at (4, 1) and (1, 1) at (3,
            // 0).
            picture.Set(0, 0, kWhite);
            picture.Set(1, 1, kWhite);
            wgpic::EncodeOptions options;
            options.bits = bits;
            PictureFile file(wgpic::Encode(picture, options));
            zkCBitmap bitmap;
            bitmap.LoadFile(file.Path(), BITMAP_MIRROR | BITMAP_FLIP);
            int w = 0;
            int h = 0;
            const std::vector<uint32_t> pixels = Pixels(bitmap, w, h);
            ASSERT_EQ(w, width);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < width; ++x) {
                    EXPECT_EQ(pixels[y * width + x], picture.Get(width - 1 - x, 1 - y))
                        << bits << " bits, width " << width << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(BitmapLoading, ATintScalesEveryColourEntryButTheKey)
{
    // RGBQUAD holds blue, green, red, so the second entry is red 200, green 100, blue 50 and the
    // first is the magenta key.
    RGBQUAD colours[3] = {{255, 0, 255, 0}, {50, 100, 200, 0}, {255, 255, 255, 0}};
    // The low three bytes give 128 for each channel, and a channel becomes channel * 128 / 255 in
    // whole numbers: 200 gives 100, 100 gives 50, 50 gives 25 and 255 gives 128.
    zkTintColourTable(colours, 3, kKeyMagenta, 0x02808080);
    // A tinted key entry would read 128 here and would no longer match the key colour when the
    // picture is drawn.
    EXPECT_EQ(colours[0].rgbRed, 255);
    EXPECT_EQ(colours[0].rgbBlue, 255);
    EXPECT_EQ(colours[1].rgbRed, 200 * 128 / 255);
    EXPECT_EQ(colours[1].rgbGreen, 100 * 128 / 255);
    EXPECT_EQ(colours[1].rgbBlue, 50 * 128 / 255);
    EXPECT_EQ(colours[2].rgbRed, 128);

    // Through a packed file image in memory.
    wgpic::Image picture(2, 1, wgpic::kMagenta);
    // The same colour as the second table entry above: 0xC8, 0x64, 0x32 are 200, 100, 50.
    picture.Set(1, 0, 0xC86432);
    wgpic::EncodeOptions options;
    options.bits = 8;
    const std::string image = wgpic::Encode(picture, options);
    zkCBitmap bitmap;
    bitmap.FromPackedFile(image.data(), static_cast<uint32_t>(image.size()), kKeyMagenta,
                          0x02808080);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = Pixels(bitmap, width, height);
    EXPECT_EQ(pixels[0], wgpic::kMagenta);
    // The scaled channels 100, 50 and 25 together make 0x643219.
    EXPECT_EQ(pixels[1], uint32_t{200 * 128 / 255} << 16 | (100 * 128 / 255) << 8 | 50 * 128 / 255);

    // No key and no tint: nothing changes; truecolour pictures have no table to tint.
    zkCBitmap plain;
    plain.FromPackedFile(image.data(), static_cast<uint32_t>(image.size()), kNoColour, kNoColour);
    EXPECT_EQ(Pixels(plain, width, height)[1], 0xC86432u);
    const std::string truecolour = wgpic::Encode(picture);
    zkCBitmap untinted;
    untinted.FromPackedFile(truecolour.data(), static_cast<uint32_t>(truecolour.size()),
                            kKeyMagenta, 0x02808080);
    // The call asks for a tint, yet the colour comes back unscaled because the 24-bit pixels hold
    // their colours themselves.
    EXPECT_EQ(Pixels(untinted, width, height)[1], 0xC86432u);
}

TEST(BitmapLoading, PreConvertSeesTheImageBeforeConversion)
{
    // Overrides both hooks: the first whitens the colour table in place, the second records how
    // many first calls came before it.
    struct Whitening : zkCBitmap {
        void PreConvert(BITMAPINFOHEADER* image) override
        {
            ++calls;
            // The colour table follows the info header directly, and biClrUsed must already hold
            // the number of its entries, or the loop would leave some or all of them unchanged.
            auto* colours = reinterpret_cast<RGBQUAD*>(image + 1);
            for (uint32_t i = 0; i < image->biClrUsed; ++i) {
                colours[i] = {255, 255, 255, 0};
            }
        }
        // Adds calls instead of 1: had this hook run first it would add 0, so a total of 1 proves
        // the order as well as the number of calls.
        void PreConvertSecond(BITMAPINFOHEADER*) override { seconds += calls; }
        int calls = 0;
        int seconds = 0;
    };
    wgpic::EncodeOptions options;
    options.bits = 8;
    PictureFile file(wgpic::Encode(SixColours(), options));
    Whitening bitmap;
    bitmap.LoadFile(file.Path(), 0);
    EXPECT_EQ(bitmap.calls, 1);
    EXPECT_EQ(bitmap.seconds, 1) << "the second hook runs after the first";
    int width = 0;
    int height = 0;
    // Pixel 0 is red in the file, so white shows that the hook's change to the table went into the
    // finished bitmap.
    EXPECT_EQ(Pixels(bitmap, width, height)[0], kWhite);
}

// Each case damages a good file in one place and sends it through three ways of loading: a whole
// file, a part of a file and an image in memory.
TEST(BitmapLoading, BrokenFilesGiveTheLoadersErrors)
{
    const std::string good8 = [] {
        wgpic::EncodeOptions options;
        options.bits = 8;
        return wgpic::Encode(SixColours(), options);
    }();
    const std::string good24 = wgpic::Encode(SixColours());
    // Takes the bytes by value, so good8 and good24 stay whole for the next case. Offsets count
    // from the start of the file, 14 bytes ahead of the info header: 10 is the pixel offset, 18
    // biWidth, 22 biHeight, 28 biBitCount, 30 biCompression, 34 biSizeImage and 46 biClrUsed.
    auto patched32 = [](std::string bytes, size_t at, uint32_t value) {
        Put32(bytes, at, value);
        return bytes;
    };
    auto patched16 = [](std::string bytes, size_t at, uint32_t value) {
        Put16(bytes, at, value);
        return bytes;
    };
    // Only the header says run-length; the rows stay as encoded, which is enough because the cases
    // made from it must fail on the size field.
    std::string rle = good8;
    Put32(rle, 30, BI_RLE8);
    std::string rleNoSize = rle;
    // The length of run-length rows does not follow from width and height, so a size of 0 cannot
    // be corrected here as it is for plain rows.
    Put32(rleNoSize, 34, 0);
    // A core header is 12 bytes and its table entries are 3 bytes each, so the 100 bytes left hold
    // 33 whole entries, too few for the table.
    std::string coreCut = [] {
        wgpic::EncodeOptions options;
        options.bits = 8;
        options.coreHeader = true;
        return wgpic::Encode(SixColours(), options).substr(0, 14 + 12 + 100);
    }();
    // packedError has a default, so a case names it only where the result in memory differs from
    // the result from a file.
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
        /// The same image in memory, where the file header's pixel offset is not read.
        const char* packedError = "bitmap 0";
    };
    // The huge picture would need 16384 * 3 * 16384 = 805306368 bytes of rows, which the few bytes
    // present cannot cover. 0xFFFFFFFD is -3 in the signed width field, and adding 16 to the
    // offset 0xFFFFFFF0 gives 0 in 32 bits, so a check by plain addition would let it through.
    const Case cases[] = {
        {"empty file", "", "bitmap 0"},
        {"shorter than a file header", "BM\x10\x00", "bitmap 0"},
        {"file header only", good24.substr(0, 14), "bitmap 0"},
        {"info header cut", good24.substr(0, 30), "bitmap 0"},
        {"pixels cut by one byte", good24.substr(0, good24.size() - 1), "bitmap 0"},
        {"colour table cut", good8.substr(0, 14 + 40 + 500), "bitmap 0"},
        {"core colour table cut", coreCut, "bitmap 0"},
        {"7 bits per pixel", patched16(good24, 28, 7), "bitmap 0"},
        {"0 bits per pixel", patched16(good24, 28, 0), "bitmap 0"},
        {"width 0", patched32(good24, 18, 0), "bitmap 0"},
        {"negative width", patched32(good24, 18, 0xFFFFFFFD), "bitmap 0"},
        {"width past the limit", patched32(good24, 18, 100000), "bitmap 0"},
        {"height 0", patched32(good24, 22, 0), "bitmap 0"},
        {"a huge picture in a small file", patched32(patched32(good24, 18, 16384), 22, 16384),
         "bitmap 0"},
        {"more colours than 8 bits index", patched32(good8, 46, 300), "bitmap 0"},
        {"pixel offset past the end", patched32(good24, 10, 1000000), "bitmap 0", ""},
        {"pixel offset wrapping around", patched32(good24, 10, 0xFFFFFFF0), "bitmap 0", ""},
        {"unknown compression", patched32(good24, 30, 4), "bitmap 0"},
        {"run-length rows without their size", rleNoSize, "bitmap 0"},
        {"run-length rows past the end", patched32(rle, 34, 1000000), "bitmap 0"},
        {"run-length on 24 bits", patched32(good24, 30, BI_RLE8), "bitmap 0"},
    };
    for (const Case& c : cases) {
        PictureFile file(c.bytes);
        zkCBitmap bitmap;
        EXPECT_EQ(ThrownBy([&] { bitmap.LoadFile(file.Path(), 0); }), c.error) << c.name;
        // A failed load must leave no half-made bitmap behind; the same object then serves the
        // next two attempts.
        EXPECT_TRUE(bitmap.IsEmpty()) << c.name;
        EXPECT_EQ(ThrownBy([&] {
                      bitmap.LoadFilePart(file.Path(), RECT{0, 0, 1, 1}, 1);
                  }),
                  c.error)
            << c.name << " (part)";
        // Images shorter than the 14-byte file header are not tried in memory; the case with
        // exactly 14 bytes is.
        if (c.bytes.size() >= 14) {
            EXPECT_EQ(ThrownBy([&] {
                          bitmap.FromPackedFile(c.bytes.data(),
                                                static_cast<uint32_t>(c.bytes.size()), kNoColour,
                                                kNoColour);
                      }),
                      c.packedError)
                << c.name << " (packed)";
        }
    }

    zkCBitmap bitmap;
    // A file that cannot be opened gives another error than one with bad contents, so the two can
    // be told apart.
    EXPECT_EQ(ThrownBy([&] { bitmap.LoadFile("Z:\\no\\such\\picture.bmp", 0); }), "file 0");
    // The buffer holds the whole picture but the call grants 40 bytes, 14 of file header and 26 of
    // info header. The loader must go by the size it is given.
    EXPECT_EQ(ThrownBy([&] { bitmap.FromPackedFile(good24.data(), 40, kNoColour, kNoColour); }),
              "bitmap 0");
    EXPECT_EQ(ThrownBy([&] { bitmap.FromPackedFile(nullptr, 0, kNoColour, kNoColour); }),
              "bitmap 0");
    PictureFile file(good24);
    // Right lies left of left, so the width would be -1.
    EXPECT_EQ(ThrownBy([&] {
                  bitmap.LoadFilePart(file.Path(), RECT{2, 0, 1, 1}, 0);
              }),
              "bitmap 0")
        << "an empty rectangle";
}

// Calls the check directly, without a file, to see the numbers it works out and what it writes
// back into the header.
TEST(BitmapLoading, HeaderChecksComputeTheLayout)
{
    BITMAPINFOHEADER header = {};
    header.biSize = 40;
    header.biWidth = 5;
    // The sign gives only the row order, so the sizes below count 3 rows: 5 pixels of 4 bits are
    // 20 bits, 3 bytes, padded to 4, times 3 is 12.
    header.biHeight = -3; // top-down rows
    header.biPlanes = 1;
    header.biBitCount = 4;
    zkDibLayout layout = {};
    ASSERT_TRUE(zkCheckDibHeader(header, layout));
    EXPECT_EQ(layout.colourCount, 16u);
    EXPECT_EQ(layout.tableBytes, 64u);
    EXPECT_EQ(layout.imageSize, 12u) << "rows of 3 bytes padded to 4";
    // The check changes the header it is given: a count of 0 is replaced by the full 16 entries of
    // 4 bits.
    EXPECT_EQ(header.biClrUsed, 16u);

    header.biBitCount = 32;
    // Needed because the first check left 16 here, which would count as colour entries in the
    // second layout.
    header.biClrUsed = 0;
    header.biCompression = BI_BITFIELDS;
    ASSERT_TRUE(zkCheckDibHeader(header, layout));
    EXPECT_EQ(layout.tableBytes, 12u) << "the three masks";
    // 5 pixels of 4 bytes need no padding: 20 bytes times 3 rows.
    EXPECT_EQ(layout.imageSize, 60u);
    EXPECT_EQ(zkDibStride(1, 1), 4u);
    // 33 bits need 5 bytes, which round up to the next multiple of 4.
    EXPECT_EQ(zkDibStride(33, 1), 8u);
}

TEST(BitmapLoading, BlankBitmapsAndCopies)
{
    HDC screen = GetDC(nullptr);
    zkCDC dc(screen);
    zkCBitmap blank(dc, 7, 5);
    ReleaseDC(nullptr, screen);
    int width = 0;
    int height = 0;
    blank.GetSize(width, height);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 5);

    PictureFile file(wgpic::Encode(SixColours()));
    zkCBitmap picture;
    picture.LoadFile(file.Path(), 0);
    // The first two numbers are the target position. The 3 × 2 piece covers columns 4 to 6 and
    // rows 2 to 3, just inside the right edge of the 7 × 5 bitmap.
    blank.CopyFrom(4, 2, picture, RECT{0, 0, 3, 2});
    std::vector<uint32_t> pixels = Pixels(blank, width, height);
    // Target (4, 2) is the picture's (0, 0), and (5, 3) is its (1, 1).
    EXPECT_EQ(pixels[2 * 7 + 4], kRed);
    EXPECT_EQ(pixels[3 * 7 + 5], kBlack);

    // White is the key, and the picture's one white pixel is (0, 1). The check below reads (2, 1),
    // which is red and so must be copied.
    blank.CopyFromTransparent(0, 0, picture, RECT{0, 0, 3, 2}, 0x02FFFFFF);
    pixels = Pixels(blank, width, height);
    EXPECT_EQ(pixels[1 * 7 + 2], kRed);
    blank.DeleteBitmap();
    EXPECT_TRUE(blank.IsEmpty());
    blank.GetSize(width, height);
    // width still held 7 from the last read, so 0 shows that GetSize writes its results for an
    // empty bitmap too.
    EXPECT_EQ(width, 0);
}

TEST(BitmapLoading, BitFieldMasksAreRead)
{
    // A 32-bit picture whose masks put red in the low byte: red and blue trade places.
    wgpic::EncodeOptions options;
    options.bits = 32;
    std::string bytes = wgpic::Encode(SixColours(), options);
    // The lengths are given because the masks contain zero bytes, at which a plain literal would
    // end. Their order is red, green, blue, so the first claims the lowest byte for red.
    const std::string masks = std::string("\xFF\x00\x00\x00", 4) +
                              std::string("\x00\xFF\x00\x00", 4) +
                              std::string("\x00\x00\xFF\x00", 4);
    // 54 is 14 + 40, the end of the info header: the masks stand between it and the pixels, which
    // therefore move to offset 66.
    bytes.insert(54, masks);
    Put32(bytes, 30, BI_BITFIELDS);
    Put32(bytes, 10, 54 + 12);
    // Comes after the insertion, so that the file size counts the 12 new bytes.
    Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    PictureFile file(bytes);
    zkCBitmap bitmap;
    ASSERT_EQ(ThrownBy([&] { bitmap.LoadFile(file.Path(), 0); }), "");
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = Pixels(bitmap, width, height);
    ASSERT_EQ(width, 3);
    EXPECT_EQ(pixels[0], kBlue) << "red stored where the masks read blue";
    EXPECT_EQ(pixels[1], kGreen);
    EXPECT_EQ(pixels[2], kRed);
    EXPECT_EQ(pixels[3], kWhite);
}

TEST(BitmapLoading, RunLengthRowsGoToTheSystemAndTurnWithTheFlags)
{
    // 2 × 2 of palette red (0) and green (1): top row red green, bottom row green green.
    wgpic::Image picture(2, 2, kGreen);
    picture.Set(0, 0, kRed);
    wgpic::EncodeOptions options;
    options.bits = 8;
    // A fixed palette ties index 0 to red and 1 to green, which the hand-written row bytes below
    // rely on.
    options.palette = {kRed, kGreen};
    std::string bytes = wgpic::Encode(picture, options);
    // File header, info header and 256 entries of 4 bytes: the rows start at 1078.
    const uint32_t pixelOffset = 14 + 40 + 256 * 4;
    // Rows bottom-up: two of 1, end of line; one 0, one 1, end of picture.
    const std::string rle("\x02\x01\x00\x00\x01\x00\x01\x01\x00\x01", 10);
    // Keeps the headers and the table and replaces the plain rows with the run-length ones.
    bytes = bytes.substr(0, pixelOffset) + rle;
    Put32(bytes, 30, BI_RLE8);
    // Run-length rows are refused without their size, so this must match the 10 bytes appended.
    Put32(bytes, 34, static_cast<uint32_t>(rle.size()));
    Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    PictureFile file(bytes);
    struct Case {
        int flags;
        std::vector<uint32_t> expected;
    };
    // The top row is red green and the bottom row green green: the mirror swaps the top row to
    // green red, and the flip moves it to the bottom.
    const Case cases[] = {
        {0, {kRed, kGreen, kGreen, kGreen}},
        {BITMAP_MIRROR, {kGreen, kRed, kGreen, kGreen}},
        {BITMAP_FLIP, {kGreen, kGreen, kRed, kGreen}},
    };
    for (const Case& c : cases) {
        zkCBitmap bitmap;
        ASSERT_EQ(ThrownBy([&] { bitmap.LoadFile(file.Path(), c.flags); }), "") << c.flags;
        int width = 0;
        int height = 0;
        EXPECT_EQ(Pixels(bitmap, width, height), c.expected) << c.flags;
    }
}
