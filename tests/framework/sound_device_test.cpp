// The sound players under the three set-ups of a machine: a working sound device (the test run's
// null device), no device at all, and no DirectSound library. Suites run in the set-up their name
// gives (tests/framework/CMakeLists.txt).
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/direct_music.h"
#include "framework/direct_sound.h"
#include "framework/error.h"
#include "framework/mci_device.h"
#include "framework/sound_player.h"
#include "tests/framework/sound_fixtures.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "tests/support/thrown_by.h"

using wgtest::NothingThrown;
using wgtest::ThrownBy;

namespace {

// The first text is expected where the machine has no sound device, the second where the
// DirectSound library is missing. The tests compare them whole, so a changed wording in the player
// must be changed here too.
const char* const kDeviceText = "DirectSoundの初期化に失敗しました\nサウンドデバイスは使用できません";
const char* const kErrorText = "DirectSoundでエラーが発生しました";

/// Sound files in a private folder: a long and a short tone, a tune and every damaged file.
class SoundFiles {
public:
    SoundFiles()
    {
        // Three seconds leave time to check a sound while it still plays; the 0.2 s tone is for
        // waiting until the end.
        wgtest::WriteFileBytes(Long(), wgtest::ToneWave(3.0));
        wgtest::WriteFileBytes(Short(), wgtest::ToneWave(0.2, 660));
        wgtest::WriteFileBytes(Tune(), wgtest::TuneMidi());
    }
    std::string Long() const { return m_dir.File("long.wav"); }
    std::string Short() const { return m_dir.File("short.wav"); }
    std::string Tune() const { return m_dir.File("tune.mid"); }
    // Nothing writes this file; the path only lies in the same folder as the others.
    std::string Missing() const { return m_dir.File("missing.wav"); }
    /// Writes @p file and gives its path.
    std::string Damaged(const wgtest::DamagedFile& file, const char* extension)
    {
        // The counter gives every damaged file a name of its own, "damaged0.wav", then
        // "damaged1.mid", so none replaces one that an earlier load may still hold open.
        const std::string path = m_dir.File("damaged" + std::to_string(m_count++) + extension);
        wgtest::WriteFileBytes(path, file.bytes);
        return path;
    }

private:
    wgtest::TempDir m_dir;
    int m_count = 0;
};

// The desktop window always exists, so the tests get a valid handle without registering a class or
// running a message loop.
HWND TestWindow()
{
    return GetDesktopWindow();
}

/// The set-ups without device or library are made by leaving out Wine's libraries.
bool UnderWine()
{
    // Wine's ntdll exports this function and that of Windows does not. The library is loaded in
    // every process, so its handle can be asked for without loading it.
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave only the helper and the test would run on.
#define SKIP_UNLESS_UNDER_WINE()                                                                \
    if (!UnderWine()) {                                                                         \
        GTEST_SKIP() << "the set-up is made by Wine's library overrides";                       \
    }

// ---- A working device ----------------------------------------------------------------------

// Run alone before every case that may use sound: the first use of sound in a new Wine prefix
// names its device (tests/framework/CMakeLists.txt says why that must not happen in two processes
// at once).
TEST(SoundDeviceFirstUse, TheDeviceOpens)
{
    zkCDirectSound device;
    ASSERT_TRUE(NothingThrown([&] { device.Create(TestWindow()); }));
}

// The first object loads the library and the last one to go frees it. The test expects a count of
// 0 at the start, so no other object may be alive in the process.
TEST(SoundNullDevice, TwoObjectsShareOneLoadOfTheLibrary)
{
    EXPECT_FALSE(zkCDirectSound::IsLibraryLoaded());
    // Made with new so that each can be deleted at a chosen point between the checks.
    auto* first = new zkCDirectSound;
    auto* second = new zkCDirectSound;
    EXPECT_TRUE(zkCDirectSound::IsLibraryLoaded());
    EXPECT_EQ(2, zkCDirectSound::GetObjectCount());
    delete first;
    EXPECT_TRUE(zkCDirectSound::IsLibraryLoaded());
    delete second;
    EXPECT_FALSE(zkCDirectSound::IsLibraryLoaded());
    EXPECT_EQ(0, zkCDirectSound::GetObjectCount());
}

TEST(SoundNullDevice, PlayModesStopLoopAndRestart)
{
    SoundFiles files;
    zkCDirectSound device;
    ASSERT_TRUE(NothingThrown([&] {
        device.Create(TestWindow());
        device.LoadWave(7, files.Long().c_str());
    }));
    // Loaded but not started: no status flag is set.
    EXPECT_EQ(0u, device.GetStatus(7));
    EXPECT_EQ(0, device.Play(7, SOUND_PLAY_ONCE, 0));
    EXPECT_EQ(static_cast<uint32_t>(DSBSTATUS_PLAYING), device.GetStatus(7));
    // A loop without a restart: still playing, now looping.
    EXPECT_EQ(0, device.Play(7, SOUND_PLAY_LOOP, 0));
    // The flags are bits that add up: playing is 1 and looping is 4, so the status is 5.
    EXPECT_EQ(static_cast<uint32_t>(DSBSTATUS_PLAYING | DSBSTATUS_LOOPING), device.GetStatus(7));
    EXPECT_EQ(0, device.Play(7, SOUND_PLAY_STOP, 0));
    EXPECT_EQ(0u, device.GetStatus(7));
    EXPECT_EQ(0, device.Play(7, SOUND_PLAY_RESTART, 0));
    EXPECT_EQ(static_cast<uint32_t>(DSBSTATUS_PLAYING), device.GetStatus(7));
    EXPECT_EQ(0, device.Play(7, SOUND_PLAY_ONCE, 11025)); // another frequency plays too
    EXPECT_EQ(9, device.Play(7, 9, 0));                   // an unknown mode is handed back
    // Nothing was loaded as 8. Play tells this by -1, while GetStatus gives 0, the same as for a
    // sound that is merely stopped.
    EXPECT_EQ(-1, device.Play(8, SOUND_PLAY_ONCE, 0));
    EXPECT_EQ(0u, device.GetStatus(8));
    // Neither id was given to a sound here; the calls only have to return without harm.
    device.SetVolume(-1, -2000);
    device.SetVolume(8, 0);
}

TEST(SoundNullDevice, SoundIsHeardUntilItsEnd)
{
    SoundFiles files;
    zkCDirectSound device;
    ASSERT_TRUE(NothingThrown([&] {
        device.Create(TestWindow());
        device.LoadWave(1, files.Short().c_str());
    }));
    EXPECT_EQ(0, device.Play(1, SOUND_PLAY_ONCE, 0));
    // The buffer stops by itself at the end of its samples. Wine's mixer thread plays them; on a
    // loaded machine it can lag the 0.2 s of sound by seconds, so the limit only bounds a hang.
    const DWORD start = GetTickCount();
    while ((device.GetStatus(1) & DSBSTATUS_PLAYING) != 0 && GetTickCount() - start < 40000) {
        Sleep(10);
    }
    // Asked again after the loop, which also ends at the time limit; a sound still playing by then
    // fails here.
    EXPECT_EQ(0u, device.GetStatus(1));
}

// Loading does not look for an id already in use but adds an entry each time, and every call takes
// the first match. FindBuffer returns the position in the table, here 5, 5, 6.
TEST(SoundNullDevice, DuplicateIdsActOnTheFirst)
{
    SoundFiles files;
    zkCDirectSound device;
    ASSERT_TRUE(NothingThrown([&] {
        device.Create(TestWindow());
        device.LoadWave(5, files.Long().c_str());
        device.LoadWave(5, files.Short().c_str());
        device.LoadWave(6, files.Short().c_str());
    }));
    EXPECT_EQ(0, device.FindBuffer(5));
    EXPECT_EQ(2, device.FindBuffer(6));
    EXPECT_EQ(0, device.Play(5, SOUND_PLAY_LOOP, 0));
    // The first entry leaves and the rest move up, so the table is 5, 6. Status 0 for id 5 shows
    // that the looping sound went, since the short one was never started.
    EXPECT_EQ(0, device.RemoveBuffer(5)); // the looping one goes
    EXPECT_EQ(0, device.FindBuffer(5));
    EXPECT_EQ(0u, device.GetStatus(5));
    EXPECT_EQ(1, device.FindBuffer(6));
    // Takes the second 5. Only 6 is left, so the next removal finds nothing and gives -1.
    EXPECT_EQ(0, device.RemoveBuffer(5));
    EXPECT_EQ(-1, device.RemoveBuffer(5));
    EXPECT_EQ(-1, device.FindBuffer(5));
}

// A refused file must leave no entry behind, which is why id 3 can be used again for each file.
TEST(SoundNullDevice, DamagedWaveFilesAreRefusedWithoutABuffer)
{
    SoundFiles files;
    zkCDirectSound device;
    ASSERT_TRUE(NothingThrown([&] { device.Create(TestWindow()); }));
    for (const wgtest::DamagedFile& file : wgtest::DamagedWaves()) {
        const std::string path = files.Damaged(file, ".wav");
        // ThrownBy gives the error as its kind and code. A damaged file is a DirectSound error
        // with code 4; a missing one fails earlier, as a file error.
        EXPECT_EQ("directsound 4", ThrownBy([&] { device.LoadWave(3, path.c_str()); })) << file.name;
        EXPECT_EQ(-1, device.FindBuffer(3)) << file.name;
    }
    EXPECT_EQ("file 0", ThrownBy([&] { device.LoadWave(3, files.Missing().c_str()); }));
    EXPECT_EQ(-1, device.FindBuffer(3));
}

TEST(SoundNullDevice, PlayerUsesTheDevice)
{
    SoundFiles files;
    // Must exist before the player, whose constructor is what shows a message box when the sound
    // set-up fails.
    wgtest::MessageBoxRecorder boxes;
    zkCSoundPlayer player(TestWindow());
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_TRUE(player.HasDevice());
    ASSERT_TRUE(NothingThrown([&] {
        player.AddSound(files.Long().c_str(), 2);
        player.AddSound(files.Short().c_str(), 3);
    }));
    // The player passes the errors of a load on to its caller instead of showing them.
    EXPECT_EQ("directsound 4",
              ThrownBy([&] { player.AddSound(files.Damaged(wgtest::DamagedWaves()[8], ".wav").c_str(), 4); }));
    EXPECT_EQ("file 0", ThrownBy([&] { player.AddSound(files.Missing().c_str(), 4); }));
    EXPECT_EQ(-1, player.FindSound(4));
    // Position 1, right after id 2: the two failed additions took no place.
    EXPECT_EQ(1, player.FindSound(3));
    // With a device 0 means success and -1 an unknown id. Without one the player returns other
    // values, as the suites below show.
    EXPECT_EQ(0, player.Play(2, SOUND_PLAY_LOOP));
    EXPECT_TRUE(player.IsPlaying(2));
    EXPECT_FALSE(player.IsPlaying(3));
    player.SetVolume(-1, -1000);
    EXPECT_EQ(0, player.RemoveSound(2));
    EXPECT_FALSE(player.IsPlaying(2));
    EXPECT_EQ(-1, player.FindSound(2));
    EXPECT_EQ(-1, player.Play(2, SOUND_PLAY_ONCE));
    player.RemoveAll();
    EXPECT_EQ(-1, player.FindSound(3));
}

// Unlike the sound player, DirectMusic reports a bad file by returning false, with neither an
// exception nor a message box.
TEST(SoundNullDevice, DirectMusicRefusesDamagedFilesSilently)
{
    SoundFiles files;
    wgtest::MessageBoxRecorder boxes;
    zkCDirectMusic music;
    ASSERT_TRUE(music.Init(TestWindow()));
    music.CreateAudioPath(0);
    music.CreateAudioPath(1);
    for (const wgtest::DamagedFile& file : wgtest::DamagedWaves()) {
        EXPECT_FALSE(music.LoadSegment(1, files.Damaged(file, ".wav").c_str())) << file.name;
    }
    for (const wgtest::DamagedFile& file : wgtest::DamagedMidis()) {
        EXPECT_FALSE(music.LoadSegment(1, files.Damaged(file, ".mid").c_str())) << file.name;
    }
    EXPECT_FALSE(music.LoadSegment(1, files.Missing().c_str()));
    EXPECT_EQ(-1, music.FindSegment(1));
    EXPECT_TRUE(boxes.Boxes().empty());
    // Calls on ids without entry do nothing.
    music.PlayOnce(0, 1);
    // Path 5 was never made, so here both the path and the segment are unknown.
    music.PlayLoop(5, 1);
    music.Stop(1);
    music.Unload(1);
    music.SetPathVolume(5, -500);
    EXPECT_FALSE(music.IsPlaying(1));
}

TEST(SoundNullDevice, DirectMusicPlaysWhatItCanLoad)
{
    SoundFiles files;
    wgtest::MessageBoxRecorder boxes;
    zkCDirectMusic music;
    ASSERT_TRUE(music.Init(TestWindow()));
    ASSERT_TRUE(music.HasLoader());
    music.CreateAudioPath(0);
    EXPECT_EQ(0, music.FindAudioPath(0));
    music.SetPathVolume(0, -600);
    // What this DirectMusic can read depends on the system; whatever loads, plays and stops.
    const std::string paths[] = {files.Tune(), files.Long()};
    for (int id = 0; id < 2; ++id) {
        const bool loaded = music.LoadSegment(id, paths[id].c_str());
        // The test passes whether or not a file loads, so the output has to tell which it was.
        std::printf("DirectMusic %s: %s\n", paths[id].c_str(), loaded ? "loaded" : "not loaded");
        // The result and the table must agree: an entry exists exactly when the load succeeded.
        EXPECT_EQ(loaded, music.FindSegment(id) >= 0);
        if (loaded) {
            music.PlayLoop(0, id);
            // Starts the segment again without a stop in between, and Unload then takes it away
            // while it may still be playing.
            music.PlayOnce(0, id);
            music.Unload(id);
            EXPECT_FALSE(music.IsPlaying(id));
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(SoundNullDevice, SequencerRefusesDamagedAndMissingFiles)
{
    SoundFiles files;
    std::vector<std::string> paths = {files.Missing()};
    for (const wgtest::DamagedFile& file : wgtest::DamagedMidis()) {
        paths.push_back(files.Damaged(file, ".mid"));
    }
    for (const std::string& path : paths) {
        // Stays null when the constructor throws; a device that opens after all is caught by the
        // check after the try block.
        zkCMCIDevice* device = nullptr;
        try {
            device = new zkCMCIDevice("sequencer", path.c_str());
        } catch (zkCError* error) {
            // The error is caught by its base class, so the cast checks which kind it really is.
            EXPECT_NE(nullptr, dynamic_cast<zkCMCIError*>(error));
            EXPECT_EQ(0, error->GetCode());
            EXPECT_STREQ(path.c_str(), error->GetCaption());
            delete error;
        }
        EXPECT_EQ(nullptr, device) << path;
    }
}

// Passes with or without a MIDI output: either the whole sequence works, or the open fails with
// the file's path as caption.
TEST(SoundNullDevice, SequencerOpensAGoodFileWhereAMidiDeviceExists)
{
    SoundFiles files;
    try {
        zkCMCIDevice device("sequencer", files.Tune().c_str());
        EXPECT_NE(0u, device.GetDeviceId());
        EXPECT_EQ(0u, device.Set(0, nullptr));
        EXPECT_EQ(0u, device.Play(TestWindow()));
        // The result of the stop is not checked, only that of the close after it.
        device.Command(MCI_STOP, nullptr);
        EXPECT_EQ(0u, device.Close());
    } catch (zkCError* error) {
        // No MIDI output here: the open fails like that of a missing file.
        EXPECT_NE(nullptr, dynamic_cast<zkCMCIError*>(error));
        EXPECT_STREQ(files.Tune().c_str(), error->GetCaption());
        delete error;
        std::printf("no MIDI device: the sequencer cannot open\n");
    }
}

// ---- No device -----------------------------------------------------------------------------

TEST(SoundNoDevice, PlayerReportsOnceAndStaysSilent)
{
    SKIP_UNLESS_UNDER_WINE();
    SoundFiles files;
    wgtest::MessageBoxRecorder boxes;
    zkCSoundPlayer player(TestWindow());
    // An assertion, because the next line reads the first box and must not run without one.
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(kDeviceText, boxes.Boxes()[0].text);
    EXPECT_TRUE(player.IsSoundOff());
    EXPECT_FALSE(player.HasDevice());
    // With sound off, adding neither throws nor stores anything.
    player.AddSound(files.Long().c_str(), 2);
    EXPECT_EQ(-1, player.FindSound(2));
    // With sound off, 1 comes back for any id, even 9, which was never added. A caller cannot tell
    // an unknown sound by the result.
    EXPECT_EQ(1, player.Play(2, SOUND_PLAY_ONCE));
    EXPECT_EQ(1, player.Play(9, SOUND_PLAY_LOOP));
    EXPECT_FALSE(player.IsPlaying(2));
    EXPECT_EQ(1, player.RemoveSound(2));
    player.SetVolume(-1, 0);
    player.RemoveAll();
    // Still the one box from the constructor: none of the calls since has reported again.
    EXPECT_EQ(1u, boxes.Boxes().size());
}

TEST(SoundNoDevice, DeviceCannotBeCreated)
{
    SKIP_UNLESS_UNDER_WINE();
    zkCDirectSound device;
    // The object itself can be made, since the library is there; only opening the device fails.
    // Its other calls must then cope without one.
    EXPECT_EQ("directsound 0", ThrownBy([&] { device.Create(TestWindow()); }));
    EXPECT_EQ(-1, device.Play(1, SOUND_PLAY_ONCE, 0));
    EXPECT_EQ("directsound 4",
              ThrownBy([&] { device.CreateBuffer(nullptr, 0, 1); }));
}

// ---- No DirectSound library ------------------------------------------------------------------

TEST(SoundNoLibrary, EveryObjectThrowsAndTheLoadIsNotTriedAgain)
{
    SKIP_UNLESS_UNDER_WINE();
    EXPECT_EQ("directsound 5", ThrownBy([] { zkCDirectSound device; }));
    EXPECT_EQ("directsound 5", ThrownBy([] { zkCDirectSound device; }));
    EXPECT_FALSE(zkCDirectSound::IsLibraryLoaded());
    // No object lives, yet the count is 2: each attempt was counted, and a constructor that throws
    // gets no destructor call to take it back. The test therefore has to be the first in its
    // process to make such an object.
    EXPECT_EQ(2, zkCDirectSound::GetObjectCount());
}

TEST(SoundNoLibrary, PlayerFallsBackToSystemSounds)
{
    SKIP_UNLESS_UNDER_WINE();
    SoundFiles files;
    wgtest::MessageBoxRecorder boxes;
    zkCSoundPlayer player(TestWindow());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(kErrorText, boxes.Boxes()[0].text);
    // The third state of the player: no device, yet not switched off. It keeps its list of sounds
    // and plays them through the system.
    EXPECT_FALSE(player.IsSoundOff());
    EXPECT_FALSE(player.HasDevice());
    player.AddSound(files.Short().c_str(), 2);
    player.AddSound(files.Missing().c_str(), 3); // not looked at until played
    player.AddSound(files.Damaged(wgtest::DamagedWaves()[10], ".wav").c_str(), 4);
    // Position 2: all three were stored, even the missing and the damaged file.
    EXPECT_EQ(2, player.FindSound(4));
    // In this state 1 means played, 0 that the file could not be played and -1 an unknown id, so 0
    // means the opposite of what it does with a device.
    EXPECT_EQ(1, player.Play(2, SOUND_PLAY_ONCE));
    EXPECT_EQ(1, player.Play(2, SOUND_PLAY_LOOP));
    EXPECT_EQ(1, player.Play(2, SOUND_PLAY_RESTART));
    // False even though a loop was started just before; this way of playing gives no status.
    EXPECT_FALSE(player.IsPlaying(2));
    EXPECT_EQ(1, player.Play(2, SOUND_PLAY_STOP));
    EXPECT_EQ(0, player.Play(3, SOUND_PLAY_ONCE));
    EXPECT_EQ(0, player.Play(4, SOUND_PLAY_ONCE));
    EXPECT_EQ(-1, player.Play(5, SOUND_PLAY_ONCE));
    player.SetVolume(-1, -3000);
    EXPECT_EQ(0, player.RemoveSound(3));
    EXPECT_EQ(-1, player.RemoveSound(3));
    player.RemoveAll();
    EXPECT_EQ(-1, player.Play(2, SOUND_PLAY_ONCE));
    EXPECT_EQ(-1, player.FindSound(2));
    // The files that failed to play were reported by their results alone, without a further box.
    EXPECT_EQ(1u, boxes.Boxes().size());
}

TEST(SoundNoLibrary, DirectMusicWithoutItsLibrariesIsRefused)
{
    SKIP_UNLESS_UNDER_WINE();
    zkCDirectMusic music;
    // After a failed Init the object can still be called: loading gives false and no audio path is
    // made.
    EXPECT_FALSE(music.Init(TestWindow()));
    EXPECT_FALSE(music.LoadSegment(0, "qvwave\\exp0.wav"));
    music.CreateAudioPath(0);
    EXPECT_EQ(-1, music.FindAudioPath(0));
}

} // namespace
