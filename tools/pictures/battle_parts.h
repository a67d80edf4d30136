/// @file
/// The battle scene's effect cells, each painted into a cell of its own size: explosions that
/// bloom and turn to smoke, smoke, flashes, water bursts, splashes. The sheets lay them out.
#pragma once

#include <cstdint>

#include "tools/pictures/battle_fx.h"

namespace wgpic::fx {

/// What an explosion tears up.
enum class Blast {
    Ground, ///< earth and dust thrown up round a fireball
    Air,    ///< a fireball in the open with falling debris
    Sea,    ///< a low, wide fireball with spray
    Heavy,  ///< a building or a large vehicle: a broad blast and a thick smoke column
    Small,  ///< a light vehicle or infantry: a smaller fireball in a lot of dust
};

/// Cell @p k of @p n of an explosion that blooms, burns and turns to smoke, sized to the layer.
void PaintExplosion(Layer& cell, int k, int n, Blast blast, uint32_t seed);
/// Cell @p k of @p n of a burning wreck's smoke: a dark column that rises and thins.
void PaintSmoke(Layer& cell, int k, int n, uint32_t seed);
/// Cell @p k of @p n of a shell's flash: a white star that burns out into a small dark puff.
void PaintFlash(Layer& cell, int k, int n, uint32_t seed);
/// Cell @p k of @p n of a torpedo's burst: a white water column on a flash at the waterline.
void PaintWaterBurst(Layer& cell, int k, int n, uint32_t seed);
/// What a splash falls on.
enum class Splash { Ground, Sea, Underwater };
/// Cell @p k of @p n of a splash where a shot comes down.
void PaintSplash(Layer& cell, int k, int n, Splash kind, uint32_t seed);

/// A trail of length the layer's width, its right end at the gun or launcher.
enum class Trail {
    Tracer,  ///< a glowing line, a shell's tracer
    Smoke,   ///< grey smoke of a rocket motor
    Haze,    ///< the faint shimmer behind a fast shell
};
/// A trail strip filling the layer.
void PaintTrail(Layer& cell, Trail kind, uint32_t seed);
/// The smoke column of a vertical launch, filling the layer: billows stacked from the launcher
/// at the bottom, wide and grey there, narrower and whiter toward the top.
void PaintSmokeColumn(Layer& strip, uint32_t seed);
/// A missile's stepped smoke trail: the routines cut the strip into slices @p step wide from its
/// right end (the launcher) and lay each a step further along the missile's climb, so each slice
/// holds one puff of its own, whole inside it: big and grey at the launcher, small and fresh
/// toward the missile.
void PaintSteppedTrail(Layer& strip, int step, uint32_t seed);
/// Cell @p k of @p n of a muzzle flash whose muzzle is at (@p mx, @p my), firing left, of reach
/// @p reach; its smoke lingers in the late cells.
void PaintMuzzleFlash(Layer& cell, float mx, float my, float reach, int k, int n, const Rgba& hot,
                      uint32_t seed);
/// Cell @p k of @p n of a puff of smoke swelling and fading in the middle of the cell.
void PaintPuff(Layer& cell, int k, int n, const Rgba& colour, uint32_t seed);
/// Cell @p k of @p n of the sparks of a hit.
void PaintHitSparks(Layer& cell, int k, int n, uint32_t seed);
/// Cell @p k of @p n of dust raised behind a running unit, its foot on the cell's bottom.
void PaintDust(Layer& cell, int k, int n, uint32_t seed);
/// Cell @p k of @p n of bubbles rising from the cell's foot.
void PaintBubbles(Layer& cell, int k, int n, uint32_t seed);
/// Cell @p k of @p n of an air burst: a flash that leaves a black puff.
void PaintFlak(Layer& cell, int k, int n, uint32_t seed);
/// Cell @p k of @p n of debris flung out from the middle of the cell.
void PaintDebris(Layer& cell, int k, int n, uint32_t seed);
/// Cell @p k of @p n of a burning wreck's flames, a loop: the last cell leads into the first.
void PaintFlames(Layer& cell, int k, int n, uint32_t seed);
/// Cell @p k of @p n of the ring that a big flash drives over the ground.
void PaintShockRing(Layer& cell, int k, int n, uint32_t seed);

} // namespace wgpic::fx
