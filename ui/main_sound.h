/// @file
/// The main window's sound: background music for the current camp or screen, the fanfare and
/// the sound-effect slots of the map, the buttons, the chimes and the alarms. Played through
/// DirectMusic when it can be set up, else through the sound player (DirectSound or the system's
/// sounds) with MIDI music through the MCI sequencer.
///
/// Slots, the same in both engines: 0 the current music, 1 the fanfare, 2-11 "dsse00.wav" to
/// "dsse09.wav", 12-14 "exp0.wav" to "exp2.wav", 15 "button.wav", 16 "chime00.wav",
/// 17 "call00.wav", 18 "alert00.wav", 19 "Lvup.wav", 20 "Lvdown.wav", all in the wave folder.
///
/// The game thread stops the music and asks after and starts effects too, so every operation
/// holds the object's lock.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

class zkCDirectMusic;
class zkCSoundPlayer;
class zkCMCIDevice;

enum KVWCSoundSlot : int {
    SOUND_SLOT_MUSIC = 0,
    SOUND_SLOT_FANFARE = 1,
    SOUND_SLOT_FIRST_EFFECT = 2, ///< "dsse00.wav": a weapon's movement sound is its sound value + 2
    SOUND_SLOT_HIT = 12,
    SOUND_SLOT_DESTRUCTION = 13,
    SOUND_SLOT_BLAST = 14,
    SOUND_SLOT_BUTTON = 15,
    SOUND_SLOT_CHIME = 16,
    SOUND_SLOT_CALL = 17,
    SOUND_SLOT_MONEY_ALARM = 18,
    SOUND_SLOT_LEVEL_UP = 19,
    SOUND_SLOT_LEVEL_DOWN = 20,
    SOUND_SLOT_LAST_EFFECT = 20,
};

/// Sets the music volume again (request 1184).
inline constexpr UINT WMU_REAPPLY_MUSIC_VOLUME = WM_USER + 160;

/// The file of effect slot @p slot (2-20) in the wave folder; null for any other slot.
const char* SoundSlotFile(int slot);

class KVWCMainSound {
public:
    KVWCMainSound();
    ~KVWCMainSound();
    KVWCMainSound(const KVWCMainSound&) = delete;
    KVWCMainSound& operator=(const KVWCMainSound&) = delete;

    /// Creates the engine for @p window and loads slots 2-20: DirectMusic unless the ini value
    /// "CreateDirectMusic" is 1 or the machine has no wave output, else (also when DirectMusic
    /// does not start or cannot load "exp0.wav") the sound player. Nothing when an engine exists.
    void Setup(HWND window);
    /// Closes the MCI sequencer and deletes both engines (the window's WM_DESTROY).
    void Shutdown();

    bool HasEngine() const;
    zkCDirectMusic* GetDirectMusic() const { return m_music.get(); }
    zkCSoundPlayer* GetSoundPlayer() const { return m_player.get(); }
    bool HasSequencer() const;

    /// With an engine: marks music as pending and posts WMU_PLAY_CAMP_MUSIC (@p slot, @p loop)
    /// to the window.
    void PostPlayMusic(int slot, bool loop);
    /// Music slot @p slot (0 the title, camp + 1, 9 the civilians, 10-13 the end screens,
    /// 14 the campaign) from the game's music lookup, looped when @p loop. The path is kept even
    /// while music is off, so that switching it on plays the right piece.
    void PlayMusic(int slot, bool loop);
    void StopMusic();
    /// Plays the current music again (after the fanfare or when music is switched on).
    void ResumeMusic();
    /// Stops the music and plays "FANFARE.wav" once in slot 1 (when effects are on).
    void PlayFanfare();
    void EndFanfare();

    /// Plays @p slot once when sound effects are on.
    void PlayEffect(int slot);
    bool IsPlaying(int slot) const;
    void Stop(int slot);
    /// Stops and unloads @p slot; slot 0 also closes the MCI sequencer.
    void Unload(int slot);
    /// Volumes in hundredths of a decibel: the music, and every effect slot (not the music).
    void SetMusicVolume(int volume);
    void SetEffectVolume(int volume);
    /// The sound player's music volume set again (a sound device can forget it).
    void ReapplyMusicVolume();
    /// MM_MCINOTIFY: a looping MIDI piece that played to its end starts again.
    void OnSequencerNotify(WPARAM flags, LPARAM device);

    const std::string& GetMusicPath() const { return m_musicPath; }
    int GetMusicSlot() const { return m_musicSlot; }
    bool IsMusicLooped() const { return m_loop; }
    bool IsMusicPending() const { return m_pending; }
    bool IsFanfarePlaying() const { return m_fanfare; }

private:
    class Lock;
    /// Plays the current music path (the third step of PlayMusic).
    void StartMusic();
    void CloseSequencer();

    mutable CRITICAL_SECTION m_lock;
    HWND m_window = nullptr;
    std::unique_ptr<zkCDirectMusic> m_music;
    std::unique_ptr<zkCSoundPlayer> m_player;
    std::unique_ptr<zkCMCIDevice> m_sequencer;
    DWORD m_sequencerStart = 0; ///< tick count of the sequencer's last start
    std::string m_musicPath;
    bool m_loop = false;
    int m_musicSlot = 0;
    bool m_pending = false;
    bool m_fanfare = false;
};
