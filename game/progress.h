/// @file
/// The game progress record (turn, phase, acting camp, turn order, start-of-game counts, music
/// names and the source file) and the end-of-game evaluation. The record is saved whole.
#pragma once

#include <cstddef>
#include <cstdint>

class zkCFile;
struct KVWCEvaluation;

/// Length of the paths and file names kept in the record.
inline constexpr int kProgressPathLength = 260;

#pragma pack(push, 1)

/// The game progress record, 2612 bytes.
struct KVWCGameProgress {
    uint16_t turn;               ///< 0: turn number, 1 at the start of a game
    uint16_t phase;              ///< 2: phase of the acting camp; 1 after initialisation
    uint16_t actingCamp;         ///< 4: camp whose phases run (8 civilians, 9 none yet)
    uint8_t reserved_0x06[2];    ///< 6
    int8_t displayedCamp;        ///< 8: camp whose view the map shows, 8 when none
    uint8_t resultByte;          ///< 9: 0 while the game runs, else how it ended
    uint8_t clearRequested;      ///< 10: 1 = record a clear result at the end
    uint8_t reserved_0x0B;       ///< 11
    uint16_t clearScenarioId;    ///< 12: scenario id of the requested clear result
    uint16_t clearMapNumber;     ///< 14: map number of the requested clear result
    uint8_t reserved_0x10[8];    ///< 16
    uint8_t turnOrder[8];        ///< 24: camp order of the turn
    uint8_t reserved_0x20[2];    ///< 32
    uint8_t capitalMask;         ///< 34: camps owning a capital at game start
    uint8_t hqMask;              ///< 35: camps owning a headquarters troop at game start
    uint16_t protectedTroops[9]; ///< 36: per side, troops flagged protected at game start
    uint16_t civilianUnits[9];   ///< 54: per side, units of troops carrying civilians
    uint16_t sideCounters72[9];  ///< 72: per side, zeroed at game start
    uint16_t sideCounters90[9];  ///< 90: per side, zeroed at game start
    uint8_t reserved_0x6C[16];   ///< 108
    char musicNames[8][kProgressPathLength]; ///< 124: per camp, its user music file name
    uint8_t nextTurnOrder[8];                ///< 2204: the order prepared for the following turn
    uint8_t reserved_0x8A4[128];             ///< 2212
    char sourcePath[kProgressPathLength];    ///< 2340: file the game was set up from
    uint16_t campaignMapIndex;               ///< 2600: current map inside the campaign file
    uint8_t worldPlayerCamp;                 ///< 2602: the player's camp in change-field mode
    uint8_t transferUserCamp;   ///< 2603: slot of the campaign user's camp + 1, 0 = none
    uint8_t transferSourceCamp; ///< 2604: the camp it was copied from + 1, 0 = none
    uint8_t reserved_0xA2D[7];  ///< 2605

    /// Zeroes the record.
    void Clear();
    /// Clear, then phase 1, displayed camp 8 and result byte 0.
    void Init();
    /// Asks for a clear result of (@p scenarioId, @p mapNumber) at the end of the game.
    void RequestClearResult(int scenarioId, int mapNumber);
    /// Sets the start-of-game counts of every side 0-8 from its troop array: offsets 72 and 90
    /// zeroed, protected troops (mark bits 0 or 2) counted at 36, members of troops carrying
    /// civilians (mark bit 1) summed at 54.
    void CountInitialTroops();
    /// Sets the start-of-game masks: camps owning a headquarters troop (offset 35) and camps
    /// owning a capital building (offset 34).
    void RecordInitialCampMasks();
    /// Fills @p record with the evaluation of camp @p personCamp: 0xFF bytes when no person camp
    /// in play has won.
    void Evaluate(KVWCEvaluation& record, int personCamp) const;

    /// Writes int32 2612 and the record.
    void Save(zkCFile& file) const;
    /// Zeroes the record, reads the stored size and at most 2612 bytes of it; the rest of a
    /// larger stored record is skipped. A negative size is refused (zkCFileError, read).
    void Load(zkCFile& file);
};

/// The end-of-game evaluation, 104 bytes.
struct KVWCEvaluation {
    int32_t turnLimit;        ///< 0
    int32_t turnsUsed;        ///< 4: the lower of the turn number and the limit
    int32_t turnsLeft;        ///< 8
    int32_t turnsLeftPercent; ///< 12
    int32_t turnsGrade;       ///< 16
    int64_t countA;           ///< 20: camp statistics counter (camp offset 124)
    int64_t countB;           ///< 28: total spent (camp offset 132)
    int64_t countAB;          ///< 36: A - B
    int64_t fundsPercent;     ///< 44: (A - B) × 100 / A
    int32_t fundsGrade;       ///< 52
    int32_t unitsProduced;    ///< 56: C (camp offset 140)
    int32_t membersLost;      ///< 60: camp offset 144
    int32_t unitsKept;        ///< 64: G
    int32_t unitsPercent;     ///< 68: G × 100 / C, at most 100
    int32_t unitsGrade;       ///< 72
    int32_t buildings;        ///< 76: buildings on the map
    int32_t buildingsOther;   ///< 80: unowned or not friendly
    int32_t buildingsHeld;    ///< 84
    int32_t buildingsPercent; ///< 88
    int32_t buildingsGrade;   ///< 92
    int32_t score;            ///< 96
    int32_t finalGrade;       ///< 100
};

#pragma pack(pop)

static_assert(sizeof(KVWCGameProgress) == 2612, "progress record is 2612 bytes");
static_assert(offsetof(KVWCGameProgress, phase) == 2, "progress phase");
static_assert(offsetof(KVWCGameProgress, actingCamp) == 4, "progress acting camp");
static_assert(offsetof(KVWCGameProgress, displayedCamp) == 8, "progress displayed camp");
static_assert(offsetof(KVWCGameProgress, resultByte) == 9, "progress result byte");
static_assert(offsetof(KVWCGameProgress, clearRequested) == 10, "progress clear request");
static_assert(offsetof(KVWCGameProgress, clearScenarioId) == 12, "progress clear scenario");
static_assert(offsetof(KVWCGameProgress, clearMapNumber) == 14, "progress clear map");
static_assert(offsetof(KVWCGameProgress, turnOrder) == 24, "progress turn order");
static_assert(offsetof(KVWCGameProgress, capitalMask) == 34, "progress capital mask");
static_assert(offsetof(KVWCGameProgress, hqMask) == 35, "progress headquarters mask");
static_assert(offsetof(KVWCGameProgress, protectedTroops) == 36, "progress protected troops");
static_assert(offsetof(KVWCGameProgress, civilianUnits) == 54, "progress civilian units");
static_assert(offsetof(KVWCGameProgress, sideCounters72) == 72, "progress counters 72");
static_assert(offsetof(KVWCGameProgress, sideCounters90) == 90, "progress counters 90");
static_assert(offsetof(KVWCGameProgress, musicNames) == 124, "progress music names");
static_assert(offsetof(KVWCGameProgress, nextTurnOrder) == 2204, "progress next turn order");
static_assert(offsetof(KVWCGameProgress, sourcePath) == 2340, "progress source path");
static_assert(offsetof(KVWCGameProgress, campaignMapIndex) == 2600, "progress campaign map");
static_assert(offsetof(KVWCGameProgress, worldPlayerCamp) == 2602, "progress world player");
static_assert(offsetof(KVWCGameProgress, transferUserCamp) == 2603, "progress transfer user");

static_assert(sizeof(KVWCEvaluation) == 104, "evaluation record is 104 bytes");
static_assert(offsetof(KVWCEvaluation, countA) == 20, "evaluation A");
static_assert(offsetof(KVWCEvaluation, fundsGrade) == 52, "evaluation funds grade");
static_assert(offsetof(KVWCEvaluation, unitsKept) == 64, "evaluation G");
static_assert(offsetof(KVWCEvaluation, buildings) == 76, "evaluation buildings");
static_assert(offsetof(KVWCEvaluation, score) == 96, "evaluation score");
static_assert(offsetof(KVWCEvaluation, finalGrade) == 100, "evaluation final grade");

/// Grade of a percentage: GradeTable[percent / 10] of {0,0,0,0,1,2,3,4,5,5,5}; percentages
/// outside 0-100 take the nearest end of the table.
int EvaluationGrade(int64_t percent);
/// Score of a grade 0-5: 0, 20, 40, 60, 80, 100.
int EvaluationScore(int grade);
