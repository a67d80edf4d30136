// The WAVE and MIDI checks: what a good file gives, and tables of damaged files that are refused
// without reading outside them.
#include "framework/sound_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "framework/direct_music.h"
#include "tests/framework/sound_fixtures.h"
#include "tests/support/test_files.h"

namespace {

// The pointer is good only as long as the string lives and is not changed, so callers pass a named
// string, not a temporary.
const uint8_t* Bytes(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

/// The bytes in a block of their own size, so that a read past the end is a read outside it.
std::vector<uint8_t> Exact(const std::string& s)
{
    // A std::string keeps a null after its last character, so a read one byte too far would go
    // unnoticed there.
    return std::vector<uint8_t>(s.begin(), s.end());
}

TEST(WaveDataTest, FindsFormatAndSamplesPastAListChunk)
{
    const std::string tone = wgtest::ToneWave(0.05);
    // 44 bytes precede the samples: 12 of RIFF header, 8 + 16 of "fmt " chunk and 8 of "data"
    // header.
    const std::string samples = tone.substr(44);
    // "fmt " block, then a LIST chunk, then "data".
    const std::string image = sound::WaveImage(sound::PcmFormat(1, 22050, 16),
                                               sound::RiffChunk("LIST", "INFOISFT\4\0\0\0abc\0") +
                                                   sound::RiffChunk("data", samples));
    const zkCWaveData wave(Bytes(image), static_cast<uint32_t>(image.size()));
    ASSERT_TRUE(wave.IsValid());
    EXPECT_EQ(16u, wave.GetFormatSize());
    EXPECT_EQ(1, wave.GetFormat()->wFormatTag);
    EXPECT_EQ(22050u, wave.GetFormat()->nSamplesPerSec);
    // A 16-byte format block ends before cbSize. Read straight from the image, the field would
    // hold the first bytes of the next chunk, so 0 shows that it was filled in.
    EXPECT_EQ(0, wave.GetFormat()->cbSize);
    EXPECT_EQ(samples.size(), wave.GetDataSize());
    EXPECT_EQ(0, std::memcmp(samples.data(), wave.GetData(), samples.size()));
    EXPECT_EQ(SOUND_FILE_WAVE, zkCheckSoundImage(Bytes(image), static_cast<uint32_t>(image.size())));
}

TEST(WaveDataTest, ExtendedFormatBlockIsKeptInPlace)
{
    // The two zero bytes are cbSize, which brings the block from 16 to 18 bytes, a full
    // WAVEFORMATEX.
    std::string format = sound::PcmFormat(2, 44100, 16) + std::string("\0\0", 2);
    const std::string image = sound::WaveImage(format, sound::RiffChunk("data", std::string(8, 'x')));
    const zkCWaveData wave(Bytes(image), static_cast<uint32_t>(image.size()));
    ASSERT_TRUE(wave.IsValid());
    EXPECT_EQ(18u, wave.GetFormatSize());
    // The block starts after 12 bytes of RIFF header and 8 of chunk header. As the pointer leads
    // into the image itself, the image must outlive the wave object.
    EXPECT_EQ(Bytes(image) + 20, reinterpret_cast<const uint8_t*>(wave.GetFormat()));
    EXPECT_EQ(8u, wave.GetDataSize());
}

TEST(WaveDataTest, ExtensiblePcmBlockIsKept)
{
    const std::string image = wgtest::ExtensibleWave(wgtest::kPcmSubFormat);
    const zkCWaveData wave(Bytes(image), static_cast<uint32_t>(image.size()));
    ASSERT_TRUE(wave.IsValid());
    // 18 bytes of WAVEFORMATEX and the 22 that cbSize announces.
    EXPECT_EQ(40u, wave.GetFormatSize());
    // WAVE_FORMAT_EXTENSIBLE: the tag says only that the real format is in the sub-format, here
    // the PCM one.
    EXPECT_EQ(0xFFFE, wave.GetFormat()->wFormatTag);
    EXPECT_EQ(22, wave.GetFormat()->cbSize);
    EXPECT_EQ(8u, wave.GetDataSize());
}

TEST(WaveDataTest, DataChunkLongerThanTheFileIsCutToWholeFrames)
{
    std::string image = wgtest::ToneWave(0.01);
    image.resize(image.size() - 3); // the last frame and a half gone, the size left as it was
    const std::vector<uint8_t> bytes = Exact(image);
    const zkCWaveData wave(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_TRUE(wave.IsValid());
    // Three bytes less leave half a 2-byte frame at the end. Besides the 44 header bytes, that one
    // odd byte is taken off as well, although the chunk still claims the full length.
    EXPECT_EQ(image.size() - 44 - 1, wave.GetDataSize());
}

TEST(WaveDataTest, DamagedFilesAreRefused)
{
    for (const wgtest::DamagedFile& file : wgtest::DamagedWaves()) {
        // Must stay alive as long as the wave object, which is given only a pointer and a size.
        const std::vector<uint8_t> bytes = Exact(file.bytes);
        const zkCWaveData wave(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_FALSE(wave.IsValid()) << file.name;
        // A refused file must give no partial result: both pointers are null and the size is 0,
        // even if the format block was readable before the damage was met.
        EXPECT_EQ(nullptr, wave.GetFormat()) << file.name;
        EXPECT_EQ(nullptr, wave.GetData()) << file.name;
        EXPECT_EQ(0u, wave.GetDataSize()) << file.name;
        EXPECT_EQ(SOUND_FILE_BAD, zkCheckSoundImage(bytes.data(), static_cast<uint32_t>(bytes.size())))
            << file.name;
        // Puts each refused case in the test log, so it shows which damage was really tried.
        std::printf("WAVE refused: %s\n", file.name);
    }
}

TEST(MidiDataTest, WrittenTuneIsValidBareAndInRiff)
{
    const std::string tune = wgtest::TuneMidi();
    const std::vector<uint8_t> bytes = Exact(tune);
    EXPECT_TRUE(zkIsValidMidiImage(bytes.data(), static_cast<uint32_t>(bytes.size())));
    EXPECT_EQ(SOUND_FILE_MIDI, zkCheckSoundImage(bytes.data(), static_cast<uint32_t>(bytes.size())));
    // The same tune as the data chunk of an RMID form, the other way MIDI files are stored. The
    // kind must not depend on the wrapper.
    const std::string riff = sound::RiffChunk("RIFF", "RMID" + sound::RiffChunk("data", tune));
    const std::vector<uint8_t> wrapped = Exact(riff);
    EXPECT_EQ(SOUND_FILE_MIDI, zkCheckSoundImage(wrapped.data(), static_cast<uint32_t>(wrapped.size())));
}

TEST(MidiDataTest, DamagedFilesAreRefused)
{
    for (const wgtest::DamagedFile& file : wgtest::DamagedMidis()) {
        const std::vector<uint8_t> bytes = Exact(file.bytes);
        EXPECT_FALSE(zkIsValidMidiImage(bytes.data(), static_cast<uint32_t>(bytes.size())))
            << file.name;
        std::printf("MIDI refused: %s\n", file.name);
        // The wrapper is built afresh around the damaged tune, so its own sizes are right and the
        // refusal has to come from checking the tune inside.
        const std::string riff = sound::RiffChunk("RIFF", "RMID" + sound::RiffChunk("data", file.bytes));
        const std::vector<uint8_t> wrapped = Exact(riff);
        EXPECT_EQ(SOUND_FILE_BAD, zkCheckSoundImage(wrapped.data(), static_cast<uint32_t>(wrapped.size())))
            << "in RIFF: " << file.name;
    }
}

TEST(SoundFileTest, KindsByContent)
{
    wgtest::TempDir dir;
    // The kind comes from the first bytes: the RIFF form type tells a wave from a DirectMusic
    // segment ("DMSG"), and text called .mid is refused.
    const struct {
        const char* name;
        std::string bytes;
        zkSoundFileKind kind;
    } cases[] = {
        {"tone.wav", wgtest::ToneWave(0.01), SOUND_FILE_WAVE},
        // Names do not decide: a MIDI file called .wav is a MIDI file.
        {"tune.wav", wgtest::TuneMidi(), SOUND_FILE_MIDI},
        {"a.sgt", sound::RiffChunk("RIFF", "DMSG" + sound::RiffChunk("segh", "0123")), SOUND_FILE_SEGMENT},
        {"text.mid", "this is no music at all", SOUND_FILE_BAD},
    };
    for (const auto& c : cases) {
        wgtest::WriteFileBytes(dir.File(c.name), c.bytes);
        EXPECT_EQ(c.kind, zkCheckSoundFile(dir.File(c.name).c_str())) << c.name;
    }
    // A file that cannot be opened gives the same answer as a damaged one, so callers have one
    // failure to handle.
    EXPECT_EQ(SOUND_FILE_BAD, zkCheckSoundFile(dir.File("missing.wav").c_str()));
}

TEST(DirectMusicNameTest, MidiNamesInAnyCase)
{
    // Only the name is looked at; no such files exist here. The extension must be exactly ".mid"
    // with something before it, so "x.midi", "amid" and a bare ".mid" do not count, while a folder
    // in front does no harm.
    const struct {
        const char* name;
        bool midi;
    } cases[] = {
        {"a.mid", true}, {"a.MID", true}, {"A.MiD", true}, {"qvbgm\\tune.mid", true},
        {".mid", false}, {"x.midi", false}, {"a.wav", false}, {"amid", false}, {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.midi, zkCDirectMusic::IsMidiName(c.name)) << c.name;
    }
}

} // namespace
