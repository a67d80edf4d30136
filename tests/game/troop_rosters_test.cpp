// The world-troop roster and its file, the my-troop list and its file, and the placement of
// listed troops by the deployment dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/file.h"
#include "framework/ini.h"
#include "game/sight_map.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"

namespace {

using wgtest::Int32;
using wgtest::ReadFileBytes;
using wgtest::WriteFileBytes;

/// A roster file: magic, id, country, record size, count, then @p records records of @p size.
std::string RosterFile(int32_t size, int32_t count, int records,
                       const char* magic = kWorldTroopMagic)
{
    // Exactly 16 bytes are taken, so a magic passed in must have at least that many. With the id
    // (8), country (2), size (4) and count (4) the header comes to 34 bytes.
    std::string bytes(magic, 16);
    const uint64_t id = 20240501093000ull;
    const uint16_t country = 4;
    bytes += wgtest::BytesOf(id);
    bytes += wgtest::BytesOf(country);
    bytes += Int32(size) + Int32(count);
    // The records written need not match the count in the header, so a caller can build a file
    // that promises more than it holds.
    for (int i = 0; i < records; ++i) {
        KVWCTroop troop{};
        troop.SetState(1);
        troop.weaponId = static_cast<uint16_t>(301 + i);
        std::string record(reinterpret_cast<const char*>(&troop), sizeof troop);
        // A size above that of KVWCTroop leaves filler bytes after the fields, a smaller one cuts
        // the record. Zero or less gives an empty record, since a negative value cast to size_t
        // would ask for a huge string.
        record.resize(static_cast<size_t>(size > 0 ? size : 0), '\x5A');
        bytes += record;
    }
    return bytes;
}

// Points the game at a temporary data folder. gtest builds a new fixture for each test, so files
// written by one test are not met by the next.
class RosterTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Game().SetDataFolder(m_dir.Path());
    }
    KVWCWorldTroopRoster& Roster() { return Game().GetWorldTroopRoster(); }
    std::string File(const char* name) const { return m_dir.File(name); }

    wgtest::TempDir m_dir;
};

TEST_F(RosterTest, WorldRosterFile)
{
    // The filler makes the step visible: a loader that advanced by its own struct size instead of
    // the stored 180 would look for the second troop in the wrong place and miss weapon 302.
    WriteFileBytes(File("worldtroop.dat"), RosterFile(180, 2, 2));
    Roster().Load(File("worldtroop.dat"));
    EXPECT_EQ(Roster().id, 20240501093000ull);
    EXPECT_EQ(Roster().country, 4);
    EXPECT_EQ(Roster().CountUsed(), 2);
    EXPECT_EQ(Roster().GetTroop(1).weaponId, 302) << "stored records of 180 bytes are stepped";
    EXPECT_EQ(Game().GetTroop(OWNER_WORLD_ROSTER, 1).weaponId, 302) << "owner code 11";
    std::vector<int32_t> used;
    Roster().CollectUsed(used);
    // Each entry packs the troop index above bit 16 and the owner code below it: index 1 of owner
    // 11 is 65536 + 11 = 65547.
    EXPECT_EQ(used, (std::vector<int32_t>{11, (1 << 16) + 11}));

    struct Case {
        const char* name;
        std::string bytes;
        bool reported;
    };
    const Case cases[] = {
        {"wrong magic", RosterFile(170, 2, 2, "QZ2006WDTRP00002"), true},
        {"count above 1000", RosterFile(170, 1001, 2), true},
        {"negative count", RosterFile(170, -1, 2), true},
        {"record size 0", RosterFile(0, 2, 0), true},
        {"negative record size", RosterFile(-170, 2, 0), true},
        {"fewer records than counted", RosterFile(170, 3, 2), true},
        {"cut in the header", RosterFile(170, 2, 2).substr(0, 20), true},
    };
    // The first case loads over the two troops read above, so the zero count also shows that a
    // refused file drops the roster that was there before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(File("worldtroop.dat"), c.bytes);
        // Lives for one pass only, so the boxes of one case are not counted in the next.
        wgtest::MessageBoxRecorder boxes;
        Roster().Load(File("worldtroop.dat"));
        EXPECT_EQ(boxes.Boxes().size(), c.reported ? 1u : 0u);
        EXPECT_EQ(Roster().id, 0u);
        EXPECT_EQ(Roster().CountUsed(), 0) << "nothing of a refused file is kept";
    }
    Roster().Load(File("missing.dat"));
    EXPECT_EQ(Roster().CountUsed(), 0);
}

TEST_F(RosterTest, RosterFileRoundTripAndAFullDisk)
{
    // The first field is the country, the rest are weapon ids: troops 0, 1 and 2 get 301, 320 and
    // 404.
    WriteFileBytes(File("cweaponlst.dat"), "3,301,320,404\r\n");
    Roster().BuildFromWeaponList(3);
    Roster().GetTroop(1).experience = 777;
    Roster().GetTroop(0).SetState(0); // a gap before the last troop is kept as a gap
    const std::string path = File("worldtroop.dat");
    ASSERT_TRUE(Game().SaveWorldRoster());
    const uint64_t id = Roster().id;

    // Emptied first, so that the values checked below can only have come from the file.
    Roster().Clear();
    Roster().Load(path);
    EXPECT_EQ(Roster().id, id);
    EXPECT_EQ(Roster().country, 3);
    EXPECT_EQ(Roster().CountUsed(), 2);
    EXPECT_FALSE(Roster().GetTroop(0).IsUsed());
    EXPECT_EQ(Roster().GetTroop(1).experience, 777);
    EXPECT_EQ(Roster().GetTroop(2).weaponId, 404);

    // A disk that fills up part way leaves the old file whole.
    const std::string before = ReadFileBytes(path);
    // Makes the roster differ from the file on disk. Without a change, a save that went through
    // would write the same bytes and the comparison below would prove nothing.
    Roster().GetTroop(2).experience = 999;
    // By the header layout in RosterFile, 0 stops before the first byte, 16 right after the magic,
    // 40 six bytes into the first record, and 300 further on in the records.
    for (const int64_t limit : {0, 16, 40, 300}) {
        SCOPED_TRACE(limit);
        wgtest::MessageBoxRecorder boxes;
        zkSetFileWriteLimit(limit);
        EXPECT_FALSE(Game().SaveWorldRoster());
        // -1 lifts the limit again; the saves after the loop are expected to succeed.
        zkSetFileWriteLimit(-1);
        EXPECT_EQ(boxes.Boxes().size(), 1u) << "the failure is told";
        EXPECT_EQ(ReadFileBytes(path), before);
    }

    // A cleared roster takes its file with it, so that it does not come back at the next start.
    Roster().Clear();
    // Saving an empty roster counts as a success and deletes the file. The second save finds no
    // file and succeeds as well.
    ASSERT_TRUE(Game().SaveWorldRoster());
    EXPECT_FALSE(FileExists(path.c_str()));
    EXPECT_TRUE(Game().SaveWorldRoster()) << "nothing to remove";
}

TEST_F(RosterTest, AStartingRosterStopsAtTheCapacity)
{
    std::string line = "2";
    // Five ids more than fit; the surplus is dropped and the troops before it are kept.
    for (int i = 0; i < kWorldRosterCapacity + 5; ++i) {
        line += ",301";
    }
    WriteFileBytes(File("cweaponlst.dat"), line + "\r\n");
    Roster().BuildFromWeaponList(2);
    EXPECT_EQ(Roster().CountUsed(), kWorldRosterCapacity);
    EXPECT_EQ(Roster().FindFree(), -1);
    // State 0 frees the record in place, so the search finds index 7 although the records after it
    // are still used.
    Roster().GetTroop(7).SetState(0);
    EXPECT_EQ(Roster().FindFree(), 7);
}

TEST_F(RosterTest, StartingRosterFromTheWeaponList)
{
    // Both rows of country 3 are used, one after the other. The row of country 4 and the row with
    // an empty country add nothing, which leaves 301, 320 and 404.
    WriteFileBytes(File("cweaponlst.dat"), "3,301,9999,320\r\n4,101\r\n,305\r\n3,404\r\n");
    const uint64_t before = KVWCWorldTroopRoster::TimeStamp();
    Roster().BuildFromWeaponList(3);
    EXPECT_EQ(Roster().country, 3);
    // Equal is allowed because both stamps may be taken within the same second.
    EXPECT_GE(Roster().id, before);
    ASSERT_EQ(Roster().CountUsed(), 3) << "the unknown id 9999 is skipped";
    const int weapons[3] = {301, 320, 404};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const KVWCTroop& troop = Roster().GetTroop(i);
        const KVWCWeapon* weapon = Game().GetWeapon(weapons[i]);
        EXPECT_EQ(troop.weaponId, weapons[i]);
        EXPECT_EQ(troop.number, i + 1) << "no gap for the skipped id";
        EXPECT_EQ(troop.GetState(), TROOP_STATE_ON_MAP);
        EXPECT_STREQ(troop.name, weapon->name);
        EXPECT_EQ(troop.CountMembers(), weapon->members);
        EXPECT_EQ(troop.members[0], weapon->strength);
        EXPECT_EQ(troop.maxMembers, weapon->members);
        EXPECT_EQ(troop.pack, weapon->defaultPack);
        EXPECT_EQ(troop.fuel, weapon->packs[weapon->defaultPack].fuel);
        EXPECT_EQ(troop.rosterId, Roster().id);
        // Ids must rise strictly even when the whole roster is built within one second and the
        // time stamp alone would repeat.
        if (i > 0) {
            EXPECT_GT(troop.uniqueId, Roster().GetTroop(i - 1).uniqueId);
        }
    }
    Roster().Clear();
    EXPECT_EQ(Roster().CountUsed(), 0);
    EXPECT_EQ(Roster().id, 0u);
}

TEST_F(RosterTest, UniqueIdsStepPastTheOnesInUse)
{
    const uint64_t stamp = 20240601120000ull;
    EXPECT_EQ(Roster().NewUniqueIdFrom(stamp), stamp);
    Roster().GetTroop(0).uniqueId = stamp;
    // Taken by a record that is not next to the first, so the search has to look through the
    // roster: the stamp and stamp + 1 are both used, and stamp + 2 is the first free one.
    Roster().GetTroop(5).uniqueId = stamp + 1;
    EXPECT_EQ(Roster().NewUniqueIdFrom(stamp), stamp + 2) << "two troops built in one second";
    EXPECT_TRUE(Roster().IsIdUsed(stamp + 1));
    EXPECT_FALSE(Roster().IsIdUsed(stamp + 2));
}

// ---- My troops --------------------------------------------------------------------------------

KVWCMyTroop Entry(int weaponId, int members)
{
    // Starts zeroed, so units past the given number stay at strength 0. The number must not exceed
    // the length of the members array.
    KVWCMyTroop entry{};
    entry.inUse = 1;
    std::strcpy(entry.name, "登録部隊");
    entry.weaponId = static_cast<uint16_t>(weaponId);
    for (int m = 0; m < members; ++m) {
        entry.members[m] = 10;
    }
    entry.maxMembers = static_cast<uint8_t>(members);
    entry.fuel = 30;
    entry.experience = 200;
    entry.uniqueId = 777;
    return entry;
}

TEST_F(RosterTest, MyTroopListAndItsFile)
{
    EXPECT_EQ(Game().GetMyTroopCapacity(), 50);
    for (int i = 0; i < 50; ++i) {
        // The returned value is the index of the entry, filled from 0 upwards.
        EXPECT_EQ(Game().AddMyTroop(Entry(301, 10)), i);
    }
    EXPECT_EQ(Game().AddMyTroop(Entry(301, 10)), -1) << "full: nothing stored";
    Game().ClearMyTroop(7);
    EXPECT_EQ(Game().FindFreeMyTroop(), 7);
    ASSERT_TRUE(Game().SaveMyTroops());
    const std::string bytes = ReadFileBytes(File("mytroop.dat"));
    // A four-byte record size, then 50 entries of 94 bytes: 4704 in all. No count is stored, so
    // the number of entries has to follow from the file's length.
    EXPECT_EQ(bytes.size(), 4u + 50 * 94) << "the free entry is written too";
    EXPECT_EQ(bytes.substr(0, 4), Int32(94));

    // 60 stored entries: the first 50 are read.
    std::string sixty = Int32(94);
    for (int i = 0; i < 60; ++i) {
        // The weapon varies with the index, so entry 49 must hold 301 + 1 = 302 and cannot be
        // mistaken for the 301 stored there before.
        KVWCMyTroop entry = Entry(301 + i % 3, 5);
        sixty += wgtest::BytesOf(entry);
    }
    WriteFileBytes(File("mytroop.dat"), sixty);
    Game().LoadMyTroops();
    EXPECT_EQ(Game().GetMyTroop(49).weaponId, 301 + 49 % 3);
    // Entry 7, free until now, is filled too: loading replaces the list.
    EXPECT_EQ(Game().FindFreeMyTroop(), -1);

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"record size 0", Int32(0) + std::string(94, 'x')},
        {"negative record size", Int32(-94) + std::string(94, 'x')},
        {"shorter than its header", std::string("ab")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(File("mytroop.dat"), c.bytes);
        wgtest::MessageBoxRecorder boxes;
        Game().LoadMyTroops();
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        // The list was full before the first case, so index 0 being free shows that the old
        // entries are gone.
        EXPECT_EQ(Game().FindFreeMyTroop(), 0) << "the list is left empty";
    }
    // A last entry cut short keeps only the whole ones, also when the header's four bytes and
    // the cut entry together would make a record.
    for (size_t cut : {50u, 93u}) {
        // With 93 bytes the file has 4 + 282 + 93 = 379 bytes. Dividing that by 94 gives 4, but
        // without the header it is 375 / 94 = 3, the right number. With 50 bytes both ways give 3.
        WriteFileBytes(File("mytroop.dat"), sixty.substr(0, 4 + 94 * 3 + cut));
        Game().LoadMyTroops();
        EXPECT_EQ(Game().FindFreeMyTroop(), 3) << cut << " bytes of the fourth entry";
    }
    DeleteFileA(File("mytroop.dat").c_str());
    // A missing file also empties the list, which held three entries from the last load.
    Game().LoadMyTroops();
    EXPECT_EQ(Game().FindFreeMyTroop(), 0);
}

class SimpleModeRosterTest : public RosterTest {
protected:
    void SetUp() override
    {
        // Written before the base set-up runs, so the setting is in place while the game is being
        // prepared.
        zkCIniEntry(kEnvironmentSection, "SimpleMode").WriteBool(true);
        RosterTest::SetUp();
    }
};

TEST_F(SimpleModeRosterTest, TheListOffersThirtyEntries)
{
    EXPECT_EQ(Game().GetMyTroopCapacity(), 30);
    for (int i = 0; i < 30; ++i) {
        Game().AddMyTroop(Entry(301, 10));
    }
    EXPECT_EQ(Game().AddMyTroop(Entry(301, 10)), -1);
    ASSERT_TRUE(Game().SaveMyTroops());
    // Simple mode keeps its list in a file of its own, 4 + 30 × 94 = 2824 bytes, and leaves the
    // normal list's file alone.
    EXPECT_EQ(ReadFileBytes(File("mytroop_simple.dat")).size(), 4u + 30 * 94);
    EXPECT_FALSE(FileExists(File("mytroop.dat").c_str()));
}

// ---- Deployment ---------------------------------------------------------------------------

TEST_F(RosterTest, ListedTroopsArePlacedForTheActingCamp)
{
    SetCamp(0, PARTICIPATION_PERSON).troopLimit = 10;
    Game().GetProgress().actingCamp = 0;
    Game().GetTerrainCell(5, 5).terrain = TERRAIN_SEA;
    AddTroop(0, 0, 1, 1); // a used record
    // A record that exists but is free. It does not count against the troop limit, which leaves
    // room for 10 - 1 = 9, and it is the one the first placement reuses.
    AddTroop(0, 1, 2, 1).SetState(0);
    Game().GetTroop(0, 0).number = 1;
    Game().AddMyTroop(Entry(301, 10));
    Game().AddMyTroop(Entry(301, 6));

    // The last argument of CanPlaceListedTroop is the mask of layers open for standing on the hex;
    // the one before it is the mask for storing in a building, used further down.
    const int ground = 1 << LAYER_GROUND;
    EXPECT_TRUE(Game().CanPlaceListedTroop(0, 3, 3, 0, ground));
    EXPECT_FALSE(Game().CanPlaceListedTroop(0, 5, 5, 0, ground)) << "a tank on the sea";
    EXPECT_FALSE(Game().CanPlaceListedTroop(0, 3, 3, 0, 1 << LAYER_SEA)) << "not its layer";
    EXPECT_FALSE(Game().CanPlaceListedTroop(2, 3, 3, 0, ground)) << "an empty entry";
    EXPECT_EQ(Game().GetTroopRoom(0), 9);

    SetRule(RULE_RECON, 1);
    Game().ResetSightMaps();
    const int index = Game().PlaceListedTroop(0, 3, 3, false);
    EXPECT_TRUE(Game().GetSightMap().HasCampBit(0, 3, 3, 0)) << "its sight is marked";
    EXPECT_TRUE(Game().GetSightMap().HasCampBit(0, 4, 3, 0));
    EXPECT_EQ(index, 1) << "the first free record";
    const KVWCTroop& placed = Game().GetTroop(0, 1);
    EXPECT_EQ(placed.weaponId, 301);
    EXPECT_EQ(placed.flags, TROOP_FLAG_MOVED);
    EXPECT_EQ(placed.number, 2) << "the lowest number not in use";
    EXPECT_EQ(placed.uniqueId, 777u);
    EXPECT_EQ(placed.experience, 200);
    // Counts units, not troops: 10 for this entry, then 6 more for the second one, giving 16
    // below.
    EXPECT_EQ(Game().GetCamp(0).unitsProduced, 10);
    KVWCStackSlot slot{};
    EXPECT_TRUE(Game().GetStackSlot(3, 3, LAYER_GROUND, slot));
    EXPECT_EQ(slot.owner, 0);
    EXPECT_EQ(slot.index, 1);
    // Clearing does not move the entries behind it, so the second troop is still entry 1 when it
    // is placed next.
    EXPECT_EQ(Game().GetMyTroop(0).inUse, 0) << "the entry is cleared";

    // The owner is given as camp number plus one: 1 stands for camp 0. The stationed list uses the
    // same form, which is why it shows camp 1 below.
    const int building = AddBuilding(TERRAIN_ARMY_BASE, 1, 4, 4);
    SetRule(RULE_STOWAGE, 1);
    EXPECT_TRUE(Game().CanPlaceListedTroop(1, 4, 4, ground, 0));
    EXPECT_FALSE(Game().CanPlaceListedTroop(1, 3, 4, ground, 0)) << "no building there";
    // Records 0 and 1 are both in use by now, so the troop goes to a new record at the end, index
    // 2.
    EXPECT_EQ(Game().PlaceListedTroop(1, 4, 4, true), 2) << "appended";
    EXPECT_EQ(Game().GetTroop(0, 2).flags, TROOP_FLAG_MOVED | TROOP_FLAG_STORED);
    EXPECT_EQ(Game().GetBuilding(building).stationed[0].camp, 1);
    EXPECT_EQ(Game().GetBuilding(building).stationed[0].index, 2);
    EXPECT_EQ(Game().GetCamp(0).unitsProduced, 16);
    EXPECT_EQ(Game().GetTroopCount(0), 3);
}

TEST_F(RosterTest, AFullArrayTakesNoListedTroop)
{
    SetCamp(0, PARTICIPATION_PERSON).troopLimit = 1000;
    Game().GetProgress().actingCamp = 0;
    for (int i = 0; i < kTroopArraySize; ++i) {
        AddTroop(0, i, 0, 0);
    }
    Game().AddMyTroop(Entry(301, 10));
    // With no free record the placement gives -1. The entry must survive that, or the player's
    // troop would be lost without having been placed.
    EXPECT_EQ(Game().PlaceListedTroop(0, 3, 3, false), -1);
    EXPECT_EQ(Game().GetMyTroop(0).inUse, 1) << "the entry stays listed";
}

TEST_F(RosterTest, PriceOfAListedTroop)
{
    KVWCCamp& camp = SetCamp(0, PARTICIPATION_PERSON);
    camp.marketLevel = 150;
    KVWCMyTroop entry = Entry(301, 4);
    // Entry sets 200; zero puts the troop at the lowest rank, so that no rank surcharge enters the
    // price.
    entry.experience = 0;
    Game().AddMyTroop(entry);
    // Rank 0: 100 % of 4 units × the unit price, at a market level of 150 %.
    const int64_t price = 4 * Game().GetWeapon(301)->price * 150 / 100;
    // Funds equal to the price are enough and one less is not, which pins the comparison to the
    // exact amount.
    camp.funds = static_cast<uint32_t>(price);
    EXPECT_TRUE(Game().CanAffordListedTroop(0, 0));
    camp.funds = static_cast<uint32_t>(price - 1);
    EXPECT_FALSE(Game().CanAffordListedTroop(0, 0));
}

TEST_F(RosterTest, FillingATroopsUnits)
{
    KVWCTroop& troop = AddWeaponTroop(0, 0, 301);
    const KVWCWeapon* weapon = Game().GetWeapon(301);
    std::memset(troop.members, 0, sizeof troop.members);
    // Unit 0 is damaged, units 1 and 3 are missing and unit 2 is whole: filling has to repair,
    // close a gap and add at the end.
    troop.members[0] = 3;
    troop.members[2] = weapon->strength;
    // Below the weapon's own number of units, so the troop's limit is the one that must stop the
    // filling.
    troop.maxMembers = 4;
    troop.experience = 400;
    troop.fatigue = 20;
    troop.fuel = 1;
    Game().FillMyTroopUnits(0, 0);
    EXPECT_EQ(troop.CountMembers(), 4);
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(troop.members[m], weapon->strength) << m;
    }
    EXPECT_EQ(troop.members[4], 0) << "no unit beyond the troop's maximum";
    // New units bring no experience, so the total is spread over all four. The damaged unit counts
    // as a full one in the sum.
    EXPECT_EQ(troop.experience, 200) << "400 × 2 units / 4 units";
    EXPECT_EQ(troop.fatigue, 0);
    EXPECT_EQ(troop.fuel, weapon->packs[troop.pack].fuel);
}

TEST_F(RosterTest, BesideTheCapital)
{
    SetCamp(0, PARTICIPATION_PERSON);
    // Owner 1 means camp 0, so camp 1 gets no for the same hex, and (5, 3) is two columns away and
    // no neighbour.
    AddBuilding(TERRAIN_CAPITAL, 1, 3, 3);
    EXPECT_TRUE(Game().IsNextToOwnCapital(0, 4, 3));
    EXPECT_FALSE(Game().IsNextToOwnCapital(1, 4, 3));
    EXPECT_FALSE(Game().IsNextToOwnCapital(0, 5, 3));
    EXPECT_EQ(Game().CanProduceNextToCapital(4, 3), 0) << "RULE_PRODUCE_ADJ_CAPITAL off";
    SetRule(RULE_PRODUCE_ADJ_CAPITAL, 1);
    // The result is a mask of layers where a troop can be produced, with 0 for none.
    EXPECT_EQ(Game().CanProduceNextToCapital(4, 3), 1 << LAYER_GROUND);
    AddTroop(0, 0, 4, 3);
    Game().GetTroop(0, 0).weaponId = 301;
    // Entering the troop in the hex's stack is what takes the ground slot.
    Stack(0, 0);
    EXPECT_EQ(Game().CanProduceNextToCapital(4, 3), 0) << "the ground slot is taken";
    // This hex is two columns from the capital, yet ground production is offered while the bridge
    // stands and ends once it is destroyed.
    const int bridge = AddBuilding(TERRAIN_BRIDGE, 0, 5, 4);
    EXPECT_EQ(Game().CanProduceNextToCapital(5, 4), 1 << LAYER_GROUND);
    Game().GetBuilding(bridge).destroyed = 1;
    EXPECT_EQ(Game().CanProduceNextToCapital(5, 4), 0) << "a destroyed bridge";
}

} // namespace
