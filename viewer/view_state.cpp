/// @file
/// The 3D view's angle rules.
#include "viewer/view_state.h"

#include <cmath>

int GetFacingSide(float a)
{
    if (a <= 1.096f) {
        return FACING_BACK;
    }
    if (a < 2.0455928f) {
        return FACING_RIGHT;
    }
    if (a <= 4.2375927f) {
        return FACING_FRONT;
    }
    if (a < 5.1871853f) {
        return FACING_LEFT;
    }
    return FACING_BACK;
}

bool IsRollInverted(float c)
{
    return c >= kHalfPi && c <= kThreeHalfPi;
}

void ApplyGroundLimits(KVWWBViewAngles& v)
{
    float& a = v.yaw;
    float& b = v.pitch;
    float& c = v.roll;
    if (c >= 0.6f && c <= 2.5415926f) {
        if (a < kHalfPi) {
            a = 0;
        } else if (a < kViewPi) {
            a = kViewPi;
        }
    } else if (c >= 3.741593f && c <= 5.6831856f) {
        if (a > kThreeHalfPi) {
            a = 0;
        }
        if (a > kViewPi) {
            a = kViewPi;
        }
    } else if ((b > 0 && b <= kHalfPi) || (b > kThreeHalfPi && b <= kTwoPi)) {
        const int s = GetFacingSide(a);
        // Looking from below the other way round swaps the tests.
        const bool p = IsRollInverted(c) != (b > kThreeHalfPi);
        if (!p) {
            if (s == FACING_RIGHT && a < kHalfPi) {
                a = kHalfPi;
            } else if (s == FACING_LEFT && a > kThreeHalfPi) {
                a = kThreeHalfPi;
            }
        } else {
            if (s == FACING_RIGHT && a > kHalfPi) {
                a = kHalfPi;
            } else if (s == FACING_LEFT && a < kThreeHalfPi) {
                a = kThreeHalfPi;
            }
        }
    }
    const int s = GetFacingSide(a);
    const bool p = IsRollInverted(c);
    const bool upward = (s == FACING_FRONT) != p; // front and not P, or back and P
    switch (s) {
    case FACING_FRONT:
    case FACING_BACK:
        if (upward) {
            if (b > kThreeHalfPi) {
                b = 0;
            } else if (b > kHalfPi) {
                b = kHalfPi;
            }
        } else {
            if (b < kHalfPi) {
                b = 0;
            } else if (b < kThreeHalfPi) {
                b = kThreeHalfPi;
            }
        }
        break;
    case FACING_LEFT:
        if (c > kThreeHalfPi) {
            c = 0;
        } else if (c > kHalfPi) {
            c = kHalfPi;
        }
        break;
    default:
        if (c < kHalfPi) {
            c = 0;
        } else if (c < kThreeHalfPi) {
            c = kThreeHalfPi;
        }
        break;
    }
}

float WrapAngle(float angle)
{
    if (angle > kTwoPi) {
        // Just past a turn: 0, as the view always did; further (a fast drag): the same place
        // within the turn.
        return angle <= 2 * kTwoPi ? 0 : std::fmod(angle, kTwoPi);
    }
    if (angle < 0) {
        return angle >= -kTwoPi ? angle + kTwoPi : kTwoPi + std::fmod(angle, kTwoPi);
    }
    return angle;
}

void DragGroundVehicle(KVWWBViewAngles& v, int dx, int dy)
{
    if (dx != 0) {
        v.yaw = WrapAngle(v.yaw - 0.01f * dx);
    }
    if (dy != 0) {
        const int s = GetFacingSide(v.yaw);
        if (s == FACING_FRONT || s == FACING_BACK) {
            v.pitch = WrapAngle(v.pitch + 0.01f * dy);
        } else {
            v.roll = WrapAngle(v.roll - 0.01f * dy);
        }
    }
}

float CameraDistance(int zoomStep, float modelSize, float radius)
{
    return (2.5f - 0.1f * zoomStep) / modelSize * radius;
}

float HalfViewWidthAngle()
{
    return std::atan(kViewAspect * std::tan(kViewFieldOfView / 2));
}

float LargestFittingModelSize()
{
    // A sphere of radius r at distance d fills the half angle asin(r / d): it fits when
    // d ≥ r / sin(half angle), and d is 2.5 / size × r at step 0.
    return 2.5f * std::sin(HalfViewWidthAngle()) / 1.1f;
}

uint32_t FrameWait(uint32_t elapsed)
{
    if (elapsed >= 26) {
        return 10;
    }
    return elapsed < 16 ? 16 - elapsed : 1;
}

int WheelZoomStep(int step, int delta)
{
    if (delta <= 0) {
        return step < 10 ? step + 1 : 10;
    }
    return step > 0 ? step - 1 : 0;
}
