/// @file
/// The reader of the map and scenario container: requested sections into the caller's buffers,
/// from a file, from an image in memory or from a map inside a campaign file; single sections as
/// new buffers; and the whole-map reader that converts the stored camps and hexes into the game's
/// records. The file is untrusted: every offset, size and count is checked against the file and
/// the destination before anything is copied.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/rule_block.h"
#include "data/scenario_format.h"
#include "data/product_type.h"
#include "game/camp.h"
#include "game/cells.h"
#include "game/map_info.h"
#include "game/picture_tables.h"
#include "game/troop.h"

class KVWCMasterData;
/// The bytes a read takes its sections from: a file or an image in memory.
class KVWCScenarioSource;

/// Where one requested section goes. Record sections take at most @c capacity records of the
/// game's record size; block sections and the tables read in one piece take at most
/// @c capacity bytes. A null @c data means the section is not wanted.
struct KVWCScenarioDestination {
    void* data = nullptr;
    uint32_t capacity = 0;
};

/// The destinations of one read, by section number.
struct KVWCScenarioRequest {
    KVWCScenarioDestination sections[kScenarioSectionCount];
};

/// Why a read gave no result.
enum KVWCScenarioFailure : int {
    SCENARIO_READ_OK = 0,
    SCENARIO_BAD_MAGIC = 1, ///< not a container
    SCENARIO_BAD_DATA = 2,  ///< a section does not fit the file or its destination
    SCENARIO_FILE_ERROR = 3 ///< the file could not be opened or read
};

class KVWCScenarioFile {
public:
    KVWCScenarioFile() = default;

    /// Takes a copy of the destinations.
    void CopyRequest(const KVWCScenarioRequest& request) { m_request = request; }
    /// In simple mode the rule block read is replaced by @p preset (see ReadRules); null (the
    /// default) keeps it as stored.
    void SetSimplePreset(const KVWCRulePreset* preset) { m_simplePreset = preset; }

    /// Reads the requested sections (0, 1, 2, 3, 4, 5, 6, 7-15, 16, 17, 22, 23, 25, 26 in this
    /// order). Returns 1 when read, 0 when not; a failure may leave destinations partly filled.
    int ReadFromFile(const char* path);
    int ReadFromMemory(const uint8_t* image, uint32_t size);

    /// 1 after a matching magic, -1 after a wrong one, 0 before any read.
    int GetMagicKind() const { return m_magicKind; }
    KVWCScenarioFailure GetFailure() const { return m_failure; }

    /// Section @p section of the container at @p path as a new buffer: false (and @p out empty)
    /// when the magic is wrong, the section is empty or does not fit the file. A file error is
    /// reported with the main window as owner.
    static bool ReadSection(const char* path, int section, std::vector<uint8_t>& out);
    static bool ReadSectionFromMemory(const uint8_t* image, uint32_t size, int section,
                                      std::vector<uint8_t>& out);
    /// The same from map @p mapIndex of the campaign file at @p campaignPath; false when the
    /// campaign file cannot be read.
    static bool ReadSectionFromCampaign(const char* campaignPath, int mapIndex, int section,
                                        std::vector<uint8_t>& out);

    // The fixed-section forms of the blobs: the two work pictures (18, 19), the label pictures
    // (20), the map picture (21), the event pictures (24) and the briefing pictures (27).
    static bool ReadSection18(const char* path, std::vector<uint8_t>& out)
    {
        return ReadSection(path, SECTION_WORK_PICTURE_A, out);
    }
    static bool ReadSection19(const char* path, std::vector<uint8_t>& out)
    {
        return ReadSection(path, SECTION_WORK_PICTURE_B, out);
    }
    static bool ReadSection20(const char* path, std::vector<uint8_t>& out)
    {
        return ReadSection(path, SECTION_LABEL_BLOBS, out);
    }
    static bool ReadSection21(const char* path, std::vector<uint8_t>& out)
    {
        return ReadSection(path, SECTION_MAP_PICTURE, out);
    }
    static bool ReadSection24(const char* path, std::vector<uint8_t>& out)
    {
        return ReadSection(path, SECTION_EVENT_BLOBS, out);
    }
    static bool ReadSection27(const char* path, std::vector<uint8_t>& out)
    {
        return ReadSection(path, SECTION_BRIEFING_BLOBS, out);
    }
    static bool ReadSection18FromMemory(const uint8_t* image, uint32_t size,
                                        std::vector<uint8_t>& out)
    {
        return ReadSectionFromMemory(image, size, SECTION_WORK_PICTURE_A, out);
    }
    static bool ReadSection19FromMemory(const uint8_t* image, uint32_t size,
                                        std::vector<uint8_t>& out)
    {
        return ReadSectionFromMemory(image, size, SECTION_WORK_PICTURE_B, out);
    }
    static bool ReadSection20FromMemory(const uint8_t* image, uint32_t size,
                                        std::vector<uint8_t>& out)
    {
        return ReadSectionFromMemory(image, size, SECTION_LABEL_BLOBS, out);
    }
    static bool ReadSection21FromMemory(const uint8_t* image, uint32_t size,
                                        std::vector<uint8_t>& out)
    {
        return ReadSectionFromMemory(image, size, SECTION_MAP_PICTURE, out);
    }
    static bool ReadSection24FromMemory(const uint8_t* image, uint32_t size,
                                        std::vector<uint8_t>& out)
    {
        return ReadSectionFromMemory(image, size, SECTION_EVENT_BLOBS, out);
    }
    static bool ReadSection27FromMemory(const uint8_t* image, uint32_t size,
                                        std::vector<uint8_t>& out)
    {
        return ReadSectionFromMemory(image, size, SECTION_BRIEFING_BLOBS, out);
    }
    static bool ReadSection20FromCampaign(const char* campaignPath, int mapIndex,
                                          std::vector<uint8_t>& out)
    {
        return ReadSectionFromCampaign(campaignPath, mapIndex, SECTION_LABEL_BLOBS, out);
    }
    static bool ReadSection21FromCampaign(const char* campaignPath, int mapIndex,
                                          std::vector<uint8_t>& out)
    {
        return ReadSectionFromCampaign(campaignPath, mapIndex, SECTION_MAP_PICTURE, out);
    }
    static bool ReadSection24FromCampaign(const char* campaignPath, int mapIndex,
                                          std::vector<uint8_t>& out)
    {
        return ReadSectionFromCampaign(campaignPath, mapIndex, SECTION_EVENT_BLOBS, out);
    }
    static bool ReadSection27FromCampaign(const char* campaignPath, int mapIndex,
                                          std::vector<uint8_t>& out)
    {
        return ReadSectionFromCampaign(campaignPath, mapIndex, SECTION_BRIEFING_BLOBS, out);
    }

private:
    friend class KVWCScenarioLoad;
    int Read(KVWCScenarioSource& source);
    /// Whole section @p section of @p source after a read: false and @p out empty when it is
    /// empty; a section the source does not hold sets @p damaged.
    bool ReadWhole(KVWCScenarioSource& source, int section, std::vector<uint8_t>& out,
                   bool& damaged) const;
    bool CopyBlock(KVWCScenarioSource& source, int section, uint32_t gameSize);
    bool CopyRecords(KVWCScenarioSource& source, int section, uint32_t gameSize);
    bool CopyOnePiece(KVWCScenarioSource& source, int section, uint32_t recordLimit);
    void ApplySimpleRule();

    KVWCScenarioHeader m_header{};

    KVWCScenarioRequest m_request;
    const KVWCRulePreset* m_simplePreset = nullptr;
    int m_magicKind = 0;
    KVWCScenarioFailure m_failure = SCENARIO_READ_OK;
};

/// Everything a map or scenario file holds, as the game keeps it: the converted camps and cells,
/// and the tables and blobs set-up takes over. Counts and blobs that the file did not hold stay
/// zero or empty.
struct KVWCScenarioContents {
    static constexpr int kLabels = KVWCMapLabelTable::kCapacity;
    static constexpr int kEvents = KVWCScenarioEventTable::kCapacity;
    static constexpr int kBriefingPictures = KVWCBriefingPictureTable::kCapacity;
    static constexpr int kDirectoryEntrySize = sizeof(KVWCBlobDirectoryEntry);

    KVWCScenarioContents();

    KVWCScenarioInfoBlock info;
    KVWCMapHeader mapHeader;
    KVWCCamp camps[kCampCount];
    KVWCRuleBlock rules;
    /// kMaxMapHexes cells; the first width × height are the map in grid order.
    std::vector<KVWCTerrainCell> terrain;
    std::vector<KVWCOccupancyCell> occupancy;
    /// kFirstTroopArrays arrays of kTroopArraySize troops (camps 0-7, the civilians).
    std::vector<KVWCTroop> troops[kFirstTroopArrays];
    KVWCProductType productTypes[kCampCount];
    uint8_t campFlags[10];
    /// The picture tables' entries and blob directories as read (12-byte directory entries).
    std::vector<uint8_t> labels;
    std::vector<uint8_t> labelDirectory;
    std::vector<uint8_t> events;
    std::vector<uint8_t> eventDirectory;
    std::vector<uint8_t> briefing;
    std::vector<uint8_t> briefingDirectory;
    /// Whole sections 18-21, 24 and 27; empty when the file has none.
    std::vector<uint8_t> workPictures[2];
    std::vector<uint8_t> labelBlobs;
    std::vector<uint8_t> mapPicture;
    std::vector<uint8_t> eventBlobs;
    std::vector<uint8_t> briefingBlobs;
};

/// The whole-map reader: reads a container into a KVWCScenarioContents and converts the stored
/// camps, hexes and (in simple mode) the rule block.
class KVWCScenarioLoad {
public:
    /// @p master gives the system production types and, when @p simpleMode, the simple preset
    /// (preset 0).
    KVWCScenarioLoad(const KVWCMasterData& master, bool simpleMode);

    /// Reads and converts; false when the file is not a container or is damaged.
    bool LoadFile(const char* path);
    bool LoadMemory(const uint8_t* image, uint32_t size);

    int GetMagicKind() const { return m_file.GetMagicKind(); }
    KVWCScenarioFailure GetFailure() const
    {
        return m_damaged ? SCENARIO_BAD_DATA : m_file.GetFailure();
    }
    /// The contents of the last successful load.
    KVWCScenarioContents& GetContents() { return *m_contents; }

private:
    bool Load(KVWCScenarioSource& source);
    /// Builds the request over the contents and the stored camps and hexes.
    void PrepareRequest();
    /// Checks what the request cannot: the map size, and the hex count against it.
    bool CheckMapSize() const;
    /// Sections 18-21, 24 and 27; false when one does not fit the source.
    bool FetchWholeSections(KVWCScenarioSource& source);
    void ConvertRules();
    void ConvertCamps();
    void ConvertHexes();

    const KVWCMasterData& m_master;
    bool m_simpleMode;
    KVWCScenarioFile m_file;
    std::unique_ptr<KVWCScenarioContents> m_contents;
    std::vector<KVWCStoredCamp> m_storedCamps; ///< the eight camps as stored
    std::vector<KVWCStoredHex> m_storedHexes;  ///< kMaxMapHexes hexes as stored
    bool m_damaged = false;                    ///< a whole section did not fit the source
};
