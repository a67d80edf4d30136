/// @file
/// The battle folder's effect pictures and the outlines of the scene windows.
#include "tools/pictures/battle_effects_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "battle/battle_sheets.h"
#include "tools/pictures/battle_fx.h"
#include "tools/pictures/battle_parts.h"
#include "tools/pictures/battle_weapon_art.h"
#include "tools/pictures/hexgeom.h"

namespace wgpic {

namespace {

using namespace fx;

// Draws the battle folder's effect pictures and cuts the outlines of the scene windows.
// BattleEffectJobs only builds a list of closures, and the painting and writing happen when a job
// is run. An outline goes from RowSpans, row by row, through SceneWindowShape, which joins equal
// rows into rectangles, to WriteShape, which stores them as raw integers. The pictures come from
// EmptySide, from WeaponEffectSheet, or from EffectPart, which picks a painter for each part and
// starts from a sheet filled with the magenta key. The jobs share no mutable state, so they do not
// depend on one another's order.
constexpr int kSceneHeight = 300;

// ---------------------------------------------------------------------------------------------
// The window outlines.

/// The visible span of row @p y of a window @p width wide: armour-plate corners, the upper left
/// and lower right cut wide, the other two narrow, and a shallow notch in the middle of the top
/// and bottom edges where the plate's rivet line would run. The name lines (y 25-45 and 256-276)
/// and the troop icon stay wholly inside.
void RowSpans(int width, int y, std::vector<std::pair<int, int>>& spans)
{
    constexpr int kWideCut = 22, kNarrowCut = 8, kNotchDepth = 4;
    const int fromBottom = kSceneHeight - 1 - y;
    int left = 0, right = width;
    // The cut shrinks by one pixel a row: row 0 starts at 22, row 21 at 1, and from row 22 the
    // left edge is 0. The top and bottom cuts cannot meet in 300 rows, so the later tests never
    // overwrite an earlier cut.
    if (y < kWideCut) {
        left = kWideCut - y;
    }
    if (y < kNarrowCut) {
        right = width - (kNarrowCut - y);
    }
    if (fromBottom < kNarrowCut) {
        left = kNarrowCut - fromBottom;
    }
    if (fromBottom < kWideCut) {
        right = width - (kWideCut - fromBottom);
    }
    spans.clear();
    const int edge = std::min(y, fromBottom);
    // Only rows 0-3 and 296-299 are split in two. At width 500, row 0 gives half = 62 - 3 = 59 and
    // the spans 22-191 and 309-492; by row 3 half is 62 and the gap runs from 188 to 312.
    if (edge < kNotchDepth) {
        // The notch: a quarter of the width, its ends slanted by a pixel a row.
        const int half = width / 8 - (kNotchDepth - 1 - edge);
        const int middle = width / 2;
        spans.push_back({left, middle - half});
        spans.push_back({middle + half, right});
    } else {
        spans.push_back({left, right});
    }
}

} // namespace

// Walks the rows from top to bottom and closes a band whenever the spans change. Since the corner
// cuts alter every row near the edges, those bands are one row high, while rows 22-277 become a
// single rectangle. That makes 53 rectangles: 8 + 18 + 1 + 18 + 8.
std::vector<ShapeRect> SceneWindowShape(int width)
{
    // Rows with the same spans are joined into one band of rectangles.
    std::vector<ShapeRect> out;
    std::vector<std::pair<int, int>> spans, previous;
    int bandTop = 0;
    // Emits the finished band, rows bandTop up to but not including bottom, with one rectangle for
    // each span; a notched row therefore gives two.
    auto flush = [&](int bottom) {
        for (const auto& [l, r] : previous) {
            out.push_back({l, bandTop, r, bottom});
        }
    };
    for (int y = 0; y < kSceneHeight; ++y) {
        RowSpans(width, y, spans);
        if (y == 0 || spans != previous) {
            if (y > 0) {
                flush(y);
            }
            previous = spans;
            bandTop = y;
        }
    }
    // The loop emits a band only when a different row follows it, so the last one has to be closed
    // here or the bottom row would be lost.
    flush(kSceneHeight);
    return out;
}

namespace {

// Writes four 32-bit integers per rectangle, lowest byte first, with no header or count, so the
// number of rectangles is the file's length divided by 16. The folder must already exist.
void WriteShape(const std::filesystem::path& path, int width)
{
    std::string bytes;
    for (const ShapeRect& r : SceneWindowShape(width)) {
        for (int v : {r.left, r.top, r.right, r.bottom}) {
            // Going through an unsigned value and shifting out single bytes keeps the byte order
            // the same on any host.
            const auto u = static_cast<uint32_t>(v);
            for (int i = 0; i < 4; ++i) {
                bytes.push_back(static_cast<char>(u >> (8 * i) & 0xFF));
            }
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this test covers it too.
    if (!out) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

// ---------------------------------------------------------------------------------------------
// The empty side: a dark plotting screen with its grid and range rings, the sweep standing still.

Image EmptySide()
{
    constexpr int w = 500, h = kSceneHeight;
    Layer layer(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f;
    // The background is laid first and the green marks are blended over it in turn. The vignette
    // is 1 at the centre and falls to 0.45 in the corners, where dx and dy are both 0.5.
    layer.Shade(0, 0, w, h, [&](float x, float y) {
        const float dx = (x - cx) / w, dy = (y - cy) / h;
        const float vignette = 1 - 1.1f * (dx * dx + dy * dy);
        const float n = Fbm(x, y, 40, 3, 9301);
        Rgba c = Mix(Hex(0x0C1618), Hex(0x1A2C2E), Clamp01(vignette * (0.75f + 0.5f * n)));
        // The grid: 25-pixel squares, every fourth line stronger.
        const float gx = std::fmod(x, 25.0f), gy = std::fmod(y, 25.0f);
        // Remainder 2 puts strong lines at 50, 150, 250 and so on, so one runs through the centre
        // on each axis (x 250, y 150).
        const bool major = static_cast<int>(x / 25) % 4 == 2 || static_cast<int>(y / 25) % 4 == 2;
        if (gx < 1 || gy < 1) {
            c = Mix(c, Hex(0x2E5A50), major ? 0.75f : 0.4f);
        }
        // Scan lines.
        if (static_cast<int>(y) % 2 == 1) {
            c = Scale(c, 0.88f);
        }
        // Full coverage everywhere keeps Resolve from turning any background pixel into the key;
        // the layers blended on top cannot lower it.
        c.a = 1;
        return c;
    });
    // Range rings and the cross, faint phosphor green.
    const Rgba phosphor = Hex(0x4CC890);
    for (float r : {40.0f, 80.0f, 120.0f}) {
        layer.Shade(cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2, [&](float x, float y) {
            // The distance to the ring's line, not to its centre: the tint is strongest on the
            // radius and gone one pixel to either side.
            const float d = std::abs(std::hypot(x - cx, y - cy) - r);
            return WithAlpha(phosphor, 0.45f * Clamp01(1 - d));
        });
    }
    // The centre lies on a pixel boundary, and Shade rounds its rectangle outward, so 149.5 to
    // 150.5 covers rows 149 and 150: the line is two pixels thick.
    layer.Shade(cx - 130, cy - 0.5f, cx + 130, cy + 0.5f, [&](float, float) { return WithAlpha(phosphor, 0.3f); });
    layer.Shade(cx - 0.5f, cy - 130, cx + 0.5f, cy + 130, [&](float, float) { return WithAlpha(phosphor, 0.3f); });
    // The sweep: a bright edge and its fading afterglow behind it.
    layer.Shade(cx - 121, cy - 121, cx + 121, cy + 121, [&](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        const float d = std::hypot(dx, dy);
        if (d > 120) {
            return Rgba{};
        }
        // The bright edge stands where this is 0, at -0.9 radians, which is up and to the right
        // because y grows downward. The afterglow extends clockwise from it for 1.6 radians;
        // halfway, at 0.8, trail is 0.25.
        float behind = std::atan2(dy, dx) + 0.9f;
        // fmod keeps the sign of its argument, so two full turns are added first to make the angle
        // positive.
        behind = std::fmod(behind + 6.2831853f * 2, 6.2831853f);
        const float trail = behind < 1.6f ? std::pow(1 - behind / 1.6f, 2.0f) : 0.0f;
        return WithAlpha(phosphor, 0.35f * trail * (0.4f + 0.6f * d / 120));
    });
    Image image(w, h);
    layer.Resolve(image, 0, 0);
    return image;
}

// ---------------------------------------------------------------------------------------------
// The effect parts.

namespace bs = battle_sheets;

// Paints one part by its index, which must be a valid index into kPartSizes. Each case fills its
// blocks through PaintBlock or PaintStages, and whatever no block covers keeps the key.
Image EffectPart(int part)
{
    const bs::PartSize size = bs::kPartSizes[part];
    Image sheet(size.w, size.h, kMagenta);
    // Gives each part its own noise, and the same noise on each run. The stages of one animation
    // share the seed, while a second size of the same effect takes seed + 1.
    const uint32_t seed = 7100 + 97 * static_cast<uint32_t>(part);
    // The stage count handed to the painters. The stage index k comes from the block's own grid,
    // so columns times rows must agree with this number.
    constexpr int n = 8;
    switch (part) {
    case bs::PART_GUN_TRAIL: {
        const Trail rows[] = {Trail::Tracer, Trail::Smoke, Trail::Haze};
        PaintBlock(sheet, bs::kGunTrail, [&](Layer& cell, int, int row) { PaintTrail(cell, rows[row], seed + row); });
        break;
    }
    case bs::PART_MISSILE_TRAIL: {
        // The routines lay each strip in steps of these widths (anti-tank, air-to-surface,
        // surface-to-air and air-to-air, large surface-to-air).
        constexpr int kSteps[4] = {20, 20, 24, 14};
        for (int i = 0; i < 4; ++i) {
            PaintBlock(sheet, bs::kMissileTrail[i], [&](Layer& cell, int, int) {
                PaintSteppedTrail(cell, kSteps[i], seed + static_cast<uint32_t>(i));
            });
        }
        break;
    }
    case bs::PART_RISING_TRAIL:
        PaintBlock(sheet, bs::kRisingTrail, [&](Layer& cell, int, int) { PaintSmokeColumn(cell, seed); });
        break;
    case bs::PART_MUZZLE:
        PaintStages(sheet, bs::kMuzzle, [&](Layer& cell, int k) {
            // The routines put the muzzle 6 pixels in from the right edge.
            PaintMuzzleFlash(cell, cell.Width() - 6.0f, cell.Height() / 2.0f, cell.Width() - 8.0f, k, n,
                             Hex(0xFFF6D0), seed);
        });
        break;
    case bs::PART_SPLASH: {
        const Splash kinds[] = {Splash::Ground, Splash::Sea, Splash::Underwater};
        // Here the column chooses the kind and the row is the stage, so the block is walked with
        // PaintBlock and its row count is passed as the number of stages.
        PaintBlock(sheet, bs::kSplash, [&](Layer& cell, int column, int row) {
            PaintSplash(cell, row, bs::kSplash.rows, kinds[column], seed + column);
        });
        break;
    }
    case bs::PART_PUFF:
        PaintStages(sheet, bs::kPuff, [&](Layer& cell, int k) { PaintPuff(cell, k, n, Hex(0x9C9892), seed); });
        break;
    case bs::PART_SPARK:
        PaintStages(sheet, bs::kSpark, [&](Layer& cell, int k) { PaintHitSparks(cell, k, n, seed); });
        break;
    case bs::PART_DUST:
        PaintStages(sheet, bs::kDust, [&](Layer& cell, int k) { PaintDust(cell, k, n, seed); });
        break;
    case bs::PART_BUBBLES:
        PaintStages(sheet, bs::kBubbles, [&](Layer& cell, int k) { PaintBubbles(cell, k, n, seed); });
        break;
    case bs::PART_FLAK:
        PaintStages(sheet, bs::kFlak, [&](Layer& cell, int k) { PaintFlak(cell, k, n, seed); });
        break;
    case bs::PART_DEBRIS:
        PaintStages(sheet, bs::kDebris, [&](Layer& cell, int k) { PaintDebris(cell, k, n, seed); });
        break;
    case bs::PART_FIRE:
        PaintStages(sheet, bs::kFire, [&](Layer& cell, int k) { PaintFlames(cell, k, n, seed); });
        break;
    case bs::PART_SHOCKWAVE:
        PaintStages(sheet, bs::kShockwave, [&](Layer& cell, int k) { PaintShockRing(cell, k, n, seed); });
        break;
    case bs::PART_GROUND_BLAST:
        PaintStages(sheet, bs::kGroundBlastLarge, [&](Layer& cell, int k) { PaintExplosion(cell, k, n, Blast::Ground, seed); });
        PaintStages(sheet, bs::kGroundBlastSmall, [&](Layer& cell, int k) { PaintExplosion(cell, k, n, Blast::Ground, seed + 1); });
        break;
    case bs::PART_SMOKE:
        PaintStages(sheet, bs::kSmokeLarge, [&](Layer& cell, int k) { PaintSmoke(cell, k, n, seed); });
        PaintStages(sheet, bs::kSmokeSmall, [&](Layer& cell, int k) { PaintSmoke(cell, k, n, seed + 1); });
        break;
    case bs::PART_SMALL_BLAST:
        PaintStages(sheet, bs::kSmallBlastLarge, [&](Layer& cell, int k) { PaintExplosion(cell, k, n, Blast::Small, seed); });
        PaintStages(sheet, bs::kSmallBlastSmall, [&](Layer& cell, int k) { PaintExplosion(cell, k, n, Blast::Small, seed + 1); });
        break;
    case bs::PART_SHIP_BLAST:
        PaintStages(sheet, bs::kShipBlast, [&](Layer& cell, int k) { PaintExplosion(cell, k, n, Blast::Sea, seed); });
        break;
    case bs::PART_WATER_COLUMN:
        PaintStages(sheet, bs::kWaterColumn, [&](Layer& cell, int k) { PaintWaterBurst(cell, k, n, seed); });
        break;
    case bs::PART_FLASH:
        PaintStages(sheet, bs::kFlash, [&](Layer& cell, int k) { PaintFlash(cell, k, n, seed); });
        break;
    case bs::PART_LARGE_BLAST:
        PaintStages(sheet, bs::kLargeBlast, [&](Layer& cell, int k) { PaintExplosion(cell, k, n, Blast::Heavy, seed); });
        break;
    case bs::PART_MEDIUM_BLAST:
        PaintStages(sheet, bs::kMediumBlast, [&](Layer& cell, int k) { PaintExplosion(cell, k, n, Blast::Heavy, seed); });
        break;
    default:
        break; // not drawn: the picture stays the key
    }
    return sheet;
}

} // namespace

// The weapon sheets and parts get one job each. The program path is captured by value because the
// jobs run after this function has returned.
std::vector<PictureJob> BattleEffectJobs(const std::string& program)
{
    std::vector<PictureJob> jobs;
    jobs.push_back([program] {
        const std::filesystem::path folder = std::filesystem::path(program) / "qvrf";
        // Has to come before the outlines are written, since opening a file does not create its
        // folder; an existing folder is left as it is.
        std::filesystem::create_directories(folder);
        // The 500-pixel outline has the same width as the picture made by EmptySide.
        WriteShape(folder / "bg_mask1.dat", 500);
        WriteShape(folder / "bg_mask2.dat", 960);
        return std::vector<Picture>{{"qvrf", "frame2.bmp", EmptySide(), false}};
    });
    for (const bs::WeaponSheet& sheet : bs::kWeaponSheets) {
        // The reference is to an element of the namespace-level table, not to a loop-local copy,
        // so it is still valid when the job runs.
        jobs.push_back([&sheet] {
            char name[16];
            std::snprintf(name, sizeof name, "wp%02d.bmp", sheet.file);
            return std::vector<Picture>{{"qvrf", name, WeaponEffectSheet(sheet), false}};
        });
    }
    for (int part = 0; part < bs::kPartCount; ++part) {
        // The index is copied, because the loop variable no longer exists when the job runs.
        jobs.push_back([part] {
            return std::vector<Picture>{{"qvrf", std::string(bs::kPartNames[part]) + ".bmp", EffectPart(part), false}};
        });
    }
    return jobs;
}

} // namespace wgpic
