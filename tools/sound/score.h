/// @file
/// Scores as note text (content/music/*.txt): the parts and their instruments, sections of bars
/// whose melodies are written note by note and whose accompaniment is made from a chord line by
/// named patterns, and the form that strings the sections together. Read into timed notes, from
/// which the tool writes both the MIDI file and the rendered WAVE file of a piece.
#pragma once

#include <string>
#include <vector>

namespace sound {

/// One part of a score.
struct ScorePart {
    std::string name;
    std::string instrument; ///< one of the synthesiser's instruments (instruments.h)
    double volume = 0;      ///< decibels
    int pan = 64;           ///< MIDI pan, 0 left to 127 right
};

/// One note of the performance.
struct ScoreNote {
    int part = 0;
    double start = 0;  ///< quarter notes from the start of the piece
    double length = 0; ///< quarter notes
    int key = 60;      ///< MIDI key (drums: the General MIDI drum key)
    int velocity = 90; ///< 1-127
};

/// A tempo from a point of the piece on.
struct ScoreTempo {
    double at = 0;          ///< quarter notes
    double perMinute = 120; ///< quarter notes per minute
};

struct Score {
    std::string name; ///< file name without the folder
    std::string title;
    int meterTop = 4;
    int meterBottom = 4;
    bool loop = false;   ///< plays round and round: its end joins its start
    double reverb = 0.2; ///< room mixed in, 0..1
    std::vector<ScorePart> parts;
    std::vector<ScoreTempo> tempos;
    std::vector<ScoreNote> notes;
    double length = 0; ///< quarter notes

    /// Seconds from the start at quarter note @p at.
    double Seconds(double at) const;
};

/// Reads the score at @p path; stops the tool with "path:line: message" on any fault (a bar
/// whose notes do not fill it, an unknown chord, pattern, part or instrument).
Score ReadScore(const std::string& path);

} // namespace sound
