/// @file
/// Sound files for the sound tests, written with the sound tool's own writers: good WAVE and
/// MIDI files, and tables of damaged ones that every reader must refuse.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "tools/sound/midi_file.h"
#include "tools/sound/wave_file.h"

namespace wgtest {

/// A mono 16-bit tone of @p seconds at 22050 Hz.
inline std::string ToneWave(double seconds, double frequency = 440.0)
{
    const int rate = 22050;
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.3f * static_cast<float>(std::sin(6.283185307 * frequency * i / rate));
    }
    return sound::WaveFile(samples, 1, rate);
}

/// A short tune of two tracks.
inline std::string TuneMidi()
{
    std::vector<sound::MidiTrack> tracks(2);
    tracks[0].Tempo(0, 120);
    tracks[0].TimeSignature(0, 4, 2);
    tracks[1].Program(0, 0, 56);
    const int keys[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) {
        tracks[1].Note(static_cast<uint32_t>(i * 96), 90, 0, keys[i], 100);
    }
    return sound::MidiFile(tracks, 96);
}

struct DamagedFile {
    const char* name; ///< what is wrong with it
    std::string bytes;
};

inline void PutLe32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

inline void PutBe32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * (3 - i)) & 0xFF);
    }
}

/// The sub-format GUID of PCM samples in an extensible block.
inline constexpr char kPcmSubFormat[16] = {'\x01', 0, 0, 0, 0, 0, '\x10', 0,
                                           '\x80', 0, 0, '\xAA', 0, '\x38', '\x9B', '\x71'};

/// A mono 16-bit WAVE with a 40-byte extensible format block (extension size 22 at byte 36,
/// sub-format GUID at 44) of the sub-format @p subFormat, and 8 bytes of samples.
inline std::string ExtensibleWave(const char* subFormat)
{
    std::string format = sound::PcmFormat(1, 22050, 16);
    format[0] = '\xFE', format[1] = '\xFF';
    format += std::string("\x16\0", 2);         // 22 bytes follow
    format += std::string("\x10\0", 2);         // valid bits
    format += std::string("\x04\0\0\0", 4);     // the centre speaker
    format += std::string(subFormat, 16);
    return sound::WaveImage(format, sound::RiffChunk("data", std::string(8, 'x')));
}

/// WAVE files that must be refused; the good file has "fmt " at 12, its block at 20 (16 bytes)
/// and "data" at 36.
inline std::vector<DamagedFile> DamagedWaves()
{
    const std::string good = ToneWave(0.1);
    std::vector<DamagedFile> files;
    auto with = [&](const char* name, size_t at, uint32_t value) {
        std::string bytes = good;
        PutLe32(bytes, at, value);
        files.push_back({name, bytes});
    };
    files.push_back({"empty file", ""});
    files.push_back({"cut inside the RIFF header", good.substr(0, 10)});
    files.push_back({"cut inside the format block", good.substr(0, 30)});
    files.push_back({"cut before the data chunk", good.substr(0, 36)});
    files.push_back({"data chunk header cut", good.substr(0, 40)});
    files.push_back({"data chunk without a whole frame", good.substr(0, 45)});
    with("no RIFF tag", 0, 0x46464952u ^ 0x20202020u);
    with("no WAVE form", 8, 0x45564157u ^ 0x20202020u);
    with("format size 0", 16, 0);
    with("format size 14 (below a PCM block)", 16, 14);
    with("format size beyond the file", 16, 0x7FFFFFF0u);
    with("format size 0xFFFFFFFF", 16, 0xFFFFFFFFu);
    with("compressed format tag", 20, 0x00010002u);
    with("no channels", 20, 0x00000001u);
    with("sample rate 0", 24, 0);
    with("sample rate of 4 GHz", 24, 0xFFFFFFFFu);
    with("block align not channels x bytes", 32, 0x00100003u);
    with("24 bytes per frame at 8 bits", 32, 0x00080018u);
    {
        // An unknown chunk whose size brings the walk back to where it started.
        std::string bytes = good;
        bytes.replace(36, 4, "junk");
        PutLe32(bytes, 40, 0xFFFFFFF8u);
        files.push_back({"chunk size that wraps the offset", bytes});
    }
    {
        // A chunk before "data" whose size runs past the end of the file.
        std::string bytes = good.substr(0, 36) + sound::RiffChunk("LIST", "INFOabcd");
        PutLe32(bytes, 40, 0xFFFFFFF0u);
        bytes += good.substr(36);
        files.push_back({"LIST chunk larger than the file", bytes});
    }
    files.push_back({"no data chunk", good.substr(0, 36) + sound::RiffChunk("LIST", "INFO")});
    {
        // An extensible block whose extension size runs past its chunk.
        std::string bytes = ExtensibleWave(kPcmSubFormat);
        bytes[36] = '\xFF', bytes[37] = '\xFF';
        files.push_back({"extensible block with an extension size past its chunk", bytes});
        bytes = ExtensibleWave(kPcmSubFormat);
        bytes[36] = 20;
        files.push_back({"extensible block with an extension size of 20", bytes});
        std::string floats(kPcmSubFormat, sizeof kPcmSubFormat);
        floats[0] = 3; // IEEE floats
        files.push_back({"extensible block of float samples", ExtensibleWave(floats.data())});
    }
    {
        // A plain block of 18 bytes whose extension size claims more.
        std::string format = sound::PcmFormat(1, 22050, 16) + std::string("\x0A\0", 2);
        files.push_back({"PCM block with an extension past its chunk",
                         sound::WaveImage(format, sound::RiffChunk("data", std::string(8, 'x')))});
    }
    return files;
}

/// MIDI files that must be refused: the good file is TuneMidi (header at 0, tracks from 14).
inline std::vector<DamagedFile> DamagedMidis()
{
    const std::string good = TuneMidi();
    const size_t track2 = 14 + 8 + (static_cast<uint8_t>(good[20]) << 8 | static_cast<uint8_t>(good[21]));
    std::vector<DamagedFile> files;
    auto with = [&](const char* name, size_t at, uint32_t value) {
        std::string bytes = good;
        PutBe32(bytes, at, value);
        files.push_back({name, bytes});
    };
    auto withByte = [&](const char* name, size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        files.push_back({name, bytes});
    };
    files.push_back({"empty file", ""});
    files.push_back({"cut inside the header", good.substr(0, 10)});
    files.push_back({"cut inside the first track", good.substr(0, 20)});
    files.push_back({"cut inside the last track", good.substr(0, good.size() - 3)});
    files.push_back({"one track short", good.substr(0, track2)});
    with("no MThd tag", 0, 0x4D546864u ^ 0x20202020u);
    with("header size 0", 4, 0);
    with("header size beyond the file", 4, 0x7FFFFFFFu);
    with("format 3", 8, 0x00030002u);
    with("format 0 with two tracks", 8, 0x00000002u);
    with("no tracks", 8, 0x00010000u);
    with("division 0", 10, 0x00020000u);
    with("track size beyond the file", 18, 0x7FFFFFFFu);
    with("track size 0xFFFFFFFF", 18, 0xFFFFFFFFu);
    with("second track size one byte long", track2 + 4,
         static_cast<uint32_t>(good.size() - track2 - 8 + 1));
    withByte("data byte with its top bit set", good.size() - 6, static_cast<char>(0x90));
    withByte("running status with no status", track2 + 8 + 1, 0x40);
    {
        // A meta event whose length runs past the end of its track.
        std::string bytes = good;
        bytes[track2 + 8 + 3] = 0x7F;
        bytes[track2 + 8] = 0;
        bytes[track2 + 8 + 1] = static_cast<char>(0xFF);
        bytes[track2 + 8 + 2] = 0x01;
        files.push_back({"meta event longer than its track", bytes});
    }
    {
        // A delta time of five continuation bytes.
        std::string bytes = good;
        for (int i = 0; i < 5; ++i) {
            bytes[track2 + 8 + i] = static_cast<char>(0x81);
        }
        files.push_back({"delta time of five bytes", bytes});
    }
    {
        // A system-exclusive message whose length runs past the end of its track.
        std::string bytes = good;
        bytes[track2 + 8 + 1] = static_cast<char>(0xF0);
        bytes[track2 + 8 + 2] = 0x7F;
        files.push_back({"system exclusive longer than its track", bytes});
    }
    // The last track ends inside its first event: a program change without its program.
    with("last track ending after a status byte", track2 + 4, 2);
    return files;
}

} // namespace wgtest
