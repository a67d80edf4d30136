/// @file
/// The 3D view window and its render thread.
#include "framework/error.h"
#include "viewer/mesh_window.h"

#include <mmsystem.h>

#include <cstdio>
#include <string>

#include "framework/message_box.h"
#include "viewer/book_data.h"
#include "viewer/camera.h"
#include "viewer/skin_mesh.h"
#include "viewer/view_paths.h"
#include "viewer/viewer_messages.h"

namespace {

// Shared by the constructor's first frame and RenderFrame, so both clear to the same colour.
constexpr D3DCOLOR kBackground = 0xFF506EBF;

/// The mouse position of a message, signed: with the capture a drag goes on left of or above
/// the view, where the words are negative.
int MouseX(LPARAM lParam)
{
    // A position 5 pixels left of the view arrives as the word 65531; the cast to short makes it
    // -5 again.
    return static_cast<short>(LOWORD(lParam));
}

int MouseY(LPARAM lParam)
{
    return static_cast<short>(HIWORD(lParam));
}
// Read only in CreateDevice, so a change affects views built afterwards and not one that already
// has its device.
bool s_deviceDisabled = false;

DWORD SystemMilliseconds()
{
    // Callers use only the difference of two readings, and unsigned subtraction keeps that right
    // even when the counter wraps.
    MMTIME time = {};
    time.wType = TIME_MS;
    timeGetSystemTime(&time, sizeof time);
    return time.u.ms;
}

std::string ModelPath(int record)
{
    const KVWWBBookData* book = KVWWBBookData::Get();
    char name[32];
    // Model number 7 gives "007.x". Without a book the name is "000.x".
    std::snprintf(name, sizeof name, "%03d.x",
                  book != nullptr ? book->GetRecord(record).modelNumber : 0);
    return ViewerDataPath(name, VIEWER_PATH_XFILE);
}

} // namespace

void SetMeshDeviceDisabled(bool disabled)
{
    s_deviceDisabled = disabled;
}

KVWWBRenderThread::KVWWBRenderThread(KVWWBMeshWindow* view) : m_view(view)
{
    InitializeCriticalSection(&m_lock);
}

KVWWBRenderThread::~KVWWBRenderThread()
{
    DeleteCriticalSection(&m_lock);
}

namespace {

/// Handles the messages other threads sent to this thread's windows, waiting at most
/// @p milliseconds for one.
void HandleSentMessages(DWORD milliseconds)
{
    // With no handles to wait for, this returns when a sent message arrives or the time is up,
    // whichever is first.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_SENDMESSAGE);
    MSG msg;
    // PeekMessageA delivers pending sent messages as a side effect. The flags keep it to those and
    // remove nothing, so posted input stays queued for the normal message loop.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

} // namespace

void KVWWBRenderThread::LockFromWindowThread()
{
    // Entering the section outright could deadlock: the render thread may hold it while its call
    // waits for this thread to answer a message. Window procedures can therefore run here before
    // the lock is held, so callers must not leave state half changed across this call.
    while (!TryEnterCriticalSection(&m_lock)) {
        HandleSentMessages(1);
    }
}

void KVWWBRenderThread::StopFromWindowThread()
{
    // Reached from both WM_DESTROY and the destructor, so it has to work again on a thread that
    // has already ended.
    while (!Wait(5)) {
        HandleSentMessages(0);
    }
}

void KVWWBRenderThread::Run()
{
    DWORD previous = SystemMilliseconds();
    while (!IsStopRequested()) {
        Lock();
        if (m_view->IsReady()) {
            m_view->RenderFrame();
            ++m_frames;
        }
        const DWORD now = SystemMilliseconds();
        // The span runs from one pass's reading to the next, so it covers the previous Sleep as
        // well as the drawing.
        const DWORD wait = FrameWait(now - previous);
        previous = now;
        Unlock();
        if (m_view->IsReady()) {
            // The window's own thread paints the new frame.
            InvalidateRect(m_view->GetHandle(), nullptr, FALSE);
        }
        // Sleeping outside the lock gives the window thread its chance to enter, for example to
        // load another model.
        Sleep(wait);
    }
}

KVWWBMeshWindow::KVWWBMeshWindow(zkCWindow* book, int recordIndex, int x, int y)
    : zkCWindow("KVWWB_MESH_CNAME", book, 0), m_book(book), m_record(recordIndex)
{
    // Must precede Create and ShowWindow: a WM_PAINT they cause enters this section in PaintFrame.
    InitializeCriticalSection(&m_frameLock);
    m_style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    m_x = x, m_y = y, m_width = 360, m_height = 150;
    m_text = "";
    Create();
    // The camera is shared by successive views, so the rotation left by the last one is dropped
    // here.
    KVWWBCamera::Instance().Reset();
    if (!CreateDevice()) {
        // Posted, so that the main window's message box opens from its message loop and does not
        // hold up this constructor.
        PostMessageA(g_app.GetMainWindowHandle(), WMU_DEVICE_FAILED, 0, 0);
        m_ready = false;
    } else {
        InitScene();
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        m_device->BeginScene();
        // This first frame needs no render lock because the thread does not exist yet.
        UpdateFrame();
        m_device->EndScene();
        if (FAILED(m_device->Present(nullptr, nullptr, nullptr, nullptr))) {
            m_device->Reset(&m_present);
        }
        m_ready = true;
    }
    ShowWindow(m_hwnd, m_ready ? SW_SHOW : SW_HIDE);
    UpdateWindow(m_hwnd);
    // Started last, when all that Run uses is set up. It is made even without a device, because
    // Lock and Unlock use m_thread unchecked; Run then draws nothing.
    m_thread = new KVWWBRenderThread(this);
    m_thread->Start();
}

KVWWBMeshWindow::~KVWWBMeshWindow()
{
    if (m_thread != nullptr) {
        // The thread must end before anything below is freed, as its frames use the mesh, the
        // device and the frame lock.
        m_thread->StopFromWindowThread();
        delete m_thread;
    }
    // The model's resources were made with the device, so they go before it; the device in turn
    // goes before the Direct3D object and the window it presents to.
    KVWWBSkinMesh::Instance().Cleanup();
    if (m_device != nullptr) {
        m_device->Release();
    }
    if (m_d3d != nullptr) {
        m_d3d->Release();
    }
    if (m_surface != nullptr) {
        DestroyWindow(m_surface);
    }
    DeleteCriticalSection(&m_frameLock);
    // Windows wants each successful timeBeginPeriod matched by one timeEndPeriod with the same
    // value, so a failed request is not undone.
    if (m_timerPeriod) {
        timeEndPeriod(10);
    }
}

bool KVWWBMeshWindow::CreateDevice()
{
    if (s_deviceDisabled) {
        return false;
    }
    WNDCLASSA surfaceClass = {};
    surfaceClass.lpfnWndProc = DefWindowProcA;
    surfaceClass.hInstance = g_app.GetInstance();
    surfaceClass.lpszClassName = "KVWWB_MESH_SURFACE_CNAME";
    // The result is not checked: for a second view the class is already registered, the call
    // fails, and the window below uses the earlier registration.
    RegisterClassA(&surfaceClass);
    m_surface = CreateWindowExA(WS_EX_TOOLWINDOW, surfaceClass.lpszClassName, "", WS_POPUP, 0, 0,
                                360, 150, nullptr, nullptr, g_app.GetInstance(), nullptr);
    if (m_surface == nullptr) {
        return false;
    }
    m_d3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (m_d3d == nullptr) {
        return false;
    }
    D3DDISPLAYMODE mode;
    if (FAILED(m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) {
        return false;
    }
    D3DCAPS8 caps = {};
    // The structure starts zeroed, so if the query fails the shader version reads as 0 and
    // hardware vertex processing is skipped.
    m_d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps);
    m_present = {};
    m_present.BackBufferFormat = mode.Format;
    m_present.BackBufferCount = 1;
    m_present.Windowed = TRUE;
    // The copy effect leaves the back buffer intact after Present. ReadFrame relies on that, since
    // RenderFrame calls it after presenting.
    m_present.SwapEffect = D3DSWAPEFFECT_COPY;
    m_present.hDeviceWindow = m_surface;
    m_present.BackBufferWidth = 360;
    m_present.BackBufferHeight = 150;
    m_present.EnableAutoDepthStencil = TRUE;
    m_present.AutoDepthStencilFormat = D3DFMT_D16;
    const DWORD flags[3] = {D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DCREATE_MIXED_VERTEXPROCESSING,
                            D3DCREATE_SOFTWARE_VERTEXPROCESSING};
    // Tries hardware, mixed, then software vertex processing and keeps the first that works; the
    // hardware mode is tried only with vertex shader 1.1 or better. The multithreaded flag is
    // needed because the window thread creates the device and the render thread draws with it.
    for (int i = 0; i < 3; ++i) {
        if (i == 0 && caps.VertexShaderVersion < D3DVS_VERSION(1, 1)) {
            continue;
        }
        if (SUCCEEDED(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_surface,
                                          flags[i] | D3DCREATE_MULTITHREADED, &m_present,
                                          &m_device))) {
            return true;
        }
        m_device = nullptr;
    }
    return false;
}

void KVWWBMeshWindow::InitScene()
{
    TIMECAPS timeCaps;
    timeGetDevCaps(&timeCaps, sizeof timeCaps);
    m_timerPeriod = timeBeginPeriod(10) == TIMERR_NOERROR;
    const DWORD start = timeGetTime();
    D3DCAPS8 caps = {};
    m_device->GetDeviceCaps(&caps);
    KVWWBSkinMesh& mesh = KVWWBSkinMesh::Instance();
    mesh.Init(start, m_device, caps);
    // The mesh object is shared and may already hold a model, in which case nothing is loaded
    // here.
    if (!mesh.HasModel()) {
        LoadModel();
    }
    KVWWBCamera::Instance().SetWindow(360, 150, 0.85f);
    // Has to follow the load, because the radius comes from the loaded model.
    KVWWBCamera::Instance().SetRadius(mesh.GetRadius());
    m_device->SetRenderState(D3DRS_ZENABLE, TRUE);
    m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
}

void KVWWBMeshWindow::LoadModel()
{
    const KVWWBBookData* book = KVWWBBookData::Get();
    if (book != nullptr) {
        m_modelSize = book->GetRecord(m_record).modelSize;
    }
    const std::string path = ModelPath(m_record);
    std::string error;
    if (FAILED(KVWWBSkinMesh::Instance().Load(path.c_str(), error)) && !error.empty()) {
        // Only the file name is shown. If there is no backslash, npos + 1 wraps to 0 and the whole
        // path is used.
        const size_t slash = path.find_last_of('\\');
        const std::string text =
            "モデル " + path.substr(slash + 1) + " を読み込めません。\n" + error;
        zkMessageBox(g_app.GetMainWindowHandle(), text.c_str(), "警告", MB_OK | MB_ICONWARNING);
    }
}

void KVWWBMeshWindow::ReloadModel()
{
    // Keeps the render thread from drawing while the model is being replaced.
    Lock();
    if (m_ready) {
        LoadModel();
        m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
        KVWWBCamera::Instance().SetWindow(360, 150, 0.85f);
        KVWWBCamera::Instance().SetRadius(KVWWBSkinMesh::Instance().GetRadius());
    }
    const KVWWBBookData* book = KVWWBBookData::Get();
    // LoadModel sets the size too, but is skipped without a device; this keeps the size in step
    // with the record in both cases.
    if (book != nullptr) {
        m_modelSize = book->GetRecord(m_record).modelSize;
    }
    Unlock();
    // This paint shows the last captured frame; the new model appears once the render thread has
    // drawn it.
    InvalidateRect(m_hwnd, nullptr, FALSE);
    UpdateWindow(m_hwnd);
}

bool KVWWBMeshWindow::IsGround() const
{
    const KVWWBBookData* book = KVWWBBookData::Get();
    return book != nullptr && book->IsGroundWeapon(m_record);
}

void KVWWBMeshWindow::RenderFrame()
{
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
    m_device->BeginScene();
    UpdateFrame();
    m_device->EndScene();
    if (FAILED(m_device->Present(nullptr, nullptr, nullptr, nullptr))) {
        m_device->Reset(&m_present);
    }
    std::vector<uint32_t> pixels;
    // The slow read-back fills a local buffer, and the lock covers only the swap, so painting
    // hardly waits. If reading fails, the previous frame stays.
    if (ReadFrame(pixels)) {
        EnterCriticalSection(&m_frameLock);
        m_frame.swap(pixels);
        LeaveCriticalSection(&m_frameLock);
    }
}

void KVWWBMeshWindow::PaintFrame(HDC dc)
{
    EnterCriticalSection(&m_frameLock);
    const std::vector<uint32_t> frame = m_frame;
    LeaveCriticalSection(&m_frameLock);
    // Until the render thread delivers a frame the buffer is empty and nothing is painted. The
    // check also keeps SetDIBitsToDevice from reading past the end.
    if (frame.size() != 360u * 150u) {
        return;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 360;
    // A negative height marks the bitmap as top-down, matching the row order ReadFrame produces.
    info.bmiHeader.biHeight = -150;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    SetDIBitsToDevice(dc, 0, 0, 360, 150, 0, 0, 0, 150, frame.data(), &info, DIB_RGB_COLORS);
}

bool KVWWBMeshWindow::ReadFrame(std::vector<uint32_t>& pixels)
{
    if (m_device == nullptr) {
        return false;
    }
    IDirect3DSurface8* back = nullptr;
    if (FAILED(m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) {
        return false;
    }
    D3DSURFACE_DESC desc;
    back->GetDesc(&desc);
    IDirect3DSurface8* copy = nullptr;
    bool ok = false;
    // The back buffer was not created lockable, so it is copied to an image surface that is.
    // CopyRects does not convert, hence the same format.
    if (SUCCEEDED(m_device->CreateImageSurface(desc.Width, desc.Height, desc.Format, &copy))) {
        D3DLOCKED_RECT locked;
        if (SUCCEEDED(m_device->CopyRects(back, nullptr, 0, copy, nullptr)) &&
            SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            pixels.assign(static_cast<size_t>(desc.Width) * desc.Height, 0);
            for (UINT y = 0; y < desc.Height; ++y) {
                // Rows are stepped by Pitch, which may be larger than the pixels of a row need.
                const BYTE* row = static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch;
                for (UINT x = 0; x < desc.Width; ++x) {
                    uint32_t p = 0;
                    if (desc.Format == D3DFMT_R5G6B5) {
                        const uint16_t v = reinterpret_cast<const uint16_t*>(row)[x];
                        // Each channel is moved to the top of its byte and the low bits stay 0:
                        // 0xF800 becomes 0xFFF80000, and full white 0xFFFF becomes 0xFFF8FCF8.
                        p = 0xFF000000u | ((v >> 11) & 31) << 19 | ((v >> 5) & 63) << 10 |
                            (v & 31) << 3;
                    } else {
                        p = 0xFF000000u | (reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF);
                    }
                    pixels[static_cast<size_t>(y) * desc.Width + x] = p;
                }
            }
            copy->UnlockRect();
            ok = true;
        }
        copy->Release();
    }
    back->Release();
    return ok;
}

void KVWWBMeshWindow::UpdateFrame()
{
    KVWWBSkinMesh& mesh = KVWWBSkinMesh::Instance();
    const DWORD now = timeGetTime();
    const float r = mesh.GetRadius();
    // Lowers the model by a quarter of its radius: a radius of 8 gives -2.
    const KVWWBMatrix offset = MatrixTranslation(0, -r / 4, 0);
    KVWWBMatrix rotation;
    KVWWBCamera& camera = KVWWBCamera::Instance();
    if (!IsGround()) {
        // m_reset starts true, so the first frame seeds the camera from m_angles. After that the
        // camera holds the rotation and m_angles is not read for a freely turning model until the
        // next reset.
        if (m_reset) {
            rotation = MatrixRotationYawPitchRoll(m_angles.yaw, m_angles.pitch, m_angles.roll);
            camera.SetRotationMatrix(rotation);
            m_reset = false;
        } else {
            rotation = camera.GetRotationMatrix();
        }
    } else {
        ApplyGroundLimits(m_angles);
        rotation = MatrixRotationYawPitchRoll(m_angles.yaw, m_angles.pitch, m_angles.roll);
    }
    const KVWWBMatrix view = MatrixTranslation(0, 0, CameraDistance(m_zoomStep, m_modelSize, r));
    mesh.SetAnimationTime(now);
    mesh.SetMatrices(rotation, offset, view);
    mesh.Draw();
}

int KVWWBMeshWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_MOUSEMOVE: {
        // Wheel messages go to the window with the focus, so moving the mouse over the view is
        // enough to make zooming work.
        if (GetFocus() != m_hwnd) {
            SetFocus(m_hwnd);
        }
        const int x = MouseX(msg->lParam), y = MouseY(msg->lParam);
        if (!IsGround()) {
            KVWWBCamera::Instance().HandleMouse(m_hwnd, msg->message, msg->wParam, msg->lParam);
        } else if ((msg->wParam & MK_LBUTTON) != 0) {
            // The first move of a drag only records its position; turning by the distance from an
            // old point would make the vehicle jump. From the next move on, going from x 100 to
            // 110 turns it by 10.
            if (m_groundDrag) {
                DragGroundVehicle(m_angles, x - m_lastX, y - m_lastY);
            }
            m_groundDrag = true;
        } else {
            m_groundDrag = false;
        }
        m_lastX = x, m_lastY = y;
        return 1;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (IsGround()) {
            if (msg->message == WM_LBUTTONDOWN) {
                m_lastX = MouseX(msg->lParam), m_lastY = MouseY(msg->lParam);
                m_groundDrag = true;
                // With the capture, moves and the button's release still arrive when the mouse is
                // outside the view.
                SetCapture(m_hwnd);
            } else {
                m_groundDrag = false;
                ReleaseCapture();
            }
        } else {
            KVWWBCamera::Instance().HandleMouse(m_hwnd, msg->message, msg->wParam, msg->lParam);
        }
        return 1;
    case WM_RBUTTONDOWN:
        m_angles = KVWWBViewAngles();
        if (!IsGround()) {
            // A ground vehicle reads m_angles on each frame, while a free model needs this flag to
            // have its rotation rebuilt.
            m_reset = true;
            KVWWBCamera::Instance().Reset();
        }
        return 1;
    case WM_MOUSEWHEEL: {
        // The high word is signed: a notch towards the user arrives as 0xFF88, which is -120.
        const int delta = static_cast<short>(HIWORD(msg->wParam));
        const int step = WheelZoomStep(m_zoomStep, delta);
        if (step != m_zoomStep) {
            m_zoomStep = step;
            // Sent only when the step really changes. SetZoomStep does not post it, so a step set
            // from outside causes no echo.
            PostMessageA(m_book->GetHandle(), WMU_ZOOM_STEP_CHANGED, 0, 0);
        }
        return 1;
    }
    case WM_DESTROY:
        // No frame may be drawn into a window that is going.
        if (m_thread != nullptr) {
            m_thread->StopFromWindowThread();
        }
        return 0;
    case WM_TIMER:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also validates the area; without it Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(m_hwnd, &paint);
        PaintFrame(dc);
        EndPaint(m_hwnd, &paint);
        return 1;
    }
    case WM_ERASEBKGND:
        // The frame covers the whole view, so erasing first would only flicker. Without a device
        // the erase is left to the default handling.
        if (m_ready) {
            msg->result = 1;
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}
