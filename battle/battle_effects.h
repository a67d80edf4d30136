/// @file
/// The battle scene's effect routines: one frame of one side drawn into that side's buffer (the
/// background, the units in formation, their shots, the incoming fire, explosions, smoke and
/// destruction), by a driver per fight kind and a shot and an impact routine per effect kind.
/// They run under the scene lock on the draw thread and touch nothing but the buffers, the
/// sides' per-unit state and the sound callback, so they can be driven headless.
#pragma once

#include <functional>

#include "battle/battle_pixels.h"
#include "battle/battle_scene_state.h"
#include "battle/battle_sprites.h"

/// Everything the routines draw with.
struct KVWCBattleDrawContext {
    KVWCBattleScript* script = nullptr;
    const KVWCBattleSprites* sprites = nullptr;
    KVWCBattleSidePictures pictures[2];
    /// Each side's buffer: 500 × 300, or 960 × 300 for the side with the wide window.
    KVWCBattleCanvas canvas[2];
    bool wide[2] = {false, false};
    /// Plays sound part @p part of side @p side; may be empty.
    std::function<void(int side, int part)> playSound;
};

/// Draws frame @p frame of side @p side in phase @p phase (frame / 75) by the side's fight kind,
/// background included.
void DrawBattleSideFrame(KVWCBattleDrawContext& context, int frame, int side, int phase);
/// The strike overlay of effect kind 83 on side @p side, which it hits, at @p localFrame of the
/// phase.
void DrawBattleImpactOverlay(KVWCBattleDrawContext& context, int localFrame, int side);
/// The plain picture of a side that shows nothing (500 × 300 from its top-left corner).
void DrawBattleEmptySide(KVWCBattleDrawContext& context, int side);
