// The queries of a weapon record: classes, ratings, packs and slots, main slots, picture and
// text files; over small fixture weapons and over the sample set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/catalogue.h"
#include "data/data_path.h"
#include "tests/data/master_fixture.h"
#include "tests/support/message_box_recorder.h"

using wgtest::DataFolder;
using wgtest::Line;
using wgtest::Lines;

namespace {

/// The armaments of the fixture, by id: 1 a gun, 2 a second gun, 3 supply, 4 engineering,
/// 5 ECM, 6 self-destruct, 7 a cruise missile, 8 artillery, 9 an anti-air missile.
std::string FixtureArmaments()
{
    // Weapon lines refer to these armaments by the name in column 0, so the names must match those
    // passed to Slot. The tests below read other columns back: 2 is the range, 3 the accuracy, 7
    // to 9 the attacks on armoured, soft and sea targets, 14 the armament kind and 23 the word 46.
    return Lines({
        Line(25, {{0, "砲甲"},
                  {2, "1"},
                  {3, "8"},
                  {7, "40"},
                  {8, "50"},
                  {9, "30"},
                  {13, "1"},
                  {14, "通常"}}),
        Line(25, {{0, "砲乙"},
                  {2, "2"},
                  {3, "4"},
                  {4, "5"},
                  {6, "25"},
                  {7, "20"},
                  {11, "9"},
                  {13, "1"},
                  {14, "通常"}}),
        Line(25, {{0, "補給品"}, {2, "1"}, {14, "補給"}}),
        Line(25, {{0, "工具"}, {2, "1"}, {14, "工作"}}),
        Line(25, {{0, "妨害"}, {2, "3"}, {14, "ECM"}}),
        Line(25, {{0, "爆薬"}, {2, "1"}, {3, "20"}, {8, "60"}, {13, "1"}, {14, "自爆"}}),
        Line(25, {{0, "巡航弾"}, {2, "12"}, {3, "10"}, {13, "1"}, {14, "巡航ﾐｻｲﾙ"}, {23, "90"}}),
        Line(25, {{0, "榴弾"},
                  {2, "4"},
                  {3, "7"},
                  {7, "35"},
                  {8, "60"},
                  {13, "3"},
                  {14, "大砲"},
                  {16, "○"},
                  {18, "○"}}),
        Line(25, {{0, "対空弾"},
                  {2, "3"},
                  {3, "9"},
                  {4, "50"},
                  {5, "60"},
                  {6, "70"},
                  {13, "0"},
                  {14, "対空"}}),
    });
}

/// A weapon line: id, name, present, domain, move type, kind, then further columns.
std::string Weapon(int id, const char* name, const char* domain, const char* move, const char* kind,
                   std::initializer_list<std::pair<int, std::string>> more = {})
{
    // The line is built with its first six columns empty. Cutting five characters removes the
    // commas between them and keeps the one before column 6, where the six real values are joined
    // on. So the extra columns must not name 0 to 5, or the cut would fall in the wrong place.
    std::string line = Line(138, more);
    return std::to_string(id) + "," + name + ",○," + domain + "," + move + "," + kind +
           line.substr(5);
}

/// Slot s naming armament @p name with count 1.
std::pair<int, std::string> Slot(int s, const char* name)
{
    // A slot takes four columns from 74 on, so slot 1 has its name in column 78.
    return {74 + 4 * s, name};
}

/// Pack p's ammunition for slot s.
std::pair<int, std::string> Ammo(int p, int s, int count)
{
    // A pack takes nine columns from 94 on, and the first five are the ammunition of slots 0 to 4.
    // Pack 1, slot 2 is column 94 + 9 + 2 = 105.
    return {94 + 9 * p + s, std::to_string(count)};
}

// The grade follows the five ammunition columns of its pack, so pack 0 has it in column 99.
std::pair<int, std::string> Grade(int p, int grade)
{
    return {94 + 9 * p + 5, std::to_string(grade)};
}

// Writes its own master files and loads them into a fresh catalogue for each test, so a test may
// add files to the folder without disturbing the next one.
class FixtureWeapons : public ::testing::Test {
protected:
    // The order matters: both files are written first, then the catalogue is pointed at the
    // folder, and the armaments are loaded before the weapons whose slots name them.
    void SetUp() override
    {
        folder.Write("warm.dat", FixtureArmaments());
        folder.Write(
            "weapon.dat",
            Lines({
                // 1: the first slot shared by both packs, the second pack 0's own.
                Weapon(1, "二装備", "地上", "キャタピラA", "主力戦車",
                       {Slot(0, "砲甲"),
                        Slot(1, "砲乙"),
                        Ammo(0, 0, 5),
                        Ammo(0, 1, 3),
                        Ammo(1, 0, 5),
                        Grade(0, 6),
                        {25, "0"},
                        {31, "0"},
                        {34, "2"}}),
                // 2: a tanker with a gun and supplies.
                Weapon(2, "給油機", "高空", "高空", "給油機",
                       {Slot(0, "砲乙"), Slot(1, "補給品"), Ammo(0, 0, 2), Ammo(0, 1, 4)}),
                // 3: no slots.
                Weapon(3, "丸腰", "地上", "歩兵A", "歩兵", {{72, "2"}}),
                // 4: a variant of 1 with no armament of its own and a lower grade.
                Weapon(4, "改", "地上", "キャタピラA", "牽引野砲", {{73, "1"}, Grade(0, 4)}),
                // 5: engineers with a gun and tools.
                Weapon(5, "工兵", "地上", "歩兵A", "工作部隊",
                       {Slot(0, "砲甲"), Slot(1, "工具"), Ammo(0, 0, 1), Ammo(0, 1, 1)}),
                // 6: ECM, self-destruct and a cruise missile.
                Weapon(6, "特殊", "低空", "低空", "攻撃機",
                       {Slot(0, "妨害"), Slot(1, "爆薬"), Slot(2, "巡航弾"), Ammo(0, 0, 1),
                        Ammo(0, 1, 1), Ammo(0, 2, 1), Ammo(1, 2, 1)}),
                // 7: artillery and anti-air in two packs.
                Weapon(7, "砲兵", "地上", "車両A", "自走砲",
                       {Slot(0, "榴弾"),
                        Slot(1, "対空弾"),
                        Ammo(0, 0, 6),
                        Ammo(1, 1, 4),
                        {31, "0"},
                        {32, "2"},
                        {33, "3"}}),
                // 8: a civilian of the infantry kind, and 9 one of the carrier kind.
                Weapon(8, "民間人", "地上", "歩兵A", "歩兵"),
                Weapon(9, "民間車両", "地上", "車両C", "兵員輸送車"),
            }));
        catalogue.SetDataFolder(folder.Path());
        catalogue.LoadArmamentData(0);
        catalogue.LoadWeaponData(0);
    }
    // The pointer is not checked, so the id must be one of the nine weapons written in SetUp.
    const KVWCWeapon& W(int id) const { return *catalogue.GetWeapon(id); }

    DataFolder folder;
    KVWCCatalogue catalogue;
};

} // namespace

TEST_F(FixtureWeapons, MainSlotPrefersAPacksOwnArmamentThenTheKindsPreferredOne)
{
    EXPECT_EQ(W(1).GetMainSlot(0), 1) << "slot 0 is in both packs, slot 1 only in pack 0";
    EXPECT_EQ(W(1).GetMainSlot(1), 0) << "pack 1 has only the shared slot";
    EXPECT_EQ(W(1).GetMainSlot(2), -1) << "an empty pack";
    EXPECT_EQ(W(2).GetMainSlot(0), 1) << "a tanker prefers its supplies";
    EXPECT_EQ(W(5).GetMainSlot(0), 1) << "engineers prefer their tools";
    // -1 means that no slot qualifies. Callers get it for a weapon without slots as well as for an
    // empty pack.
    EXPECT_EQ(W(3).GetMainSlot(0), -1);
    // With no slot to judge by, the answer falls back to the soft class. It therefore does not
    // prove that the pack can attack anything.
    EXPECT_EQ(W(3).GetBestTargetClassForPack(0), TARGET_SOFT);
    EXPECT_EQ(W(4).GetMainSlot(0), 0) << "the base weapon's slots and ammunition";
}

TEST_F(FixtureWeapons, SlotsFallBackToTheBaseWeapon)
{
    // Column 73 of weapon 4 names weapon 1 as its base. The variant has a grade but no slots or
    // ammunition, so every slot value found here has to come from the base.
    const KVWCWeapon& variant = W(4);
    EXPECT_EQ(variant.GetBaseWeapon(), &W(1));
    EXPECT_FALSE(variant.HasSlot(0));
    EXPECT_TRUE(variant.HasSlotOrBase(0));
    // Neither weapon fills slot 2, so the fallback has nothing to find.
    EXPECT_FALSE(variant.HasSlotOrBase(2));
    // GetPackAmmo falls back to the base although its name does not say so, while GetSlotAttack
    // below reads the weapon's own slot alone. Use the OrBase queries when a variant may be
    // passed.
    EXPECT_EQ(variant.GetPackAmmo(0, 0), 5) << "no ammunition of its own";
    EXPECT_EQ(variant.GetSlotAttack(0, TARGET_ARMOURED), 0) << "no armament of its own";
    EXPECT_EQ(variant.GetSlotAttackOrBase(0, TARGET_ARMOURED), 40);
    EXPECT_EQ(variant.GetSlotArmamentKindOrBase(0), ARMAMENT_KIND_NORMAL);
    // A slot that is empty in both weapons gives neutral values, no kind and attack 0, so callers
    // need not test the slot first.
    EXPECT_EQ(variant.GetSlotArmamentKindOrBase(3), ARMAMENT_KIND_NONE);
    EXPECT_EQ(variant.GetSlotAttackOrBase(3, TARGET_ARMOURED), 0);
    EXPECT_TRUE(variant.IsVariantSuperseded()) << "grade 4 below the base's 6";
    // The two similar names ask different things. This variant is superseded by grade and still
    // answers false here, whereas weapon 302 of the sample set answers true.
    EXPECT_FALSE(variant.IsSupersededVariant());
    EXPECT_FALSE(W(1).IsVariantSuperseded()) << "no base weapon";
    // The argument decides whether being superseded shows in the icon: with true the towed gun
    // gets its special icon 57, with false it keeps the number of its kind.
    EXPECT_EQ(variant.GetIconKind(true), 57) << "a superseded towed gun";
    EXPECT_EQ(variant.GetIconKind(false), WEAPON_KIND_TOWED_GUN);
    // Weapons 3 and 8 share domain, move type and kind, yet 8 gets icon 64 and 3 keeps the
    // infantry icon, so the kind alone does not decide.
    EXPECT_EQ(W(8).GetIconKind(false), 64);
    EXPECT_EQ(W(9).GetIconKind(true), 65);
    EXPECT_EQ(W(3).GetIconKind(true), WEAPON_KIND_INFANTRY);
}

TEST_F(FixtureWeapons, SlotValuesComeFromTheirArmaments)
{
    const KVWCWeapon& w = W(1);
    EXPECT_STREQ(w.GetSlotName(1), "砲乙");
    // The count of a slot is separate from the ammunition of a pack: this slot reads 0 although
    // pack 0 holds 5 for it.
    EXPECT_EQ(w.GetSlotCount(0), 0);
    EXPECT_EQ(w.GetSlotRange(1), 2);
    EXPECT_EQ(w.GetSlotAccuracy(0), 8);
    EXPECT_EQ(w.GetSlotAttack(0, TARGET_SOFT), 50);
    EXPECT_EQ(w.GetSlotAttack(0, TARGET_SEA), 30);
    // The class count is one past the last class. It must give 0 and not read beyond the attack
    // values.
    EXPECT_EQ(w.GetSlotAttack(0, TARGET_CLASS_COUNT), 0);
    EXPECT_EQ(w.GetSlotArmamentByte39(0), 1);
    EXPECT_EQ(w.GetSlotArmamentKind(4), ARMAMENT_KIND_NONE);
    // The two flags come from the marks in columns 16 and 18 of the artillery line.
    EXPECT_EQ(W(7).GetSlotArmamentFlags(0), ARMAMENT_FLAG_DIRECT | ARMAMENT_FLAG_AREA);
    EXPECT_EQ(W(6).GetSlotArmamentWord46(2), 90);
    EXPECT_TRUE(W(6).IsSlotMissileKind(2));
    EXPECT_FALSE(W(6).IsSlotMissileKind(1));
    // GetMainSlot returns -1 when nothing fits, so slot queries must accept that number and answer
    // 0. A pack number past the last one is treated the same way.
    EXPECT_EQ(w.GetSlotRange(-1), 0);
    EXPECT_EQ(w.GetPackAmmo(4, 0), 0);
}

TEST_F(FixtureWeapons, SlotKindsAndBadges)
{
    EXPECT_TRUE(W(2).HasSupplySlot());
    EXPECT_FALSE(W(1).HasSupplySlot());
    EXPECT_TRUE(W(6).HasEngineeringSlot()) << "armament kind 10";
    EXPECT_FALSE(W(5).HasEngineeringSlot()) << "tools are kind 11";
    EXPECT_TRUE(W(6).HasSelfDestructSlot());
    EXPECT_TRUE(W(6).HasSlotWithBothValues()) << "the missile has damage and word 46";
    // Both guns of weapon 1 leave column 23 empty, so their word 46 is 0 and one of the two values
    // is missing.
    EXPECT_FALSE(W(1).HasSlotWithBothValues());
    EXPECT_TRUE(W(1).HasRangedNonMissileSlot());
    EXPECT_FALSE(W(3).HasRangedNonMissileSlot());
}

TEST_F(FixtureWeapons, PacksRangesAndTargets)
{
    // A pack exists through its ammunition: pack 1 has 5 for slot 0, and pack 2 has none.
    EXPECT_TRUE(W(1).HasPack(1));
    EXPECT_FALSE(W(1).HasPack(2));
    // Column 72 makes pack 2 the default of weapon 3. A default pack counts even without
    // ammunition, but being the sole pack it does not make several.
    EXPECT_TRUE(W(3).HasPack(2)) << "the default pack, though empty";
    EXPECT_FALSE(W(3).HasSeveralPacks());
    EXPECT_TRUE(W(1).HasSeveralPacks());
    // Pack 0 carries the artillery armament, whose range is 4. Pack 1 carries the anti-air one,
    // which has range 3 in column 2 but is left out because of its 0 in column 13.
    EXPECT_EQ(W(7).GetPackRange(0), 4);
    EXPECT_EQ(W(7).GetPackRange(1), 0) << "the anti-air armament has no tenth value";
    // Pack 1 of weapon 6 holds just the cruise missile, and its range of 12 is ignored.
    EXPECT_EQ(W(6).GetPackRange(1), 0) << "missiles do not count";
    // The largest range in the pack counts: slot 0 reaches 1 and slot 1 reaches 2.
    EXPECT_EQ(W(1).GetPackRange(0), 2);
    EXPECT_TRUE(W(1).PackCanAttack(0, TARGET_ARMOURED));
    EXPECT_TRUE(W(1).PackCanAttack(1, TARGET_SOFT));
    EXPECT_TRUE(W(1).PackCanAttack(0, TARGET_HIGH)) << "a warhead attack counts for high";
    EXPECT_FALSE(W(1).PackCanAttack(1, TARGET_HIGH)) << "only slot 1 has it";
    // The self-destruct charge in pack 0 has a soft attack of 60 and no armoured one, and that is
    // enough. Pack 1 lacks the charge and fails.
    EXPECT_TRUE(W(6).PackCanAttack(0, TARGET_ARMOURED)) << "an other-ground attack counts";
    EXPECT_FALSE(W(6).PackCanAttack(1, TARGET_ARMOURED));
    EXPECT_FALSE(W(1).PackCanAttack(1, TARGET_LOW));
    EXPECT_TRUE(W(7).PackCanAttack(1, TARGET_LOW));
    EXPECT_FALSE(W(7).PackCanAttack(0, TARGET_LOW));
    // The main slot of pack 0 is slot 1, where 25 against low air beats 20 against armour.
    EXPECT_EQ(W(1).GetBestTargetClassForPack(0), TARGET_LOW) << "slot 1's best of classes 0-5";
    // Pack 1 fires slot 0. Its highest attack is 50 against soft targets, but soft is not among
    // the classes compared, so armoured with 40 wins over sea with 30.
    EXPECT_EQ(W(1).GetBestTargetClassForPack(1), TARGET_ARMOURED);
    EXPECT_EQ(W(7).GetBestTargetClassForPack(1), TARGET_LOW);
    // Pack 0 of this weapon cannot reach low air, so the query has to look beyond the first pack.
    EXPECT_TRUE(W(7).CanAttackAnyTarget()) << "rated against low air, which pack 1 reaches";
    EXPECT_TRUE(W(1).CanAttackAnyTarget());
    EXPECT_FALSE(W(3).CanAttackAnyTarget());
}

TEST_F(FixtureWeapons, RatingsAndClasses)
{
    // Builds a bare weapon with nothing but ratings. The first list fills ratings1 and the second
    // ratings2, both from index 0. The index is not compared with the array size, so a list must
    // not be longer than its array.
    auto with = [](std::initializer_list<int> first, std::initializer_list<int> second) {
        KVWCWeapon w = {};
        int i = 0;
        for (int v : first) {
            w.ratings1[i++] = static_cast<uint8_t>(v);
        }
        i = 0;
        for (int v : second) {
            w.ratings2[i++] = static_cast<uint8_t>(v);
        }
        return w;
    };
    // The search starts from class 1, and another class must be strictly higher to replace it. So
    // a tie of 5 and 5 and a row of zeros both give 1, class 0 wins with 4 against 0, and of two
    // 3s at classes 2 and 3 the first is kept.
    EXPECT_EQ(with({5, 5, 0, 0, 0, 0}, {}).GetPrimaryTargetClass(), 1);
    EXPECT_EQ(with({0, 0, 0, 0, 0, 0}, {}).GetPrimaryTargetClass(), 1);
    EXPECT_EQ(with({4, 0, 0, 0, 0, 0}, {}).GetPrimaryTargetClass(), 0);
    EXPECT_EQ(with({1, 2, 3, 3, 0, 0}, {}).GetPrimaryTargetClass(), 2);
    EXPECT_EQ(with({0, 0, 0, 0, 0, 2}, {}).GetPrimaryTargetClass(), 5);
    EXPECT_EQ(with({1, 2, 3, 3, 0, 0}, {}).GetMaxTargetRating(), 3);
    // This query reads ratings2 and starts from class 0. The first of two equal ratings wins, so
    // 0, 3, 3 gives 1, and a row of zeros gives 0 where the primary class gives 1.
    EXPECT_EQ(with({}, {0, 3, 3, 0, 0, 0}).GetBestTargetClass(), 1);
    EXPECT_EQ(with({}, {0, 0, 0, 0, 0, 0}).GetBestTargetClass(), 0);

    struct Case {
        int domain, move, kind, flags;
        int unitClass, moveGroup, targetBasic, target;
    };
    // The basic target class is the domain, except that a ground unit without the armoured flag
    // becomes 6. GetTargetClass differs from it for warheads alone, which get a class of their own
    // by domain. A hover move type gives unit class 5 on land and at sea, whatever the weapon kind
    // is.
    const Case cases[] = {
        {1, 1, WEAPON_KIND_FIGHTER, 0, 0, 0, 1, 1},
        {2, 2, WEAPON_KIND_VTOL, 0, 1, 0, 2, 2},
        {2, 2, WEAPON_KIND_ATTACK_HELI, 0, 2, 0, 2, 2},
        {2, 2, WEAPON_KIND_ASW_HELI_2, 0, 2, 0, 2, 2},
        {2, 2, WEAPON_KIND_WARHEAD, 0, 0, 0, 2, TARGET_LOW_WARHEAD},
        {0, 0, WEAPON_KIND_WARHEAD, 0, 0, 0, 0, TARGET_WARHEAD},
        {3, MOVE_TRACKS_A, WEAPON_KIND_MBT, WEAPON_FLAG_ARMOURED, 3, 1, 3, 3},
        {3, MOVE_WHEELS_E, WEAPON_KIND_TOWED_GUN, 0, 3, 2, 6, 6},
        {3, MOVE_INFANTRY_C, WEAPON_KIND_INFANTRY, 0, 3, 3, 6, 6},
        {3, MOVE_HOVER_B, WEAPON_KIND_RECON_CAR, 0, 5, 5, 6, 6},
        {4, MOVE_HOVER_A, WEAPON_KIND_HOVERCRAFT, 0, 5, 5, 4, 4},
        {4, MOVE_SEA_C, WEAPON_KIND_FRIGATE, 0, 4, 4, 4, 4},
        {5, MOVE_UNDERSEA_B, WEAPON_KIND_SUBMARINE, 0, 4, 4, 5, 5},
    };
    for (const Case& c : cases) {
        KVWCWeapon w = {};
        w.domain = static_cast<uint8_t>(c.domain);
        w.moveType = static_cast<uint8_t>(c.move);
        w.kind = static_cast<uint8_t>(c.kind);
        w.flags = static_cast<uint16_t>(c.flags);
        EXPECT_EQ(w.GetUnitClass(), c.unitClass) << c.kind;
        EXPECT_EQ(w.GetMoveGroup(), c.moveGroup) << c.kind;
        EXPECT_EQ(w.GetTargetClassBasic(), c.targetBasic) << c.kind;
        EXPECT_EQ(w.GetTargetClass(), c.target) << c.kind;
    }

    // The table is indexed by weapon kind, so its order must follow the kind numbers. If a kind is
    // added without an entry here, the missing one becomes 0, a group that appears nowhere in the
    // table.
    const int groups[WEAPON_KIND_COUNT] = {
        1, 1, 1, 3, 3, 3, 6, 6, 6, 5, 6, 6, 1, 3, 6, 6, 6, 5, 5, 3, 3, 6, 6, 3, 3, 3, 3, 1, 1,
        1, 1, 1, 4, 3, 6, 6, 6, 3, 6, 6, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6, 6, 6, 4, 4, 6,
    };
    for (int kind = 0; kind < WEAPON_KIND_COUNT; ++kind) {
        KVWCWeapon w = {};
        w.kind = static_cast<uint8_t>(kind);
        EXPECT_EQ(w.GetKindGroup(), groups[kind]) << kind;
    }
    KVWCWeapon carrier = {};
    // Just bay 3 is filled, so the query has to search past the first bay. Several classes may be
    // joined in one mask, and the last check needs both of them to be absent.
    carrier.bayMasks[3] = 0x60;
    EXPECT_TRUE(carrier.HasCarrierClass(CARGO_HELI));
    EXPECT_FALSE(carrier.HasCarrierClass(CARGO_INFANTRY | CARGO_SHIPBORNE_PLANE));
}

TEST_F(FixtureWeapons, PictureAndTextFilesAreFoundInTheUnitFolder)
{
    // This is a copy, so the picture and text numbers can be changed below without touching the
    // catalogue.
    KVWCWeapon w = W(1);
    // The number is padded to four digits, so 301 looks for names that begin with "0301".
    w.picture = 301;
    std::string path;
    int kind = -1;
    w.GetPictureFileName(path, kind);
    EXPECT_EQ(path, folder.File("0301.bmp", DATA_PATH_UNIT)) << "none found: the last name tried";
    EXPECT_EQ(kind, 0);

    // The files are empty, which is enough because the search asks whether a file exists and does
    // not read it.
    folder.Write("0301s_L.bmp", "", DATA_PATH_UNIT);
    folder.Write("0301p.bmp", "", DATA_PATH_UNIT);
    w.GetPictureFileName(path, kind);
    EXPECT_EQ(path, folder.File("0301p.bmp", DATA_PATH_UNIT)) << "p comes before s";
    EXPECT_EQ(kind, 2);
    // The p file is still there, so finding the h file proves that h is tried before p. The
    // returned kind tells the caller which letter matched: 1 for h and 2 for p.
    folder.Write("0301h_L.bmp", "", DATA_PATH_UNIT);
    w.GetPictureFileName(path, kind);
    EXPECT_EQ(path, folder.File("0301h_L.bmp", DATA_PATH_UNIT));
    EXPECT_EQ(kind, 1);

    KVWCWeapon gathered = {};
    gathered.id = 6000;
    // With this picture number the name is built from the weapon id instead: "g" and five digits,
    // so id 6000 gives g06000.bmp.
    gathered.picture = 20001;
    gathered.GetPictureFileName(path, kind);
    EXPECT_EQ(path, folder.File("g06000.bmp", DATA_PATH_UNIT));
    EXPECT_EQ(kind, 0);

    // Small text numbers use four digits and no prefix. From 5001 on the name has five digits, and
    // the flag chooses between the prefixes "edc" and "gdc".
    w.textNumber = 12;
    w.BuildTextFileName(path, false);
    EXPECT_EQ(path, folder.File("0012.txt", DATA_PATH_UNIT));
    w.textNumber = 5001;
    w.BuildTextFileName(path, true);
    EXPECT_EQ(path, folder.File("edc05001.txt", DATA_PATH_UNIT));
    w.BuildTextFileName(path, false);
    EXPECT_EQ(path, folder.File("gdc05001.txt", DATA_PATH_UNIT));

    // The old text must be cleared when the file is missing, or a caller that reuses its string
    // would show the description of another weapon.
    std::string text = "old";
    W(1).LoadWeaponText(text);
    EXPECT_EQ(text, "") << "no file";
    folder.Write("0001.txt", "一行目\r\n二行目", DATA_PATH_UNIT);
    W(1).LoadWeaponText(text);
    // The file is taken over byte for byte, so the line break keeps its CR and LF.
    EXPECT_EQ(text, "一行目\r\n二行目");
    KVWCWeapon user = {};
    user.id = 12000;
    // The id is 12000, yet the file is chosen by the text number 7.
    user.textNumber = 7;
    folder.Write("0007.txt", "user", DATA_PATH_UNIT);
    user.LoadWeaponText(text);
    EXPECT_EQ(text, "user") << "numbers up to 4999 are plain";
}

TEST(SampleWeapons, AnswerTheQueriesTheirRolesNeed)
{
    // No data folder is set here, so the loads read the sample set from the default place, and the
    // tests need that set to be installed there.
    KVWCCatalogue catalogue;
    catalogue.LoadArmamentData(0);
    catalogue.LoadWeaponData(0);
    // As in the fixture, the pointer is not checked: an id missing from the sample set would end
    // the run and not just fail one check.
    auto w = [&](int id) -> const KVWCWeapon& { return *catalogue.GetWeapon(id); };
    EXPECT_EQ(w(101).GetUnitClass(), UNIT_CLASS_FIXED_WING);
    EXPECT_EQ(w(104).GetUnitClass(), UNIT_CLASS_VTOL);
    EXPECT_EQ(w(201).GetUnitClass(), UNIT_CLASS_HELICOPTER);
    EXPECT_EQ(w(301).GetUnitClass(), UNIT_CLASS_GROUND);
    EXPECT_EQ(w(401).GetUnitClass(), UNIT_CLASS_NAVAL);
    EXPECT_EQ(w(501).GetUnitClass(), UNIT_CLASS_NAVAL);
    EXPECT_EQ(w(410).GetUnitClass(), UNIT_CLASS_HOVERCRAFT);
    EXPECT_EQ(w(325).GetUnitClass(), UNIT_CLASS_HOVERCRAFT);
    EXPECT_EQ(w(301).GetTargetClass(), TARGET_ARMOURED);
    EXPECT_EQ(w(320).GetTargetClass(), TARGET_SOFT);
    EXPECT_EQ(w(601).GetTargetClass(), TARGET_LOW_WARHEAD);
    EXPECT_EQ(w(602).GetTargetClass(), TARGET_WARHEAD);
    EXPECT_EQ(w(111).GetMainSlot(0), 0) << "the tanker's fuel";
    EXPECT_EQ(w(407).GetMainSlot(0), 1) << "a carrier prefers its supplies";
    EXPECT_TRUE(w(319).HasSupplySlot());
    EXPECT_TRUE(w(106).HasEngineeringSlot());
    EXPECT_TRUE(w(114).HasSelfDestructSlot());
    EXPECT_EQ(w(308).GetPackRange(0), 4);
    EXPECT_EQ(w(310).GetPackRange(0), 5);
    EXPECT_EQ(w(301).GetPackRange(0), 1);
    EXPECT_EQ(w(311).GetPackRange(0), 0) << "a missile launcher";
    EXPECT_TRUE(w(311).IsSlotMissileKind(0));
    // The launcher's armament holds 601 in word 46, which is also the id of the warhead weapon
    // checked above.
    EXPECT_EQ(w(311).GetSlotArmamentWord46(0), 601);
    EXPECT_TRUE(w(301).PackCanAttack(0, TARGET_ARMOURED));
    EXPECT_FALSE(w(301).PackCanAttack(0, TARGET_HIGH));
    EXPECT_TRUE(w(315).PackCanAttack(0, TARGET_VERY_HIGH));
    EXPECT_TRUE(w(101).CanAttackAnyTarget());
    EXPECT_FALSE(w(107).CanAttackAnyTarget());
    // Weapon 302 is a variant of weapon 301 in the sample set.
    EXPECT_TRUE(w(302).IsSupersededVariant());
    EXPECT_EQ(w(326).GetIconKind(false), 64);
    EXPECT_EQ(w(327).GetIconKind(false), 65);
    EXPECT_EQ(w(102).GetMainSlot(1), 2) << "each bomb pack's own armament";
    EXPECT_EQ(w(102).GetMainSlot(2), 3);
    EXPECT_TRUE(w(102).HasSeveralPacks());
    EXPECT_TRUE(w(407).HasCarrierClass(CARGO_SHIPBORNE_PLANE));
    EXPECT_TRUE(w(409).HasCarrierClass(CARGO_HEAVY_VEHICLE));

    std::string text;
    w(301).LoadWeaponText(text);
    EXPECT_EQ(text, "厚い装甲と強力な主砲を備えた地上戦の主力。\r\n");
    w(405).LoadWeaponText(text);
    EXPECT_EQ(text, "海に敷設された機雷を取り除く艦艇。\r\n");
    for (const KVWCWeapon& weapon : catalogue.GetWeaponVector(0)) {
        // One string serves for the whole loop. That works because LoadWeaponText clears it when a
        // file is missing, so a leftover text cannot pass for a description.
        weapon.LoadWeaponText(text);
        EXPECT_FALSE(text.empty()) << "every sample weapon has a description: " << weapon.id;
    }
}
