// The main window's sound: which engine it sets up, which file each music slot plays and how
// the settings, the fanfare and the effect slots act on what sounds. Run with the test run's
// own sound device (a null ALSA device), one case at a time.
#include "ui/main_sound.h"

#include <gtest/gtest.h>

#include <string>

#include "data/data_path.h"
#include "framework/direct_music.h"
#include "framework/ini.h"
#include "framework/sound_data.h"
#include "framework/sound_player.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "ui/main_window.h"

namespace {

// Each test drives one sound object through the calls the main window makes and reads its state
// back: which engine exists, what path and slot the music has, and whether a slot is sounding. The
// ini entry is read when the engine is set up, so a test that wants the sound player writes it
// before that. The settings for music and effects are changed directly on the game and take effect
// at the next play or resume call. Most tests use the fixture's own object on a bare window; the
// last one uses the sound of a real main window, so that posted messages are covered too.
bool EndsWith(const std::string& text, const std::string& end)
{
    // The length test comes first because the subtraction is unsigned: a 5-byte text against a
    // 10-byte ending would wrap to a huge position, and compare throws when the position lies past
    // the end.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Setup is left to the test rather than done in SetUp, so that the engine can be chosen first, or
// left out altogether.
class MainSoundTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        // WS_POPUP without WS_VISIBLE keeps the window off the screen; the engine only needs a
        // handle to be set up on.
        m_window = CreateWindowA("STATIC", "sound", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        // The engine was set up on this window, so it is shut down while the handle is still
        // valid.
        m_sound.Shutdown();
        DestroyWindow(m_window);
        wgtest::GameTest::TearDown();
    }
    /// The engine as the main window sets it up; @p directMusic false asks for the sound player.
    void Setup(bool directMusic)
    {
        // The entry works the other way round from its name: true brings the sound player, and
        // without it DirectMusic is set up. The true case writes nothing, so it relies on no
        // earlier true being left in the ini.
        if (!directMusic) {
            zkCIniEntry("Environment", "CreateDirectMusic").WriteBool(true);
        }
        m_sound.Setup(m_window);
    }

    wgtest::MessageBoxRecorder m_boxes;
    HWND m_window = nullptr;
    KVWCMainSound m_sound;
};

TEST_F(MainSoundTest, EveryEffectSlotNamesAWaveOfTheWaveFolder)
{
    // Music and fanfare have no fixed effect file, and the slot just past the last effect has none
    // either: all three give null.
    EXPECT_EQ(nullptr, SoundSlotFile(SOUND_SLOT_MUSIC));
    EXPECT_EQ(nullptr, SoundSlotFile(SOUND_SLOT_FANFARE));
    EXPECT_EQ(nullptr, SoundSlotFile(SOUND_SLOT_LAST_EFFECT + 1));
    // The number in the file name runs two behind the slot: slot 2 is dsse00 and slot 11 is
    // dsse09.
    EXPECT_STREQ("dsse00.wav", SoundSlotFile(2));
    EXPECT_STREQ("dsse09.wav", SoundSlotFile(11));
    EXPECT_STREQ("exp1.wav", SoundSlotFile(SOUND_SLOT_DESTRUCTION));
    EXPECT_STREQ("alert00.wav", SoundSlotFile(SOUND_SLOT_MONEY_ALARM));
    EXPECT_STREQ("Lvdown.wav", SoundSlotFile(20));
    for (int slot = SOUND_SLOT_FIRST_EFFECT; slot <= SOUND_SLOT_LAST_EFFECT; ++slot) {
        std::string path;
        BuildDataPath(path, SoundSlotFile(slot), DATA_PATH_WAVE);
        EXPECT_EQ(SOUND_FILE_WAVE, zkCheckSoundFile(path.c_str())) << path;
    }
}

TEST_F(MainSoundTest, DirectMusicUnlessTheIniAsksForTheSoundPlayer)
{
    struct Case {
        bool directMusic;
        const char* what;
    };
    for (const Case& c : {Case{true, "default"}, Case{false, "CreateDirectMusic=1"}}) {
        Setup(c.directMusic);
        // Exactly one engine, with every effect slot loaded.
        EXPECT_EQ(c.directMusic, m_sound.GetDirectMusic() != nullptr) << c.what;
        EXPECT_EQ(!c.directMusic, m_sound.GetSoundPlayer() != nullptr) << c.what;
        for (int slot = SOUND_SLOT_FIRST_EFFECT; slot <= SOUND_SLOT_LAST_EFFECT; ++slot) {
            if (c.directMusic) {
                // The result is an index, so 0 is already a hit; a slot that is not loaded gives
                // -1.
                EXPECT_GE(m_sound.GetDirectMusic()->FindSegment(slot), 0) << slot;
            } else {
                EXPECT_GE(m_sound.GetSoundPlayer()->FindSound(slot), 0) << slot;
            }
        }
        m_sound.Setup(m_window); // a second set-up keeps the engine
        EXPECT_EQ(c.directMusic, m_sound.GetDirectMusic() != nullptr) << c.what;
        m_sound.Shutdown();
        EXPECT_FALSE(m_sound.HasEngine());
        // Setup(true) does not write the entry, so a true left by one pass would turn a following
        // default pass into a sound player pass.
        zkCIniEntry("Environment", "CreateDirectMusic").WriteBool(false);
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(MainSoundTest, MusicSlotsPlayTheirFiles)
{
    Setup(false);
    // Slot 3 belongs to camp 2, one below the slot, and anthem files count from 01: music 4
    // therefore gives anthem05.mid in the table below.
    Game().GetCamp(2).music = 4;
    struct Case {
        int slot;
        const char* file;
    };
    const Case cases[] = {{0, "qvwave\\STARTa.wav"},  {14, "qvwave\\STARTb.wav"},
                          {9, "qvwave\\minkan.wav"},  {10, "qvwave\\VICTORY.wav"},
                          {11, "qvwave\\DEFEAT.wav"}, {12, "qvwave\\OPENING.wav"},
                          {13, "qvwave\\ENDING.wav"}, {3, "qvbgm\\anthem05.mid"}};
    for (const Case& c : cases) {
        // Two numberings meet here: c.slot says which piece is wanted, while the engine holds
        // whatever piece is current under SOUND_SLOT_MUSIC.
        m_sound.PlayMusic(c.slot, true);
        EXPECT_TRUE(EndsWith(m_sound.GetMusicPath(), c.file)) << m_sound.GetMusicPath();
        EXPECT_EQ(c.slot, m_sound.GetMusicSlot());
    }
    // Every anthem of the list is there: a slot is only taken by a file that exists.
    for (int anthem = 0; anthem < 9; ++anthem) {
        // Going back to slot 0 first makes the check below count: otherwise the slot would still
        // be 1 from the previous anthem even if this one had been refused.
        m_sound.PlayMusic(0, true);
        Game().GetCamp(0).music = static_cast<uint8_t>(anthem);
        m_sound.PlayMusic(1, true);
        EXPECT_EQ(1, m_sound.GetMusicSlot()) << m_sound.GetMusicPath();
    }
    // A WAVE piece plays through the sound player; a MIDI anthem goes to the MCI sequencer,
    // which a machine without a MIDI device lacks: silence, and no message.
    m_sound.PlayMusic(0, true);
    EXPECT_TRUE(m_sound.IsPlaying(SOUND_SLOT_MUSIC));
    m_sound.PlayMusic(3, true);
    EXPECT_FALSE(m_sound.IsPlaying(SOUND_SLOT_MUSIC));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(MainSoundTest, MusicOffStillFollowsTheSlotSoSwitchingItOnPlaysTheRightPiece)
{
    Setup(false);
    m_sound.PlayMusic(0, true);
    ASSERT_TRUE(m_sound.IsPlaying(SOUND_SLOT_MUSIC));
    Game().settings.playBgm = 0;
    // With music off the call still stores the new path but leaves the slot at 0, so path and slot
    // disagree until something plays again.
    m_sound.PlayMusic(14, true);
    EXPECT_FALSE(m_sound.IsPlaying(SOUND_SLOT_MUSIC));
    EXPECT_TRUE(EndsWith(m_sound.GetMusicPath(), "STARTb.wav"));
    EXPECT_EQ(0, m_sound.GetMusicSlot()) << "the slot is the one that last played";
    Game().settings.playBgm = 1;
    m_sound.ResumeMusic();
    EXPECT_TRUE(m_sound.IsPlaying(SOUND_SLOT_MUSIC));
    EXPECT_TRUE(m_sound.IsMusicLooped());
}

TEST_F(MainSoundTest, TheFanfarePausesTheMusicAndItsEndResumesIt)
{
    Setup(false);
    m_sound.PlayMusic(0, true);
    m_sound.PlayFanfare();
    EXPECT_TRUE(m_sound.IsFanfarePlaying());
    EXPECT_FALSE(m_sound.IsPlaying(SOUND_SLOT_MUSIC));
    EXPECT_TRUE(m_sound.IsPlaying(SOUND_SLOT_FANFARE));
    // Ending the fanfare stops it, unloads its slot and restarts the music, as the four checks
    // below show one by one.
    m_sound.EndFanfare();
    EXPECT_FALSE(m_sound.IsFanfarePlaying());
    EXPECT_FALSE(m_sound.IsPlaying(SOUND_SLOT_FANFARE));
    EXPECT_EQ(-1, m_sound.GetSoundPlayer()->FindSound(SOUND_SLOT_FANFARE)) << "unloaded";
    EXPECT_TRUE(m_sound.IsPlaying(SOUND_SLOT_MUSIC));
    // With effects off the fanfare is silent, but the music still pauses for it.
    Game().settings.playSe = 0;
    m_sound.PlayFanfare();
    EXPECT_FALSE(m_sound.IsPlaying(SOUND_SLOT_FANFARE));
    EXPECT_FALSE(m_sound.IsPlaying(SOUND_SLOT_MUSIC));
}

TEST_F(MainSoundTest, EffectsSoundOnlyWhileTheyAreOn)
{
    Setup(false);
    // The setting is changed after Setup and still counts, so it is read at each PlayEffect and
    // not kept from the set-up.
    Game().settings.playSe = 0;
    m_sound.PlayEffect(SOUND_SLOT_BLAST);
    EXPECT_FALSE(m_sound.IsPlaying(SOUND_SLOT_BLAST));
    Game().settings.playSe = 1;
    m_sound.PlayEffect(SOUND_SLOT_BLAST);
    EXPECT_TRUE(m_sound.IsPlaying(SOUND_SLOT_BLAST));
    m_sound.Stop(SOUND_SLOT_BLAST);
    EXPECT_FALSE(m_sound.IsPlaying(SOUND_SLOT_BLAST));
    // Unloading the music slot also closes what the sequencer had open.
    m_sound.PlayMusic(0, false);
    m_sound.Unload(SOUND_SLOT_MUSIC);
    EXPECT_EQ(-1, m_sound.GetSoundPlayer()->FindSound(SOUND_SLOT_MUSIC));
    EXPECT_FALSE(m_sound.HasSequencer());
}

TEST_F(MainSoundTest, AnEffectThatEndedPlaysAgain)
{
    Setup(false);
    m_sound.PlayEffect(SOUND_SLOT_HIT);
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The limit of 60 seconds keeps a sound that never ends from hanging the run.
    while (m_sound.IsPlaying(SOUND_SLOT_HIT) && GetTickCount() - start < 60000) {
        Sleep(10);
    }
    ASSERT_FALSE(m_sound.IsPlaying(SOUND_SLOT_HIT)) << "the impact of a second ends";
    m_sound.PlayEffect(SOUND_SLOT_HIT);
    EXPECT_TRUE(m_sound.IsPlaying(SOUND_SLOT_HIT)) << "and starts again from its beginning";
}

TEST_F(MainSoundTest, DirectMusicPlaysMidiItselfWhateverTheCaseOfItsName)
{
    Setup(true);
    ASSERT_NE(m_sound.GetDirectMusic(), nullptr);
    m_sound.PlayMusic(1, true); // camp 0's anthem, a ".mid" file
    EXPECT_TRUE(EndsWith(m_sound.GetMusicPath(), ".mid"));
    EXPECT_GE(m_sound.GetDirectMusic()->FindSegment(SOUND_SLOT_MUSIC), 0);
    EXPECT_FALSE(m_sound.HasSequencer());
    m_sound.StopMusic();
    EXPECT_FALSE(m_sound.HasSequencer());
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(MainSoundTest, WithoutAnEngineNothingHappens)
{
    // Setup is not called in this test. The posted piece must not stay pending, as no engine would
    // ever play it.
    m_sound.PostPlayMusic(0, true);
    EXPECT_FALSE(m_sound.IsMusicPending());
    m_sound.PlayMusic(0, true);
    EXPECT_TRUE(m_sound.GetMusicPath().empty());
    m_sound.PlayEffect(SOUND_SLOT_CHIME);
    EXPECT_FALSE(m_sound.IsPlaying(SOUND_SLOT_CHIME));
    // These calls have no result to check; the test passes if they return.
    m_sound.PlayFanfare();
    m_sound.EndFanfare();
    m_sound.SetEffectVolume(-1000);
}

TEST_F(MainSoundTest, APostedPieceIsPendingUntilTheWindowPlaysIt)
{
    // The window picks its engine in Create, so the entry has to be written before it.
    zkCIniEntry("Environment", "CreateDirectMusic").WriteBool(true);
    KVWCMainWindow* window = new KVWCMainWindow;
    g_app.SetMainWindow(window);
    ASSERT_EQ(1, window->Create());
    KVWCMainSound& sound = window->GetSound();
    EXPECT_TRUE(sound.IsPlaying(SOUND_SLOT_MUSIC)) << "the title music plays from the start";
    window->PostPlayMusic(14, true);
    EXPECT_TRUE(sound.IsMusicPending());
    MSG msg;
    const DWORD start = GetTickCount();
    while (sound.IsMusicPending() && GetTickCount() - start < 30000) {
        // The null window handle takes the messages of every window of this thread, which includes
        // the posted request to play.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
        Sleep(1);
    }
    EXPECT_FALSE(sound.IsMusicPending());
    EXPECT_EQ(14, sound.GetMusicSlot());
    EXPECT_TRUE(sound.IsPlaying(SOUND_SLOT_MUSIC));
    // Only the window handle goes here. The C++ object lives on until the delete below, so the
    // sound reference can still be asked about its engine.
    DestroyWindow(window->GetHandle());
    EXPECT_FALSE(sound.HasEngine()) << "the engines go with the window";
    delete window;
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

} // namespace
