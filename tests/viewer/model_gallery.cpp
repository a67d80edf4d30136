/// @file
/// Not a test: renders every model of the weapon book at several angles and zooms into one
/// picture per row of records, for a person to look at.
///
///     model_gallery.exe <output folder> [first record] [count]
///
/// Each sheet "models_NNN.bmp" holds, per record, four views: the start view, a turn of 90
/// degrees, a view from above at the nearest zoom, and the start view a second later (the
/// animation's progress).
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/app.h"
#include "tests/viewer/bitmap_file.h"
#include "viewer/book_data.h"
#include "viewer/mesh_window.h"

namespace {

class Host : public zkCWindow {
public:
    Host() : zkCWindow("WG_MODEL_GALLERY", nullptr, 0)
    {
        m_style = WS_POPUP;
        m_x = m_y = 0;
        m_width = 400;
        m_height = 200;
        Create();
    }
};

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
    }
}

void RunGallery(zkCApp& app)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    char folder[MAX_PATH] = ".";
    if (argc > 1) {
        WideCharToMultiByte(CP_ACP, 0, argv[1], -1, folder, sizeof folder, nullptr, nullptr);
    }
    const int first = argc > 2 ? _wtoi(argv[2]) : 0;
    int count = argc > 3 ? _wtoi(argv[3]) : 1000;
    auto* book = new KVWWBBookData();
    app.SetMainObject(book);
    book->Load();
    Host host;
    app.SetMainWindow(&host);
    KVWWBMeshWindow view(&host, first, 0, 0);
    if (!view.IsReady()) {
        std::fprintf(stderr, "no device\n");
        return;
    }
    const int records = book->GetRecordCount();
    if (first + count > records) {
        count = records - first;
    }
    const int columns = 4, perSheet = 6;
    for (int sheet = 0; sheet * perSheet < count; ++sheet) {
        const int rows = std::min(perSheet, count - sheet * perSheet);
        std::vector<uint32_t> image(static_cast<size_t>(360 * columns) * 150 * rows, 0);
        for (int r = 0; r < rows; ++r) {
            const int record = first + sheet * perSheet + r;
            view.SetRecordIndex(record);
            view.ReloadModel();
            const KVWWBViewAngles views[4] = {{kThreeHalfPi, 0, 0},
                                              {kViewPi, 0, 0},
                                              {kThreeHalfPi + 0.5f, 0.6f, 0},
                                              {kThreeHalfPi, 0, 0}};
            const int zooms[4] = {0, 0, 10, 0};
            for (int c = 0; c < columns; ++c) {
                if (c == 3) {
                    Sleep(1000);
                }
                view.SetZoomStep(zooms[c]);
                view.SetAngles(views[c]);
                std::vector<uint32_t> frame;
                view.Lock();
                view.RenderFrame();
                view.RenderFrame();
                view.ReadFrame(frame);
                view.Unlock();
                Pump();
                for (int y = 0; y < 150 && !frame.empty(); ++y) {
                    for (int x = 0; x < 360; ++x) {
                        image[(static_cast<size_t>(r) * 150 + y) * 360 * columns + c * 360 + x] =
                            frame[y * 360 + x];
                    }
                }
            }
        }
        char name[64];
        std::snprintf(name, sizeof name, "\\models_%03d.bmp", first + sheet * perSheet);
        wgtest::WriteBitmapFile(std::string(folder) + name, 360 * columns, 150 * rows, image);
    }
    app.SetMainWindow(nullptr);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    return zkRunProgram(instance, previous, commandLine, showCommand, &RunGallery);
}
