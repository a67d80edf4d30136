/// @file
/// The picture tables: entries, blob directory, finders and their saved form.
#include "game/picture_tables.h"

#include <algorithm>
#include <cstring>

#include "framework/file.h"
#include "framework/record_io.h"

namespace {

/// Source sections of the tables' blobs.
constexpr int kLabelBlobSection = 20;
constexpr int kEventBlobSection = 24;
constexpr int kBriefingBlobSection = 27;

} // namespace

// All entries share one zero-filled byte buffer, so a new table has no used entry and every
// directory id is 0. The derived class supplies the entry layout through the size and the picture
// id offset.
KVWCPictureTable::KVWCPictureTable(int capacity, int entrySize, int pictureOffset, int section)
    : m_capacity(capacity),
      m_entrySize(entrySize),
      m_pictureOffset(pictureOffset),
      m_section(section),
      m_entries(static_cast<size_t>(capacity) * entrySize),
      m_blobs(capacity)
{
}

void KVWCPictureTable::Clear()
{
    std::fill(m_entries.begin(), m_entries.end(), 0);
    for (Blob& blob : m_blobs) {
        blob = Blob();
    }
    // clear() alone keeps the capacity; shrink_to_fit asks for the memory back.
    m_held.clear();
    m_held.shrink_to_fit();
}

int32_t KVWCPictureTable::GetPictureId(int i) const
{
    int32_t id = 0;
    // Copied bytewise because the id may be unaligned: in a packed event it sits at offset 2.
    std::memcpy(&id, EntryBytes(i) + m_pictureOffset, sizeof id);
    return id;
}

bool KVWCPictureTable::IsUsed(int i) const
{
    // HasContent is the derived class's test, so an entry with a picture but no text, or no page
    // key, still counts as used.
    return HasContent(i) || GetPictureId(i) != 0;
}

int KVWCPictureTable::GetUsedCount() const
{
    // Searching from the end keeps gaps inside the count: with only entries 0 and 5 used the
    // result is 6, and entries keep their index when saved.
    for (int i = m_capacity - 1; i >= 0; --i) {
        if (IsUsed(i)) {
            return i + 1;
        }
    }
    return 0;
}

int KVWCPictureTable::GetBlobCount() const
{
    for (int i = m_capacity - 1; i >= 0; --i) {
        if (m_blobs[i].id != 0) {
            return i + 1;
        }
    }
    return 0;
}

int KVWCPictureTable::FindBlob(int32_t id) const
{
    // Returns the first match. An id of 0 would match a free slot, so callers must rule it out
    // first, as GetPicture does.
    for (int i = 0; i < m_capacity; ++i) {
        if (m_blobs[i].id == id) {
            return i;
        }
    }
    return -1;
}

const std::vector<uint8_t>* KVWCPictureTable::GetPicture(int i) const
{
    if (i < 0 || i >= m_capacity || !IsUsed(i)) {
        return nullptr;
    }
    const int32_t id = GetPictureId(i);
    if (id == 0) {
        return nullptr;
    }
    const int blob = FindBlob(id);
    // A directory entry can exist without its data, for example after a load whose source section
    // was missing.
    if (blob < 0 || m_blobs[blob].data.empty()) {
        return nullptr;
    }
    return &m_blobs[blob].data;
}

void KVWCPictureTable::SetBlobs(const std::vector<uint8_t>& section)
{
    size_t offset = 0;
    // The ids and sizes must already be in the directory, since they decide how the section is cut
    // up.
    const int count = GetBlobCount();
    for (int i = 0; i < count; ++i) {
        Blob& blob = m_blobs[i];
        blob.data.clear();
        // Sizes taken over by SetContents are not checked there, so a negative one is handled here
        // like an empty blob and uses up no bytes.
        if (blob.size <= 0) {
            continue;
        }
        const size_t size = static_cast<size_t>(blob.size);
        // Comparing with the bytes left avoids overflow in offset + size. For a section of 10
        // bytes and sizes 6, 5 and 2, the second blob finds only 4 bytes left; the offset then
        // jumps to 10, so the third stays empty too, although 2 bytes would have fitted.
        if (offset > section.size() || size > section.size() - offset) {
            // The section ends inside this blob: it and the ones after it stay empty.
            offset = section.size();
            continue;
        }
        blob.data.assign(section.begin() + offset, section.begin() + offset + size);
        offset += size;
    }
}

void KVWCPictureTable::SetContents(const std::vector<uint8_t>& entries,
                                   const std::vector<uint8_t>& directory)
{
    // This also drops the held section and all blob data, so SetHeldSection and SetBlobs have to
    // come after this call.
    Clear();
    // Shorter input leaves the remaining entries zero, thus unused; longer input is cut at the
    // table's end.
    std::copy_n(entries.begin(), std::min(entries.size(), m_entries.size()), m_entries.begin());
    // The division drops an incomplete entry at the end: 30 bytes give 2 directory entries of 12.
    const size_t count =
        std::min(directory.size() / sizeof(KVWCBlobDirectoryEntry), m_blobs.size());
    for (size_t i = 0; i < count; ++i) {
        KVWCBlobDirectoryEntry entry{};
        std::memcpy(&entry, directory.data() + i * sizeof entry, sizeof entry);
        m_blobs[i].id = entry.id;
        m_blobs[i].size = entry.size;
    }
}

void KVWCPictureTable::Swap(KVWCPictureTable& other)
{
    // Only the contents change places. Capacity and entry size stay, so both tables must have the
    // same layout for EntryBytes to remain valid.
    m_entries.swap(other.m_entries);
    m_blobs.swap(other.m_blobs);
    m_held.swap(other.m_held);
}

void KVWCPictureTable::Save(zkCFile& file) const
{
    const int used = GetUsedCount();
    WriteInt32(file, m_entrySize);
    WriteInt32(file, used);
    if (used > 0) {
        file.WriteExact(m_entries.data(), static_cast<uint32_t>(used) * m_entrySize);
    }
    const int blobs = GetBlobCount();
    WriteInt32(file, sizeof(KVWCBlobDirectoryEntry));
    WriteInt32(file, blobs);
    for (int i = 0; i < blobs; ++i) {
        // A blob whose data is missing (its source was gone when the game was loaded) is saved
        // as empty, so that the blob section stays what the directory says.
        const Blob& blob = m_blobs[i];
        // The size comes from the data actually held, not from blob.size, because Load reads
        // exactly that many bytes per blob.
        const KVWCBlobDirectoryEntry entry{blob.id, static_cast<int32_t>(blob.data.size()), 0};
        file.WriteExact(&entry, sizeof entry);
    }
    if (blobs == 0) {
        return;
    }
    // The flag tells Load that the blob data follows in this file.
    WriteInt32(file, 1);
    for (int i = 0; i < blobs; ++i) {
        const Blob& blob = m_blobs[i];
        if (!blob.data.empty()) {
            file.WriteExact(blob.data.data(), static_cast<uint32_t>(blob.data.size()));
        }
    }
}

void KVWCPictureTable::Load(zkCFile& file, KVWCSourceSections* source)
{
    Clear();
    try {
        const int32_t entrySize = ReadInt32(file);
        const int32_t count = ReadInt32(file);
        // The count is checked before the loop because EntryBytes does no bounds check of its own.
        if (entrySize < 0 || count < 0 || count > m_capacity) {
            ThrowBadRecord();
        }
        for (int i = 0; i < count; ++i) {
            // The stored entry size is passed along with the table's own, so the two may differ.
            ReadStoredRecord(file, entrySize, EntryBytes(i), static_cast<uint32_t>(m_entrySize));
        }
        const int32_t directorySize = ReadInt32(file);
        const int32_t blobs = ReadInt32(file);
        if (directorySize < 0 || blobs < 0 || blobs > m_capacity) {
            ThrowBadRecord();
        }
        for (int i = 0; i < blobs; ++i) {
            KVWCBlobDirectoryEntry entry{};
            ReadStoredRecord(file, directorySize, &entry, sizeof entry);
            // The later cast to unsigned relies on this check.
            if (entry.size < 0) {
                ThrowBadRecord();
            }
            m_blobs[i].id = entry.id;
            m_blobs[i].size = entry.size;
        }
        if (blobs == 0) {
            return;
        }
        if (ReadInt32(file) != 0) {
            for (int i = 0; i < blobs; ++i) {
                Blob& blob = m_blobs[i];
                // Tested before the resize, so a damaged size cannot cause a huge allocation.
                if (static_cast<uint32_t>(blob.size) > RemainingBytes(file)) {
                    ThrowBadRecord();
                }
                blob.data.resize(static_cast<size_t>(blob.size));
                if (blob.size > 0) {
                    file.ReadExact(blob.data.data(), static_cast<uint32_t>(blob.size));
                }
            }
            return;
        }
        std::vector<uint8_t> section;
        // When the section cannot be read, the entries and directory stay and only the pictures
        // are null.
        if (source != nullptr && source->ReadSection(m_section, section)) {
            SetBlobs(section);
        }
    } catch (...) {
        // Whatever was read before the failure is dropped, so a caller that catches the error
        // finds an empty table, not a partly filled one.
        Clear();
        throw;
    }
}

KVWCScenarioEventTable::KVWCScenarioEventTable()
    : KVWCPictureTable(kCapacity, sizeof(KVWCScenarioEvent), offsetof(KVWCScenarioEvent, pictureId),
                       kEventBlobSection)
{
}

int KVWCScenarioEventTable::FindByTroop(int camp, int troopIndex) const
{
    for (int i = 0; i < GetCapacity(); ++i) {
        // Without the IsUsed test, a zeroed free entry would match camp 0, troop 0.
        if (IsUsed(i) && Get(i).camp == camp && Get(i).troopIndex == troopIndex) {
            return i;
        }
    }
    return -1;
}

int KVWCScenarioEventTable::FindByHex(int column, int row) const
{
    for (int i = 0; i < GetCapacity(); ++i) {
        // Free entries hold column 0 and row 0, so IsUsed keeps them from matching that hex.
        if (IsUsed(i) && Get(i).column == column && Get(i).row == row) {
            return i;
        }
    }
    return -1;
}

int KVWCScenarioEventTable::FindByArrival(int camp, int arrivalKey) const
{
    for (int i = 0; i < GetCapacity(); ++i) {
        if (IsUsed(i) && Get(i).camp == camp && Get(i).arrivalKey == arrivalKey) {
            return i;
        }
    }
    return -1;
}

KVWCMapLabelTable::KVWCMapLabelTable()
    : KVWCPictureTable(kCapacity, sizeof(KVWCMapLabel), offsetof(KVWCMapLabel, pictureId),
                       kLabelBlobSection)
{
}

int KVWCMapLabelTable::FindByHex(int column, int row) const
{
    for (int i = 0; i < GetCapacity(); ++i) {
        if (IsUsed(i) && Get(i).column == column && Get(i).row == row) {
            return i;
        }
    }
    return -1;
}

bool KVWCMapLabelTable::HasPicture(int column, int row) const
{
    const int i = FindByHex(column, row);
    // Only the first used label at the hex is looked at; if it has no picture, a second label
    // there is not tried. An id alone is enough for true, even when GetPictureAt returns null
    // because the data is not loaded.
    return i >= 0 && Get(i).pictureId != 0;
}

const std::vector<uint8_t>* KVWCMapLabelTable::GetPictureAt(int column, int row) const
{
    const int i = FindByHex(column, row);
    return i >= 0 ? GetPicture(i) : nullptr;
}

KVWCBriefingPictureTable::KVWCBriefingPictureTable()
    : KVWCPictureTable(kCapacity, sizeof(KVWCBriefingPicture),
                       offsetof(KVWCBriefingPicture, pictureId), kBriefingBlobSection)
{
}

int KVWCBriefingPictureTable::Find(int32_t pageKey, int kind) const
{
    for (int i = 0; i < GetCapacity(); ++i) {
        // An entry with page key 0 can be found only if it has a picture id, since the key is its
        // content test.
        if (IsUsed(i) && Get(i).pageKey == pageKey && Get(i).kind == kind) {
            return i;
        }
    }
    return -1;
}
