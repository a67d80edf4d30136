/// @file
/// One DirectSound device and the static sound buffers made from WAVE files, by caller-chosen
/// id. The library is loaded at run time (the first object loads "dsound.dll", the last frees it),
/// so that the program starts on a machine without DirectSound.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <dsound.h>

#include <cstdint>
#include <vector>

/// Play modes of zkCDirectSound::Play and zkCSoundPlayer::Play.
enum zkSoundPlayMode : int32_t {
    SOUND_PLAY_STOP = 0,    ///< stop
    SOUND_PLAY_ONCE = 1,    ///< stop, then play once from the current position
    SOUND_PLAY_LOOP = 2,    ///< play looping, without stopping first
    SOUND_PLAY_RESTART = 3, ///< stop, rewind, play once
};

/// Codes of zkCDirectSoundError.
enum zkDirectSoundErrorCode : int32_t {
    DIRECT_SOUND_ERROR_DEVICE = 0,  ///< the device cannot be created
    DIRECT_SOUND_ERROR_BUFFER = 4,  ///< a secondary buffer cannot be created
    DIRECT_SOUND_ERROR_LIBRARY = 5, ///< "dsound.dll" cannot be loaded
};

class zkCDirectSound {
public:
    /// Loads the library when no other object holds it; throws zkCDirectSoundError 5 when it is
    /// missing (the object still counts, so later objects throw at once without a new try).
    zkCDirectSound();
    ~zkCDirectSound();
    zkCDirectSound(const zkCDirectSound&) = delete;
    zkCDirectSound& operator=(const zkCDirectSound&) = delete;

    /// Releases everything held, then creates the default device for @p window (normal
    /// cooperative level) and its primary buffer. Throws zkCDirectSoundError 0 when the device
    /// cannot be created.
    void Create(HWND window);
    /// Reads the WAVE file at @p path into a new buffer under @p id; a zkCFileError passes to the
    /// caller, a file that is no valid WAVE image throws zkCDirectSoundError 4.
    void LoadWave(int32_t id, const char* path);
    /// A static secondary buffer (frequency, pan and volume control) with the samples of the
    /// WAVE image of @p size bytes at @p image, appended under @p id. Throws code 4 on failure.
    void CreateBuffer(const uint8_t* image, uint32_t size, int32_t id);
    /// Sets the frequency of the first buffer with @p id (0 its own sample rate), then acts by
    /// @p mode (zkSoundPlayMode). The platform's result of the last call; -1 when no buffer has
    /// the id; an unknown mode changes nothing more and is returned.
    int32_t Play(int32_t id, int32_t mode, uint32_t frequency);
    /// Volume in hundredths of a decibel (0 full, -10000 silence); id -1 sets every buffer.
    void SetVolume(int32_t id, int32_t volume);
    /// Stops and releases the first buffer with @p id; -1 when there is none, else 0.
    int32_t RemoveBuffer(int32_t id);
    /// The buffer's status flags (bit 0 playing, bit 2 looping); 0 without buffer or on failure.
    uint32_t GetStatus(int32_t id) const;
    /// Index of the first buffer with @p id, or -1.
    int32_t FindBuffer(int32_t id) const;
    /// Stops and releases every buffer, then the primary buffer and the device.
    void ReleaseAll();

    /// For tests: the objects alive, and whether the library is loaded.
    static int32_t GetObjectCount() { return s_objectCount; }
    static bool IsLibraryLoaded() { return s_library != nullptr; }

private:
    struct Entry {
        IDirectSoundBuffer* buffer; ///< owned
        int32_t id;
    };

    static HMODULE s_library;     ///< null while not loaded
    static int32_t s_objectCount; ///< objects constructed and not yet destroyed

    IDirectSound* m_device = nullptr;         ///< owned; null until Create succeeds
    IDirectSoundBuffer* m_primary = nullptr;  ///< owned; null when none
    std::vector<Entry> m_buffers;             ///< in the order of loading
};
