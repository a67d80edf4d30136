/// @file
/// The 3D view's angles and zoom, and the rules that keep a ground vehicle upright: the side the
/// user looks at, the yaw, pitch and roll limits, the camera distance. Plain C++.
#pragma once

#include <cstdint>

/// Single-precision angles as the view keeps them.
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kViewPi = 3.1415927f;
inline constexpr float kThreeHalfPi = 4.712389f;
inline constexpr float kTwoPi = 6.2831855f;

enum KVWWBFacingSide : int { FACING_FRONT = 0, FACING_BACK = 1, FACING_LEFT = 2, FACING_RIGHT = 3 };

struct KVWWBViewAngles {
    float yaw = kThreeHalfPi; ///< A
    float pitch = 0;          ///< B
    float roll = 0;           ///< C
};

/// The side of the model the user sees, from the yaw.
int GetFacingSide(float yaw);
/// π/2 ≤ roll ≤ 3π/2.
bool IsRollInverted(float roll);
/// The yaw limits, then the pitch and roll limits of a ground vehicle.
void ApplyGroundLimits(KVWWBViewAngles& angles);
/// An angle above 2π becomes 0, one below 0 gets 2π added; one more than a turn out (a fast
/// drag) comes back to its place within the turn.
float WrapAngle(float angle);
/// A left-button drag of (@p dx, @p dy) pixels on a ground vehicle.
void DragGroundVehicle(KVWWBViewAngles& angles, int dx, int dy);
/// (2.5 − 0.1 × step) / size × radius.
float CameraDistance(int zoomStep, float modelSize, float radius);
/// The view's vertical field of view and its width over its height (360 × 150).
inline constexpr float kViewFieldOfView = kViewPi / 4;
inline constexpr float kViewAspect = 360.0f / 150.0f;
/// Half the view's horizontal angle.
float HalfViewWidthAngle();
/// The largest book size at which a model's bounding sphere, turned any way, stays within the
/// view's width at the widest zoom step, with a tenth to spare: the weapon book's sizes keep
/// below it.
float LargestFittingModelSize();
/// The render loop's sleep after a frame of @p elapsed milliseconds.
uint32_t FrameWait(uint32_t elapsed);
/// The zoom step after a wheel turn of @p delta (toward the user ≤ 0 zooms out), kept in 0-10.
int WheelZoomStep(int step, int delta);
