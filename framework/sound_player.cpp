/// @file
/// Sound-effect player.
#include "framework/sound_player.h"

#include "framework/error.h"
#include "framework/sound_data.h"

// Plays sounds by id through one of three modes that the constructor settles: a DirectSound
// device, PlaySound on the stored paths, or silence. The methods test m_soundOff and m_device to
// choose their branch, and m_sounds links ids to paths for the fallback and for RemoveAll. Sounds
// must be added before they can be played.
zkCSoundPlayer::zkCSoundPlayer(HWND window)
{
    try {
        m_device.reset(new zkCDirectSound);
        m_device->Create(window);
    } catch (zkCError* error) {
        // Only a missing library leaves m_soundOff at 0; with the null device, that combination
        // selects the PlaySound fallback.
        if (error->GetCode() != DIRECT_SOUND_ERROR_LIBRARY) {
            m_soundOff = 1;
        }
        m_device.reset();
        zkReportError(error, window);
    }
}

zkCSoundPlayer::~zkCSoundPlayer()
{
    RemoveAll();
}

void zkCSoundPlayer::AddSound(const char* path, int32_t id)
{
    if (m_soundOff) {
        return;
    }
    if (m_device) {
        m_device->LoadWave(id, path);
    }
    // Ids are not checked for duplicates. A second entry with the same id is hidden behind the
    // first in FindSound until that one is removed.
    m_sounds.push_back({path, id});
}

int32_t zkCSoundPlayer::RemoveSound(int32_t id)
{
    if (m_soundOff) {
        return 1;
    }
    if (m_device) {
        const int32_t result = m_device->RemoveBuffer(id);
        const int32_t index = FindSound(id);
        if (index >= 0) {
            m_sounds.erase(m_sounds.begin() + index);
        }
        return result;
    }
    // This stops the current sound whatever its id, even when the lookup below then fails.
    PlaySoundA(nullptr, nullptr, SND_PURGE);
    const int32_t index = FindSound(id);
    if (index < 0) {
        return -1;
    }
    m_sounds.erase(m_sounds.begin() + index);
    return 0;
}

void zkCSoundPlayer::RemoveAll()
{
    if (m_soundOff) {
        return;
    }
    // The loop leaves m_sounds untouched and clears it afterwards; calling RemoveSound here would
    // erase entries while they are being iterated.
    for (const Entry& entry : m_sounds) {
        if (m_device) {
            m_device->RemoveBuffer(entry.id);
        } else {
            Play(entry.id, SOUND_PLAY_STOP);
        }
    }
    m_sounds.clear();
}

int8_t zkCSoundPlayer::Play(int32_t id, int32_t mode)
{
    if (m_soundOff) {
        return 1;
    }
    if (m_device) {
        return static_cast<int8_t>(m_device->Play(id, mode, 0));
    }
    const int32_t index = FindSound(id);
    if (index < 0) {
        return -1;
    }
    if (mode == SOUND_PLAY_STOP) {
        return static_cast<int8_t>(PlaySoundA(nullptr, nullptr, SND_PURGE));
    }
    // The system's player gets only files whose every chunk was checked.
    const char* path = m_sounds[index].path.c_str();
    // The check runs at each play because AddSound does not open the file in this mode, and the
    // file may have changed since.
    if (zkCheckSoundFile(path) != SOUND_FILE_WAVE) {
        return 0;
    }
    // SND_ASYNC returns at once instead of blocking until the sound ends, and SND_LOOP needs it.
    DWORD flags = SND_FILENAME | SND_ASYNC;
    if (mode == SOUND_PLAY_LOOP) {
        flags |= SND_LOOP;
    }
    return static_cast<int8_t>(PlaySoundA(path, nullptr, flags));
}

bool zkCSoundPlayer::IsPlaying(int32_t id) const
{
    return m_device && (m_device->GetStatus(id) & DSBSTATUS_PLAYING) != 0;
}

void zkCSoundPlayer::SetVolume(int32_t id, int32_t volume)
{
    if (m_device) {
        m_device->SetVolume(id, volume);
    }
}

// The index holds only until an entry is erased, since later entries then move down.
int32_t zkCSoundPlayer::FindSound(int32_t id) const
{
    if (m_soundOff) {
        return -1;
    }
    for (size_t i = 0; i < m_sounds.size(); ++i) {
        if (m_sounds[i].id == id) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}
