// The viewer's forms of the weapon queries (icons, picture and text names) beside the game's,
// and the unit icon of the book page.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/catalogue.h"
#include "framework/dc.h"
#include "framework/file.h"
#include "tests/framework/pixels.h"
#include "tests/support/test_files.h"
#include "tools/pictures/bmp.h"
#include "viewer/book_data.h"

namespace {

// Asks the same weapons for their icons and file names with the catalogue's viewer switch off and
// then on, and draws a unit icon into an off-screen bitmap to read two pixels back. The weapons
// are never handed a catalogue, so one with the wanted switch has to be alive before they are
// asked. The fixture goes the same way with real files: its catalogue looks in a temporary folder,
// the test adds pictures there one at a time, and each draw starts on a fresh canvas.
KVWCWeapon Weapon(int id, int kind, const char* name)
{
    KVWCWeapon w = {};
    w.id = static_cast<int16_t>(id);
    w.kind = static_cast<uint8_t>(kind);
    // The record starts zeroed and the last byte is never written, so a name that is too long is
    // cut but still terminated.
    std::strncpy(w.name, name, sizeof w.name - 1);
    return w;
}

std::string FileName(const std::string& path)
{
    // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string
    // comes back.
    return path.substr(path.find_last_of('\\') + 1);
}

TEST(ViewerForms, IconsPicturesAndTextsFollowTheViewersOwnRules)
{
    KVWCWeapon people = Weapon(326, WEAPON_KIND_INFANTRY, "民間人");
    KVWCWeapon bus = Weapon(327, WEAPON_KIND_APC, "民間輸送車");
    KVWCWeapon user = Weapon(6000, WEAPON_KIND_MBT, "改造戦車");
    user.picture = 20000;
    user.textNumber = 6000;
    user.unitPicture = 20001;
    KVWCWeapon edition = Weapon(10001, WEAPON_KIND_MBT, "戦車");
    edition.textNumber = 10001;
    const struct {
        bool viewer;
        int peopleIcon, busIcon;
        const char* picture;
        const char* text;
    } cases[] = {
        {false, 64, 65, "g06000.bmp", "edc10001.txt"},
        {true, WEAPON_KIND_INFANTRY, WEAPON_KIND_APC, "t06000.bmp", "gdc10001.txt"},
    };
    for (const auto& c : cases) {
        KVWCCatalogue catalogue; // the current one while it lives
        catalogue.SetViewerForms(c.viewer);
        SCOPED_TRACE(c.viewer ? "viewer" : "game");
        EXPECT_EQ(people.GetIconKind(true), c.peopleIcon);
        EXPECT_EQ(bus.GetIconKind(true), c.busIcon);
        std::string path;
        // Starts at a value the test does not expect, so the 0 below must have been written by the
        // call.
        int layout = -1;
        user.GetPictureFileName(path, layout);
        // The number in the name is 6000 padded to five digits, not the 20000 held in picture.
        EXPECT_EQ(FileName(path), c.picture);
        EXPECT_EQ(layout, 0);
        edition.BuildTextFileName(path, edition.id > 9999);
        EXPECT_EQ(FileName(path), c.text);
    }
    KVWCCatalogue catalogue;
    std::string path;
    // The last argument selects the prefix, tmi for false and emi for true; the 32 becomes the
    // suffix.
    user.GetUnitPictureName(path, 32, false);
    EXPECT_EQ(FileName(path), "tmi20001_32.bmp");
    user.GetUnitPictureName(path, 32, true);
    EXPECT_EQ(FileName(path), "emi20001_32.bmp");
    KVWCWeapon strip = user;
    strip.unitPicture = 1203;
    strip.GetUnitPictureName(path, 32, false);
    EXPECT_TRUE(path.empty()) << "a cell of the unit strips has no picture of its own";
}

class UnitIconTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_catalogue.SetDataFolder(m_folder.Path());
        m_catalogue.SetViewerForms(true);
        // Joined without a separator, so the folder's path has to end in a backslash.
        CreateDirectoryA((m_folder.Path() + "qvunit").c_str(), nullptr);
        m_weapon = Weapon(6001, WEAPON_KIND_MBT, "改造戦車");
        m_weapon.unitPicture = 20001;
    }

    /// A 32 × 32 picture on the magenta key with a square of @p colour at (4, 4)-(14, 14).
    void WritePicture(const char* name, wgpic::Colour colour)
    {
        wgpic::Image image(32, 32, wgpic::kMagenta);
        image.Fill(4, 4, 10, 10, colour);
        wgtest::WriteFileBytes(m_folder.Path() + "qvunit\\" + name, wgpic::Encode(image));
    }

    /// The icon drawn for no camp over a blue canvas: the pixels at (8, 8) and (20, 20).
    std::pair<COLORREF, COLORREF> Draw(bool transparent)
    {
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and a canvas
        // compatible with that would lose the colours.
        HBITMAP canvas = CreateCompatibleBitmap(screen, 40, 40);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(memory, canvas);
        RECT all = {0, 0, 40, 40};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(memory, &all, blue);
        DeleteObject(blue);
        {
            zkCDC dc;
            dc.AttachNoReset(memory);
            KVWCCustomColourEntry colours[kCustomColourCount] = {};
            DrawViewerUnitIcon(dc, 0, 0, -1, m_weapon, transparent, colours);
        }
        const std::pair<COLORREF, COLORREF> pixels = {GetPixel(memory, 8, 8),
                                                       GetPixel(memory, 20, 20)};
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(memory, old);
        DeleteObject(canvas);
        DeleteDC(memory);
        return pixels;
    }

    // Declared before the catalogue that uses its path, so it is destroyed after it.
    wgtest::TempDir m_folder;
    KVWCCatalogue m_catalogue;
    KVWCWeapon m_weapon;
};

TEST_F(UnitIconTest, AWeaponsOwnPictureIsDrawnByItsFirstNameElseItsSecond)
{
    const COLORREF blue = RGB(0, 0, 255);
    EXPECT_EQ(Draw(true), std::make_pair(blue, blue)) << "no picture: nothing drawn";
    // Picture colours are 0xRRGGBB while COLORREF keeps red in the low byte: 0xFF0000 below is
    // read back as RGB(255, 0, 0). This file stays when the next is written, so the third draw has
    // both names to choose from.
    WritePicture("emi20001_32.bmp", 0x00FF00);
    EXPECT_EQ(Draw(true), std::make_pair(RGB(0, 255, 0), blue)) << "the second name";
    WritePicture("tmi20001_32.bmp", 0xFF0000);
    EXPECT_EQ(Draw(true), std::make_pair(RGB(255, 0, 0), blue)) << "the first name wins";
    // Not transparent: the picture as it is, key colour and all.
    EXPECT_EQ(Draw(false), std::make_pair(RGB(255, 0, 0), RGB(255, 0, 255)));
}

} // namespace
