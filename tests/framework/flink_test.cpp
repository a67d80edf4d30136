// FLINK archives: the run-length decoders, both versions, and broken archives.
#include "framework/flink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/bitmap.h"
#include "tests/framework/pixels.h"
#include "tests/support/thrown_by.h"
#include "tools/pictures/bmp.h"

using wgtest::ThrownBy;

namespace {

// Little-endian, lowest byte first: 5000 is 0x1388 and becomes 88 13 00 00.
std::string U32(uint32_t v)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>(v >> (8 * i) & 0xFF);
    }
    return out;
}

// Only the low 16 bits are kept, so a chunk built with this length can hold at most 65535 bytes.
std::string U16(uint32_t v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}

// Pads with NULs to the fixed 16-byte field: the 13 characters of "FLINK Ver1.00" get three.
std::string Magic(const char* text)
{
    std::string magic(text);
    magic.resize(16, '\0');
    return magic;
}

// The unpacked size is stated separately from the data, so a test can declare a size that the data
// does not give.
struct Entry1 {
    uint32_t method;
    uint32_t unpacked;
    std::string data;
};

/// A version-1 archive: magic, 4 unread bytes, the directory, then the entries' data.
std::string Version1(const std::vector<Entry1>& entries)
{
    std::string out = Magic("FLINK Ver1.00") + U32(static_cast<uint32_t>(entries.size()));
    // Data starts after the 16-byte magic, the 4 bytes that follow and 16 bytes per directory
    // record. With one entry that is 36. Within a record the order is method, unpacked size,
    // packed size, offset.
    uint32_t offset = 20 + 16 * static_cast<uint32_t>(entries.size());
    std::string data;
    for (const Entry1& e : entries) {
        out += U32(e.method) + U32(e.unpacked) + U32(static_cast<uint32_t>(e.data.size())) +
               U32(offset);
        offset += static_cast<uint32_t>(e.data.size());
        data += e.data;
    }
    return out + data;
}

/// A version-0 archive of entries given as their chunk bytes.
std::string Version0(const std::vector<std::string>& entries)
{
    std::string out = Magic("FLINK2 ver.00");
    // The table has one offset more than there are entries, because an entry ends where the next
    // begins and the last needs an end too. With one entry the data starts at 16 + 8 = 24.
    uint32_t offset = 16 + 4 * static_cast<uint32_t>(entries.size() + 1);
    std::string data;
    for (const std::string& e : entries) {
        out += U32(offset);
        offset += static_cast<uint32_t>(e.size());
        data += e;
    }
    return out + U32(offset) + data;
}

// The length counts the data alone, not the three header bytes of length and method.
std::string Chunk(uint8_t method, const std::string& data)
{
    return U16(static_cast<uint32_t>(data.size())) + std::string(1, static_cast<char>(method)) +
           data;
}

std::string Unpacked(const std::string& input, int method, uint32_t capacity = 1024)
{
    std::vector<uint8_t> out(capacity);
    const uint32_t length = zkCFlinkArchive::Unpack(out.data(), capacity,
                                                    reinterpret_cast<const uint8_t*>(input.data()),
                                                    method, static_cast<uint32_t>(input.size()));
    // Unpack returns the full unpacked length even when the output was too small, so the string is
    // cut at the capacity to stay inside the vector.
    return std::string(reinterpret_cast<char*>(out.data()), length < capacity ? length : capacity);
}

// m_dir must be declared before m_path: members are built in that order, and the path is made from
// the folder. As a member, the folder lasts as long as the object.
class ArchiveFile {
public:
    explicit ArchiveFile(const std::string& bytes) : m_path(m_dir.File("a.flk"))
    {
        wgtest::WriteFileBytes(m_path, bytes);
    }
    const char* Path() const { return m_path.c_str(); }

private:
    wgtest::TempDir m_dir;
    std::string m_path;
};

std::string ReadEntry(zkCFlinkArchive& archive, int index)
{
    uint8_t* entry = nullptr;
    const uint32_t size = archive.ReadEntry(index, &entry);
    return entry != nullptr ? std::string(reinterpret_cast<char*>(entry), size) : "<none>";
}

} // namespace

TEST(FlinkUnpack, RunsOfBytes)
{
    struct Case {
        std::string packed;
        std::string unpacked;
    };
    // A byte equal to the one before it is a marker, and the byte after it gives the total run
    // length. "AA", 5, "B" gives five A's and a B; counts 0 and 1 both leave the single A already
    // written. The literals are split because "\x05B" would be read as one hex escape, and the one
    // with a zero byte needs an explicit length.
    const Case cases[] = {
        {"AA\x05"
         "B",
         "AAAAAB"},
        {std::string("AA\x00"
                     "B",
                     4),
         "AB"},
        {"AA\x01"
         "B",
         "AB"},
        {"AB", "AB"},
        {"", ""},
        {"A", "A"},
        {"AA", "A"}, // a marker without its count ends the input
        {"AA\x03"
         "A\x02",
         "AAAA"}, // after a run the value is still the one written
        {"ABB\x02"
         "C",
         "ABBC"},
        {"\\\\\x03", "\\\\\\"}, // any byte value can run, 0x5C too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Unpacked(c.packed, FLINK_RLE_BYTES), c.unpacked) << '"' << c.packed << '"';
        // With no output buffer and capacity 0, Unpack only measures; it must give the same length
        // as the real run.
        EXPECT_EQ(zkCFlinkArchive::Unpack(nullptr, 0,
                                          reinterpret_cast<const uint8_t*>(c.packed.data()),
                                          FLINK_RLE_BYTES, static_cast<uint32_t>(c.packed.size())),
                  c.unpacked.size())
            << "counting only: \"" << c.packed << '"';
    }
}

TEST(FlinkUnpack, RunsOfWordsAndStoredData)
{
    // The same scheme in 16-bit units: the repeated 0x1234 is the marker and 3 the total, so three
    // copies and 0x5678 make 8 bytes.
    const std::string words = U16(0x1234) + U16(0x1234) + U16(3) + U16(0x5678);
    EXPECT_EQ(Unpacked(words, FLINK_RLE_WORDS),
              U16(0x1234) + U16(0x1234) + U16(0x1234) + U16(0x5678));
    EXPECT_EQ(Unpacked(words + "x", FLINK_RLE_WORDS).size(), 8u) << "an odd last byte is left out";
    EXPECT_EQ(Unpacked("stored", 7), "stored");
    EXPECT_EQ(Unpacked("stored", 0x102), "stored") << "only the low byte of the method counts";
    // The low byte of 0x100 is 0, so this unpacks as byte runs; 0x102 above ends in 2, which means
    // stored data.
    EXPECT_EQ(Unpacked("AA\x05", 0x100), "AAAAA");
}

TEST(FlinkUnpack, NeverWritesPastTheOutput)
{
    // The dots act as guard bytes: any write beyond the capacity would replace one of them.
    std::vector<uint8_t> out(8, '.');
    const std::string packed = "AA\xff"
                               "B";
    // A run of 255 and one B make 256 bytes. That full length is returned although only three
    // bytes fit.
    EXPECT_EQ(zkCFlinkArchive::Unpack(out.data(), 3,
                                      reinterpret_cast<const uint8_t*>(packed.data()),
                                      FLINK_RLE_BYTES, 4),
              256u);
    EXPECT_EQ(std::string(out.begin(), out.end()), "AAA.....");
    EXPECT_EQ(
        zkCFlinkArchive::Unpack(out.data(), 2, reinterpret_cast<const uint8_t*>("wxyz"), 9, 4), 4u);
    // Stored data respects the limit as well: two bytes are written, and the third is still the A
    // from the call before.
    EXPECT_EQ(std::string(out.begin(), out.begin() + 3), "wxA");
}

TEST(FlinkArchive, VersionsAreToldByTheirMagic)
{
    struct Case {
        std::string bytes;
        int32_t version;
    };
    const Case cases[] = {
        {Magic("FLINK Ver1.00"), FLINK_VERSION_1},
        {Magic("FLINK2 ver.00"), FLINK_VERSION_0},
        {Magic("FLINK Ver1.01"), FLINK_NOT_ARCHIVE},
        {"FLINK Ver1.00xyz", FLINK_NOT_ARCHIVE}, // no NUL in the first 16 bytes
        {"FLINK", FLINK_NOT_ARCHIVE},
        {"", FLINK_NOT_ARCHIVE},
    };
    for (const Case& c : cases) {
        // A wrong magic or a file shorter than 16 bytes is no error on opening; the archive
        // reports FLINK_NOT_ARCHIVE and yields no entries.
        ArchiveFile file(c.bytes);
        zkCFlinkArchive archive(file.Path());
        EXPECT_EQ(archive.GetVersion(), c.version) << c.bytes;
        if (c.version == FLINK_NOT_ARCHIVE) {
            // A marker value that is never dereferenced. Unlike null, it shows whether ReadEntry
            // wrote to the pointer at all.
            uint8_t* entry = reinterpret_cast<uint8_t*>(1);
            EXPECT_EQ(archive.ReadEntry(0, &entry), 0u);
            EXPECT_EQ(entry, reinterpret_cast<uint8_t*>(1)) << "nothing is set";
        }
    }
    EXPECT_EQ(ThrownBy([] { zkCFlinkArchive missing("Z:\\no\\such.flk"); }), "file 0");
}

TEST(FlinkArchive, Version1EntriesArePackedOrStored)
{
    // Methods 0 and 1 unpack byte and word runs, and 5 is stored. The declared sizes match the
    // results: the last entry is three words, 6 bytes.
    ArchiveFile file(Version1({{0, 6,
                                "AA\x05"
                                "B"},
                               {5, 3, "xyz"},
                               {1, 6, U16(7) + U16(7) + U16(3)}}));
    zkCFlinkArchive archive(file.Path());
    EXPECT_EQ(ReadEntry(archive, 0), "AAAAAB");
    EXPECT_EQ(ReadEntry(archive, 1), "xyz");
    EXPECT_EQ(ReadEntry(archive, 2), U16(7) + U16(7) + U16(7));
    EXPECT_EQ(ReadEntry(archive, 0), "AAAAAB") << "entries can be read again in any order";
}

TEST(FlinkArchive, Version0EntriesConcatenateTheirChunks)
{
    // Each chunk has its own method: "ab" is stored, and "cc", 4, "d" unpacks to "ccccd". The
    // directory gives no unpacked size, so the entry's size is the sum over its chunks.
    ArchiveFile file(Version0({Chunk(9, "ab") + Chunk(0, "cc\x04"
                                                         "d"),
                               Chunk(7, "z")}));
    zkCFlinkArchive archive(file.Path());
    EXPECT_EQ(ReadEntry(archive, 0), "abccccd");
    EXPECT_EQ(ReadEntry(archive, 1), "z");
}

TEST(FlinkArchive, AnEntryIsABmpFileImage)
{
    wgpic::Image picture(2, 2, 0x112233);
    picture.Set(1, 1, 0xFF0000);
    wgpic::EncodeOptions options;
    options.bits = 8;
    const std::string bmp = wgpic::Encode(picture, options);
    // Method 2 stores the bytes as they are, so the entry must come out as long as the encoded
    // picture.
    ArchiveFile file(Version0({Chunk(2, bmp)}));
    zkCFlinkArchive archive(file.Path());
    uint8_t* entry = nullptr;
    const uint32_t size = archive.ReadEntry(0, &entry);
    ASSERT_EQ(size, bmp.size());
    zkCBitmap bitmap;
    bitmap.FromPackedFile(entry, size, kNoColour, kNoColour);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = wgtest::ReadPixels(bitmap, width, height);
    ASSERT_EQ(width, 2);
    EXPECT_EQ(pixels[0], 0x112233u);
    // Pixels come row by row from the top, so (1, 1) in a picture two wide is index 1 * 2 + 1 = 3.
    EXPECT_EQ(pixels[3], 0xFF0000u);
}

TEST(FlinkArchive, BrokenDirectoriesAreReadErrors)
{
    std::string offsetPastEnd = Version1({{5, 3, "xyz"}});
    // The first record starts at 20, which puts its packed size at 28 and its data offset at 32.
    // The three data bytes sit at 36 to 38, so even a packed size of 4 runs past the end.
    offsetPastEnd.replace(32, 4, U32(5000));
    std::string packedPastEnd = Version1({{5, 3, "xyz"}});
    packedPastEnd.replace(28, 4, U32(4));
    std::string beginAfterEnd = Version0({Chunk(7, "ab")});
    // The single entry begins at 24 and ends at 29, after a 3-byte chunk header and two bytes of
    // data. A begin of 30 is therefore one past its end.
    beginAfterEnd.replace(16, 4, U32(30));
    std::string endPastFile = Version0({Chunk(7, "ab")});
    endPastFile.replace(20, 4, U32(900));
    // Sizes near 4 GiB must be refused before anything of that size is allocated.
    std::string packedNear4G = Version1({{5, 3, "xyz"}});
    packedNear4G.replace(28, 4, U32(0xFFFFFF00u));
    std::string endNear4G = Version0({Chunk(7, "ab")});
    endNear4G.replace(20, 4, U32(0xFFFFFF00u));
    struct Case {
        const char* name;
        std::string bytes;
        int32_t index;
    };
    // The index 0x7FFFFFFF needs wide arithmetic: in 32 bits, 20 + 16 * 0x7FFFFFFF wraps round to
    // 4, which is inside the file. The size rows declare more than the data can give, such as
    // 100000 bytes from a run of five, or 4 stored bytes where there are 3.
    const Case cases[] = {
        {"v1 index past the directory", Version1({{5, 3, "xyz"}}), 1},
        {"v1 index far past the file", Version1({{5, 3, "xyz"}}), 0x7FFFFFFF},
        {"v1 negative index", Version1({{5, 3, "xyz"}}), -1},
        {"v1 data offset past the file", offsetPastEnd, 0},
        {"v1 packed size past the file", packedPastEnd, 0},
        {"v1 packed size near 4 GiB", packedNear4G, 0},
        {"v1 size the data cannot yield", Version1({{0, 100000, "AA\x05"}}), 0},
        {"v1 stored size above its data", Version1({{5, 4, "xyz"}}), 0},
        {"v1 huge size", Version1({{0, 0xFFFFFFF0u, "AA\xff"}}), 0},
        {"v1 directory cut", Magic("FLINK Ver1.00") + U32(1) + U32(0), 0},
        {"v0 index past the table", Version0({Chunk(7, "ab")}), 1},
        {"v0 negative index", Version0({Chunk(7, "ab")}), -1},
        {"v0 begin after end", beginAfterEnd, 0},
        {"v0 end past the file", endPastFile, 0},
        {"v0 end near 4 GiB", endNear4G, 0},
        {"v0 chunk longer than its entry",
         Version0({U16(50) + "\x07"
                             "ab"}),
         0},
        {"v0 chunk header cut", Version0({Chunk(7, "ab") + "\x01"}), 0},
        {"v0 table cut", Magic("FLINK2 ver.00") + "\x01", 0},
    };
    for (const Case& c : cases) {
        ArchiveFile file(c.bytes);
        // Opening stays outside the checked call: a damaged directory still opens, and the error
        // must come from ReadEntry.
        zkCFlinkArchive archive(file.Path());
        EXPECT_EQ(ThrownBy([&] {
                      uint8_t* entry = nullptr;
                      archive.ReadEntry(c.index, &entry);
                  }),
                  "file 1")
            << c.name;
    }
}
