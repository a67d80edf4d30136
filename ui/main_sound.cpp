/// @file
/// The main window's sound and music.
#include "ui/main_sound.h"

#include <mmsystem.h>

#include "data/data_path.h"
#include "data/text_file.h"
#include "framework/direct_music.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "framework/mci_device.h"
#include "framework/sound_data.h"
#include "framework/sound_player.h"
#include "game/game.h"
#include "game/shared_queries.h"
#include "rules/requests.h"
#include "ui/main_window.h"

namespace {

/// DirectMusic's audio paths.
constexpr int32_t kMusicPath = 0;
constexpr int32_t kEffectPath = 1;

/// The settings the sound follows; without a game everything is on at full volume.
struct SoundSettings {
    bool music = true;
    bool effects = true;
    // Both volumes are attenuations in hundredths of a decibel: 0 is the loudest and quieter
    // values lie below it.
    int32_t musicVolume = 0;
    int32_t effectVolume = 0;
};

// Reads the game's settings afresh on each call, so nothing has to be told here when an option
// changes; the next sound started simply follows it.
SoundSettings CurrentSettings()
{
    SoundSettings settings;
    if (const KVWCGame* game = g_game) {
        settings.music = game->settings.playBgm != 0;
        settings.effects = game->settings.playSe != 0;
        settings.musicVolume = game->settings.waveVolume;
        settings.effectVolume = game->settings.seVolume;
    }
    return settings;
}

bool FileExists(const std::string& path)
{
    // A missing path and a folder of that name both count as no file, so PlayMusic and ResumeMusic
    // stay quiet instead of handing either to an engine.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string WavePath(const char* file)
{
    std::string path;
    BuildDataPath(path, file, DATA_PATH_WAVE);
    return path;
}

} // namespace

const char* SoundSlotFile(int slot)
{
    static const char* const kFiles[] = {"dsse00.wav",  "dsse01.wav", "dsse02.wav",  "dsse03.wav",
                                         "dsse04.wav",  "dsse05.wav", "dsse06.wav",  "dsse07.wav",
                                         "dsse08.wav",  "dsse09.wav", "exp0.wav",    "exp1.wav",
                                         "exp2.wav",    "button.wav", "chime00.wav", "call00.wav",
                                         "alert00.wav", "Lvup.wav",   "Lvdown.wav"};
    // The table holds 19 names for slots 2 to 20, so its order must follow the slot enum. Slot 15,
    // for example, reads index 13, "button.wav". The range check also keeps slots 0 and 1, which
    // have no fixed entry here, from reading before the table.
    return slot >= SOUND_SLOT_FIRST_EFFECT && slot <= SOUND_SLOT_LAST_EFFECT
               ? kFiles[slot - SOUND_SLOT_FIRST_EFFECT]
               : nullptr;
}

// Holds the critical section for the length of a scope, early returns and exceptions included. The
// same thread may enter a critical section again, and the methods here rely on that: EndFanfare
// calls ResumeMusic, which calls Unload, and each takes its own lock.
class KVWCMainSound::Lock {
public:
    explicit Lock(CRITICAL_SECTION& section) : m_section(section)
    {
        EnterCriticalSection(&m_section);
    }
    ~Lock() { LeaveCriticalSection(&m_section); }
    // A copy would leave the section a second time for a single entry.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    CRITICAL_SECTION& m_section;
};

KVWCMainSound::KVWCMainSound()
{
    InitializeCriticalSection(&m_lock);
}

KVWCMainSound::~KVWCMainSound()
{
    // Shutdown takes the lock itself, so the critical section must outlive it.
    Shutdown();
    DeleteCriticalSection(&m_lock);
}

void KVWCMainSound::Setup(HWND window)
{
    Lock lock(m_lock);
    if (HasEngine()) {
        return;
    }
    // Kept for later: it receives the posted music requests and the sequencer's notices, and owns
    // the error reports.
    m_window = window;
    const SoundSettings settings = CurrentSettings();
    // Without any wave output DirectMusic cannot sound, and some versions fault inside its first
    // load on such a machine: the sound player's own checks handle that case.
    const bool tryDirectMusic =
        !zkCIniEntry("Environment", "CreateDirectMusic").ReadBool(false) && waveOutGetNumDevs() > 0;
    if (tryDirectMusic) {
        m_music = std::make_unique<zkCDirectMusic>();
        if (m_music->Init(window)) {
            m_music->CreateAudioPath(kMusicPath);
            m_music->CreateAudioPath(kEffectPath);
            m_music->SetPathVolume(kMusicPath, settings.musicVolume);
            m_music->SetPathVolume(kEffectPath, settings.effectVolume);
            // "exp0.wav" serves as the trial load. If it fails, DirectMusic is given up as a whole
            // and the sound player takes over; once it has loaded, a failure of another slot is
            // passed over.
            if (m_music->LoadSegment(SOUND_SLOT_HIT,
                                     WavePath(SoundSlotFile(SOUND_SLOT_HIT)).c_str())) {
                for (int slot = SOUND_SLOT_FIRST_EFFECT; slot <= SOUND_SLOT_LAST_EFFECT; ++slot) {
                    if (slot != SOUND_SLOT_HIT) {
                        m_music->LoadSegment(slot, WavePath(SoundSlotFile(slot)).c_str());
                    }
                }
                return;
            }
        }
        // At most one engine may remain, because the other methods ask for m_music first and would
        // otherwise never reach the player.
        m_music.reset();
    }
    m_player = std::make_unique<zkCSoundPlayer>(window);
    bool reported = false;
    for (int slot = SOUND_SLOT_FIRST_EFFECT; slot <= SOUND_SLOT_LAST_EFFECT; ++slot) {
        try {
            m_player->AddSound(WavePath(SoundSlotFile(slot)).c_str(), slot);
        } catch (zkCError* error) {
            // A missing or damaged effect is told once; the others still load.
            if (reported) {
                // Errors are thrown as pointers, so one that is not reported has to be deleted
                // here.
                delete error;
            } else {
                reported = true;
                zkReportError(error, window);
            }
        }
        m_player->SetVolume(slot, settings.effectVolume);
    }
}

// Afterwards HasEngine is false: PlayMusic and PostPlayMusic return at once, and a new Setup could
// build an engine again.
void KVWCMainSound::Shutdown()
{
    Lock lock(m_lock);
    CloseSequencer();
    m_player.reset();
    m_music.reset();
}

bool KVWCMainSound::HasEngine() const
{
    return m_music != nullptr || m_player != nullptr;
}

bool KVWCMainSound::HasSequencer() const
{
    Lock lock(m_lock);
    return m_sequencer != nullptr;
}

void KVWCMainSound::PostPlayMusic(int slot, bool loop)
{
    Lock lock(m_lock);
    if (!HasEngine()) {
        return;
    }
    // Set before the message is posted and cleared at the end of PlayMusic, so the flag covers the
    // whole wait in the queue. Without an engine it must stay untouched, since PlayMusic would
    // then return before clearing it.
    m_pending = true;
    PostMessageA(m_window, WMU_PLAY_CAMP_MUSIC, static_cast<WPARAM>(slot), loop ? 1 : 0);
}

void KVWCMainSound::PlayMusic(int slot, bool loop)
{
    Lock lock(m_lock);
    if (m_music != nullptr) {
        // The old piece goes before the path changes. With DirectMusic there is no sequencer to
        // close, because MIDI files are played by the engine itself.
        m_music->Unload(SOUND_SLOT_MUSIC);
    } else if (m_player != nullptr) {
        m_player->RemoveSound(SOUND_SLOT_MUSIC);
        CloseSequencer();
    } else {
        return;
    }
    GetMusicFilePath(slot, m_musicPath);
    // Path and loop flag are stored before the setting is checked, as ResumeMusic works from these
    // two alone. m_musicSlot, in contrast, changes only when a start is tried.
    m_loop = loop;
    if (!m_musicPath.empty() && CurrentSettings().music && FileExists(m_musicPath)) {
        m_musicSlot = slot;
        StartMusic();
    }
    // Cleared even if nothing was started, because the request has been dealt with.
    m_pending = false;
}

// Expects the lock to be held, slot 0 to be unloaded and m_musicPath and m_loop to be set, as
// PlayMusic and ResumeMusic do. DirectMusic takes any file; without it a MIDI file name leads to
// the sequencer and everything else to the sound player.
void KVWCMainSound::StartMusic()
{
    const SoundSettings settings = CurrentSettings();
    if (m_music != nullptr) {
        if (m_music->LoadSegment(SOUND_SLOT_MUSIC, m_musicPath.c_str())) {
            m_music->SetPathVolume(kMusicPath, settings.musicVolume);
            if (m_loop) {
                m_music->PlayLoop(kMusicPath, SOUND_SLOT_MUSIC);
            } else {
                m_music->PlayOnce(kMusicPath, SOUND_SLOT_MUSIC);
            }
        }
        return;
    }
    if (IsMidiFileName(m_musicPath.c_str())) {
        CloseSequencer();
        try {
            m_sequencer = std::make_unique<zkCMCIDevice>("sequencer", m_musicPath.c_str());
            m_sequencer->Set(MCI_FORMAT_MILLISECONDS, nullptr);
            // Taken before playing starts, so that OnSequencerNotify can tell how long the piece
            // has run when its end is reported.
            m_sequencerStart = GetTickCount();
            m_sequencer->Play(m_window);
        } catch (zkCError* error) {
            // A file that is no MIDI file is told; a machine without a MIDI device stays silent.
            if (zkCheckSoundFile(m_musicPath.c_str()) != SOUND_FILE_MIDI) {
                zkReportError(error, m_window);
            } else {
                delete error;
            }
            // Drops a device that did not get as far as playing, so HasSequencer does not report
            // it.
            m_sequencer.reset();
        }
        return;
    }
    if (m_player != nullptr) {
        try {
            m_player->AddSound(m_musicPath.c_str(), SOUND_SLOT_MUSIC);
            m_player->SetVolume(SOUND_SLOT_MUSIC, settings.musicVolume);
            m_player->Play(SOUND_SLOT_MUSIC, m_loop ? SOUND_PLAY_LOOP : SOUND_PLAY_ONCE);
        } catch (zkCError* error) {
            zkReportError(error, m_window);
        }
    }
}

// Callers hold the lock. Once the pointer is gone, a notice still in the queue for this device is
// ignored by OnSequencerNotify.
void KVWCMainSound::CloseSequencer()
{
    if (m_sequencer != nullptr) {
        m_sequencer->Command(MCI_STOP, nullptr);
        m_sequencer->Close();
        m_sequencer.reset();
    }
}

// Path and loop flag survive, which lets ResumeMusic bring the same piece back.
void KVWCMainSound::StopMusic()
{
    Lock lock(m_lock);
    if (m_music != nullptr) {
        m_music->Stop(SOUND_SLOT_MUSIC);
    }
    if (m_player != nullptr) {
        m_player->Play(SOUND_SLOT_MUSIC, SOUND_PLAY_STOP);
    }
    CloseSequencer();
}

void KVWCMainSound::ResumeMusic()
{
    Lock lock(m_lock);
    // Loads the piece anew, so it starts from its beginning and not where it was stopped.
    Unload(SOUND_SLOT_MUSIC);
    if (CurrentSettings().music && !m_musicPath.empty() && FileExists(m_musicPath)) {
        StartMusic();
    }
}

void KVWCMainSound::PlayFanfare()
{
    Lock lock(m_lock);
    // The flag is set and the music stopped even when effects are off; EndFanfare is needed in
    // either case to clear the flag and bring the music back.
    m_fanfare = true;
    StopMusic();
    const SoundSettings settings = CurrentSettings();
    if (!settings.effects) {
        return;
    }
    Unload(SOUND_SLOT_FANFARE);
    const std::string path = WavePath("FANFARE.wav");
    if (m_music != nullptr) {
        if (m_music->LoadSegment(SOUND_SLOT_FANFARE, path.c_str())) {
            // The fanfare runs on the effect path and so follows the effect volume, not the
            // music's.
            m_music->PlayOnce(kEffectPath, SOUND_SLOT_FANFARE);
        }
    } else if (m_player != nullptr) {
        try {
            m_player->AddSound(path.c_str(), SOUND_SLOT_FANFARE);
            m_player->SetVolume(SOUND_SLOT_FANFARE, settings.effectVolume);
            m_player->Play(SOUND_SLOT_FANFARE, SOUND_PLAY_ONCE);
        } catch (zkCError* error) {
            zkReportError(error, m_window);
        }
    }
}

void KVWCMainSound::EndFanfare()
{
    Lock lock(m_lock);
    Unload(SOUND_SLOT_FANFARE);
    ResumeMusic();
    m_fanfare = false;
}

// The setting holds back new effects only; one already sounding runs on until it ends or Stop is
// called.
void KVWCMainSound::PlayEffect(int slot)
{
    Lock lock(m_lock);
    if (!CurrentSettings().effects) {
        return;
    }
    if (m_music != nullptr) {
        m_music->PlayOnce(kEffectPath, slot);
    } else if (m_player != nullptr) {
        m_player->Play(slot, SOUND_PLAY_ONCE);
    }
}

// Asks the engine alone. A MIDI piece in the sequencer does not count as slot 0 here; HasSequencer
// tells of it.
bool KVWCMainSound::IsPlaying(int slot) const
{
    Lock lock(m_lock);
    if (m_music != nullptr) {
        return m_music->IsPlaying(slot);
    }
    return m_player != nullptr && m_player->IsPlaying(slot);
}

// Leaves the sequencer alone even for slot 0; music as a whole is ended by StopMusic.
void KVWCMainSound::Stop(int slot)
{
    Lock lock(m_lock);
    if (m_music != nullptr) {
        m_music->Stop(slot);
    } else if (m_player != nullptr) {
        m_player->Play(slot, SOUND_PLAY_STOP);
    }
}

void KVWCMainSound::Unload(int slot)
{
    Lock lock(m_lock);
    if (m_music != nullptr) {
        m_music->Unload(slot);
    } else if (m_player != nullptr) {
        m_player->Play(slot, SOUND_PLAY_STOP);
        m_player->RemoveSound(slot);
    }
    // Unloading the fanfare or an effect must not cut off a MIDI piece that is playing.
    if (slot == SOUND_SLOT_MUSIC) {
        CloseSequencer();
    }
}

void KVWCMainSound::SetMusicVolume(int volume)
{
    Lock lock(m_lock);
    if (m_music != nullptr) {
        m_music->SetPathVolume(kMusicPath, volume);
    } else if (m_player != nullptr) {
        m_player->SetVolume(SOUND_SLOT_MUSIC, volume);
    }
}

// In DirectMusic one path volume covers the effects and the fanfare. The sound player keeps a
// volume for each slot, so slots 2 to 20 are set one by one, while the fanfare gets its volume
// when PlayFanfare loads it.
void KVWCMainSound::SetEffectVolume(int volume)
{
    Lock lock(m_lock);
    if (m_music != nullptr) {
        m_music->SetPathVolume(kEffectPath, volume);
    } else if (m_player != nullptr) {
        for (int slot = SOUND_SLOT_FIRST_EFFECT; slot <= SOUND_SLOT_LAST_EFFECT; ++slot) {
            m_player->SetVolume(slot, volume);
        }
    }
}

void KVWCMainSound::ReapplyMusicVolume()
{
    Lock lock(m_lock);
    if (m_music == nullptr && m_player != nullptr) {
        const int32_t volume = CurrentSettings().musicVolume;
        // Goes one step lower first, for example -601 and then -600, so that the second call is a
        // real change of volume.
        m_player->SetVolume(SOUND_SLOT_MUSIC, volume - 1);
        m_player->SetVolume(SOUND_SLOT_MUSIC, volume);
    }
}

void KVWCMainSound::OnSequencerNotify(WPARAM flags, LPARAM device)
{
    Lock lock(m_lock);
    // The device number sorts out a late notice from a sequencer already replaced, and the flag
    // one whose playing was stopped or failed.
    if (m_sequencer == nullptr || static_cast<MCIDEVICEID>(device) != m_sequencer->GetDeviceId() ||
        flags != MCI_NOTIFY_SUCCESSFUL || !m_loop) {
        return;
    }
    // A sequencer that reports its end at once (no device behind it) is not started again and
    // again: a piece comes round only after it has played for a while.
    if (GetTickCount() - m_sequencerStart < 1000) {
        return;
    }
    // The wait flag makes the rewind finish before Play is called; otherwise the piece would still
    // stand at its end.
    MCI_SEEK_PARMS seek = {};
    m_sequencer->Send(MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&seek));
    // Restarted for each round, so the one-second test above measures the latest round. The
    // unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000400 it
    // is 0x500, or 1280 ms.
    m_sequencerStart = GetTickCount();
    m_sequencer->Play(m_window);
}

// ---- The main window's sound services -------------------------------------------------------

void KVWCMainWindow::SetupSoundEffects()
{
    m_sound.Setup(m_hwnd);
}

void KVWCMainWindow::PlaySoundEffect(int slot)
{
    m_sound.PlayEffect(slot);
}

void KVWCMainWindow::PostPlayMusic(int slot, bool loop)
{
    m_sound.PostPlayMusic(slot, loop);
}

void KVWCMainWindow::PlayMusic(int slot, bool loop)
{
    m_sound.PlayMusic(slot, loop);
}

void KVWCMainWindow::StopMusic()
{
    m_sound.StopMusic();
}

void KVWCMainWindow::ResumeMusic()
{
    m_sound.ResumeMusic();
}

void KVWCMainWindow::PlayFanfare()
{
    m_sound.PlayFanfare();
}

void KVWCMainWindow::EndFanfare()
{
    m_sound.EndFanfare();
}

bool KVWCMainWindow::IsSoundPlaying(int slot) const
{
    return m_sound.IsPlaying(slot);
}

// Goes through PlayEffect, so the chime is silent while effects are off; StopChime works whatever
// the setting.
void KVWCMainWindow::PlayChime()
{
    m_sound.PlayEffect(SOUND_SLOT_CHIME);
}

void KVWCMainWindow::StopChime()
{
    m_sound.Stop(SOUND_SLOT_CHIME);
}

void KVWCMainWindow::StopSound(int slot)
{
    m_sound.Stop(slot);
}

void KVWCMainWindow::UnloadSound(int slot)
{
    m_sound.Unload(slot);
}

void KVWCMainWindow::SetMusicVolume(int volume)
{
    m_sound.SetMusicVolume(volume);
}

void KVWCMainWindow::SetEffectVolume(int volume)
{
    m_sound.SetEffectVolume(volume);
}

// True ends the handling of the message in OnMessage; false lets it go on to the window's own
// cases.
bool KVWCMainWindow::HandleSoundMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WMU_PLAY_FANFARE:
        PlayFanfare();
        return true;
    case WMU_END_FANFARE:
        EndFanfare();
        return true;
    case MM_MCINOTIFY:
        m_sound.OnSequencerNotify(wParam, lParam);
        return true;
    case WMU_REAPPLY_MUSIC_VOLUME:
        m_sound.ReapplyMusicVolume();
        return true;
    case WM_DESTROY:
        // The engines go with the window, on the thread that made them.
        m_sound.Shutdown();
        // Not claimed, because OnMessage still has to end a running fight and release the menu
        // lock for the same message.
        return false;
    default:
        return false;
    }
}
