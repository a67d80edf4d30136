// Game set-up from map and scenario containers: buildings and markers from the cells, the user
// weapon remap, the weapon check over every troop, camps that do not take part, and files that
// are refused whole without changing the running game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/data_path.h"
#include "data/scenario_file.h"
#include "data/scenario_format.h"
#include "framework/bitmap.h"
#include "game/history.h"
#include "game/map_bit_grid.h"
#include "game/sight_map.h"
#include "tests/support/game_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "tools/pictures/bmp.h"

namespace {

using wgtest::MapFixture;

// Gives the tests three steps: feed a map image to the game with SetUp, read the outcome back
// through Game(), and, where a refusal must leave no trace, compare a Snapshot taken before with
// one taken after.
class ScenarioSetUpTest : public wgtest::GameTest {
protected:
    // Declaring SetUp here hides the functions of that name in wgtest::GameTest, so the
    // using-declaration below brings them back into the class.
    int SetUp(const std::string& bytes)
    {
        return Game().SetUpFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()),
                                      static_cast<uint32_t>(bytes.size()));
    }
    int SetUp(const MapFixture& map) { return SetUp(map.Build()); }
    using wgtest::GameTest::SetUp;

    /// The game as a save file's bytes: what "unchanged" is compared by.
    std::string Snapshot()
    {
        // One file name serves all snapshots of a test, so each call overwrites the last. The
        // bytes are returned as a copy and stay comparable, while the newest save remains on disk
        // for a test that wants to load it.
        const std::string path = m_dir.File("snapshot.g7n");
        // EXPECT is needed here, because an ASSERT may only stand in a function that returns void.
        EXPECT_TRUE(Game().SaveGame(path.c_str(), 0, 0));
        return wgtest::ReadFileBytes(path);
    }

    std::string TrainingMap() { return Game().DataPath("training.n7m", DATA_PATH_MAP); }

    wgtest::TempDir m_dir;
};

// Covers both directions of a cargo link. Deleting carrier 0 takes its cargo, troop 1, with it,
// while deleting cargo 2 must leave its carrier, troop 3, in the game and empty.
TEST_F(ScenarioSetUpTest, UserWeaponTroopsWithoutAMatchLeaveWithTheirCargo)
{
    MapFixture map;
    KVWCTroop& carrier = map.AddTroop(0, 202, 3, 3); // 0: a helicopter of a user weapon
    carrier.weaponId = 12000;
    map.AddTroop(0, 320, 3, 3); // 1: carried by it
    // Load takes the camp, the carrier and then the cargo, so troop 0 carries troop 1 here, and
    // troop 3 carries troop 2 further down.
    map.Load(0, 0, 1);
    map.AddTroop(0, 320, 4, 3); // 2: a user-weapon troop carried by 3
    map.troops[0][2].weaponId = 12001;
    map.AddTroop(0, 202, 4, 3); // 3
    map.Load(0, 3, 2);
    map.AddTroop(0, 301, 5, 3); // 4: stays
    ASSERT_EQ(SetUp(map), 1);
    for (int i : {0, 1, 2}) {
        EXPECT_FALSE(Game().GetTroop(0, i).IsUsed()) << i;
    }
    // Both ends of the link must be undone: the cargo slot goes back to 0 and the carrying flag is
    // cleared, or troop 3 would still point at a deleted troop.
    const KVWCTroop& kept = Game().GetTroop(0, 3);
    EXPECT_EQ(kept.cargo[0], 0) << "unloaded before it was deleted";
    EXPECT_FALSE(kept.HasFlag(TROOP_FLAG_CARRYING));
    EXPECT_EQ(Game().GetTroop(0, 4).weaponId, 301);
    // Only troops 3 and 4 are left, yet the count is 5: deleted slots are not closed up, so the
    // indexes of the later troops stay as the map gave them.
    EXPECT_EQ(Game().GetTroopCount(0), 5);
    // Deleting a troop must also free its place in the cell's stack, not just its record.
    EXPECT_FALSE(Game().IsStackSlotUsed(3, 3, LAYER_LOW));
}

// The map counts owners from 0 and the game's building from 1, with 0 for nobody. So owner 1 of
// the factory becomes 2, while camp 4, which does not take part, becomes 0 and not 5.
TEST_F(ScenarioSetUpTest, BuildingsOfCampsThatDoNotTakePartHaveNoOwner)
{
    MapFixture map;
    map.SetBuilding(3, 2, TERRAIN_CAPITAL, 4);
    map.SetBuilding(4, 2, TERRAIN_AIRPORT, 4);
    map.SetBuilding(5, 2, TERRAIN_FACTORY, 1);
    ASSERT_EQ(SetUp(map), 1);
    const KVWCTerrain* bigCity = Game().GetTerrain(TERRAIN_BIG_CITY);
    const KVWCBuilding* capital = Game().GetCellBuilding(3, 2);
    ASSERT_NE(capital, nullptr);
    EXPECT_EQ(capital->owner, 0);
    EXPECT_EQ(capital->kind, TERRAIN_BIG_CITY) << "an ownerless capital becomes the big city";
    // The change of kind has to reach the terrain cell as well as the building record, and the
    // cell's roadShape then takes the durability of the new terrain.
    EXPECT_EQ(Game().GetTerrainCell(3, 2).terrain, TERRAIN_BIG_CITY);
    EXPECT_EQ(Game().GetTerrainCell(3, 2).roadShape, bigCity->durability);
    EXPECT_EQ(Game().GetCellBuilding(4, 2)->owner, 0);
    EXPECT_EQ(Game().GetCellBuilding(4, 2)->kind, TERRAIN_AIRPORT);
    EXPECT_EQ(Game().GetCellBuilding(5, 2)->owner, 2);
    EXPECT_EQ(Game().GetCellBuilding(1, 1)->owner, 1) << "camp 0's own capital";
}

// One map holds the four ways a hex can be taken over: a destroyed building, a standing bridge, a
// pillbox that becomes a fortification marker, and a temporary bridge over sea that becomes a road
// marker.
TEST_F(ScenarioSetUpTest, BuildingDataDestroyedBuildingsAndMarkers)
{
    MapFixture map;
    map.SetBuilding(2, 3, TERRAIN_MISSILE_SITE, 0);
    KVWCStoredHex& site = map.Hex(2, 3);
    site.buildingWord = 4002;
    site.buildingByte8 = 6;
    site.buildingByte9 = 3;
    site.buildingByte10 = 0x10;
    site.destroyedFlag = 1;
    map.SetBuilding(3, 3, TERRAIN_BRIDGE, -1);
    // The same stored byte has two uses. For the bridge it arrives as roadShape, for the missile
    // site above its value 6 lands in byte 42 of the building.
    map.Hex(3, 3).buildingByte8 = 2;
    map.Hex(4, 3).terrain = TERRAIN_PILLBOX;
    KVWCStoredHex& sea = map.Hex(5, 0);
    sea.terrain = TERRAIN_SEA;
    // The two bytes differ so that the marker's former[1], expected as 0x02 below, shows that it
    // is the low byte that is kept.
    sea.durability = 0x0102;
    sea.river = 0x05;
    sea.tempBridge = 5;
    ASSERT_EQ(SetUp(map), 1);

    const KVWCBuilding* building = Game().GetCellBuilding(2, 3);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->destroyed, 1);
    // A destroyed building starts with damage 0 and a standing one, like the bridge below, with
    // its terrain's valueA, so the field counts down from full strength.
    EXPECT_EQ(building->damage, 0);
    EXPECT_EQ(building->captureDurability, Game().GetTerrain(TERRAIN_MISSILE_SITE)->valueC);
    EXPECT_EQ(building->builtInWeapon, 4002);
    // These fields are read by their offsets, so a change in the layout of KVWCBuilding fails here
    // too.
    const auto* bytes = reinterpret_cast<const uint8_t*>(building);
    EXPECT_EQ(bytes[40], 3) << "occupancy byte 57 with the word";
    EXPECT_EQ(bytes[41], 0) << "no road shape but for bridges";
    EXPECT_EQ(bytes[42], 6);
    EXPECT_EQ(bytes[43], 1) << "the owner";
    EXPECT_EQ(bytes[44], 0x10);
    const KVWCBuilding* bridge = Game().GetCellBuilding(3, 3);
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->roadShape, 2);
    EXPECT_EQ(bridge->damage, Game().GetTerrain(TERRAIN_BRIDGE)->valueA);
    EXPECT_EQ(bridge->destroyed, 0);

    ASSERT_EQ(Game().GetFortifications().size(), 1u);
    const KVWCMarker10& pillbox = Game().GetFortifications()[0];
    EXPECT_EQ(pillbox.column, 4);
    EXPECT_EQ(pillbox.row, 3);
    EXPECT_EQ(pillbox.durability, Game().GetTerrain(TERRAIN_PILLBOX)->valueA);
    // A pillbox lives only in the fortification list; its occupancy cell has no building number.
    EXPECT_EQ(Game().GetOccupancyCell(4, 3).building, 0);

    ASSERT_EQ(Game().GetRoadMarkers().size(), 1u);
    const KVWCMarker12& road = Game().GetRoadMarkers()[0];
    EXPECT_EQ(road.column, 5);
    EXPECT_EQ(road.row, 0);
    EXPECT_EQ(road.durability, Game().GetTerrain(TERRAIN_TEMP_BRIDGE)->valueA);
    // The marker remembers what the cell was before the bridge: terrain, low durability byte and
    // river. The cell itself now shows the bridge, with its river cleared.
    EXPECT_EQ(road.former[0], TERRAIN_SEA);
    EXPECT_EQ(road.former[1], 0x02);
    EXPECT_EQ(road.former[2], 0x05);
    const KVWCTerrainCell& cell = Game().GetTerrainCell(5, 0);
    EXPECT_EQ(cell.terrain, TERRAIN_TEMP_BRIDGE);
    EXPECT_EQ(cell.river, 0);
    EXPECT_EQ(cell.roadShape, 4) << "the bridge's durability: byte 20 less 1";
    EXPECT_EQ(cell.deployMark2, 0);
    EXPECT_EQ(Game().GetBuildingCount(), 4);
}

// Bit n of the mask stands for camp n. From 0x22, bits 1 and 5, the set-up drops bit 5 and adds
// camp 0's own bit, giving 0x03. Camp 1 ends with its own bit alone, so an alliance entered on one
// side is not copied to the other.
TEST_F(ScenarioSetUpTest, AlliancesAreCutToTheCampsThatTakePart)
{
    MapFixture map;
    map.camps[0].allianceMask = 0x22; // camp 1 and camp 5, which does not take part
    ASSERT_EQ(SetUp(map), 1);
    EXPECT_EQ(Game().GetCamp(0).allianceMask, 0x03);
    EXPECT_EQ(Game().GetCamp(1).allianceMask, 0x02);
}

TEST_F(ScenarioSetUpTest, MissingWeaponsAnywhereRefuseTheMap)
{
    // A running game is needed first, so that a refused map has something it could spoil.
    ASSERT_EQ(Game().SetUpFromFile(TrainingMap().c_str()), 1);
    const std::string before = Snapshot();
    MapFixture map;
    for (int i = 0; i < 13; ++i) {
        // Fills row 2 with troops 0 to 7 and row 3 with troops 8 to 12, so the bad weapon below
        // sits in the very last troop.
        map.AddTroop(1, 320, i % 8, 2 + i / 8);
    }
    map.troops[1][12].weaponId = 4999; // no such weapon, past the ninth troop
    // The recorder has to exist before the set-up runs, since the refusal reports through a
    // message box.
    wgtest::MessageBoxRecorder boxes;
    EXPECT_EQ(SetUp(map), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "本製品に含まれていない兵器データが使用されています。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "注意");
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both binary saves.
    EXPECT_TRUE(Snapshot() == before) << "the running game was changed";
}

TEST_F(ScenarioSetUpTest, DamagedMapContentsAreRefusedWithoutChangingTheGame)
{
    ASSERT_EQ(Game().SetUpFromFile(TrainingMap().c_str()), 1);
    const std::string before = Snapshot();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*damage)(MapFixture&);
    };
    const Case cases[] = {
        {"terrain index beyond the terrain records",
         [](MapFixture& m) { m.Hex(2, 2).terrain = 56; }},
        {"owner byte beyond the camps", [](MapFixture& m) { m.Hex(1, 1).owner = 9; }},
        {"troop beyond the map's columns", [](MapFixture& m) { m.AddTroop(0, 320, 8, 0); }},
        {"troop beyond the map's rows", [](MapFixture& m) { m.AddTroop(0, 320, 0, 6); }},
        {"cargo beyond the array", [](MapFixture& m) { m.AddTroop(0, 202, 2, 2).cargo[0] = 1001; }},
        {"carrier beyond the array",
         [](MapFixture& m) { m.AddTroop(0, 320, 2, 2).carrierIndex = 1001; }},
        {"carrier camp beyond the sides",
         [](MapFixture& m) { m.AddTroop(0, 320, 2, 2).carrierCamp = 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new valid fixture, so the one change made by damage is the only
        // reason for the refusal.
        MapFixture map;
        c.damage(map);
        wgtest::MessageBoxRecorder boxes;
        EXPECT_EQ(SetUp(map), 0);
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_TRUE(Snapshot() == before) << "the running game was changed";
    }
}

TEST_F(ScenarioSetUpTest, DamagedContainersAreRefusedWithoutChangingTheGame)
{
    const std::string good = wgtest::ReadFileBytes(TrainingMap());
    // The loop below copies directory entries straight out of this string, so an unreadable or
    // tiny file must end the test here.
    ASSERT_GT(good.size(), 500u);
    ASSERT_EQ(Game().SetUpFromFile(TrainingMap().c_str()), 1);
    const std::string before = Snapshot();

    struct Case {
        std::string name;
        std::string bytes;
        // Damage in a section is reported with one message box; a wrong magic, a header size of 0
        // or an empty file is refused silently.
        bool message;
    };
    std::vector<Case> cases;
    // The bytes come in by value, so each call patches its own copy and the good image stays
    // intact for the next case.
    auto put = [](std::string bytes, size_t at, uint32_t value) {
        wgtest::PutInt32(bytes, at, static_cast<int32_t>(value));
        return bytes;
    };
    // The directory begins at byte 20 with 12 bytes per section: offset, size and count at 0, 4
    // and 8 of the entry. Sections of size 0 are passed over, as they have no data to cut.
    for (int k = 0; k < kScenarioSectionCount; ++k) {
        KVWCScenarioDirectoryEntry entry{};
        std::memcpy(&entry, good.data() + 20 + 12 * k, sizeof entry);
        if (entry.size == 0) {
            continue;
        }
        const std::string name = "section " + std::to_string(k);
        const size_t at = 20 + 12 * k;
        // For a section at offset 500 with 100 bytes, this file ends at 500, with none of the
        // section left, and the next one at 599, one byte short.
        cases.push_back({name + " truncated", good.substr(0, entry.offset), true});
        cases.push_back({name + " cut short", good.substr(0, entry.offset + entry.size - 1), true});
        // An offset this high makes a 32-bit sum of offset and size wrap: with size 0x200 it would
        // come to 0x100 and look as if it lay inside the file.
        cases.push_back({name + " beyond the file", put(good, at, 0xFFFFFF00u), true});
        cases.push_back({name + " size huge", put(good, at + 4, 0x7FFFFFF0u), true});
        if (entry.count != 0) {
            cases.push_back({name + " count huge", put(good, at + 8, 0xFFFFFFFFu), true});
            // 65537 is 0x10001, which becomes a harmless-looking 1 if the count is ever cut to 16
            // bits.
            cases.push_back({name + " count 65537", put(good, at + 8, 65537), true});
        }
    }
    std::string magic = good;
    magic[0] = 'q';
    cases.push_back({"wrong magic", magic, false});
    cases.push_back({"header size 0", put(good, 16, 0), false});
    cases.push_back({"empty file", "", false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.File("bad.n7m");
        wgtest::WriteFileBytes(path, c.bytes);
        wgtest::MessageBoxRecorder boxes;
        EXPECT_EQ(Game().SetUpFromFile(path.c_str()), 0);
        EXPECT_EQ(boxes.Boxes().size(), c.message ? 1u : 0u);
        EXPECT_TRUE(Snapshot() == before) << "the running game was changed";
    }
}

// The set-up itself must bring the values down to the weapon's limits. If it left that to the
// loading code, the game would change on its first save and load, and the two snapshots would
// differ.
TEST_F(ScenarioSetUpTest, TroopsAboveTheirWeaponDataLeaveTheSetUpAsALoadGivesThem)
{
    // Packs the weapons do not have keep the file's ammunition and fuel through the refresh.
    struct Case {
        const char* what;
        uint8_t pack;
        uint8_t ammo;
        uint16_t fuel;
    };
    for (const Case& c :
         {Case{"ammunition 255, pack 7", 7, 0xFF, 60}, Case{"117, pack 200", 200, 0x75, 60},
          Case{"205 and fuel 9999, pack 4", 4, 0xCD, 9999}}) {
        SCOPED_TRACE(c.what);
        MapFixture map;
        KVWCTroop& tank = map.AddTroop(0, 301, 3, 3);
        tank.pack = c.pack;
        tank.ammo[0] = c.ammo;
        tank.fuel = c.fuel;
        ASSERT_EQ(SetUp(map), 1);
        const KVWCWeapon* weapon = Game().GetWeapon(301);
        // The limit comes from pack 0 although the troop names a pack such as 7 or 200.
        EXPECT_LE(Game().GetTroop(0, 0).ammo[0], weapon->packs[0].ammo[0]) << "cut at the set-up";
        EXPECT_LE(Game().GetTroop(0, 0).fuel, weapon->packs[0].fuel);
        const std::string first = Snapshot();
        // Loads the file that the Snapshot call just above wrote; the next Snapshot then
        // overwrites it.
        ASSERT_EQ(Game().LoadGame(m_dir.File("snapshot.g7n").c_str(), 0), 1);
        EXPECT_TRUE(Snapshot() == first) << "save, load and save give the same file";
    }
}

TEST_F(ScenarioSetUpTest, TheMapsWorkPicturesOpenAsBitmaps)
{
    MapFixture map;
    const std::string picture = wgpic::Encode(wgpic::Image(5, 3, 0x336699));
    // Index 1 is the second work picture, stored as section 19. The first, section 18, stays
    // empty, so one map shows both the found and the missing case.
    map.workPictures[1].assign(picture.begin(), picture.end());
    ASSERT_EQ(SetUp(map), 1);
    EXPECT_EQ(Game().OpenMapImageStream(), nullptr) << "the map has no first picture";
    const std::unique_ptr<zkCBitmap> second = Game().OpenMapImageStream2();
    ASSERT_NE(second, nullptr);
    int width = 0;
    int height = 0;
    second->GetSize(width, height);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    std::vector<uint8_t> out;
    const std::string bytes = map.Build();
    EXPECT_TRUE(KVWCScenarioFile::ReadSection19FromMemory(
        reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), out));
    // The section must come back byte for byte, not merely as a picture of the same size.
    EXPECT_TRUE(std::string(out.begin(), out.end()) == picture);
    EXPECT_FALSE(KVWCScenarioFile::ReadSection18FromMemory(
        reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), out));
}

TEST_F(ScenarioSetUpTest, FileAndMemorySetUpsGiveTheSameGame)
{
    // Both set-ups draw from rand, so the seed is set again before the second one; otherwise the
    // pools, and with them the saves, would differ.
    std::srand(3); // the new game's random pool follows from the seed
    ASSERT_EQ(Game().SetUpFromFile(TrainingMap().c_str()), 1);
    EXPECT_EQ(std::string(Game().GetProgress().sourcePath), TrainingMap());
    // The path is the one expected difference between the two games. The whole array is zeroed,
    // not just its first character, because the progress record is saved as raw bytes and the rest
    // of the path would still show.
    std::memset(Game().GetProgress().sourcePath, 0, sizeof Game().GetProgress().sourcePath);
    const std::string fromFile = Snapshot();
    std::srand(3);
    ASSERT_EQ(SetUp(wgtest::ReadFileBytes(TrainingMap())), 1);
    EXPECT_EQ(Game().GetProgress().sourcePath[0], 0) << "an image has no path";
    EXPECT_TRUE(Snapshot() == fromFile);
}

TEST_F(ScenarioSetUpTest, PersonCampPreference)
{
    struct Case {
        const char* name;
        int participation[3];
        int status[3];
        int acting;
        int expected;
    };
    // Participation 1 marks a person, 2 a camp that takes part without one, and 0 a camp left out.
    // An acting camp of 9 matches none of the three, so the choice falls to the status: 3 wins
    // over 100, and 100 over 112.
    const Case cases[] = {
        {"the acting person camp", {1, 1, 2}, {0, 3, 0}, 1, 1},
        {"a won person camp first", {1, 1, 2}, {100, 3, 0}, 9, 1},
        {"then an active one", {2, 1, 1}, {3, 112, 100}, 9, 2},
        {"then an eliminated one", {2, 1, 0}, {0, 112, 0}, 9, 1},
        {"else the first camp taking part", {0, 2, 2}, {0, 0, 0}, 9, 1},
        {"the acting camp only when a person", {1, 2, 0}, {0, 0, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes every camp's record, also those past the third, so that nothing from the case
        // before can decide this one.
        for (int camp = 0; camp < kCampCount; ++camp) {
            KVWCCamp& record = Game().GetCamp(camp);
            record.participation = camp < 3 ? static_cast<uint8_t>(c.participation[camp]) : 0;
            record.status = camp < 3 ? static_cast<uint16_t>(c.status[camp]) : 0;
            record.inPlay = 1;
        }
        Game().GetProgress().actingCamp = static_cast<uint16_t>(c.acting);
        EXPECT_EQ(Game().GetPersonCamp(), c.expected);
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        Game().GetCamp(camp).participation = 0;
    }
    // With no camp taking part there is no index to give, and callers get -1.
    EXPECT_EQ(Game().GetPersonCamp(), -1);
}

} // namespace

namespace {

TEST_F(ScenarioSetUpTest, ASetUpStartsFreshSightAndAnEmptyLog)
{
    // Leaves traces in the old game, cells seen by camp 0 and one log entry, which the set-up must
    // wipe out.
    SetRule(RULE_RECON, 1);
    Game().GetSightMap().SetAllSeen(0);
    Game().GetHistory().AddProductionDone(0, 0);
    MapFixture map(10, 8);
    // The rule is also set in the map, since the new game takes its rules from there.
    map.rules.options[RULE_RECON] = 1;
    ASSERT_EQ(SetUp(map), 1);
    EXPECT_EQ(Game().GetHistoryCount(), 0);
    EXPECT_EQ(Game().GetSightMap().GetWidth(), 10);
    EXPECT_FALSE(Game().GetSightMap().IsSeenBy(0, 5, 5, 0)) << "nothing seen yet";
    // The grid must have taken on the new size: (9, 7) is the last cell of a map of 10 by 8.
    EXPECT_TRUE(Game().GetRepaintGrid().Test(9, 7)) << "the whole map to be drawn";
    EXPECT_TRUE(Game().GetRepaintGrid().Test(0, 0));
}

} // namespace
