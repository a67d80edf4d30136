/// @file
/// Standard MIDI files (format 1), written event by event. Header-only and free of Windows
/// headers, so that the tests build their fixtures with it too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace sound {

/// One timed event of a track: the tick and the message bytes (status first).
struct MidiEvent {
    uint32_t tick;
    std::string bytes;
    int order; ///< among events of one tick: note-offs (0) before the rest (1)
};

class MidiTrack {
public:
    void Tempo(uint32_t tick, double beatsPerMinute)
    {
        const uint32_t micros = static_cast<uint32_t>(60000000.0 / beatsPerMinute);
        Meta(tick, 0x51, std::string{static_cast<char>(micros >> 16), static_cast<char>(micros >> 8),
                                     static_cast<char>(micros)});
    }
    void TimeSignature(uint32_t tick, int numerator, int denominatorPower)
    {
        Meta(tick, 0x58, std::string{static_cast<char>(numerator), static_cast<char>(denominatorPower),
                                     24, 8});
    }
    void Name(const std::string& name) { Meta(0, 0x03, name); }
    void Program(uint32_t tick, int channel, int program)
    {
        Add(tick, 1, {static_cast<char>(0xC0 | channel), static_cast<char>(program)});
    }
    void Controller(uint32_t tick, int channel, int controller, int value)
    {
        Add(tick, 1, {static_cast<char>(0xB0 | channel), static_cast<char>(controller),
                      static_cast<char>(value)});
    }
    void Note(uint32_t tick, uint32_t length, int channel, int key, int velocity)
    {
        Add(tick, 1, {static_cast<char>(0x90 | channel), static_cast<char>(key),
                      static_cast<char>(velocity)});
        Add(tick + length, 0, {static_cast<char>(0x80 | channel), static_cast<char>(key), 64});
    }
    void Meta(uint32_t tick, int type, const std::string& data)
    {
        std::string bytes{static_cast<char>(0xFF), static_cast<char>(type)};
        bytes += VarLength(static_cast<uint32_t>(data.size())) + data;
        Add(tick, 1, bytes);
    }

    /// The "MTrk" chunk, events in time order, closed by the end-of-track event.
    std::string Chunk() const
    {
        std::vector<MidiEvent> events = m_events;
        std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::string body;
        uint32_t last = 0;
        for (const MidiEvent& e : events) {
            body += VarLength(e.tick - last) + e.bytes;
            last = e.tick;
        }
        body += std::string{0, static_cast<char>(0xFF), 0x2F, 0};
        return "MTrk" + BigEndian(static_cast<uint32_t>(body.size()), 4) + body;
    }

    static std::string VarLength(uint32_t value)
    {
        std::string out(1, static_cast<char>(value & 0x7F));
        while ((value >>= 7) != 0) {
            out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7F)));
        }
        return out;
    }
    static std::string BigEndian(uint32_t value, int bytes)
    {
        std::string out;
        for (int i = bytes - 1; i >= 0; --i) {
            out += static_cast<char>(value >> (8 * i) & 0xFF);
        }
        return out;
    }

private:
    void Add(uint32_t tick, int order, const std::string& bytes) { m_events.push_back({tick, bytes, order}); }

    std::vector<MidiEvent> m_events;
};

/// A format-1 file of @p tracks with @p division ticks per quarter note.
inline std::string MidiFile(const std::vector<MidiTrack>& tracks, int division)
{
    std::string out = "MThd" + MidiTrack::BigEndian(6, 4) + MidiTrack::BigEndian(1, 2) +
                      MidiTrack::BigEndian(static_cast<uint32_t>(tracks.size()), 2) +
                      MidiTrack::BigEndian(static_cast<uint32_t>(division), 2);
    for (const MidiTrack& track : tracks) {
        out += track.Chunk();
    }
    return out;
}

} // namespace sound
