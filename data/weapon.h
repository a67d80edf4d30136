/// @file
/// The weapon record: one line of "weapon.dat", "sweapon.dat" or "uweapon.dat", with its armament
/// slots and packs, and the queries the rest of the game asks of it. The record is stored in save
/// files, so its layout is a file format. The record and its parser are plain C++ without Windows
/// headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/master_ids.h"

inline constexpr int kWeaponSlotCount = 5;
inline constexpr int kWeaponPackCount = 4;
inline constexpr int kWeaponBayCount = 8;
/// Defence values by target class 0-6 (the warhead classes have none).
inline constexpr int kWeaponDefenceCount = 7;

#pragma pack(push, 1)
/// One armament slot, 32 bytes: which armament (found by name at load time) and how many.
struct KVWCWeaponSlot {
    char name[18];       ///< 0: armament name
    char subName[10];    ///< 18: armament sub-name
    uint8_t count;       ///< 28: number of the armament
    uint8_t reserved;    ///< 29: 0
    uint16_t armamentId; ///< 30: resolved at load, 0 when no armament has the name
};
static_assert(sizeof(KVWCWeaponSlot) == 32, "weapon slot");
static_assert(offsetof(KVWCWeaponSlot, armamentId) == 30, "slot armament id");

/// One pack (load-out), 10 bytes.
struct KVWCWeaponPack {
    uint8_t ammo[kWeaponSlotCount]; ///< 0: ammunition of slots 0-4
    uint8_t grade;                  ///< 5: grade (the move value)
    uint8_t fastMove;               ///< 6: fast-move value
    uint8_t third;                  ///< 7: a third value
    uint16_t fuel;                  ///< 8: fuel; a missile's flight range
};
static_assert(sizeof(KVWCWeaponPack) == 10, "weapon pack");

struct KVWCArmament;

/// One weapon, 328 bytes (columns of the weapon files in brackets).
struct KVWCWeapon {
    uint16_t loadNumber;   ///< 0: "weapon.dat": 0-based load number; "uweapon.dat": the id
    uint16_t id;           ///< 2: weapon id [0]
    char name[34];         ///< 4: name, at most 33 bytes [1]
    uint8_t present;       ///< 38: 1 when the weapon belongs to this edition [2]
    uint8_t domain;        ///< 39: height layer by name [3]
    uint8_t moveType;      ///< 40: KVWCMoveType by name [4]
    uint8_t kind;          ///< 41: KVWCWeaponKind by name [5]
    uint8_t members;       ///< 42: members per troop, at most 10 [7]
    uint8_t reserved_0x2B; ///< 43: 0
    uint16_t flags;        ///< 44: KVWCWeaponFlag bits [15-23, 55]
    uint8_t strength;      ///< 46: full strength of one member [8]
    uint8_t buildTurns;    ///< 47: turns to produce [9]
    uint8_t concealmentRadius;        ///< 48: seen only with a spotter this near, 0 none [11]
    uint8_t terrainConcealmentRadius; ///< 49: the same on concealing terrain, RULE_CONCEALMENT [12]
    uint8_t value50;                  ///< 50: a second concealment radius; bit 0 read by the
                                      ///< computer player's transport planning [13]
    uint8_t nightFactor;              ///< 51: sight and attack at night, percent [24]
    uint8_t areaRadius;               ///< 52: radius of the area it covers, 0 none [14]
    uint8_t ratings1[6];   ///< 53: first rating set (search range) by target class 0-5 [25-30]
    uint8_t ratings2[6];   ///< 59: second rating set (intercept rating) by class 0-5 [31-36]
    uint8_t reserved_0x41; ///< 65: 0
    int32_t price;         ///< 66: unit price per member [37]
    uint8_t bayMasks[kWeaponBayCount];      ///< 70: cargo classes each bay accepts [38, 40 ... 52]
    uint8_t bayCapacities[kWeaponBayCount]; ///< 78: members each bay holds [39, 41 ... 53]
    uint8_t cargoClass;                     ///< 86: KVWCCargoClass bit of the weapon itself [54]
    uint8_t reserved_0x57[3];               ///< 87: 0
    uint16_t defence[kWeaponDefenceCount];  ///< 90: defence by target class 0-6 [56-62]
    uint8_t needs;                          ///< 104: KVWCWeaponNeed bits [63-65]
    uint8_t reserved_0x69;                  ///< 105: 0
    uint8_t defaultPack;                    ///< 106: pack 0-3 [72]
    uint8_t reserved_0x6B;                  ///< 107: 0
    uint16_t baseWeapon;                    ///< 108: base weapon id + 1, 0 = none [73]
    KVWCWeaponSlot slots[kWeaponSlotCount]; ///< 110: [74-93, four columns each]
    KVWCWeaponPack packs[kWeaponPackCount]; ///< 270: [94-129, nine columns each]
    uint16_t picture;                       ///< 310: picture number of the qvunit pictures [130]
    uint16_t value312;                      ///< 312: [131]
    uint16_t icon;                          ///< 314: unit icon index [132]
    uint16_t value316;                      ///< 316: [133]
    uint16_t unitPicture;                   ///< 318: unit picture id (sheet v / 100) [134]
    uint16_t value320;                      ///< 320: [135], default the value at 314
    uint16_t value322;                      ///< 322: [136], default the value at 316
    uint16_t value324;                      ///< 324: [137], default the value at 318
    uint16_t textNumber;                    ///< 326: description text; "weapon.dat": the id [138]

    // Queries of the record. Those that look at armaments or the base weapon ask the current
    // catalogue (KVWCCatalogue::Current).

    /// Fixed-wing, VTOL, helicopter, ground, naval or hovercraft (KVWCUnitClass).
    int GetUnitClass() const;
    /// 1 tracked, 2 wheeled, 3 infantry, 4 naval, 5 hovercraft, 0 air.
    int GetMoveGroup() const;
    /// The group of the weapon's kind (1, 3, 4, 5, or 6 for the rest).
    int GetKindGroup() const;
    int GetDomain() const { return domain; }
    /// The domain, ground split into armoured (3) and other (6).
    int GetTargetClassBasic() const;
    /// As GetTargetClassBasic, with warheads as class 8 (low altitude) or 7.
    int GetTargetClass() const;
    /// The category picture kind (column of the 16-pixel category icons).
    int GetIconKind(bool variantFlag) const;
    /// The base weapon exists and this one's grade is not below it.
    bool IsSupersededVariant() const;
    /// The base weapon exists and this one's grade is below it.
    bool IsVariantSuperseded() const;
    /// The weapon this one derives from, or null.
    const KVWCWeapon* GetBaseWeapon() const;

    int GetPrimaryTargetClass() const;
    int GetBestTargetClass() const;
    int GetMaxTargetRating() const;
    /// Whether the weapon covers an area around it (its area radius, byte 52, is not 0).
    bool IsFlag52Set() const { return areaRadius != 0; }
    /// The turns a production of the weapon takes (byte 47).
    int GetByte47() const { return buildTurns; }
    bool HasCarrierClass(int classBits) const;

    bool HasPack(int pack) const;
    bool HasSeveralPacks() const;
    /// Pack @p pack's ammunition for slot @p slot; 0 falls back to the base weapon's.
    int GetPackAmmo(int pack, int slot) const;
    bool HasSlot(int slot) const;
    bool HasSlotOrBase(int slot) const;
    const char* GetSlotName(int slot) const;
    int GetSlotCount(int slot) const;
    /// The armament of slot @p slot, or null when the slot has none.
    const KVWCArmament* GetSlotArmament(int slot) const;
    int GetSlotRange(int slot) const;
    int GetSlotAccuracy(int slot) const;
    int GetSlotAttack(int slot, int targetClass) const;
    /// The slot armament's tenth attack value (byte 39).
    int GetSlotArmamentByte39(int slot) const;
    int GetSlotArmamentKind(int slot) const;
    /// The slot armament's supply cost (word 42).
    int GetSlotArmamentWord42(int slot) const;
    /// The flag byte with the byte after it.
    int GetSlotArmamentFlags(int slot) const;
    /// The missile weapon the slot armament launches (word 46).
    int GetSlotArmamentWord46(int slot) const;
    /// The fired value a launch leaves in the slot (byte 48).
    int GetSlotArmamentByte48(int slot) const;
    int GetSlotAttackOrBase(int slot, int targetClass) const;
    int GetSlotArmamentKindOrBase(int slot) const;
    bool IsSlotMissileKind(int slot) const;
    bool HasSupplySlot() const;
    bool HasEngineeringSlot() const;
    bool HasSelfDestructSlot() const;
    bool HasSlotWithBothValues() const;
    bool HasRangedNonMissileSlot() const;
    int GetPackRange(int pack) const;
    bool PackCanAttack(int pack, int targetClass) const;
    bool CanAttackAnyTarget() const;
    /// The main slot of pack @p pack, or -1.
    int GetMainSlot(int pack) const;
    int GetBestTargetClassForPack(int pack) const;

    /// The path of the weapon's picture in the unit folder and its picture kind (1 h, 2 p, 3 a,
    /// 4 s, 0 none or plain).
    void GetPictureFileName(std::string& path, int& pictureKind) const;
    /// The path of the weapon's description text in the unit folder.
    void BuildTextFileName(std::string& path, bool editionFlag) const;
    /// The description text, empty when there is none.
    void LoadWeaponText(std::string& text) const;
    /// The weapon's own unit picture of @p size pixels (16, 32, or 48 for any other size) when
    /// its picture number for that size is 20000 or more: "tmi%d_%d.bmp", or the alternative
    /// "emi%d_%d.bmp", of the number and the size in the unit folder; otherwise empty.
    void GetUnitPictureName(std::string& path, int size, bool alternative) const;
    /// Whether the weapon may rest on hex (@p column, @p row) for @p camp: by its unit class, or
    /// as a landing ship on shallows. Defined with the game's hex queries.
    bool CanRestAt(int column, int row, int camp) const;
};
#pragma pack(pop)
static_assert(sizeof(KVWCWeapon) == 328, "weapon record");
static_assert(offsetof(KVWCWeapon, id) == 2, "id");
static_assert(offsetof(KVWCWeapon, name) == 4, "name");
static_assert(offsetof(KVWCWeapon, present) == 38, "present");
static_assert(offsetof(KVWCWeapon, domain) == 39, "domain");
static_assert(offsetof(KVWCWeapon, moveType) == 40, "move type");
static_assert(offsetof(KVWCWeapon, kind) == 41, "kind");
static_assert(offsetof(KVWCWeapon, members) == 42, "members");
static_assert(offsetof(KVWCWeapon, flags) == 44, "flags");
static_assert(offsetof(KVWCWeapon, strength) == 46, "strength");
static_assert(offsetof(KVWCWeapon, buildTurns) == 47, "build turns");
static_assert(offsetof(KVWCWeapon, areaRadius) == 52, "byte 52");
static_assert(offsetof(KVWCWeapon, ratings1) == 53, "first ratings");
static_assert(offsetof(KVWCWeapon, ratings2) == 59, "second ratings");
static_assert(offsetof(KVWCWeapon, price) == 66, "price");
static_assert(offsetof(KVWCWeapon, bayMasks) == 70, "bay masks");
static_assert(offsetof(KVWCWeapon, bayCapacities) == 78, "bay capacities");
static_assert(offsetof(KVWCWeapon, cargoClass) == 86, "cargo class");
static_assert(offsetof(KVWCWeapon, defence) == 90, "defence");
static_assert(offsetof(KVWCWeapon, needs) == 104, "needs");
static_assert(offsetof(KVWCWeapon, defaultPack) == 106, "default pack");
static_assert(offsetof(KVWCWeapon, baseWeapon) == 108, "base weapon");
static_assert(offsetof(KVWCWeapon, slots) == 110, "slots");
static_assert(offsetof(KVWCWeapon, packs) == 270, "packs");
static_assert(offsetof(KVWCWeapon, picture) == 310, "picture");
static_assert(offsetof(KVWCWeapon, icon) == 314, "icon");
static_assert(offsetof(KVWCWeapon, unitPicture) == 318, "unit picture");
static_assert(offsetof(KVWCWeapon, value320) == 320, "word 320");
static_assert(offsetof(KVWCWeapon, textNumber) == 326, "text number");

/// Weapon flags (word 44).
enum KVWCWeaponFlag : uint16_t {
    WEAPON_FLAG_MINE_REMOVAL = 0x0001, ///< [22] clears land mines
    WEAPON_FLAG_MINESWEEPING = 0x0002, ///< [23] sweeps sea mines
    WEAPON_FLAG_0040 = 0x0040,         ///< [15]
    WEAPON_FLAG_CAPTURE = 0x0080,      ///< [16] captures buildings
    WEAPON_FLAG_DEMOLITION = 0x0100,   ///< [17] demolishes and repairs bridges, dams and tunnels
    WEAPON_FLAG_AIRBORNE = 0x0400,     ///< [19] drops from aircraft
    WEAPON_FLAG_PRODUCIBLE = 0x0800,   ///< [20]
    WEAPON_FLAG_ENGINEERING = 0x1000,  ///< [18] builds pillboxes, bridges and roads
    WEAPON_FLAG_ARMOURED = 0x2000,     ///< [21] an armoured ground target
    WEAPON_FLAG_LANDING_SHIP = 0x4000, ///< [55] "揚陸艦"
};

/// What a weapon needs to be served by (byte 104).
enum KVWCWeaponNeed : uint8_t {
    WEAPON_NEED_SUPPLY_VEHICLE = 0x01, ///< [64]
    WEAPON_NEED_TANKER = 0x02,         ///< [63]
    WEAPON_NEED_SUPPLY_SHIP = 0x04,    ///< [65]
};

/// Fills @p record (zeroed first) from the fields of one weapon line. @p userFile selects the
/// rules of "uweapon.dat" (base weapon unchanged, optional text number) over those of
/// "weapon.dat" (base weapon + 1, text number = id); @p loadNumber goes to offset 0 for
/// "weapon.dat". Slot armament ids are left 0; the loader resolves them.
void ParseWeaponLine(const std::vector<char*>& fields, bool userFile, uint16_t loadNumber,
                     KVWCWeapon& record);
