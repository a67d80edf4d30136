/// @file
/// The arcball: left-button drags in the 3D view turn a freely turning model.
#pragma once

#include <windows.h>

#include "viewer/xmath.h"

class KVWWBCamera {
public:
    static KVWWBCamera& Instance();

    void SetWindow(int width, int height, float radius);
    void SetRadius(float radius) { m_translationRadius = radius; }
    /// The preset orientation; the rotation matrix stays the identity until the next drag.
    void Reset();
    /// WM_LBUTTONDOWN, WM_LBUTTONUP and WM_MOUSEMOVE with the left button; true when handled.
    bool HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// The point of the ball under (@p x, @p y).
    KVWWBVector3 ScreenToVector(int x, int y) const;

    const KVWWBMatrix& GetRotationMatrix() const { return m_rotation; }
    void SetRotationMatrix(const KVWWBMatrix& m) { m_rotation = m; }
    const KVWWBQuaternion& GetCurrent() const { return m_current; }
    bool IsDragging() const { return m_dragging; }

private:
    int m_width = 360;
    int m_height = 150;
    float m_radius = 0.85f;
    float m_translationRadius = 1.0f;
    KVWWBQuaternion m_down = {0, 0, 0, 1};
    KVWWBQuaternion m_current = {0, 0, 0, 1};
    KVWWBMatrix m_rotation = MatrixIdentity();
    KVWWBMatrix m_delta = MatrixIdentity();
    bool m_dragging = false;
    KVWWBVector3 m_downVector = {0, 0, 0};
};
