// The weapon panels' picture frame: every sample weapon shows a picture of its own, drawn on its
// key over the frame, and only a weapon without one gets the opaque "no picture" plate.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/data_path.h"
#include "data/weapon.h"
#include "framework/dc.h"
#include "tests/framework/pixels.h"
#include "windows/weapon_panels.h"

namespace {

/// A host that gives the pictures of the program folder and nothing else.
class PictureHost : public KVWCPanelHost {
public:
    HFONT GetPanelFont(int) const override { return nullptr; }
    const zkCBitmap* GetCategoryPicture() const override { return nullptr; }
    const zkCBitmap* GetButtonPicture() const override { return nullptr; }
    const KVWCTerrain* GetTerrain(int) const override { return nullptr; }
    const KVWCWeapon* GetWeapon(int) const override { return nullptr; }
    const KVWCArmament* GetArmament(int) const override { return nullptr; }
    void DrawUnitIcon(zkCDC&, int, int, int, int, bool) const override {}
    std::string GetPicturePath(const char* fileName) const override
    {
        std::string path;
        BuildDataPath(path, fileName, DATA_PATH_UNIT);
        return path;
    }
    std::string GetBitmapPath(const char* fileName) const override
    {
        std::string path;
        BuildDataPath(path, fileName, DATA_PATH_BMP);
        return path;
    }
    bool IsFigureShown(int) const override { return true; }
};

/// The picture frame (12, 48)-(372, 208) as the panel leaves it over a green page.
struct FrameShot {
    uint32_t corner;    ///< the frame's top-left pixel
    int drawn;          ///< pixels of the frame that are no longer the page's green
};

constexpr uint32_t kPage = 0x00FF00;

FrameShot ShootFrame(const KVWCWeapon& weapon)
{
    PictureHost host;
    BITMAPINFO info = wgtest::TopDownInfo(400, 240);
    void* bits = nullptr;
    HBITMAP page = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    FrameShot shot = {};
    {
        zkCMemoryDC dc(nullptr);
        dc.Select(page);
        dc.FillRectangle(0, 0, 399, 239, RGB(0, 255, 0));
        DrawWeaponPicture(host, dc, weapon);
        const std::vector<uint32_t> pixels = wgtest::ReadPixels(dc.GetHandle(), {12, 48, 372, 208});
        shot.corner = pixels.empty() ? 0 : pixels[0];
        for (uint32_t p : pixels) {
            shot.drawn += p != kPage ? 1 : 0;
        }
    }
    DeleteObject(page);
    return shot;
}

TEST(WeaponPicture, EverySampleWeaponShowsItsOwnPictureNotThePlate)
{
    KVWCCatalogue catalogue;
    catalogue.LoadArmamentData(0);
    catalogue.LoadWeaponData(0);
    const std::vector<KVWCWeapon>& weapons = catalogue.GetWeaponVector(0);
    ASSERT_FALSE(weapons.empty());

    // A weapon without a picture gets the plate, which covers the whole frame.
    KVWCWeapon unknown = weapons.front();
    unknown.picture = 9999;
    const FrameShot plate = ShootFrame(unknown);
    EXPECT_NE(plate.corner, kPage) << "the plate is drawn without a key";
    EXPECT_EQ(plate.drawn, 360 * 160);

    for (const KVWCWeapon& weapon : weapons) {
        SCOPED_TRACE(weapon.id);
        std::string path;
        int layout = 0;
        weapon.GetPictureFileName(path, layout);
        EXPECT_NE(layout, 0) << path << ": no lettered picture";
        const FrameShot shot = ShootFrame(weapon);
        EXPECT_EQ(shot.corner, kPage) << "drawn on its key, not the plate";
        EXPECT_GT(shot.drawn, 1000) << "the picture shows";
        EXPECT_LT(shot.drawn, 360 * 160);
    }
}

} // namespace
