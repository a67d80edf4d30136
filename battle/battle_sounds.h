/// @file
/// The battle scene's sound effects: which sounds a fight's sides play, the WAVE files they come
/// from and the buffers they are played from. The buffers live behind a small device interface
/// (DirectSound, loaded at run time, in the game; a recorder in the tests), so that a machine
/// without sound runs every fight silently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct KVWCBattleScript;

/// Sound parts of a side: 0 the opening, 1 the first shot, 2 and 4 the effect routines' own,
/// 3 the first hit on the other side.
inline constexpr int kBattleSoundParts = 5;
/// Buffers a fight may fill.
inline constexpr int kBattleSoundSlots = 34;
/// The sound with one file for both sides.
inline constexpr int kBattleSoundShared = 18;

/// Buffers each part is loaded into, so that a part with several can overlap itself.
inline constexpr int kBattleSoundCopies[kBattleSoundParts] = {1, 5, 1, 5, 5};

/// The sound numbers of one side's five parts, -1 none.
struct KVWCBattleSoundSet {
    int part[kBattleSoundParts] = {-1, -1, -1, -1, -1};
};

/// The sounds of a side with @p fightKind and @p effectKind against a side with
/// @p otherEffectKind on background @p otherBackground.
KVWCBattleSoundSet ChooseBattleSounds(int fightKind, int effectKind, int otherEffectKind,
                                      int otherBackground);
/// The file of sound @p number for side @p side: "%02d%c.wav", "18.wav" for the shared one.
std::string BattleSoundFileName(int number, int side);

/// The PCM format of a WAVE file.
struct KVWCWaveFormat {
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

/// Where a WAVE file's samples are.
struct KVWCWave {
    KVWCWaveFormat format;
    size_t dataOffset = 0;
    size_t dataSize = 0;
};

/// Finds the "fmt " and "data" tags of a WAVE file at any byte position. False unless the format
/// chunk holds at least 16 bytes of 8- or 16-bit PCM with one or two channels and the data tag
/// is there; the data size is cut to the bytes the file holds.
bool ParseWave(const uint8_t* bytes, size_t size, KVWCWave& wave);
/// A volume clamped to what the device takes (-10000 silent to 0 full, hundredths of a dB).
int ClampBattleVolume(int volume);

/// The buffers the sounds are played from.
class KVWCBattleSoundDevice {
public:
    virtual ~KVWCBattleSoundDevice() = default;
    /// A buffer holding @p size bytes of samples; -1 when it cannot be made.
    virtual int Create(const KVWCWaveFormat& format, const uint8_t* samples, size_t size) = 0;
    /// A second buffer sharing @p buffer's samples; -1 when it cannot be made.
    virtual int Duplicate(int buffer) = 0;
    virtual void Release(int buffer) = 0;
    /// Stops the buffer, rewinds it and plays it once at @p volume.
    virtual void Play(int buffer, int volume) = 0;
};

/// The DirectSound device of the main window @p window, or null without one.
std::unique_ptr<KVWCBattleSoundDevice> OpenDirectSoundDevice(void* window);

/// The sounds of the fight being shown.
class KVWCBattleSounds {
public:
    /// Reads a whole file into the vector; false when it cannot.
    using ReadFile = std::function<bool(const std::string& name, std::vector<uint8_t>& bytes)>;

    /// @p device may be null (no sound).
    KVWCBattleSounds(KVWCBattleSoundDevice* device, ReadFile read);
    ~KVWCBattleSounds();

    /// Loads both sides' sounds of @p script; after a load fails the rest stay silent.
    void Load(const KVWCBattleScript& script);
    /// Plays part @p part of side @p side at @p volume; nothing when the part has no sound.
    void Play(int side, int part, int volume);
    /// Releases every buffer of the fight.
    void Release();

    /// The first buffer slot of the part, -1 none.
    int GetFirstSlot(int side, int part) const { return m_first[side][part]; }
    int GetUsedSlots() const { return m_nextSlot; }

private:
    /// Loads the file into @p copies slots; the first slot or -1.
    int LoadFile(const std::string& name, int copies);

    KVWCBattleSoundDevice* m_device;
    ReadFile m_read;
    int m_slots[kBattleSoundSlots];
    int m_nextSlot = 0;
    int m_first[2][kBattleSoundParts];
    int m_counter[kBattleSoundParts] = {};
};
