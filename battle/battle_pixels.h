/// @file
/// The battle scene's pictures in memory: 16-bit 5-5-5 pixels addressed by row, and the few
/// operations every effect is made of (keyed and blended copies, brightening, saturating adds,
/// fills). Everything clips to the target, and magenta (0x7c1f) is never drawn from a source.
/// Plain memory, no Windows calls: the drawing runs the same in a test as on the draw thread.
#pragma once

#include <cstddef>
#include <cstdint>

/// The transparent colour of every sprite: magenta in 5-5-5.
inline constexpr uint16_t kBattleKey = 0x7c1f;

/// A 5-5-5 colour from 8-bit channels.
constexpr uint16_t BattleRgb(int r, int g, int b)
{
    return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

/// A view of 16-bit pixels: row 0 is the top row, rows are @p stride pixels apart (negative for a
/// bottom-up DIB, whose first row in memory is the bottom one).
struct KVWCBattleCanvas {
    uint16_t* top = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;

    uint16_t* Row(int y) const { return top + y * stride; }
    bool IsEmpty() const { return top == nullptr; }

    /// A bottom-up DIB's bits (the scene's back buffers).
    static KVWCBattleCanvas BottomUp(void* bits, int width, int height)
    {
        auto* p = static_cast<uint16_t*>(bits);
        return {p + static_cast<ptrdiff_t>(height - 1) * width, width, height, -width};
    }
    /// Rows stored top first (the sprites).
    static KVWCBattleCanvas TopDown(uint16_t* bits, int width, int height)
    {
        return {bits, width, height, width};
    }
};

/// A rectangle of a sprite sheet: left, top, width, height.
struct KVWCCell {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// Copies @p cell of @p source to (@p x, @p y) of @p target, magenta left out. With @p flip the
/// cell is drawn mirrored left to right (in place: the cell still covers x..x + w).
void DrawKeyed(const KVWCBattleCanvas& target, int x, int y, const KVWCBattleCanvas& source,
               const KVWCCell& cell, bool flip = false);
/// The same blended with source weight @p mode / 16 (0 draws nothing, 16 is DrawKeyed).
void DrawBlended(const KVWCBattleCanvas& target, int x, int y, const KVWCBattleCanvas& source,
                 const KVWCCell& cell, int mode, bool flip = false);
/// Copies @p cell to (@p x, @p y) as it is, magenta included (backgrounds).
void DrawOpaque(const KVWCBattleCanvas& target, int x, int y, const KVWCBattleCanvas& source,
                const KVWCCell& cell);

/// Blends @p count source pixels over @p target with source weight @p mode / 16 (0-16), each
/// 5-bit channel apart; magenta source pixels are skipped. @p step is 1, or -1 to read the source
/// backwards (a mirrored cell).
void BlendRow(uint16_t* target, const uint16_t* source, int count, int mode, int step = 1);
/// Moves every channel c of the canvas to c + (31 - c) × @p percent / 100 (0-100).
void BrightenCanvas(const KVWCBattleCanvas& canvas, int percent);
/// Adds @p level (0-31) to every channel of @p count pixels, saturating at 31.
void AddGreySaturated(uint16_t* pixels, int count, int level);
/// AddGreySaturated over the whole canvas.
void AddGreySaturated(const KVWCBattleCanvas& canvas, int level);
/// Fills the rectangle (@p x, @p y, @p w, @p h), clipped, with @p colour; with @p mirror it is
/// placed from the right edge (x becomes width - x - w).
void FillCell(const KVWCBattleCanvas& canvas, int x, int y, int w, int h, uint16_t colour,
              bool mirror = false);
/// Multiplies every channel by 60 / 100 except in magenta pixels (the night).
void DarkenForNight(const KVWCBattleCanvas& canvas);
