// The viewer's windows under Wine on the test display (serial: every case draws with the
// software renderer at full frame rate): the book page, the 3D view on the
// device (the model drawn over its background, turned by drags, zoomed by the wheel, animated),
// a model file that cannot be read, and the fallback without a device. Pictures of what was
// shown are written to the program folder's "shots" folder for a person to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "data/master_ids.h"
#include "data/weapon.h"
#include "tests/support/message_box_recorder.h"
#include "tests/viewer/bitmap_file.h"
#include "viewer/book_data.h"
#include "viewer/book_window.h"
#include "viewer/main_window.h"
#include "viewer/mesh_window.h"
#include "viewer/select_dialog.h"
#include "viewer/version_dialog.h"
#include "viewer/skin_mesh.h"
#include "viewer/track_bar.h"
#include "viewer/view_paths.h"
#include "viewer/view_state.h"
#include "viewer/viewer_messages.h"
#include "windows/text_scroll_bar.h"

namespace {

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void WriteBmp(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels)
{
    CreateDirectoryA("shots", nullptr);
    EXPECT_TRUE(wgtest::WriteBitmapFile("shots\\" + name, width, height, pixels)) << name;
}

/// The window's client area as it is on the screen.
std::vector<uint32_t> CaptureClient(HWND window, int& width, int& height)
{
    RECT r;
    GetClientRect(window, &r);
    width = r.right, height = r.bottom;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits),
                                 static_cast<const uint32_t*>(bits) + width * height);
    for (uint32_t& p : pixels) {
        p |= 0xFF000000u; // GDI leaves the fourth byte 0, which readers take as transparent
    }
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF) ? 1 : 0;
    }
    return n;
}

class ViewerWindowsDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        m_book = new KVWWBBookData();
        g_app.SetMainObject(m_book);
        m_book->Load();
    }

    void TearDown() override
    {
        if (m_main != nullptr && IsWindow(m_main->GetHandle())) {
            m_main->CloseAll();
            Pump();
        }
        g_app.SetMainWindow(nullptr);
        g_app.DeleteMainObject();
        SetMeshDeviceDisabled(false);
    }

    void OpenViewer()
    {
        m_main = zkWindowNew<KVWWBMainWindow>();
        g_app.SetMainWindow(m_main);
        ASSERT_TRUE(m_main->Create());
        Pump();
        m_page = m_main->GetBookWindow();
        ASSERT_NE(m_page, nullptr);
        m_view = m_page->GetMeshWindow();
    }

    /// The first record whose weapon passes @p test.
    template <class Test> int FindRecord(Test test) const
    {
        for (int i = 0; i < m_book->GetRecordCount(); ++i) {
            if (test(m_book->GetRecordWeapon(i))) {
                return i;
            }
        }
        return -1;
    }

    void Show(int record)
    {
        m_page->SetRecordIndex(record);
        m_page->ShowRecord();
        Pump();
    }

    std::vector<uint32_t> Frame()
    {
        std::vector<uint32_t> pixels;
        m_view->Lock();
        m_view->RenderFrame();
        m_view->ReadFrame(pixels);
        m_view->Unlock();
        return pixels;
    }

    bool Visible(int id) const { return IsWindowVisible(GetDlgItem(m_page->GetHandle(), id)) != 0; }

    void Command(int id)
    {
        SendMessageA(m_page->GetHandle(), WM_COMMAND, id, 0);
        Pump();
    }

    KVWWBBookData* m_book = nullptr;
    KVWWBMainWindow* m_main = nullptr;
    KVWWBWeaponBookWindow* m_page = nullptr;
    KVWWBMeshWindow* m_view = nullptr;
};

TEST_F(ViewerWindowsDesktop, BookPagesThroughTheRecordsAndItsButtons)
{
    OpenViewer();
    RECT client;
    GetClientRect(m_main->GetHandle(), &client);
    EXPECT_EQ(client.right, 720);
    EXPECT_EQ(client.bottom, 660);
    EXPECT_FALSE(Visible(1000));
    EXPECT_TRUE(Visible(1001));
    Command(1001);
    EXPECT_EQ(m_page->GetRecordIndex(), 1);
    EXPECT_TRUE(Visible(1000));
    Show(m_book->GetRecordCount() - 1);
    EXPECT_FALSE(Visible(1001));
    Command(1001); // nothing beyond the last
    EXPECT_EQ(m_page->GetRecordIndex(), m_book->GetRecordCount() - 1);
    // The pack buttons are the weapon's packs.
    for (int record : {0, 20, 47}) {
        Show(record);
        const KVWCWeapon& weapon = m_book->GetRecordWeapon(record);
        for (int pack = 0; pack < 4; ++pack) {
            EXPECT_EQ(Visible(1005 + pack), weapon.HasPack(pack)) << record << " pack " << pack;
        }
        EXPECT_EQ(m_page->GetPack(), weapon.defaultPack);
    }
    Show(20);
    Command(1004);
    EXPECT_EQ(m_page->GetMiddleMode(), 1);
    Command(1013);
    EXPECT_TRUE(m_page->IsTextShown());
    if (m_page->GetLineCount() > 0) {
        EXPECT_TRUE(IsWindowVisible(m_page->GetScrollBar()->GetHandle()));
    }
    // Choosing a pack while the description shows brings back the armament table.
    Command(1005);
    EXPECT_FALSE(m_page->IsTextShown());
    EXPECT_FALSE(IsWindowVisible(m_page->GetScrollBar()->GetHandle()));
}

/// The page as the screen shows it, while no other window of the tests is there.
class ViewerPagesDesktop : public ViewerWindowsDesktop {
protected:
    void Capture(const std::string& name)
    {
        Pump();
        Sleep(100);
        Pump();
        int width = 0, height = 0;
        const std::vector<uint32_t> pixels = CaptureClient(m_page->GetHandle(), width, height);
        WriteBmp(name, width, height, pixels);
    }
};

TEST_F(ViewerPagesDesktop, PagesOfSeveralWeapons)
{
    OpenViewer();
    const int tank = FindRecord([](const KVWCWeapon& w) { return w.kind == WEAPON_KIND_MBT; });
    const int ship =
        FindRecord([](const KVWCWeapon& w) { return w.kind == WEAPON_KIND_BATTLESHIP; });
    const int carrier = FindRecord([](const KVWCWeapon& w) {
        return (w.flags & 0) == 0 && w.kind == WEAPON_KIND_TRANSPORT_PLANE;
    });
    Show(tank);
    Capture("book_page_tank.bmp");
    Command(1004);
    Capture("book_page_tank_move_costs.bmp");
    Command(1003);
    Show(ship);
    Command(1013);
    Capture("book_page_ship_description.bmp");
    Command(1013);
    Show(carrier);
    Capture("book_page_transport.bmp");
}

TEST_F(ViewerPagesDesktop, SelectionDialogFiltersSortsAndShowsTheChosenWeapon)
{
    OpenViewer();
    HWND main = m_main->GetHandle();
    SendMessageA(main, WM_COMMAND, IDM_VIEWER_SELECT, 0);
    KVWWBSelectDialog* dialog = m_main->GetSelectDialog();
    ASSERT_NE(dialog, nullptr);
    SendMessageA(main, WM_COMMAND, IDM_VIEWER_SELECT, 0);
    EXPECT_EQ(m_main->GetSelectDialog(), dialog); // still one
    Pump();
    HWND box = dialog->GetHandle();
    EXPECT_EQ(dialog->GetRecords().size(), static_cast<size_t>(m_book->GetRecordCount()));
    // By name, then the same button again: descending.
    SendMessageA(box, WM_COMMAND, 1003, 0);
    auto name = [&](size_t row) { return m_book->GetRecordWeapon(dialog->GetRecords()[row]).name; };
    for (size_t row = 1; row < dialog->GetRecords().size(); ++row) {
        EXPECT_LE(lstrcmpA(name(row - 1), name(row)), 0) << row << " " << wgtest::Utf8(name(row - 1)) << " / " << wgtest::Utf8(name(row));
    }
    SendMessageA(box, WM_COMMAND, 1003, 0);
    EXPECT_TRUE(dialog->IsDescending());
    EXPECT_GE(lstrcmpA(name(0), name(1)), 0);
    // A kind filter keeps the descending order.
    HWND combo = GetDlgItem(box, 1001);
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(1001, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    const int kind = static_cast<int>(SendMessageA(combo, CB_GETITEMDATA, 1, 0)) - 1;
    ASSERT_FALSE(dialog->GetRecords().empty());
    for (int32_t record : dialog->GetRecords()) {
        EXPECT_EQ(m_book->GetRecordWeapon(record).kind, kind);
    }
    EXPECT_TRUE(dialog->IsDescending());
    EXPECT_EQ(dialog->GetSelectedIndex(), -1);
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(1001, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    Pump();
    Sleep(100);
    Pump();
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = CaptureClient(box, width, height);
    WriteBmp("select_dialog.bmp", width, height, pixels);
    // A double click shows the row's weapon on the page.
    HWND list = GetDlgItem(box, 1000);
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(1000, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    Pump();
    EXPECT_EQ(m_page->GetRecordIndex(), dialog->GetRecords()[2]);
    // No row under the pointer: nothing chosen, nothing posted.
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(1000, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    // A right click closes it without changing the page.
    const int shown = m_page->GetRecordIndex();
    SendMessageA(box, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    Pump();
    EXPECT_EQ(m_main->GetSelectDialog(), nullptr);
    EXPECT_EQ(m_page->GetRecordIndex(), shown);
}

/// The version box found while it runs modally: its picture, then closed.
HWND s_versionBox = nullptr;
std::vector<uint32_t> s_versionPixels;
int s_versionWidth = 0, s_versionHeight = 0;

void CALLBACK CloseVersionBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    s_versionBox = FindWindowA(nullptr, "ﾊﾞｰｼﾞｮﾝ情報");
    if (s_versionBox == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    s_versionPixels = CaptureClient(s_versionBox, s_versionWidth, s_versionHeight);
    SendMessageA(s_versionBox, WM_COMMAND, 1003, 0);
}

TEST_F(ViewerPagesDesktop, VersionBoxShowsTheTitleAndEndsWithOk)
{
    OpenViewer();
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, CloseVersionBox);
    SendMessageA(m_main->GetHandle(), WM_COMMAND, IDM_VIEWER_VERSION, 0); // runs until closed
    KillTimer(nullptr, timer);
    ASSERT_NE(s_versionBox, nullptr);
    EXPECT_EQ(s_versionWidth, 338);
    EXPECT_EQ(s_versionHeight, 98);
    WriteBmp("version_box.bmp", s_versionWidth, s_versionHeight, s_versionPixels);
}

TEST_F(ViewerWindowsDesktop, ModelsAreDrawnOverTheBackgroundAndABadModelLeavesIt)
{
    OpenViewer();
    ASSERT_TRUE(m_view->IsReady()) << "no Direct3D device on the test display";
    EXPECT_TRUE(IsWindowVisible(m_page->GetTrackBar()->GetHandle()));
    const std::vector<uint32_t> model = Frame();
    ASSERT_EQ(model.size(), 360u * 150u);

    wgtest::MessageBoxRecorder boxes;
    const std::string bad = ViewerDataPath("broken_test_model.x", VIEWER_PATH_XFILE);
    {
        FILE* out = std::fopen(bad.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs("xof 0302txt 0032\nMesh M { 4000000; 1;2;3;; }", out);
        std::fclose(out);
    }
    std::string error;
    m_view->Lock();
    EXPECT_TRUE(FAILED(KVWWBSkinMesh::Instance().Load(bad.c_str(), error)));
    m_view->Unlock();
    DeleteFileA(bad.c_str());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(KVWWBSkinMesh::Instance().HasModel());
    const std::vector<uint32_t> empty = Frame();
    // The corners show the background picture (not the plain clear colour), the same with
    // and without a model; the model covers a good part of the middle.
    for (size_t corner : {size_t{0}, size_t{359}, size_t{360 * 149}, size_t{360 * 150 - 1}}) {
        EXPECT_EQ(model[corner] & 0xFFFFFF, empty[corner] & 0xFFFFFF);
        EXPECT_NE(empty[corner] & 0xFFFFFF, 0x506EBFu);
    }
    EXPECT_GT(Differences(model, empty), 2000);
    WriteBmp("view_without_model.bmp", 360, 150, empty);
}

TEST_F(ViewerWindowsDesktop, DragsTurnTheModelsAndTheWheelZooms)
{
    OpenViewer();
    ASSERT_TRUE(m_view->IsReady());
    HWND view = m_view->GetHandle();
    // A freely turning aircraft: the arcball.
    const int plane = FindRecord([](const KVWCWeapon& w) { return w.kind == WEAPON_KIND_FIGHTER; });
    ASSERT_GE(plane, 0);
    Show(plane);
    std::vector<uint32_t> before = Frame();
    WriteBmp("drag_plane_0.bmp", 360, 150, before);
    const POINT path[][2] = {
        {{180, 75}, {290, 40}}, {{180, 75}, {120, 130}}, {{100, 75}, {260, 75}}};
    int shot = 1;
    for (const auto& drag : path) {
        SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(drag[0].x, drag[0].y));
        for (int step = 1; step <= 8; ++step) {
            const int x = drag[0].x + (drag[1].x - drag[0].x) * step / 8;
            const int y = drag[0].y + (drag[1].y - drag[0].y) * step / 8;
            SendMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        }
        SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(drag[1].x, drag[1].y));
        const std::vector<uint32_t> after = Frame();
        EXPECT_GT(Differences(before, after), 300) << "drag " << shot;
        WriteBmp("drag_plane_" + std::to_string(shot++) + ".bmp", 360, 150, after);
        before = after;
    }
    // The wheel zooms in one step at a time, and the slider follows.
    for (int turn = 0; turn < 12; ++turn) {
        SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    }
    Pump();
    EXPECT_EQ(m_view->GetZoomStep(), 10);
    EXPECT_EQ(m_page->GetTrackBar()->GetPos(), 10);
    WriteBmp("drag_plane_zoom10.bmp", 360, 150, Frame());
    // A right click brings the start view back.
    SendMessageA(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    EXPECT_FLOAT_EQ(m_view->GetAngles().yaw, kThreeHalfPi);

    // A tank: turned by the angles and kept upright.
    const int tank = FindRecord([](const KVWCWeapon& w) { return w.kind == WEAPON_KIND_MBT; });
    ASSERT_GE(tank, 0);
    Show(tank);
    m_view->SetZoomStep(3);
    before = Frame();
    WriteBmp("drag_tank_0.bmp", 360, 150, before);
    SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 75));
    SendMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 75));
    SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(60, 75));
    EXPECT_NEAR(m_view->GetAngles().yaw, kThreeHalfPi + 1.4f, 1e-4f);
    SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 20));
    SendMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 140));
    SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(100, 140));
    const std::vector<uint32_t> turned = Frame();
    EXPECT_GT(Differences(before, turned), 300);
    WriteBmp("drag_tank_1.bmp", 360, 150, turned);
    KVWWBViewAngles limited = m_view->GetAngles();
    ApplyGroundLimits(limited);
    EXPECT_FLOAT_EQ(limited.pitch, m_view->GetAngles().pitch);
}

TEST_F(ViewerWindowsDesktop, ADragHeldPastTheViewsEdgeTurnsAGroundVehicleByItsPixelsOnly)
{
    OpenViewer();
    const int tank = FindRecord([](const KVWCWeapon& w) { return w.kind == WEAPON_KIND_MBT; });
    Show(tank);
    HWND view = m_view->GetHandle();
    auto at = [](int x, int y) {
        return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                          static_cast<WORD>(static_cast<short>(y)));
    };
    // With the capture the mouse goes on left of and above the view, where its words are
    // negative: 30 pixels to the left, then 85 up.
    SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, at(10, 75));
    SendMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, at(-20, 75));
    EXPECT_NEAR(m_view->GetAngles().yaw, kThreeHalfPi + 0.3f, 1e-4f);
    SendMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, at(-20, -10));
    SendMessageA(view, WM_LBUTTONUP, 0, at(-20, -10));
    Frame();
    // Seen from its left, the drag up rolls the tank toward the user, within its limits.
    const KVWWBViewAngles angles = m_view->GetAngles();
    EXPECT_NEAR(angles.yaw, kThreeHalfPi + 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(angles.pitch, 0.0f);
    EXPECT_NEAR(angles.roll, 0.85f, 1e-4f);
}

TEST_F(ViewerWindowsDesktop, TheZoomSliderStepsByClicksAndTellsTheView)
{
    OpenViewer();
    KVWWBTrackBar* slider = m_page->GetTrackBar();
    HWND track = slider->GetHandle();
    slider->SetPos(10, true);
    Pump();
    EXPECT_EQ(m_view->GetZoomStep(), 10);
    // Right of the thumb at the end: nothing changes, nothing is posted.
    SendMessageA(track, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(59, 10));
    SendMessageA(track, WM_LBUTTONUP, 0, MAKELPARAM(59, 10));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, m_page->GetHandle(), WMU_SCROLL_POS, WMU_SCROLL_POS, PM_NOREMOVE));
    EXPECT_EQ(slider->GetPos(), 10);
    // Left of it: one step down, which the view takes.
    SendMessageA(track, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 10));
    SendMessageA(track, WM_LBUTTONUP, 0, MAKELPARAM(2, 10));
    Pump();
    EXPECT_EQ(slider->GetPos(), 9);
    EXPECT_EQ(m_view->GetZoomStep(), 9);
}

TEST_F(ViewerWindowsDesktop, TheInfantrySquadIsDrawnInSeveralPalettes)
{
    OpenViewer();
    ASSERT_TRUE(m_view->IsReady());
    const int squad = FindRecord([](const KVWCWeapon& w) { return w.kind == WEAPON_KIND_INFANTRY; });
    ASSERT_GE(squad, 0);
    Show(squad);
    ASSERT_TRUE(KVWWBSkinMesh::Instance().HasModel());
    EXPECT_GT(KVWWBSkinMesh::Instance().GetModel()->largestBoneCount, kMaxPaletteSize);
    const std::vector<const KVWWBBlendedMesh*> meshes = KVWWBSkinMesh::Instance().GetBlendedMeshes();
    ASSERT_EQ(meshes.size(), 1u);
    // More bones than one palette holds: the faces of one material go into several palettes.
    std::vector<int> perMaterial(16, 0);
    for (const KVWWBBoneCombination& combination : meshes[0]->combinations) {
        EXPECT_LE(combination.boneIds.size(), kMaxPaletteSize);
        ++perMaterial[combination.attribute % 16];
    }
    EXPECT_GE(*std::max_element(perMaterial.begin(), perMaterial.end()), 2);
    EXPECT_EQ(meshes[0]->influences, 2u);
    m_view->SetZoomStep(2);
    WriteBmp("infantry.bmp", 360, 150, Frame());
}

TEST_F(ViewerWindowsDesktop, TheAnimationAdvancesBetweenFrames)
{
    OpenViewer();
    ASSERT_TRUE(m_view->IsReady());
    const int heli =
        FindRecord([](const KVWCWeapon& w) { return w.kind == WEAPON_KIND_ATTACK_HELI; });
    ASSERT_GE(heli, 0);
    Show(heli);
    m_view->SetZoomStep(4);
    const std::vector<uint32_t> first = Frame();
    Sleep(120);
    const std::vector<uint32_t> second = Frame();
    EXPECT_GT(Differences(first, second), 100);
    WriteBmp("animation_0.bmp", 360, 150, first);
    WriteBmp("animation_1.bmp", 360, 150, second);
}

TEST_F(ViewerWindowsDesktop, WithoutADeviceThePageShowsThePictureAndSaysWhy)
{
    SetMeshDeviceDisabled(true);
    wgtest::MessageBoxRecorder boxes;
    OpenViewer();
    Pump();
    EXPECT_FALSE(m_view->IsReady());
    EXPECT_FALSE(IsWindowVisible(m_view->GetHandle()));
    EXPECT_FALSE(IsWindowVisible(m_page->GetTrackBar()->GetHandle()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "デバイスの作成に失敗しました。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
}

TEST_F(ViewerWindowsDesktop, EveryBookModelLoads)
{
    // Host-side: each model of the book reads and binds; the models of the sample data are
    // the generator's, so a failure here is the generator's fault.
    for (int i = 0; i < m_book->GetRecordCount(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%03d.x", m_book->GetRecord(i).modelNumber);
        std::string text;
        FILE* in = std::fopen(ViewerDataPath(name, VIEWER_PATH_XFILE).c_str(), "rb");
        ASSERT_NE(in, nullptr) << name;
        char buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
            text.append(buffer, got);
        }
        std::fclose(in);
        KVWWBModel model;
        EXPECT_NO_THROW(model.Load(text)) << name;
        EXPECT_GT(model.radius, 0.5f) << name;
        // At the widest step the model, turned any way, stays within the view's width.
        const float distance = CameraDistance(0, m_book->GetRecord(i).modelSize, model.radius);
        EXPECT_GE(distance * std::sin(HalfViewWidthAngle()), model.radius) << name;
        const KVWCWeapon& weapon = m_book->GetRecordWeapon(i);
        if (std::strncmp(weapon.name, "民間", std::strlen("民間")) == 0) {
            EXPECT_EQ(model.FindFrame("Turret"), nullptr) << weapon.name << " carries no gun";
        }
    }
}

TEST_F(ViewerWindowsDesktop, EveryModelFitsTheViewAtTheWidestStep)
{
    OpenViewer();
    ASSERT_TRUE(m_view->IsReady()) << "no Direct3D device on the test display";
    m_view->SetZoomStep(0);
    std::string error;
    m_view->Lock();
    KVWWBSkinMesh::Instance().Load(ViewerDataPath("no_such_model.x", VIEWER_PATH_XFILE).c_str(),
                                   error);
    m_view->Unlock();
    const std::vector<uint32_t> empty = Frame();
    // A border of two pixels round the view shows only the background, in the view's first
    // pose, for every record.
    auto onBorder = [](size_t index) {
        const size_t x = index % 360, y = index / 360;
        return x < 2 || x >= 358 || y < 2 || y >= 148;
    };
    const char* const shots[][2] = {{"101", "fit_fighter.bmp"}, {"110", "fit_transport.bmp"},
                                    {"301", "fit_tank.bmp"},    {"401", "fit_battleship.bmp"},
                                    {"201", "fit_helicopter.bmp"}};
    for (int i = 0; i < m_book->GetRecordCount(); ++i) {
        Show(i);
        const std::vector<uint32_t> frame = Frame();
        int touched = 0;
        for (size_t p = 0; p < frame.size() && p < empty.size(); ++p) {
            touched += onBorder(p) && (frame[p] & 0xFFFFFF) != (empty[p] & 0xFFFFFF) ? 1 : 0;
        }
        const KVWCWeapon& weapon = m_book->GetRecordWeapon(i);
        EXPECT_EQ(touched, 0) << weapon.name;
        for (const auto& shot : shots) {
            if (std::to_string(weapon.id) == shot[0]) {
                WriteBmp(shot[1], 360, 150, frame);
            }
        }
    }
}

} // namespace
