/*
 * Draws one side of the battle scene into that side's buffer, along with the full-side overlay and
 * the plain picture of an empty side. DrawBattleSideFrame packs the script, pictures and canvas of
 * a side into a SideDraw, passes it to RunDriver and then lays the brightening flash over the
 * result. Positions given to SideDraw are for the unmirrored side and are turned round when
 * Mirror() is set. Drawing is not free of side effects: ImpactsOn records hits in the script's
 * side records, which later frames and the names' blink read, so frames have to be drawn in order.
 */
#include <algorithm>

#include "battle/battle_effects_draw.h"

namespace battle_fx {

namespace {

// The waves run forward and back: the fourth step shows frame 1 again.
constexpr int kSeaColumns[4] = {0, 1, 2, 1};

// These numbers and the sea ones below have to agree with BattleBackgroundForm, which decides the
// shape of the picture files.
bool IsAirBackground(int number)
{
    return number == 59 || number == 60;
}

bool IsSeaBackground(int number)
{
    return (number >= 53 && number <= 57) || number == 63;
}

/// Copies columns @p from.. of @p sprite into the buffer from x = @p to, wrapping around the
/// picture's width until @p width columns are drawn.
void DrawWrapped(const SideDraw& draw, const KVWCBattleSprite& sprite, int column, int to, int width,
                 int pictureWidth)
{
    const KVWCBattleCanvas view = sprite.View();
    const int h = std::min(sprite.height, draw.canvas.height);
    // From column 900 of a 960-pixel picture a 500-pixel window takes 60 columns, then 440 from
    // column 0. The width test also keeps the modulo from dividing by zero.
    while (width > 0 && pictureWidth > 0) {
        column %= pictureWidth;
        const int run = std::min(width, pictureWidth - column);
        DrawOpaque(draw.canvas, to, 0, view, {column, 0, run, h});
        to += run;
        width -= run;
        column = 0;
    }
}

} // namespace

const KVWCBattleSprite* SideDraw::Sprite(int handle) const
{
    return context.sprites != nullptr ? context.sprites->At(handle) : nullptr;
}

// Falls back to the other side's picture when this side has none for the part; the result can
// still be null, which Cell accepts.
const KVWCBattleSprite* SideDraw::Part(int part) const
{
    if (part < 0 || part >= battle_sheets::kPartCount) {
        return nullptr;
    }
    const KVWCBattleSprite* own = Sprite(pictures.parts[part]);
    return own != nullptr ? own : Sprite(otherPictures.parts[part]);
}

void SideDraw::Cell(const KVWCBattleSprite* sprite, const KVWCCell& cell, int x, int y, int mode,
                    bool reverse) const
{
    if (sprite == nullptr) {
        return;
    }
    // Mirrored, a 60-pixel cell at x = 100 in a 500-pixel canvas lands at 340. The reverse
    // argument changes only the flip flag, not the position.
    const int at = Mirror() ? canvas.width - x - cell.w : x;
    DrawBlended(canvas, at, y, sprite->View(), cell, mode, Mirror() != reverse);
}

void SideDraw::BlockCell(const KVWCBattleSprite* sprite, const Block& block, int column, int row,
                         int x, int y, int mode, bool reverse) const
{
    // An animation that runs past its last cell stays on it instead of reading outside the block.
    // The block needs at least one column and one row.
    column = std::clamp(column, 0, block.columns - 1);
    row = std::clamp(row, 0, block.rows - 1);
    Cell(sprite, {block.CellX(column), block.CellY(row), block.w, block.h}, x, y, mode, reverse);
}

void SideDraw::DrawUnit(int row, int unitFrame, int x, int y, int mode) const
{
    const KVWCBattleSprite* unit = Unit();
    if (unit == nullptr) {
        return;
    }
    const KVWCCell cell = unit->UnitCell(row, unitFrame);
    // Only the position is mirrored; unlike Cell, the flip flag stays false for units.
    const int at = Mirror() ? canvas.width - x - cell.w : x;
    DrawBlended(canvas, at, y, unit->View(), cell, mode, false);
}

void SideDraw::Fill(int x, int y, int w, int h, uint16_t colour) const
{
    // Takes x unmirrored and leaves the mirroring to FillCell, so callers must not turn it round
    // themselves.
    FillCell(canvas, x, y, w, h, colour, Mirror());
}

void SideDraw::PlaySound(int part) const
{
    if (context.playSound) {
        context.playSound(side, part);
    }
}

// Without a unit picture the size is 60 × 40 scaled by the row's percentage, so that layout sums
// still work: a scale of 50 gives 30 × 20.
void UnitSize(const SideDraw& draw, int row, int& w, int& h)
{
    const KVWCBattleSprite* unit = draw.Unit();
    if (unit == nullptr) {
        w = 60 * kBattleRowScale[row] / 100;
        h = 40 * kBattleRowScale[row] / 100;
        return;
    }
    const KVWCCell cell = unit->UnitCell(row, 0);
    w = cell.w;
    h = cell.h;
}

void DrawBackground(const SideDraw& draw, bool scroll, bool animateSea)
{
    DrawBackgroundPicture(draw, draw.pictures.background, draw.pictures.backgroundNumber, scroll, animateSea);
}

void DrawBackgroundPicture(const SideDraw& draw, int handle, int number, bool scroll, bool animateSea)
{
    const KVWCBattleSprite* sprite = draw.Sprite(handle);
    const int width = draw.canvas.width;
    // Black replaces a missing picture, as the buffer would otherwise keep the last frame.
    if (sprite == nullptr) {
        FillCell(draw.canvas, 0, 0, width, draw.canvas.height, 0);
        return;
    }
    if (scroll && IsAirBackground(number)) {
        // The two sides fly toward each other, so their skies run opposite ways.
        const int speed = draw.wide ? 5 : 20;
        // At frame 50 a wide window has moved 250 pixels, a narrow one 1000 % 960 = 40. An offset
        // of 0 makes the unmirrored column 960, which DrawWrapped takes back to 0.
        const int offset = draw.frame * speed % 960;
        const int column = draw.Mirror() ? offset : 960 - offset;
        DrawWrapped(draw, *sprite, column, 0, width, std::min(sprite->width, 960));
        return;
    }
    if (animateSea && IsSeaBackground(number) && sprite->width >= 2000) {
        // Each wave frame lasts 12 frames and side 1 runs one step ahead. At frame 30 with
        // seaStart 0, side 0 is at step 2 and side 1 at step 3. A picture too narrow for four
        // frames is drawn still, below.
        const int step = (draw.frame + draw.pictures.seaStart + 12 * draw.side) / 12;
        DrawWrapped(draw, *sprite, 500 * kSeaColumns[step % 4], 0, width, 500 * (kSeaColumns[step % 4] + 1));
        return;
    }
    // A still sea repeats only its first 500 columns, so the other wave frames do not show in a
    // wide window. Other pictures repeat over their full width.
    DrawWrapped(draw, *sprite, 0, 0, width, std::min(sprite->width, IsSeaBackground(number) ? 500 : sprite->width));
}

// Plays the block's cells row by row, each for the given number of frames, which must not be 0.
// With start 10 and 4 frames a cell, frame 19 shows cell 2. Returns false before the start and
// after the last cell, when nothing is drawn.
bool DrawSequence(const SideDraw& draw, const KVWCBattleSprite* sprite, const Block& block, int start,
                  int frames, int x, int y, int mode)
{
    if (draw.frame < start) {
        return false;
    }
    const int stage = (draw.frame - start) / frames;
    if (stage >= block.columns * block.rows) {
        return false;
    }
    draw.BlockCell(sprite, block, stage % block.columns, stage / block.columns, x, y, mode);
    return true;
}

void DrawWaterColumn(const SideDraw& draw, int start, int x, int y)
{
    const int since = draw.frame - start;
    if (since < 0) {
        return;
    }
    // The stages last unequal times: the first threshold above the elapsed frames picks the cell,
    // so the table must ascend. After the last one the column is gone.
    for (int stage = 0; stage < 8; ++stage) {
        if (since < battle_sheets::kWaterColumnThresholds[stage]) {
            draw.BlockCell(draw.Part(battle_sheets::PART_WATER_COLUMN), battle_sheets::kWaterColumn, stage, 0,
                           x, y);
            return;
        }
    }
}

void DrawFlashes(const SideDraw& draw, int start, int x, int y, bool scattered)
{
    using battle_sheets::kFlash;
    const KVWCBattleSprite* sprite = draw.Part(battle_sheets::PART_FLASH);
    if (!scattered) {
        DrawSequence(draw, sprite, kFlash, start, 4, x - kFlash.w / 2, y - kFlash.h / 2);
        return;
    }
    // Ten flashes on a ring around the point, each a few frames after the last.
    static constexpr int kAround[10][2] = {{0, 0},    {-70, -24}, {64, 18},  {-34, 30}, {40, -34},
                                           {-90, 10}, {92, -12},  {16, 36},  {-56, -40}, {70, 40}};
    // The flashes start 3 frames apart, the last one 27 frames after the first. DrawSequence skips
    // those that have not begun or are finished.
    for (int i = 0; i < 10; ++i) {
        DrawSequence(draw, sprite, kFlash, start + 3 * i, 4, x + kAround[i][0] - kFlash.w / 2,
                     y + kAround[i][1] - kFlash.h / 2);
    }
}

void DrawSplash(const SideDraw& draw, int start, int x, int y)
{
    using battle_sheets::kSplash;
    if (draw.pictures.backgroundNumber == kBackgroundUnderSea) {
        return;
    }
    const int column = draw.me.domain == 5 ? 2 : draw.me.domain == 4 ? 1 : 0;
    const int stage = (draw.frame - start) / 2;
    // The frame is compared with start itself because the division truncates toward zero: one
    // frame early, -1 / 2 is already stage 0.
    if (draw.frame < start || stage >= kSplash.rows) {
        return;
    }
    // The point is the middle of the splash's lower edge, not its centre as with the flashes.
    draw.BlockCell(draw.Part(battle_sheets::PART_SPLASH), kSplash, column, stage, x - kSplash.w / 2,
                   y - kSplash.h);
}

// Handles every shot of the other side aimed at one unit of the side drawn, each at its own moment
// and place. It is called frame after frame, so the flags and landed entries make each hit count
// once. Returns true only in a frame where a new hit was counted.
bool ImpactsOn(const SideDraw& hit, int target, const Aim& aim, int row)
{
    KVWCBattleSideAnim& me = hit.me;
    KVWCBattleSideAnim& other = hit.other;
    const bool singleShooter = IsSingleBodyFightKind(other.fightKind);
    bool landed = false;
    for (int j = 0; j < kBattleUnits; ++j) {
        if (other.target[j] != target) {
            continue;
        }
        // A single-body shooter fires all its shots from one body, so entry 0 decides for all of
        // them.
        const bool land = other.fires[j] != 0 && other.aliveAtStart[singleShooter ? 0 : j] != 0;
        // Each shot comes 0 to 29 frames late: with a local frame of 40 and a random value of 70,
        // a is 30. Negative means not yet there.
        const int a = hit.HitLocal() - other.random[2][j] % 30;
        // The random values are percentages of the spread: 50 with a spread of 40 moves the point
        // by 20.
        const int tx = aim.x + aim.spreadX * other.random[0][j] / 100;
        const int ty = aim.y + aim.spreadY * other.random[1][j] / 100;
        // DispatchImpact stands first in the test so that it also runs for shots that miss or are
        // still to come; only a landed one goes on to the bookkeeping.
        if (!DispatchImpact(hit, a, tx, ty, row, land) || !land || a < 0) {
            continue;
        }
        // Bit 4 marks the unit as struck, so this sound plays once per target however many shots
        // reach it.
        if ((me.spriteFlags[target] & 4) == 0) {
            me.spriteFlags[target] |= 4;
            if (hit.context.playSound) {
                hit.context.playSound(1 - hit.side, 3);
            }
        }
        // Indexed by shot, not by target: several shots can each take one from the same unit's
        // presence.
        if (me.landed[j] != 0) {
            continue;
        }
        // The side that scored a critical hit makes its victim's names blink from its first hit.
        if (other.blinkStart == 0) {
            // The + 1 keeps a hit at frame 0 apart from the 0 of no hit yet. A negative value is
            // left alone and so never blinks.
            other.blinkStart = hit.frame + 1;
        }
        me.landed[j] = 1;
        me.work[j] = hit.frame + 1;
        if (me.presence[target] > 0) {
            --me.presence[target];
        }
        me.hitFrame[target] = hit.frame;
        hit.PlaySound(4);
        landed = true;
    }
    return landed;
}

} // namespace battle_fx

using namespace battle_fx;

namespace {

void DrawFlash33(const SideDraw& draw)
{
    if (draw.side != 0 || draw.me.effectKind != kEffectNoLeadIn || draw.frame < 18) {
        return;
    }
    const int a = draw.frame;
    // Rises from 0 at frame 18 to 98 at 74, reaches 100 at 75 and is back to 0 at 132.
    const int percent = a <= 74 ? (a - 18) * 100 / 57 : (75 - a) * 100 / 57 + 100;
    if (percent > 0) {
        BrightenCanvas(draw.canvas, std::min(percent, 100));
    }
}

} // namespace

namespace {

// The values follow the order of SideDraw's members. The side records are bound by reference, so
// changes made through the SideDraw reach the script.
SideDraw MakeSideDraw(KVWCBattleDrawContext& context, int side, int frame, int phase)
{
    KVWCBattleScript& script = *context.script;
    return SideDraw{context,
                    side,
                    script.sides[side],
                    script.sides[1 - side],
                    context.pictures[side],
                    context.pictures[1 - side],
                    context.canvas[side],
                    context.wide[side],
                    frame,
                    phase};
}

} // namespace

void DrawBattleSideFrame(KVWCBattleDrawContext& context, int frame, int side, int phase)
{
    if (context.script == nullptr || context.canvas[side].IsEmpty()) {
        return;
    }
    const SideDraw draw = MakeSideDraw(context, side, frame, phase);
    // The flash brightens what is already in the canvas, so it has to follow the driver.
    RunDriver(draw);
    DrawFlash33(draw);
}

void DrawBattleImpactOverlay(KVWCBattleDrawContext& context, int localFrame, int side)
{
    if (context.script == nullptr || context.canvas[side].IsEmpty()) {
        return;
    }
    const SideDraw draw = MakeSideDraw(context, side, localFrame, 0);
    const int a = localFrame;
    if (a < 0) {
        return;
    }
    const battle_sheets::Block& strike = battle_sheets::kStrike;
    if (a <= 34) {
        // The strike slides in from (-404, -149) to (-12, 113) at frame 34, then rests at (0, 121)
        // up to frame 49.
        draw.BlockCell(draw.IncomingEffect(), strike, 0, 0, a * 404 / 35 - 404, a * 270 / 35 - 149);
    } else if (a <= 49) {
        draw.BlockCell(draw.IncomingEffect(), strike, 0, 0, 0, 121);
    }
    int level = 0;
    if (a >= 50) {
        // The grey grows from 2 at frame 39 to 28 at 49, peaks at 31, the top of a 5-bit channel,
        // at frame 50 and is gone at 74.
        level = 31 - (a - 50) * 31 / 24;
    } else if (a >= 39) {
        level = std::min((a - 38) * 31 / 12, 31);
    }
    if (level > 0) {
        AddGreySaturated(draw.canvas, level);
    }
}

// Needs no script, unlike the other two entry points. Without a picture the side is filled with
// black.
void DrawBattleEmptySide(KVWCBattleDrawContext& context, int side)
{
    const KVWCBattleCanvas& canvas = context.canvas[side];
    const KVWCBattleSprite* sprite =
        context.sprites != nullptr ? context.sprites->At(context.pictures[side].emptySide) : nullptr;
    if (canvas.IsEmpty()) {
        return;
    }
    if (sprite == nullptr) {
        FillCell(canvas, 0, 0, canvas.width, canvas.height, 0);
        return;
    }
    DrawOpaque(canvas, 0, 0, sprite->View(), {0, 0, std::min(sprite->width, canvas.width),
                                              std::min(sprite->height, canvas.height)});
}
