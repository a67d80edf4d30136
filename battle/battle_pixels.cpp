/*
 * Copies, blends and tints 16-bit 5-5-5 pixels held in memory. The calls that draw a cell share
 * one path: ForEachRow clips the cell to its sheet and to the target, then hands each visible row
 * to a small row function that blends it through BlendRow or copies it whole. The other effects
 * have no source and change the canvas in place. Nothing is kept between calls, and canvas rows
 * are reached through Row(), so top-down and bottom-up pictures work alike.
 */
#include "battle/battle_pixels.h"

#include <algorithm>
#include <cstring>

namespace {

// Red (bits 10-14) and blue (bits 0-4) are weighted together in one word, the empty green bits
// between them taking up blue's growth. The value equals kBattleKey but is a mask here.
constexpr uint32_t kRedBlue = 0x7c1f;
constexpr uint32_t kGreen = 0x03e0;

/// The part of a cell that lands inside the target: columns c0..c1 and rows r0..r1 of the cell.
struct Clip {
    // The ends are exclusive. Columns count from the left edge as drawn, also for a mirrored cell.
    int c0, c1, r0, r1;
};

// Trims the cell to its sheet, then cuts it to the target; false when nothing is left. The trimmed
// width goes back through cell, as the mirrored read needs it. A 10-wide cell at x = -3 on a
// 100-wide target gives c0 = 3 and c1 = 10, seven columns.
bool ClipCell(const KVWCBattleCanvas& target, int x, int y, const KVWCBattleCanvas& source,
              KVWCCell& cell, Clip& clip)
{
    // A cell reaching past its sheet (a sheet painted smaller than its layout) keeps its inside.
    if (cell.x < 0 || cell.y < 0) {
        return false;
    }
    cell.w = std::min(cell.w, source.width - cell.x);
    cell.h = std::min(cell.h, source.height - cell.y);
    clip.c0 = std::max(0, -x);
    clip.c1 = std::min(cell.w, target.width - x);
    clip.r0 = std::max(0, -y);
    clip.r1 = std::min(cell.h, target.height - y);
    return clip.c0 < clip.c1 && clip.r0 < clip.r1;
}

// Needs n in 0-16, because 16 - n is unsigned. The masks drop the fractions left by the shift:
// channel 31 over 0 with n = 8 gives 248 >> 4 = 15.
inline uint16_t Blend(uint32_t s, uint32_t d, uint32_t n)
{
    const uint32_t m = 16 - n;
    const uint32_t rb = (((s & kRedBlue) * n + (d & kRedBlue) * m) >> 4) & kRedBlue;
    const uint32_t g = (((s & kGreen) * n + (d & kGreen) * m) >> 4) & kGreen;
    return static_cast<uint16_t>(rb | g);
}

/// Runs @p row(target pixels, source pixels, count, step) over the clipped rows of a cell.
template <class RowFunction>
void ForEachRow(const KVWCBattleCanvas& target, int x, int y, const KVWCBattleCanvas& source,
                KVWCCell cell, bool flip, RowFunction row)
{
    Clip clip;
    if (source.IsEmpty() || target.IsEmpty() || !ClipCell(target, x, y, source, cell, clip)) {
        return;
    }
    const int count = clip.c1 - clip.c0;
    for (int r = clip.r0; r < clip.r1; ++r) {
        uint16_t* to = target.Row(y + r) + x + clip.c0;
        const uint16_t* from = source.Row(cell.y + r) + cell.x;
        if (flip) {
            // The first visible pixel reads from the far end: with w = 10 and c0 = 3 the source
            // columns run from 6 down to 0.
            row(to, from + (cell.w - 1 - clip.c0), count, -1);
        } else {
            row(to, from + clip.c0, count, 1);
        }
    }
}

} // namespace

void BlendRow(uint16_t* target, const uint16_t* source, int count, int mode, int step)
{
    if (mode <= 0) {
        return;
    }
    // Full weight is a plain copy, which also keeps a mode above 16 away from Blend.
    if (mode >= 16) {
        for (int i = 0; i < count; ++i, source += step) {
            if (*source != kBattleKey) {
                target[i] = *source;
            }
        }
        return;
    }
    for (int i = 0; i < count; ++i, source += step) {
        if (*source != kBattleKey) {
            target[i] = Blend(*source, target[i], static_cast<uint32_t>(mode));
        }
    }
}

void DrawKeyed(const KVWCBattleCanvas& target, int x, int y, const KVWCBattleCanvas& source,
               const KVWCCell& cell, bool flip)
{
    DrawBlended(target, x, y, source, cell, 16, flip);
}

void DrawBlended(const KVWCBattleCanvas& target, int x, int y, const KVWCBattleCanvas& source,
                 const KVWCCell& cell, int mode, bool flip)
{
    if (mode <= 0) {
        return;
    }
    ForEachRow(target, x, y, source, cell, flip,
               [mode](uint16_t* to, const uint16_t* from, int count, int step) {
                   BlendRow(to, from, count, mode, step);
               });
}

void DrawOpaque(const KVWCBattleCanvas& target, int x, int y, const KVWCBattleCanvas& source,
                const KVWCCell& cell)
{
    ForEachRow(target, x, y, source, cell, false,
               [](uint16_t* to, const uint16_t* from, int count, int) {
                   // The cell is never flipped here, so the source row runs forwards; the two rows
                   // must not overlap.
                   std::memcpy(to, from, static_cast<size_t>(count) * sizeof *to);
               });
}

void BrightenCanvas(const KVWCBattleCanvas& canvas, int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == 0) {
        return;
    }
    // c + (31 - c) × p / 100 for each 5-bit value, looked up per channel.
    uint16_t table[32];
    for (int c = 0; c < 32; ++c) {
        // At 50 percent 0 becomes 15, 20 becomes 25 and 31 stays. Magenta is not spared: its green
        // rises from 4 percent up, and it is then no longer the key.
        table[c] = static_cast<uint16_t>(c + (31 - c) * percent / 100);
    }
    for (int y = 0; y < canvas.height; ++y) {
        uint16_t* row = canvas.Row(y);
        for (int x = 0; x < canvas.width; ++x) {
            const uint16_t p = row[x];
            row[x] = static_cast<uint16_t>((table[(p >> 10) & 31] << 10) |
                                           (table[(p >> 5) & 31] << 5) | table[p & 31]);
        }
    }
}

void AddGreySaturated(uint16_t* pixels, int count, int level)
{
    level = std::clamp(level, 0, 31);
    if (level == 0) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        const uint32_t r = std::min<uint32_t>(((p >> 10) & 31) + level, 31);
        const uint32_t g = std::min<uint32_t>(((p >> 5) & 31) + level, 31);
        const uint32_t b = std::min<uint32_t>((p & 31) + level, 31);
        pixels[i] = static_cast<uint16_t>((r << 10) | (g << 5) | b);
    }
}

void AddGreySaturated(const KVWCBattleCanvas& canvas, int level)
{
    for (int y = 0; y < canvas.height; ++y) {
        AddGreySaturated(canvas.Row(y), canvas.width, level);
    }
}

void FillCell(const KVWCBattleCanvas& canvas, int x, int y, int w, int h, uint16_t colour,
              bool mirror)
{
    if (mirror) {
        // Mirrored before clipping: x = 20, w = 100 on a 500-pixel canvas starts at 380.
        x = canvas.width - x - w;
    }
    const int x0 = std::max(0, x);
    const int x1 = std::min(canvas.width, x + w);
    const int y0 = std::max(0, y);
    const int y1 = std::min(canvas.height, y + h);
    for (int r = y0; r < y1; ++r) {
        // A rectangle wholly to the left of the canvas has x1 below x0; the max turns that into an
        // empty range.
        std::fill(canvas.Row(r) + x0, canvas.Row(r) + std::max(x0, x1), colour);
    }
}

void DarkenForNight(const KVWCBattleCanvas& canvas)
{
    for (int y = 0; y < canvas.height; ++y) {
        uint16_t* row = canvas.Row(y);
        for (int x = 0; x < canvas.width; ++x) {
            const uint16_t p = row[x];
            // Darkened magenta would be (18, 0, 18), no longer the key, and would show up as a
            // colour.
            if (p == kBattleKey) {
                continue;
            }
            const int r = ((p >> 10) & 31) * 60 / 100;
            const int g = ((p >> 5) & 31) * 60 / 100;
            const int b = (p & 31) * 60 / 100;
            row[x] = static_cast<uint16_t>((r << 10) | (g << 5) | b);
        }
    }
}
