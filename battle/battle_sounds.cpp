/// @file
/// The battle scene's sounds.
#include "battle/battle_sounds.h"

#include <windows.h>

#include <mmsystem.h>

#include <dsound.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/battle_scene_state.h"

namespace {

// Bytes are put together low byte first, as WAVE files store them. Reading them singly also works
// at odd positions, which FindTag can return.
uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ReadU32(const uint8_t* p)
{
    // The top byte is widened to unsigned before its shift, because shifting a value of 128 or
    // more by 24 as an int would reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

/// The first byte position of @p tag, or @p size.
size_t FindTag(const uint8_t* bytes, size_t size, const char* tag)
{
    // The bound keeps the four-byte compare inside the data. Input shorter than four bytes gets no
    // pass and returns its size, the same answer as a missing tag.
    for (size_t i = 0; i + 4 <= size; ++i) {
        if (std::memcmp(bytes + i, tag, 4) == 0) {
            return i;
        }
    }
    return size;
}

bool IsAnyOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

// The parts are chosen independently: 0 and 4 follow the fight kind, 1 to 3 the effect kind, and
// whatever no branch sets stays -1, which Load skips. Effect kind 75, for example, gives 10, 11
// and 12 for parts 1 to 3, while effect kind 11 gives only part 1, sound 9.
KVWCBattleSoundSet ChooseBattleSounds(int fightKind, int effectKind, int otherEffectKind,
                                      int otherBackground)
{
    KVWCBattleSoundSet set;
    int* part = set.part;
    if (effectKind != kEffectNoLeadIn) {
        if (IsAnyOf(fightKind, {0, 2, 3, 4, 9})) {
            part[0] = 0;
        } else if (IsAnyOf(fightKind, {1, 8, 36, 37})) {
            part[0] = 1;
        } else if (IsAnyOf(fightKind, {5, 38, 39})) {
            part[0] = 3;
        } else if (IsAnyOf(fightKind, {6, 7})) {
            part[0] = 2;
        }
    }
    if (InRange(fightKind, 0, 19) || fightKind == 30 || fightKind == 32 || InRange(fightKind, 36, 39)) {
        part[4] = 16;
    } else if (fightKind == 20 || InRange(fightKind, 22, 26)) {
        // Here the opponent matters: fight kind 22 against effect kind 13 plays 14, against effect
        // kind 1 it plays 16. BattleFightParts tests the same five effect kinds when it picks the
        // water column.
        part[4] = IsAnyOf(otherEffectKind, {13, 72, 73, 76, 77}) ? 14 : 16;
    } else if (fightKind == 21 || InRange(fightKind, 27, 29)) {
        part[4] = 15;
    }
    const int e = effectKind;
    if (InRange(e, 1, 3) || InRange(e, 6, 9) || e == 31 || e == 32 || InRange(e, 36, 45) ||
        e == 53 || e == 54 || InRange(e, 56, 59) || InRange(e, 66, 71) || e == 81) {
        part[1] = 7;
    } else if (e == 11 || e == 12) {
        part[1] = 9;
    } else if (InRange(e, 16, 18)) {
        part[1] = 6;
    } else if (IsAnyOf(e, {19, 21, 22, 26, 27, 61, 63})) {
        part[1] = 4;
    } else if (InRange(e, 23, 25)) {
        part[1] = 5;
    } else if (e == 33) {
        part[1] = kBattleSoundShared;
    } else if (e == 51 || e == 52) {
        part[1] = 8;
        part[3] = 13;
    } else if (e == 62) {
        part[1] = 7;
        // Over the under-sea background only the hit sound is dropped; part 1 still plays 7.
        if (otherBackground != kBackgroundUnderSea) {
            part[3] = 13;
        }
    } else if (e == 72 || e == 73) {
        part[1] = 7;
        part[2] = 12;
    } else if (e == 74 || InRange(e, 78, 80)) {
        part[1] = 10;
        part[2] = 11;
    } else if (e == 75) {
        part[1] = 10;
        part[2] = 11;
        part[3] = 12;
    } else if (e == 76 || e == 77) {
        part[1] = 10;
    }
    return set;
}

// Each side has its own recording, so number 7 gives "07a.wav" for side 0 and "07b.wav" for side
// 1. The shared number ignores the side.
std::string BattleSoundFileName(int number, int side)
{
    char name[16];
    if (number == kBattleSoundShared) {
        std::snprintf(name, sizeof name, "%02d.wav", number);
    } else {
        std::snprintf(name, sizeof name, "%02d%c.wav", number, side == 0 ? 'a' : 'b');
    }
    return name;
}

bool ParseWave(const uint8_t* bytes, size_t size, KVWCWave& wave)
{
    const size_t fmt = FindTag(bytes, size, "fmt ");
    const size_t data = FindTag(bytes, size, "data");
    // FindTag answers size for a missing tag, so this one test rejects both an absent tag and one
    // without room for its eight header bytes. The subtractions below rely on it, as they would
    // wrap around otherwise.
    if (fmt + 8 > size || data + 8 > size) {
        return false;
    }
    const uint32_t fmtSize = ReadU32(bytes + fmt + 4);
    if (fmtSize < 16 || fmtSize > size - fmt - 8) {
        return false;
    }
    const uint8_t* f = bytes + fmt + 8;
    KVWCWaveFormat format;
    const uint16_t tag = ReadU16(f);
    format.channels = ReadU16(f + 2);
    format.samplesPerSecond = ReadU32(f + 4);
    format.bytesPerSecond = ReadU32(f + 8);
    format.blockAlign = ReadU16(f + 12);
    format.bitsPerSample = ReadU16(f + 14);
    // The block size must agree with the other fields, for example 2 channels of 16 bits need 2 *
    // 16 / 8 = 4. Anything else would make the buffer split the samples wrongly.
    if (tag != WAVE_FORMAT_PCM || (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
        format.channels < 1 || format.channels > 2 || format.samplesPerSecond == 0 ||
        format.blockAlign != format.channels * format.bitsPerSample / 8) {
        return false;
    }
    // The caller's record is written only once the format has passed, so a rejected file leaves it
    // unchanged.
    wave.format = format;
    wave.dataOffset = data + 8;
    // A data chunk claiming 1000 bytes with 600 left in the file is cut to 600. The result may be
    // 0, which the DirectSound device's Create refuses.
    wave.dataSize = std::min<size_t>(ReadU32(bytes + data + 4), size - wave.dataOffset);
    return true;
}

int ClampBattleVolume(int volume)
{
    return std::clamp(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
}

KVWCBattleSounds::KVWCBattleSounds(KVWCBattleSoundDevice* device, ReadFile read)
    : m_device(device), m_read(std::move(read))
{
    // Slot 0 is a valid slot, so "nothing loaded" has to be -1 in both tables, and neither has an
    // initializer in the class.
    std::fill(std::begin(m_slots), std::end(m_slots), -1);
    for (auto& side : m_first) {
        std::fill(std::begin(side), std::end(side), -1);
    }
}

KVWCBattleSounds::~KVWCBattleSounds()
{
    // This calls into the device, which is not owned here, so the device has to outlive this
    // object.
    Release();
}

int KVWCBattleSounds::LoadFile(const std::string& name, int copies)
{
    // Room for the whole group is checked before the file is read. With every part set, a side
    // takes 1 + 5 + 1 + 5 + 5 = 17 slots, so two sides fill exactly the 34 there are.
    if (m_device == nullptr || m_nextSlot + copies > kBattleSoundSlots) {
        return -1;
    }
    std::vector<uint8_t> bytes;
    KVWCWave wave;
    if (!m_read(name, bytes) || !ParseWave(bytes.data(), bytes.size(), wave)) {
        return -1;
    }
    const int first = m_nextSlot;
    const int buffer = m_device->Create(wave.format, bytes.data() + wave.dataOffset, wave.dataSize);
    if (buffer < 0) {
        return -1;
    }
    m_slots[m_nextSlot++] = buffer;
    for (int copy = 1; copy < copies; ++copy) {
        const int duplicate = m_device->Duplicate(buffer);
        if (duplicate < 0) {
            // The group is all or nothing: a part never plays with fewer copies than it counts.
            while (m_nextSlot > first) {
                // Slots are given back from the last to the first, the original buffer going last,
                // which leaves m_nextSlot where the group began.
                m_device->Release(m_slots[--m_nextSlot]);
                m_slots[m_nextSlot] = -1;
            }
            return -1;
        }
        m_slots[m_nextSlot++] = duplicate;
    }
    return first;
}

// Each side's choice needs the other side's effect and background, hence the crossed arguments.
// New buffers are appended after the slots in use and parts without a sound keep their old m_first
// entry, so Release has to come before the sounds of another fight are loaded.
void KVWCBattleSounds::Load(const KVWCBattleScript& script)
{
    for (int s = 0; s < 2; ++s) {
        const KVWCBattleSideAnim& side = script.sides[s];
        const KVWCBattleSideAnim& other = script.sides[1 - s];
        const KVWCBattleSoundSet set =
            ChooseBattleSounds(side.fightKind, side.effectKind, other.effectKind, other.background);
        for (int part = 0; part < kBattleSoundParts; ++part) {
            if (set.part[part] < 0) {
                continue;
            }
            m_first[s][part] = LoadFile(BattleSoundFileName(set.part[part], s), kBattleSoundCopies[part]);
            // Ending here leaves the later parts at -1, so a failure on side 0 silences side 1 as
            // well. Parts loaded before it still play.
            if (m_first[s][part] < 0) {
                return;
            }
        }
    }
}

void KVWCBattleSounds::Play(int side, int part, int volume)
{
    // The m_first test also covers a missing device: without one LoadFile returns -1, so no part
    // gets a slot and m_device is not touched below.
    if (side < 0 || side > 1 || part < 0 || part >= kBattleSoundParts || m_first[side][part] < 0) {
        return;
    }
    int slot = m_first[side][part];
    if (kBattleSoundCopies[part] > 1) {
        // The counter moves before it is used, so five copies play in the order 1, 2, 3, 4, 0 and
        // a sound is cut off only when its copy comes round again. Both sides share the counter of
        // a part but add it to their own first slot.
        m_counter[part] = (m_counter[part] + 1) % kBattleSoundCopies[part];
        slot += m_counter[part];
    }
    m_device->Play(m_slots[slot], ClampBattleVolume(volume));
}

// Puts slots, first slots and counters back to their starting state, so Load can follow. A second
// call finds no used slots and does not reach the device.
void KVWCBattleSounds::Release()
{
    for (int i = 0; i < m_nextSlot; ++i) {
        if (m_slots[i] >= 0) {
            m_device->Release(m_slots[i]);
        }
        m_slots[i] = -1;
    }
    m_nextSlot = 0;
    for (auto& side : m_first) {
        std::fill(std::begin(side), std::end(side), -1);
    }
    std::fill(std::begin(m_counter), std::end(m_counter), 0);
}

namespace {

using DirectSoundCreateFunction = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);

/// DirectSound through the library loaded at run time.
class KVWCDirectSoundDevice : public KVWCBattleSoundDevice {
public:
    // The order matters: buffers go before the device that made them, and the library last, since
    // the code of all these objects lives in it. The null tests let this clean up after an Open
    // that stopped halfway.
    ~KVWCDirectSoundDevice() override
    {
        for (IDirectSoundBuffer* buffer : m_buffers) {
            if (buffer != nullptr) {
                buffer->Release();
            }
        }
        if (m_primary != nullptr) {
            m_primary->Release();
        }
        if (m_device != nullptr) {
            m_device->Release();
        }
        if (m_library != nullptr) {
            FreeLibrary(m_library);
        }
    }

    bool Open(HWND window)
    {
        m_library = LoadLibraryA("dsound.dll");
        if (m_library == nullptr) {
            return false;
        }
        auto create = reinterpret_cast<DirectSoundCreateFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_library, "DirectSoundCreate")));
        if (create == nullptr || FAILED(create(nullptr, &m_device, nullptr))) {
            m_device = nullptr;
            return false;
        }
        // DirectSound wants the cooperative level set before any buffer is played.
        m_device->SetCooperativeLevel(window, DSSCL_NORMAL);
        // A primary buffer must be described without size or format, which the zeroed fields
        // provide.
        DSBUFFERDESC desc{};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
        if (FAILED(m_device->CreateSoundBuffer(&desc, &m_primary, nullptr))) {
            m_primary = nullptr;
            return false;
        }
        return true;
    }

    int Create(const KVWCWaveFormat& format, const uint8_t* samples, size_t size) override
    {
        if (size == 0) {
            return -1;
        }
        WAVEFORMATEX wave{};
        wave.wFormatTag = WAVE_FORMAT_PCM;
        wave.nChannels = format.channels;
        wave.nSamplesPerSec = format.samplesPerSecond;
        wave.nAvgBytesPerSec = format.bytesPerSecond;
        wave.nBlockAlign = format.blockAlign;
        wave.wBitsPerSample = format.bitsPerSample;
        DSBUFFERDESC desc{};
        desc.dwSize = sizeof desc;
        // Without DSBCAPS_CTRLVOLUME the SetVolume call in Play would fail.
        desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME;
        desc.dwBufferBytes = static_cast<DWORD>(size);
        desc.lpwfxFormat = &wave;
        IDirectSoundBuffer* buffer = nullptr;
        if (FAILED(m_device->CreateSoundBuffer(&desc, &buffer, nullptr))) {
            return -1;
        }
        void* first = nullptr;
        void* second = nullptr;
        DWORD firstSize = 0;
        DWORD secondSize = 0;
        // Lock may hand out the range in two pieces when it wraps round the end of the buffer, so
        // both are filled, the second continuing where the first stopped.
        if (FAILED(buffer->Lock(0, static_cast<DWORD>(size), &first, &firstSize, &second, &secondSize, 0))) {
            buffer->Release();
            return -1;
        }
        std::memcpy(first, samples, firstSize);
        if (second != nullptr) {
            std::memcpy(second, samples + firstSize, std::min<size_t>(secondSize, size - firstSize));
        }
        buffer->Unlock(first, firstSize, second, secondSize);
        return Keep(buffer);
    }

    int Duplicate(int buffer) override
    {
        IDirectSoundBuffer* copy = nullptr;
        if (FAILED(m_device->DuplicateSoundBuffer(m_buffers[buffer], &copy))) {
            return -1;
        }
        return Keep(copy);
    }

    // The entry is set to null but not erased, because the other buffers' numbers are their
    // positions in the vector. Keep fills the gap later.
    void Release(int buffer) override
    {
        if (m_buffers[buffer] != nullptr) {
            m_buffers[buffer]->Stop();
            m_buffers[buffer]->Release();
            m_buffers[buffer] = nullptr;
        }
    }

    void Play(int buffer, int volume) override
    {
        IDirectSoundBuffer* b = m_buffers[buffer];
        // Stop leaves the play position where it was, so the rewind is needed to start from the
        // beginning. The zero flags at the end mean a single pass without looping.
        b->Stop();
        b->SetCurrentPosition(0);
        b->SetVolume(volume);
        b->Play(0, 0, 0);
    }

private:
    // Takes over the caller's reference and returns the position as the buffer's number, reusing a
    // released entry before growing the vector.
    int Keep(IDirectSoundBuffer* buffer)
    {
        for (size_t i = 0; i < m_buffers.size(); ++i) {
            if (m_buffers[i] == nullptr) {
                m_buffers[i] = buffer;
                return static_cast<int>(i);
            }
        }
        m_buffers.push_back(buffer);
        return static_cast<int>(m_buffers.size() - 1);
    }

    HMODULE m_library = nullptr;
    IDirectSound* m_device = nullptr;
    IDirectSoundBuffer* m_primary = nullptr;
    std::vector<IDirectSoundBuffer*> m_buffers;
};

} // namespace

std::unique_ptr<KVWCBattleSoundDevice> OpenDirectSoundDevice(void* window)
{
    auto device = std::make_unique<KVWCDirectSoundDevice>();
    if (!device->Open(static_cast<HWND>(window))) {
        // The half-opened device is destroyed on return and releases what it had got. The null
        // result can go straight to KVWCBattleSounds, which then stays silent.
        return nullptr;
    }
    return device;
}
