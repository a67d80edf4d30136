// The sound files the sound tool writes for the programs: every file the main window, the music
// lookup and the battle scene open is there and is read by the players' own checks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/sound_data.h"

namespace {

/// Seconds of sound in a WAVE file the players accept, or -1 when they refuse it.
double WaveSeconds(const std::string& path)
{
    if (zkCheckSoundFile(path.c_str()) != SOUND_FILE_WAVE) {
        return -1;
    }
    const zkCFileImage image(path.c_str());
    const zkCWaveData wave(image.GetData(), image.GetSize());
    const WAVEFORMATEX* format = wave.GetFormat();
    // The tool writes one format: mono 16-bit PCM at 22050 Hz.
    EXPECT_EQ(WAVE_FORMAT_PCM, format->wFormatTag) << path;
    EXPECT_EQ(1, format->nChannels) << path;
    EXPECT_EQ(16, format->wBitsPerSample) << path;
    EXPECT_EQ(22050u, format->nSamplesPerSec) << path;
    return static_cast<double>(wave.GetDataSize()) / format->nAvgBytesPerSec;
}

TEST(GameSoundFiles, EveryEffectSlotAndBattleSoundIsAWave)
{
    std::vector<std::string> files = {"FANFARE", "exp0",   "exp1",    "exp2", "button",
                                      "chime00", "call00", "alert00", "Lvup", "Lvdown"};
    for (int n = 0; n <= 9; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "dsse%02d", n);
        files.push_back(name);
    }
    for (const std::string& file : files) {
        const double seconds = WaveSeconds("qvwave\\" + file + ".wav");
        EXPECT_GT(seconds, 0.05) << file;
        EXPECT_LT(seconds, 20) << file;
    }
    // The battle scene's sounds: 0-16 for each side ("a", "b"), 18 for both.
    for (int n = 0; n <= 16; ++n) {
        for (char side : {'a', 'b'}) {
            char name[32];
            std::snprintf(name, sizeof name, "qvrf\\%02d%c.wav", n, side);
            EXPECT_GT(WaveSeconds(name), 0.5) << name;
        }
    }
    EXPECT_GT(WaveSeconds("qvrf\\18.wav"), 0.5);
}

TEST(GameSoundFiles, FixedMusicIsAWaveAndLoopingPiecesAreLong)
{
    struct Piece {
        const char* file;
        double atLeast; ///< seconds
    };
    // The title, campaign and civilians' music loop for a long time; the others play once.
    const Piece pieces[] = {{"STARTa", 90}, {"STARTb", 90},  {"minkan", 80}, {"OPENING", 20},
                            {"ENDING", 30}, {"VICTORY", 10}, {"DEFEAT", 10}};
    for (const Piece& piece : pieces) {
        EXPECT_GE(WaveSeconds(std::string("qvwave\\") + piece.file + ".wav"), piece.atLeast)
            << piece.file;
    }
}

TEST(GameSoundFiles, AnthemsAreMidiFiles)
{
    for (int n = 1; n <= 9; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "qvbgm\\anthem%02d.mid", n);
        EXPECT_EQ(SOUND_FILE_MIDI, zkCheckSoundFile(name)) << name;
    }
}

} // namespace
