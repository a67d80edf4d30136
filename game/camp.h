/// @file
/// The camp record: one of the eight camps BLUE ... MAGENTA. Written byte for byte into save
/// games, so its layout is a file format. Plain C++ without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>

/// Number of camps.
inline constexpr int kCampCount = 8;

/// Whether @p camp names one of the eight camps (not the civilians, nor a value from a file
/// that names nobody).
inline constexpr bool IsCamp(int camp)
{
    return camp >= 0 && camp < kCampCount;
}

/// The camp's victory goals: the four bytes at offset 118 (the stored automatic-play value).
enum KVWCCampGoal : int {
    CAMP_GOAL_LABELS = 0,    ///< 0 none, 1 every target label, 2 one target label
    CAMP_GOAL_PROTECTED = 1, ///< 0 none, 1 every enemy's protected troops, 2 one of them
    CAMP_GOAL_CIVILIANS = 2, ///< civilians to deliver, in percent; 0 none
    CAMP_GOAL_FLAGS = 3,     ///< KVWCCampGoalFlag bits
};
enum KVWCCampGoalFlag : uint8_t {
    CAMP_GOAL_SIDE8 = 0x01,  ///< the civilians of side 8 count for the camp's civilian goal
    CAMP_GOAL_ACTIVE = 0x02, ///< the camp's victory goals are active
};

/// Participation byte of a camp (offset 43).
enum KVWCParticipation : uint8_t {
    PARTICIPATION_NONE = 0,     ///< not taking part
    PARTICIPATION_PERSON = 1,   ///< played by a person
    PARTICIPATION_COMPUTER = 2, ///< played by the computer
};

#pragma pack(push, 1)

/// One camp, 166 bytes.
struct KVWCCamp {
    char name[42];             ///< 0: camp name, code page 932, NUL-terminated
    uint8_t kind;              ///< 42: camp kind
    uint8_t participation;     ///< 43: KVWCParticipation
    uint8_t allianceMask;      ///< 44: bit c set = allied with camp c
    uint8_t productTypeNumber; ///< 45: the production type a map file names (150 and up less 150)
    uint8_t music;             ///< 46: anthem list entry; 50 and up a user music entry
    uint8_t reserved_0x2F;     ///< 47
    uint16_t troopLimit;       ///< 48: troop slots of the camp
    uint32_t funds;            ///< 50: funds
    uint16_t inPlay;           ///< 54: 1 while the camp takes part in the running game
    uint16_t status;           ///< 56: result status (3 won; 111-113 eliminated ...)
    uint8_t marketLevel;       ///< 58: market price level in percent; 100 at game start
    uint8_t reserved_0x3B;     ///< 59
    int32_t transportedUnits;  ///< 60: units of civilians the camp delivered
    uint16_t captures;         ///< 64: unowned buildings the camp captured
    uint8_t reserved_0x42[10]; ///< 66
    uint16_t enemy;            ///< 76: enemy chosen by the computer player
    uint16_t capitalColumn;    ///< 78
    uint16_t capitalRow;       ///< 80
    uint8_t reserved_0x52[4];  ///< 82
    int32_t unitsBesideMap;    ///< 86: units the evaluation counts with those on the map
    int32_t productionSpent;   ///< 90: funds spent on production
    uint8_t reserved_0x5E[16]; ///< 94
    uint16_t troopsProduced;   ///< 110: troops produced (counted for the production limit)
    uint16_t productionLimit;  ///< 112: production limit
    uint8_t reserved_0x72[4];  ///< 114
    int32_t autoPlayValue;     ///< 118: automatic-play value
    uint8_t autoPlayByte;      ///< 122: automatic-play byte; read as the turn-limit result
    uint8_t reserved_0x7B;     ///< 123
    uint8_t statistics[8];     ///< 124: statistics of the turn records
    uint64_t totalSpent;       ///< 132: total funds spent
    int32_t unitsProduced;     ///< 140: units produced
    int32_t membersLost;       ///< 144: members lost
    int32_t startFunds;        ///< 148: funds at game start
    uint8_t pactMask;          ///< 152: bit c set = non-aggression pact with camp c
    uint8_t reserved_0x99;     ///< 153
    uint32_t fundsCeiling;     ///< 154: funds ceiling
    uint8_t reserved_0x9E;     ///< 158
    uint8_t airShare;          ///< 159: share of air troops in percent
    uint8_t groundShare;       ///< 160: share of ground troops in percent
    uint8_t seaShare;          ///< 161: share of sea troops in percent
    uint8_t reserved_0xA2[4];  ///< 162

    /// The camp's troop quota for height layer @p layer: the share of the layer's group (0-2
    /// air, 3 ground, 4-5 sea) times the troop limit, divided by 100 and rounded up.
    int GetLayerTroopQuota(int layer) const;
    /// Goal byte @p goal (KVWCCampGoal) of the four at offset 118.
    uint8_t GetGoal(int goal) const
    {
        return reinterpret_cast<const uint8_t*>(&autoPlayValue)[goal];
    }
    /// What reaching the turn limit means for the camp: 1 it wins, 2 it loses, else nothing.
    uint8_t GetTurnLimitResult() const { return autoPlayByte; }
    /// Whether the camp takes part and is still in the game (not out or eliminated).
    bool IsInPlay() const { return participation != PARTICIPATION_NONE && inPlay == 1; }
};

#pragma pack(pop)

static_assert(sizeof(KVWCCamp) == 166, "camp record is 166 bytes");
static_assert(offsetof(KVWCCamp, kind) == 42, "camp kind");
static_assert(offsetof(KVWCCamp, participation) == 43, "camp participation");
static_assert(offsetof(KVWCCamp, allianceMask) == 44, "camp alliance mask");
static_assert(offsetof(KVWCCamp, music) == 46, "camp music");
static_assert(offsetof(KVWCCamp, troopLimit) == 48, "camp troop limit");
static_assert(offsetof(KVWCCamp, transportedUnits) == 60, "camp transported units");
static_assert(offsetof(KVWCCamp, captures) == 64, "camp captured buildings");
static_assert(offsetof(KVWCCamp, funds) == 50, "camp funds");
static_assert(offsetof(KVWCCamp, inPlay) == 54, "camp in play");
static_assert(offsetof(KVWCCamp, status) == 56, "camp status");
static_assert(offsetof(KVWCCamp, marketLevel) == 58, "camp market level");
static_assert(offsetof(KVWCCamp, enemy) == 76, "camp enemy");
static_assert(offsetof(KVWCCamp, capitalColumn) == 78, "camp capital column");
static_assert(offsetof(KVWCCamp, capitalRow) == 80, "camp capital row");
static_assert(offsetof(KVWCCamp, unitsBesideMap) == 86, "camp units beside the map");
static_assert(offsetof(KVWCCamp, productionSpent) == 90, "camp production spent");
static_assert(offsetof(KVWCCamp, troopsProduced) == 110, "camp troops produced");
static_assert(offsetof(KVWCCamp, productionLimit) == 112, "camp production limit");
static_assert(offsetof(KVWCCamp, autoPlayValue) == 118, "camp automatic-play value");
static_assert(offsetof(KVWCCamp, autoPlayByte) == 122, "camp automatic-play byte");
static_assert(offsetof(KVWCCamp, statistics) == 124, "camp statistics");
static_assert(offsetof(KVWCCamp, totalSpent) == 132, "camp total spent");
static_assert(offsetof(KVWCCamp, unitsProduced) == 140, "camp units produced");
static_assert(offsetof(KVWCCamp, membersLost) == 144, "camp members lost");
static_assert(offsetof(KVWCCamp, startFunds) == 148, "camp start funds");
static_assert(offsetof(KVWCCamp, pactMask) == 152, "camp pact mask");
static_assert(offsetof(KVWCCamp, fundsCeiling) == 154, "camp funds ceiling");
static_assert(offsetof(KVWCCamp, airShare) == 159, "camp air share");
static_assert(offsetof(KVWCCamp, groundShare) == 160, "camp ground share");
static_assert(offsetof(KVWCCamp, seaShare) == 161, "camp sea share");
