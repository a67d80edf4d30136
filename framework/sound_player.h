/// @file
/// The game's sound effects by id: through a DirectSound device when one can be set up, through
/// the system's PlaySound with the file names when the DirectSound library is missing, and not at
/// all when the library is there but no device can be made. The mode is fixed at construction.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/direct_sound.h"

class zkCSoundPlayer {
public:
    /// Sets up DirectSound for @p window. A failure is reported once (a box owned by the window):
    /// a missing library leaves the PlaySound fallback, any other failure turns sound off.
    /// Never throws.
    explicit zkCSoundPlayer(HWND window);
    ~zkCSoundPlayer();
    zkCSoundPlayer(const zkCSoundPlayer&) = delete;
    zkCSoundPlayer& operator=(const zkCSoundPlayer&) = delete;

    /// Registers the WAVE file @p path under @p id. With DirectSound the file is loaded first and
    /// its zkCFileError or zkCDirectSoundError (4) passes to the caller, nothing registered; the
    /// fallback does not touch the file. Nothing when sound is off.
    void AddSound(const char* path, int32_t id);
    /// Removes the sound of @p id: 1 when sound is off; DirectSound the buffer's removal result;
    /// fallback: stops all sound, -1 when no entry has the id.
    int32_t RemoveSound(int32_t id);
    /// Stops and removes every registered sound.
    void RemoveAll();
    /// Plays the sound of @p id by @p mode (zkSoundPlayMode; the fallback plays mode 3 as 1).
    /// 1 when sound is off; DirectSound: its result cut to a byte; fallback: -1 without entry,
    /// else PlaySound's success flag (0 also for a file that is not a valid WAVE image).
    int8_t Play(int32_t id, int32_t mode);
    /// Whether the sound still plays; only the DirectSound mode knows.
    bool IsPlaying(int32_t id) const;
    /// DirectSound mode only: volume in hundredths of a decibel, id -1 every sound.
    void SetVolume(int32_t id, int32_t volume);
    /// Index of the first entry with @p id; -1 when none or when sound is off.
    int32_t FindSound(int32_t id) const;

    /// The mode chosen at construction.
    bool HasDevice() const { return m_device != nullptr; }
    bool IsSoundOff() const { return m_soundOff != 0; }

private:
    struct Entry {
        std::string path; ///< code page 932
        int32_t id;
    };

    std::unique_ptr<zkCDirectSound> m_device; ///< null in the fallback and when sound is off
    std::vector<Entry> m_sounds;              ///< in the order of registration
    uint8_t m_soundOff = 0;                   ///< 1 when sound is off
};
