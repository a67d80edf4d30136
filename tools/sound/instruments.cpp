// The synthesiser's instruments, the performance of a score and its MIDI file.
#include "tools/sound/instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/sound/midi_file.h"

namespace sound {

namespace {

// Plays a score with a fixed table of synthetic instruments and also writes it out as a MIDI file.
// RenderScore looks up each note's instrument, passes the note to the voice function for its kind,
// and that function adds its samples into one shared buffer from the note's start on; the finished
// mix is then filtered, reverberated and levelled. One noise source serves the timing, the
// velocities and the noisy voices in turn, so an extra draw or a reordered note alters what
// follows. ScoreMidi works from the same score but takes just the program numbers from the table.
enum VoiceKind { SUBTRACTIVE, PARTIALS, BELL, DRUMS, TIMPANI };

/// How an instrument is made. Subtractive voices mix band-limited oscillators into a low-pass
/// filter with its own envelope; partial voices sum decaying harmonics (struck and plucked
/// strings); bells are two-operator FM.
struct Instrument {
    // The name is more than a label: Partials compares it with "organ" and "piano" to choose their
    // special treatment, so renaming those rows changes their sound.
    const char* name;
    int program; ///< General MIDI, -1 the drum kit
    VoiceKind kind;
    // For bells, saw holds the modulator's frequency as a multiple of the note's.
    double saw, square, sine, noise; ///< oscillator mix (partial voices: brightness in saw)
    double detune;                   ///< cents between the three oscillators, 0 for one
    // For bells this is the decay time constant in seconds, which also sets how long they ring.
    double cutoff;                   ///< Hz at middle C (partials: decay of the lowest partial, s)
    // For bells this is the modulation index, the depth of the FM.
    double filterEnv;                ///< how far the filter opens at the attack, times the cutoff
    double filterDecay;              ///< seconds
    // In seconds, except sustain, which is a level. Subtractive voices use all four and partial
    // voices just attack and release; bells, timpani and drums have their envelopes in their
    // functions, so editing these columns there does nothing.
    double attack, decay, sustain, release;
    double vibrato; ///< semitones
    double formant; ///< Hz of a vowel band (0 none)
    double gain;    ///< loudness of the instrument against the others
};

// clang-format off
const Instrument kInstruments[] = {
    // name        prog kind         saw  sq   sine noise det cutoff fEnv fDec  att   dec  sus  rel   vib  form  gain
    {"trumpet",    56, SUBTRACTIVE, 1.0, 0.0, 0.0, 0.02, 0, 900,  2.5, 0.25, 0.030, 0.3, 0.80, 0.08, 0.15, 0,   0.55},
    {"trombone",   57, SUBTRACTIVE, 1.0, 0.0, 0.0, 0.02, 0, 550,  2.0, 0.30, 0.045, 0.3, 0.85, 0.10, 0.10, 0,   0.55},
    {"horn",       60, SUBTRACTIVE, 0.7, 0.0, 0.3, 0.01, 4, 480,  1.4, 0.40, 0.060, 0.4, 0.85, 0.15, 0.08, 0,   0.60},
    {"tuba",       58, SUBTRACTIVE, 0.6, 0.0, 0.4, 0.01, 0, 320,  1.5, 0.20, 0.035, 0.3, 0.80, 0.10, 0.05, 0,   0.75},
    {"brass",      61, SUBTRACTIVE, 1.0, 0.0, 0.0, 0.02, 9, 750,  2.0, 0.35, 0.050, 0.4, 0.80, 0.12, 0.10, 0,   0.45},
    {"strings",    48, SUBTRACTIVE, 1.0, 0.0, 0.0, 0.00, 11, 2400, 0.3, 0.30, 0.180, 0.5, 0.90, 0.35, 0.14, 0,   0.35},
    {"violin",     40, SUBTRACTIVE, 1.0, 0.0, 0.0, 0.01, 5, 3200, 0.4, 0.20, 0.080, 0.4, 0.90, 0.25, 0.22, 0,   0.40},
    {"cello",      42, SUBTRACTIVE, 1.0, 0.0, 0.0, 0.01, 5, 1400, 0.5, 0.25, 0.090, 0.4, 0.90, 0.25, 0.16, 0,   0.50},
    {"flute",      73, SUBTRACTIVE, 0.0, 0.0, 1.0, 0.06, 0, 3000, 0.0, 0.10, 0.060, 0.3, 0.90, 0.10, 0.20, 0,   0.60},
    {"piccolo",    72, SUBTRACTIVE, 0.0, 0.0, 1.0, 0.05, 0, 4000, 0.0, 0.10, 0.030, 0.3, 0.90, 0.06, 0.15, 0,   0.45},
    {"clarinet",   71, SUBTRACTIVE, 0.0, 1.0, 0.3, 0.02, 0, 1500, 0.6, 0.20, 0.040, 0.3, 0.90, 0.08, 0.06, 0,   0.45},
    {"oboe",       68, SUBTRACTIVE, 0.5, 0.5, 0.0, 0.02, 0, 1900, 0.5, 0.20, 0.040, 0.3, 0.90, 0.08, 0.12, 1400, 0.40},
    {"bassoon",    70, SUBTRACTIVE, 0.6, 0.4, 0.0, 0.02, 0, 800,  0.6, 0.20, 0.040, 0.3, 0.90, 0.08, 0.06, 500, 0.55},
    {"accordion",  21, SUBTRACTIVE, 0.3, 0.7, 0.0, 0.00, 14, 2200, 0.2, 0.20, 0.030, 0.3, 0.95, 0.06, 0.00, 0,   0.35},
    {"organ",      19, PARTIALS,    0.0, 0.0, 1.0, 0.00, 0, 0,    0.0, 0.00, 0.020, 0.1, 1.00, 0.08, 0.00, 0,   0.40},
    {"choir",      52, SUBTRACTIVE, 1.0, 0.0, 0.0, 0.01, 13, 2000, 0.0, 0.20, 0.250, 0.5, 0.90, 0.40, 0.18, 800, 0.45},
    {"piano",       0, PARTIALS,    0.8, 0.0, 0.0, 0.00, 0, 2.2,  0.0, 0.00, 0.002, 0.0, 0.00, 0.25, 0.00, 0,   0.55},
    {"harp",       46, PARTIALS,    0.6, 0.0, 0.0, 0.00, 0, 2.5,  0.0, 0.00, 0.003, 0.0, 0.00, 0.50, 0.00, 0,   0.55},
    {"guitar",     24, PARTIALS,    0.9, 0.0, 0.0, 0.00, 0, 1.6,  0.0, 0.00, 0.002, 0.0, 0.00, 0.20, 0.00, 0,   0.50},
    {"pizzicato",  45, PARTIALS,    0.5, 0.0, 0.0, 0.00, 0, 0.35, 0.0, 0.00, 0.003, 0.0, 0.00, 0.10, 0.00, 0,   0.60},
    {"bass",       32, PARTIALS,    0.5, 0.0, 0.0, 0.00, 0, 1.2,  0.0, 0.00, 0.004, 0.0, 0.00, 0.08, 0.00, 0,   0.85},
    {"celesta",     8, BELL,        3.0, 0.0, 0.0, 0.00, 0, 1.2,  1.5, 0.00, 0.002, 0.0, 0.00, 0.30, 0.00, 0,   0.35},
    {"glockenspiel", 9, BELL,       3.5, 0.0, 0.0, 0.00, 0, 1.6,  2.2, 0.00, 0.001, 0.0, 0.00, 0.40, 0.00, 0,   0.30},
    {"bells",      14, BELL,        1.41, 0.0, 0.0, 0.00, 0, 3.5, 3.0, 0.00, 0.001, 0.0, 0.00, 0.80, 0.00, 0,   0.35},
    {"timpani",    47, TIMPANI,     0.0, 0.0, 0.0, 0.00, 0, 1.4,  0.0, 0.00, 0.002, 0.0, 0.00, 0.30, 0.00, 0,   0.90},
    {"drums",      -1, DRUMS,       0.0, 0.0, 0.0, 0.00, 0, 0,    0.0, 0.00, 0.000, 0.0, 0.00, 0.00, 0.00, 0,   0.70},
};
// clang-format on

const Instrument* Find(const std::string& name)
{
    // The match is exact, case included. The result points into the constant table, so callers may
    // keep it.
    for (const Instrument& instrument : kInstruments) {
        if (name == instrument.name) {
            return &instrument;
        }
    }
    return nullptr;
}

/// The band-limited step correction of a saw or square edge (polyBLEP).
double Blep(double t, double dt)
{
    // Both the phase and the step are in cycles, with the edge at phase 0. The correction reaches
    // one sample to either side: at phase 0 it is -1, which lifts the saw from -1 to 0, the middle
    // of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// A phase with band-limited saw and square readings of it.
struct Oscillator {
    double phase = 0;
    double Saw(double dt) const { return 2.0 * phase - 1.0 - Blep(phase, dt); }
    double Square(double dt) const
    {
        // A square has two edges a cycle. The rising one is at phase 0; shifting the phase by half
        // a cycle brings the falling one to 0, where it takes the opposite sign.
        return (phase < 0.5 ? 1.0 : -1.0) + Blep(phase, dt) - Blep(std::fmod(phase + 0.5, 1.0), dt);
    }
    double Sine() const { return std::sin(2 * kPi * phase); }
    void Advance(double dt)
    {
        phase += dt;
        // One subtraction is enough as long as the step is below a full cycle. Saw and Blep rely
        // on the phase staying within 0 to 1.
        if (phase >= 1) {
            phase -= 1;
        }
    }
};

/// A sine made by rotation: one multiply-add pair a sample, its amplitude decaying by @p fall.
struct Partial {
    // re and im are the current point on the circle; cr and ci are the rotation for one sample,
    // already shrunk by the fall.
    double re, im, cr, ci;
    Partial(double frequency, double amplitude, double fall, double phase)
    {
        re = amplitude * std::cos(phase);
        im = amplitude * std::sin(phase);
        cr = fall * std::cos(2 * kPi * frequency / kRate);
        ci = fall * std::sin(2 * kPi * frequency / kRate);
    }
    double Step()
    {
        // The new real part waits in r because the imaginary part still needs the old one.
        const double r = re * cr - im * ci;
        im = re * ci + im * cr;
        re = r;
        return im;
    }
};

/// 1, falling to 0 over the last 10 ms of @p count samples, so that no voice ends with a click.
double EndFade(size_t i, size_t count)
{
    // The index must be below the count, as the subtraction is unsigned. The last sample gets 1 /
    // 220.5, about 0.005.
    const double left = static_cast<double>(count - i) / (0.01 * kRate);
    return left < 1 ? left : 1.0;
}

// Rises in a straight line, then settles exponentially from 1 to the sustain level. After the note
// is let go the release multiplies whatever the level is, so a short note fades from where it
// stands instead of jumping.
double Envelope(const Instrument& in, double t, double held)
{
    double level;
    if (t < in.attack) {
        level = t / in.attack;
    } else {
        level =
            in.sustain + (1 - in.sustain) * std::exp(-(t - in.attack) / std::max(0.01, in.decay));
    }
    if (t > held) {
        level *= std::exp(-(t - held) / std::max(0.005, in.release / 4));
    }
    return level;
}

// The signal runs from the oscillators through added noise, the low-pass filter and the optional
// vowel bands to the envelope. The envelope also steers the cutoff, so a note darkens as it dies.
void Subtractive(const Instrument& in, double frequency, double amplitude, double velocity,
                 double held, Noise& noise, Buffer& out, size_t at)
{
    // Envelope releases with a time constant of a quarter of the release, so twice the release is
    // eight constants: the level is down to about 0.0003 when the loop stops.
    const size_t count = static_cast<size_t>((held + 2 * in.release) * kRate);
    Oscillator osc[3];
    for (Oscillator& o : osc) {
        // Random starting phases keep detuned oscillators from starting in step. All three are
        // drawn even for a single voice, so the detune setting does not shift the noise sequence.
        o.phase = noise.Unit();
    }
    Svf filter(Svf::LOWPASS);
    Svf vowel(Svf::BANDPASS);
    Svf vowel2(Svf::BANDPASS);
    const int voices = in.detune > 0 ? 3 : 1;
    // Louder notes are brighter: velocity 0.5 scales the cutoff by 0.85, velocity 1 by 1.15.
    const double brightness = 0.55 + 0.6 * velocity;
    // The filter follows the key at half rate: an octave up raises the cutoff by 1.41, not 2.
    const double keyFactor = std::pow(frequency / 261.6, 0.5);
    const double vibRate = 5.2 + noise.Unit();
    for (size_t i = 0; i < count && at + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato grows in after the attack, as a player's does.
        const double vibAmount = in.vibrato * std::min(1.0, std::max(0.0, (t - 0.2) / 0.4));
        const double f =
            frequency * std::pow(2.0, vibAmount * std::sin(2 * kPi * vibRate * t) / 12.0);
        double s = 0;
        for (int v = 0; v < voices; ++v) {
            // The outer voices lie to either side of the pitch: strings with 11 play at -11, 0 and
            // +11 cents.
            const double cents = voices == 1 ? 0 : (v - 1) * in.detune;
            const double dt = f * std::pow(2.0, cents / 1200.0) / kRate;
            s += in.saw * osc[v].Saw(dt) + in.square * osc[v].Square(dt) + in.sine * osc[v].Sine();
            osc[v].Advance(dt);
        }
        s /= voices;
        // The noise is doubled for the first 80 ms, to mark the onset of the note.
        s += in.noise * noise.White() * (t < 0.08 ? 2.0 : 1.0);
        const double env = Envelope(in, t, held);
        // The opening rises with the attack and then falls back to 1. For the trumpet it peaks at
        // 30 ms at about 1 + 2.5 * 0.89 = 3.2 times the cutoff.
        const double open = 1 + in.filterEnv * std::exp(-t / std::max(0.01, in.filterDecay)) *
                                    (t < in.attack ? t / in.attack : 1);
        const double cutoff = in.cutoff * keyFactor * brightness * open * (0.6 + 0.4 * env);
        double y = filter.Step(static_cast<float>(s), cutoff, 0.8);
        // Both bands listen to the filtered signal, the second 1.6 times higher: 800 and 1280 Hz
        // for the choir.
        if (in.formant > 0) {
            y = 0.5 * y + 1.6 * vowel.Step(static_cast<float>(y), in.formant, 2.5) +
                0.8 * vowel2.Step(static_cast<float>(y), in.formant * 1.6, 3.0);
        }
        out[at + i] += static_cast<float>(y * env * amplitude * EndFade(i, count));
    }
}

// Builds the note from up to 24 decaying sines, or six steady ones for the organ, and lets the
// Partial objects carry the decay. The envelope here adds just the attack and the damping after
// release.
void Partials(const Instrument& in, double frequency, double amplitude, double velocity,
              double held, Buffer& out, size_t at)
{
    const bool organ = std::string(in.name) == "organ";
    // The time constant of the damping once the key is let go: about 0.1 s for the piano, 0.02 s
    // for the organ.
    const double damp = organ ? in.release / 4 : 0.02 + in.release / 3;
    // Eight damping constants after release leave next to nothing. Strings also stop at four times
    // their decay: a piano note held for 1 s runs about 1.8 s, and no piano note runs beyond 8.8
    // s. The organ has no such limit, as its partials do not fade.
    const double ring = std::min(held + 8 * damp, organ ? 1e9 : in.cutoff * 4);
    const size_t count = static_cast<size_t>(ring * kRate);
    std::vector<Partial> partials;
    // Struck and plucked strings are slightly stretched; low notes ring longer.
    const double stretch = std::string(in.name) == "piano" ? 0.0004 : 0.0001;
    // An octave below middle C the decay is 1.27 times longer: the piano's 2.2 s becomes about 2.8
    // s.
    const double tau1 = in.cutoff * std::pow(261.6 / frequency, 0.35);
    for (int n = 1; n <= 24; ++n) {
        // The organ takes the harmonics 1, 2, 3, 4, 6 and 8. The others are stretched: the piano's
        // tenth partial lies at about 10.2 times the fundamental.
        const double fn = organ ? frequency * (n == 1   ? 1
                                               : n == 2 ? 2
                                               : n == 3 ? 3
                                               : n == 4 ? 4
                                               : n == 5 ? 6
                                                        : 8)
                                : frequency * n * std::sqrt(1 + stretch * n * n);
        // Partials near half the sample rate would fold back as false tones. The frequencies rise
        // with n, so the loop can end at the first one too high: a note at 2093 Hz keeps four. The
        // second test keeps n within the six drawbar levels.
        if (fn > kRate * 0.45 || (organ && n > 6)) {
            break;
        }
        double a;
        double tau;
        if (organ) {
            static const double kDrawbars[6] = {1.0, 0.7, 0.45, 0.35, 0.2, 0.15};
            a = kDrawbars[n - 1];
            tau = 1e9;
        } else {
            // Upper partials weaken less in bright instruments and loud notes: the piano's
            // exponent is about -1.9 when very soft and -1.18 at full velocity.
            a = std::pow(static_cast<double>(n), -(1.9 - in.saw * velocity * 0.9));
            // Higher partials die sooner, the fourth about 2.6 times as fast as the first.
            tau = tau1 / std::pow(static_cast<double>(n), 0.7);
        }
        // The fall is the decay spread over single samples. Phase 0 starts each sine from zero,
        // which avoids a click.
        partials.emplace_back(fn, a, std::exp(-1.0 / (tau * kRate)), 0.0);
    }
    for (size_t i = 0; i < count && at + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double s = 0;
        for (Partial& p : partials) {
            s += p.Step();
        }
        double env = t < in.attack ? t / in.attack : 1.0;
        if (t > held) {
            env *= std::exp(-(t - held) / damp);
        }
        out[at + i] += static_cast<float>(s * env * amplitude * EndFade(i, count));
    }
}

void Bell(const Instrument& in, double frequency, double amplitude, double velocity, Buffer& out,
          size_t at)
{
    const double ring = in.cutoff * 5;
    const size_t count = static_cast<size_t>(ring * kRate);
    // A ratio that is not a whole number, such as 1.41, gives partials that are not harmonics of
    // the note, hence the metallic sound.
    const double ratio = in.saw;
    for (size_t i = 0; i < count && at + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::exp(-t / in.cutoff) * std::min(1.0, t / 0.001);
        // The index fades more than three times faster than the tone, so the bright strike gives
        // way to a nearly pure sine.
        const double index = in.filterEnv * (0.5 + velocity) * std::exp(-t / (in.cutoff * 0.3));
        const double s =
            std::sin(2 * kPi * frequency * t + index * std::sin(2 * kPi * frequency * ratio * t));
        out[at + i] += static_cast<float>(s * env * amplitude * EndFade(i, count));
    }
}

// Sums four modes that are not harmonics, each dying sooner than the one below: the time constants
// run from 0.9 s down to 0.225 s. The held length plays no part.
void Timpani(double frequency, double amplitude, Noise& noise, Buffer& out, size_t at)
{
    const size_t count = static_cast<size_t>(4.0 * kRate);
    const double ratios[4] = {1.0, 1.5, 1.98, 2.44};
    const double levels[4] = {1.0, 0.5, 0.3, 0.15};
    Svf thump(Svf::LOWPASS);
    for (size_t i = 0; i < count && at + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double glide = 1 + 0.04 * std::exp(-t / 0.05);
        double s = 0;
        for (int k = 0; k < 4; ++k) {
            s += levels[k] * std::sin(2 * kPi * frequency * ratios[k] * glide * t) *
                 std::exp(-t * (1.0 + k) / 0.9);
        }
        s += 0.8 * thump.Step(noise.White(), 300, 0.7) * std::exp(-t / 0.03);
        out[at + i] +=
            static_cast<float>(s * amplitude * std::min(1.0, t / 0.002) * EndFade(i, count));
    }
}

// The key picks the sound, not a pitch, following the General MIDI percussion numbers; keys
// without a case of their own become toms. The three filters serve whichever case runs, and since
// the key is fixed for the call, their state is not mixed between sounds.
void Drum(int key, double amplitude, Noise& noise, Buffer& out, size_t at)
{
    Svf a(Svf::BANDPASS);
    Svf b(Svf::HIGHPASS);
    Svf c(Svf::LOWPASS);
    // The length has to outlast the slowest decay of the sound: the crash falls with 0.8 s and
    // gets 5 s, while the toms' 0.25 s fit into 1.2 s.
    double length = 1.2;
    if (key == 49 || key == 57) {
        length = 5.0;
    } else if (key == 51 || key == 46) {
        length = 2.5;
    }
    const size_t count = static_cast<size_t>(length * kRate);
    double phase = 0;
    for (size_t i = 0; i < count && at + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double s = 0;
        switch (key) {
        case 35:
        case 36: { // bass drum: a falling sine with a felt beater's click
            // The phase is summed up because the frequency moves, from 135 Hz at the stroke
            // towards 45 Hz.
            phase += (45 + 90 * std::exp(-t / 0.03)) / kRate;
            s = std::sin(2 * kPi * phase) * std::exp(-t / 0.22) * 1.3 +
                a.Step(noise.White(), 1200, 0.8) * std::exp(-t / 0.004) * 0.6;
            break;
        }
        case 37: // side stick
            s = a.Step(noise.White(), 1800, 2.0) * std::exp(-t / 0.012) * 2.0;
            break;
        case 38:
        case 40: { // snare: the head's tone and the wires' hiss
            phase += (185 + 30 * std::exp(-t / 0.01)) / kRate;
            s = std::sin(2 * kPi * phase) * std::exp(-t / 0.05) * 0.6 +
                c.Step(b.Step(noise.White(), 1500, 0.7), 7000, 0.7) * std::exp(-t / 0.12) * 0.6;
            break;
        }
        case 42:
        case 44: // closed hi-hat
            s = b.Step(noise.White(), 7000, 0.8) * std::exp(-t / 0.03) * 0.45;
            break;
        case 46: // open hi-hat
            s = b.Step(noise.White(), 6500, 0.8) * std::exp(-t / 0.22) * 0.5;
            break;
        case 49:
        case 57: // crash: bright noise that shimmers away
            s = c.Step(b.Step(noise.White(), 4000, 0.6), 9000, 0.6) * std::exp(-t / 0.8) * 0.5 *
                (1 + 0.3 * std::sin(2 * kPi * 7 * t));
            break;
        case 51: // ride: a ping over a wash
            s = b.Step(noise.White(), 6000, 0.7) * std::exp(-t / 0.4) * 0.2 +
                std::sin(2 * kPi * 3200 * t + 2 * std::sin(2 * kPi * 4650 * t)) *
                    std::exp(-t / 0.3) * 0.15;
            break;
        default: { // toms
            // Keys up to 43 give the low tom, 44 to 47 the middle one and the rest the high one,
            // so far as they reach this case.
            const double f = key <= 43 ? 95 : key <= 47 ? 130 : 170;
            phase += f * (1 + 0.3 * std::exp(-t / 0.04)) / kRate;
            s = std::sin(2 * kPi * phase) * std::exp(-t / 0.25) +
                a.Step(noise.White(), 600, 0.8) * std::exp(-t / 0.02) * 0.4;
            break;
        }
        }
        out[at + i] += static_cast<float>(s * amplitude * EndFade(i, count));
    }
}

} // namespace

// RenderScore dereferences the looked-up instrument directly, so every part's name must pass this
// test first.
bool IsInstrument(const std::string& name)
{
    return Find(name) != nullptr;
}

// An unknown name gives program 0, the same as the piano. The drum kit gives -1, which ScoreMidi
// takes as its sign for the percussion channel.
int MidiProgram(const std::string& name)
{
    const Instrument* instrument = Find(name);
    return instrument != nullptr ? instrument->program : 0;
}

Buffer RenderScore(const Score& score)
{
    const double length = score.Seconds(score.length);
    const double tail = 4.0;
    Buffer out(static_cast<size_t>((length + tail) * kRate), 0.0f);
    // The fixed seed makes the same score render to the same samples each time.
    Noise noise(0x5eed);
    for (const ScoreNote& note : score.notes) {
        const ScorePart& part = score.parts[static_cast<size_t>(note.part)];
        const Instrument& in = *Find(part.instrument);
        // A player is never exactly on the grid: a few milliseconds early or late, a little
        // louder or softer.
        const double start =
            std::max(0.0, score.Seconds(note.start) + (noise.Unit() - 0.5) * 0.008);
        // Taking the difference of two score positions counts tempo changes inside the note. The
        // 10 ms taken off separate it from the next one, and very short notes still get 30 ms.
        const double held = std::max(0.03, score.Seconds(note.start + note.length) -
                                               score.Seconds(note.start) - 0.01);
        // The random factor lies between 0.94 and 1.06: velocity 100 becomes 0.74 to 0.83. The
        // lower bound keeps the quietest notes above silence.
        const double velocity =
            std::clamp(note.velocity / 127.0 * (0.94 + 0.12 * noise.Unit()), 0.05, 1.0);
        // The power widens the dynamics: velocity 0.5 gives about 0.38 of full amplitude. The
        // part's volume is in decibels on top.
        const double amplitude =
            in.gain * std::pow(velocity, 1.4) * std::pow(10.0, part.volume / 20.0);
        const size_t at = static_cast<size_t>(start * kRate);
        const double frequency = KeyFrequency(note.key);
        switch (in.kind) {
        case SUBTRACTIVE:
            Subtractive(in, frequency, amplitude, velocity, held, noise, out, at);
            break;
        case PARTIALS:
            Partials(in, frequency, amplitude, velocity, held, out, at);
            break;
        case BELL:
            Bell(in, frequency, amplitude, velocity, out, at);
            break;
        case TIMPANI:
            Timpani(frequency, amplitude, noise, out, at);
            break;
        case DRUMS:
            Drum(note.key, amplitude, noise, out, at);
            break;
        }
    }
    HighPass(out, 20);
    Reverb(out, static_cast<float>(score.reverb), 1.3f);
    const size_t end = static_cast<size_t>(length * kRate);
    // The folding comes after the reverberation so that its tail wraps too, and before the cut
    // that discards the tail. The modulo handles pieces shorter than the tail: with 3 s of music,
    // the sample at 6.5 s lands at 0.5 s.
    if (score.loop) {
        // What still rings at the end sounds again over the start when the piece comes round.
        for (size_t i = end; i < out.size(); ++i) {
            out[(i - end) % end] += out[i];
        }
        out.resize(end);
    } else {
        FadeEnds(out, 1.5);
    }
    // Levelling waits until the tail has been folded in, since the sums there can raise the peak.
    // The final peak is -1 dB, about 0.89 of full scale.
    Drive(out, 0.4);
    Normalize(out, -1.0);
    return out;
}

std::string ScoreMidi(const Score& score)
{
    const int division = 480;
    auto tick = [&](double quarters) {
        return static_cast<uint32_t>(std::lround(quarters * division));
    };
    std::vector<MidiTrack> tracks(1);
    // This reference points into the vector, and adding a track may move its elements, so every
    // conductor event has to be written before the first part is pushed.
    MidiTrack& conductor = tracks[0];
    conductor.Name(score.title);
    // MIDI stores the lower number of the meter as a power of two: 4 is written as 2 and 8 as 3.
    int power = 0;
    while ((1 << power) < score.meterBottom) {
        ++power;
    }
    conductor.TimeSignature(0, score.meterTop, power);
    for (const ScoreTempo& tempo : score.tempos) {
        conductor.Tempo(tick(tempo.at), tempo.perMinute);
    }
    int nextChannel = 0;
    for (size_t p = 0; p < score.parts.size(); ++p) {
        const ScorePart& part = score.parts[p];
        const int program = MidiProgram(part.instrument);
        // Channel 9, counted from 0, is the percussion channel of General MIDI. Drum parts share
        // it, and the other parts step over it from 8 to 10.
        int channel = 9;
        if (program >= 0) {
            channel = nextChannel++;
            if (channel == 9) {
                channel = nextChannel++;
            }
        }
        MidiTrack track;
        track.Name(part.name);
        if (program >= 0) {
            track.Program(0, channel, program);
        }
        // A part at 0 dB gets 100, which leaves room for louder ones; -6 dB gives 50.
        const int volume = std::clamp(
            static_cast<int>(std::lround(100 * std::pow(10.0, part.volume / 20.0))), 1, 127);
        // Controllers 7, 10 and 91 are the standard ones for volume, pan and reverb depth.
        track.Controller(0, channel, 7, volume);
        track.Controller(0, channel, 10, std::clamp(part.pan, 0, 127));
        track.Controller(0, channel, 91, std::clamp(static_cast<int>(score.reverb * 127), 0, 127));
        for (const ScoreNote& note : score.notes) {
            if (note.part != static_cast<int>(p)) {
                continue;
            }
            const uint32_t on = tick(note.start);
            // Melodic notes end six ticks early, so a repeated key is let go before it is struck
            // again: a quarter note at position 2 runs from tick 960 to 1434. A drum hit of zero
            // length still gets one tick.
            const uint32_t off =
                std::max(on + 1, tick(note.start + note.length) - (program >= 0 ? 6 : 0));
            track.Note(on, off - on, channel, std::clamp(note.key, 0, 127), note.velocity);
        }
        tracks.push_back(track);
    }
    return MidiFile(tracks, division);
}

} // namespace sound
