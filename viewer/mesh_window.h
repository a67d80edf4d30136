/// @file
/// The 3D view of the book page: the current record's model, animated, in a 360 × 150 Direct3D 8
/// view with a render thread of its own, turned with the mouse and zoomed with the wheel.
#pragma once

#include <windows.h>

#include <d3d8.h>

#include <atomic>
#include <vector>

#include "framework/thread.h"
#include "framework/window.h"
#include "viewer/view_state.h"
#include "viewer/xmath.h"

class KVWWBMeshWindow;

/// Draws a frame about every 16 ms under its critical section.
class KVWWBRenderThread : public zkCThread {
public:
    explicit KVWWBRenderThread(KVWWBMeshWindow* view);
    ~KVWWBRenderThread() override;
    void Lock() { EnterCriticalSection(&m_lock); }
    void Unlock() { LeaveCriticalSection(&m_lock); }
    /// The lock for the window's own thread: while it waits, messages that other threads send
    /// to its windows are handled, since a frame being drawn may wait for one of them.
    void LockFromWindowThread();
    /// Stops the loop and waits for it the same way.
    void StopFromWindowThread();
    /// Frames drawn so far.
    uint32_t GetFrameCount() const { return m_frames; }

protected:
    void Run() override;

private:
    KVWWBMeshWindow* m_view;
    CRITICAL_SECTION m_lock;
    std::atomic<uint32_t> m_frames{0};
};

class KVWWBMeshWindow : public zkCWindow {
public:
    KVWWBMeshWindow(zkCWindow* book, int recordIndex, int x, int y);
    ~KVWWBMeshWindow() override;

    void SetRecordIndex(int index) { m_record = index; }
    void SetZoomStep(int step) { m_zoomStep = step < 0 ? 0 : (step > 10 ? 10 : step); }
    int GetZoomStep() const { return m_zoomStep; }
    /// Loads the current record's model under the render lock; a model that cannot be read is
    /// reported and leaves the view empty.
    void ReloadModel();
    bool IsReady() const { return m_ready; }
    void Lock() { m_thread->LockFromWindowThread(); }
    void Unlock() { m_thread->Unlock(); }
    int GetFacingSide() const { return ::GetFacingSide(m_angles.yaw); }
    const KVWWBViewAngles& GetAngles() const { return m_angles; }
    /// Turns the model to @p angles: at once for a ground vehicle, and for a freely turning
    /// model by rebuilding the arcball's rotation on the next frame.
    void SetAngles(const KVWWBViewAngles& angles)
    {
        m_angles = angles;
        m_reset = true;
    }
    KVWWBRenderThread* GetRenderThread() const { return m_thread; }

    int OnMessage(zkCMessage* msg) override;

    /// One frame: clear, draw, present; a failed present resets the device.
    void RenderFrame();
    /// The last frame's pixels (0xAARRGGBB, 360 × 150, top row first) read back from the
    /// device; false without a device. Call under the render lock.
    bool ReadFrame(std::vector<uint32_t>& pixels);

private:
    bool CreateDevice();

    /// Copies the last frame onto the view (on WM_PAINT, which the render thread asks for
    /// after each frame).
    void PaintFrame(HDC dc);
    void InitScene();
    void UpdateFrame();
    bool IsGround() const;
    void LoadModel();

    zkCWindow* m_book;
    IDirect3D8* m_d3d = nullptr;
    IDirect3DDevice8* m_device = nullptr;
    /// The window the device draws into: hidden, so that the view itself stays a plain window
    /// that shows each frame, read back from the device (a child window that the device draws
    /// into directly is not shown by every display server).
    HWND m_surface = nullptr;
    std::vector<uint32_t> m_frame; ///< the last frame drawn, under m_frameLock
    CRITICAL_SECTION m_frameLock;
    D3DPRESENT_PARAMETERS m_present = {};
    bool m_ready = false;
    bool m_timerPeriod = false;
    KVWWBRenderThread* m_thread = nullptr;
    /// The mouse at the last move (signed: a drag held outside the view goes below 0).
    int m_lastX = 0, m_lastY = 0;
    /// A ground vehicle's drag is under way: a move with the button held that comes without it
    /// (the press was elsewhere) begins one where it is.
    bool m_groundDrag = false;

    int m_record;
    KVWWBViewAngles m_angles;
    int m_zoomStep = 0;
    float m_modelSize = 1.0f;
    bool m_reset = true;
};

/// Leaves the device uncreated, as on a machine without Direct3D (for tests of the fallback).
void SetMeshDeviceDisabled(bool disabled);
