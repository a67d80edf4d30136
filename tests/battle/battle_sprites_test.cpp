// The battle scene's sprite list on pictures written for each case: the 14 slots and the shared
// sprites, the unit pictures' forms, letters and frames, their reduced copies, the night, and
// what one fight loads for its two sides.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_scene_state.h"
#include "battle/battle_sprites.h"
#include "data/fight_data.h"
#include "tests/battle/battle_picture_files.h"

namespace {

using battle_test::Five;
using battle_test::kMagenta;
using battle_test::Rgb;
using battle_test::WriteBmp;
using battle_test::WriteSolidBmp;

// The channels are multiples of 8, so cutting them to 5 bits loses nothing: 248 becomes 31 and 160
// becomes 20. Pixels can therefore be compared exactly.
constexpr Rgb kRed{248, 0, 0};
constexpr Rgb kBlue{0, 0, 248};
constexpr Rgb kGreen{0, 248, 0};
constexpr Rgb kGrey{160, 160, 160};

class SpriteListTest : public ::testing::Test {
protected:
    // Has to stand before the sprite list, whose initialiser reads its path; members are
    // initialised in the order they are declared.
    wgtest::TempDir m_folder;
    KVWCBattleSprites m_sprites{m_folder.Path(), m_folder.Path()};

    // A missing sprite is recorded as a failure, and an empty one is returned so that the test can
    // go on. That one is static because the caller receives a reference.
    const KVWCBattleSprite& At(int slot)
    {
        const KVWCBattleSprite* s = m_sprites.At(slot);
        EXPECT_NE(s, nullptr);
        static const KVWCBattleSprite none;
        return s != nullptr ? *s : none;
    }
    // Gives the raw 16-bit pixel, to be compared with Five(colour) or kBattleKey.
    static uint16_t Pixel(const KVWCBattleSprite& s, int x, int y) { return s.View().Row(y)[x]; }
};

TEST(BattleSpriteNames, FilesOfEachKind)
{
    // The number asked for is not the number in the file name: background 1 is "bg03.bmp". A
    // number without a picture gives an empty name.
    EXPECT_EQ(BattleBackgroundFile(0), "bg00.bmp");
    EXPECT_EQ(BattleBackgroundFile(1), "bg03.bmp");
    EXPECT_EQ(BattleBackgroundFile(4), "bg59.bmp");
    EXPECT_EQ(BattleBackgroundFile(52), "bg36.bmp"); // shared with 48
    EXPECT_EQ(BattleBackgroundFile(63), "bg62.bmp");
    EXPECT_EQ(BattleBackgroundFile(64), "");
    EXPECT_EQ(BattleWeaponEffectFile(1), "wp01.bmp");
    EXPECT_EQ(BattleWeaponEffectFile(8), "wp25.bmp");
    EXPECT_EQ(BattleWeaponEffectFile(26), "wp22.bmp");
    EXPECT_EQ(BattleWeaponEffectFile(64), "wp40.bmp");
    EXPECT_EQ(BattleWeaponEffectFile(83), "wp39.bmp");
    EXPECT_EQ(BattleWeaponEffectFile(33), ""); // no picture of its own
    EXPECT_EQ(BattleWeaponEffectFile(81), "");
    EXPECT_EQ(BattlePartFile(0), "ef02a.bmp");
    EXPECT_EQ(BattlePartFile(4), "ef02g.bmp");
    EXPECT_EQ(BattlePartFile(5), "ef02e.bmp");
    EXPECT_EQ(BattlePartFile(11), "ef03e.bmp");
    EXPECT_EQ(BattlePartFile(13), "ef04b.bmp");
    EXPECT_EQ(BattlePartFile(22), "");
}

TEST(BattleSpriteNames, PartsOfEachFightKind)
{
    // The first and second part numbers expected for a fight kind against the other side's effect;
    // -1 means that there is no such part.
    struct Case {
        int fightKind, otherEffect, first, second;
    } const cases[] = {
        {0, 1, 13, 14},  {31, 0, 13, 14}, {1, 0, 13, -1}, {37, 0, 13, -1}, {5, 0, 14, 15},
        {39, 0, 14, 15}, {10, 0, 20, 21}, {19, 0, 20, 21}, {20, 13, 18, -1}, {26, 77, 18, -1},
        {23, 1, 16, -1}, {22, 13, 16, -1}, {30, 0, 16, -1}, {21, 0, 19, -1}, {29, 0, 19, -1},
        {33, 0, -1, -1},
    };
    for (const Case& c : cases) {
        const battle_sheets::WeaponParts parts = BattleFightParts(c.fightKind, c.otherEffect);
        EXPECT_EQ(parts.first, c.first) << c.fightKind;
        EXPECT_EQ(parts.second, c.second) << c.fightKind;
    }
}

TEST_F(SpriteListTest, FourteenSlotsAndEqualSpritesShared)
{
    // Two files more than there are slots, so that the refusal of part 14 below comes from the
    // full list and not from a missing picture.
    for (int part = 0; part < 16; ++part) {
        WriteSolidBmp(m_folder.File(BattlePartFile(part)), 4, 4, kGrey);
    }
    // Slots are handed out in order from 0, so here each part number is also its slot.
    for (int part = 0; part < kBattleSpriteSlots; ++part) {
        EXPECT_EQ(m_sprites.Get(SPRITE_PART, part, 0, false, false), part);
    }
    EXPECT_EQ(m_sprites.Get(SPRITE_PART, 3, 0, false, false), 3); // already there
    EXPECT_EQ(m_sprites.Get(SPRITE_PART, 14, 0, false, false), -1); // no room
    // A match would have returned slot 3. Because the side belongs to a sprite's identity this is
    // a new sprite, and the full list turns it away.
    EXPECT_EQ(m_sprites.Get(SPRITE_PART, 3, 1, false, false), -1); // another side is another sprite
    m_sprites.Empty();
    EXPECT_EQ(m_sprites.Count(), 0);
    EXPECT_EQ(m_sprites.At(0), nullptr);
    // Emptying the list makes its slots usable again from 0, and part 15 now fits.
    EXPECT_EQ(m_sprites.Get(SPRITE_PART, 15, 0, false, false), 0);
}

TEST_F(SpriteListTest, MissingFilesGiveNoSprite)
{
    EXPECT_EQ(m_sprites.Get(SPRITE_BACKGROUND, 5, 0, false, false), -1);
    EXPECT_EQ(m_sprites.Get(SPRITE_UNIT, 301, 1, false, false), -1); // none of the four letters
    // The file exists but cannot be decoded. The result must be the same as for a missing file,
    // and the failed attempt must not use up a slot.
    wgtest::WriteFileBytes(m_folder.File("bg05.bmp"), "BM not a picture");
    EXPECT_EQ(m_sprites.Get(SPRITE_BACKGROUND, 5, 0, false, false), -1);
    EXPECT_EQ(m_sprites.Count(), 0);
    EXPECT_EQ(m_sprites.At(-1), nullptr);
}

TEST_F(SpriteListTest, UnitPicturesTakeTheSidesFormOrTheMirroredPlainOne)
{
    // 0301: both forms; 0302: the plain picture only, red on its left, blue on its right.
    WriteSolidBmp(m_folder.File("0301a_R.bmp"), 8, 8, kRed);
    WriteSolidBmp(m_folder.File("0301a_L.bmp"), 8, 8, kBlue);
    WriteBmp(m_folder.File("0302h.bmp"), 8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; });

    const KVWCBattleSprite& attacker = At(m_sprites.Get(SPRITE_UNIT, 301, 0, false, false));
    // The attacker's reference is still read after this call, so adding a sprite must not move
    // those already in the list.
    const KVWCBattleSprite& defender = At(m_sprites.Get(SPRITE_UNIT, 301, 1, false, false));
    EXPECT_EQ(Pixel(attacker, 0, 0), Five(kRed));
    EXPECT_EQ(Pixel(defender, 0, 0), Five(kBlue));
    // The two sides count as two sprites even for the same unit number.
    EXPECT_EQ(m_sprites.Count(), 2);

    const KVWCBattleSprite& plainAttacker = At(m_sprites.Get(SPRITE_UNIT, 302, 0, false, false));
    const KVWCBattleSprite& plainDefender = At(m_sprites.Get(SPRITE_UNIT, 302, 1, false, false));
    // Without a picture for the side, the plain one serves side 1 as it is and side 0 mirrored.
    EXPECT_TRUE(plainAttacker.mirrored);
    EXPECT_FALSE(plainDefender.mirrored);
    // Mirrored, column 0 shows the file's column 7, which is blue, and column 7 shows the red
    // column 0.
    EXPECT_EQ(Pixel(plainAttacker, 0, 0), Five(kBlue));
    EXPECT_EQ(Pixel(plainAttacker, 7, 0), Five(kRed));
    EXPECT_EQ(Pixel(plainDefender, 0, 0), Five(kRed));
}

TEST_F(SpriteListTest, LettersAreTriedInOrderAndGiveTheFrameCount)
{
    // Each case writes the letter that should win together with one that should lose: h beats p,
    // and both p and a beat s. The letter also fixes the number of frames.
    struct Case {
        int number;
        std::vector<const char*> files;
        char letter;
        int frames;
    } const cases[] = {
        {401, {"0401h.bmp", "0401p.bmp"}, 'h', 4},
        {402, {"0402s.bmp", "0402p.bmp"}, 'p', 2},
        {403, {"0403s_L.bmp", "0403a_L.bmp"}, 'a', 2},
        {404, {"0404s.bmp"}, 's', 3},
    };
    for (const Case& c : cases) {
        for (const char* name : c.files) {
            WriteSolidBmp(m_folder.File(name), 12, 24, kGreen);
        }
        // Side 1 is asked for, which is the side that the "_L" files of unit 403 belong to.
        const KVWCBattleSprite& s = At(m_sprites.Get(SPRITE_UNIT, c.number, 1, false, false));
        EXPECT_EQ(s.letter, c.letter) << c.number;
        EXPECT_EQ(s.frames, c.frames) << c.number;
        EXPECT_EQ(s.frameWidth, 12) << c.number;
        // The frames are stacked from top to bottom. A height of 24 divides evenly by 2, 3 and 4,
        // giving frames of 12, 8 and 6 rows.
        EXPECT_EQ(s.frameHeight, 24 / c.frames) << c.number;
    }
}

TEST_F(SpriteListTest, ReducedCopiesLieBesideAndBelowTheFullPicture)
{
    // 40 × 20, two frames of 10 rows: red on the left half, blue on the right.
    WriteBmp(m_folder.File("0500p_L.bmp"), 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
    const KVWCBattleSprite& s = At(m_sprites.Get(SPRITE_UNIT, 500, 1, false, false));
    // (w + 0.85 w) × (h + 0.55 h)
    EXPECT_EQ(s.width, 40 + 34);
    // Both stacks end at row 31: the full picture with the 55 % copy below it, 20 + 11, and the 85
    // % copy with the 70 % copy below it, 17 + 14.
    EXPECT_EQ(s.height, 20 + 11);

    // Row 0 is the full picture, and rows 1 to 3 are the copies at 85, 70 and 55 %: widths of 34,
    // 28 and 22 from 40, heights of 17, 14 and 11 from 20.
    struct Place {
        int row, x, y, w, h;
    } const places[] = {{0, 0, 0, 40, 20}, {1, 40, 0, 34, 17}, {2, 40, 17, 28, 14}, {3, 0, 20, 22, 11}};
    for (const Place& p : places) {
        const KVWCCell cell = ReducedCopyPlace(p.row, 40, 20);
        EXPECT_EQ(cell.x, p.x) << p.row;
        EXPECT_EQ(cell.y, p.y) << p.row;
        EXPECT_EQ(cell.w, p.w) << p.row;
        EXPECT_EQ(cell.h, p.h) << p.row;
        // Each copy is the picture reduced: red left, blue right, its corners inside it.
        EXPECT_EQ(Pixel(s, p.x, p.y), Five(kRed)) << p.row;
        // The last pixel inside the rectangle must still be blue; a copy drawn one pixel too small
        // would show the key colour here.
        EXPECT_EQ(Pixel(s, p.x + p.w - 1, p.y + p.h - 1), Five(kBlue)) << p.row;
    }
    // Where no copy lies the canvas is transparent.
    EXPECT_EQ(Pixel(s, 30, 25), kBattleKey);
    // The 70 % copy covers columns 40 to 67, so column 73 beside it is empty.
    EXPECT_EQ(Pixel(s, 73, 30), kBattleKey);

    // Frame 1 of the 85 % copy: the lower half of its rectangle.
    const KVWCCell frame = s.UnitCell(1, 1);
    EXPECT_EQ(frame.x, 40);
    // The copy is 17 rows high, and 17 / 2 is cut to 8, so frame 1 starts at row 8 and is 8 rows
    // high. The odd last row belongs to no frame.
    EXPECT_EQ(frame.y, 8);
    EXPECT_EQ(frame.w, 34);
    EXPECT_EQ(frame.h, 8);
    // With two frames, frame 3 is frame 1 again, which starts at row 10 of the full picture.
    EXPECT_EQ(s.UnitCell(0, 3).y, 10); // frames wrap
}

TEST_F(SpriteListTest, NightDarkensUnitsAndBackgroundsAndKeepsMagenta)
{
    const Rgb bright{248, 160, 80};
    const Rgb dark{144, 96, 48}; // each 5-bit channel × 60 / 100: 31 → 18, 20 → 12, 10 → 6
    // The two left columns are magenta and the two right ones bright, so one picture shows both
    // what has to change and what must not.
    auto half = [&](int x, int) { return x < 2 ? kMagenta : bright; };
    WriteBmp(m_folder.File("bg00.bmp"), 4, 2, half);
    WriteBmp(m_folder.File("0600a.bmp"), 4, 2, half);
    WriteBmp(m_folder.File("wp01.bmp"), 4, 2, half);
    const KVWCBattleSprite& background = At(m_sprites.Get(SPRITE_BACKGROUND, 0, 0, false, true));
    const KVWCBattleSprite& unit = At(m_sprites.Get(SPRITE_UNIT, 600, 1, false, true));
    const KVWCBattleSprite& effect = At(m_sprites.Get(SPRITE_WEAPON_EFFECT, 1, 0, false, true));
    for (const KVWCBattleSprite* s : {&background, &unit}) {
        // Magenta has to end as the key value even at night. Were it darkened like the other
        // colours, it would no longer match the key and would be drawn.
        EXPECT_EQ(Pixel(*s, 0, 0), kBattleKey);
        EXPECT_EQ(Pixel(*s, 3, 1), Five(dark));
    }
    // The weapon effect is asked for with the same night flag, yet keeps its full brightness.
    EXPECT_EQ(Pixel(effect, 3, 1), Five(bright));
}

// The weapon number doubles as the picture number, so a unit's files are named after it: 301 looks
// for "0301…". Fields not set here are zero.
KVWCFightData FightData(int weapon, int kind, int effect)
{
    KVWCFightData data{};
    data.weaponId = static_cast<uint16_t>(weapon);
    data.kind = static_cast<uint8_t>(kind);
    data.groups[0].effectKind = static_cast<int16_t>(effect);
    data.pictureNumber = weapon;
    return data;
}

TEST_F(SpriteListTest, AFightSharesWhatBothSidesDrawAlike)
{
    WriteSolidBmp(m_folder.File("bg00.bmp"), 8, 4, kGreen);
    WriteSolidBmp(m_folder.File("0301a_R.bmp"), 8, 8, kRed);
    WriteSolidBmp(m_folder.File("0301a_L.bmp"), 8, 8, kBlue);
    WriteSolidBmp(m_folder.File("wp01.bmp"), 8, 8, kGrey);
    for (int part : {0, 6, 13, 14}) { // the gun's trail and sparks, the explosion and the smoke
        WriteSolidBmp(m_folder.File(BattlePartFile(part)), 8, 8, kGrey);
    }
    // The script keeps a pointer to this, so it has to live until LoadFight is done.
    const KVWCFightData tank = FightData(301, 0, 1);
    KVWCBattleScript script;
    // Both sides get the same unit, effect and background, so whatever still differs between them
    // comes from the side alone.
    for (KVWCBattleSideAnim& side : script.sides) {
        side.camp = 1;
        side.background = 0;
        side.fightKind = 0;
        side.effectKind = 1;
        side.fightData = &tank;
    }
    const bool wide[2] = {false, false};
    KVWCBattleSidePictures pictures[2];
    // The function passed in supplies the sea's start value; its 7 comes back as seaStart below.
    m_sprites.LoadFight(script, wide, false, [] { return 7; }, pictures);
    EXPECT_GE(pictures[0].background, 0);
    EXPECT_EQ(pictures[0].background, pictures[1].background);
    EXPECT_EQ(pictures[0].weaponEffect, pictures[1].weaponEffect);
    // The equality alone would also hold if both sides had failed with -1, so each shared slot is
    // checked to be a real one too.
    EXPECT_GE(pictures[0].weaponEffect, 0);
    EXPECT_EQ(pictures[0].parts[13], pictures[1].parts[13]);
    EXPECT_GE(pictures[0].parts[13], 0);
    // The unit is the exception to the sharing: each side has a picture of its own, the "_R" file
    // for side 0 and the "_L" file for side 1.
    EXPECT_NE(pictures[0].unit, pictures[1].unit);
    EXPECT_EQ(Pixel(At(pictures[0].unit), 0, 0), Five(kRed));
    EXPECT_EQ(pictures[0].emptySide, -1);
    EXPECT_EQ(pictures[0].seaStart, 7);
    EXPECT_EQ(m_sprites.Count(), 8); // background, effect, four parts, two unit pictures
}

TEST_F(SpriteListTest, AHiddenSideAndTheNarrowSkyOfLowFliers)
{
    WriteSolidBmp(m_folder.File("frame2.bmp"), 8, 4, kGrey);
    WriteSolidBmp(m_folder.File("bg55.bmp"), 8, 4, kBlue); // background 59
    // Both skies are on disk, so the choice between them cannot come from a missing file.
    WriteSolidBmp(m_folder.File("bg56.bmp"), 8, 4, kGreen); // background 60
    // No picture is written for unit 325; the checks below look at the backgrounds and the empty
    // side, not at side 0's unit.
    const KVWCFightData hover = FightData(325, 5, 0);
    KVWCBattleScript script;
    script.sides[0].camp = 2;
    script.sides[0].background = 60;
    script.sides[0].fightKind = 5;
    script.sides[0].fightData = &hover;
    script.sides[1].camp = 9;
    script.sides[1].background = 60;
    script.sides[1].fightKind = 0;
    KVWCBattleSidePictures pictures[2];
    bool wide[2] = {false, false};
    m_sprites.LoadFight(script, wide, false, nullptr, pictures);
    // Fight kind 5 in the narrow window turns background 60 into 59. Side 1, of kind 0, asks for
    // the same background and keeps it.
    EXPECT_EQ(pictures[0].backgroundNumber, 59);
    EXPECT_EQ(pictures[1].backgroundNumber, 60);
    EXPECT_EQ(pictures[0].emptySide, -1);
    // The hidden side gets the empty frame's sprite in place of a unit.
    EXPECT_GE(pictures[1].emptySide, 0);
    EXPECT_EQ(pictures[1].unit, -1);

    // The list keeps its sprites from one load to the next, so it is emptied before the fight is
    // loaded again.
    m_sprites.Empty();
    wide[0] = true; // the wide window keeps the wide sky
    m_sprites.LoadFight(script, wide, false, nullptr, pictures);
    EXPECT_EQ(pictures[0].backgroundNumber, 60);
}

} // namespace
