/// @file
/// Fonts and shared bitmaps of the game-state object.
#include "game/shared_art.h"

#include <string>

#include "data/data_path.h"

// Supplies the fonts and bitmaps that windows share by index. Both tables are positional: fonts
// follow KVWCFontIndex and file names follow KVWCSharedBitmap, so reordering one side alone would
// hand out the wrong item. Loading fills only the slots that have a file; the camp-coloured strips
// arrive through SetBitmap.
const KVWCFontSpec kGameFonts[FONT_COUNT] = {
    {24, FW_NORMAL}, {22, FW_NORMAL}, {20, FW_NORMAL}, {18, FW_NORMAL},
    {16, FW_NORMAL}, {16, FW_BOLD},   {14, FW_NORMAL}, {14, FW_BOLD},
    {12, FW_NORMAL}, {12, FW_BOLD},   {10, FW_NORMAL},
};

const char* SharedBitmapFile(int index)
{
    static const char* const kFiles[SHARED_BITMAP_COUNT] = {
        "land32_base.bmp", "land16_base.bmp", nullptr,        "category.bmp", "hq1.bmp",
        "hq2.bmp",         "hqc1.bmp",        "hqc2.bmp",     nullptr,        "minkan32.bmp",
        "exnum.bmp",       "panel_btn.bmp",   "info_btn.bmp",
    };
    return index >= 0 && index < SHARED_BITMAP_COUNT ? kFiles[index] : nullptr;
}

void KVWCSharedArt::CreateFonts()
{
    for (int i = 0; i < FONT_COUNT; ++i) {
        m_fonts[i].Create(kGameFonts[i].height, kGameFonts[i].weight, kGameFontFace);
    }
}

void KVWCSharedArt::LoadBitmaps()
{
    for (int i = 0; i < SHARED_BITMAP_COUNT; ++i) {
        const char* file = SharedBitmapFile(i);
        // The slot is left as it is, so a strip set earlier survives a reload.
        if (file == nullptr) {
            continue;
        }
        std::string path;
        BuildDataPath(path, file, DATA_PATH_BMP);
        auto bitmap = std::make_unique<zkCBitmap>();
        bitmap->LoadFile(path.c_str(), 0);
        // Stored only after the load succeeded: if LoadFile throws, this slot keeps its former
        // content and the lower slots stay loaded.
        m_bitmaps[i] = std::move(bitmap);
    }
}

void KVWCSharedArt::DeleteBitmaps()
{
    // Frees the strips too; pointers obtained from GetBitmap dangle afterwards.
    for (auto& bitmap : m_bitmaps) {
        bitmap.reset();
    }
}

void KVWCSharedArt::DeleteFonts()
{
    for (zkCFont& font : m_fonts) {
        font.Delete();
    }
}
