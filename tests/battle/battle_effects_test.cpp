// The battle scene's effect routines: the numbers of the shells, missiles and formations, the
// bookkeeping of the fire that lands (blink, presence, hit frame, sounds), the explosion's
// timing, the flash and strike overlays, every kind drawn without a fault, and a few whole
// frames against their golden pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "battle/battle_effects.h"
#include "battle/battle_effects_draw.h"
#include "battle/battle_side.h"
#include "data/fight_data.h"
#include "tests/battle/battle_picture_files.h"

namespace {

using battle_test::Five;
using battle_test::Rgb;
using battle_test::WriteBmp;
using battle_test::WriteSolidBmp;
namespace sheets = battle_sheets;

// ---- numbers ------------------------------------------------------------------------------------

TEST(BattleShots, StraightShotAccelerates)
{
    struct Case {
        int a, x, y, row, muzzleX, muzzleY;
        bool wide, kind5;
        battle_fx::ShotPath expected;
    } const cases[] = {
        // a = 0: the shell sits at the muzzle, no trail yet.
        {0, 200, 100, 0, 10, 28, false, false, {210, 128, -242, 0, -200, 128, 16}},
        // (1.3 × 1.3 × 5)² = 71.4; the trail is twice the flight, from 42 past the limit
        // (x - 442) while the shell has not reached it.
        {5, 200, 100, 0, 10, 28, false, false, {139, 128, -242, 142, -200, 128, 16}},
        // Row 2 scales the muzzle and the trail's offset by 70 %: (70 × 10 + 50) / 100 = 7,
        // (70 × 42 + 50) / 100 = 29.
        {5, 200, 100, 2, 10, 28, false, false, {136, 120, -242, 142, -213, 120, 16}},
        // Past the limit the trail follows the shell, at most 800 long; (15 - 20) × 2 / 3 + 12 = 9.
        {20, 200, 100, 0, 10, 28, false, false, {-932, 128, -242, 800, -890, 128, 9}},
        // Wide: (1.95 × 1.3 × 34)² = 7428.7; the fade is gone at 34.
        {34, 600, 100, 0, 10, 28, true, false, {-6818, 128, 158, 800, -6776, 128, 0}},
        // Kind 5: the limit is the shell itself and the trail is not doubled.
        {10, 200, 100, 0, 10, 28, false, true, {-75, 128, -75, 285, -33, 128, 16}},
    };
    for (const Case& c : cases) {
        const battle_fx::ShotPath p =
            battle_fx::StraightShot(c.a, c.x, c.y, c.row, c.muzzleX, c.muzzleY, c.wide, c.kind5);
        EXPECT_EQ(p.t, c.expected.t) << c.a;
        EXPECT_EQ(p.m, c.expected.m) << c.a;
        EXPECT_EQ(p.limit, c.expected.limit) << c.a;
        EXPECT_EQ(p.trail, c.expected.trail) << c.a;
        EXPECT_EQ(p.trailX, c.expected.trailX) << c.a;
        EXPECT_EQ(p.trailY, c.expected.trailY) << c.a;
        EXPECT_EQ(p.fade, c.expected.fade) << c.a;
    }
}

TEST(BattleImpacts, MissilesMeetTheirTargets)
{
    // Along every path the cell's left edge reaches the target's x within a frame of the cell
    // being centred on the target's y.
    const std::pair<int, int> paths[] = {{15, 10}, {16, 8}, {18, 6}, {18, 18}, {20, 10}, {16, 16}};
    for (const auto& [f, g] : paths) {
        for (int tx : {60, 200, 380}) {
            const int ty = 170;
            int a = 0;
            while (battle_fx::IncomingMissile(a, f, g, tx, ty).cellX < tx) {
                ++a;
            }
            const battle_fx::MissilePath p = battle_fx::IncomingMissile(a, f, g, tx, ty);
            EXPECT_LE(std::abs(p.cellY + 40 - ty), g * 130 / 100 + 2) << f << "," << g << " at " << tx;
            EXPECT_EQ(p.front, a * f * 130 / 100);
        }
    }
    EXPECT_EQ(battle_fx::ImpactAFront(4), 124); // 31.2 pixels a frame
}

TEST(BattleFormation, PlacesFromTheTablesMovingAcrossTheWideWindow)
{
    const int narrow[10][2] = {{20, 162}, {252, 146}, {92, 144},  {122, 129}, {348, 128},
                               {378, 113}, {52, 62},  {116, 48}, {284, 46},  {348, 32}};
    const int rows[10] = {0, 0, 1, 1, 2, 2, 3, 3, 3, 3};
    for (int i = 0; i < 10; ++i) {
        int x, y;
        battle_fx::FormationPlace(0, i, false, 40, x, y);
        EXPECT_EQ(x, narrow[i][0]) << i;
        EXPECT_EQ(y, narrow[i][1]) << i;
        EXPECT_EQ(battle_fx::FormationRow(0, i), rows[i]) << i;
    }
    struct Case {
        int unit, f, x, y;
    } const wide[] = {
        {0, 0, 1316, 162},  {0, -30, 1316, 162},  // waiting for the lead-in
        {0, 75, 578, 162},  {9, 75, 276, 32},     // halfway: (1316 - 160) / 2, (992 - 440) / 2
        {1, 149, -390, 146}, {1, 150, 1084, 146}, // 1084 + (-400 - 1084) × 149 / 150, then again
    };
    for (const Case& c : wide) {
        int x, y;
        battle_fx::FormationPlace(0, c.unit, true, c.f, x, y);
        EXPECT_EQ(x, c.x) << c.unit << " at " << c.f;
        EXPECT_EQ(y, c.y) << c.unit << " at " << c.f;
    }
}

TEST(BattleFormation, BobRisesHoldsAndFalls)
{
    struct Case {
        int a, random1, random2, presence, h;
    } const cases[] = {
        {19, 0, 0, 1, 4},    // 6 sin(19 × 2π / 150) = 4.3
        {19, 1, 0, 1, -4},   // an odd first number turns it over
        {50, 0, 0, 1, 6},    // the second quarter holds
        {90, 0, 0, 1, 4},    // the third quarter falls: -6 cos(90 × 2π / 150) = 4.9
        {110, 0, 0, 1, 0},   // -6 cos(110 × 2π / 150) = 0.6
        {130, 0, 0, 1, 0},   // the last quarter rests
        {160, 0, 0, 1, 0},   // past 149 of 270
        {0, 0, 0, 1, 0},
        {79, 0, 30, 1, 4},   // 79 - 2 × 30 = 19
        {10, 0, 30, 1, 0},   // negative: at rest
        {5, 10, 40, 0, 6},   // a wreck keeps 10 + 40 = 50
        {99, 10, 40, 0, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(battle_fx::FormationBob(c.a, c.random1, c.random2, c.presence), c.h)
            << c.a << " " << c.random1 << " " << c.random2;
    }
}

TEST(BattleFormation, TheKindFiveBobIsAShortHopEveryFourSeconds)
{
    struct Case {
        int a, random1, random2, presence, h;
    } const cases[] = {
        {59, 0, 0, 1, 0},   // before 60 of 120 at rest
        {60, 0, 0, 1, 2},   // 3 sin(60 × 2π / 45) = 2.6
        {70, 0, 0, 1, -1},  // 3 sin(70 × 2π / 45) = -1.0
        {70, 3, 0, 1, 1},   // turned over
        {106, 0, 0, 1, 0},
        {180, 0, 0, 1, 2},  // every 120 frames
        {100, 0, 20, 1, 2}, // 100 - 2 × 20 = 60
    };
    for (const Case& c : cases) {
        EXPECT_EQ(battle_fx::InfantryBob(c.a, c.random1, c.random2, c.presence), c.h) << c.a;
    }
}

// ---- a scene on fixture pictures --------------------------------------------------------------

constexpr Rgb kSky{96, 136, 200};
constexpr Rgb kGround{104, 96, 64};

/// A fight drawn headless: two 500 × 300 buffers (one 960 wide when asked), fixture pictures,
/// the sounds asked for.
class SceneTest : public ::testing::Test {
protected:
    wgtest::TempDir m_folder;
    KVWCBattleSprites m_sprites{m_folder.Path(), m_folder.Path()};
    KVWCBattleScript m_script;
    KVWCFightData m_data[2]{};
    KVWCBattleSide m_records[2]{};
    std::vector<uint16_t> m_bits[2];
    KVWCBattleDrawContext m_context;
    std::vector<std::pair<int, int>> m_sounds;

    void SetUp() override
    {
        WritePictures();
        for (int s = 0; s < 2; ++s) {
            KVWCBattleSide& r = m_records[s];
            r.camp = s + 1;
            r.domain = 3;
            r.terrain = 1;
            r.slot = 0;
            r.unitsBefore = 1;
            r.unitsAfter = 1;
            Weapon(s, 301, 0, 1, 10, 20);
        }
    }

    void Weapon(int side, int picture, int kind, int effect, int muzzleX, int muzzleY)
    {
        KVWCFightData& d = m_data[side];
        d = KVWCFightData{};
        d.weaponId = static_cast<uint16_t>(picture);
        d.kind = static_cast<uint8_t>(kind);
        d.groups[0].effectKind = static_cast<int16_t>(effect);
        d.groups[0].muzzleX = muzzleX;
        d.groups[0].muzzleY = muzzleY;
        d.pictureNumber = picture;
    }

    /// Builds the fight and loads its pictures; @p wideSide -1 for none.
    void Start(int wideSide = -1)
    {
        const KVWCBattleSideData data[2] = {{&m_data[0], -1}, {&m_data[1], -1}};
        unsigned seed = 12345;
        auto random = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) & 0x7fff);
        };
        BuildBattleScript(m_records, data, random, m_script);
        m_sprites.Empty();
        bool wide[2] = {wideSide == 0, wideSide == 1};
        m_sprites.LoadFight(m_script, wide, false, [] { return 3; }, m_context.pictures);
        m_context.script = &m_script;
        m_context.sprites = &m_sprites;
        for (int s = 0; s < 2; ++s) {
            const int w = wide[s] ? 960 : 500;
            m_bits[s].assign(static_cast<size_t>(w) * 300, 0);
            m_context.canvas[s] = KVWCBattleCanvas::BottomUp(m_bits[s].data(), w, 300);
            m_context.wide[s] = wide[s];
        }
        m_context.playSound = [this](int side, int part) { m_sounds.emplace_back(side, part); };
    }

    void Draw(int side, int frame) { DrawBattleSideFrame(m_context, frame, side, frame / kBattlePhaseFrames); }
    /// Both sides, frame by frame, as the draw thread would.
    void Run(int from, int to)
    {
        for (int f = from; f <= to; ++f) {
            for (int s = 0; s < 2; ++s) {
                if (m_script.sides[s].script[f / kBattlePhaseFrames] == PHASE_EMPTY) {
                    DrawBattleEmptySide(m_context, s);
                } else {
                    Draw(s, f);
                }
            }
        }
    }
    uint16_t Pixel(int side, int x, int y) const { return m_context.canvas[side].Row(y)[x]; }
    int Count(int side, int part) const
    {
        int n = 0;
        for (const auto& [s, p] : m_sounds) {
            n += s == side && p == part;
        }
        return n;
    }

    /// The colour of explosion cell @p k.
    static Rgb BlastColour(int k) { return Rgb{static_cast<uint8_t>(248 - 16 * k), static_cast<uint8_t>(64 + 16 * k), 8}; }

private:
    void WritePictures()
    {
        // The ground background: sky above a horizon, ground below, a stripe every 40 columns.
        WriteBmp(m_folder.File("bg00.bmp"), 960, 300, [](int x, int y) {
            Rgb c = y < 120 ? kSky : kGround;
            if (x % 40 == 0) {
                c.r = static_cast<uint8_t>(c.r + 40);
            }
            return c;
        });
        // A tank, two frames of 40 rows: a hull and a turret with its gun pointing left.
        auto tank = [](int x, int y) {
            const int fy = y % 40;
            if (fy >= 24 && fy < 36 && x >= 8 && x < 76) {
                return Rgb{72, 88, 56};
            }
            if (fy >= 14 && fy < 24 && x >= 30 && x < 58) {
                return Rgb{88, 104, 64};
            }
            if (fy >= 18 && fy < 21 && x >= 4 && x < 30) {
                return Rgb{40, 40, 40};
            }
            return battle_test::kMagenta;
        };
        WriteBmp(m_folder.File("0301a_L.bmp"), 80, 80, tank);
        WriteBmp(m_folder.File("0301a_R.bmp"), 80, 80, [&](int x, int y) { return tank(79 - x, y); });
        // The gun sheet: shells as bright bars on the left, flashes as yellow blobs.
        WriteBmp(m_folder.File("wp01.bmp"), sheets::kGun.Right(), sheets::kGun.Bottom(), [](int x, int y) {
            const int cx = x % 60;
            const int cy = y % 16;
            if (y >= 64) {
                return cx < 14 && cy >= 6 && cy < 10 ? Rgb{248, 240, 200} : battle_test::kMagenta;
            }
            return (cx - 30) * (cx - 30) / 4 + (cy - 8) * (cy - 8) < 40 ? Rgb{248, 200, 64} : battle_test::kMagenta;
        });
        // Trails: a fading orange strip.
        WriteBmp(m_folder.File(BattlePartFile(sheets::PART_GUN_TRAIL)), 800, 39, [](int x, int y) {
            return y % 13 >= 5 && y % 13 < 8 ? Rgb{static_cast<uint8_t>(120 + x / 8), 120, 80} : battle_test::kMagenta;
        });
        // Explosions: each cell a disc of its own colour.
        WriteBmp(m_folder.File(BattlePartFile(sheets::PART_GROUND_BLAST)), 1120, 280, [](int x, int y) {
            const sheets::Block& b = y < 160 ? sheets::kGroundBlastLarge : sheets::kGroundBlastSmall;
            const int k = x / b.w;
            if (k >= 8) {
                return battle_test::kMagenta;
            }
            const int dx = x % b.w - b.w / 2;
            const int dy = (y - b.y) - b.h / 2;
            return dx * dx + dy * dy < (b.w / 3) * (b.w / 3) ? BlastColour(k) : battle_test::kMagenta;
        });
        WriteSolidBmp(m_folder.File("frame2.bmp"), 500, 300, Rgb{40, 40, 48});
    }
};

TEST_F(SceneTest, FireThatLandsIsCountedOnce)
{
    // Side 0 destroys side 1's only tank with a critical hit; side 1 fires and misses.
    m_records[0].hits = 1;
    m_records[0].critical = 1;
    m_records[1].unitsAfter = 0;
    Start();
    ASSERT_EQ(m_script.totalFrames, 150);
    ASSERT_EQ(m_script.sides[0].fires[0], 1);
    ASSERT_EQ(m_script.sides[1].fires[0], 0);
    const int stagger = m_script.sides[0].random[2][0] % 30;

    Run(0, 74);
    EXPECT_EQ(Count(0, 1), 1); // each side's shot sound, once
    EXPECT_EQ(Count(1, 1), 1);
    EXPECT_EQ(Count(1, 4), 0);

    // The tank's centre is 40 pixels right of its place (20): impact A's front passes 60 two
    // frames into its flight (31.2 a frame).
    const int landing = 75 + stagger + 2;
    Run(75, landing - 1);
    EXPECT_EQ(m_script.sides[1].hitFrame[0], -1);
    EXPECT_EQ(m_script.sides[1].presence[0], 1);
    Run(landing, landing);
    EXPECT_EQ(m_script.sides[1].hitFrame[0], landing);
    EXPECT_EQ(m_script.sides[1].presence[0], 0);
    EXPECT_EQ(m_script.sides[0].blinkStart, landing + 1);
    EXPECT_EQ(Count(1, 4), 1); // the explosion on the side hit
    EXPECT_EQ(Count(0, 3), 1); // the impact sound of the side that fired
    Run(landing + 1, 149);
    EXPECT_EQ(Count(1, 4), 1);
    EXPECT_EQ(Count(0, 3), 1);
    EXPECT_EQ(m_script.sides[0].blinkStart, landing + 1);
    // The miss never lands on side 0.
    EXPECT_EQ(m_script.sides[0].presence[0], 1);
    EXPECT_EQ(m_script.sides[0].hitFrame[0], -1);
    EXPECT_EQ(Count(0, 4), 0);
}

TEST_F(SceneTest, ShotSoundsPlayOncePerFiringUnit)
{
    // Three units fire torpedoes: each its shot sound at once and its splash into the water.
    m_records[0].unitsBefore = 3;
    m_records[0].unitsAfter = 3;
    Weapon(0, 301, 0, 72, 10, 20);
    Start();
    Run(0, 74);
    EXPECT_EQ(Count(0, 1), 3);
    EXPECT_EQ(Count(0, 2), 3);

    // The flash of kind 33 sounds from 15 frames into each unit's shot.
    m_sounds.clear();
    Weapon(0, 301, 0, 33, 10, 20);
    Start();
    int first = 100;
    for (int i = 0; i < 3; ++i) {
        first = std::min(first, m_script.sides[0].random[2][i] % 30 + 15);
    }
    Run(0, first - 1);
    EXPECT_EQ(Count(0, 1), 0);
    Run(first, 74);
    EXPECT_EQ(Count(0, 1), 3);
    EXPECT_EQ(Count(0, 2), 0);
}

TEST_F(SceneTest, ExplosionShowsACellEveryThreeFramesAndBlowsTheWreckAway)
{
    m_records[0].hits = 1;
    m_records[1].unitsAfter = 0;
    Start();
    Run(0, 149);
    const KVWCBattleSideAnim& wreck = m_script.sides[1];
    const int hit = wreck.hitFrame[0];
    ASSERT_GT(hit, 75);
    // Row 0: a 140 × 160 cell at the unit's place (20, 162) moved by (28, -32), for a picture of
    // 196 × 96; this one is 80 × 40, so (80 - 196) / 2 more to the right and 40 - 96 lower. The
    // wreck and its explosion move 8 pixels right and 4 down a frame from 8 frames after the hit.
    for (int k = 1; k < 8; ++k) {
        const int frame = hit + 3 * k;
        Draw(1, frame);
        const int away = std::max(0, frame - hit - 8);
        const int bob = battle_fx::FormationBob(frame, wreck.random[0][0], wreck.random[1][0], 0);
        const int cx = 20 + 28 + (80 - 196) / 2 + 8 * away + 70;
        const int cy = 162 + bob - 32 + (40 - 96) + 4 * away + 80;
        EXPECT_EQ(Pixel(1, cx, cy), Five(BlastColour(k))) << k;
    }
    Draw(1, hit + 24);
    const int bob = battle_fx::FormationBob(hit + 24, wreck.random[0][0], wreck.random[1][0], 0);
    EXPECT_NE(Pixel(1, 20 + 28 - 58 + 8 * 16 + 70, 162 + bob - 32 - 56 + 4 * 16 + 80), Five(BlastColour(7)));
}

TEST_F(SceneTest, SkiesScrollApartAndTheSeaShowsItsFourFrames)
{
    // Each column of the sky has a colour of its own; each 500-pixel frame of the sea another.
    auto columnColour = [](int x) { return Rgb{static_cast<uint8_t>((x >> 5) << 3), static_cast<uint8_t>((x & 31) << 3), 0}; };
    WriteBmp(m_folder.File("bg56.bmp"), 960, 300, [&](int x, int) { return columnColour(x); });
    WriteBmp(m_folder.File("bg51.bmp"), 2000, 300, [](int x, int) { return Rgb{0, 0, static_cast<uint8_t>(64 * (x / 500))}; });
    m_records[0].domain = 1; // air: background 60
    m_records[1].domain = 1;
    Weapon(0, 301, 1, 1, 10, 20);
    Weapon(1, 301, 1, 1, 10, 20);
    Start();
    Draw(1, 3); // 3 × 20 pixels on: the defender's sky comes in from the left
    EXPECT_EQ(Pixel(1, 0, 5), Five(columnColour(900)));
    EXPECT_EQ(Pixel(1, 60, 5), Five(columnColour(0)));
    Draw(0, 3); // and the attacker's from the right
    EXPECT_EQ(Pixel(0, 0, 5), Five(columnColour(60)));
    Draw(0, 50); // 1000 mod 960
    EXPECT_EQ(Pixel(0, 0, 5), Five(columnColour(40)));

    m_records[0].domain = 4; // ships on the sea (background 55), the waves start 3 frames on
    m_records[1].domain = 4;
    Weapon(0, 301, 20, 1, 10, 20);
    Weapon(1, 301, 20, 1, 10, 20);
    Start();
    struct Case {
        int side, frame, column;
    } const cases[] = {
        {0, 0, 0}, {0, 8, 0}, {0, 9, 1}, {0, 21, 2}, {0, 33, 1}, {0, 45, 0}, // 0, 1, 2, 1 every 12
        {1, 0, 1}, {1, 9, 2}, {1, 21, 1}, {1, 33, 0},                         // 12 frames ahead
    };
    for (const Case& c : cases) {
        Draw(c.side, c.frame);
        EXPECT_EQ(Pixel(c.side, 250, 290), Five(Rgb{0, 0, static_cast<uint8_t>(64 * c.column)}))
            << c.side << " at " << c.frame;
    }
}

TEST_F(SceneTest, FrontAndBackRowsExplodeFromTheirOwnSheets)
{
    // The second formation's explosions: 200 × 120 cells for the front rows, 152 × 95 for the
    // back ones, each from a picture of its own, here of one colour each.
    const Rgb nearColour{248, 0, 0};
    const Rgb farColour{0, 0, 248};
    WriteSolidBmp(m_folder.File(BattlePartFile(sheets::PART_LARGE_BLAST)), 1600, 120, nearColour);
    WriteSolidBmp(m_folder.File(BattlePartFile(sheets::PART_MEDIUM_BLAST)), 1216, 95, farColour);
    m_records[0].unitsBefore = 10;
    m_records[0].hits = 10;
    m_records[1].unitsBefore = 10;
    m_records[1].unitsAfter = 0;
    Weapon(1, 301, 12, 1, 10, 20);
    Start();
    int nearSeen = 0;
    int farSeen = 0;
    for (int f = 0; f < m_script.totalFrames; ++f) {
        Run(f, f);
        for (uint16_t p : m_bits[1]) {
            nearSeen += p == Five(nearColour);
            farSeen += p == Five(farColour);
        }
    }
    for (int i = 0; i < kBattleUnits; ++i) {
        EXPECT_GE(m_script.sides[1].hitFrame[i], 75) << i;
    }
    EXPECT_GT(nearSeen, 0);
    EXPECT_GT(farSeen, 0);
}

TEST_F(SceneTest, TheFlashOfKindThirtyThreeBrightensTheAttacker)
{
    Weapon(0, 301, 0, 33, 0, 0);
    Start();
    Draw(0, 17);
    const uint16_t sky = Pixel(0, 250, 20);
    EXPECT_EQ(sky, Five(kSky));
    Draw(0, 46); // (46 - 18) × 100 / 57 = 49 %
    const int r = (Five(kSky) >> 10) & 31;
    EXPECT_EQ((Pixel(0, 250, 20) >> 10) & 31, r + (31 - r) * 49 / 100);
    Draw(0, 100); // (75 - 100) × 100 / 57 + 100 = 57 %, and only the sky: the units are gone
    EXPECT_EQ((Pixel(0, 250, 20) >> 10) & 31, r + (31 - r) * 57 / 100);
    int y;
    int x;
    battle_fx::FormationPlace(0, 0, false, 100, x, y);
    const int g = (Five(kGround) >> 5) & 31;
    EXPECT_EQ((Pixel(0, 500 - x - 40, y + 30) >> 5) & 31, g + (31 - g) * 57 / 100);
}

TEST_F(SceneTest, TheStrikeOverlayAddsLightAndTakesItBack)
{
    Start();
    struct Case {
        int a, level;
    } const cases[] = {{20, 0}, {38, 0}, {39, 2}, {44, 15}, {50, 31}, {62, 16}, {74, 0}};
    for (const Case& c : cases) {
        std::fill(m_bits[1].begin(), m_bits[1].end(), 0);
        DrawBattleImpactOverlay(m_context, c.a, 1);
        const int grey = (c.level << 10) | (c.level << 5) | c.level;
        EXPECT_EQ(Pixel(1, 499, 299), grey) << c.a;
    }
}

TEST_F(SceneTest, EveryKindIsDrawnWithAndWithoutItsPictures)
{
    // Each fight kind against each effect kind, on both sides and in the wide window: frames
    // of every phase draw inside their buffers.
    const int effects[] = {0,  1,  3,  6,  7,  9,  11, 13, 16, 17, 19, 21, 22, 23, 26, 31, 32, 33, 36, 37, 40,
                           44, 51, 52, 53, 54, 56, 57, 58, 62, 64, 66, 67, 68, 72, 74, 75, 76, 80, 81, 82, 83};
    const int count = static_cast<int>(std::size(effects));
    for (int kind = 0; kind <= 40; ++kind) {
        for (int k = kind % 7; k < count; k += 7) {
            const int effect = effects[k];
            Weapon(0, 301, kind, effect, 10, 20);
            Weapon(1, 301, (kind + 20) % 41, effect, 10, 20);
            m_records[0].hits = 3;
            m_records[0].unitsBefore = 4;
            m_records[1].unitsBefore = 5;
            m_records[1].unitsAfter = 2;
            Start(kind % 3 == 0 ? 1 : -1);
            for (int f = 0; f < m_script.totalFrames; f += 5) {
                Draw(0, f);
                Draw(1, f);
                DrawBattleImpactOverlay(m_context, f % 75, 1);
            }
            const KVWCBattleSprites none{"Z:\\none\\", "Z:\\none\\"};
            m_context.sprites = &none;
            for (int f = 0; f < m_script.totalFrames; f += 11) {
                Draw(0, f);
                Draw(1, f);
            }
        }
    }
    SUCCEED();
}

// ---- golden frames ----------------------------------------------------------------------------

/// Compares the side's buffer with tests/battle/golden/@p name; with WG_UPDATE_GOLDEN set the
/// golden is written instead. A mismatch leaves the frame drawn beside the golden, as
/// "@p name.actual.bmp".
void ExpectGolden(const KVWCBattleCanvas& canvas, const std::string& name)
{
    const std::string path = std::string(WG_BATTLE_GOLDEN) + name;
    std::vector<uint16_t> actual(static_cast<size_t>(canvas.width) * canvas.height);
    for (int y = 0; y < canvas.height; ++y) {
        std::copy(canvas.Row(y), canvas.Row(y) + canvas.width, actual.begin() + static_cast<ptrdiff_t>(y) * canvas.width);
    }
    if (std::getenv("WG_UPDATE_GOLDEN") != nullptr) {
        battle_test::WriteFiveBmp(path, canvas.width, canvas.height, actual);
        return;
    }
    std::vector<uint16_t> golden;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(LoadBattlePicture(path, false, golden, w, h)) << path;
    ASSERT_EQ(w, canvas.width);
    ASSERT_EQ(h, canvas.height);
    int differing = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        differing += actual[i] != golden[i];
    }
    if (differing != 0) {
        battle_test::WriteFiveBmp(path + ".actual.bmp", canvas.width, canvas.height, actual);
    }
    EXPECT_EQ(differing, 0) << name << ": see " << path << ".actual.bmp";
}

TEST_F(SceneTest, GoldenFramesOfATankDuel)
{
    // Three tanks against four; two of the four are destroyed and one more is hit.
    m_records[0].unitsBefore = 3;
    m_records[0].unitsAfter = 3;
    m_records[0].hits = 3;
    m_records[1].unitsBefore = 4;
    m_records[1].unitsAfter = 2;
    m_records[1].hits = 0;
    Start();
    Run(0, 8);
    ExpectGolden(m_context.canvas[0], "tank_duel_fire_8.bmp");
    Run(9, 92);
    ExpectGolden(m_context.canvas[1], "tank_duel_hit_92.bmp");
    Run(93, 104);
    ExpectGolden(m_context.canvas[1], "tank_duel_wrecks_104.bmp");
}

TEST_F(SceneTest, GoldenFramesOfAMissileLaunch)
{
    // Missiles: a bar along each cell's diagonal, nose to the top-left; grey smoke strips.
    WriteBmp(m_folder.File("wp08.bmp"), sheets::kMissile.Right(), sheets::kMissile.Bottom(), [](int x, int y) {
        if (y < sheets::kMissile.y) {
            return battle_test::kMagenta;
        }
        const int cx = x % 80;
        const int cy = (y - sheets::kMissile.y) % 80;
        const int length = x < 80 ? 60 : 36;
        if (std::abs(cx - cy) <= 2 && cx > 40 - length / 2 && cx < 40 + length / 2) {
            return cx < 40 - length / 2 + 6 ? Rgb{248, 248, 248} : Rgb{120, 128, 96};
        }
        if (std::abs(cx - cy) <= 3 && cx >= 40 + length / 2 && cx < 40 + length / 2 + 8) {
            return Rgb{248, 184, 64}; // the flame
        }
        return battle_test::kMagenta;
    });
    WriteBmp(m_folder.File(BattlePartFile(sheets::PART_MISSILE_TRAIL)), 744, 96, [](int x, int y) {
        for (const sheets::Block& b : sheets::kMissileTrail) {
            if (y >= b.y && y < b.Bottom() && x < b.w) {
                const int edge = std::min(y - b.y, b.Bottom() - 1 - y);
                return edge >= 3 ? Rgb{static_cast<uint8_t>(176 + x / 16), 176, 176} : battle_test::kMagenta;
            }
        }
        return battle_test::kMagenta;
    });
    Weapon(0, 301, 6, 36, 10, 20); // anti-tank missiles from a formation of launchers
    m_records[0].unitsBefore = 2;
    m_records[0].unitsAfter = 2;
    m_records[0].hits = 2;
    m_records[1].unitsBefore = 3;
    m_records[1].unitsAfter = 1;
    Start();
    Run(0, 30);
    ExpectGolden(m_context.canvas[0], "missile_launch_30.bmp");
    Run(31, 96);
    ExpectGolden(m_context.canvas[1], "missile_arriving_96.bmp");
}

TEST_F(SceneTest, GoldenFrameOfTheWideWindow)
{
    m_records[1].hits = 1;
    m_records[0].unitsAfter = 0;
    Weapon(1, 301, 20, 1, 10, 20); // a ship's gun against the wide side's tanks
    m_records[1].domain = 4;
    Start(0);
    ASSERT_EQ(m_context.canvas[0].width, 960);
    Run(0, 100);
    ExpectGolden(m_context.canvas[0], "wide_hit_100.bmp");
}

} // namespace
