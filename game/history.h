/// @file
/// The history log: every notable event of a running game as one fixed 96-byte entry, the
/// recorders the rules call as events happen, the text line of an entry, and the companion
/// history file that travels beside a save game (int32 record size, int32 count, the entries).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class zkCFile;
struct KVWCEngagement;

/// Event codes of byte 0 of an entry.
enum KVWCHistoryCode : uint8_t {
    HIST_PRODUCED = 0,
    HIST_RESTORE = 1,
    HIST_TRANSFORM = 2,
    HIST_CAPTURE = 3,
    HIST_SUPPLY = 4,
    HIST_FILL = 5,
    HIST_EXCHANGE = 6,
    HIST_MERGE = 7,
    HIST_SPLIT = 8,
    HIST_ENCAMP = 9,
    HIST_BRIDGE = 10,
    HIST_SELF_DESTRUCT = 11,
    HIST_DESTROY = 12,
    HIST_JAMMING = 13,
    HIST_BATTLE = 14,
    HIST_FRIENDLY_FIRE = 15,
    HIST_SEA_MINE_CLEAR = 16,
    HIST_DISBAND = 17,
    HIST_SEA_MINE_HIT = 18,
    HIST_MISSILE = 19,
    HIST_LAND_MINE_HIT = 20,
    HIST_CRASH = 21,
    HIST_FUEL_EMPTY = 22,
    HIST_PRODUCTION_START = 23,
    HIST_REINFORCEMENT = 24,
    HIST_REPAIR = 25,
    HIST_ROAD = 26,
    HIST_REINFORCE = 27,
    HIST_GROUND_ATTACK = 28,
    HIST_LAND_MINE_CLEAR = 29,
    HIST_GROUND_FRIENDLY_FIRE = 30,
    HIST_TRANSPORT = 31,
    HIST_CODE_COUNT = 32,
};

/// Bytes of a side's name in an entry.
inline constexpr int kHistoryNameSize = 34;

#pragma pack(push, 1)

/// One event, 96 bytes, stored byte for byte in the companion file. Side 0 is the acting party,
/// side 1 the other one. A new entry is all zero before its fields are filled.
struct KVWCHistoryEntry {
    uint8_t code;                 ///< 0: KVWCHistoryCode
    uint8_t reserved_0x01;        ///< 1
    uint16_t turn;                ///< 2: turn counter of the progress record
    uint16_t oneSided;            ///< 4: 1 for a one-sided fight (codes 14, 15) and code 30
    uint8_t column;               ///< 6: column of the event hex
    uint8_t row;                  ///< 7: row of the event hex
    uint8_t camp0;                ///< 8: side-0 camp (8 civilians; code 19: 8 = a building)
    uint8_t reserved_0x09;        ///< 9
    uint16_t weapon0;             ///< 10: side-0 weapon id; code 19 building: kind, owner + 1
    uint8_t camp1;                ///< 12: side-1 camp, or a per-code byte
    uint8_t reserved_0x0D;        ///< 13
    uint16_t weapon1;             ///< 14: side-1 weapon id, a per-code value, or a place
    uint32_t value;               ///< 16: per-code value; two numbers: low new, high old
    uint8_t camps;                ///< 20: bit c for every camp c named
    char name0[kHistoryNameSize]; ///< 21: side-0 name
    char name1[kHistoryNameSize]; ///< 55: side-1 name; codes 19, 28, 30 the target "%3d,%3d"
    uint8_t seen0;                ///< 89: bit c when camp c saw the side-0 troop
    uint8_t seen1;                ///< 90: the same for side 1
    uint8_t reserved_0x5B;        ///< 91
    uint32_t strengths;           ///< 92: single-unit sides: low half side 0, high side 1

    /// The low and high halves of the value (new and old where two numbers are kept).
    uint16_t Low() const { return static_cast<uint16_t>(value & 0xFFFF); }
    uint16_t High() const { return static_cast<uint16_t>(value >> 16); }
    /// Byte @p n (0-3) of the value.
    uint8_t ValueByte(int n) const { return static_cast<uint8_t>(value >> (8 * n)); }
};

#pragma pack(pop)

static_assert(sizeof(KVWCHistoryEntry) == 96, "history entry is 96 bytes");
static_assert(offsetof(KVWCHistoryEntry, turn) == 2, "history turn");
static_assert(offsetof(KVWCHistoryEntry, oneSided) == 4, "history one-sided flag");
static_assert(offsetof(KVWCHistoryEntry, column) == 6, "history column");
static_assert(offsetof(KVWCHistoryEntry, camp0) == 8, "history side-0 camp");
static_assert(offsetof(KVWCHistoryEntry, weapon0) == 10, "history side-0 weapon");
static_assert(offsetof(KVWCHistoryEntry, camp1) == 12, "history side-1 camp");
static_assert(offsetof(KVWCHistoryEntry, weapon1) == 14, "history side-1 weapon");
static_assert(offsetof(KVWCHistoryEntry, value) == 16, "history value");
static_assert(offsetof(KVWCHistoryEntry, camps) == 20, "history involved camps");
static_assert(offsetof(KVWCHistoryEntry, name0) == 21, "history side-0 name");
static_assert(offsetof(KVWCHistoryEntry, name1) == 55, "history side-1 name");
static_assert(offsetof(KVWCHistoryEntry, seen0) == 89, "history side-0 visibility");
static_assert(offsetof(KVWCHistoryEntry, seen1) == 90, "history side-1 visibility");
static_assert(offsetof(KVWCHistoryEntry, strengths) == 92, "history strengths");

/// The log. Grows in steps of 1000 entries; entries past the count are zero.
class KVWCHistory {
public:
    static constexpr int kGrowStep = 1000;
    static constexpr int32_t kRecordSize = sizeof(KVWCHistoryEntry);
    /// The shortest stored record a companion file may have: the fixed fields before the names.
    /// A shorter one holds no event, and would let a small file claim many times its size in
    /// memory (each stored record takes a 96-byte slot).
    static constexpr int32_t kMinStoredRecordSize = offsetof(KVWCHistoryEntry, name0);

    KVWCHistory() = default;
    KVWCHistory(const KVWCHistory&) = delete;
    KVWCHistory& operator=(const KVWCHistory&) = delete;

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }
    /// Entry @p i; callers pass 0 ≤ i < count.
    const KVWCHistoryEntry& GetEntry(int i) const { return m_entries[i]; }

    /// Copies entries @p first to the last onto @p out and returns the count; the windows read
    /// the log this way while the game thread may be adding to it.
    int32_t CopyEntries(int32_t first, std::vector<KVWCHistoryEntry>& out) const;
    /// Copies @p entry to the end, growing first when full; returns the new count.
    int32_t Append(const KVWCHistoryEntry& entry);
    /// Capacity + 1000 zeroed entries, the old ones kept.
    void Grow();
    /// Frees the entries (count and capacity 0).
    void Free();
    /// Count 0; the entries' storage stays.
    void Clear();
    /// Exchanges the entries of the two logs.
    void Swap(KVWCHistory& other);

    /// Writes the companion-file form: int32 96, int32 count, the entries.
    void Save(zkCFile& file) const;
    /// Reads the companion-file form, replacing the log only when the whole file is read: the
    /// capacity is the count rounded up to 1000 (none for 0); a stored record size other than
    /// 96 is read into zeroed slots, the part beyond 96 skipped. A size below
    /// kMinStoredRecordSize, a negative count or entries that the file does not hold are refused
    /// with zkCFileError (read), the log unchanged.
    void Load(zkCFile& file);
    /// Save into a new file at @p path; throws zkCFileError.
    void WriteCompanionFile(const char* path) const;
    /// Load from the file at @p path; throws zkCFileError (the log unchanged).
    void ReadCompanionFile(const char* path);

    // Recorders: each builds one entry of the running game (g_game) and appends it. A troop is
    // (owner code, index).
    void AddProductionDone(int owner, int index);
    void AddReinforcementArrival(int owner, int index);
    void AddEncampment(int owner, int index);
    void AddBridge(int owner, int index);
    void AddDisband(int owner, int index);
    void AddJamming(int owner, int index);
    void AddOutOfFuel(int owner, int index);
    void AddFuelEmpty(int owner, int index);
    /// @p buildingOwner is the building's owner camp + 1 (0 none), @p kind its terrain record.
    void AddBuildingDestroy(int owner, int index, int newDurability, int oldDurability,
                            int buildingOwner, int kind);
    void AddCapture(int owner, int index, int newDurability, int oldDurability, int buildingOwner,
                    int kind);
    void AddBuildingRestore(int owner, int index, int newDurability, int oldDurability,
                            int maxDurability, int buildingOwner, int kind);
    void AddBuildingReinforce(int owner, int index, int newDurability, int oldDurability,
                              int maxDurability, int buildingOwner, int kind);
    /// Packs from 0.
    void AddWeaponExchange(int owner, int index, int newPack, int oldPack);
    void AddRoad(int owner, int index, int fromColumn, int fromRow);
    /// @p unitsLeft: units left in the source troop, -1 for a failure.
    void AddMerge(int owner, int index, int unitsLeft);
    void AddSplit(int owner, int index, int unitsLeft);
    void AddTransform(int owner, int index, int previousWeapon);
    void AddSupply(int owner, int index, bool success);
    void AddFill(int owner, int index, int unitsBefore);
    void AddRepair(int owner, int index, int strengthBefore);
    void AddMineRemoval(int owner, int index, int column, int row, bool success);
    void AddSeaMineClear(int owner, int index, int column, int row, bool success);
    void AddLandMineHit(int owner, int index, int column, int row, int unitsBefore, int unitsAfter,
                        int strengthBefore, int strengthAfter);
    void AddSeaMineHit(int owner, int index, int column, int row, int unitsBefore, int unitsAfter,
                       int strengthBefore, int strengthAfter);
    void AddTransportDone(int carrierOwner, int carrierIndex, int carriedOwner, int carriedIndex,
                          int count, int column, int row);
    void AddBattle(const KVWCEngagement& engagement, bool oneSided, bool friendlyFire);
    void AddSelfDestruct(const KVWCEngagement& engagement);
    void AddGroundAttack(const KVWCEngagement& engagement, bool friendlyFire);
    /// @p owner 8: the launcher is building @p index; otherwise troop (owner, index).
    void AddMissileLaunch(int owner, int index, int column, int row, int slot);

    /// The common part of the troop recorders: turn, the troop's position, side @p side's camp,
    /// name, visibility and weapon. @p column -1 tests the visibility where the troop stands,
    /// otherwise at (column, row).
    static void FillSide(KVWCHistoryEntry& entry, int side, int owner, int index, int column,
                         int row);

    /// The text line of @p entry (the history window's and the export's line): the same as
    /// FormatHistoryLine.
    static void EntryText(const KVWCHistoryEntry& entry, std::string& text);

private:
    void AddSimple(uint8_t code, int owner, int index);
    /// @p maxDurability goes to offset 12 (0 where the event has none).
    void AddBuildingEvent(uint8_t code, int owner, int index, int newDurability, int oldDurability,
                          int maxDurability, int buildingOwner, int kind);
    void AddCountChange(uint8_t code, int owner, int index, int unitsLeft);
    void AddMineEvent(uint8_t code, int owner, int index, int column, int row, bool success);
    void AddMineHit(uint8_t code, int owner, int index, int column, int row, int unitsBefore,
                    int unitsAfter, int strengthBefore, int strengthAfter);

    void GrowUnlocked();

    mutable std::mutex m_lock; ///< guards the entries against a reader on another thread
    std::unique_ptr<KVWCHistoryEntry[]> m_entries; ///< null while the capacity is 0
    int32_t m_count = 0;
    int32_t m_capacity = 0; ///< a multiple of 1000
};

/// The text line of @p entry for the displayed camp of the running game's progress record:
/// "%03d," turn, "%03d.%03d," position, the head, ",", the detail.
void FormatHistoryLine(const KVWCHistoryEntry& entry, std::string& text);
/// The text of side @p side: "[%c]" with the camp's colour letter ("[民]" the civilians) and the
/// name when the displayed camp saw it or is its camp, else "Unknwon".
std::string FormatHistoryParty(const KVWCHistoryEntry& entry, int side);
/// The name of terrain record @p kind, for a building preceded by its owner (camp + 1): the
/// camp's colour key, or "中立" for none.
std::string FormatHistoryPlace(int kind, int owner);
/// The companion history file of save game @p savePath: the character at length - 3 replaced by
/// "h", or "i" in simple mode; empty for a path shorter than three characters.
std::string HistoryCompanionPath(const std::string& savePath, bool simpleMode);
