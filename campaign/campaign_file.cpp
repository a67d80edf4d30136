/// @file
/// The campaign file reader.
#include "campaign/campaign_file.h"

#include <cstring>

#include "framework/error.h"
#include "framework/file.h"

namespace {

/// Reads the header as the reader uses it: 20 bytes, then min(header size, 872) from the start
/// into a zeroed buffer, so that a short header gives empty directory entries.
void ReadHeader(zkCFile& file, uint8_t (&header)[kCampaignHeaderRead])
{
    std::memset(header, 0, sizeof header);
    file.ReadExact(header, 20);
    int32_t size = 0;
    // Copied bytewise because the byte buffer promises no alignment for a 32-bit value.
    std::memcpy(&size, header + 16, sizeof size);
    file.Seek(0, 0);
    // With a size of zero or less the first 20 bytes stay in place, so the signature can still
    // match while the directory entries read as empty.
    if (size > 0) {
        const uint32_t wanted =
            size < kCampaignHeaderRead ? static_cast<uint32_t>(size) : kCampaignHeaderRead;
        file.Read(header, wanted);
    }
}

// Does not check the index; callers keep it within 0 .. kCampaignMapCount - 1.
KVWCCampaignMapEntry EntryOf(const uint8_t (&header)[kCampaignHeaderRead], int index)
{
    KVWCCampaignMapEntry entry{};
    std::memcpy(&entry, header + offsetof(KVWCCampaignHeader, maps) + sizeof entry * index,
                sizeof entry);
    return entry;
}

/// Reads up to @p count bytes at @p offset; a position outside the file reads nothing.
void ReadAt(zkCFile& file, int32_t offset, uint8_t* buffer, uint32_t count)
{
    // Tested before the count, so a negative offset fails the whole read even when the block's
    // size is 0.
    if (offset < 0) {
        throw new zkCFileError(FILE_ERROR_SEEK);
    }
    if (count == 0) {
        return;
    }
    file.Seek(offset, 0);
    uint32_t done = 0;
    // A read may deliver less than asked, so it repeats until the block is full or a read gives
    // nothing.
    while (done < count) {
        const uint32_t got = file.Read(buffer + done, count - done);
        if (got == 0) {
            break; // the file ends inside the block: the rest keeps what it held
        }
        done += got;
    }
}

} // namespace

// A mismatch gives -1, which is also true as a condition, so compare the result with 1.
int KVWCCampaignFile::CheckMagic(const uint8_t* header)
{
    return std::memcmp(header, kCampaignMagic, kCampaignMagicSize) == 0 ? 1 : -1;
}

// Fills just the destinations whose pointers are set and returns 1, or 0 on a wrong signature or
// an error. The info buffer must hold kCampaignInfoSize bytes and each map buffer its entry in
// mapSizes. After a failure part way, blocks already read stay in their buffers.
int KVWCCampaignFile::Read(const char* path)
{
    try {
        zkCFile file(path, FILE_MODE_READ);
        uint8_t header[kCampaignHeaderRead];
        ReadHeader(file, header);
        if (CheckMagic(header) != 1) {
            return 0;
        }
        if (m_destination->info != nullptr) {
            int32_t offset = 0;
            int32_t size = 0;
            std::memcpy(&offset, header + offsetof(KVWCCampaignHeader, infoOffset), 4);
            std::memcpy(&size, header + offsetof(KVWCCampaignHeader, infoSize), 4);
            // Cleared first so that a short or absent block leaves zeros behind it. Map buffers
            // get no such clearing; their callers prepare them.
            std::memset(m_destination->info, 0, kCampaignInfoSize);
            const uint32_t wanted = size <= 0                  ? 0
                                    : size < kCampaignInfoSize ? static_cast<uint32_t>(size)
                                                               : kCampaignInfoSize;
            ReadAt(file, offset, m_destination->info, wanted);
        }
        for (int i = 0; i < kCampaignMapCount; ++i) {
            if (m_destination->maps[i] == nullptr) {
                continue;
            }
            const KVWCCampaignMapEntry entry = EntryOf(header, i);
            const uint32_t size = entry.size > 0 ? static_cast<uint32_t>(entry.size) : 0;
            const uint32_t capacity = m_destination->mapSizes[i];
            // The smaller of the two wins: an entry of 5000 bytes with a buffer of 4096 reads
            // 4096.
            ReadAt(file, entry.offset, m_destination->maps[i], size < capacity ? size : capacity);
        }
        file.Close();
        return 1;
    } catch (zkCError* error) {
        // Errors are thrown as pointers made with new, so whoever catches one must delete it.
        delete error;
        return 0;
    }
}

// Returns 0 alike for a bad index, an unreadable file and an empty or misplaced entry. The
// signature is left to Read.
uint32_t KVWCCampaignFile::GetMapSize(const char* path, int index)
{
    if (index < 0 || index >= kCampaignMapCount) {
        return 0;
    }
    try {
        zkCFile file(path, FILE_MODE_READ);
        uint8_t header[kCampaignHeaderRead];
        ReadHeader(file, header);
        const KVWCCampaignMapEntry entry = EntryOf(header, index);
        const uint32_t fileSize = file.GetSize();
        // These tests put the offset below the file size, so the unsigned subtraction that follows
        // cannot wrap and gives at least 1.
        if (entry.size <= 0 || entry.offset < 0 ||
            static_cast<uint32_t>(entry.offset) >= fileSize) {
            return 0;
        }
        // Never more than the file holds, so that a caller's buffer stays within reason.
        const uint32_t held = fileSize - static_cast<uint32_t>(entry.offset);
        const uint32_t size = static_cast<uint32_t>(entry.size);
        // In a file of 10000 bytes, an entry at 9000 that claims 4000 gives 1000.
        return size < held ? size : held;
    } catch (zkCError* error) {
        delete error;
        return 0;
    }
}

// Opens the file twice, first to learn the size and then to read. GetMapSize also rejects a bad
// index, which makes the later indexing by it valid. On failure the image is left empty.
bool ReadCampaignMapImage(const char* path, int index, std::vector<uint8_t>& image)
{
    image.clear();
    const uint32_t size = KVWCCampaignFile::GetMapSize(path, index);
    if (size == 0) {
        return false;
    }
    image.assign(size, 0);
    KVWCCampaignMapSet set;
    // The set points into the vector's storage, so the image must not be resized until Read has
    // returned.
    set.maps[index] = image.data();
    set.mapSizes[index] = size;
    KVWCCampaignFile reader(&set);
    if (reader.Read(path) != 1) {
        image.clear();
        return false;
    }
    return true;
}
