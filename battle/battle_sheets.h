/// @file
/// Where every cell of the battle scene's effect pictures lies: the weapon-effect sheets
/// "wpNN.bmp" and the effect parts "efNNx.bmp". The picture tool paints the sheets from these
/// numbers and the effect routines cut them by the same numbers, so the two cannot drift apart.
/// Header only, constexpr, no Windows headers.
///
/// Conventions of every sheet: 5-5-5 colours after loading, magenta (255, 0, 255) transparent,
/// everything drawn for the defender, which faces left (shots fly toward x = 0); the scene
/// mirrors all of it for the attacker. A block is a grid of equal cells, column by column from
/// its left edge and row by row from its top.
///
/// Weapon-effect sheets share one layout: each block has a fixed place, and a sheet holds only
/// the blocks its effect kinds use (the rest of it is magenta); its size is the union of those
/// blocks. Effect parts are one picture each, named "ef%02d%c" in one scheme: parts 0-6 are
/// ef02a-ef02g (the order a, b, c, d, g, e, f), parts 7-11 ef03a-ef03e and parts 12-21 ef04a-ef04j.
#pragma once

namespace battle_sheets {

/// A grid of @p columns × @p rows cells of @p w × @p h from (@p x, @p y).
struct Block {
    int x, y, w, h, columns, rows;

    constexpr int Right() const { return x + w * columns; }
    constexpr int Bottom() const { return y + h * rows; }
    constexpr int CellX(int column) const { return x + w * column; }
    constexpr int CellY(int row) const { return y + h * row; }
};

// ---------------------------------------------------------------------------------------------
// Weapon-effect sheets (wpNN.bmp)

/// Gun cells, 60 × 16: the column is the distance row of the firing unit (0 front, full size,
/// to 3 back, smallest; draw each column at 100, 85, 70, 55 % of the front one, left-aligned
/// and vertically centred in its cell). Rows 0-3: the muzzle flash growing and dying, the muzzle
/// at x = 44, middle height (rows 1-3 also carry the shell leaving); rows 4 and 5: two
/// flickering states of the shell in flight,
/// its nose at the cell's left edge, its glow trailing right. The same rows 4-5 are the incoming
/// shell at the target.
inline constexpr Block kGun{0, 0, 60, 16, 4, 6};
/// Torpedo and skimming-missile cells, 40 × 16 (impacts of kinds 13, 72, 73, 75-77): columns the
/// distance row of the target, rows two states (wake flicker), nose at the left edge.
inline constexpr Block kSkimmer{0, 96, 40, 16, 4, 2};
/// Missiles, 80 × 80 (kinds 36-45 and 53-59): column 0 large, column 1 small (far); rows two
/// states of the exhaust flame. The missile flies left and up along its cell's diagonal, nose
/// toward the top-left corner; the 53/54 falling bomb is drawn nose down in the same cells.
inline constexpr Block kMissile{0, 160, 80, 80, 2, 2};
/// Bombs and rockets, 60 × 44 (kinds 11, 12 falling; 66-71, 74, 78-80 incoming): columns 0-2 the
/// bomb tipping from level to nose down (shot), column 3 the rocket seen in flight; rows two
/// states (exhaust or spin flicker).
inline constexpr Block kBomb{240, 0, 60, 44, 4, 2};
/// Big muzzle blasts, 60 × 56 (kinds 6 and 8): columns the distance row, rows 4 stages of the
/// blast (fire, fire and smoke, smoke, thin smoke), the muzzle at the cell's right edge, middle
/// height.
inline constexpr Block kBlast{240, 96, 60, 56, 4, 4};
/// Dropped bombs seen falling toward the target, 80 × 40 (kind 32's impact and kind 52's shot):
/// one column, rows 4 states, nose toward the bottom-left.
inline constexpr Block kDrop{160, 160, 80, 40, 1, 4};
/// Rocket-pod ripple, 138 × 48 (kinds 51, 52 impact): 3 columns × 2 rows = 6 stages of a ground
/// burst line (flashes, fire, dust), read column first.
inline constexpr Block kRipple{0, 320, 138, 48, 3, 2};
/// Launch flash, 58 × 60 (kinds 57 and 59): 8 stages left to right, the launcher's mouth at the
/// right edge, middle height.
inline constexpr Block kLaunchFlash{0, 416, 58, 60, 8, 1};
/// Water spouts of tracer rounds, 28 × 28 (kind 62): 8 stages of a small spout rising and falling.
inline constexpr Block kSpout{0, 476, 28, 28, 8, 1};
/// Depth charge, 28 × 28 (kind 62 against the underwater background, kind 64's sinking object):
/// 4 states of a slowly tumbling drum, then 4 of the sinking object (kind 64).
inline constexpr Block kCharge{224, 476, 28, 28, 8, 1};
/// The strike of kind 83: one 404 × 149 cell (a wide wedge of aircraft and their fire diving in
/// from the top left). Only wp39 holds it, alone.
inline constexpr Block kStrike{0, 0, 404, 149, 1, 1};

/// The blocks each sheet holds.
enum : unsigned {
    HOLDS_GUN = 1u << 0,
    HOLDS_SKIMMER = 1u << 1,
    HOLDS_MISSILE = 1u << 2,
    HOLDS_BOMB = 1u << 3,
    HOLDS_BLAST = 1u << 4,
    HOLDS_DROP = 1u << 5,
    HOLDS_RIPPLE = 1u << 6,
    HOLDS_LAUNCH_FLASH = 1u << 7,
    HOLDS_SPOUT = 1u << 8,
    HOLDS_CHARGE = 1u << 9,
    HOLDS_STRIKE = 1u << 10,
};

/// One weapon-effect sheet: its file number (wp%02d) and its blocks.
struct WeaponSheet {
    int file;
    unsigned holds;
    const char* what; ///< for the painter: the weapons it shows
};

/// Every weapon-effect sheet, by file number (wp34 is not used).
inline constexpr WeaponSheet kWeaponSheets[] = {
    {1, HOLDS_GUN, "tank gun: white-hot APFSDS dart, short orange flash"},
    {2, HOLDS_GUN, "tank gun: HEAT shell, large orange flash"},
    {3, HOLDS_GUN, "autocannon: small yellow flashes and tracers"},
    {4, HOLDS_GUN, "heavy machine gun: tiny flashes and red tracers"},
    {5, HOLDS_BOMB, "iron bombs: dark green low-drag bombs"},
    {6, HOLDS_BOMB, "cluster bombs: grey canisters"},
    {7, HOLDS_GUN | HOLDS_BLAST, "howitzer: heavy shell, large blast with smoke"},
    {8, HOLDS_MISSILE, "anti-tank missile: small missile, white smoke"},
    {9, HOLDS_MISSILE, "surface-to-air missile: slim missile, bright flame"},
    {10, HOLDS_MISSILE, "air-to-surface missile: medium missile"},
    {11, HOLDS_MISSILE, "air-to-air missile: slim finned missile"},
    {12, HOLDS_GUN, "rifle and machine-gun fire: small flashes, yellow tracers"},
    {13, HOLDS_GUN | HOLDS_RIPPLE, "rocket pods: small rockets and a line of ground bursts"},
    {14, HOLDS_DROP | HOLDS_RIPPLE, "rocket salvo from above: rockets falling, bursts"},
    {15, HOLDS_GUN | HOLDS_SKIMMER, "ship's gun and torpedo"},
    {16, HOLDS_GUN | HOLDS_SKIMMER, "torpedo: dark torpedo with white wake"},
    {17, HOLDS_GUN | HOLDS_SKIMMER | HOLDS_BOMB, "anti-ship missile: skimming missile"},
    {18, HOLDS_GUN | HOLDS_BOMB, "unguided rockets"},
    {19, HOLDS_GUN | HOLDS_BOMB, "helicopter rockets"},
    {20, HOLDS_GUN | HOLDS_BOMB, "heavy rockets"},
    {21, HOLDS_GUN | HOLDS_SKIMMER, "torpedo tube: heavy torpedo"},
    {22, HOLDS_GUN, "field artillery: distant flash"},
    {23, HOLDS_GUN, "laser-like tracer line: bright thin streak"},
    {24, HOLDS_GUN, "mortar: small flash"},
    {25, HOLDS_GUN | HOLDS_BLAST, "self-propelled gun: large blast"},
    {26, HOLDS_GUN | HOLDS_SPOUT | HOLDS_CHARGE, "ship's anti-aircraft gun, water spouts, depth charge"},
    {27, HOLDS_GUN | HOLDS_DROP, "bombs released in level flight"},
    {28, HOLDS_GUN, "multiple rocket launcher: flash"},
    {29, HOLDS_GUN, "artillery rocket: flash"},
    {30, HOLDS_MISSILE, "cruise missile"},
    {31, HOLDS_MISSILE | HOLDS_LAUNCH_FLASH, "ballistic missile with launch flash"},
    {32, HOLDS_MISSILE, "guided bomb falling"},
    {33, HOLDS_MISSILE, "large surface-to-air missile"},
    {35, HOLDS_GUN | HOLDS_BOMB, "anti-submarine rocket"},
    {36, HOLDS_GUN, "flamethrower-like burst"},
    {37, HOLDS_GUN | HOLDS_BOMB, "air-launched rockets"},
    {38, HOLDS_GUN | HOLDS_SKIMMER, "submarine-launched torpedo"},
    {39, HOLDS_STRIKE, "air strike wedge"},
    {40, HOLDS_CHARGE, "sinking object"},
};

inline constexpr Block kAllBlocks[] = {kGun,    kSkimmer, kMissile, kBomb,   kBlast, kDrop,
                                       kRipple, kLaunchFlash, kSpout, kCharge, kStrike};

/// The size of a sheet holding @p holds: the union of its blocks.
struct SheetSize {
    int w, h;
};
constexpr SheetSize SheetSizeOf(unsigned holds)
{
    SheetSize size{0, 0};
    for (int i = 0; i < 11; ++i) {
        if ((holds >> i) & 1u) {
            size.w = kAllBlocks[i].Right() > size.w ? kAllBlocks[i].Right() : size.w;
            size.h = kAllBlocks[i].Bottom() > size.h ? kAllBlocks[i].Bottom() : size.h;
        }
    }
    return size;
}

// ---------------------------------------------------------------------------------------------
// Effect parts (efNNx.bmp)

/// Number of effect parts.
inline constexpr int kPartCount = 22;

/// Part numbers by what they hold.
enum Part : int {
    PART_GUN_TRAIL = 0,       ///< ef02a: shell trails
    PART_MISSILE_TRAIL = 1,   ///< ef02b: missile smoke trails
    PART_RISING_TRAIL = 2,    ///< ef02c: vertical launch trail
    PART_MUZZLE = 3,          ///< ef02d: small muzzle flashes
    PART_SPLASH = 4,          ///< ef02g: splashes by target ground
    PART_PUFF = 5,            ///< ef02e: smoke puffs
    PART_SPARK = 6,           ///< ef02f: small hit sparks
    PART_DUST = 7,            ///< ef03a: dust cloud of running units
    PART_BUBBLES = 8,         ///< ef03b: rising bubbles under the sea
    PART_FLAK = 9,            ///< ef03c: air bursts
    PART_DEBRIS = 10,         ///< ef03d: flying debris
    PART_FIRE = 11,           ///< ef03e: burning wreck
    PART_SHOCKWAVE = 12,      ///< ef04a: ring of the big flash
    PART_GROUND_BLAST = 13,   ///< ef04b: explosions of vehicles
    PART_SMOKE = 14,          ///< ef04c: smoke of a destroyed unit
    PART_SMALL_BLAST = 15,    ///< ef04d: explosions among infantry and small arms
    PART_SHIP_BLAST = 16,     ///< ef04e: explosion on a ship
    PART_UNUSED_17 = 17,      ///< ef04f: not drawn
    PART_WATER_COLUMN = 18,   ///< ef04g: torpedo water column
    PART_FLASH = 19,          ///< ef04h: flashes around a submarine or a building
    PART_LARGE_BLAST = 20,    ///< ef04i: big explosions of the second formation
    PART_MEDIUM_BLAST = 21,   ///< ef04j: smaller explosions of the second formation
};

/// "ef02a" ... "ef04j" without the extension.
inline constexpr const char* kPartNames[kPartCount] = {
    "ef02a", "ef02b", "ef02c", "ef02d", "ef02g", "ef02e", "ef02f", "ef03a", "ef03b", "ef03c", "ef03d",
    "ef03e", "ef04a", "ef04b", "ef04c", "ef04d", "ef04e", "ef04f", "ef04g", "ef04h", "ef04i", "ef04j"};

/// Shell trails: strips 800 × 13. A trail of length o is cut from the strip's right end (x = 800 - o
/// to 800) and laid with its left end just behind the shell, so the strip's right part shows in
/// every trail: keep it even along its length. Row 0 the bright tracer of kinds 1-3, 6-9, row 1 a
/// grey smoke trail (kind 7, the rockets), row 2 a faint heat haze or wake (kinds 31, 13).
inline constexpr Block kGunTrail{0, 0, 800, 13, 1, 3};
/// Missile smoke trails: four strips, each thick at its right end (the launcher) and thinner and
/// brighter toward its left end (the missile). The stepped trail cuts them from the right.
inline constexpr Block kMissileTrail[4] = {
    {0, 0, 640, 26, 1, 1},   // kind 36 (anti-tank)
    {0, 26, 700, 24, 1, 1},  // kind 40 (air-to-surface)
    {0, 50, 744, 20, 1, 1},  // kinds 38, 42 (surface-to-air, air-to-air)
    {0, 70, 560, 26, 1, 1},  // kind 44 (large surface-to-air)
};
/// The rising trail of vertical launches: one strip 26 wide, 560 high, thick at the bottom.
inline constexpr Block kRisingTrail{0, 0, 26, 560, 1, 1};
/// Small muzzle flash, 34 × 29: 8 stages, the muzzle at the right edge, middle height.
inline constexpr Block kMuzzle{0, 0, 34, 29, 8, 1};
/// Splashes, 140 × 80: columns by what was hit (0 ground: earth and dust, 1 sea surface: white
/// spray, 2 under the sea: a dome of bubbles); rows 8 stages, one every 2 frames. The burst's
/// foot is at the cell's bottom middle.
inline constexpr Block kSplash{0, 0, 140, 80, 3, 8};
/// Smoke puffs, 32 × 32: 8 stages of a puff swelling and fading.
inline constexpr Block kPuff{0, 0, 32, 32, 8, 1};
/// Hit sparks, 24 × 24: 8 stages.
inline constexpr Block kSpark{0, 0, 24, 24, 8, 1};
/// Dust behind running units, 64 × 40: 8 stages.
inline constexpr Block kDust{0, 0, 64, 40, 8, 1};
/// Bubbles, 24 × 48: 8 stages.
inline constexpr Block kBubbles{0, 0, 24, 48, 8, 1};
/// Air bursts, 48 × 48: 8 stages.
inline constexpr Block kFlak{0, 0, 48, 48, 8, 1};
/// Debris, 48 × 48: 8 stages.
inline constexpr Block kDebris{0, 0, 48, 48, 8, 1};
/// A burning wreck's flames, 64 × 48: 8 stages (looped).
inline constexpr Block kFire{0, 0, 64, 48, 8, 1};
/// Shock ring, 136 × 110: 8 stages.
inline constexpr Block kShockwave{0, 0, 136, 110, 8, 1};
/// Vehicle explosions: row 0 eight 140 × 160 cells (front rows), row 1 eight 110 × 120 cells (the
/// back row), each a fireball rising into smoke, one cell every 3 frames.
inline constexpr Block kGroundBlastLarge{0, 0, 140, 160, 8, 1};
inline constexpr Block kGroundBlastSmall{0, 160, 110, 120, 8, 1};
/// Smoke of a destroyed unit: eight 110 × 120 cells, then eight 70 × 70 cells (far), a dark
/// column rising and thinning.
inline constexpr Block kSmokeLarge{0, 0, 110, 120, 8, 1};
inline constexpr Block kSmokeSmall{0, 120, 70, 70, 8, 1};
/// Small explosions (infantry, light vehicles): eight 110 × 120, eight 70 × 70 (far).
inline constexpr Block kSmallBlastLarge{0, 0, 110, 120, 8, 1};
inline constexpr Block kSmallBlastSmall{0, 120, 70, 70, 8, 1};
/// Explosion on a ship: eight 156 × 88 cells, one every 3 frames.
inline constexpr Block kShipBlast{0, 0, 156, 88, 8, 1};
/// Torpedo water column: eight 76 × 105 cells at the frame thresholds 4, 8, 12, 16, 21, 26, 31, 36.
inline constexpr Block kWaterColumn{0, 0, 76, 105, 8, 1};
inline constexpr int kWaterColumnThresholds[8] = {4, 8, 12, 16, 21, 26, 31, 36};
/// Flashes, 136 × 110: eight cells, one every 4 frames.
inline constexpr Block kFlash{0, 0, 136, 110, 8, 1};
/// Explosions of the second formation: eight 200 × 120 (front), eight 152 × 95 (back).
inline constexpr Block kLargeBlast{0, 0, 200, 120, 8, 1};
inline constexpr Block kMediumBlast{0, 0, 152, 95, 8, 1};

/// The picture size of each part.
struct PartSize {
    int w, h;
};
inline constexpr PartSize kPartSizes[kPartCount] = {
    {800, 39},  {744, 96},  {26, 560},  {272, 29}, {420, 640}, {256, 32},  {192, 24}, {512, 40},
    {192, 48},  {384, 48},  {384, 48},  {512, 48}, {1088, 110}, {1120, 280}, {880, 190}, {880, 190},
    {1248, 88}, {8, 8},     {608, 105}, {1088, 110}, {1600, 120}, {1216, 95}};

/// The weapon parts each effect kind loads beside its fight kind's parts (at most two, -1 none).
struct WeaponParts {
    int first, second;
};
constexpr WeaponParts WeaponPartsOf(int effectKind)
{
    switch (effectKind) {
    case 1: case 2: case 3: case 6: case 7: case 8: case 31:
        return {PART_GUN_TRAIL, PART_SPARK};
    case 9:
        return {PART_GUN_TRAIL, PART_MUZZLE};
    case 11: case 12: case 32:
        return {PART_SPLASH, -1};
    case 13: case 72: case 73: case 75: case 76: case 77:
        return {PART_GUN_TRAIL, PART_SPLASH};
    case 16: case 17: case 18: case 19: case 22: case 23: case 24: case 25: case 26: case 27:
    case 61: case 63:
        return {PART_SPLASH, PART_MUZZLE};
    case 21:
        return {PART_SPARK, -1};
    case 36: case 38: case 40: case 42: case 44:
        return {PART_MISSILE_TRAIL, -1};
    case 37: case 39: case 41: case 43: case 45:
        return {PART_RISING_TRAIL, PART_MISSILE_TRAIL};
    case 51: case 52:
        return {PART_PUFF, -1};
    case 53: case 54: case 56: case 57: case 58: case 59:
        return {PART_MISSILE_TRAIL, PART_PUFF};
    case 62:
        return {PART_GUN_TRAIL, PART_FLASH};
    case 64:
        return {PART_BUBBLES, -1};
    case 66: case 67: case 68: case 69: case 70: case 71: case 74: case 78: case 79: case 80:
        return {PART_GUN_TRAIL, PART_PUFF};
    case 81:
        return {PART_FLAK, -1};
    case 82:
        return {PART_DUST, -1};
    case 83:
        return {PART_SHOCKWAVE, -1};
    default:
        return {-1, -1};
    }
}

/// Frames stacked top to bottom in a unit picture, by the letter of its file: "h" (rotors) 4,
/// "s" (bow wave) 3, "p" (engine flicker) and "a" (running gear) 2.
constexpr int UnitPictureFrames(char letter)
{
    return letter == 'h' ? 4 : letter == 's' ? 3 : 2;
}

} // namespace battle_sheets
