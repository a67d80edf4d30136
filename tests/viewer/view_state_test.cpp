// The 3D view's rules: the sides, the ground vehicle's limits, zoom, pacing, the arcball and the
// zoom slider's arithmetic.
#include <gtest/gtest.h>

#include <cmath>

#include "viewer/camera.h"
#include "viewer/track_bar.h"
#include "viewer/view_state.h"

namespace {

TEST(ViewState, FacingSideFollowsTheYaw)
{
    const struct {
        float yaw;
        int side;
    } cases[] = {
        {0, FACING_BACK},           {1.096f, FACING_BACK},      {1.1f, FACING_RIGHT},
        {2.0455f, FACING_RIGHT},    {2.0455928f, FACING_FRONT}, {kViewPi, FACING_FRONT},
        {4.2375927f, FACING_FRONT}, {4.24f, FACING_LEFT},       {kThreeHalfPi, FACING_LEFT},
        {5.1871853f, FACING_BACK},  {6.2f, FACING_BACK}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetFacingSide(c.yaw), c.side) << c.yaw;
    }
}

TEST(ViewState, GroundVehiclesStayUpright)
{
    const struct {
        KVWWBViewAngles in, out;
    } cases[] = {
        // Roll rule 1: with roll 0.8 the yaw snaps to 0 or π, or stays.
        {{1.0f, 0, 0.8f}, {0, 0, 0.8f}},
        {{2.0f, 0, 0.8f}, {kViewPi, 0, 0.8f}},
        {{4.0f, 0, 0.8f}, {4.0f, 0, 0.8f}},
        // Seen from the front, the pitch stops at π/2.
        {{kViewPi, 2.0f, 0}, {kViewPi, kHalfPi, 0}},
        {{kViewPi, 5.0f, 0}, {kViewPi, 0, 0}},
        // From the back the other way round.
        {{0.5f, 2.0f, 0}, {0.5f, kThreeHalfPi, 0}},
        {{0.5f, 1.0f, 0}, {0.5f, 0, 0}},
        // From the left the roll is held between 0 and π/2.
        {{kThreeHalfPi, 0, 6.0f}, {kThreeHalfPi, 0, 0}},
        {{kThreeHalfPi, 0, 1.0f}, {kThreeHalfPi, 0, 1.0f}},
        // From the right between 3π/2 and 2π.
        {{1.5f, 0, 0.3f}, {1.5f, 0, 0}},
        {{1.5f, 0, 3.0f}, {1.5f, 0, kThreeHalfPi}},
        // A positive pitch on the right side pushes the yaw to the side's edge.
        {{1.2f, 0.5f, 0}, {kHalfPi, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        KVWWBViewAngles v = c.in;
        ApplyGroundLimits(v);
        SCOPED_TRACE(std::to_string(c.in.yaw) + " " + std::to_string(c.in.pitch) + " " +
                     std::to_string(c.in.roll));
        EXPECT_NEAR(v.yaw, c.out.yaw, 1e-5f);
        EXPECT_NEAR(v.pitch, c.out.pitch, 1e-5f);
        EXPECT_NEAR(v.roll, c.out.roll, 1e-5f);
    }
}

TEST(ViewState, DraggingTurnsByTheHundredthOfARadianAndWraps)
{
    KVWWBViewAngles v; // yaw 3π/2: the left side
    DragGroundVehicle(v, 10, 20);
    EXPECT_NEAR(v.yaw, kThreeHalfPi - 0.1f, 1e-5f);
    EXPECT_NEAR(v.roll, kTwoPi - 0.2f, 1e-5f); // the left side rolls; below 0 wraps
    KVWWBViewAngles front = {kViewPi, 0, 0};
    DragGroundVehicle(front, 0, 30);
    EXPECT_NEAR(front.pitch, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(WrapAngle(6.3f), 0.0f);
    // A drag held left of the view moves by its own pixels and stays within one turn.
    KVWWBViewAngles held = {kViewPi, 0, 0};
    DragGroundVehicle(held, -15, 0);
    EXPECT_NEAR(held.yaw, kViewPi + 0.15f, 1e-5f);
    for (float angle : {-650.0f, -7.0f, 13.0f, 700.0f}) {
        const float wrapped = WrapAngle(angle);
        EXPECT_GE(wrapped, 0.0f) << angle;
        EXPECT_LT(wrapped, kTwoPi) << angle;
        EXPECT_NEAR(std::remainder(wrapped - angle, kTwoPi), 0.0f, 1e-3f) << angle;
    }
}

TEST(ViewState, ZoomPacingAndDistance)
{
    EXPECT_FLOAT_EQ(CameraDistance(0, 2.0f, 10.0f), 12.5f);
    EXPECT_FLOAT_EQ(CameraDistance(10, 2.0f, 10.0f), 7.5f);
    const struct {
        int step, delta, out;
    } wheel[] = {{0, -120, 1}, {10, -120, 10}, {0, 120, 0}, {5, 120, 4}};
    for (const auto& c : wheel) {
        EXPECT_EQ(WheelZoomStep(c.step, c.delta), c.out);
    }
    const struct {
        uint32_t elapsed, wait;
    } pacing[] = {{0, 16}, {10, 6}, {16, 1}, {17, 1}, {25, 1}, {26, 10}, {400, 10}};
    for (const auto& c : pacing) {
        EXPECT_EQ(FrameWait(c.elapsed), c.wait) << c.elapsed;
    }
}

TEST(Arcball, PointsMapOntoTheBallAndItsRim)
{
    KVWWBCamera camera;
    camera.SetWindow(360, 150, 0.85f);
    const KVWWBVector3 centre = camera.ScreenToVector(180, 75);
    EXPECT_NEAR(centre.z, 1.0f, 1e-6f);
    const KVWWBVector3 rim = camera.ScreenToVector(0, 0);
    EXPECT_FLOAT_EQ(rim.z, 0.0f);
    EXPECT_NEAR(rim.x * rim.x + rim.y * rim.y, 1.0f, 1e-5f);
}

TEST(Arcball, DragsTurnAboutTheExpectedAxis)
{
    HWND window = GetDesktopWindow();
    KVWWBCamera camera;
    camera.SetWindow(360, 150, 0.85f);
    camera.Reset();
    // A click without a move leaves the matrix alone.
    camera.HandleMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(180, 75));
    camera.HandleMouse(window, WM_LBUTTONUP, 0, MAKELPARAM(180, 75));
    const KVWWBMatrix identity = MatrixIdentity();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_FLOAT_EQ(camera.GetRotationMatrix().m[i][j], identity.m[i][j]);
        }
    }
    // From the centre to the right edge: a turn about the vertical axis, which keeps y.
    KVWWBCamera fresh;
    fresh.SetWindow(360, 150, 0.85f);
    fresh.HandleMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(180, 75));
    fresh.HandleMouse(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(359, 75));
    fresh.HandleMouse(window, WM_LBUTTONUP, 0, MAKELPARAM(359, 75));
    const KVWWBVector3 up = Vec3TransformNormal({0, 1, 0}, fresh.GetRotationMatrix());
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    const KVWWBVector3 front = Vec3TransformNormal({0, 0, 1}, fresh.GetRotationMatrix());
    EXPECT_LT(front.z, 0.5f); // turned by a large angle
}

TEST(Arcball, ADragThatEntersWithTheButtonHeldTurnsFromWhereItEnters)
{
    // The press was outside the view: the first move the view sees already has the button.
    HWND window = GetDesktopWindow();
    KVWWBCamera camera;
    camera.SetWindow(360, 150, 0.85f);
    camera.Reset();
    const KVWWBQuaternion start = camera.GetCurrent();
    camera.HandleMouse(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(180, 75));
    camera.HandleMouse(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(180, 75));
    // No movement yet: the orientation is the one it had.
    EXPECT_NEAR(QuaternionDot(camera.GetCurrent(), start), 1.0f, 1e-4f);
    camera.HandleMouse(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 75));
    camera.HandleMouse(window, WM_LBUTTONUP, 0, MAKELPARAM(300, 75));
    const float turned = QuaternionDot(camera.GetCurrent(), start);
    EXPECT_LT(std::fabs(turned), 0.99f) << "the drag turned the model";
    EXPECT_GT(QuaternionDot(camera.GetCurrent(), camera.GetCurrent()), 0.99f) << "a rotation";
    // And a later drag still turns it.
    const KVWWBQuaternion before = camera.GetCurrent();
    camera.HandleMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(180, 75));
    camera.HandleMouse(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(180, 140));
    EXPECT_LT(std::fabs(QuaternionDot(camera.GetCurrent(), before)), 0.99f);
}

TEST(ZoomSlider, ThumbPositionsAndDragValues)
{
    const int expected[11] = {0, 5, 11, 16, 22, 27, 33, 38, 44, 49, 51};
    for (int p = 0; p <= 10; ++p) {
        EXPECT_EQ(TrackThumbX(p, 0, 10, 0, 60, 10), expected[p]) << p;
    }
    EXPECT_EQ(TrackValueAt(-20, 0, 10, 0, 60, 10), 0);
    EXPECT_EQ(TrackValueAt(200, 0, 10, 0, 60, 10), 10);
    EXPECT_EQ(TrackValueAt(22, 0, 10, 0, 60, 10), 3);
}

} // namespace
