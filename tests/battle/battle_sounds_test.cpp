// The battle sounds: which files each kind of fight plays, the WAVE parser on odd and damaged
// files, and the buffers of a fight on a recording device (slots, copies, overlap, failures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_scene_state.h"
#include "battle/battle_sounds.h"
#include "data/data_path.h"

namespace {

using Parts = std::vector<int>;

// Copies the fixed array into a vector, so that one comparison covers all the parts and a failure
// prints both lists.
Parts PartsOf(const KVWCBattleSoundSet& set)
{
    return Parts(std::begin(set.part), std::end(set.part));
}

TEST(BattleSounds, SoundNumbersOfEachKind)
{
    // Each row pairs the input of ChooseBattleSounds with the sound numbers expected by part
    // index, where -1 marks a part that stays silent. The two rows for kind 22 differ just in the
    // other side's background: under the sea part 3 drops from 13 to -1.
    struct Case {
        int fightKind, effect, otherEffect, otherBackground;
        Parts parts;
    } const cases[] = {
        {0, 1, 0, 0, {0, 7, -1, -1, 16}},
        {9, 0, 0, 0, {0, -1, -1, -1, 16}},
        {1, 11, 0, 0, {1, 9, -1, -1, 16}},
        {37, 16, 0, 0, {1, 6, -1, -1, 16}},
        {5, 19, 0, 0, {3, 4, -1, -1, 16}},
        {39, 23, 0, 0, {3, 5, -1, -1, 16}},
        {6, 2, 0, 0, {2, 7, -1, -1, 16}},
        {7, 0, 0, 0, {2, -1, -1, -1, 16}},
        {0, 33, 0, 0, {-1, 18, -1, -1, 16}},            // no opening sound, the shared file
        {20, 51, 0, 0, {-1, 8, -1, 13, 16}},
        {22, 62, 13, 0, {-1, 7, -1, 13, 14}},           // a hit sound above the water
        {22, 62, 13, kBackgroundUnderSea, {-1, 7, -1, -1, 14}},
        {26, 72, 72, 0, {-1, 7, 12, -1, 14}},
        {23, 74, 1, 0, {-1, 10, 11, -1, 16}},
        {21, 75, 0, 0, {-1, 10, 11, 12, 15}},
        {29, 76, 0, 0, {-1, 10, -1, -1, 15}},
        {30, 81, 0, 0, {-1, 7, -1, -1, 16}},
        {31, 46, 0, 0, {-1, -1, -1, -1, -1}},          // no sound of this kind and effect
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PartsOf(ChooseBattleSounds(c.fightKind, c.effect, c.otherEffect, c.otherBackground)),
                  c.parts)
            << c.fightKind << " " << c.effect;
    }
}

TEST(BattleSounds, FileNames)
{
    // The second argument is the side, which picks the letter a or b. The shared sound has one
    // file without a letter, so both sides get the same name.
    EXPECT_EQ(BattleSoundFileName(0, 0), "00a.wav");
    EXPECT_EQ(BattleSoundFileName(16, 1), "16b.wav");
    EXPECT_EQ(BattleSoundFileName(kBattleSoundShared, 0), "18.wav");
    EXPECT_EQ(BattleSoundFileName(kBattleSoundShared, 1), "18.wav");
}

// Writes the low byte first, as WAVE files need, whatever the byte order of the host.
void Put16(std::vector<uint8_t>& v, uint16_t x)
{
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}

// The low half goes first, so 0x11223344 is stored as 44 33 22 11.
void Put32(std::vector<uint8_t>& v, uint32_t x)
{
    Put16(v, static_cast<uint16_t>(x));
    Put16(v, static_cast<uint16_t>(x >> 16));
}

// Takes exactly four characters, so the tag must be at least that long; its terminating zero is
// not written.
void PutTag(std::vector<uint8_t>& v, const char* tag)
{
    v.insert(v.end(), tag, tag + 4);
}

/// A WAVE file of @p samples bytes of 16-bit mono, with @p pad bytes before "fmt ".
std::vector<uint8_t> Wave(uint32_t samples, int pad = 0, uint16_t format = 1, uint32_t fmtSize = 16,
                          uint16_t bits = 16, uint32_t claimed = 0)
{
    std::vector<uint8_t> v;
    PutTag(v, "RIFF");
    // The RIFF size stays 0 in every file built here, so the cases that parse also show that
    // ParseWave does not rely on it.
    Put32(v, 0);
    PutTag(v, "WAVE");
    // The padding moves both chunks: with 3 bytes "fmt " starts at 15 instead of 12, and the
    // samples at 47 instead of 44.
    v.insert(v.end(), pad, 'x');
    PutTag(v, "fmt ");
    Put32(v, fmtSize);
    Put16(v, format);
    Put16(v, 1);
    Put32(v, 22050);
    // One channel makes the byte rate the sample rate times the sample size: 22050 × 16 / 8 =
    // 44100.
    Put32(v, 22050 * bits / 8);
    Put16(v, bits / 8);
    Put16(v, bits);
    // A size above 16 is filled up with zeros. A smaller one, such as 14, changes just the size
    // field, and the 16 bytes of fields are still written.
    v.insert(v.end(), fmtSize > 16 ? fmtSize - 16 : 0, 0);
    PutTag(v, "data");
    // A non-zero claim replaces the size in the header but not the number of bytes that follow,
    // which makes a file that promises more than it holds.
    Put32(v, claimed != 0 ? claimed : samples);
    for (uint32_t i = 0; i < samples; ++i) {
        v.push_back(static_cast<uint8_t>(i));
    }
    return v;
}

// The file is taken by value, so shortening it leaves the caller's bytes as they were.
std::vector<uint8_t> Cut(std::vector<uint8_t> file, size_t size)
{
    file.resize(size);
    return file;
}

TEST(BattleSounds, EveryFileTheScenePlaysIsAWholeQuietEndedPcmWave)
{
    std::vector<std::string> names;
    // Seventeen numbers for two sides, and the shared file below, make 35 files.
    for (int number = 0; number <= 16; ++number) {
        names.push_back(BattleSoundFileName(number, 0));
        names.push_back(BattleSoundFileName(number, 1));
    }
    names.push_back(BattleSoundFileName(kBattleSoundShared, 0));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string path;
        BuildDataPath(path, name.c_str(), DATA_PATH_RF);
        std::ifstream in(path, std::ios::binary);
        // The inner parentheses keep this from being parsed as a function declaration. The stream
        // buffer iterators take the bytes raw, where formatted reading would skip white space.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        KVWCWave wave;
        // A failed ASSERT ends the whole test, so the files after the first bad one are not looked
        // at; the trace above names the one that failed.
        ASSERT_TRUE(ParseWave(bytes.data(), bytes.size(), wave));
        ASSERT_EQ(wave.format.bitsPerSample, 16);
        ASSERT_EQ(wave.format.channels, 1);
        // The whole of the data is in the file: the parser had nothing to cut.
        ASSERT_LE(wave.dataOffset + wave.dataSize, bytes.size());
        // At 22050 samples a second the byte rate is 44100, so the lower limit of half a second
        // would be 22050 bytes.
        const double seconds = static_cast<double>(wave.dataSize) / wave.format.bytesPerSecond;
        EXPECT_GT(seconds, 0.5);
        EXPECT_LT(seconds, 8.0);
        // Loud enough to be heard over the others, never clipped, and without a click at
        // either end.
        const size_t count = wave.dataSize / 2;
        // Joins two bytes, low one first, and casts to 16 bits to get the sign back: FF FF is
        // 65535 before the cast and -1 after it.
        auto sample = [&](size_t i) {
            const uint8_t* p = bytes.data() + wave.dataOffset + 2 * i;
            return static_cast<int16_t>(p[0] | p[1] << 8);
        };
        int peak = 0;
        for (size_t i = 0; i < count; ++i) {
            // The magnitude is taken as an int because that of -32768 is 32768, which 16 bits
            // cannot hold.
            peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
        }
        EXPECT_GT(peak, 32768 / 4);
        // A peak of 32767 or 32768 means that a sample sits at an end of the 16-bit range, so both
        // fail here.
        EXPECT_LT(peak, 32767);
        EXPECT_LT(std::abs(static_cast<int>(sample(0))), 512);
        EXPECT_LT(std::abs(static_cast<int>(sample(count - 1))), 512);
    }
}

TEST(BattleSounds, WaveParser)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool ok;
        // The plain file's samples start at 44: 12 bytes of RIFF header, 8 of chunk header, 16 of
        // format and 8 of data header. A format chunk of 18 bytes moves them to 46.
        size_t offset, size;
    } const cases[] = {
        {"plain", Wave(100), true, 44, 100},
        {"tags at odd offsets", Wave(10, 3), true, 47, 10},
        {"a longer format chunk", Wave(10, 0, 1, 18), true, 46, 10},
        {"a data size beyond the file is cut", Wave(10, 0, 1, 16, 16, 100000), true, 44, 10},
        {"8-bit", Wave(10, 0, 1, 16, 8), true, 44, 10},
        {"not PCM", Wave(10, 0, 3), false, 0, 0},
        {"a short format chunk", Wave(10, 0, 1, 14), false, 0, 0},
        {"24-bit", Wave(10, 0, 1, 16, 24), false, 0, 0},
        {"cut inside the format", Cut(Wave(0), 30), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVWCWave wave;
        ASSERT_EQ(ParseWave(c.file.data(), c.file.size(), wave), c.ok);
        if (c.ok) {
            EXPECT_EQ(wave.dataOffset, c.offset);
            EXPECT_EQ(wave.dataSize, c.size);
            // Matters most for the file that claims 100000 bytes: the size must come back cut to
            // the 10 that are there.
            EXPECT_LE(wave.dataOffset + wave.dataSize, c.file.size());
        }
    }
    std::vector<uint8_t> noData = Wave(10);
    // In an unpadded file the "data" tag lies at 12 + 8 + 16 = 36. Renaming it leaves a
    // well-formed chunk that the parser has to pass over without finding samples.
    std::memcpy(noData.data() + 36, "junk", 4);
    KVWCWave wave;
    EXPECT_FALSE(ParseWave(noData.data(), noData.size(), wave));
    std::vector<uint8_t> noFormat = Wave(10);
    // Offset 12 is the "fmt " tag. Samples without a format must be refused as well.
    std::memcpy(noFormat.data() + 12, "junk", 4);
    EXPECT_FALSE(ParseWave(noFormat.data(), noFormat.size(), wave));
}

TEST(BattleSounds, VolumeIsClamped)
{
    // The range is -10000 to 0: values outside move to the nearer end, and values inside pass
    // unchanged.
    EXPECT_EQ(ClampBattleVolume(-20000), -10000);
    EXPECT_EQ(ClampBattleVolume(-500), -500);
    EXPECT_EQ(ClampBattleVolume(300), 0);
}

/// Records the buffers it is asked for; fails the duplicate numbered @p failDuplicate.
class RecordingDevice : public KVWCBattleSoundDevice {
public:
    // The handle is the index into sizes and alive. Both vectors just grow, so a handle is not
    // given out twice, even after a release.
    int Create(const KVWCWaveFormat&, const uint8_t*, size_t size) override
    {
        sizes.push_back(size);
        alive.push_back(true);
        return static_cast<int>(alive.size() - 1);
    }
    int Duplicate(int buffer) override
    {
        // Counts from 1 and includes the failing call. The default of -1 matches no count, so then
        // no duplicate fails. A failure adds no entry and uses up no handle.
        if (++duplicates == failDuplicate) {
            return -1;
        }
        sizes.push_back(sizes[buffer]);
        alive.push_back(true);
        return static_cast<int>(alive.size() - 1);
    }
    // Keeps the entry and marks it dead, so that later handles stay valid and Alive can show what
    // was not given back.
    void Release(int buffer) override { alive[buffer] = false; }
    void Play(int buffer, int volume) override { played.push_back({buffer, volume}); }

    int Alive() const { return static_cast<int>(std::count(alive.begin(), alive.end(), true)); }

    std::vector<size_t> sizes;
    std::vector<bool> alive;
    std::vector<std::pair<int, int>> played;
    int duplicates = 0;
    int failDuplicate = -1;
};

/// Files "NNx.wav" holding NN samples; @p missing are absent.
struct Files {
    // Names in the order asked for, including those that turn out to be missing, since the name is
    // stored before the check.
    std::vector<std::string> read;
    std::vector<std::string> missing;

    // The returned function holds a pointer to this object, so the Files must outlive the sounds
    // that use it. The tests declare it first for that reason to hold.
    KVWCBattleSounds::ReadFile Reader()
    {
        return [this](const std::string& name, std::vector<uint8_t>& bytes) {
            read.push_back(name);
            if (std::find(missing.begin(), missing.end(), name) != missing.end()) {
                return false;
            }
            // The sample count is the file's number plus one, which lets a buffer's size tell
            // which file it came from: "07a.wav" gives 8 bytes, and "00a.wav" still has one.
            bytes = Wave(static_cast<uint32_t>(std::stoi(name.substr(0, 2))) + 1);
            return true;
        };
    }
};

/// A fight of a rifle unit (fight kind 0, effect 1) against a side of @p kind and @p effect.
KVWCBattleScript Script(int kind = 0, int effect = 1)
{
    KVWCBattleScript script;
    script.sides[0].fightKind = 0;
    script.sides[0].effectKind = 1;
    script.sides[1].fightKind = kind;
    script.sides[1].effectKind = effect;
    return script;
}

TEST(BattleSounds, FightFillsSlotsWithTheCopiesOfEachPart)
{
    RecordingDevice device;
    Files files;
    KVWCBattleSounds sounds(&device, files.Reader());
    sounds.Load(Script());
    // Each side: opening 00 (1 copy), shot 07 (5), impact 16 (5).
    EXPECT_EQ(files.read, (std::vector<std::string>{"00a.wav", "07a.wav", "16a.wav", "00b.wav",
                                                    "07b.wav", "16b.wav"}));
    // Each side takes 1 + 5 + 5 = 11 slots, side 0 before side 1: its opening in slot 0, its shot
    // in 1 to 5 and its impact in 6 to 10.
    EXPECT_EQ(sounds.GetUsedSlots(), 22);
    EXPECT_EQ(sounds.GetFirstSlot(0, 0), 0);
    EXPECT_EQ(sounds.GetFirstSlot(0, 1), 1);
    EXPECT_EQ(sounds.GetFirstSlot(0, 4), 6);
    EXPECT_EQ(sounds.GetFirstSlot(1, 0), 11);
    EXPECT_EQ(sounds.GetFirstSlot(1, 2), -1);
    EXPECT_EQ(device.sizes[0], 1u);
    // Slot 1 holds a shot of sound 07, hence 7 + 1 bytes.
    EXPECT_EQ(device.sizes[1], 8u);

    sounds.Release();
    EXPECT_EQ(device.Alive(), 0);
    EXPECT_EQ(sounds.GetUsedSlots(), 0);
    // After the release a part that had a slot must report -1 again, or a later Play would use a
    // dead buffer.
    EXPECT_EQ(sounds.GetFirstSlot(0, 1), -1);
}

TEST(BattleSounds, SharedSoundIsLoadedForEachSide)
{
    RecordingDevice device;
    Files files;
    KVWCBattleSounds sounds(&device, files.Reader());
    KVWCBattleScript script = Script(0, 33);
    script.sides[0].effectKind = 33;
    sounds.Load(script);
    // The same name is read twice: equal files are not merged between the sides.
    EXPECT_EQ(files.read, (std::vector<std::string>{"18.wav", "16a.wav", "18.wav", "16b.wav"}));
}

TEST(BattleSounds, ShotsRoundRobinOverTheirCopies)
{
    RecordingDevice device;
    Files files;
    KVWCBattleSounds sounds(&device, files.Reader());
    sounds.Load(Script());
    for (int shot = 0; shot < 6; ++shot) {
        sounds.Play(0, 1, -700);
    }
    sounds.Play(0, 0, -50000);
    sounds.Play(0, 2, 0); // no sound for this part
    // The shot owns slots 1 to 5, and the turn moves on before it plays, so the first shot is
    // heard from slot 2, the fifth from slot 1 and the sixth from slot 2 again. The opening has a
    // single copy and stays on slot 0, with its volume raised to the limit.
    const std::vector<std::pair<int, int>> expected = {{2, -700}, {3, -700}, {4, -700}, {5, -700},
                                                       {1, -700}, {2, -700}, {0, -10000}};
    EXPECT_EQ(device.played, expected);
}

TEST(BattleSounds, FailedDuplicateGivesBackTheGroupAndSilencesTheRest)
{
    RecordingDevice device;
    device.failDuplicate = 3; // the third copy of side 0's shot
    Files files;
    KVWCBattleSounds sounds(&device, files.Reader());
    sounds.Load(Script());
    EXPECT_EQ(sounds.GetFirstSlot(0, 0), 0);
    EXPECT_EQ(sounds.GetFirstSlot(0, 1), -1);
    EXPECT_EQ(sounds.GetUsedSlots(), 1);
    // The opening is the one buffer left. The copies of the shot made before the failure have been
    // released, so a group is either complete or absent.
    EXPECT_EQ(device.Alive(), 1);
    EXPECT_EQ(files.read.size(), 2u); // nothing after the failure
    // Playing a part whose group was given back must do nothing.
    sounds.Play(0, 1, 0);
    EXPECT_TRUE(device.played.empty());
}

TEST(BattleSounds, MissingFileSilencesTheRest)
{
    RecordingDevice device;
    Files files;
    files.missing = {"07a.wav"};
    KVWCBattleSounds sounds(&device, files.Reader());
    sounds.Load(Script());
    // Loading stops at the first file that cannot be read: 16a and the whole of side 1 are not
    // even asked for.
    EXPECT_EQ(files.read, (std::vector<std::string>{"00a.wav", "07a.wav"}));
    EXPECT_EQ(sounds.GetFirstSlot(1, 0), -1);
}

TEST(BattleSounds, WithoutDeviceNothingIsRead)
{
    Files files;
    // A null device is allowed. Load then does not call the reader, and Play has no effect.
    KVWCBattleSounds sounds(nullptr, files.Reader());
    sounds.Load(Script());
    sounds.Play(0, 0, 0);
    EXPECT_TRUE(files.read.empty());
}

TEST(BattleSounds, FullSlotTableLeavesTheRestSilent)
{
    // Both sides with four parts: 5 + 1 + 5 + 5 = 16 slots each; a second fight has no room.
    RecordingDevice device;
    Files files;
    KVWCBattleSounds sounds(&device, files.Reader());
    KVWCBattleScript script = Script(21, 75);
    // Script sets just side 1 from its arguments, so side 0 has to be given the same fight by
    // hand.
    script.sides[0].fightKind = 21;
    script.sides[0].effectKind = 75;
    sounds.Load(script);
    EXPECT_EQ(sounds.GetUsedSlots(), 32);
    KVWCBattleScript again = script;
    sounds.Load(again); // no room left
    // The first load did give this part a slot. The second, made without a release in between,
    // finds all 32 taken and has to leave the part at -1.
    EXPECT_EQ(sounds.GetFirstSlot(0, 1), -1);
}

} // namespace
