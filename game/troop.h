/// @file
/// The troop record and its addressing: owner codes, stored owner codes, the state word, the
/// state bits and the destroyed-troop entry. The record is written byte for byte into save
/// games, map files and rosters, so its layout is a file format. Plain C++ without Windows
/// headers: the authoring tools include it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class KVWCWeapon;
struct KVWCSupplyCalc;

/// Troops in one array; every operation stays inside it.
inline constexpr int kTroopArraySize = 1000;

/// Owner codes: the first half of a troop address (the second is the index 0-999).
enum KVWCOwnerCode : int {
    OWNER_CAMP_LAST = 7,     ///< 0-7 the camps BLUE ... MAGENTA
    OWNER_CIVILIAN = 8,      ///< the civilians
    OWNER_WORLD_ROSTER = 11, ///< the campaign world-troop roster inside the game object
    OWNER_SECOND = 100,      ///< 100-107: a camp's second array (missiles in flight and others)
    OWNER_SECOND_LAST = 107,
};

/// Number of first troop arrays (camps 0-7 and the civilians) and of second arrays.
inline constexpr int kFirstTroopArrays = 9;
inline constexpr int kSecondTroopArrays = 8;

/// Whether @p owner addresses one of the game's troop arrays (0-8, 11, 100-107).
inline bool IsValidOwnerCode(int owner)
{
    return (owner >= 0 && owner <= OWNER_CIVILIAN) || owner == OWNER_WORLD_ROSTER ||
           (owner >= OWNER_SECOND && owner <= OWNER_SECOND_LAST);
}

/// The camp an owner code belongs to: the code itself below 100, code - 100 above.
inline int OwnerCamp(int owner)
{
    return owner >= OWNER_SECOND ? owner - OWNER_SECOND : owner;
}

/// Stored form of an owner code in cells and stack slots: codes below 100 as code + 1 (so that 0
/// means empty), 100 and up as they are.
inline uint16_t EncodeStoredOwner(int owner)
{
    return static_cast<uint16_t>(owner >= OWNER_SECOND ? owner : owner + 1);
}

/// Decodes stored value @p stored: false for 0 (empty). 100 and up give owner = stored and camp =
/// stored - 100; 1-99 give owner = camp = stored - 1.
inline bool DecodeStoredOwner(int stored, int& owner, int& camp)
{
    if (stored <= 0) {
        return false;
    }
    if (stored >= OWNER_SECOND) {
        owner = stored;
        camp = stored - OWNER_SECOND;
    } else {
        owner = camp = stored - 1;
    }
    return true;
}

/// Troop state word (low byte at offset 0, high byte at 94).
enum KVWCTroopState : int {
    TROOP_STATE_FREE = 0,                  ///< the record is free
    TROOP_STATE_ON_MAP = 1,                ///< the troop is on the map
    TROOP_STATE_CARRY_OVER_WAITING = 1000, ///< carried over, waiting to be deployed
    // 2 and above (below 1000): a reinforcement entering the map at the start of that turn
};

/// State bits of the troop's 16-bit flag word (offset 50), saved with the record.
enum KVWCTroopFlag : uint16_t {
    TROOP_FLAG_MOVED = 0x0001,    ///< moved (done) this turn
    TROOP_FLAG_CARRIED = 0x0002,  ///< carried by another troop (carrier at offsets 72 and 93)
    TROOP_FLAG_CARRYING = 0x0004, ///< carries troops in its cargo slots
    TROOP_FLAG_STORED = 0x0008,   ///< stored in a building
    TROOP_FLAG_FOUGHT = 0x0020,   ///< fought this turn
    /// Has acted this turn; a troop whose production is not complete carries it too.
    TROOP_FLAG_ACTED = 0x0040,
    TROOP_FLAG_WAITING_SLOT = 0x0080, ///< completed, waiting for a free stack slot
    TROOP_FLAG_0100 = 0x0100,         ///< a turn state of the rules engine
    TROOP_FLAG_SET_ASIDE = 0x2000,    ///< set aside by the computer player this turn
    TROOP_FLAG_LIFTED = 0x4000,       ///< lifted (boarded), not on the map by itself
    /// Carried, stored or lifted: the troop does not stand on the map by itself.
    TROOP_FLAGS_NOT_ON_MAP = 0x400A,
};

/// Mark bits of the troop's byte at offset 90 (the scenario's victory goals).
enum KVWCTroopMark : uint8_t {
    TROOP_MARK_PROTECTED = 0x01 | 0x04, ///< a protected troop of the protected-troop goals
    TROOP_MARK_CIVILIANS = 0x02,        ///< the troop carries civilians
};

/// Cargo slot value: bits 0-14 index + 1 of the carried troop, bit 15 a civilian troop.
inline constexpr uint16_t kCargoCivilianBit = 0x8000;
inline constexpr uint16_t kCargoIndexMask = 0x7FFF;
/// Cargo slots of a troop, and troops in one carrier tree at most.
inline constexpr int kCargoSlots = 8;
inline constexpr int kCargoTreeLimit = 35;

/// Highest experience value.
inline constexpr int kMaxExperience = 2550;

#pragma pack(push, 1)

/// The move state of a troop (12 bytes at troop offset 106): a kind byte and five 16-bit values
/// of the rules engine, cleared as three 32-bit words.
struct KVWCTroopMoveState {
    uint8_t kind;          ///< +0: kind of the pending move (3 = keyed by the pending move key)
    uint8_t reserved_0x01; ///< +1
    uint16_t values[5];    ///< +2: values of the rules engine; values[2] is the key of kind 3
};
static_assert(sizeof(KVWCTroopMoveState) == 12, "move state is 12 bytes");

/// Way-points a standing automatic-move order keeps.
inline constexpr int kStandingOrderWayPoints = 8;

/// A standing automatic-move order (the 24 order bytes at troop offset 120); the troop's order
/// byte (offset 118) is 1 while it is active.
struct KVWCStandingOrder {
    uint8_t wayPoints[kStandingOrderWayPoints][2]; ///< +0: column, row of each way-point
    uint8_t wayPointCount;                         ///< +16: way-points in use, 0-8
    uint8_t follow;            ///< +17: 1 the troop follows the troop standing at the destination
    uint8_t destinationColumn; ///< +18
    uint8_t destinationRow;    ///< +19
    uint16_t groupReference;   ///< +20: the group's first troop's index + 26; 0 not in a group
    uint8_t reserved_0x16[2];  ///< +22
};
static_assert(sizeof(KVWCStandingOrder) == 24, "standing order is 24 bytes");

/// One troop, 170 bytes, in arrays of 1000 per owner code.
struct KVWCTroop {
    uint8_t stateLow;             ///< 0: low byte of the state word
    char name[35];                ///< 1: troop name, code page 932, NUL-terminated
    uint16_t weaponId;            ///< 36: weapon id
    uint8_t productionTurns;      ///< 38: turns until production completes (0 = complete)
    uint8_t column;               ///< 39: column on the map
    uint8_t row;                  ///< 40: row on the map
    uint8_t pack;                 ///< 41: armament pack 0-3 of the weapon
    uint8_t ammo[5];              ///< 42: ammunition of weapon slots 0-4
    uint8_t reserved_0x2F;        ///< 47
    uint16_t fuel;                ///< 48: fuel, also the movement points
    uint16_t flags;               ///< 50: state bits (KVWCTroopFlag)
    uint16_t experience;          ///< 52: experience points 0-2550
    uint16_t fatigue;             ///< 54: fatigue 0-50
    uint16_t cargo[kCargoSlots];  ///< 56: cargo slots (index + 1, bit 15 civilian), 0 = empty
    uint16_t carrierIndex;        ///< 72: index + 1 of the carrier holding this troop, 0 = none
    uint8_t earlierColumn;        ///< 74: the hex the rules engine recorded it on (column)
    uint8_t earlierRow;           ///< 75: and its row
    uint16_t pendingMoveKey;      ///< 76: pending move-state key, cleared by ClearPendingMove
    uint16_t carrierStrengthSeen; ///< 78: last total member strength seen of the carrier
    uint8_t rulesData_0x50[4];    ///< 80: data of the rules engine
    uint16_t orderTarget;         ///< 84: troop index (kind 1) or building index (kind 2)
    int16_t orderKind;            ///< 86: 1 follow the carrier it left, 2 return to the building
    uint8_t friendlyFireCooldown; ///< 88: friendly-fire cooldown
    uint8_t sightSuppression;     ///< 89: bit c set by camp c's jamming; sight range 1 while set
    uint8_t civilianBits;         ///< 90: bit 1 (value 2) the troop carries civilians
    uint8_t civilianColumn;       ///< 91: destination column of carried civilians
    uint8_t civilianRow;          ///< 92: destination row of carried civilians
    uint8_t carrierCamp;          ///< 93: camp + 1 of the carrier holding this troop, 0 = none
    uint8_t stateHigh;            ///< 94: high byte of the state word
    uint8_t members[10];          ///< 95: member strengths; the member count is the non-zero ones
    uint8_t reserved_0x69;        ///< 105
    KVWCTroopMoveState moveState; ///< 106: move state
    uint8_t standingOrder;        ///< 118: 1 = a move order is pending
    uint8_t reserved_0x77;        ///< 119
    uint8_t orderData[24];        ///< 120: standing order data
    uint8_t maxMembers;           ///< 144: maximum members (0 = 10)
    uint8_t slotWait[5];          ///< 145: per-slot turns until the slot may fire again
    uint8_t listedWreck;          ///< 150: 1 = a wreck already in the destroyed list
    uint8_t reserved_0x97;        ///< 151
    uint16_t number;              ///< 152: troop number 1-1000, unique within the owner
    uint64_t uniqueId;            ///< 154: creation time YYYYMMDDhhmmss, raised until unused
    uint64_t rosterId;            ///< 162: id of the campaign roster the troop came from

    /// The state word: low byte + 256 × high byte.
    int GetState() const { return stateLow + 256 * stateHigh; }
    void SetState(int state)
    {
        stateLow = static_cast<uint8_t>(state & 0xFF);
        stateHigh = static_cast<uint8_t>((state >> 8) & 0xFF);
    }
    /// Whether the record is in use (state word not 0).
    bool IsUsed() const { return stateLow != 0 || stateHigh != 0; }
    /// Whether the troop is on the map (state 1).
    bool IsOnMap() const { return GetState() == TROOP_STATE_ON_MAP; }
    bool HasFlag(uint16_t flag) const { return (flags & flag) != 0; }
    /// Whether the troop stands on the map by itself: on the map and neither carried, stored nor
    /// lifted.
    bool StandsOnMap() const { return IsOnMap() && (flags & TROOP_FLAGS_NOT_ON_MAP) == 0; }

    // Members.
    /// Sum of the ten member strengths.
    int SumMemberValues() const;
    /// Number of members, the non-zero member strengths.
    int CountMembers() const;

    // Cargo slots.
    /// Index + 1 of the troop in cargo slot @p n (0 = empty); sets @p camp to 8 when the slot
    /// holds a civilian troop and leaves it unchanged otherwise.
    int GetCargo(int n, int& camp) const;
    /// Stores troop @p index of the carrier's owner in slot @p n.
    void SetCargo(int n, int index)
    {
        cargo[n] = static_cast<uint16_t>((index + 1) & kCargoIndexMask);
    }
    /// Stores civilian troop @p index in slot @p n.
    void SetCargoCivilian(int n, int index)
    {
        cargo[n] = static_cast<uint16_t>(((index + 1) & kCargoIndexMask) | kCargoCivilianBit);
    }
    void ClearCargo(int n) { cargo[n] = 0; }
    /// Whether some slot holds a civilian troop.
    bool HasCivilianCargo() const;
    /// Whether some slot names a troop: without one the cargo tree is empty.
    bool HoldsCargo() const
    {
        for (uint16_t slot : cargo) {
            if ((slot & kCargoIndexMask) != 0) {
                return true;
            }
        }
        return false;
    }
    /// Whether a record read from a file stands on a @p width × @p height map and every troop
    /// address it holds (cargo slots, carrier) names a troop array and index that exist.
    bool HasAddressesWithin(int width, int height) const
    {
        for (uint16_t slot : cargo) {
            if ((slot & kCargoIndexMask) > kTroopArraySize) {
                return false;
            }
        }
        return column < width && row < height && carrierIndex <= kTroopArraySize &&
               carrierCamp <= kFirstTroopArrays;
    }

    /// Clears every slot holding troop @p index of @p camp (a slot without the civilian bit
    /// counts as @p camp); without cargo left the carrying bit goes.
    void UnloadTroop(int camp, int index);
    /// Gives every troop of the cargo tree the carrier's position.
    void MoveCargoWithCarrier(int camp);
    /// Number of troops held, nested ones included.
    int CountCargo() const;
    /// Whether troop (@p owner, @p index) is held: in a cargo slot of this troop when
    /// @p onlyDirect, else anywhere in the tree.
    bool IsCarrying(int owner, int index, bool onlyDirect) const;

    // Move state and orders.
    /// Clears the three move-state words.
    void ClearMoveState();
    /// Clears the 24 order bytes and the order flag.
    void ClearOrders();
    /// The order bytes as a standing automatic-move order.
    KVWCStandingOrder& GetStandingOrder() { return *reinterpret_cast<KVWCStandingOrder*>(orderData); }
    const KVWCStandingOrder& GetStandingOrder() const
    {
        return *reinterpret_cast<const KVWCStandingOrder*>(orderData);
    }
    /// Order kind 1: follow the carrier @p index it left.
    void SetFollowCarrier(int index);
    /// Order kind 2: return to building @p index.
    void SetReturnBuilding(int index);
    /// The target of an order of kind 1 (or 2), -1 for another order.
    int GetFollowTarget() const { return orderKind == 1 ? orderTarget : -1; }
    int GetReturnTarget() const { return orderKind == 2 ? orderTarget : -1; }
    /// Leaves the building it was stored in; @p buildingPlusOne (index + 1, or 0) orders the
    /// return to it.
    void Unstow(int buildingPlusOne);
    /// Leaves its carrier, ordered to follow it.
    void Disembark();
    /// Whether the carrier holding this troop lost strength since last seen; remembers the
    /// carrier's strength when it did not.
    bool IsCarrierWeakened();
    /// Clears a pending move state that the pending key names, and the key.
    void ClearPendingMove();
    /// A missile in flight keeps its target in the destination bytes of civilians.
    void SetMissileTarget(int targetColumn, int targetRow)
    {
        civilianColumn = static_cast<uint8_t>(targetColumn);
        civilianRow = static_cast<uint8_t>(targetRow);
    }
    int GetMissileTargetColumn() const { return civilianColumn; }
    int GetMissileTargetRow() const { return civilianRow; }
    /// The destination of the first carried troop with civilians, depth first; false when none.
    bool FindCivilianTarget(int& column, int& row) const;

    // Experience.
    /// Rank 0-5 of the experience.
    int GetExperienceRank() const;
    /// Sets the experience; unless @p forced, a troop with a unique id keeps at least the
    /// threshold of its current rank.
    void SetExperience(int value, bool forced);
    /// Adds @p points, keeping the experience within 0-2550.
    void AddExperience(int points);
    /// With experience on: ((members + 1) / 2) × 10, 50 or 10 points, scaled in a campaign.
    void GainExperienceFromUnits();
    void GainExperience50() { GainPoints(50); }
    void GainExperience() { GainPoints(10); }
    /// Whether the troop can still self-destruct: fatigue below 50 and a loaded self-destruct
    /// slot.
    bool CanGainExperience() const;

    // The weapon and its members.
    /// The troop's weapon, null when its id has no record.
    const KVWCWeapon* GetWeapon() const;
    /// A headquarters troop (weapon kind 39) on the map that has not acted.
    bool IsActiveHeadquarters() const;
    /// Members per troop of @p weapon; a warhead with more members counts them.
    int GetSize(const KVWCWeapon& weapon) const;
    int GetSize() const;
    /// Strength on a scale of 10: a single member's strength share, else members × 10 / size.
    int GetStrengthPercentLike() const;
    /// Selects pack @p n: its ammunition (the base weapon's where larger) and its fuel.
    void SelectPack(int n);
    /// Free places for members: the maximum (0 = 10) less the members; 0 for headquarters.
    int GetFreeUnitPlaces() const;
    /// Whether a member is above 0 but below full strength.
    bool HasDamagedMember() const;
    /// Sets the members from @p values (the low bytes of the positive ones, packed), counts the
    /// members lost and reduces the cargo with the carrier's strength.
    void SetUnits(int camp, const int values[10]);

    // Bays and loading.
    /// Whether a bay left free by the cargo accepts @p classBits and @p memberCount members.
    bool HasFreeBay(int classBits, int memberCount, int camp) const;
    /// Free bays that accept @p classBits.
    int CountFreeBays(int classBits, int camp) const;
    /// Whether a free bay takes a troop of weapon @p weaponId.
    bool CanCarryWeapon(int camp, int weaponId) const;
    /// Puts troop (@p camp, @p index) into the first empty cargo slot when a bay takes it.
    bool LoadTroop(int camp, int index, int carrierCamp);
    /// The slot value of the first carried troop of weapon kind @p kind, 0 when none.
    int FindCargoOfKind(int camp, int kind) const;
    /// Whether the troop may stand on the hex for @p camp.
    bool CanEnterHex(int column, int row, int camp) const;
    /// Whether some bay of the weapon takes troop (@p owner, @p index).
    bool CanCarry(int owner, int index) const;
    /// Whether both trees together stay within 35 troops (or the troop is held already).
    bool HasRoomFor(int owner, int index, int camp) const;
    /// The carrier at the top of the chain holding this troop, or the troop itself.
    const KVWCTroop& GetOutermostCarrier() const;
    /// The reach test: the outermost carrier can stand at the place, or already holds the troop.
    bool CanReachCarrier(int owner, int index, int camp, int column, int row,
                         bool weaponTest) const;
    /// Whether the troop can take troop (@p owner, @p index) at (@p column, @p row).
    bool CanLoad(int owner, int index, int camp, int column, int row, bool weaponTest) const;
    /// The same at its own position, without the room test, also for a troop held already.
    bool CanLoadDirect(int owner, int index, int camp) const;
    /// Whether the troop or a carrier it holds can take the troop directly.
    bool CanStow(int owner, int index, int camp) const;
    /// Appends index × 65536 + owner of this troop and of every held carrier that can take the
    /// troop; returns how many.
    int CollectStowCarriers(std::vector<int32_t>& carriers, int owner, int index, int camp) const;

    // Slots. All answer 0 (or -1) for a troop exhausted by fatigue.
    bool IsNotExhausted() const;
    bool CanAttackClass(int targetClass) const;
    /// Largest range of the loaded non-missile slots with attack against @p targetClass whose
    /// flags hold @p required (and 0x80 when @p with80) and none of @p excluded.
    int GetMaxRangeAgainst(int targetClass, bool with80, int required, int excluded) const;
    int GetMaxRangeNoFlag80(int c) const { return GetMaxRangeAgainst(c, false, 0, 0x80); }
    int GetMaxRangeFlag80(int c) const { return GetMaxRangeAgainst(c, false, 0x80, 0); }
    int GetMaxRangeFlag4(int c, bool with80) const { return GetMaxRangeAgainst(c, with80, 4, 0); }
    int GetMaxRangeNoFlag4(int c, bool with80) const { return GetMaxRangeAgainst(c, with80, 0, 4); }
    /// The first slot passing the same test with at least @p minimumRange; -1 when none.
    int FindSlotAgainst(int targetClass, int minimumRange, bool with80, int required,
                        int excluded) const;
    int FindSlotFlag4(int c, int minimumRange, bool with80) const
    {
        return FindSlotAgainst(c, minimumRange, with80, 4, 0);
    }
    int FindSlotNoFlag4(int c, int minimumRange, bool with80) const
    {
        return FindSlotAgainst(c, minimumRange, with80, 0, 4);
    }
    /// Largest range of the loaded slots of armament kind @p armamentKind.
    int GetMaxRangeOfKind(int armamentKind, bool only80) const;
    /// Appends the loaded slots with a reload interval (and counter 0 when @p onlyReady).
    bool CollectUsableSlots(bool onlyReady, std::vector<int>& slots, bool only80) const;
    /// Smallest counter of the loaded slots with a reload interval; 0 when none.
    int GetMinSlotCounter() const;
    /// Appends the loaded self-destruct slots.
    bool CollectSelfDestructSlots(std::vector<int>& slots) const;
    /// The value of a warhead's slot 0, or of slot @p slot (-1: the troop's own figure).
    int GetSlot0Value(int slot) const;
    /// The slot's attack value against @p targetClass, lowered by the night factor at night.
    int GetSlotAttackNow(int slot, int targetClass) const;
    /// The first loaded ECM slot, -1 when none.
    int FindEcmSlot() const;

    // Supply.
    int GetMaxFuel() const;
    bool NeedsFuel() const;
    /// The larger of the pack's ammunition for @p slot in the weapon and in its base weapon.
    int GetMaxAmmo(int slot) const;
    /// The larger armament cost of @p slot in the weapon and its base; 0 without the slot.
    int GetAmmoUnitCost(int slot) const;
    /// Whether the weapon or its base weapon has @p slot.
    bool HasSlotOrBaseSlot(int slot) const;
    bool NeedsAmmo() const;
    bool NeedsWeaponAmmo() const;
    bool HasEmptyCargoSlot() const;
    /// Fills @p calc with what the troop needs and what that costs its camp.
    void ComputeSupplyCost(KVWCSupplyCalc& calc) const;
    /// Supplies troop (@p owner, @p index), this record: from its carrier, at the building it
    /// is in (or stands on without stowage), then from a serving troop beside it.
    void Supply(int owner, int index);
    /// Supplies troop (@p owner, @p index), this record, from a serving troop beside it: fuel
    /// and weapon ammunition only.
    void SupplyFromServer(int owner, int index);
    /// Whether this troop can serve troop (@p owner, @p index) standing at (@p column, @p row).
    bool CanServe(int owner, int index, int column, int row) const;
    /// A troop of @p camp next to this one (or on the hex, when stacking) that can serve troop
    /// @p index at (@p column, @p row); -1 when none.
    int FindServingTroop(int camp, int index, int column, int row) const;
    /// The carrier holding this troop, null when it is not carried.
    const KVWCTroop* GetCarrier() const;
    bool CarrierHasSupplyCargo() const;
    bool CanBeServedAboard() const;
    int GetSupplyCargo() const { return GetStockOfKind(6); }
    void UseSupplyCargo(int n) { UseStockOfKind(6, n); }
    int GetEngineeringStock() const { return GetStockOfKind(11); }
    void UseEngineeringStock(int n) { UseStockOfKind(11, n); }

    // Movement and sight.
    /// The smaller of the fuel and the pack's move value.
    int GetMovePoints() const;
    /// The smaller of half the fuel and the pack's fast-move value.
    int GetHalfMovePoints() const;
    /// Sight on layer @p layer: 1 while jammed; lowered by the night factor at night.
    int GetSightRange(int layer) const;
    /// Marks the troop moved; a troop on the ground or the sea learns the mines next to it.
    void SetMoved();

    /// The troop's weapon while it may use it (not exhausted), else null.
    const KVWCWeapon* GetUsableWeapon() const;
    /// Whether slot @p slot of @p weapon, the troop's weapon, exists and holds ammunition.
    bool IsSlotLoaded(const KVWCWeapon& weapon, int slot) const;

private:
    bool IsSlotAgainst(int s, int targetClass, bool with80, int required, int excluded) const;
    bool CanLoadWith(int owner, int index, int camp, int column, int row, bool weaponTest,
                     bool direct) const;
    int GetStockOfKind(int kind) const;
    void UseStockOfKind(int kind, int n);
    void GainPoints(int points);
};

#pragma pack(pop)

static_assert(sizeof(KVWCTroop) == 170, "troop record is 170 bytes");
static_assert(offsetof(KVWCTroop, name) == 1, "troop name");
static_assert(offsetof(KVWCTroop, weaponId) == 36, "troop weapon id");
static_assert(offsetof(KVWCTroop, productionTurns) == 38, "troop production turns");
static_assert(offsetof(KVWCTroop, column) == 39, "troop column");
static_assert(offsetof(KVWCTroop, row) == 40, "troop row");
static_assert(offsetof(KVWCTroop, pack) == 41, "troop pack");
static_assert(offsetof(KVWCTroop, ammo) == 42, "troop ammunition");
static_assert(offsetof(KVWCTroop, fuel) == 48, "troop fuel");
static_assert(offsetof(KVWCTroop, flags) == 50, "troop flags");
static_assert(offsetof(KVWCTroop, experience) == 52, "troop experience");
static_assert(offsetof(KVWCTroop, fatigue) == 54, "troop fatigue");
static_assert(offsetof(KVWCTroop, cargo) == 56, "troop cargo slots");
static_assert(offsetof(KVWCTroop, carrierIndex) == 72, "troop carrier index");
static_assert(offsetof(KVWCTroop, pendingMoveKey) == 76, "troop pending move key");
static_assert(offsetof(KVWCTroop, carrierStrengthSeen) == 78, "troop carrier strength seen");
static_assert(offsetof(KVWCTroop, orderTarget) == 84, "troop order target");
static_assert(offsetof(KVWCTroop, orderKind) == 86, "troop order kind");
static_assert(offsetof(KVWCTroop, friendlyFireCooldown) == 88, "troop friendly-fire cooldown");
static_assert(offsetof(KVWCTroop, sightSuppression) == 89, "troop sight suppression");
static_assert(offsetof(KVWCTroop, civilianBits) == 90, "troop civilian bits");
static_assert(offsetof(KVWCTroop, carrierCamp) == 93, "troop carrier camp");
static_assert(offsetof(KVWCTroop, stateHigh) == 94, "troop state high byte");
static_assert(offsetof(KVWCTroop, members) == 95, "troop members");
static_assert(offsetof(KVWCTroop, moveState) == 106, "troop move state");
static_assert(offsetof(KVWCTroop, standingOrder) == 118, "troop standing order");
static_assert(offsetof(KVWCTroop, orderData) == 120, "troop order data");
static_assert(offsetof(KVWCTroop, maxMembers) == 144, "troop maximum members");
static_assert(offsetof(KVWCTroop, slotWait) == 145, "troop slot counters");
static_assert(offsetof(KVWCTroop, number) == 152, "troop number");
static_assert(offsetof(KVWCTroop, uniqueId) == 154, "troop unique id");
static_assert(offsetof(KVWCTroop, rosterId) == 162, "troop roster id");

#pragma pack(push, 1)

/// One entry of a camp's destroyed-troop list (100 per camp), 42 bytes.
struct KVWCDestroyedTroop {
    uint8_t turn;          ///< 0: low byte of the turn of destruction; 0 = free entry
    uint8_t number;        ///< 1: low byte of the troop number
    char name[34];         ///< 2: the first 34 bytes of the troop name
    uint16_t weaponId;     ///< 36: weapon id
    uint8_t column;        ///< 38
    uint8_t row;           ///< 39
    uint8_t seenBy;        ///< 40: camps that saw the troop when it was destroyed (bit per camp)
    uint8_t reserved_0x29; ///< 41
};

#pragma pack(pop)

static_assert(sizeof(KVWCDestroyedTroop) == 42, "destroyed troop entry is 42 bytes");
static_assert(offsetof(KVWCDestroyedTroop, name) == 2, "destroyed troop name");
static_assert(offsetof(KVWCDestroyedTroop, weaponId) == 36, "destroyed troop weapon id");
static_assert(offsetof(KVWCDestroyedTroop, column) == 38, "destroyed troop column");
static_assert(offsetof(KVWCDestroyedTroop, seenBy) == 40, "destroyed troop seen-by mask");

/// Entries of one camp's destroyed-troop list.
inline constexpr int kDestroyedTroopsPerCamp = 100;
