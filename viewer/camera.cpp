/// @file
/// The arcball.
#include "viewer/camera.h"

#include <cmath>

KVWWBCamera& KVWWBCamera::Instance()
{
    static KVWWBCamera camera;
    return camera;
}

void KVWWBCamera::SetWindow(int width, int height, float radius)
{
    m_width = width;
    m_height = height;
    m_radius = radius;
}

void KVWWBCamera::Reset()
{
    m_down = {0.00614529f, -0.693302f, -0.0159835f, 0.720442f};
    m_current = {0.023923f, -0.697338f, -0.0170914f, 0.716137f};
    m_rotation = MatrixIdentity();
    m_delta = MatrixIdentity();
    m_translationRadius = 1.0f;
    m_dragging = false;
}

KVWWBVector3 KVWWBCamera::ScreenToVector(int x, int y) const
{
    float sx = (m_width / 2 - x) / (m_width * m_radius * 0.5f);
    float sy = (y - m_height / 2) / (m_height * m_radius * 0.5f);
    float z = 0;
    const float m = sx * sx + sy * sy;
    if (m > 1.0f) {
        const float scale = 1.0f / std::sqrt(m);
        sx *= scale;
        sy *= scale;
    } else {
        z = std::sqrt(1.0f - m);
    }
    return {sx, sy, z};
}

bool KVWWBCamera::HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_LBUTTONDOWN:
        m_dragging = true;
        SetCapture(window);
        m_downVector = ScreenToVector(x, y);
        m_down = m_current;
        return true;
    case WM_LBUTTONUP:
        m_dragging = false;
        ReleaseCapture();
        return true;
    case WM_MOUSEMOVE:
        if ((wParam & MK_LBUTTON) == 0) {
            return false;
        }
        if (!m_dragging) {
            // A drag that reaches the view with the button already held begins where it
            // enters: the down vector of an earlier drag (or none yet) would turn the model
            // from the wrong point, and from no point at all a zero quaternion that holds it
            // for good.
            m_downVector = ScreenToVector(x, y);
            m_down = m_current;
            m_delta = MatrixIdentity();
        } else {
            const KVWWBVector3 a = Vec3Normalize(m_downVector);
            const KVWWBVector3 b = Vec3Normalize(ScreenToVector(x, y));
            const KVWWBVector3 h = Vec3Normalize(Vec3Add(a, b));
            const KVWWBVector3 axis = Vec3Cross(a, h);
            const KVWWBQuaternion q = {axis.x, axis.y, axis.z, Vec3Dot(a, h)};
            m_current = QuaternionMultiply(m_down, q);
            m_delta = MatrixRotationQuaternion(q);
        }
        m_rotation = MatrixRotationQuaternion(m_current);
        m_dragging = true;
        return true;
    default:
        return false;
    }
}
