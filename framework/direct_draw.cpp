/// @file
/// DirectDraw manager.
#include "framework/direct_draw.h"

#include <algorithm>
#include <cstring>

#include "framework/error.h"
#include "framework/flink.h"
#include "framework/window.h"

namespace {

// DirectDraw accepts the exclusive flag just together with the full-screen one, and the flipping
// primary surface of CreateDirectDrawScreen needs this level.
const DWORD kFullScreenLevel = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWREBOOT;
// Table entry for an id without a surface. Slots are 16 bits wide, so RebuildIdTable enters just
// indices below this value.
const uint16_t kNoSlot = 0xFFFF;

// Clearing the pointer makes a second call harmless, which the destructors and the error paths
// rely on.
template <class T> void ReleaseInterface(T*& object)
{
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

// Errors travel as pointers to heap objects, so handlers catch by pointer, and one that drops the
// error silently has to delete it, as CreateScreen does.
[[noreturn]] void ThrowDirectDraw(int32_t code)
{
    throw new zkCDirectDrawError(code);
}

// An object made by CoCreateInstance has to be initialised before use, so both steps happen here.
// On failure after creation the object is released and the caller's pointer is null again.
HRESULT CreateWithCom(IDirectDraw7** object, bool emulation)
{
    auto create = [object]() {
        return CoCreateInstance(CLSID_DirectDraw, nullptr, CLSCTX_ALL, IID_IDirectDraw7,
                                reinterpret_cast<void**>(object));
    };
    HRESULT result = create();
    if (FAILED(result)) {
        return result;
    }
    result = (*object)->Initialize(emulation ? reinterpret_cast<GUID*>(DDCREATE_EMULATIONONLY)
                                             : nullptr);
    if (result == DDERR_GENERIC && emulation) {
        // No software emulation here: the default display driver.
        ReleaseInterface(*object);
        result = create();
        if (SUCCEEDED(result)) {
            result = (*object)->Initialize(nullptr);
        }
    }
    if (FAILED(result)) {
        ReleaseInterface(*object);
    }
    return result;
}

// One factory for all managers; Init calls it, and SetFactory swaps it.
zkCDirectDraw::Factory s_factory = &CreateWithCom;

/// Restores one surface, asking again while it is still drawing; false when it fails.
bool RestoreRepeated(IDirectDrawSurface7* surface)
{
    if (surface == nullptr) {
        return true;
    }
    // Pauses a millisecond between attempts. An answer other than "still drawing" ends the loop at
    // once, whether it is success or failure.
    for (int attempt = 0; attempt < kMaxStillDrawingRetries; ++attempt) {
        const HRESULT result = surface->Restore();
        if (result != DDERR_WASSTILLDRAWING) {
            return SUCCEEDED(result);
        }
        Sleep(1);
    }
    return false;
}

} // namespace

// Shared by all managers: the latest constructor sets it, and Init, CreateDirectDrawScreen and
// ReleaseAll read it.
int zkCDirectDraw::s_fullScreen = 0;

// One output. In DirectDraw mode primary and back are set, with a clipper when windowed; in GDI
// mode gdiBack alone takes their place. The object owns its interfaces and bitmap but not the
// window.
struct zkCDirectDraw::Screen {
    zkCWindow* window = nullptr;
    IDirectDrawSurface7* primary = nullptr;
    IDirectDrawSurface7* back = nullptr;
    IDirectDrawClipper* clipper = nullptr;
    int width = 0;
    int height = 0;
    uint32_t value = 0;                 ///< stored for the owner
    std::unique_ptr<zkCBitmap> gdiBack; ///< the back buffer in GDI mode
    RECT view = {0, 0, 0, 0};           ///< screen coordinates (DirectDraw), client ones (GDI)

    ~Screen()
    {
        // The clipper is detached from the primary surface before either goes. The full-screen
        // back buffer came from GetAttachedSurface, which adds a reference, so it is released here
        // like a surface created separately.
        if (primary != nullptr && clipper != nullptr) {
            primary->SetClipper(nullptr);
        }
        ReleaseInterface(clipper);
        ReleaseInterface(back);
        ReleaseInterface(primary);
    }
    HWND Window() const { return window != nullptr ? window->GetHandle() : nullptr; }
};

// An off-screen picture held as a DirectDraw surface or as a bitmap, depending on the mode it was
// made in. Path, archive index and factory are kept so that RestoreSurface can load the picture
// again after the surface memory was lost.
struct zkCDirectDraw::Surface {
    std::string path;                  ///< the picture's file; empty for a blank surface
    int flinkIndex = -1;               ///< -1: the path is a BMP file
    IDirectDrawSurface7* dd = nullptr; ///< null in GDI mode
    std::unique_ptr<zkCBitmap> bitmap; ///< the picture in GDI mode
    int id = 0;
    int width = 0;
    int height = 0;
    uint32_t value = 0;       ///< stored for the owner
    COLORREF key = kNoColour; ///< used when keyed
    uint32_t keyPixel = 0;    ///< the key as a pixel value of the surface
    int kind = 1;             ///< 1 plain, 2 keyed
    bool hasFactory = false;
    zkBitmapFactory factory = {nullptr, 0, 0};
    // There is one slot per surface, so a GDI context from GetSurfaceDC has to be given back
    // before the next one is taken for the same surface.
    HGDIOBJ heldBefore = nullptr; ///< what a taken GDI context held

    ~Surface() { ReleaseInterface(dd); }
};

// Repeats a DirectDraw call until it succeeds. Returns false when the operation is dropped:
// surface busy, lost too often, or still drawing too long. Other failures are thrown. The call may
// run many times, so it must be repeatable, and an error thrown by restore passes through to the
// caller.
bool zkDirectDrawRetry(const std::function<HRESULT()>& call, const std::function<void()>& restore)
{
    int drawing = 0;
    int lost = 0;
    for (;;) {
        const HRESULT result = call();
        if (SUCCEEDED(result)) {
            return true;
        }
        // Busy is not retried, as the surface stays busy until its holder lets go. GetScreenDC and
        // GetSurfaceDC use this code to turn a refused context into a plain false.
        if (result == DDERR_SURFACEBUSY) {
            return false;
        }
        if (result == DDERR_SURFACELOST) {
            // A surface that stays lost after its restore (exclusive mode held elsewhere)
            // drops the operation instead of looping for ever.
            if (++lost > kMaxLostRetries) {
                return false;
            }
            restore();
            continue;
        }
        if (result == DDERR_WASSTILLDRAWING) {
            if (++drawing > kMaxStillDrawingRetries) {
                return false;
            }
            // The first ten retries follow at once, for a blit about to finish; from the eleventh
            // on each one gives up a millisecond of processor time.
            if (drawing > 10) {
                Sleep(1);
            }
            continue;
        }
        ThrowDirectDraw(DD_ERROR_CALL);
    }
}

// Finds the pixel value a colour has on this surface by letting GDI write it to the top left pixel
// and reading the memory back. The pixel's former colour is put back afterwards. Returns
// CLR_INVALID when the surface cannot be locked.
uint32_t SurfaceColorMatch(IDirectDrawSurface7* surface, COLORREF colour)
{
    COLORREF previous = CLR_INVALID;
    HDC dc = nullptr;
    if (colour != CLR_INVALID && SUCCEEDED(surface->GetDC(&dc))) {
        previous = GetPixel(dc, 0, 0);
        SetPixel(dc, 0, 0, colour);
        // The context has to be released before the lock below, because DirectDraw refuses to lock
        // a surface whose context is out.
        surface->ReleaseDC(dc);
    }
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    HRESULT locked = DDERR_WASSTILLDRAWING;
    for (int attempt = 0; attempt < kMaxStillDrawingRetries && locked == DDERR_WASSTILLDRAWING;
         ++attempt) {
        locked = surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr);
    }
    uint32_t value = CLR_INVALID;
    if (SUCCEEDED(locked)) {
        const DDPIXELFORMAT& format = desc.ddpfPixelFormat;
        // Only the first pixel's bytes: a narrow surface may hold fewer than four.
        uint32_t bytes = format.dwRGBBitCount / 8;
        // Limits the count to 1 to 4 bytes: 16 bits give 2, 32 bits give 4, and a 4-bit format,
        // whose division gives 0, reads 1.
        bytes = bytes == 0 ? 1 : bytes > 4 ? 4 : bytes;
        const auto* pixel = static_cast<const uint8_t*>(desc.lpSurface);
        uint32_t word = 0;
        for (uint32_t i = 0; i < bytes; ++i) {
            // The low byte comes first: bytes 1F F8 of a 16-bit pixel become 0xF81F.
            word |= static_cast<uint32_t>(pixel[i]) << (8 * i);
        }
        // Drops bits that belong to no colour channel, such as the top byte of a 32-bit pixel,
        // which would otherwise spoil the comparison with the key.
        value = word & (format.dwRBitMask | format.dwGBitMask | format.dwBBitMask);
        surface->Unlock(nullptr);
    }
    if (previous != CLR_INVALID && SUCCEEDED(surface->GetDC(&dc))) {
        SetPixel(dc, 0, 0, previous);
        surface->ReleaseDC(dc);
    }
    return value;
}

// Stretches a part of the bitmap over the whole surface, whatever the two sizes are. A width or
// height of 0 stands for that of the bitmap. Throws when the surface gives no context.
void CopyBitmapToSurface(IDirectDrawSurface7* surface, const zkCBitmap& bitmap, int x, int y,
                         int width, int height)
{
    // A lost surface gives no context, so its memory is claimed back first; the copy below then
    // fills it.
    if (surface->IsLost() == DDERR_SURFACELOST) {
        surface->Restore();
    }
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    bitmap.GetSize(bitmapWidth, bitmapHeight);
    width = width != 0 ? width : bitmapWidth;
    height = height != 0 ? height : bitmapHeight;
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    surface->GetSurfaceDesc(&desc);
    HDC dc = nullptr;
    if (FAILED(surface->GetDC(&dc))) {
        ThrowDirectDraw(DD_ERROR_SURFACE_DC);
    }
    {
        // The block ends the memory context, and with it the bitmap's selection, before the
        // surface context it was made from is released.
        zkCMemoryDC memory(dc);
        memory.Select(bitmap.GetHandle());
        StretchBlt(dc, 0, 0, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight),
                   memory.GetHandle(), x, y, width, height, SRCCOPY);
    }
    surface->ReleaseDC(dc);
}

// Prepares COM and DirectDraw but makes no screen; CreateScreen has to follow before anything can
// be drawn. A missing DirectDraw object is reported and tolerated, while other DirectDraw errors
// leave the constructor.
zkCDirectDraw::zkCDirectDraw(zkCWindow* window, int fullScreen, int emulation)
    : m_emulation(emulation), m_window(window)
{
    // Set before Init, which picks the cooperative level by it.
    s_fullScreen = fullScreen;
    // Each successful CoInitialize, even on a thread that already had COM, needs its own
    // CoUninitialize, while a failed one must have none. The flag keeps that pairing.
    m_comStarted = SUCCEEDED(CoInitialize(nullptr));
    try {
        Init(window);
    } catch (zkCDirectDrawError* error) {
        if (error->GetCode() != DD_ERROR_CREATE) {
            // The destructor does not run for an object whose constructor throws, so the clean-up
            // is done by hand.
            ReleaseAll();
            if (m_comStarted) {
                CoUninitialize();
            }
            throw;
        }
        // Without a DirectDraw object every screen is a GDI one; the user learns why.
        zkReportError(error, window != nullptr ? window->GetHandle() : nullptr);
    }
}

zkCDirectDraw::~zkCDirectDraw()
{
    // The interfaces have to be released while COM is still running on this thread.
    ReleaseAll();
    m_idTable.clear();
    if (m_comStarted) {
        CoUninitialize();
    }
}

// A null factory brings back the built-in one. The former factory is returned so that a caller can
// reinstate it; managers that already exist keep their DirectDraw object.
zkCDirectDraw::Factory zkCDirectDraw::SetFactory(Factory factory)
{
    Factory previous = s_factory;
    s_factory = factory != nullptr ? factory : &CreateWithCom;
    return previous;
}

void zkCDirectDraw::Init(zkCWindow* window)
{
    m_window = window;
    if (FAILED(s_factory(&m_directDraw, m_emulation != 0)) || m_directDraw == nullptr) {
        // On both failures here m_directDraw ends up null, which is what the other methods test to
        // choose GDI.
        m_directDraw = nullptr;
        ThrowDirectDraw(DD_ERROR_CREATE);
    }
    HWND hwnd = window != nullptr ? window->GetHandle() : nullptr;
    if (FAILED(m_directDraw->SetCooperativeLevel(hwnd,
                                                 s_fullScreen ? kFullScreenLevel : DDSCL_NORMAL))) {
        ReleaseInterface(m_directDraw);
        ThrowDirectDraw(DD_ERROR_COOPERATIVE_LEVEL);
    }
}

// Returns the manager to the state without DirectDraw, screens or surfaces. It can run again on an
// empty manager, as it does when the destructor follows a fallback to GDI.
void zkCDirectDraw::ReleaseAll()
{
    // The batch list holds bare surface pointers, so the locks are given up before the surfaces
    // are released.
    EndBatch();
    m_surfaces.clear();
    HWND hwnd = nullptr;
    if (!m_screens.empty()) {
        // The window is read before the screens are cleared, because the change of level below
        // still needs it.
        hwnd = m_screens.front()->Window();
    }
    m_screens.clear();
    if (m_directDraw != nullptr && s_fullScreen) {
        m_directDraw->SetCooperativeLevel(hwnd, DDSCL_NORMAL);
    }
    ReleaseInterface(m_directDraw);
    // With no surfaces left this marks all table entries as free; otherwise FindSlot would return
    // indices into an empty list.
    RebuildIdTable();
}

// Drawing, presenting and size queries work on the first screen; screens created later are stored
// but not drawn to.
zkCDirectDraw::Screen* zkCDirectDraw::FirstScreen() const
{
    return m_screens.empty() ? nullptr : m_screens.front().get();
}

// Tries a DirectDraw screen first and falls back to GDI when any step of it fails. The surfaces
// are built with width and height; the back size merely replaces the recorded size afterwards,
// with -1 keeping the original. With width 640 and back width -1, GetScreenSize reports 640.
void zkCDirectDraw::CreateScreen(zkCWindow* window, int width, int height, int backWidth,
                                 int backHeight, uint32_t value)
{
    auto screen = std::make_unique<Screen>();
    screen->window = window;
    screen->width = width;
    screen->height = height;
    screen->value = value;
    if (m_directDraw != nullptr) {
        try {
            CreateDirectDrawScreen(*screen);
            screen->width = backWidth != -1 ? backWidth : width;
            screen->height = backHeight != -1 ? backHeight : height;
            m_screens.push_back(std::move(screen));
            return;
        } catch (zkCError* error) {
            delete error;
            // Replacing the half-built screen releases the interfaces it already got, before
            // ReleaseAll lets go of the DirectDraw object that made them.
            screen = std::make_unique<Screen>();
            screen->window = window;
            screen->width = width;
            screen->height = height;
            screen->value = value;
            // Falling back also discards earlier screens and surfaces, so surfaces have to be
            // created after the screen. With m_directDraw null, later ones are made as bitmaps and
            // the two kinds do not mix.
            ReleaseAll();
        }
    }
    CreateGdiScreen(*screen);
    m_screens.push_back(std::move(screen));
}

// Full screen gets a primary surface with one attached back buffer; a window gets the shared
// primary, a separate back surface of the requested size and a clipper. Each failure throws and
// leaves what was already made to the Screen destructor.
void zkCDirectDraw::CreateDirectDrawScreen(Screen& screen)
{
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    if (s_fullScreen) {
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        desc.dwBackBufferCount = 1;
        if (FAILED(m_directDraw->CreateSurface(&desc, &screen.primary, nullptr))) {
            ThrowDirectDraw(DD_ERROR_SCREEN);
        }
        DDSCAPS2 caps = {};
        caps.dwCaps = DDSCAPS_BACKBUFFER;
        if (FAILED(screen.primary->GetAttachedSurface(&caps, &screen.back))) {
            ThrowDirectDraw(DD_ERROR_SCREEN);
        }
    } else {
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        if (FAILED(m_directDraw->CreateSurface(&desc, &screen.primary, nullptr))) {
            ThrowDirectDraw(DD_ERROR_SCREEN);
        }
        DDSURFACEDESC2 back = {};
        back.dwSize = sizeof back;
        back.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        back.dwWidth = static_cast<DWORD>(screen.width);
        back.dwHeight = static_cast<DWORD>(screen.height);
        // Video memory is tried first; when it is refused, the same description is used again with
        // system memory.
        back.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;
        if (FAILED(m_directDraw->CreateSurface(&back, &screen.back, nullptr))) {
            back.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
            if (FAILED(m_directDraw->CreateSurface(&back, &screen.back, nullptr))) {
                ThrowDirectDraw(DD_ERROR_SCREEN);
            }
        }
        // The primary surface covers the whole desktop, so the clipper keeps Present from painting
        // over windows that lie above this one.
        if (FAILED(m_directDraw->CreateClipper(0, &screen.clipper, nullptr)) ||
            FAILED(screen.clipper->SetHWnd(0, screen.Window())) ||
            FAILED(screen.primary->SetClipper(screen.clipper))) {
            ThrowDirectDraw(DD_ERROR_SCREEN);
        }
    }
    GetClientRect(screen.Window(), &screen.view);
    // Turns the client rectangle's two corners into screen coordinates, because a blit to the
    // primary surface counts from the desktop's corner.
    MapWindowPoints(screen.Window(), nullptr, reinterpret_cast<POINT*>(&screen.view), 2);
    // Set last, so a failed attempt does not change the mode.
    m_gdiMode = false;
}

void zkCDirectDraw::CreateGdiScreen(Screen& screen)
{
    zkCWindowDC dc(screen.Window());
    screen.gdiBack = std::make_unique<zkCBitmap>(dc, screen.width, screen.height);
    // Left in client coordinates, as Present draws through the window's own context in this mode.
    GetClientRect(screen.Window(), &screen.view);
    m_gdiMode = true;
}

// Makes a blank surface in the kind the current mode needs and appends it. The id is not checked
// for duplicates: an earlier surface with the same id keeps being the one found. The pointer
// returned stays valid while the list grows, because the list holds owning pointers.
zkCDirectDraw::Surface* zkCDirectDraw::NewSurface(int id, int width, int height, COLORREF key,
                                                  int kind)
{
    auto surface = std::make_unique<Surface>();
    surface->id = id;
    surface->width = width;
    surface->height = height;
    surface->key = key;
    surface->kind = kind;
    if (m_directDraw != nullptr && !m_gdiMode) {
        MakeDirectDrawSurface(*surface);
    } else {
        zkCWindowDC dc(m_window != nullptr ? m_window->GetHandle() : nullptr);
        surface->bitmap = std::make_unique<zkCBitmap>(dc, width, height);
    }
    m_surfaces.push_back(std::move(surface));
    RebuildIdTable();
    return m_surfaces.back().get();
}

// Creates the surface in system memory, asking a second time before it throws. A keyed surface
// also gets its source key here, so LoadPicture and NewSurface need no key handling of their own.
void zkCDirectDraw::MakeDirectDrawSurface(Surface& surface)
{
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = static_cast<DWORD>(surface.width);
    desc.dwHeight = static_cast<DWORD>(surface.height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (FAILED(m_directDraw->CreateSurface(&desc, &surface.dd, nullptr)) &&
        FAILED(m_directDraw->CreateSurface(&desc, &surface.dd, nullptr))) {
        surface.dd = nullptr;
        ThrowDirectDraw(DD_ERROR_SURFACE);
    }
    if (surface.kind == 2) {
        DDCOLORKEY key;
        // The range has equal ends, so exactly one pixel value is transparent. It is kept in
        // keyPixel as well, for the copies CopyInBatch does without DirectDraw.
        key.dwColorSpaceLowValue = key.dwColorSpaceHighValue =
            SurfaceColorMatch(surface.dd, surface.key);
        surface.keyPixel = key.dwColorSpaceLowValue;
        surface.dd->SetColorKey(DDCKEY_SRCBLT, &key);
    }
}

void zkCDirectDraw::CreateSurface(int id, int width, int height)
{
    NewSurface(id, width, height, kNoColour, 1);
}

void zkCDirectDraw::CreateKeyedSurface(int id, int width, int height, COLORREF key)
{
    NewSurface(id, width, height, key, 2);
}

// Serves the first load and the reload after a loss. The first time there is no DirectDraw surface
// yet, and one is made in the picture's size; on a reload the picture is copied into the existing
// one. Throws when the picture has no width or height.
void zkCDirectDraw::LoadPicture(Surface& surface)
{
    std::unique_ptr<zkCBitmap> bitmap(
        surface.hasFactory ? surface.factory.make(surface.factory.first, surface.factory.second)
                           : new zkCBitmap);
    // A negative index means the path is a bitmap file of its own; otherwise the path is an
    // archive and the index picks the entry.
    if (surface.flinkIndex < 0) {
        bitmap->LoadFile(surface.path.c_str(), 0);
    } else {
        zkCFlinkArchive archive(surface.path.c_str());
        uint8_t* entry = nullptr;
        const uint32_t size = archive.ReadEntry(surface.flinkIndex, &entry);
        bitmap->FromPackedFile(entry, size, kNoColour, kNoColour);
    }
    int width = 0;
    int height = 0;
    bitmap->GetSize(width, height);
    if (width == 0 || height == 0) {
        throw new zkCBitmapError(0);
    }
    if (surface.dd == nullptr && m_directDraw != nullptr && !m_gdiMode) {
        surface.width = width;
        surface.height = height;
        MakeDirectDrawSurface(surface);
    }
    if (surface.dd != nullptr) {
        // After this copy the bitmap is no longer needed and goes at the end of the method; in GDI
        // mode it is kept as the surface itself.
        CopyBitmapToSurface(surface.dd, *bitmap, 0, 0, 0, 0);
    } else {
        surface.width = width;
        surface.height = height;
        surface.bitmap = std::move(bitmap);
    }
}

// Any key other than kNoColour makes the surface a keyed one. The size comes from the picture. The
// factory record is copied, so the caller's record need not outlive the call, but its function
// must stay callable for reloads.
void zkCDirectDraw::LoadSurface(int id, const char* path, int flinkIndex, uint32_t value,
                                COLORREF key, const zkBitmapFactory* factory)
{
    auto surface = std::make_unique<Surface>();
    surface->id = id;
    surface->path = path != nullptr ? path : "";
    surface->flinkIndex = flinkIndex;
    surface->value = value;
    surface->key = key;
    surface->kind = key != kNoColour ? 2 : 1;
    if (factory != nullptr && factory->make != nullptr) {
        surface->hasFactory = true;
        surface->factory = *factory;
    }
    // Loaded before it joins the list, so an error leaves the list and the id table as they were.
    LoadPicture(*surface);
    m_surfaces.push_back(std::move(surface));
    RebuildIdTable();
}

int zkCDirectDraw::ReleaseSurface(int id)
{
    // The surface may be locked by the running batch; it must be unlocked before its interface
    // goes. The batch itself stays on.
    UnlockBatch();
    const int slot = FindSlot(id);
    if (slot < 0) {
        return -1;
    }
    m_surfaces.erase(m_surfaces.begin() + slot);
    // Erasing moves the later surfaces down one slot, which makes their table entries stale.
    RebuildIdTable();
    return id;
}

// Ids inside the table are answered from it alone, including "none". Negative ids, ids beyond its
// end and all ids when there is no table are searched for in the list. Returns -1 when nothing is
// found.
int zkCDirectDraw::FindSlot(int id) const
{
    if (!m_idTable.empty() && id >= 0 && static_cast<size_t>(id) < m_idTable.size()) {
        return m_idTable[id] == kNoSlot ? -1 : m_idTable[id];
    }
    for (size_t i = 0; i < m_surfaces.size(); ++i) {
        if (m_surfaces[i]->id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

zkCDirectDraw::Surface* zkCDirectDraw::Find(int id) const
{
    const int slot = FindSlot(id);
    return slot < 0 ? nullptr : m_surfaces[slot].get();
}

// Null for an unknown id and also for a surface held as a GDI bitmap, so callers have to expect
// it. The reference stays with the manager.
IDirectDrawSurface7* zkCDirectDraw::GetSurface(int id) const
{
    Surface* surface = Find(id);
    return surface != nullptr ? surface->dd : nullptr;
}

// Size 0 or less switches the table off. Ids from 0 to size - 1 are then looked up directly, so
// with size 100 id 99 uses the table and id 100 the search.
void zkCDirectDraw::SetIdTableSize(int size)
{
    m_idTable.assign(size > 0 ? static_cast<size_t>(size) : 0, kNoSlot);
    RebuildIdTable();
}

void zkCDirectDraw::RebuildIdTable()
{
    if (m_idTable.empty()) {
        return;
    }
    std::fill(m_idTable.begin(), m_idTable.end(), kNoSlot);
    // The first surface of an id wins, as the search of the list finds it.
    for (size_t i = m_surfaces.size(); i-- > 0;) {
        const int id = m_surfaces[i]->id;
        if (id >= 0 && static_cast<size_t>(id) < m_idTable.size() && i < kNoSlot) {
            m_idTable[id] = static_cast<uint16_t>(i);
        }
    }
}

void zkCDirectDraw::RestoreScreen()
{
    if (Screen* screen = FirstScreen()) {
        if (!RestoreRepeated(screen->primary) || !RestoreRepeated(screen->back)) {
            ThrowDirectDraw(DD_ERROR_RESTORE_SCREEN);
        }
    }
}

// Restoring gives the memory back but not its contents, so a surface with a file is loaded again.
// A blank surface has no source here, and its owner has to draw it anew.
void zkCDirectDraw::RestoreSurface(Surface& surface)
{
    if (surface.dd == nullptr) {
        return;
    }
    if (FAILED(surface.dd->Restore())) {
        ThrowDirectDraw(DD_ERROR_RESTORE_SURFACE);
    }
    if (!surface.path.empty()) {
        LoadPicture(surface);
    }
}

// Notes where a copy lands on the back buffer, with the size taken from the source: source {32, 0,
// 64, 48} at (100, 50) gives {100, 50, 132, 98}.
void zkCDirectDraw::Record(POINT destination, const RECT& source)
{
    if (!m_recording) {
        return;
    }
    if (static_cast<int>(m_dirty.size()) < kMaxDirtyRects) {
        m_dirty.push_back(RECT{destination.x, destination.y,
                               destination.x + (source.right - source.left),
                               destination.y + (source.bottom - source.top)});
    } else {
        // When the list is full the rectangles no longer describe all changes, so partial updating
        // is off until ResetDirtyRects.
        m_partialUpdate = false;
    }
}

void zkCDirectDraw::ResetDirtyRects()
{
    m_dirty.clear();
    m_partialUpdate = true;
}

// The common path of the copies below, where a null surface stands for the back buffer. Returns -1
// without a screen or, in GDI mode, without a bitmap on either side. In DirectDraw mode it returns
// 0 even when the retry dropped the copy.
int zkCDirectDraw::Blt(Surface* to, Surface* from, POINT destination, const RECT& source,
                       DWORD flags)
{
    Screen* screen = FirstScreen();
    if (screen == nullptr) {
        return -1;
    }
    if (!m_gdiMode) {
        IDirectDrawSurface7* target = to != nullptr ? to->dd : screen->back;
        IDirectDrawSurface7* origin = from != nullptr ? from->dd : screen->back;
        if (m_batch && CopyInBatch(target, from, origin, destination, source, flags)) {
            return 0;
        }
        // DirectDraw cannot blit surfaces that are locked, so the batch's locks are given up
        // first. The batch stays on, and the next copy that fits locks again.
        UnlockBatch();
        RECT rect = source;
        zkDirectDrawRetry(
            [&]() { return target->BltFast(destination.x, destination.y, origin, &rect, flags); },
            [&]() {
                RestoreScreen();
                // Both surfaces are restored, as either may be the lost one; the back buffer has
                // already been dealt with by RestoreScreen.
                if (to != nullptr) {
                    RestoreSurface(*to);
                }
                if (from != nullptr) {
                    RestoreSurface(*from);
                }
            });
        return 0;
    }
    zkCBitmap* target = to != nullptr ? to->bitmap.get() : screen->gdiBack.get();
    const zkCBitmap* origin = from != nullptr ? from->bitmap.get() : screen->gdiBack.get();
    if (target == nullptr || origin == nullptr) {
        return -1;
    }
    // The key flag has an effect just for a keyed source. The back buffer and plain surfaces have
    // no key and are copied whole, as they are in CopyInBatch.
    if ((flags & DDBLTFAST_SRCCOLORKEY) != 0 && from != nullptr && from->kind == 2) {
        target->CopyFromTransparent(destination.x, destination.y, *origin, source, from->key);
    } else {
        target->CopyFrom(destination.x, destination.y, *origin, source);
    }
    return 0;
}

int zkCDirectDraw::BltToScreen(POINT destination, int id, const RECT& source, DWORD flags)
{
    Surface* surface = Find(id);
    if (surface == nullptr) {
        return -1;
    }
    // Recorded after the id is known to exist, so a refused copy leaves no dirty rectangle.
    Record(destination, source);
    return Blt(nullptr, surface, destination, source, flags);
}

// The first argument is not used; the copy goes to the first screen.
int zkCDirectDraw::BltToScreen(int, POINT destination, int id, const RECT& source, DWORD flags)
{
    return BltToScreen(destination, id, source, flags);
}

int zkCDirectDraw::BltToScreen2(int, POINT destination, int id, const RECT& source)
{
    return BltToScreen(destination, id, source, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
}

// Copies the other way, from the back buffer into the surface, for instance to save a background.
// No dirty rectangle is recorded, as the screen does not change.
int zkCDirectDraw::BltSurfaceToSurface(POINT destination, int id, const RECT& source, DWORD flags)
{
    Surface* surface = Find(id);
    return surface == nullptr ? -1 : Blt(surface, nullptr, destination, source, flags);
}

int zkCDirectDraw::BltSurfaceToSurface(POINT destination, int to, int from, const RECT& source,
                                       DWORD flags)
{
    Surface* target = Find(to);
    Surface* origin = Find(from);
    if (target == nullptr || origin == nullptr) {
        return -1;
    }
    return Blt(target, origin, destination, source, flags);
}

int zkCDirectDraw::BltSurfaceToSurface2(POINT destination, int to, int from, const RECT& source)
{
    return BltSurfaceToSurface(destination, to, from, source,
                               DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
}

// Shows a part of the back buffer in the window, stretched when source and view differ in size.
// Full screen uses the same blit and not a flip, so the back buffer keeps its picture for the next
// partial drawing.
void zkCDirectDraw::Present(const RECT& source)
{
    // A locked back buffer cannot be blitted, so the batch's locks end here.
    UnlockBatch();
    Screen* screen = FirstScreen();
    if (screen == nullptr) {
        return;
    }
    const RECT& view = screen->view;
    if (!m_gdiMode) {
        RECT from = source;
        RECT to = view;
        zkDirectDrawRetry(
            [&]() { return screen->primary->Blt(&to, screen->back, &from, DDBLT_WAIT, nullptr); },
            [&]() { RestoreScreen(); });
        return;
    }
    zkCWindowDC dc(screen->Window());
    dc.StretchBitmap(view, *screen->gdiBack, source);
}

void zkCDirectDraw::GetScreenSize(int& width, int& height) const
{
    const Screen* screen = FirstScreen();
    width = screen != nullptr ? screen->width : 0;
    height = screen != nullptr ? screen->height : 0;
}

// The two sizes are left untouched when the id is unknown.
bool zkCDirectDraw::GetSurfaceSize(int id, int& width, int& height) const
{
    const Surface* surface = Find(id);
    if (surface == nullptr) {
        return false;
    }
    width = surface->width;
    height = surface->height;
    return true;
}

// Returns the surface's memory, locking it on first use and reusing that lock until UnlockBatch.
// Null when it cannot be locked or has neither 16 nor 32 bits per pixel. The pointer goes into a
// vector, so the caller reserves room before holding two of them.
const zkCDirectDraw::Locked* zkCDirectDraw::LockForBatch(IDirectDrawSurface7* surface)
{
    for (const Locked& locked : m_locked) {
        if (locked.surface == surface) {
            return &locked;
        }
    }
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    if (surface == nullptr ||
        FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_NOSYSLOCK, nullptr))) {
        return nullptr;
    }
    const int bits = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount);
    if (bits != 16 && bits != 32) {
        // Unlocked at once, because it never enters the list that UnlockBatch walks.
        surface->Unlock(nullptr);
        return nullptr;
    }
    m_locked.push_back({surface, static_cast<uint8_t*>(desc.lpSurface), desc.lPitch, bits / 8,
                        static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight)});
    return &m_locked.back();
}

void zkCDirectDraw::UnlockBatch()
{
    for (const Locked& locked : m_locked) {
        locked.surface->Unlock(nullptr);
    }
    m_locked.clear();
}

void zkCDirectDraw::EndBatch()
{
    UnlockBatch();
    m_batch = false;
}

// Copies by processor between two locked surfaces, which spares a DirectDraw call per picture.
// False means nothing was copied and Blt has to do it; true also covers a copy that was clipped
// away entirely.
bool zkCDirectDraw::CopyInBatch(IDirectDrawSurface7* to, Surface* from,
                                IDirectDrawSurface7* origin, POINT destination,
                                const RECT& source, DWORD flags)
{
    if (to == origin) {
        return false; // an overlapping copy within one surface is left to DirectDraw
    }
    m_locked.reserve(m_locked.size() + 2); // the pointers below stay valid
    const Locked* target = LockForBatch(to);
    const Locked* picture = target != nullptr ? LockForBatch(origin) : nullptr;
    if (target == nullptr || picture == nullptr || target->bytes != picture->bytes) {
        return false;
    }
    // Clipped to both surfaces, as DirectDraw would refuse what lies outside them.
    int left = source.left;
    int top = source.top;
    int x = destination.x;
    int y = destination.y;
    if (left < 0) {
        // Cutting a negative source edge moves the destination by the same amount: source left -4
        // at x 10 becomes source left 0 at x 14.
        x -= left;
        left = 0;
    }
    if (top < 0) {
        y -= top;
        top = 0;
    }
    if (x < 0) {
        // The reverse for a destination off the edge: x -10 with source left 0 becomes x 0 with
        // source left 10.
        left -= x;
        x = 0;
    }
    if (y < 0) {
        top -= y;
        y = 0;
    }
    // The width is the least of what the source rectangle, the picture and the target still offer.
    // A source from 10 to 64 at x 600 of a 640-wide target gives min(54, 40) = 40, if the picture
    // is wide enough.
    const int width = std::min({static_cast<int>(source.right) - left, picture->width - left,
                                target->width - x});
    const int height = std::min({static_cast<int>(source.bottom) - top, picture->height - top,
                                 target->height - y});
    if (width <= 0 || height <= 0) {
        return true;
    }
    const bool keyed = (flags & DDBLTFAST_SRCCOLORKEY) != 0 && from != nullptr && from->kind == 2;
    for (int row = 0; row < height; ++row) {
        // Rows are a pitch apart, which can exceed the width in bytes: row 2 with pitch 1280 and
        // left 10 at 2 bytes per pixel starts at 2560 + 20 = 2580.
        const uint8_t* in = picture->bits + (top + row) * picture->pitch + left * picture->bytes;
        uint8_t* out = target->bits + (y + row) * target->pitch + x * target->bytes;
        if (!keyed) {
            std::memcpy(out, in, static_cast<size_t>(width * target->bytes));
        } else if (target->bytes == 4) {
            const auto* src = reinterpret_cast<const uint32_t*>(in);
            auto* dst = reinterpret_cast<uint32_t*>(out);
            // The top byte holds no colour and may differ between pixels, so it is masked out of
            // the comparison; a copied pixel keeps its own.
            const uint32_t key = from->keyPixel & 0x00FFFFFF;
            for (int i = 0; i < width; ++i) {
                if ((src[i] & 0x00FFFFFF) != key) {
                    dst[i] = src[i];
                }
            }
        } else {
            const auto* src = reinterpret_cast<const uint16_t*>(in);
            auto* dst = reinterpret_cast<uint16_t*>(out);
            const uint16_t key = static_cast<uint16_t>(from->keyPixel);
            for (int i = 0; i < width; ++i) {
                if (src[i] != key) {
                    dst[i] = src[i];
                }
            }
        }
    }
    return true;
}

// Gives GDI access to the back buffer; the context has to go back through ReleaseScreenDC before
// further copies or Present. Null when there is no screen or the context is refused.
HDC zkCDirectDraw::GetScreenDC()
{
    UnlockBatch();
    // What GDI draws is not recorded, so the dirty rectangles no longer cover all changes.
    m_partialUpdate = false;
    Screen* screen = FirstScreen();
    if (screen == nullptr) {
        return nullptr;
    }
    if (!m_gdiMode) {
        HDC dc = nullptr;
        const bool taken = zkDirectDrawRetry(
            [&]() {
                const HRESULT result = screen->back->GetDC(&dc);
                // Reported as busy so that zkDirectDrawRetry returns false and the caller gets
                // null, where the original code would be thrown.
                return result == DDERR_CANTCREATEDC ? DDERR_SURFACEBUSY : result;
            },
            [&]() { RestoreScreen(); });
        return taken ? dc : nullptr;
    }
    zkCWindowDC window(screen->Window());
    HDC dc = CreateCompatibleDC(window.GetHandle());
    // A single field remembers the replaced bitmap, so one screen context can be out at a time in
    // GDI mode.
    m_screenDcBitmap = static_cast<HBITMAP>(SelectObject(dc, screen->gdiBack->GetHandle()));
    return dc;
}

void zkCDirectDraw::ReleaseScreenDC(HDC dc)
{
    Screen* screen = FirstScreen();
    if (screen == nullptr || dc == nullptr) {
        return;
    }
    if (!m_gdiMode) {
        screen->back->ReleaseDC(dc);
        return;
    }
    // The original bitmap is selected again first, which frees the back buffer's bitmap for use in
    // another context; a bitmap can be selected into just one at a time.
    SelectObject(dc, m_screenDcBitmap);
    DeleteDC(dc);
    m_screenDcBitmap = nullptr;
}

// The same for one surface; pair it with ReleaseSurfaceDC under the same id, while that surface
// still exists. A lost surface is restored, and its picture reloaded, before the next attempt.
HDC zkCDirectDraw::GetSurfaceDC(int id)
{
    UnlockBatch();
    Surface* surface = Find(id);
    if (surface == nullptr) {
        return nullptr;
    }
    if (surface->dd != nullptr) {
        HDC dc = nullptr;
        const bool taken = zkDirectDrawRetry(
            [&]() {
                const HRESULT result = surface->dd->GetDC(&dc);
                return result == DDERR_CANTCREATEDC ? DDERR_SURFACEBUSY : result;
            },
            [&]() { RestoreSurface(*surface); });
        return taken ? dc : nullptr;
    }
    if (surface->bitmap == nullptr) {
        return nullptr;
    }
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The screen context served as a model for the memory context and is not needed afterwards.
    ReleaseDC(nullptr, screen);
    surface->heldBefore = SelectObject(dc, surface->bitmap->GetHandle());
    return dc;
}

void zkCDirectDraw::ReleaseSurfaceDC(int id, HDC dc)
{
    Surface* surface = Find(id);
    if (surface == nullptr || dc == nullptr) {
        return;
    }
    if (surface->dd != nullptr) {
        surface->dd->ReleaseDC(dc);
        return;
    }
    // Deselects the surface's bitmap before the context is deleted, so that it can be selected
    // again by the next copy.
    SelectObject(dc, surface->heldBefore);
    DeleteDC(dc);
    surface->heldBefore = nullptr;
}

// Moves the rectangle Present draws to and keeps its size: view {100, 100, 740, 580} moved to (50,
// 60) becomes {50, 60, 690, 540}. The coordinates are the desktop's in DirectDraw mode and the
// client area's in GDI mode.
void zkCDirectDraw::ScrollOrigin(int x, int y)
{
    if (Screen* screen = FirstScreen()) {
        RECT& view = screen->view;
        view = RECT{x, y, x + (view.right - view.left), y + (view.bottom - view.top)};
    }
}

// Changes the size of that rectangle and keeps its top left corner: with left 50 and width 320 the
// right edge becomes 370. Present then stretches its source to the new size.
void zkCDirectDraw::SetOriginOffset(int width, int height)
{
    if (Screen* screen = FirstScreen()) {
        screen->view.right = screen->view.left + width;
        screen->view.bottom = screen->view.top + height;
    }
}
