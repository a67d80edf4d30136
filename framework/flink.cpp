/// @file
/// FLINK image archives.
#include "framework/flink.h"

#include <cstring>
#include <vector>

#include "framework/buffers.h"
#include "framework/error.h"

namespace {

const char kMagicVersion0[] = "FLINK2 ver.00";
const char kMagicVersion1[] = "FLINK Ver1.00";
// Both magic strings have 13 characters, so the terminating zero falls inside these 16 bytes,
// where DetectVersion looks for it.
const uint32_t kMagicSize = 16;
const uint32_t kDirectoryStart1 = 20;
// Four 32-bit values: method (low byte used), unpacked size, packed size, and offset from the
// start of the file.
const uint32_t kDirectoryEntry1 = 16;
// A 16-bit length of the packed data, then one method byte.
const uint32_t kChunkHeader = 3;
/// No picture of the programs comes near this; a larger entry is a broken directory.
const uint32_t kMaxEntrySize = 64u << 20;

/// The run-length scheme on units of @p Size bytes (1 or 2, little-endian).
template <int Size>
uint64_t UnpackRuns(uint8_t* output, uint32_t capacity, const uint8_t* input, uint32_t units)
{
    auto read = [input](uint32_t i) -> uint32_t {
        return Size == 1 ? input[i] : static_cast<uint32_t>(input[2 * i] | input[2 * i + 1] << 8);
    };
    // A null output leaves no room, so the same code only measures. Writing stops at the capacity
    // while the count goes on, so the result may exceed the capacity.
    const uint64_t room = output != nullptr ? capacity / Size : 0;
    uint64_t written = 0;
    auto put = [&](uint32_t value, uint64_t count) {
        for (uint64_t k = 0; k < count && written + k < room; ++k) {
            uint8_t* at = output + (written + k) * Size;
            at[0] = static_cast<uint8_t>(value);
            if (Size == 2) {
                at[1] = static_cast<uint8_t>(value >> 8);
            }
        }
        written += count;
    };
    if (units == 0) {
        return 0;
    }
    uint32_t value = read(0);
    put(value, 1);
    for (uint32_t i = 1; i < units;) {
        const uint32_t next = read(i++);
        // The units 5 5 4 7 unpack to 5 5 5 5 7: the first 5 is written at once, its repeat
        // announces a run, and 4 is the run's whole length, so three more follow. The value is
        // kept after a run, so another 5 right behind it would announce a further run.
        if (next != value) {
            value = next;
            put(value, 1);
            continue;
        }
        // A repeat of the value just written marks a run; the unit after it is the count.
        if (i >= units) {
            // A repeat at the very end has no count and adds nothing: 5 5 yields a single 5.
            break;
        }
        const uint32_t count = read(i++);
        // Counts of 0 and 1 add nothing, because the first unit of the run is already out.
        if (count > 1) {
            put(value, count - 1);
        }
    }
    return written * Size;
}

} // namespace

zkCFlinkArchive::zkCFlinkArchive(const char* path) : zkCFile(path, FILE_MODE_READ), m_path(path)
{
    // A file of another kind does not throw here; it opens with FLINK_NOT_ARCHIVE, and ReadEntry
    // then returns 0.
    m_version = DetectVersion();
}

zkCFlinkArchive::~zkCFlinkArchive() = default;

int32_t zkCFlinkArchive::DetectVersion()
{
    char magic[kMagicSize + 1] = {};
    Seek(0, 0);
    const uint32_t got = Read(magic, kMagicSize);
    // The zero must be among the bytes read, not in the cleared padding: a file holding just the
    // 13 characters is no archive.
    if (std::memchr(magic, 0, got) == nullptr) {
        return FLINK_NOT_ARCHIVE;
    }
    if (std::strcmp(magic, kMagicVersion0) == 0) {
        return FLINK_VERSION_0;
    }
    if (std::strcmp(magic, kMagicVersion1) == 0) {
        return FLINK_VERSION_1;
    }
    return FLINK_NOT_ARCHIVE;
}

void zkCFlinkArchive::ThrowCorrupt() const
{
    // The error carries the archive's path as caption, which the errors from ReadExact lack.
    const zkCCharBuffer caption(m_path.c_str());
    throw new zkCFileError(FILE_ERROR_READ, &caption);
}

void zkCFlinkArchive::CheckRange(uint32_t offset, uint32_t count) const
{
    const uint32_t size = GetSize();
    // Written as a subtraction because offset + count could wrap in 32 bits. In a file of 100
    // bytes, offset 90 leaves 10, so a count of 20 throws.
    if (offset > size || size - offset < count) {
        ThrowCorrupt();
    }
}

void zkCFlinkArchive::ReadAt(uint32_t offset, void* buffer, uint32_t count)
{
    CheckRange(offset, count);
    Seek(static_cast<int32_t>(offset), 0);
    ReadExact(buffer, count);
}

std::vector<uint8_t> zkCFlinkArchive::ReadBlock(uint32_t offset, uint32_t count)
{
    // Checked before the allocation, so a damaged count cannot ask for more memory than the file
    // has bytes.
    CheckRange(offset, count);
    std::vector<uint8_t> block(count);
    ReadAt(offset, block.data(), count);
    return block;
}

uint32_t zkCFlinkArchive::Unpack(uint8_t* output, uint32_t capacity, const uint8_t* input,
                                 int32_t method, uint32_t inputLength)
{
    uint64_t length;
    switch (method & 0xFF) {
    case FLINK_RLE_BYTES:
        length = UnpackRuns<1>(output, capacity, input, inputLength);
        break;
    case FLINK_RLE_WORDS:
        // The length is in bytes but the units are words: 7 bytes make 3 units and the odd byte is
        // ignored.
        length = UnpackRuns<2>(output, capacity, input, inputLength / 2);
        break;
    default:
        if (output != nullptr) {
            std::memcpy(output, input, inputLength < capacity ? inputLength : capacity);
        }
        length = inputLength;
        break;
    }
    // Capped instead of cut to 32 bits, so a huge result still compares as too large for the
    // callers' size limits.
    return length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length);
}

uint32_t zkCFlinkArchive::ReadEntry(int32_t index, uint8_t** entry)
{
    // Frees the previous entry, so a pointer handed out earlier ends with the next call. The
    // archive keeps ownership; the caller must not delete it.
    m_entry.reset();
    if (m_version == FLINK_NOT_ARCHIVE) {
        return 0;
    }
    if (index < 0) {
        ThrowCorrupt();
    }
    const uint32_t size = m_version == FLINK_VERSION_1 ? ReadVersion1(index) : ReadVersion0(index);
    if (entry != nullptr) {
        *entry = m_entry.get();
    }
    return size;
}

uint32_t zkCFlinkArchive::ReadVersion1(int32_t index)
{
    // The directory ends where the first entry's data begins.
    uint8_t first[kDirectoryEntry1];
    ReadAt(kDirectoryStart1, first, kDirectoryEntry1);
    const uint64_t slot = kDirectoryStart1 + uint64_t{kDirectoryEntry1} * index;
    // Entry 2 starts at 20 + 2 * 16 = 52 and ends at 68, so the first entry's data may not begin
    // before 68. Entry 0 is exempt, being the record that supplies the bound. Passing the check
    // also means the 64-bit slot fits in 32 bits.
    if (index > 0 && slot + kDirectoryEntry1 > zkReadU32(first + 12)) {
        ThrowCorrupt();
    }
    uint8_t record[kDirectoryEntry1];
    ReadAt(static_cast<uint32_t>(slot), record, kDirectoryEntry1);
    const int32_t method = static_cast<int32_t>(zkReadU32(record) & 0xFF);
    const uint32_t unpacked = zkReadU32(record + 4);
    const uint32_t packed = zkReadU32(record + 8);
    const uint32_t offset = zkReadU32(record + 12);

    const std::vector<uint8_t> data = ReadBlock(offset, packed);
    // A size the packed data cannot yield would only allocate garbage.
    if (unpacked > kMaxEntrySize || unpacked > Unpack(nullptr, 0, data.data(), method, packed)) {
        ThrowCorrupt();
    }
    // At least one zeroed byte, so an empty entry still has a readable buffer.
    m_entry.reset(new uint8_t[unpacked > 0 ? unpacked : 1]());
    Unpack(m_entry.get(), unpacked, data.data(), method, packed);
    return unpacked;
}

uint32_t zkCFlinkArchive::ReadVersion0(int32_t index)
{
    // The offset table ends where the first entry begins.
    uint8_t firstBegin[4];
    ReadAt(kMagicSize, firstBegin, 4);
    const uint64_t slot = kMagicSize + uint64_t{4} * index;
    // An entry lies between its own offset and the next, so both must be in the table and the last
    // offset only closes the last entry. With five offsets the table ends at 16 + 5 * 4 = 36:
    // index 3 needs bytes 28 to 36 and passes, index 4 throws.
    if (slot + 8 > zkReadU32(firstBegin)) {
        ThrowCorrupt();
    }
    uint8_t bounds[8];
    ReadAt(static_cast<uint32_t>(slot), bounds, 8);
    const uint32_t begin = zkReadU32(bounds);
    const uint32_t end = zkReadU32(bounds + 4);
    if (end < begin) {
        ThrowCorrupt();
    }
    const std::vector<uint8_t> data = ReadBlock(begin, end - begin);

    // First pass: every chunk must lie inside the entry; add up what each unpacks to.
    uint64_t total = 0;
    for (size_t at = 0; at < data.size();) {
        // Ensures a complete header before its three bytes are read, and keeps the subtraction
        // below from wrapping.
        if (data.size() - at < kChunkHeader) {
            ThrowCorrupt();
        }
        const uint32_t length = static_cast<uint32_t>(data[at] | data[at + 1] << 8);
        const int32_t method = data[at + 2];
        if (data.size() - at - kChunkHeader < length) {
            ThrowCorrupt();
        }
        total += Unpack(nullptr, 0, data.data() + at + kChunkHeader, method, length);
        // Tested after each chunk, so the loop stops early and the total fits the 32-bit size
        // below.
        if (total > kMaxEntrySize) {
            ThrowCorrupt();
        }
        at += kChunkHeader + length;
    }
    const auto size = static_cast<uint32_t>(total);
    m_entry.reset(new uint8_t[size > 0 ? size : 1]());
    uint32_t filled = 0;
    // The second pass needs no checks of its own: it walks the same bytes the first pass accepted.
    // Each call returns what was measured before, so filled reaches size exactly and each chunk
    // has room.
    for (size_t at = 0; at < data.size();) {
        const uint32_t length = static_cast<uint32_t>(data[at] | data[at + 1] << 8);
        filled += Unpack(m_entry.get() + filled, size - filled, data.data() + at + kChunkHeader,
                         data[at + 2], length);
        at += kChunkHeader + length;
    }
    return size;
}
