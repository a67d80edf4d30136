/// @file
/// The synthesiser that performs a score: an instrument per part (brass from filtered saws,
/// strings from detuned saws, reeds, flutes, a piano from decaying partials, plucked strings,
/// FM bells, a synthesised drum kit and timpani), the room, and the General MIDI program each
/// instrument is written as in the MIDI files.
#pragma once

#include <string>

#include "tools/sound/dsp.h"
#include "tools/sound/score.h"

namespace sound {

bool IsInstrument(const std::string& name);

/// The General MIDI program of @p name; -1 for the drum kit (channel 10).
int MidiProgram(const std::string& name);

/// The performance of @p score, mastered to a peak of -1 dB. A looping score ends exactly at its
/// length, its last notes' ring carried round to its start, so that the repeat is seamless;
/// another keeps its ring and fades out.
Buffer RenderScore(const Score& score);

/// The score as a format-1 standard MIDI file: a conductor track and one track per part.
std::string ScoreMidi(const Score& score);

} // namespace sound
