/// @file
/// The family table of the picture buttons.
#include "framework/sprite_cuts.h"

namespace {

// Right and bottom lie one past the last pixel, so neighbouring cells share an edge value:
// Cell(24, 0, 24, 20) gives {24, 0, 48, 20}.
zkSpriteRect Cell(int x, int y, int width, int height)
{
    return zkSpriteRect{x, y, x + width, y + height};
}

/// One row of the family table: faces at x = first + step × index, the four rows of the faces
/// (focus -1: none).
struct FamilyRow {
    const char* name;
    // Several families cut from the same strip, edit_btn.bmp among them, so before moving a row's
    // faces, compare the other rows and the cases of zkSpriteCutOf that use that strip.
    const char* strip;
    // A 0 marks a size that depends on the index; zkSpriteCutOf supplies it.
    int width, height;
    // With step 0 each index gives the same cell: KVWCEnvBtn160x24Button stays at x = 160.
    int first, step;
    // Each value is the top y of a face, and faces may share one: KVWCBtn24x20Button has 20 for
    // both pushed and disabled, KVWCPanelBtn30x20Button has 0 for both normal and disabled.
    int normal, focus, pushed, disabled;
    // Copied to releaseLatch and focusOnHover. No row sets both, and each row with hover also has
    // a focus face.
    bool latch, hover;
    int firstIndex, lastIndex; ///< the cell indexes the program's windows use
};

// Families with faces that the table cannot say by one formula are worked out in zkSpriteCutOf;
// their rows keep only their name and strip.
const FamilyRow kFamilies[SPRITE_FAMILY_COUNT] = {
    {"KVWCCmarkButton", "cmark18_14.bmp", 18, 14, 0, 18, 14, -1, 0, 0, true, false, 0, 0},
    {"KVWCBtn24x20Button", "btn24x20.bmp", 24, 20, 0, 24, 0, -1, 20, 20, false, false, 0, 2},
    {"KVWCComBtn24x24Button", "com_btn.bmp", 24, 24, 0, 24, 0, -1, 24, 48, false, false, 0, 23},
    {"KVWCBtn28x20Button", "btn28x20.bmp", 28, 20, 0, 28, 0, -1, 20, 20, false, false, 0, 0},
    {"KVWCBtn32x20Button", "btn32x20.bmp", 32, 20, 0, 32, 0, -1, 20, 20, false, false, 0, 2},
    {"KVWCBtn48x16Button", "btn48x16.bmp", 48, 16, 0, 48, 0, -1, 16, 32, false, false, 0, 3},
    {"KVWCBtn48x20Button", "btn48x20.bmp", 48, 20, 0, 48, 0, -1, 20, 40, false, false, 4, 5},
    {"KVWCComBtn72x24Button", "com_btn.bmp", 72, 24, 576, 72, 0, -1, 24, 48, false, false, 0, 1},
    {"KVWCBtn68x20Button", "btn68x20.bmp", 68, 20, 0, 68, 0, -1, 20, 20, false, false, 0, 0},
    {"KVWCEnvBtn80x24Button", "env_btn.bmp", 80, 24, 0, 80, 0, 24, 48, 48, false, true, 0, 1},
    {"KVWCBtn96x20Button", "btn96x20.bmp", 96, 20, 0, 96, 0, -1, 20, 20, false, false, 0, 0},
    {"KVWCEvent80x32Button", "event.bmp", 80, 32, 0, 80, 256, 288, 320, 352, false, false, 0, 1},
    {"KVWCEvent120x32Button", "event.bmp", 120, 32, 160, 120, 256, 288, 320, 352, false, false, 0,
     0},
    {"KVWCEvent128x32Button", "event.bmp", 128, 32, 280, 128, 256, 288, 320, 352, false, false, 0,
     3},
    {"KVWCEnvBtn160x24Button", "env_btn.bmp", 160, 24, 160, 0, 0, 24, 48, 0, false, true, 0, 0},
    {"KVWCBtn228x20Button", "btn228x20.bmp", 228, 20, 0, 228, 0, -1, 20, 20, false, false, 0, 1},
    {"KVWCBtn272x20Button", "btn272x20.bmp", 272, 20, 0, 272, 0, -1, 20, 20, false, false, 0, 0},
    {"KVWCPanelBtn20x20Button", "panel_btn.bmp", 20, 20, 480, 20, 72, -1, 112, 92, false, false, 0,
     0},
    {"KVWCPanelBtn30x20Button", "panel_btn.bmp", 30, 20, 192, 30, 0, -1, 20, 0, false, false, 0, 5},
    {"KVWCPanelBtn32x20Button", "panel_btn.bmp", 32, 20, 0, 0, 0, -1, 0, 0, false, false, 0, 5},
    {"KVWCToolBtn40x22Button", "tool_btn.bmp", 40, 22, 160, 40, 0, -1, 22, 44, true, false, 0, 2},
    {"KVWCInfoBtn48x16Button", "info_btn.bmp", 48, 16, 344, 48, 54, -1, 70, 54, false, false, 0, 0},
    {"KVWCInfoBtn56x24Button", "info_btn.bmp", 56, 24, 0, 0, 72, -1, 96, 120, false, false, 0, 0},
    {"KVWCPanelBtn64x20Button", "panel_btn.bmp", 64, 20, 0, 64, 0, -1, 20, 0, true, false, 0, 2},
    {"KVWCInfoBtn72x24Button", "info_btn.bmp", 72, 24, 56, 72, 72, -1, 96, 96, true, false, 0, 3},
    {"KVWCInfoBtn80x24Button", "info_btn.bmp", 80, 24, 0, 80, 264, 288, 312, 336, false, true, 0,
     4},
    {"KVWCInfoBtn56x24ButtonB", "info_btn.bmp", 56, 24, 0, 56, 0, 0, 24, 48, false, true, 0, 0},
    {"KVWCPanelBtn80x24Button", "panel_btn.bmp", 80, 24, 320, 80, 72, -1, 96, 120, false, false, 0,
     1},
    {"KVWCToolBtn80x22Button", "tool_btn.bmp", 80, 22, 280, 80, 0, -1, 22, 44, true, false, 0, 11},
    {"KVWCToolBtn160x22Button", "tool_btn.bmp", 160, 22, 0, 0, 0, -1, 22, 44, false, false, 0, 2},
    {"KVWCEditBtn72x24Button", "edit_btn.bmp", 72, 24, 424, 72, 0, 24, 48, 72, false, true, 0, 4},
    {"KVWCEditBtn72x24ButtonB", "edit_btn.bmp", 72, 24, 496, 72, 96, 120, 144, 168, false, true, 1,
     1},
    {"KVWCEditBtn96x24Button", "edit_btn.bmp", 96, 24, 640, 0, 96, 120, 144, 168, false, true, 0,
     0},
    {"KVWCListWeapButton", "list_weap.bmp", 0, 24, 0, 0, 0, -1, 24, 24, false, false, 0, 4},
    {"KVWCEditBtnIndexedButton", "edit_btn.bmp", 0, 0, 0, 0, 0, -1, 0, 0, false, false, 0, 16},
    {"KVWCIncomeButton", "income.bmp", 112, 32, 264, 0, 0, -1, 32, 32, false, false, 0, 0},
    {"KVWCFillTroop72x24Button", "filltroop.bmp", 72, 24, 288, 72, 84, -1, 108, 132, true, false, 0,
     1},
    {"KVWCSupplyTroop72x24Button", "supplytroop.bmp", 72, 24, 288, 72, 84, -1, 108, 132, true,
     false, 0, 1},
    {"KVWCFillTroop96x24Button", "filltroop.bmp", 96, 24, 288, 96, 156, -1, 180, 204, true, false,
     0, 0},
    {"KVWCSupplyTroop96x24Button", "supplytroop.bmp", 96, 24, 288, 96, 156, -1, 180, 204, true,
     false, 0, 0},
    {"KVWCFillTroop104x28Button", "filltroop.bmp", 104, 28, 288, 104, 0, -1, 28, 56, false, false,
     0, 1},
    {"KVWCSupplyTroop104x28Button", "supplytroop.bmp", 104, 28, 288, 104, 0, -1, 28, 56, false,
     false, 0, 1},
    {"KVWCAutoMoveSubButton", "automove_sub.bmp", 0, 24, 0, 0, 0, -1, 24, 0, true, false, 0, 4},
    {"KVWCBtnMergeButton", "btn_merge.bmp", 0, 0, 0, 0, 0, -1, 0, 0, false, false, 0, 3},
    {"KVWCEditBtnIndexedButtonB", "edit_btn.bmp", 0, 0, 0, 0, 0, -1, 0, 0, false, false, 0, 16},
    {"KVWCEditBtn20x16Button", "edit_btn.bmp", 20, 16, 500, 20, 340, -1, 356, 372, true, false, 0,
     7},
    {"KVWCEvent88x24Button", "event.bmp", 88, 24, 768, 0, 0, 24, 48, 0, false, true, 0, 0},
    // The page buttons of the scenario event dialog, right of the other event faces.
    {"KVWCEventPage80x32Button", "event.bmp", 80, 32, 856, 80, 256, 288, 320, 352, false, false, 0,
     1},
    // The close button of the game-start notice, right of its face.
    {"KVWCCountry104x36Button", "country.bmp", 104, 36, 320, 104, 480, -1, 516, 552, false, false,
     0, 0},
    // The roster dialogs' and the country page's large buttons, under the other edit faces.
    {"KVWCEditBtn108x32Button", "edit_btn.bmp", 108, 32, 116, 108, 516, 612, 580, 548, false, true,
     0, 4},
    {"KVWCEditBtn116x32Button", "edit_btn.bmp", 116, 32, 0, 116, 516, -1, 580, 548, false, false, 0,
     0},
};

/// Faces one under the other at column @p x.
zkSpriteCut Column(const char* strip, int x, int width, int height, int normal, int focus,
                   int pushed, int disabled, bool latch, bool hover, int pushedHeight = 0)
{
    zkSpriteCut cut = {};
    cut.strip = strip;
    cut.width = width;
    cut.height = height;
    cut.normal = Cell(x, normal, width, height);
    // Row 0 is a real focus row (KVWCInfoBtn56x24ButtonB reuses its normal face there), so only a
    // negative value means that there is none.
    cut.hasFocus = focus >= 0;
    cut.focus = cut.hasFocus ? Cell(x, focus, width, height) : zkSpriteRect{0, 0, 0, 0};
    // The pushed and disabled faces can be taller than the cell. With height 24, pushedHeight 32
    // and both rows at 32, they span y 32 to 64, while cut.height and the normal face stay at 24.
    const int tall = pushedHeight > 0 ? pushedHeight : height;
    cut.pushed = Cell(x, pushed, width, tall);
    cut.disabled = Cell(x, disabled, width, tall);
    cut.releaseLatch = latch;
    cut.focusOnHover = hover;
    return cut;
}

} // namespace

const char* zkSpriteFamilyName(zkSpriteFamily family)
{
    // The enum value is the subscript, so the rows of kFamilies must stand in the order of
    // zkSpriteFamily; a row added or moved in one alone shifts the names and cuts of the families
    // after it. SPRITE_FAMILY_COUNT itself is not a valid argument.
    return kFamilies[family].name;
}

int zkSpriteFamilyFirstIndex(zkSpriteFamily family)
{
    return kFamilies[family].firstIndex;
}

int zkSpriteFamilyIndexCount(zkSpriteFamily family)
{
    // Both ends are included: indexes 4 to 5 of KVWCBtn48x20Button give 2. Indexes need not start
    // at 0, so a loop over a family runs from zkSpriteFamilyFirstIndex for this many steps.
    return kFamilies[family].lastIndex - kFamilies[family].firstIndex + 1;
}

zkSpriteCut zkSpriteCutOf(zkSpriteFamily family, int i)
{
    // The special cases below take only the strip from the row; changing the sizes, rows or flags
    // of such a row in the table has no effect on its cut.
    const FamilyRow& row = kFamilies[family];
    switch (family) {
    case SPRITE_PANELBTN32X20: {
        // Two columns of faces; the pushed face 64 pixels to the right, the disabled as normal.
        const int x = 560 + 32 * (i % 2), y = 16 + 20 * (i / 2);
        // Column can only stack faces at one x, so it fills in everything here and the pushed
        // rectangle is replaced afterwards. Index 3 gives x = 592, y = 36, and its pushed face
        // starts at x = 656.
        zkSpriteCut cut = Column(row.strip, x, 32, 20, y, -1, y, y, false, false);
        cut.pushed = Cell(x + 64, y, 32, 20);
        return cut;
    }
    // Cells 1 and 2 start at 1240 and 1400. The twelve 80-pixel cells of the same strip end at 280
    // + 80 × 12 = 1240, so a thirteenth would run into cell 1.
    case SPRITE_TOOLBTN160X22:
        // Cell 0 lies left of the 40-pixel faces: at 280 it would be the next-troop and
        // next-building faces of the 80-pixel cells 0 and 1.
        return Column(row.strip, i == 0 ? 0 : 1080 + 160 * i, 160, 22, 0, -1, 22, 44, false,
                      false);
    case SPRITE_LISTWEAP: {
        static const int kWidths[5] = {120, 200, 40, 48, 64};
        static const int kX[5] = {0, 120, 320, 360, 408};
        // An index outside 0 to 4 falls back to cell 0. Each kX is the sum of the widths before
        // it, as in 120 + 200 = 320, so a changed width moves the cells to its right.
        const int k = i >= 0 && i < 5 ? i : 0;
        return Column(row.strip, kX[k], kWidths[k], 24, 0, -1, 24, 24, false, false);
    }
    case SPRITE_EDITBTN_INDEXED: {
        // Three layouts share this index range: 0 to 5 are small latching cells, 6 to 10 are 96 ×
        // 32 cells with a hover focus, and 11 to 16 are 20-pixel-high cells of mixed widths.
        if (i <= 5) {
            return Column(row.strip, 48 * i, 48, 24, 0, -1, 32, 32, true, false, 32);
        }
        if (i <= 10) {
            // The disabled faces sit apart from the other three, at y = 480; the row right below
            // the pushed face would be 276.
            return Column(row.strip, 96 * (i - 6), 96, 32, 180, 212, 244, 480, false, true);
        }
        static const int kWidth[6] = {118, 200, 118, 200, 44, 30};
        static const int kX[6] = {0, 118, 0, 118, 318, 362};
        static const int kNormal[6] = {64, 64, 104, 104, 104, 104};
        // Only the upper end needs a limit, since indexes up to 10 have already returned; anything
        // above 16 gives the last cell. Index 14 becomes k = 3: x = 118, width 200, normal at y =
        // 104, pushed and disabled at 124.
        const int k = i - 11 < 6 ? i - 11 : 5;
        return Column(row.strip, kX[k], kWidth[k], 20, kNormal[k], -1, kNormal[k] + 20,
                      kNormal[k] + 20, false, false);
    }
    case SPRITE_EDITBTN_INDEXED_B: {
        // The same strip as SPRITE_EDITBTN_INDEXED with a different split: 0 to 5 are 44 pixels
        // wide, 6 to 12 are 96 × 32, and 13 to 16 are 20 pixels high.
        if (i <= 5) {
            return Column(row.strip, 44 * i, 44, 24, 340, -1, 364, 364, true, false);
        }
        if (i <= 12) {
            static const int kX[7] = {0, 404, 192, 288, 308, 596, 500};
            static const int kNormal[7] = {180, 340, 180, 180, 340, 388, 388};
            const int k = i - 6;
            const int n = kNormal[k];
            // Indexes 6, 8 and 9 are the very cells that SPRITE_EDITBTN_INDEXED cuts for 6, 8 and
            // 9, so their disabled faces are in the shared row at 480. The others have theirs
            // directly under the pushed face: index 7 has normal at 340 and disabled at 436.
            const int disabled = (i == 6 || i == 8 || i == 9) ? 480 : n + 96;
            return Column(row.strip, kX[k], 96, 32, n, n + 32, n + 64, disabled, false, true);
        }
        static const int kWidth[4] = {32, 32, 200, 44};
        static const int kX[4] = {0, 32, 64, 264};
        // Indexes above 16 give the last cell, at x = 264.
        const int k = i - 13 < 4 ? i - 13 : 3;
        return Column(row.strip, kX[k], kWidth[k], 20, 388, -1, 408, 408, false, false);
    }
    case SPRITE_AUTOMOVESUB:
        // Three 64-pixel cells end at 192, and the 88-pixel cells go on from there: 88 × 3 - 72 =
        // 192, then 280. The disabled row is 0, so a disabled button has its normal face.
        return i <= 2 ? Column(row.strip, 64 * i, 64, 24, 0, -1, 24, 0, true, false)
                      : Column(row.strip, 88 * i - 72, 88, 24, 0, -1, 24, 0, true, false);
    case SPRITE_BTNMERGE:
        // Two 20 × 20 cells end at 40, where the 88 × 24 cells begin: 88 × 2 - 136 = 40, then 128.
        // Disabled again equals normal.
        return i <= 1 ? Column(row.strip, 20 * i, 20, 20, 0, -1, 20, 0, false, false)
                      : Column(row.strip, 88 * i - 136, 88, 24, 0, -1, 24, 0, false, false);
    default:
        // Index 2 of SPRITE_EVENT128X32 gives x = 280 + 128 × 2 = 536 and a normal face of {536,
        // 256, 664, 288}. The index is not limited here, so callers must keep to the family's
        // range.
        return Column(row.strip, row.first + row.step * i, row.width, row.height, row.normal,
                      row.focus, row.pushed, row.disabled, row.latch, row.hover);
    }
}
