/// @file
/// Hex popup.
#include "ui/hex_popup.h"

#include <memory>
#include <string>

#include "data/data_path.h"
#include "framework/bitmap.h"

namespace {

/// Shared by every popup for the life of the game-state object.
std::unique_ptr<zkCBitmap> s_arrow;

} // namespace

void KVWCHexPopup::LoadArrowBitmap()
{
    std::string path;
    BuildDataPath(path, "stparrow.bmp", DATA_PATH_BMP);
    auto arrow = std::make_unique<zkCBitmap>();
    arrow->LoadFile(path.c_str(), 0);
    s_arrow = std::move(arrow);
}

void KVWCHexPopup::FreeArrowBitmap()
{
    s_arrow.reset();
}

zkCBitmap* KVWCHexPopup::GetArrowBitmap()
{
    return s_arrow.get();
}
