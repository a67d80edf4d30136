// The map and scenario container reader: sections into their destinations, the stored camps and
// hexes converted, the simple-mode rule, single sections, and file and memory alike.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/scenario_file.h"
#include "tests/support/game_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_files.h"
#include "tools/scenario/container_writer.h"

namespace {

using wgtest::MapFixture;

// Builds scenario containers in memory and checks what the loader makes of them, field by field. A
// test fills a MapFixture, or drives the ContainerWriter itself for odd record sizes, and hands
// the built bytes to Load. Load keeps its loader in m_load, so the contents it returns live until
// the next Load or the end of the test. After a failed load the same loader still answers why it
// failed. The static section readers are tried without a loader, on the same bytes in memory and
// in a file.
class ScenarioFileTest : public wgtest::GameTest {
protected:
    /// Loads @p bytes from memory; the contents, or a failure.
    KVWCScenarioContents* Load(const std::string& bytes, bool simple = false)
    {
        // Replaces the loader of an earlier call, so a contents pointer from that call is dead
        // from here on.
        m_load = std::make_unique<KVWCScenarioLoad>(Game(), simple);
        // Callers pass temporaries such as map.Build() and read the contents afterwards, so the
        // contents must not point into these bytes.
        if (!m_load->LoadMemory(reinterpret_cast<const uint8_t*>(bytes.data()),
                                static_cast<uint32_t>(bytes.size()))) {
            // The loader stays in m_load after a failure, so GetFailure and GetMagicKind can still
            // be asked.
            return nullptr;
        }
        return &m_load->GetContents();
    }

    std::unique_ptr<KVWCScenarioLoad> m_load;
};

TEST_F(ScenarioFileTest, StoredCampsBecomeGameCamps)
{
    MapFixture map;
    KVWCStoredCamp& stored = map.camps[2];
    std::strcpy(stored.name, "緑");
    stored.kind = 4;
    stored.participation = 2;
    // Bit 2, the camp's own, is left out on purpose: the 0x04 in the loaded 0x01 | 0x04 = 0x05 can
    // then come only from the loader.
    stored.allianceMask = 0x01;
    stored.productType = 151;
    stored.controller = 10;
    stored.troopLimit = 77;
    stored.funds = 800;
    // Four different bytes, so a changed byte order or a lost byte would show.
    stored.autoPlayValue = 0x01020304;
    stored.autoPlayByte = 9;
    stored.productionLimit = 12;
    stored.pactMask = 0x02;
    stored.fundsCeiling = 500; // below the funds: raised to them
    // The bytes are 5, 50, 40 and 30; they arrive in this order as reserved_0x9E, airShare,
    // groundShare and seaShare.
    std::memcpy(stored.shares, "\x05\x32\x28\x1E", 4);
    std::memset(stored.reserved_0x44, 0xEE, sizeof stored.reserved_0x44);
    // Copied once camp 2 is complete, so camp 3 differs only in the two fields set below and each
    // other result of its load can be traced to them.
    map.camps[3] = map.camps[2];
    map.camps[3].participation = 0;
    map.camps[3].controller = 7;
    KVWCScenarioContents* contents = Load(map.Build());
    ASSERT_NE(contents, nullptr);

    const KVWCCamp& camp = contents->camps[2];
    EXPECT_STREQ(camp.name, "緑");
    EXPECT_EQ(camp.kind, 4);
    EXPECT_EQ(camp.participation, 2);
    EXPECT_EQ(camp.allianceMask, 0x01 | 0x04) << "its own bit added";
    EXPECT_EQ(camp.productTypeNumber, 1) << "production type 151 keeps 151 - 150";
    EXPECT_EQ(camp.music, 2) << "controller code 10";
    EXPECT_EQ(camp.troopLimit, 77);
    EXPECT_EQ(camp.funds, 800u);
    EXPECT_EQ(camp.startFunds, 800);
    // The stored ceiling of 500 lies below the funds of 800, so the larger of the two is kept.
    EXPECT_EQ(camp.fundsCeiling, 800u);
    EXPECT_EQ(camp.autoPlayValue, 0x01020304);
    EXPECT_EQ(camp.autoPlayByte, 9);
    EXPECT_EQ(camp.productionLimit, 12);
    EXPECT_EQ(camp.pactMask, 0x02);
    // A yes or no value, not a copy: participation 2 gives 1, participation 0 gives 0 for camp 3.
    EXPECT_EQ(camp.inPlay, 1);
    EXPECT_EQ(camp.status, 0);
    EXPECT_EQ(camp.marketLevel, 100);
    EXPECT_EQ(camp.reserved_0x9E, 5);
    EXPECT_EQ(camp.airShare, 50);
    EXPECT_EQ(camp.groundShare, 40);
    EXPECT_EQ(camp.seaShare, 30);
    EXPECT_STREQ(contents->productTypes[2].name, Game().GetProductionType(1)->name)
        << "the system type of number 1 goes into the camp's slot";

    const KVWCCamp& out = contents->camps[3];
    // Camp 3's own bit would be 0x08; were it added here too, the mask would read 0x09.
    EXPECT_EQ(out.allianceMask, 0x01) << "no own bit when not taking part";
    EXPECT_EQ(out.inPlay, 0);
    EXPECT_EQ(out.marketLevel, 0);
    EXPECT_EQ(out.music, 0) << "an unknown controller code";
}

TEST_F(ScenarioFileTest, StoredHexesBecomeCells)
{
    MapFixture map;
    KVWCStoredHex& hex = map.Hex(3, 2);
    hex.terrain = TERRAIN_FOREST;
    // The stored durability word ends up in roadShape of the cell; two different bytes show that
    // both are kept.
    hex.durability = 0x1234;
    hex.road = 1;
    // The top two bits are the river kind and the low bits the sides: 0x43 >> 6 is 1, and the
    // remaining 0x03 sets sides 0 and 1.
    hex.river = 0x43;
    // This word and the three bytes after it go to the occupancy cell's staged fields, not to the
    // terrain cell. 4002 does not fit one byte, so a narrowed copy would fail.
    hex.buildingWord = 4002;
    hex.buildingByte8 = 8;
    hex.buildingByte9 = 9;
    hex.buildingByte10 = 10;
    hex.territory = 3;
    // Side s sits in byte s / 2, even sides in the low nibble and odd ones in the high nibble;
    // side 5 is therefore the high nibble of byte 2.
    hex.sides[0] = 0x32; // side 0 = 2, side 1 = 3
    hex.sides[2] = 0x20; // side 5 = 2
    hex.mineKind = 1;
    hex.mineCount = 4;
    hex.minesKnown = 0x05;
    // This flag and the next are stored as separate bytes but share deployMark once loaded, 0x01 |
    // 0x02 = 0x03.
    hex.deployFlag = 1;
    hex.destroyedFlag = 1;
    hex.tempBridge = 7;
    KVWCScenarioContents* contents = Load(map.Build());
    ASSERT_NE(contents, nullptr);

    // Cells lie row by row and the default map is 8 wide, so hex (3, 2) is cell 19.
    const int i = 3 + 2 * 8;
    const KVWCTerrainCell& cell = contents->terrain[i];
    EXPECT_EQ(cell.terrain, TERRAIN_FOREST);
    EXPECT_EQ(cell.roadShape, 0x1234);
    EXPECT_EQ(cell.road, 1);
    EXPECT_EQ(cell.river, 0x43) << "river kind 1, sides 0 and 1";
    EXPECT_EQ(cell.territory, 3);
    EXPECT_EQ(cell.GetDirectionNibble(0), 2);
    EXPECT_EQ(cell.GetDirectionNibble(1), 3);
    EXPECT_EQ(cell.GetDirectionNibble(5), 2);
    EXPECT_EQ(cell.mineKind, 1);
    EXPECT_EQ(cell.mineCount, 4);
    EXPECT_EQ(cell.minesKnown, 0x05);
    EXPECT_EQ(cell.reserved_0x0E, 0x05) << "cell byte 14 takes stored byte 17 too";
    EXPECT_EQ(cell.deployMark, 0x03);
    EXPECT_EQ(cell.deployMark2, 7);
    const KVWCOccupancyCell& occupancy = contents->occupancy[i];
    EXPECT_EQ(occupancy.stagedWeapon, 4002);
    EXPECT_EQ(occupancy.stagedRoadShape, 8);
    EXPECT_EQ(occupancy.stagedCountdown, 9);
    EXPECT_EQ(occupancy.stagedLayers, 10);
    EXPECT_EQ(contents->occupancy[1 + 1 * 8].building, 1) << "the capital's owner byte";
}

TEST_F(ScenarioFileTest, RecordsOfOtherSizes)
{
    // A 40-byte rule block leaves the last 12 bytes 0; troops stored with 180 bytes are cut and
    // still stepped at 180; every troop is numbered by its position.
    MapFixture map;
    map.rules.ruleClass = 7;
    // Ones rather than zeros, so that options read from the block differ from options left
    // cleared.
    std::memset(map.rules.options, 1, sizeof map.rules.options);
    scenario::ContainerWriter writer;
    writer.SetBlock(SECTION_MAP_HEADER, map.header);
    writer.SetRecords(SECTION_CAMPS, map.camps, sizeof(KVWCStoredCamp), 8);
    // The class byte comes first, so 40 bytes hold the class and options 0 to 38; options 39 to 50
    // are the 12 bytes that stay 0.
    writer.SetBlock(SECTION_RULES, &map.rules, 40);
    writer.SetRecords(SECTION_HEXES, map.hexes);
    std::string troops(3 * 180, '\0');
    for (int i = 0; i < 3; ++i) {
        KVWCTroop troop{};
        troop.SetState(1);
        troop.weaponId = static_cast<uint16_t>(301 + i);
        // A number no position can give here; the load must replace it with 1, 2 and 3.
        troop.number = 999;
        std::memcpy(&troops[i * 180], &troop, sizeof troop);
        // Marks the tail that has to be dropped. A reader stepping by 170 instead of 180 would
        // start the second troop on these bytes and miss its weaponId of 302.
        std::memset(&troops[i * 180 + 170], 0xAB, 10);
    }
    writer.SetRecords(SECTION_TROOPS_FIRST + 1, troops.data(), 180, 3);
    KVWCScenarioContents* contents = Load(writer.Build());
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->rules.ruleClass, 7);
    EXPECT_EQ(contents->rules.options[38], 1) << "byte 39";
    EXPECT_EQ(contents->rules.options[39], 0) << "byte 40, beyond the stored block";
    EXPECT_EQ(contents->rules.options[50], 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(contents->troops[1][i].weaponId, 301 + i);
        EXPECT_EQ(contents->troops[1][i].number, i + 1);
    }
    // Three records were stored, so the fourth slot must not look occupied.
    EXPECT_FALSE(contents->troops[1][3].IsUsed());
}

TEST_F(ScenarioFileTest, SimpleModeReplacesTheRuleBlock)
{
    const KVWCRulePreset& simple = Game().rulePresets[0];
    struct Case {
        uint8_t ruleClass;
        bool keepsOwn; ///< the class and options 3, 12, 20, 22 and 31 survive
    };
    for (const Case& c : {Case{RULE_CLASS_CUSTOM, true}, Case{5, false}, Case{23, false}}) {
        SCOPED_TRACE(static_cast<int>(c.ruleClass));
        MapFixture map;
        map.rules.ruleClass = c.ruleClass;
        for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
            // Flipping the lowest bit makes each stored option differ from the preset, so the
            // result tells which of the two won.
            map.rules.options[n] = static_cast<uint8_t>(simple.options[n] ^ 1);
        }
        KVWCScenarioContents* contents = Load(map.Build(), true);
        ASSERT_NE(contents, nullptr);
        EXPECT_EQ(contents->rules.ruleClass, c.keepsOwn ? c.ruleClass : simple.classNumber);
        for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
            const bool own = c.keepsOwn && (n == 3 || n == 12 || n == 20 || n == 22 || n == 31);
            EXPECT_EQ(contents->rules.options[n], own ? map.rules.options[n] : simple.options[n])
                << n;
        }
    }
    // Class 5 lost its block in simple mode above; the same class loaded in normal mode must keep
    // it.
    MapFixture map;
    map.rules.ruleClass = 5;
    map.rules.options[RULE_STACK] = 1;
    KVWCScenarioContents* normal = Load(map.Build(), false);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->rules.ruleClass, 5) << "normal mode keeps the block";
    EXPECT_EQ(normal->rules.options[RULE_STACK], 1);
}

TEST_F(ScenarioFileTest, WholeSectionsAndTheirForms)
{
    MapFixture map;
    map.mapPicture.assign(300, 0x42);
    const std::string bytes = map.Build();
    // Points into bytes, which must stay unchanged while image is used; the altered magic below is
    // therefore written into a copy.
    const auto* image = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto size = static_cast<uint32_t>(bytes.size());
    std::vector<uint8_t> out;
    EXPECT_TRUE(KVWCScenarioFile::ReadSectionFromMemory(image, size, SECTION_MAP_PICTURE, out));
    EXPECT_EQ(out, std::vector<uint8_t>(300, 0x42));
    // out still holds the 300 bytes of the read before, so this also shows that a failed read
    // empties it.
    EXPECT_FALSE(KVWCScenarioFile::ReadSectionFromMemory(image, size, SECTION_WORK_PICTURE_A, out))
        << "a section of size 0";
    EXPECT_TRUE(out.empty());

    wgtest::TempDir dir;
    const std::string path = dir.File("map.n7m");
    wgtest::WriteFileBytes(path, bytes);
    EXPECT_TRUE(KVWCScenarioFile::ReadSection(path.c_str(), SECTION_MAP_PICTURE, out));
    EXPECT_EQ(out.size(), 300u);
    std::string foreign = bytes;
    foreign[0] = 'X';
    wgtest::WriteFileBytes(path, foreign);
    EXPECT_FALSE(KVWCScenarioFile::ReadSection(path.c_str(), SECTION_MAP_PICTURE, out));

    // An empty section fails when read alone, yet it does not fail the whole load; its destination
    // just stays empty.
    KVWCScenarioContents* contents = Load(bytes);
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->mapPicture.size(), 300u);
    EXPECT_TRUE(contents->workPictures[0].empty());
}

TEST_F(ScenarioFileTest, FileAndMemoryGiveTheSameRecords)
{
    // 10 by 7 gives 70 hexes, a width and a height other than the default 8 by 6.
    MapFixture map(10, 7);
    map.AddTroop(0, 301, 2, 2);
    map.AddTroop(1, 401, 5, 5);
    std::strcpy(map.info.mission, "作戦");
    map.withInfo = true;
    const std::string bytes = map.Build();
    KVWCScenarioContents* memory = Load(bytes);
    ASSERT_NE(memory, nullptr);
    wgtest::TempDir dir;
    wgtest::WriteFileBytes(dir.File("map.n7s"), bytes);
    // A second loader of its own: another Load would destroy the contents that memory points to.
    KVWCScenarioLoad file(Game(), false);
    ASSERT_TRUE(file.LoadFile(dir.File("map.n7s").c_str()));
    KVWCScenarioContents& fromFile = file.GetContents();
    EXPECT_EQ(std::memcmp(&memory->info, &fromFile.info, sizeof fromFile.info), 0);
    EXPECT_EQ(std::memcmp(&memory->mapHeader, &fromFile.mapHeader, sizeof fromFile.mapHeader), 0);
    EXPECT_EQ(std::memcmp(memory->camps, fromFile.camps, sizeof fromFile.camps), 0);
    // 70 cells of 16 bytes each, the whole map.
    EXPECT_EQ(std::memcmp(memory->terrain.data(), fromFile.terrain.data(), 70 * 16), 0);
    EXPECT_EQ(std::memcmp(memory->troops[1].data(), fromFile.troops[1].data(), 170), 0);
    // The comparison of the two info blocks would also pass if both loads had lost the text, so
    // the text itself is checked.
    EXPECT_STREQ(fromFile.info.mission, "作戦");
    EXPECT_EQ(file.GetMagicKind(), 1);
}

TEST_F(ScenarioFileTest, WrongMagicAndDamagedDirectories)
{
    const std::string good = MapFixture().Build();
    struct Case {
        const char* name;
        std::string bytes;
        KVWCScenarioFailure failure;
    };
    // Directory entries start at byte 20 and take 12 bytes: field 0 is the offset, field 1 the
    // record size, field 2 the count. The string is taken by value, so good stays intact and calls
    // can be nested to change two fields.
    auto entry = [](std::string bytes, int section, int field, uint32_t value) {
        wgtest::PutInt32(bytes, 20 + 12 * section + 4 * field, static_cast<int32_t>(value));
        return bytes;
    };
    std::string magic = good;
    magic[15] = '2';
    std::string noHeader = good;
    // Bytes 16 to 19 hold the header size, between the 16 magic bytes and the directory.
    std::memset(&noHeader[16], 0, 4);
    // Several values are chosen to overflow 32-bit sums: 0xFFFFFF00 plus 256 wraps to 0, and eight
    // camps of 0x40000000 bytes make 2^33, whose low 32 bits are 0. 65537 would become 1 in 16
    // bits, and 49 is one more than the 8 * 6 hexes of the map.
    const Case cases[] = {
        {"wrong magic", magic, SCENARIO_BAD_MAGIC},
        {"shorter than a header", good.substr(0, 12), SCENARIO_BAD_MAGIC},
        {"header size 0", noHeader, SCENARIO_BAD_MAGIC},
        {"hexes beyond the file", entry(good, SECTION_HEXES, 0, 0xFFFFFF00u), SCENARIO_BAD_DATA},
        {"hex count above 65536", entry(good, SECTION_HEXES, 2, 65537), SCENARIO_BAD_DATA},
        {"hex count above the map", entry(good, SECTION_HEXES, 2, 49), SCENARIO_BAD_DATA},
        {"nine camps", entry(good, SECTION_CAMPS, 2, 9), SCENARIO_BAD_DATA},
        {"huge camp records", entry(good, SECTION_CAMPS, 1, 0x40000000u), SCENARIO_BAD_DATA},
        {"map header too large", entry(good, SECTION_MAP_HEADER, 1, 0x7FFFFFFFu),
         SCENARIO_BAD_DATA},
        {"two camp flag tables", entry(good, SECTION_CAMP_FLAGS, 2, 2), SCENARIO_BAD_DATA},
        {"a picture beyond the file",
         entry(entry(good, SECTION_MAP_PICTURE, 0, 0xFFFFFF00u), SECTION_MAP_PICTURE, 1, 5),
         SCENARIO_BAD_DATA},
        {"no map header", entry(good, SECTION_MAP_HEADER, 1, 0), SCENARIO_BAD_DATA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes), nullptr);
        EXPECT_EQ(m_load->GetFailure(), c.failure);
        // The kind is known once the header is accepted, so a damaged directory still reports 1,
        // while a refused header leaves -1.
        EXPECT_EQ(m_load->GetMagicKind(), c.failure == SCENARIO_BAD_MAGIC ? -1 : 1);
    }
    EXPECT_NE(Load(entry(good, SECTION_HEXES, 2, 47)), nullptr) << "fewer hexes leave the rest 0";
}

} // namespace
