// Scores: the note text read, bar lengths checked, chord lines turned into accompaniment.
#include "tools/sound/score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/masterdata/table.h"
#include "tools/sound/instruments.h"

namespace sound {

// Turns a score's text into one list of timed notes, and converts positions in quarter notes to
// seconds. Reading runs in two passes: the first goes line by line, gathering parts, sections and
// the form, and places chords in their bars at once. The second walks the form and performs each
// named section at a running offset, its written notes first and then its patterns, so a section
// named twice is written out twice. Both kinds of playing end in the same note list, which is
// sorted by start at the end. Anything not understood stops the reading with the line it stands
// on.
double Score::Seconds(double at) const
{
    double seconds = 0;
    for (size_t i = 0; i < tempos.size(); ++i) {
        const double from = tempos[i].at;
        // The last tempo has no successor, so it gets an end beyond any real position. With 120
        // from 0 and 60 from 8, position 10 sums 8 quarters at half a second and 2 at one second,
        // 6 seconds in all.
        const double to = i + 1 < tempos.size() ? tempos[i + 1].at : 1e300;
        // Stopping here relies on the tempos being in ascending order; Read appends them that way.
        if (at <= from) {
            break;
        }
        seconds += (std::min(at, to) - from) * 60.0 / tempos[i].perMinute;
    }
    return seconds;
}

namespace {

// A chord placed in its section. The bass differs from the root only for slash chords: C/G has
// root 0 and bass 7.
struct Chord {
    int root = 0;           ///< pitch class
    int bass = 0;           ///< pitch class of the lowest note
    // Holds at least two entries, the root's 0 first, for every quality ParseChord knows; the
    // walking bass takes the second without a check.
    std::vector<int> tones; ///< semitones above the root
    double start = 0;       ///< quarter notes into the section
    double length = 0;
};

// The tokens one line gives a part, kept unparsed until the form performs the section; the line
// number is for the messages.
struct WrittenLine {
    int line;
    std::vector<std::string> tokens;
};

struct PatternLine {
    int line;
    std::vector<std::string> words; ///< the pattern's name, then its options
};

// One section as read, with times counted from its own start. The maps are keyed by index into the
// score's parts, so parts are performed in the order they were declared.
struct Section {
    std::string name;
    int line = 0;
    double tempo = 0; ///< 0: the piece's
    double level = 0; ///< decibels for every note of the section
    std::vector<Chord> chords;
    // Counts over all chord lines of the section, so a second line carries on where the first
    // ended. When it is not 0 it sets the section's length.
    int chordBars = 0;
    // A part's lines add up in order here, while a second pattern for the same part replaces the
    // first.
    std::map<int, std::vector<WrittenLine>> written;
    std::map<int, PatternLine> patterns;
};

// Reads a single score: the result builds up in m_score as the lines come, so each file needs a
// Reader of its own. The parsing helpers take a position by reference and leave it after what they
// used, and the caller decides whether leftover text is an error.
class Reader {
public:
    explicit Reader(const std::string& path) : m_path(path) { }

    Score Read();

private:
    // Being noreturn, it lets callers such as Part and ParseChord end on a failure without a value
    // to return.
    [[noreturn]] void Fail(int line, const std::string& message) const
    {
        masterdata::Fail(m_path + ":" + std::to_string(line), message);
    }
    int Part(int line, const std::string& name) const;
    // In quarter notes: 4/4 gives 4, 3/4 gives 3, 6/8 gives 3. Chords are placed with it while the
    // file is read, so the meter has to stand above the sections.
    double BarLength() const { return m_score.meterTop * 4.0 / m_score.meterBottom; }
    double Pulse() const;
    std::pair<int, int> Letter(int line, const std::string& text, size_t& at) const;
    int PitchClass(int line, const std::string& text, size_t& at) const;
    int Key(int line, const std::string& text, size_t& at) const;
    double Duration(int line, const std::string& text, size_t& at, double sticky) const;
    void ReadChords(Section& section, int line, const std::vector<std::string>& words) const;
    Chord ParseChord(int line, const std::string& text) const;
    int WriteNotes(const Section& section, int part, double offset, double velocityScale);
    void PlayPattern(const Section& section, int part, const PatternLine& pattern, double offset,
                     double bars, double velocityScale);
    // Every note of the score enters here, with its start in quarter notes from the beginning of
    // the piece. The velocity stays in MIDI's range: an accented ff, 118 * 1.2 = 141.6, becomes
    // 127, and the lower limit is 1 because a MIDI note-on of velocity 0 means note-off.
    void Add(int part, double start, double length, int key, double velocity)
    {
        m_score.notes.push_back({part, start, length, key,
                                 std::clamp(static_cast<int>(std::lround(velocity)), 1, 127)});
    }

    std::string m_path;
    Score m_score;
};

int Reader::Part(int line, const std::string& name) const
{
    for (size_t i = 0; i < m_score.parts.size(); ++i) {
        if (m_score.parts[i].name == name) {
            return static_cast<int>(i);
        }
    }
    Fail(line, "no such part: " + name);
}

// The length of one felt beat in quarter notes: 1 in 4/4, 2 in 2/2, 1.5 in 6/8.
double Reader::Pulse() const
{
    // Compound meters (6/8, 9/8, 12/8) count in dotted quarters.
    if (m_score.meterBottom == 8 && m_score.meterTop % 3 == 0) {
        return 1.5;
    }
    return 4.0 / m_score.meterBottom;
}

/// The letter's pitch class and the semitones its accidentals add, from @p at on.
std::pair<int, int> Reader::Letter(int line, const std::string& text, size_t& at) const
{
    // Indexed from A, while the values count from C, hence the jump from 11 to 0.
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (at >= text.size() || text[at] < 'A' || text[at] > 'G') {
        Fail(line, "a note letter A-G expected in " + text);
    }
    const int letter = kLetters[text[at] - 'A'];
    ++at;
    int shift = 0;
    while (at < text.size() && (text[at] == '#' || text[at] == 'b')) {
        shift += text[at] == '#' ? 1 : -1;
        ++at;
    }
    // The shift stays apart from the letter and unwrapped, since Key must be able to cross an
    // octave with it while PitchClass folds it back.
    return {letter, shift};
}

int Reader::PitchClass(int line, const std::string& text, size_t& at) const
{
    const auto [letter, shift] = Letter(line, text, at);
    // The remainder of a negative number is negative in C++, so 12 is added before the second one:
    // Cb gives -1, then 11.
    return ((letter + shift) % 12 + 12) % 12;
}

int Reader::Key(int line, const std::string& text, size_t& at) const
{
    // The octave belongs to the letter: B#3 is C4, Cb4 is B3.
    const auto [letter, shift] = Letter(line, text, at);
    if (at >= text.size() || text[at] < '0' || text[at] > '8') {
        Fail(line, "an octave 0-8 expected in " + text);
    }
    const int octave = text[at] - '0';
    ++at;
    // MIDI numbering, in which C4 is 60: A4 is 5 * 12 + 9 = 69, and Bb3 is 48 + 11 - 1 = 58.
    return (octave + 1) * 12 + letter + shift;
}

// A length in quarter notes; without a letter it is the sticky one, that of the note or rest
// before. The dot is read before the triplet mark: "e." is 0.75 and "et" a third, while in "et."
// the dot is left over and the caller rejects it.
double Reader::Duration(int line, const std::string& text, size_t& at, double sticky) const
{
    if (at >= text.size() || text[at] == '~' || text[at] == '>') {
        return sticky;
    }
    double length = 0;
    switch (text[at]) {
    case 'w':
        length = 4;
        break;
    case 'h':
        length = 2;
        break;
    case 'q':
        length = 1;
        break;
    case 'e':
        length = 0.5;
        break;
    case 's':
        length = 0.25;
        break;
    default:
        Fail(line, "a length w, h, q, e or s expected in " + text);
    }
    ++at;
    if (at < text.size() && text[at] == '.') {
        length *= 1.5;
        ++at;
    }
    if (at < text.size() && text[at] == 't') {
        length *= 2.0 / 3.0;
        ++at;
    }
    return length;
}

// Splits a name into root, quality and bass. F#m7/C# gives root 6, quality "m7" and bass 1; the
// bass need not belong to the chord.
Chord Reader::ParseChord(int line, const std::string& text) const
{
    Chord chord;
    size_t at = 0;
    chord.root = PitchClass(line, text, at);
    chord.bass = chord.root;
    // Letter has already taken any '#' or 'b' after the root, so Ab5 is A flat with quality "5".
    std::string quality = text.substr(at);
    const size_t slash = quality.find('/');
    if (slash != std::string::npos) {
        size_t bassAt = 0;
        const std::string bass = quality.substr(slash + 1);
        chord.bass = PitchClass(line, bass, bassAt);
        if (bassAt != bass.size()) {
            Fail(line, "bad bass note in chord " + text);
        }
        quality = quality.substr(0, slash);
    }
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}},   {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},  {"aug", {0, 4, 8}},      {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},     {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},
        {"add9", {0, 4, 7, 14}}, {"m7b5", {0, 3, 6, 10}}, {"7sus4", {0, 5, 7, 10}},
        {"5", {0, 7}},
    };
    const auto found = kQualities.find(quality);
    if (found == kQualities.end()) {
        Fail(line, "unknown chord: " + text);
    }
    chord.tones = found->second;
    return chord;
}

// Splits a chord line into bars and shares each bar evenly among its entries. In 4/4, "C - F G"
// gives each entry one quarter: C lasts from 0 to 2, F starts at 2 and G at 3.
void Reader::ReadChords(Section& section, int line, const std::vector<std::string>& words) const
{
    std::vector<std::string> bar;
    // Local to the call, so '%' repeats a bar of the same line only, whereas '-' can lengthen a
    // chord of an earlier line.
    std::vector<std::string> previous;
    auto close = [&]() {
        // An empty bar counts for nothing, so an opening bar line, or one after a closing bar
        // line, adds no bar.
        if (bar.empty()) {
            return;
        }
        if (bar.size() == 1 && bar[0] == "%") {
            if (previous.empty()) {
                Fail(line, "'%' with no bar before it");
            }
            // The sign is replaced by the bar's contents, which then become the previous bar, so
            // several '%' in a row repeat the same chords.
            bar = previous;
        }
        const double start = section.chordBars * BarLength();
        const double each = BarLength() / static_cast<double>(bar.size());
        for (size_t i = 0; i < bar.size(); ++i) {
            if (bar[i] == "-") {
                if (section.chords.empty()) {
                    Fail(line, "'-' with no chord before it");
                }
                // No new chord is made, so a '-' at the start of a bar holds the last chord over
                // the bar line and the patterns see one longer chord.
                section.chords.back().length += each;
                continue;
            }
            Chord chord = ParseChord(line, bar[i]);
            chord.start = start + each * static_cast<double>(i);
            chord.length = each;
            section.chords.push_back(chord);
        }
        ++section.chordBars;
        previous = bar;
        bar.clear();
    };
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "|") {
            close();
        } else {
            bar.push_back(words[i]);
        }
    }
    // The last bar of a line may go without its closing bar line.
    close();
}

// Performs a part's written lines at the given offset and returns how many bars they fill, which
// Read compares with the rest of the section. Length, dynamic and ties run on over the part's
// lines but start afresh with each performance: quarter notes, velocity 90, nothing tied.
int Reader::WriteNotes(const Section& section, int part, double offset, double velocityScale)
{
    double at = 0;
    double barStart = 0;
    int bars = 0;
    double sticky = 1;
    double velocity = 90;
    // Held as indices because Add can move the notes in memory when the list grows. They stay
    // valid since the list is sorted only after the whole form is performed.
    std::vector<size_t> tied; // notes that the next note of the same key continues
    int lastLine = section.line;
    for (const WrittenLine& text : section.written.at(part)) {
        lastLine = text.line;
        for (const std::string& token : text.tokens) {
            if (token == "|") {
                if (at - barStart < 1e-9) {
                    continue; // the opening bar line of a line
                }
                // Triplets and dotted values do not add up exactly in floating point, so the bar
                // is compared with a tolerance. A bar may run over two lines, as only a bar line
                // closes it.
                if (std::fabs(at - barStart - BarLength()) > 1e-6) {
                    Fail(text.line, "bar " + std::to_string(bars + 1) + " of part " +
                                        m_score.parts[part].name + " in section " + section.name +
                                        " holds " + std::to_string(at - barStart) +
                                        " quarter notes, not " + std::to_string(BarLength()));
                }
                ++bars;
                barStart = at;
                continue;
            }
            if (token[0] == '!') {
                static const std::map<std::string, double> kDynamics = {
                    {"!pp", 40}, {"!p", 55}, {"!mp", 70}, {"!mf", 85}, {"!f", 100}, {"!ff", 118}};
                const auto found = kDynamics.find(token);
                if (found == kDynamics.end()) {
                    Fail(text.line, "unknown dynamic: " + token);
                }
                velocity = found->second;
                continue;
            }
            if (token[0] == 'r') {
                size_t pos = 1;
                // A rest sets the sticky length as a note does: after "rh", a bare note lasts 2
                // quarters.
                sticky = Duration(text.line, token, pos, sticky);
                if (pos != token.size()) {
                    Fail(text.line, "bad rest: " + token);
                }
                at += sticky;
                // A tie does not reach across a rest; the same key after it is struck again.
                tied.clear();
                continue;
            }
            // A note or a chord of notes joined by '+', the length after the last one.
            std::vector<int> keys;
            size_t pos = 0;
            for (;;) {
                keys.push_back(Key(text.line, token, pos));
                // Only the '+' separates keys: "C4+E4+G4h" reads three keys and then one length
                // for all of them.
                if (pos < token.size() && token[pos] == '+') {
                    ++pos;
                    continue;
                }
                break;
            }
            sticky = Duration(text.line, token, pos, sticky);
            bool tie = false;
            double accent = 1;
            // Tie and accent marks may come in either order after the length.
            while (pos < token.size()) {
                if (token[pos] == '~') {
                    tie = true;
                } else if (token[pos] == '>') {
                    accent = 1.2;
                } else {
                    Fail(text.line, "bad note: " + token);
                }
                ++pos;
            }
            std::vector<size_t> nextTied;
            for (int key : keys) {
                bool continued = false;
                // A tied note is lengthened and not struck again: "C4q~ C4e" leaves one note of
                // 1.5 quarters, with the velocity of its first half. Keys are matched one by one,
                // so in a chord some may be held while others are new.
                for (size_t index : tied) {
                    ScoreNote& note = m_score.notes[index];
                    if (note.key == key &&
                        std::fabs(note.start + note.length - offset - at) < 1e-6) {
                        note.length += sticky;
                        continued = true;
                        if (tie) {
                            nextTied.push_back(index);
                        }
                    }
                }
                if (!continued) {
                    Add(part, offset + at, sticky, key, velocity * accent * velocityScale);
                    if (tie) {
                        nextTied.push_back(m_score.notes.size() - 1);
                    }
                }
            }
            // Only notes of this token that carry the tie go on; a tied key that the token does
            // not repeat simply ends at its written length.
            tied = nextTied;
            at += sticky;
        }
    }
    // The part may end without a bar line, and its last bar must then be just as full as the
    // others.
    if (at - barStart > 1e-6) {
        if (std::fabs(at - barStart - BarLength()) > 1e-6) {
            Fail(lastLine, "the last bar of part " + m_score.parts[part].name + " in section " +
                               section.name + " is not full");
        }
        ++bars;
    }
    return bars;
}

/// The chord's keys in close position from @p low up (within an octave and a half).
std::vector<int> Voicing(const Chord& chord, int low)
{
    std::vector<int> keys;
    for (int tone : chord.tones) {
        // Puts each tone at the first matching key at or above the low one, which yields
        // inversions: C major from 55 gives 60, 64 and 55, sorted to 55, 60, 64. The written bass
        // of a slash chord plays no part here.
        int key = low + ((chord.root + tone - low) % 12 + 12) % 12;
        // Keeps a ninth above the close chord: Cadd9 from 55 gets its D at 62 + 12 = 74.
        if (tone >= 12) {
            key += 12;
        }
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// The key of a pitch class within the octave that starts at the low one: from 36, pitch class 0 is
// 36 and 11 is 47.
int LowKey(int pitchClass, int low)
{
    return low + ((pitchClass - low) % 12 + 12) % 12;
}

// Invents a part's notes for one performance of a section. Drums play bar by bar and need no
// chords; other parts play chord by chord, each figure starting anew with its chord. The option
// words follow the pattern's name, and one that begins with a digit is the lowest key to use.
void Reader::PlayPattern(const Section& section, int part, const PatternLine& pattern,
                         double offset, double bars, double velocityScale)
{
    const std::string& name = pattern.words[0];
    auto option = [&](const std::string& word) {
        return std::find(pattern.words.begin() + 1, pattern.words.end(), word) !=
               pattern.words.end();
    };
    int low = -1;
    for (size_t i = 1; i < pattern.words.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(pattern.words[i][0]))) {
            low = std::atoi(pattern.words[i].c_str());
        }
    }
    const double bar = BarLength();
    const double pulse = Pulse();
    const double length = bars * bar;
    // The base velocity, which the figures below multiply for strong and weak strokes.
    const double v = 80 * velocityScale;
    const bool triple = m_score.meterTop == 3 && m_score.meterBottom == 4;
    const bool drums = m_score.parts[part].instrument == "drums";
    if (!drums && section.chords.empty()) {
        Fail(pattern.line, "pattern " + name + " needs a chord line in section " + section.name);
    }
    if (drums) {
        // The numbers are the percussion keys of General MIDI, the 47 in the fill being a higher
        // tom than 45.
        enum {
            KICK = 36,
            STICK = 37,
            SNARE = 38,
            HAT = 42,
            OPEN_HAT = 46,
            CRASH = 49,
            RIDE = 51,
            TOM = 45
        };
        const bool fill = option("fill");
        // The small margins in this and the other time loops keep rounding from adding a stroke at
        // the very end.
        for (double b = 0; b < bars - 1e-9; b += 1) {
            const double t0 = b * bar;
            const bool lastBar = b + 1 >= bars - 1e-9;
            if (fill && lastBar) {
                // A fill leads into the next section: sixteenths on the snare and toms, rising.
                const int steps = static_cast<int>(bar / 0.25 + 0.5);
                // In 4/4 there are 16 steps: 8 on the snare, 4 on the tom and 4 on key 47, growing
                // from 0.6 to about 1.07 of the base velocity. They take the place of the pattern
                // in the last bar.
                for (int i = 0; i < steps; ++i) {
                    const int key = i < steps / 2 ? SNARE : (i < steps * 3 / 4 ? TOM : 47);
                    Add(part, offset + t0 + i * 0.25, 0.25, key, v * (0.6 + 0.5 * i / steps));
                }
                continue;
            }
            if (name == "march") {
                for (double t = 0; t < bar - 1e-9; t += 1) {
                    const bool strong = std::fmod(t, 2.0) < 1e-9;
                    if (strong) {
                        Add(part, offset + t0 + t, 1, KICK, v * 1.05);
                    }
                    Add(part, offset + t0 + t, 0.5, SNARE, v * (strong ? 0.9 : 0.7));
                    if (std::fmod(t, 2.0) > 0.5) {
                        // The drummer's ruff: two sixteenths into the next beat.
                        Add(part, offset + t0 + t + 0.5, 0.25, SNARE, v * 0.5);
                        Add(part, offset + t0 + t + 0.75, 0.25, SNARE, v * 0.55);
                    }
                }
            } else if (name == "rock" || name == "half") {
                const double hatStep = name == "rock" ? 0.5 : 1;
                for (double t = 0; t < bar - 1e-9; t += hatStep) {
                    Add(part, offset + t0 + t, hatStep, HAT,
                        v * (std::fmod(t, 1.0) < 1e-9 ? 0.7 : 0.5));
                }
                for (double t = 0; t < bar - 1e-9; t += 1) {
                    const int beat = static_cast<int>(t + 0.5);
                    if (name == "rock") {
                        Add(part, offset + t0 + t, 1, beat % 2 == 0 ? KICK : SNARE,
                            v * (beat % 2 == 0 ? 1.0 : 0.9));
                        // An extra kick on the eighth after the third beat, at 2.5 quarters.
                        if (beat == 2) {
                            Add(part, offset + t0 + t + 0.5, 0.5, KICK, v * 0.7);
                        }
                    } else if (beat == 0 || beat == 2) {
                        Add(part, offset + t0 + t, 1, beat == 0 ? KICK : SNARE, v * 0.9);
                    }
                }
            } else if (name == "waltz") {
                Add(part, offset + t0, 1, KICK, v);
                for (double t = 1; t < bar - 1e-9; t += 1) {
                    Add(part, offset + t0 + t, 1, triple ? HAT : SNARE, v * 0.6);
                }
            } else if (name == "polka" || name == "six") {
                // Follows the pulse, so in 2/4 the snare falls on the eighth after each beat, and
                // in 6/8 halfway through each dotted quarter.
                for (double t = 0; t < bar - 1e-9; t += pulse) {
                    Add(part, offset + t0 + t, pulse / 2, KICK, v);
                    Add(part, offset + t0 + t + pulse / 2, pulse / 2, SNARE, v * 0.65);
                }
            } else if (name == "ballad") {
                Add(part, offset + t0, 1, KICK, v * 0.8);
                for (double t = 0; t < bar - 1e-9; t += 1) {
                    Add(part, offset + t0 + t, 1, RIDE, v * 0.45);
                }
                // The stick on the third beat needs a bar of at least four quarters; a 3/4 bar has
                // only kick and ride.
                if (bar >= 4) {
                    Add(part, offset + t0 + 2, 1, STICK, v * 0.6);
                }
            } else if (name == "roll") {
                // A snare roll that swells across the section.
                for (double t = 0; t < bar - 1e-9; t += 0.125) {
                    Add(part, offset + t0 + t, 0.125, SNARE,
                        v * (0.35 + 0.5 * (b * bar + t) / length));
                }
            } else if (name == "pulse") {
                for (double t = 0; t < bar - 1e-9; t += 1) {
                    Add(part, offset + t0 + t, 1, t < 1e-9 ? KICK : TOM,
                        v * (t < 1e-9 ? 0.9 : 0.5));
                }
            } else if (name == "open") {
                for (double t = 0; t < bar - 1e-9; t += 1) {
                    Add(part, offset + t0 + t, 1, OPEN_HAT, v * 0.4);
                }
            } else {
                Fail(pattern.line, "unknown drum pattern: " + name);
            }
        }
        // Once, on the section's first beat, whatever the pattern is.
        if (option("crash")) {
            Add(part, offset, 4, CRASH, v * 1.1);
        }
        return;
    }
    for (size_t c = 0; c < section.chords.size(); ++c) {
        const Chord& chord = section.chords[c];
        const double s0 = offset + chord.start;
        const double len = chord.length;
        if (name == "root" || name == "march" || name == "walk" || name == "pulse" ||
            name == "octaves" || name == "waltzbass" || name == "timp") {
            const int base = low >= 0 ? low : 36;
            const int root = LowKey(chord.bass, base);
            // Power chords have only two tones, so the index is capped to find their fifth at
            // place 1. Starting five keys lower usually puts the fifth beneath the root: for C
            // from 36 the root is 36 and the fifth 31.
            const int fifth =
                LowKey((chord.root + chord.tones[std::min<size_t>(2, chord.tones.size() - 1)]) % 12,
                       base - 5);
            if (name == "root") {
                Add(part, s0, len * 0.95, root, v);
            } else if (name == "march") {
                // Root and fifth on the strong pulses (half notes in common time).
                const double step = m_score.meterTop == 4 && m_score.meterBottom == 4 ? 2 : pulse;
                int i = 0;
                for (double t = 0; t < len - 1e-9; t += step, ++i) {
                    Add(part, s0 + t, std::min(step, 1.0) * 0.7, i % 2 == 0 ? root : fifth,
                        v * (i % 2 == 0 ? 1 : 0.85));
                }
            } else if (name == "waltzbass") {
                int i = 0;
                // One note per bar: a chord held for two bars has its root in the first and its
                // fifth in the second.
                for (double t = 0; t < len - 1e-9; t += bar, ++i) {
                    Add(part, s0 + t, 0.9, i % 2 == 0 ? root : fifth, v);
                }
            } else if (name == "walk") {
                const int third = LowKey((chord.root + chord.tones[1]) % 12, base);
                // After the section's last chord the line leads back to its first one, whatever
                // section the form puts next.
                const Chord& next = section.chords[(c + 1) % section.chords.size()];
                const int target = LowKey(next.bass, base);
                // One semitone off the next bass, from below when that lies higher and from above
                // otherwise.
                const int approach = target + (target > root ? -1 : 1);
                const int line[4] = {root, third, fifth < root ? fifth + 12 : fifth, approach};
                int i = 0;
                for (double t = 0; t < len - 1e-9; t += 1, ++i) {
                    // The last beat takes the approach note, except for a chord of a single beat,
                    // which keeps its root. Four beats of C before F from 36 give 36, 40, 43, 40,
                    // the final 40 leading to 41.
                    const int step = len - t <= 1 + 1e-9 && i > 0 ? 3 : i % 3;
                    Add(part, s0 + t, 0.9, line[step], v * (i % 2 == 0 ? 1 : 0.85));
                }
            } else if (name == "pulse" || name == "octaves") {
                int i = 0;
                for (double t = 0; t < len - 1e-9; t += 0.5, ++i) {
                    const int key = name == "octaves" && i % 2 == 1 ? root + 12 : root;
                    Add(part, s0 + t, 0.45, key, v * (i % 2 == 0 ? 1 : 0.8));
                }
            } else { // timpani: the root on the bar's downbeat, a roll into the section's end
                for (double t = 0; t < len - 1e-9; t += bar) {
                    Add(part, s0 + t, 1, root, v);
                }
                if (option("fill") && c + 1 == section.chords.size()) {
                    // The roll fills the last quarter with eight strokes; a shorter chord is
                    // rolled from its start.
                    for (double t = std::max(0.0, len - 1); t < len - 1e-9; t += 0.125) {
                        Add(part, s0 + t, 0.125, root, v * 0.7);
                    }
                }
            }
            continue;
        }
        const int base = low >= 0 ? low : 55;
        const std::vector<int> keys = Voicing(chord, base);
        if (name == "pad") {
            for (int key : keys) {
                Add(part, s0, len, key, v * 0.8);
            }
        } else if (name == "stabs" || name == "offbeat") {
            // Start times within the chord, collected first so that all the rhythms share the loop
            // that strikes the keys.
            std::vector<double> times;
            if (name == "stabs") {
                for (double t = 0; t < len - 1e-9; t += pulse) {
                    times.push_back(t);
                }
            } else if (triple) {
                for (double t = 0; t < len - 1e-9; t += 1) {
                    // Counted from the section's start and not the chord's, so a chord that enters
                    // on the second beat still leaves the bar's first beat to the bass.
                    if (std::fmod(chord.start + t, bar) > 0.5) {
                        times.push_back(t);
                    }
                }
            } else if (pulse == 1.5) {
                for (double t = 0; t < len - 1e-9; t += 0.5) {
                    // Leaves out the first eighth of each dotted quarter and plays the other two.
                    if (std::fmod(chord.start + t, 1.5) > 0.25) {
                        times.push_back(t);
                    }
                }
            } else {
                for (double t = 0.5; t < len - 1e-9; t += 1) {
                    times.push_back(t);
                }
            }
            for (double t : times) {
                for (int key : keys) {
                    Add(part, s0 + t, 0.4, key, v * 0.75);
                }
            }
        } else if (name == "arp" || name == "arp16" || name == "broken") {
            const double step = name == "arp16" ? 0.25 : 0.5;
            std::vector<int> run = keys;
            for (int key : keys) {
                run.push_back(key + 12);
            }
            if (name == "broken") {
                // Low, high, middle, high: 55, 64, 60, 64 for C major from 55.
                run = {keys[0], keys.back(), keys[keys.size() / 2], keys.back()};
            } else {
                // Adds the way down without the top and bottom notes, so that neither is struck
                // twice in a row. 55, 60, 64, 67, 72, 76 is followed by 72, 67, 64, 60, and the
                // run then starts over at 55.
                for (size_t i = run.size() - 2; i > 0; --i) {
                    run.push_back(run[i]);
                }
            }
            int i = 0;
            for (double t = 0; t < len - 1e-9; t += step, ++i) {
                // Notes last nearly two steps, so each rings into the next.
                Add(part, s0 + t, step * 1.8, run[static_cast<size_t>(i) % run.size()],
                    v * (i % 2 == 0 ? 0.8 : 0.65));
            }
        } else if (name == "strum") {
            // Half a bar but never less than a pulse: every 2 quarters in 4/4, every 1.5 in 3/4
            // and 6/8. The keys enter from the lowest up, 0.04 quarters apart.
            for (double t = 0; t < len - 1e-9; t += std::max(pulse, bar / 2)) {
                for (size_t k = 0; k < keys.size(); ++k) {
                    Add(part, s0 + t + 0.04 * static_cast<double>(k),
                        std::max(pulse, bar / 2) * 0.9, keys[k], v * 0.75);
                }
            }
        } else if (name == "hold") {
            // One sustained inner voice, the second key from the bottom: 60 for C major from 55.
            Add(part, s0, len, keys.size() > 1 ? keys[1] : keys[0], v * 0.8);
        } else {
            Fail(pattern.line, "unknown pattern: " + name);
        }
    }
}

// Splits at blanks and sets bar lines free from the words they touch, so "|C4q|" becomes three
// words. No word comes out empty, which is why WriteNotes can look at a token's first character
// unchecked.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        // "|C" and "C|" are read as a bar line and a word.
        while (word.size() > 1 && word.front() == '|') {
            words.emplace_back("|");
            word.erase(0, 1);
        }
        bool closing = false;
        if (word.size() > 1 && word.back() == '|') {
            word.pop_back();
            closing = true;
        }
        words.push_back(word);
        if (closing) {
            words.emplace_back("|");
        }
    }
    return words;
}

// Gathers the file first and performs the form afterwards, so the form may name sections that come
// later. Parts must be declared before the sections that use them, since their names are looked up
// as the lines are read.
Score Reader::Read()
{
    std::ifstream in(m_path);
    if (!in) {
        masterdata::Fail(m_path, "cannot be read");
    }
    const size_t slash = m_path.find_last_of("/\\");
    m_score.name = m_path.substr(slash == std::string::npos ? 0 : slash + 1);
    double tempo = 120;
    std::vector<Section> sections;
    std::vector<std::pair<int, std::string>> form;
    // Points into the sections list, which grows only while no section is open, so the pointer
    // holds until "end". Inside a section the word "section" would be taken for a part's name.
    Section* open = nullptr;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        // A comment is a line whose first word starts with '#' (inside a line '#' is a sharp).
        const size_t first = text.find_first_not_of(" \t");
        if (first != std::string::npos && text[first] == '#') {
            text.clear();
        }
        const std::vector<std::string> words = Words(text);
        if (words.empty()) {
            continue;
        }
        const std::string& head = words[0];
        if (open != nullptr) {
            if (head == "end") {
                open = nullptr;
            } else if (head == "tempo" && words.size() == 2) {
                open->tempo = std::atof(words[1].c_str());
            } else if (head == "level" && words.size() == 2) {
                open->level = std::atof(words[1].c_str());
            } else if (head == "chords") {
                // These words are tried before part names, so "chords" at the head of a line
                // always means the chord line.
                ReadChords(*open, line, words);
            } else if (words.size() >= 3 && words[1] == "=") {
                const int part = Part(line, head);
                open->patterns[part] = {line,
                                        std::vector<std::string>(words.begin() + 2, words.end())};
            } else {
                const int part = Part(line, head);
                open->written[part].push_back(
                    {line, std::vector<std::string>(words.begin() + 1, words.end())});
            }
            continue;
        }
        if (head == "title") {
            m_score.title = text.substr(text.find("title") + 6);
        } else if (head == "tempo" && words.size() == 2) {
            tempo = std::atof(words[1].c_str());
        } else if (head == "meter" && words.size() == 2 &&
                   words[1].find('/') != std::string::npos) {
            m_score.meterTop = std::atoi(words[1].c_str());
            m_score.meterBottom = std::atoi(words[1].c_str() + words[1].find('/') + 1);
        } else if (head == "loop" && words.size() == 2) {
            m_score.loop = words[1] == "yes";
        } else if (head == "reverb" && words.size() == 2) {
            m_score.reverb = std::atof(words[1].c_str());
        } else if (head == "part" && words.size() >= 3) {
            ScorePart part;
            part.name = words[1];
            part.instrument = words[2];
            if (!IsInstrument(part.instrument)) {
                Fail(line, "unknown instrument: " + part.instrument);
            }
            for (size_t i = 3; i < words.size(); ++i) {
                if (words[i].rfind("vol=", 0) == 0) {
                    part.volume = std::atof(words[i].c_str() + 4);
                } else if (words[i].rfind("pan=", 0) == 0) {
                    part.pan = std::atoi(words[i].c_str() + 4);
                } else {
                    Fail(line, "unknown part option: " + words[i]);
                }
            }
            m_score.parts.push_back(part);
        } else if (head == "section" && words.size() == 2) {
            sections.emplace_back();
            open = &sections.back();
            open->name = words[1];
            open->line = line;
        } else if (head == "form") {
            for (size_t i = 1; i < words.size(); ++i) {
                // Several form lines join into one, each name keeping its line for the error
                // message.
                form.emplace_back(line, words[i]);
            }
        } else {
            Fail(line, "not understood: " + text);
        }
    }
    if (m_score.meterTop <= 0 || m_score.meterBottom <= 0 || tempo <= 0 || m_score.parts.empty() ||
        form.empty()) {
        masterdata::Fail(m_path, "a score needs a meter, a tempo, parts and a form");
    }
    double at = 0;
    for (const auto& [formLine, name] : form) {
        const Section* section = nullptr;
        // The search runs to the end, so of two sections with the same name the later one counts.
        for (const Section& s : sections) {
            if (s.name == name) {
                section = &s;
            }
        }
        if (section == nullptr) {
            Fail(formLine, "no such section: " + name);
        }
        // Dividing by 40 and not 20 makes the velocity factor the square root of the amplitude
        // ratio: -12 dB is a ratio of about 0.25 and scales velocities by about 0.5.
        const double velocityScale = std::pow(10.0, section->level / 40.0);
        const double sectionTempo = section->tempo > 0 ? section->tempo : tempo;
        // Only a change of tempo is recorded. Each section has at least one bar, so the positions
        // rise strictly, as Seconds needs, and the first entry stands at 0.
        if (m_score.tempos.empty() || m_score.tempos.back().perMinute != sectionTempo) {
            m_score.tempos.push_back({at, sectionTempo});
        }
        // The chord lines set the number of bars; without them the first written part does, and
        // every other one must match.
        int bars = section->chordBars;
        for (const auto& entry : section->written) {
            const int written = WriteNotes(*section, entry.first, at, velocityScale);
            if (bars == 0) {
                bars = written;
            } else if (written != bars) {
                Fail(entry.second.front().line,
                     "part " + m_score.parts[entry.first].name + " has " + std::to_string(written) +
                         " bars in section " + name + ", not " + std::to_string(bars));
            }
        }
        // Patterns give no length of their own, so a section with nothing but a drum pattern ends
        // here too.
        if (bars == 0) {
            Fail(section->line, "section " + name + " has no bars");
        }
        // Comes after the written parts because drum patterns need the number of bars found there.
        for (const auto& entry : section->patterns) {
            PlayPattern(*section, entry.first, entry.second, at, bars, velocityScale);
        }
        at += bars * BarLength();
    }
    m_score.length = at;
    // Notes arrive section by section and part by part. The stable sort puts them in time order
    // and leaves those that start together in the order they were added.
    std::stable_sort(m_score.notes.begin(), m_score.notes.end(),
                     [](const ScoreNote& a, const ScoreNote& b) { return a.start < b.start; });
    return m_score;
}

} // namespace

Score ReadScore(const std::string& path)
{
    return Reader(path).Read();
}

} // namespace sound
