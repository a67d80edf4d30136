/// @file
/// The shared screen-bitmap cache.
#include "campaign/screen_bitmaps.h"

#include <memory>
#include <string>

#include "data/data_path.h"
#include "framework/bitmap.h"
#include "framework/error.h"

namespace {

// Indexed by KVWCScreenBitmap, so the order here has to follow the enum.
const char* const kScreenBitmapFiles[SCREEN_BITMAP_COUNT] = {
    "category.bmp",   "mapselect_bg.bmp", "mapselect_btn.bmp", "change_bg.bmp",
    "change_btn.bmp", "occu_bg.bmp",      "occupation.bmp",    "complete.bmp",
};

// The bitmap is set exactly while references is above 0. Resetting the whole entry, as the last
// release and a failed load do, keeps the two in step.
struct ScreenBitmapEntry {
    std::unique_ptr<zkCBitmap> bitmap;
    int references = 0;
};

ScreenBitmapEntry g_screenBitmaps[SCREEN_BITMAP_COUNT];
std::string g_baseFolder; ///< empty: the program folder

bool IsValidIndex(int index)
{
    return index >= 0 && index < SCREEN_BITMAP_COUNT;
}

} // namespace

zkCBitmap* AcquireScreenBitmap(int index)
{
    if (!IsValidIndex(index)) {
        return nullptr;
    }
    ScreenBitmapEntry& entry = g_screenBitmaps[index];
    if (entry.references > 0) {
        ++entry.references;
        return entry.bitmap.get();
    }
    std::string path;
    if (g_baseFolder.empty()) {
        BuildDataPath(path, kScreenBitmapFiles[index], DATA_PATH_BMP);
    } else {
        path = DataPathIn(g_baseFolder, kScreenBitmapFiles[index], DATA_PATH_BMP);
    }
    // Loaded into a local first: the entry receives the bitmap and its count together, and only
    // once LoadFile has returned without throwing.
    auto bitmap = std::make_unique<zkCBitmap>();
    try {
        bitmap->LoadFile(path.c_str(), 0);
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
        entry = ScreenBitmapEntry();
        return nullptr;
    }
    entry.bitmap = std::move(bitmap);
    entry.references = 1;
    return entry.bitmap.get();
}

void ReleaseScreenBitmap(int index)
{
    if (!IsValidIndex(index)) {
        return;
    }
    ScreenBitmapEntry& entry = g_screenBitmaps[index];
    if (entry.references > 1) {
        --entry.references;
    } else if (entry.references == 1) {
        // Assigning an empty entry destroys the bitmap, so pointers handed out by
        // AcquireScreenBitmap or GetScreenBitmap dangle from here on.
        entry = ScreenBitmapEntry();
    }
}

zkCBitmap* GetScreenBitmap(int index)
{
    // The pointer stays usable only while some caller holds a reference.
    return IsValidIndex(index) ? g_screenBitmaps[index].bitmap.get() : nullptr;
}

void SetScreenBitmapBaseFolder(const std::string& folder)
{
    g_baseFolder = folder;
}
