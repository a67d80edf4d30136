/// @file
/// The picture tables that come from a map or scenario file and travel with every save game:
/// scenario events, map labels and briefing pictures. Each is a fixed array of entries, a blob
/// directory of the pictures the entries name, and an optional held blob section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class zkCFile;

#pragma pack(push, 1)

/// A scripted scenario event, 980 bytes.
struct KVWCScenarioEvent {
    uint8_t trigger;           ///< 0: 1 a given troop is destroyed, 2 a given hex is captured
    uint8_t reserved_0x01;     ///< 1
    int32_t pictureId;         ///< 2: picture blob id, 0 = none
    uint8_t reserved_0x06[20]; ///< 6
    int32_t camp;              ///< 26: camp of the troop
    int32_t troopIndex;        ///< 30: troop index
    uint8_t column;            ///< 34
    uint8_t row;               ///< 35
    int32_t arrivalKey;        ///< 36: arrival state of a reinforcement troop + 1
    char text[940];            ///< 40: message text, NUL-terminated
};

/// A map label, 62 bytes.
struct KVWCMapLabel {
    char text[34];             ///< 0: label text, NUL-terminated
    uint8_t column;            ///< 34
    uint8_t row;               ///< 35
    uint8_t victoryTarget;     ///< 36: the label marks a victory target
    uint8_t reserved_0x25;     ///< 37
    int32_t pictureId;         ///< 38: picture blob id, 0 = none
    uint8_t reserved_0x2A[20]; ///< 42
};

/// A page picture of the briefing screens, 30 bytes.
struct KVWCBriefingPicture {
    uint8_t kind;              ///< 0: 0 briefing page, 1 closing-text page
    uint8_t reserved_0x01;     ///< 1
    int32_t pictureId;         ///< 2: picture blob id, 0 = none
    uint8_t reserved_0x06[20]; ///< 6
    int32_t pageKey;           ///< 26: page key of the briefing data
};

/// A blob directory entry as files hold it, 12 bytes; the data word is written 0 and ignored
/// when read.
struct KVWCBlobDirectoryEntry {
    int32_t id;    ///< 0: blob id, 0 = free
    int32_t size;  ///< 4: size in bytes
    uint32_t data; ///< 8: unused in files
};

#pragma pack(pop)

static_assert(sizeof(KVWCScenarioEvent) == 980, "scenario event is 980 bytes");
static_assert(offsetof(KVWCScenarioEvent, pictureId) == 2, "event picture id");
static_assert(offsetof(KVWCScenarioEvent, camp) == 26, "event camp");
static_assert(offsetof(KVWCScenarioEvent, troopIndex) == 30, "event troop");
static_assert(offsetof(KVWCScenarioEvent, column) == 34, "event column");
static_assert(offsetof(KVWCScenarioEvent, row) == 35, "event row");
static_assert(offsetof(KVWCScenarioEvent, arrivalKey) == 36, "event arrival key");
static_assert(offsetof(KVWCScenarioEvent, text) == 40, "event text");
static_assert(sizeof(KVWCMapLabel) == 62, "map label is 62 bytes");
static_assert(offsetof(KVWCMapLabel, column) == 34, "label column");
static_assert(offsetof(KVWCMapLabel, victoryTarget) == 36, "label victory target");
static_assert(offsetof(KVWCMapLabel, pictureId) == 38, "label picture id");
static_assert(sizeof(KVWCBriefingPicture) == 30, "briefing picture is 30 bytes");
static_assert(offsetof(KVWCBriefingPicture, pictureId) == 2, "briefing picture id");
static_assert(offsetof(KVWCBriefingPicture, pageKey) == 26, "briefing page key");
static_assert(sizeof(KVWCBlobDirectoryEntry) == 12, "blob directory entry is 12 bytes");

/// The blob sections of the file a game was set up from, for tables and the map picture that a
/// save holds without their data.
class KVWCSourceSections {
public:
    virtual ~KVWCSourceSections() = default;
    /// Reads section @p section of the source file into @p data; false when the file or the
    /// section is missing.
    virtual bool ReadSection(int section, std::vector<uint8_t>& data) = 0;
};

/// The shape the three tables share.
class KVWCPictureTable {
public:
    /// One directory entry in memory: the blob's data is owned here.
    struct Blob {
        int32_t id = 0;            ///< 0 = free
        int32_t size = 0;          ///< size in bytes
        std::vector<uint8_t> data; ///< empty when not loaded
    };

    KVWCPictureTable(const KVWCPictureTable&) = delete;
    KVWCPictureTable& operator=(const KVWCPictureTable&) = delete;

    int GetCapacity() const { return m_capacity; }
    int GetEntrySize() const { return m_entrySize; }

    /// Zeroes the entries, frees every blob, zeroes the directory and frees the held section.
    void Clear();
    /// Whether entry @p i is used (its first text byte or its picture id is not 0).
    bool IsUsed(int i) const;
    /// One past the last used entry, 0 when none.
    int GetUsedCount() const;
    /// One past the last directory entry with a non-zero id.
    int GetBlobCount() const;
    /// Directory index of blob @p id, -1 when none.
    int FindBlob(int32_t id) const;
    /// The picture of entry @p i: null when the entry is unused, names no picture, or no loaded
    /// directory entry carries the id.
    const std::vector<uint8_t>* GetPicture(int i) const;

    /// Directory entry @p i (0 ... capacity - 1).
    Blob& GetBlob(int i) { return m_blobs[i]; }
    const Blob& GetBlob(int i) const { return m_blobs[i]; }
    /// Keeps @p section as the held blob section.
    void SetHeldSection(std::vector<uint8_t> section) { m_held = std::move(section); }
    /// Copies each directory entry below GetBlobCount from @p section at the running offset; a
    /// size of 0, or a blob that the section does not hold whole, gives no data.
    void SetBlobs(const std::vector<uint8_t>& section);
    /// SetBlobs from the held section.
    void SetBlobs() { SetBlobs(m_held); }
    /// Takes the entries and the blob directory as a map file holds them: @p entries at most the
    /// table's entries, @p directory as 12-byte entries at most the table's capacity.
    void SetContents(const std::vector<uint8_t>& entries, const std::vector<uint8_t>& directory);
    /// Exchanges the contents with @p other, a table of the same kind.
    void Swap(KVWCPictureTable& other);

    /// Writes the entry size, GetUsedCount and the entries; the directory (int32 12, count,
    /// entries); when there are blobs, int32 1 and the blobs in directory order.
    void Save(zkCFile& file) const;
    /// Reads what Save writes; stored counts above the table's capacity, negative sizes and
    /// blobs larger than the rest of the file are refused with a zkCFileError (read) and leave
    /// the table cleared. A blob flag of 0 takes the blobs from the blob section of @p source
    /// (every picture null when @p source is null or lacks it).
    void Load(zkCFile& file, KVWCSourceSections* source);

protected:
    /// A table of @p capacity entries of @p entrySize bytes whose picture id is the int32 at
    /// @p pictureOffset, with its blobs in source section @p section.
    KVWCPictureTable(int capacity, int entrySize, int pictureOffset, int section);

    uint8_t* EntryBytes(int i) { return m_entries.data() + static_cast<size_t>(i) * m_entrySize; }
    const uint8_t* EntryBytes(int i) const
    {
        return m_entries.data() + static_cast<size_t>(i) * m_entrySize;
    }
    int32_t GetPictureId(int i) const;

private:
    /// Whether the entry's own used test passes beyond the picture id.
    virtual bool HasContent(int i) const = 0;

    int m_capacity;
    int m_entrySize;
    int m_pictureOffset;
    int m_section;
    std::vector<uint8_t> m_entries; ///< capacity × entry size bytes
    std::vector<Blob> m_blobs;      ///< the directory, capacity entries
    std::vector<uint8_t> m_held;    ///< held blob section, empty when none
};

/// 1000 scenario events; blobs in source section 24.
class KVWCScenarioEventTable : public KVWCPictureTable {
public:
    static constexpr int kCapacity = 1000;
    KVWCScenarioEventTable();
    KVWCScenarioEvent& Get(int i) { return *reinterpret_cast<KVWCScenarioEvent*>(EntryBytes(i)); }
    const KVWCScenarioEvent& Get(int i) const
    {
        return *reinterpret_cast<const KVWCScenarioEvent*>(EntryBytes(i));
    }
    /// The first used event of (@p camp, @p troopIndex), -1 when none.
    int FindByTroop(int camp, int troopIndex) const;
    /// The first used event at (@p column, @p row), -1 when none.
    int FindByHex(int column, int row) const;
    /// The first used event of (@p camp, @p arrivalKey), -1 when none.
    int FindByArrival(int camp, int arrivalKey) const;

private:
    bool HasContent(int i) const override { return Get(i).text[0] != 0; }
};

/// 1000 map labels; blobs in source section 20.
class KVWCMapLabelTable : public KVWCPictureTable {
public:
    static constexpr int kCapacity = 1000;
    KVWCMapLabelTable();
    KVWCMapLabel& Get(int i) { return *reinterpret_cast<KVWCMapLabel*>(EntryBytes(i)); }
    const KVWCMapLabel& Get(int i) const
    {
        return *reinterpret_cast<const KVWCMapLabel*>(EntryBytes(i));
    }
    /// The first used label at (@p column, @p row), -1 when none.
    int FindByHex(int column, int row) const;
    /// Whether a label at the hex has a picture id.
    bool HasPicture(int column, int row) const;
    /// The picture of the label at the hex, null when none.
    const std::vector<uint8_t>* GetPictureAt(int column, int row) const;
    /// Writes label index + 1 into the label word of the occupancy cell of every used label
    /// whose hex lies on the game's map.
    void MarkCells() const;

private:
    bool HasContent(int i) const override { return Get(i).text[0] != 0; }
};

/// 16 briefing page pictures; blobs in source section 27.
class KVWCBriefingPictureTable : public KVWCPictureTable {
public:
    static constexpr int kCapacity = 16;
    KVWCBriefingPictureTable();
    KVWCBriefingPicture& Get(int i)
    {
        return *reinterpret_cast<KVWCBriefingPicture*>(EntryBytes(i));
    }
    const KVWCBriefingPicture& Get(int i) const
    {
        return *reinterpret_cast<const KVWCBriefingPicture*>(EntryBytes(i));
    }
    /// The first used entry of (@p pageKey, @p kind), -1 when none.
    int Find(int32_t pageKey, int kind) const;

private:
    bool HasContent(int i) const override { return Get(i).pageKey != 0; }
};
