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

} // namespace wgpic::fx
