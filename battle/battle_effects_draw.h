/// @file
/// What the effect routines share: the side being drawn with its pictures, cell drawing in the
/// defender's coordinates (mirrored for the attacker), the shot and impact dispatchers, the hit
/// bookkeeping, and the paths that the tests check by their numbers.
#pragma once

#include "battle/battle_effects.h"

namespace battle_fx {

using battle_sheets::Block;

/// One side's frame being drawn. Coordinates are the defender's (facing left); for the attacker
/// every cell lands mirrored at width - x - w.
struct SideDraw {
    KVWCBattleDrawContext& context;
    int side;
    KVWCBattleSideAnim& me;
    KVWCBattleSideAnim& other;
    const KVWCBattleSidePictures& pictures;
    const KVWCBattleSidePictures& otherPictures;
    KVWCBattleCanvas canvas;
    bool wide;
    int frame; ///< a
    int phase; ///< c = a / 75

    bool Mirror() const { return side == 0; }
    int Width() const { return canvas.width; }
    int Entry() const { return me.script[phase < kBattlePhases ? phase : kBattlePhases - 1]; }
    /// The frame within the phase.
    int Local() const { return frame - kBattlePhaseFrames * phase; }
    /// Whether fire of the other side arrives in this phase: its be-hit phase, and the extra phase
    /// after it that the effect kind 64 takes.
    bool IsBeingHit() const { return (Entry() == PHASE_BE_HIT || Entry() == PHASE_EXTRA) && other.effectKind != 0; }
    /// The frame of the arriving fire's flight: the extra phase goes on from the one before.
    int HitLocal() const { return Local() + (Entry() == PHASE_EXTRA ? kBattlePhaseFrames : 0); }

    const KVWCBattleSprite* Sprite(int handle) const;
    /// An effect part, the side's own or the other side's.
    const KVWCBattleSprite* Part(int part) const;
    const KVWCBattleSprite* OwnEffect() const { return Sprite(pictures.weaponEffect); }
    /// The other side's weapon-effect sheet: what arrives on this side.
    const KVWCBattleSprite* IncomingEffect() const { return Sprite(otherPictures.weaponEffect); }
    const KVWCBattleSprite* Unit() const { return Sprite(pictures.unit); }

    /// Draws @p cell of @p sprite at (@p x, @p y) with weight @p mode / 16. The picture faces
    /// left for the defender; @p reverse turns it to face right (fire arriving from the left).
    void Cell(const KVWCBattleSprite* sprite, const KVWCCell& cell, int x, int y, int mode = 16,
              bool reverse = false) const;
    /// Cell (@p column, @p row) of @p block.
    void BlockCell(const KVWCBattleSprite* sprite, const Block& block, int column, int row, int x,
                   int y, int mode = 16, bool reverse = false) const;
    /// The side's own unit picture, frame @p unitFrame of distance row @p row, with its top-left
    /// at (@p x, @p y); the picture is already turned the side's way.
    void DrawUnit(int row, int unitFrame, int x, int y, int mode = 16) const;
    /// Fills a rectangle given in the defender's coordinates.
    void Fill(int x, int y, int w, int h, uint16_t colour) const;
    void PlaySound(int part) const;
};

/// Draws the side's frame by its fight kind's driver.
void RunDriver(const SideDraw& draw);

/// The size of a unit picture's frame in distance row @p row (a 60 × 40 stand-in without one).
void UnitSize(const SideDraw& draw, int row, int& w, int& h);

/// The background, scrolled (air) or animated (sea) when asked.
void DrawBackground(const SideDraw& draw, bool scroll, bool animateSea);
/// The same with background @p number in sprite @p handle.
void DrawBackgroundPicture(const SideDraw& draw, int handle, int number, bool scroll, bool animateSea);

/// The shot of unit @p unit at (@p x, @p y) in distance row @p row, @p a frames into its flight.
/// Plays the side's shot sound the first time.
void DispatchShot(const SideDraw& shooter, int a, int x, int y, int row, int unit);
/// What arrives from the other side at the point (@p tx, @p ty) of the side drawn (a target in
/// distance row @p row), @p a frames into its flight. True once it has reached the target; fire
/// that does not @p land flies on past it and never reports a hit.
bool DispatchImpact(const SideDraw& hit, int a, int tx, int ty, int row, bool land);

/// Where the fire of each unit of the other side meets its target: the point, moved by
/// spreadX × the shooter's first random number / 100 and spreadY × its second / 100.
struct Aim {
    int x, y, spreadX = 0, spreadY = 0;
};

/// The fire of every unit of the other side aiming at unit @p target, arriving at @p aim. Fire
/// that lands is counted once: the critical hit's blink, the target's presence and hit frame,
/// the shooter's landing frame (work, plus one), the explosion sound. True when fire landed in
/// this frame.
bool ImpactsOn(const SideDraw& hit, int target, const Aim& aim, int row);

/// A sequence of @p block's cells on a sprite, one every @p frames frames from @p start, its
/// cell's top-left at (@p x, @p y); false once it is over (or before it begins).
bool DrawSequence(const SideDraw& draw, const KVWCBattleSprite* sprite, const Block& block,
                  int start, int frames, int x, int y, int mode = 16);
/// The water column of torpedo hits: cells at the frames 4, 8, 12, 16, 21, 26, 31, 36 after
/// @p start.
void DrawWaterColumn(const SideDraw& draw, int start, int x, int y);
/// Flashes around (@p x, @p y): one, or ten staggered around the point.
void DrawFlashes(const SideDraw& draw, int start, int x, int y, bool scattered);
/// The splash at (@p x, @p y) (its foot) by the ground the side stands on, one cell every 2
/// frames from @p start.
void DrawSplash(const SideDraw& draw, int start, int x, int y);

// ---------------------------------------------------------------------------------------------
// Paths, in the defender's coordinates.

/// Straight shot A: the shell's cell at (t, m); a trail of @p trail pixels from (trailX, trailY)
/// blended with weight fade / 16.
struct ShotPath {
    int t, m, limit, trail, trailX, trailY, fade;
};
/// @p factor is the speed factor e of a narrow buffer (1.3 for shot A); a wide buffer uses 1.5
/// times it.
ShotPath StraightShot(int a, int x, int y, int row, int muzzleX, int muzzleY, bool wide,
                      bool fightKind5, double factor = 1.3);

/// The front of impact A's projectile, @p a frames in.
constexpr int ImpactAFront(int a) { return a * 3120 / 100; }

/// A missile arriving along the path (f, g): its cell's top-left and its front.
struct MissilePath {
    int front, cellX, cellY;
};
MissilePath IncomingMissile(int a, int f, int g, int tx, int ty);

/// The bob of a formation unit (its three random numbers, its presence).
int FormationBob(int a, int random1, int random2, int presence);
/// The bob of the kind-5 formation.
int InfantryBob(int a, int random1, int random2, int presence);

/// A formation unit's place: table @p set (0 the first, 1 the second), unit @p unit; in a wide
/// buffer moved by @p f frames from its start toward its end.
void FormationPlace(int set, int unit, bool wide, int f, int& x, int& y);
/// The distance row of a formation unit.
int FormationRow(int set, int unit);

} // namespace battle_fx
