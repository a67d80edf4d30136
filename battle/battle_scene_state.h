/// @file
/// The animation state of a fight's two sides and the phase script that says, for each 75-frame
/// phase, what each side does. Built from the records the combat hands over, before any picture
/// or sound is loaded; the drawing thread and the effect routines only read it.
#pragma once

#include <cstdint>
#include <functional>

struct KVWCBattleSide;
struct KVWCFightData;

/// Frames of one phase of the script (2.5 seconds at 30 frames a second).
inline constexpr int kBattlePhaseFrames = 75;
/// Phases a script can hold.
inline constexpr int kBattlePhases = 6;
/// Units a side can show.
inline constexpr int kBattleUnits = 10;

/// What a side does during one phase.
enum KVWCBattlePhase : int32_t {
    PHASE_HOLD = 0,     ///< nothing new: what the last phase left stays
    PHASE_FIRE = 1,     ///< the side's units fire
    PHASE_BE_HIT = 2,   ///< the other side's fire arrives
    PHASE_EMPTY = 3,    ///< the plain background only: the side shows nothing
    PHASE_EXTRA = 4,    ///< the second phase of the effect kind that takes two
    PHASE_LEAD_IN = 5,  ///< tanks roll into position first
};

/// Effect kinds the script treats apart.
inline constexpr int kEffectTwoPhase = 64;     ///< takes an extra phase on the other side
inline constexpr int kEffectNoExchange = 82;   ///< against kinds 8 and 31: a single phase, no wide window
inline constexpr int kEffectNoLeadIn = 33;     ///< no tank lead-in, no opening sound
inline constexpr int kEffectUnderwaterAsSea = 63;

/// Background numbers the placement and the sounds test.
inline constexpr int kBackgroundAir = 60;
inline constexpr int kBackgroundUnderSea = 58;

/// One side as the scene animates it.
struct KVWCBattleSideAnim {
    int32_t camp = 0;
    int32_t background = 0;
    int32_t pictureKind = 0;
    int32_t fightKind = 0;
    int32_t domain = 0;
    char weaponName[33] = {};
    int32_t effectKind = 0;
    int32_t muzzleX = 0; ///< of the weapon in the unit picture at full size
    int32_t muzzleY = 0;
    char slotName[17] = {};
    char troopName[33] = {};
    char kindName[17] = {};
    int32_t target[kBattleUnits] = {};   ///< the other side's unit each unit aims at, -1 none
    int32_t aliveAtStart[kBattleUnits] = {};
    uint8_t spriteFlags[kBattleUnits] = {};
    int32_t sprite[kBattleUnits] = {};   ///< sprite handles, -1 unused
    int32_t random[3][kBattleUnits] = {}; ///< 0-99, drawn per fight
    /// 1 for a present unit (a single-body kind keeps the unit count in the first) plus the
    /// non-fatal hits it takes.
    int32_t presence[kBattleUnits] = {};
    int32_t fires[kBattleUnits] = {};
    /// 0 when this side scored a critical hit, until its first hit lands (then that frame + 1);
    /// -1 without one.
    int32_t blinkStart = -1;
    /// Frame at which each unit was last hit, -1 none.
    int32_t hitFrame[kBattleUnits] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    /// Per unit of the other side: its fire has landed on this side.
    uint8_t landed[kBattleUnits] = {};
    int32_t work[kBattleUnits] = {};
    int32_t workValue = 0;
    int32_t script[kBattlePhases] = {};
    const KVWCFightData* fightData = nullptr;
};

/// Both sides, the script's length and whether a wide window may be used.
struct KVWCBattleScript {
    KVWCBattleSideAnim sides[2];
    int32_t totalFrames = 0;
    bool wideAllowed = true; ///< false when the effect kind 82 is in the fight
};

/// Whether a fight kind draws a single body instead of a formation of units.
bool IsSingleBodyFightKind(int kind);
/// Whether a fight kind is drawn on the ground (the wide window's candidates).
bool IsGroundFightKind(int kind);
/// The background number of a side from its hex's terrain, its layer and its effect kind.
int BattleBackground(int terrain, int domain, int effectKind);
/// Which window is wide: -1 none, 0 the attacker's, 1 the defender's.
int ChooseWideWindow(const KVWCBattleScript& script);

/// What the scene looks up for a side beside its record.
struct KVWCBattleSideData {
    const KVWCFightData* fightData = nullptr; ///< null: fight kind 0, no effect
    int weaponKind = -1;                      ///< the weapon's kind, -1 none
};

/// Weapon kinds that roll into position before the fight.
inline constexpr int kWeaponKindMainBattleTank = 19;
inline constexpr int kWeaponKindTankDestroyer = 23;

/// Builds the animation state and the phase script of a fight. @p random stands for rand() and
/// is drawn in a fixed order (per side, per unit its three numbers, then the target shuffle),
/// so that a test can replay a fight.
void BuildBattleScript(const KVWCBattleSide records[2], const KVWCBattleSideData data[2],
                       const std::function<int()>& random, KVWCBattleScript& out);
