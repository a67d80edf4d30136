// Campaigns: the first map set up from the campaign file, the next map after checking that the
// file is unchanged, the person's camp and its results, and campaign saves.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "game/campaign_block.h"
#include "tests/support/game_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"

namespace {

using wgtest::MapFixture;

// Builds a two-map campaign in a temporary directory and drives the game through starting it,
// moving on, refusing bad files, saving and judging the result. SetUp keeps the intact bytes in
// m_bytes, so a test can damage a copy and write it over the same path. Tests for refusal take a
// Snapshot before and after a start and compare the two saves byte for byte. Tests on later steps
// must call StartCampaign first, since SetUp only writes the file.
class CampaignTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        KVWCCampaignInfo info{};
        std::strcpy(info.name, "二連戦");
        info.experienceDivisor = 4;
        info.mapCount = 2;
        MapFixture first;
        first.AddTroop(0, 301, 2, 2);
        MapFixture second(10, 8);
        // The limit must differ from the first map's, which StartsWithTheFirstMap finds to be 100.
        // Only then can MovesOnToTheRequestedMap tell a carried limit from one read out of the
        // second map.
        second.camps[0].troopLimit = 60;
        std::strcpy(second.header.name, "第二戦");
        m_bytes = wgtest::BuildCampaign(info, {first.Build(), second.Build()});
        wgtest::WriteFileBytes(Path(), m_bytes);
    }

    std::string Path() const { return m_dir.File("campaign.n7c"); }
    KVWCCampaignBlock& Block()
    {
        return *reinterpret_cast<KVWCCampaignBlock*>(Game().GetCampaignBlock());
    }
    std::string Snapshot()
    {
        const std::string path = m_dir.File("snapshot.g7c");
        // The check is an EXPECT because gtest's ASSERT macros return without a value and so don't
        // compile in a function that returns a string. Each call writes over the same snapshot
        // file, so callers keep the returned bytes.
        EXPECT_TRUE(Game().SaveGame(path.c_str(), 0, 0));
        return wgtest::ReadFileBytes(path);
    }
    /// Moves the file's last-write time on by a second.
    void Touch()
    {
        // Share mode 0 makes this open fail while any other handle to the file is open, so it also
        // relies on the game having closed the campaign file after the start.
        HANDLE file =
            CreateFileA(Path().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        FILETIME time{};
        GetFileTime(file, nullptr, nullptr, &time);
        // The two halves are joined into 64 bits so that a carry out of the low half reaches the
        // high one.
        ULARGE_INTEGER value{{time.dwLowDateTime, time.dwHighDateTime}};
        // FILETIME counts in units of 100 nanoseconds, so 10,000,000 of them make one second.
        value.QuadPart += 10000000;
        time.dwLowDateTime = value.LowPart;
        time.dwHighDateTime = value.HighPart;
        SetFileTime(file, nullptr, nullptr, &time);
        // The handle shares nothing, so the game could not open the file until it is closed.
        CloseHandle(file);
    }

    wgtest::TempDir m_dir;
    std::string m_bytes;
};

TEST_F(CampaignTest, StartsWithTheFirstMap)
{
    ASSERT_EQ(Game().StartCampaign(Path().c_str()), 1);
    EXPECT_TRUE(Game().IsCampaignGame());
    const KVWCCampaignBlock& block = Block();
    EXPECT_EQ(block.mapNumber, 1);
    EXPECT_STREQ(block.path, Path().c_str());
    EXPECT_STREQ(reinterpret_cast<const char*>(block.info), "二連戦");
    EXPECT_EQ(Game().ScaleForCampaign(10), 3) << "experience divisor 4: 10 / 4 rounded up";
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExA(Path().c_str(), GetFileExInfoStandard, &data));
    // Both halves of the write time are kept with the campaign;
    // AChangedCampaignFileStopsTheCampaign depends on them.
    EXPECT_EQ(block.timeLow, data.ftLastWriteTime.dwLowDateTime);
    EXPECT_EQ(block.timeHigh, data.ftLastWriteTime.dwHighDateTime);
    EXPECT_EQ(block.personCamp, 0);
    EXPECT_EQ(block.troopLimit, 100);
    EXPECT_STREQ(Game().GetProgress().sourcePath, Path().c_str());
    EXPECT_EQ(Game().GetProgress().campaignMapIndex, 0);
    EXPECT_EQ(Game().GetMapWidth(), 8);
    EXPECT_EQ(Game().GetTroop(0, 0).weaponId, 301);
    EXPECT_EQ(Game().GetCarryOverCount(), 0);
    EXPECT_EQ(Game().GetPersonCamp(), 0);
}

TEST_F(CampaignTest, MovesOnToTheRequestedMap)
{
    ASSERT_EQ(Game().StartCampaign(Path().c_str()), 1);
    // The index counts from 0 and the block's mapNumber from 1, so index 1 gives map number 2
    // below. The clear values 1, 7 and 2 all differ, so a mix-up between those fields would show.
    Game().nextMapRequest.index = 1;
    Game().nextMapRequest.clearFlag = 1;
    Game().nextMapRequest.scenarioId = 7;
    Game().nextMapRequest.mapNumber = 2;
    ASSERT_EQ(Game().NextCampaignMap(), 1);
    EXPECT_STREQ(Game().GetMapInfo().name, "第二戦");
    EXPECT_EQ(Game().GetMapWidth(), 10);
    EXPECT_EQ(Block().mapNumber, 2);
    EXPECT_EQ(Block().troopLimit, 100) << "carried from the first map";
    EXPECT_EQ(Game().GetProgress().campaignMapIndex, 1);
    EXPECT_EQ(Game().GetProgress().clearRequested, 1);
    EXPECT_EQ(Game().GetProgress().clearScenarioId, 7);
    EXPECT_EQ(Game().GetProgress().clearMapNumber, 2);
    EXPECT_FALSE(Game().GetTroop(0, 0).IsUsed()) << "the first map's troops are gone";
}

TEST_F(CampaignTest, AChangedCampaignFileStopsTheCampaign)
{
    ASSERT_EQ(Game().StartCampaign(Path().c_str()), 1);
    Game().nextMapRequest.index = 1;
    // Only the write time moves and the contents stay the same, so the refusal must come from the
    // time.
    Touch();
    wgtest::MessageBoxRecorder boxes;
    EXPECT_EQ(Game().NextCampaignMap(), 0);
    // An ASSERT, since the lines below read element 0.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "キャンペーンマップファイルが存在しないため、中止します。\n" + Path());
    EXPECT_EQ(boxes.Boxes()[0].caption, "中止");

    DeleteFileA(Path().c_str());
    EXPECT_EQ(Game().NextCampaignMap(), 0);
    EXPECT_EQ(boxes.Boxes().size(), 2u) << "a missing file stops it too";
}

TEST_F(CampaignTest, DamagedCampaignFilesDoNotStartACampaign)
{
    const std::string before = Snapshot();
    // Works on a fresh copy of m_bytes each time, so a case carries just its own damage.
    auto with = [&](size_t offset, int32_t value) {
        std::string bytes = m_bytes;
        wgtest::PutInt32(bytes, offset, value);
        return bytes;
    };
    // The first directory entry starts at byte 32, with the map's offset there and its size four
    // bytes further on.
    const size_t map0 = 32;
    KVWCCampaignMapEntry first{};
    std::memcpy(&first, m_bytes.data() + map0, sizeof first);
    struct Case {
        const char* name;
        std::string bytes;
        size_t boxes; ///< a map image that is no good container is reported
    };
    const Case cases[] = {
        {"wrong magic", std::string("QX") + m_bytes.substr(2), 0},
        {"no directory", with(16, 20), 0},
        {"first map empty", with(map0 + 4, 0), 0},
        {"first map of negative size", with(map0 + 4, -1), 0},
        {"first map at a negative offset", with(map0, -1), 0},
        {"first map beyond the file", with(map0, 0x7FFFFFF0), 0},
        {"first map shifted", with(map0, first.offset + 1), 0},
        {"cut inside the first map", m_bytes.substr(0, first.offset + 600), 1},
        {"cut before the first map", m_bytes.substr(0, first.offset), 0},
        {"cut inside the header", m_bytes.substr(0, 40), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wgtest::WriteFileBytes(Path(), c.bytes);
        // A new recorder for each case starts the count at zero.
        wgtest::MessageBoxRecorder boxes;
        EXPECT_EQ(Game().StartCampaign(Path().c_str()), 0);
        EXPECT_EQ(boxes.Boxes().size(), c.boxes);
        EXPECT_FALSE(Game().IsCampaignGame());
        // Comparing inside EXPECT_TRUE keeps gtest from printing two whole binary saves when they
        // differ.
        EXPECT_TRUE(Snapshot() == before) << "the running game was changed";
    }
}

TEST_F(CampaignTest, MutatedCampaignFilesAreReadOrRefusedNeverAFault)
{
    // Bytes flipped where the reader and the set-up look (header, directory, information,
    // the first map's container header) and files cut anywhere: each start either works or
    // leaves the running game as it was.
    std::string before = Snapshot();
    KVWCCampaignMapEntry first{};
    std::memcpy(&first, m_bytes.data() + 32, sizeof first);
    const size_t hot = static_cast<size_t>(first.offset) + 600;
    // A fixed seed gives the same mutations on each run, so a failing round number can be
    // reproduced.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of this generator repeat after very short cycles, so the lowest eight are
        // dropped.
        return seed >> 8;
    };
    int refused = 0;
    for (int round = 0; round < 160; ++round) {
        std::string bytes = m_bytes;
        // Rounds 3, 7, 11 and so on cut the file, 40 of the 160. The others overwrite one to three
        // bytes: round 4 writes 1 + 4 % 3 = 2.
        if (round % 4 == 3) {
            // The remainder is below the current size, so at least one byte is lost, and the file
            // may end up empty.
            bytes.resize(next() % bytes.size());
        } else {
            for (int k = 0; k < 1 + round % 3; ++k) {
                // The new byte can equal the old one, so a round may leave the file unchanged and
                // start normally.
                bytes[next() % hot] = static_cast<char>(next());
            }
        }
        wgtest::WriteFileBytes(Path(), bytes);
        wgtest::MessageBoxRecorder boxes;
        if (Game().StartCampaign(Path().c_str()) == 1) {
            // Read: the game it set up is the one the next rounds must leave alone.
            Game().ClearCampaignBlock();
            before = Snapshot();
            continue;
        }
        ++refused;
        EXPECT_FALSE(Game().IsCampaignGame()) << "round " << round;
        EXPECT_TRUE(Snapshot() == before) << "round " << round << ": the running game was changed";
    }
    // If no file were refused, the checks above would never have run and the test would prove
    // nothing.
    EXPECT_GT(refused, 0);
}

TEST_F(CampaignTest, CampaignSavesKeepTheCarriedOverTroops)
{
    ASSERT_EQ(Game().StartCampaign(Path().c_str()), 1);
    for (int i = 0; i < 3; ++i) {
        KVWCTroop& troop = Game().GetCarryOverTroop(i);
        troop.SetState(TROOP_STATE_CARRY_OVER_WAITING);
        // The ids 320, 321 and 322 differ, so the check after loading also shows that record 1
        // came back in its own place.
        troop.weaponId = static_cast<uint16_t>(320 + i);
        troop.members[0] = 10;
    }
    Game().SetCarryOverCount(3);
    const std::string path = m_dir.File("a.g7c");
    ASSERT_TRUE(Game().SaveGame(path.c_str(), 0, 0));
    const std::string first = wgtest::ReadFileBytes(path);
    // The count and one record are wiped so that the values checked below can only come from the
    // load.
    Game().SetCarryOverCount(0);
    std::memset(&Game().GetCarryOverTroop(1), 0, sizeof(KVWCTroop));
    ASSERT_EQ(Game().LoadGame(path.c_str(), 0), 1);
    EXPECT_EQ(Game().GetCarryOverCount(), 3);
    EXPECT_EQ(Game().GetCarryOverTroop(1).weaponId, 321);
    EXPECT_TRUE(Game().IsCampaignGame());
    // Saving the loaded game with the same arguments must reproduce the first file byte for byte,
    // which covers state not checked singly.
    EXPECT_TRUE(Snapshot() == first);
    EXPECT_EQ(Game().GetSaveExtension(1, 0, 0, 0), std::string("g7c"));
}

TEST_F(CampaignTest, CampaignResults)
{
    ASSERT_EQ(Game().StartCampaign(Path().c_str()), 1);
    KVWCCamp& person = Game().GetCamp(0);
    struct Case {
        int status;
        int inPlay;
        bool won;
        bool lost;
    };
    // Status 3 wins only while the camp is in play and loses once it is out; 111 loses even in
    // play, and 0 in play leaves the campaign undecided.
    for (const Case& c : {Case{0, 1, false, false}, Case{3, 1, true, false},
                          Case{3, 0, false, true}, Case{111, 1, false, true}}) {
        // Status and inPlay are joined into one number for the trace: 3 and 0 show as 30, 111 and
        // 1 as 1111.
        SCOPED_TRACE(c.status * 10 + c.inPlay);
        person.status = static_cast<uint16_t>(c.status);
        person.inPlay = static_cast<uint16_t>(c.inPlay);
        EXPECT_EQ(Game().CampaignPersonWon(), c.won);
        EXPECT_EQ(Game().CampaignPersonLost(), c.lost);
        EXPECT_EQ(Game().PersonCampWon(), c.won);
    }
}

} // namespace
