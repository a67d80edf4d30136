/// @file
/// DirectX version probe.
#include "ui/directx_version.h"

#include <windows.h>
#include <ddraw.h>

#include <cstdio>

#include "framework/message_box.h"

namespace {

using DirectDrawCreateProc = HRESULT(WINAPI*)(GUID*, IDirectDraw**, IUnknown*);

/// A debug line, and the same text in a plain box without owner or caption.
void Complain(const char* text)
{
    OutputDebugStringA(text);
    zkMessageBox(nullptr, text, nullptr, MB_OK);
}

/// Whether "DINPUT.DLL" loads and exports DirectInputCreateA; the failures are debug lines, and
/// boxes too when @p withBoxes.
bool HasDirectInput(bool withBoxes)
{
    HMODULE input = LoadLibraryA("DINPUT.DLL");
    if (input == nullptr) {
        // Both branches write the debug line; only the box is optional. GetDirectXVersion asks
        // without boxes on NT 4, ProbeDirectDraw with them.
        withBoxes ? Complain("Couldn't LoadLibrary DInput\r\n")
                  : OutputDebugStringA("Couldn't LoadLibrary DInput\r\n");
        return false;
    }
    // The export is looked up but not called, and before FreeLibrary, after which the handle may
    // no longer be valid.
    const bool found = GetProcAddress(input, "DirectInputCreateA") != nullptr;
    if (!found) {
        withBoxes ? Complain("Couldn't GetProcAddress DInputCreate\r\n")
                  : OutputDebugStringA("Couldn't GetProcAddress DInputCreate\r\n");
    }
    FreeLibrary(input);
    return found;
}

/// The objects of the DirectDraw probe, released however it ends.
struct DirectDrawProbe {
    // Null marks what was not obtained, so the probe may return after any step and the destructor
    // releases just what exists.
    HMODULE library = nullptr;
    IDirectDraw* draw = nullptr;
    IDirectDraw2* draw2 = nullptr;
    IDirectDrawSurface* primary = nullptr;
    ~DirectDrawProbe()
    {
        if (primary != nullptr) {
            primary->Release();
        }
        if (draw2 != nullptr) {
            draw2->Release();
        }
        if (draw != nullptr) {
            draw->Release();
        }
        // The library goes last, because the Release calls above run code inside it.
        if (library != nullptr) {
            FreeLibrary(library);
        }
    }
};

/// Whether @p object answers the interface @p id.
bool Answers(IUnknown* object, REFIID id)
{
    IUnknown* answer = nullptr;
    if (FAILED(object->QueryInterface(id, reinterpret_cast<void**>(&answer)))) {
        return false;
    }
    // A successful QueryInterface adds a reference, which must be given back.
    answer->Release();
    return true;
}

/// Steps 4-8 of the probe: the DirectDraw interfaces from DirectX 1 to 6.
unsigned ProbeDirectDraw(int& platform)
{
    DirectDrawProbe probe;
    // A missing DDRAW.DLL is reported only through the results, without a box.
    probe.library = LoadLibraryA("DDRAW.DLL");
    if (probe.library == nullptr) {
        platform = PLATFORM_UNKNOWN;
        return 0;
    }
    auto create = reinterpret_cast<DirectDrawCreateProc>(
        reinterpret_cast<void*>(GetProcAddress(probe.library, "DirectDrawCreate")));
    // The null test comes first and keeps a missing export from being called.
    if (create == nullptr || FAILED(create(nullptr, &probe.draw, nullptr))) {
        platform = PLATFORM_UNKNOWN;
        Complain(create == nullptr ? "Couldn't LoadLibrary DDraw\r\n" : "Couldn't create DDraw\r\n");
        return 0;
    }
    // From here each missing interface ends the climb with the version reached so far: 0x100
    // without IDirectDraw2, 0x200 without DirectInput, 0x300 without surface 3, 0x500 without
    // surface 4, else 0x600. A failing call in between gives 0, meaning it cannot tell.
    if (FAILED(probe.draw->QueryInterface(IID_IDirectDraw2,
                                          reinterpret_cast<void**>(&probe.draw2)))) {
        Complain("Couldn't QI DDraw2\r\n");
        return 0x100;
    }
    if (!HasDirectInput(true)) {
        return 0x200;
    }
    // DirectDraw wants a cooperative level before it creates surfaces; the normal level works
    // without a window.
    if (FAILED(probe.draw->SetCooperativeLevel(nullptr, DDSCL_NORMAL))) {
        Complain("Couldn't Set coop level\r\n");
        return 0;
    }
    DDSURFACEDESC desc = {};
    // DirectDraw checks dwSize to recognise the structure, so it must be set before the call.
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    const HRESULT result = probe.draw->CreateSurface(&desc, &probe.primary, nullptr);
    if (FAILED(result)) {
        OutputDebugStringA("Couldn't CreateSurface\r\n");
        char text[64];
        std::snprintf(text, sizeof text, "Couldn't CreateSurface  %lx\r\n",
                      static_cast<unsigned long>(result));
        zkMessageBox(nullptr, text, nullptr, MB_OK);
        return 0;
    }
    if (!Answers(probe.primary, IID_IDirectDrawSurface3)) {
        return 0x300;
    }
    return Answers(probe.primary, IID_IDirectDrawSurface4) ? 0x600 : 0x500;
}

} // namespace

void GetDirectXVersion(unsigned& version, int& platform)
{
    // Set first, so that each early return leaves defined results.
    version = 0;
    platform = PLATFORM_UNKNOWN;
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) {
        return;
    }
    if (info.dwPlatformId == VER_PLATFORM_WIN32_NT) {
        platform = PLATFORM_NT;
        if (info.dwMajorVersion < 4) {
            platform = PLATFORM_UNKNOWN;
            return;
        }
        // NT 4 is judged by DirectInput alone, and either answer lies below
        // kRequiredDirectXVersion.
        if (info.dwMajorVersion == 4) {
            version = HasDirectInput(false) ? 0x300 : 0x200;
            return;
        }
    } else {
        platform = PLATFORM_WINDOWS;
    }
    // Reached by the Windows 95 family and by NT from version 5. The probe sets the platform back
    // to unknown when DirectDraw cannot be loaded or created.
    version = ProbeDirectDraw(platform);
}
