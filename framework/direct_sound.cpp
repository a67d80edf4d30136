/// @file
/// DirectSound device and its buffers.
#include "framework/direct_sound.h"

#include <cstring>

#include "framework/error.h"
#include "framework/sound_data.h"

namespace {

using DirectSoundCreateFunction = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);

/// The buffer description with its 3D algorithm (left empty): 36 bytes.
const DWORD kBufferDescSize = sizeof(DSBUFFERDESC);
// DirectSound reads dwSize to learn which layout of the description it was given. Four DWORDs, a
// format pointer and a GUID make 16 + 4 + 16 = 36 bytes, so the assertion also ties the build to
// 32-bit pointers.
static_assert(sizeof(DSBUFFERDESC) == 36, "the DirectSound 7 buffer description");

[[noreturn]] void ThrowDirectSound(int32_t code)
{
    throw new zkCDirectSoundError(code);
}

} // namespace

// Shared by all objects together with the count below. No lock guards the pair, so construct and
// destroy objects on one thread at a time.
HMODULE zkCDirectSound::s_library = nullptr;
int32_t zkCDirectSound::s_objectCount = 0;

zkCDirectSound::zkCDirectSound()
{
    if (s_objectCount == 0) {
        s_library = LoadLibraryA("dsound.dll");
    }
    ++s_objectCount;
    if (s_library == nullptr) {
        ThrowDirectSound(DIRECT_SOUND_ERROR_LIBRARY);
    }
}

zkCDirectSound::~zkCDirectSound()
{
    // Must come before FreeLibrary: the buffers and the device run code inside the library, so
    // their Release calls need it loaded.
    ReleaseAll();
    --s_objectCount;
    if (s_objectCount == 0 && s_library != nullptr) {
        FreeLibrary(s_library);
        s_library = nullptr;
    }
}

void zkCDirectSound::Create(HWND window)
{
    // Buffers belong to the device that made them, so a second Create drops them all and the
    // sounds have to be loaded again.
    ReleaseAll();
    auto create = reinterpret_cast<DirectSoundCreateFunction>(
        reinterpret_cast<void*>(GetProcAddress(s_library, "DirectSoundCreate")));
    if (create == nullptr || FAILED(create(nullptr, &m_device, nullptr))) {
        m_device = nullptr;
        ThrowDirectSound(DIRECT_SOUND_ERROR_DEVICE);
    }
    m_device->SetCooperativeLevel(window, DSSCL_NORMAL);
    DSBUFFERDESC desc{};
    desc.dwSize = kBufferDescSize;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    // A missing primary buffer is tolerated: the pointer stays null, ReleaseAll skips it, and
    // secondary buffers depend on m_device alone. The zeroed size and format in the description
    // are what DirectSound demands for a primary buffer.
    if (FAILED(m_device->CreateSoundBuffer(&desc, &m_primary, nullptr))) {
        m_primary = nullptr;
    }
}

void zkCDirectSound::LoadWave(int32_t id, const char* path)
{
    const zkCFileImage image(path);
    // The samples are copied into the sound buffer during this call, so the file image may go when
    // the function returns.
    CreateBuffer(image.GetData(), image.GetSize(), id);
}

void zkCDirectSound::CreateBuffer(const uint8_t* image, uint32_t size, int32_t id)
{
    const zkCWaveData wave(image, size);
    if (m_device == nullptr || !wave.IsValid()) {
        ThrowDirectSound(DIRECT_SOUND_ERROR_BUFFER);
    }
    DSBUFFERDESC desc{};
    desc.dwSize = kBufferDescSize;
    // Controls must be requested at creation; without these flags SetFrequency in Play and
    // SetVolume would be refused.
    desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = wave.GetDataSize();
    desc.lpwfxFormat = const_cast<WAVEFORMATEX*>(wave.GetFormat());
    IDirectSoundBuffer* buffer = nullptr;
    if (FAILED(m_device->CreateSoundBuffer(&desc, &buffer, nullptr)) || buffer == nullptr) {
        ThrowDirectSound(DIRECT_SOUND_ERROR_BUFFER);
    }
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstSize = 0;
    DWORD secondSize = 0;
    // A lock on a circular buffer may come back in two parts. With 1000 bytes of samples and a
    // first part of 600, head is 600 and the remaining 400 go to the second part.
    if (SUCCEEDED(buffer->Lock(0, wave.GetDataSize(), &first, &firstSize, &second, &secondSize,
                               0))) {
        // The lock never hands out more than the buffer, which is the size of the samples.
        const uint32_t head = firstSize < wave.GetDataSize() ? firstSize : wave.GetDataSize();
        std::memcpy(first, wave.GetData(), head);
        const uint32_t rest = wave.GetDataSize() - head;
        if (second != nullptr && rest > 0) {
            std::memcpy(second, wave.GetData() + head, secondSize < rest ? secondSize : rest);
        }
        // Unlock needs the same pointers and sizes that Lock returned, not the number of bytes
        // copied.
        buffer->Unlock(first, firstSize, second, secondSize);
    }
    // Ids are not checked for duplicates. A second buffer under the same id stays hidden behind
    // the first in lookups until RemoveBuffer takes the first away.
    m_buffers.push_back({buffer, id});
}

int32_t zkCDirectSound::Play(int32_t id, int32_t mode, uint32_t frequency)
{
    const int32_t index = FindBuffer(id);
    if (index < 0) {
        return -1;
    }
    IDirectSoundBuffer* buffer = m_buffers[index].buffer;
    // Applied before the mode is looked at, so even a stop or an unknown mode changes the
    // frequency.
    buffer->SetFrequency(frequency);
    switch (mode) {
    case SOUND_PLAY_STOP:
        return buffer->Stop();
    case SOUND_PLAY_ONCE:
        buffer->Stop();
        return buffer->Play(0, 0, 0);
    case SOUND_PLAY_LOOP:
        // On a buffer that is already playing, this keeps the position and only makes it loop.
        return buffer->Play(0, 0, DSBPLAY_LOOPING);
    case SOUND_PLAY_RESTART:
        buffer->Stop();
        // Stop leaves the play position where it was, so the rewind is what sets this mode apart
        // from SOUND_PLAY_ONCE.
        buffer->SetCurrentPosition(0);
        return buffer->Play(0, 0, 0);
    default:
        return mode;
    }
}

void zkCDirectSound::SetVolume(int32_t id, int32_t volume)
{
    for (Entry& entry : m_buffers) {
        // Since -1 selects every buffer, a buffer stored under id -1 cannot be set alone. For
        // other ids the loop ends at the first match, as FindBuffer would.
        if (id == -1 || entry.id == id) {
            entry.buffer->SetVolume(volume);
            if (id != -1) {
                return;
            }
        }
    }
}

int32_t zkCDirectSound::RemoveBuffer(int32_t id)
{
    const int32_t index = FindBuffer(id);
    if (index < 0) {
        return -1;
    }
    IDirectSoundBuffer* buffer = m_buffers[index].buffer;
    DWORD status = 0;
    if (SUCCEEDED(buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING) != 0) {
        buffer->Stop();
    }
    buffer->Release();
    // Later entries move down by one, so an index obtained from FindBuffer earlier is no longer
    // valid.
    m_buffers.erase(m_buffers.begin() + index);
    return 0;
}

uint32_t zkCDirectSound::GetStatus(int32_t id) const
{
    const int32_t index = FindBuffer(id);
    DWORD status = 0;
    // An idle buffer may report 0 as well; use FindBuffer to tell it from a missing one.
    if (index < 0 || FAILED(m_buffers[index].buffer->GetStatus(&status))) {
        return 0;
    }
    return status;
}

int32_t zkCDirectSound::FindBuffer(int32_t id) const
{
    for (size_t i = 0; i < m_buffers.size(); ++i) {
        if (m_buffers[i].id == id) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Children go before the device that made them. Pointers are nulled and the list emptied, so
// repeated calls do nothing; Create and the destructor both rely on that.
void zkCDirectSound::ReleaseAll()
{
    for (Entry& entry : m_buffers) {
        entry.buffer->Stop();
        entry.buffer->Release();
    }
    m_buffers.clear();
    if (m_primary != nullptr) {
        m_primary->Release();
        m_primary = nullptr;
    }
    if (m_device != nullptr) {
        m_device->Release();
        m_device = nullptr;
    }
}
