// The 3D arithmetic: Direct3D's row-vector, left-handed conventions.
#include <gtest/gtest.h>

#include <cmath>

#include "viewer/xmath.h"

namespace {

void ExpectMatrixNear(const KVWWBMatrix& a, const KVWWBMatrix& b)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-5f) << i << "," << j;
        }
    }
}

KVWWBVector3 Apply(const KVWWBVector3& v, const KVWWBMatrix& m)
{
    return Vec3TransformCoord(v, m);
}

TEST(ViewerMath, RotationsTurnTheAxesAsTheDeviceExpects)
{
    // Row vectors in a left-handed frame: a positive yaw turns +z toward +x... seen from above,
    // clockwise; a positive pitch turns +z toward -y; a positive roll turns +x toward +y.
    const struct {
        float yaw, pitch, roll;
        KVWWBVector3 in, out;
    } cases[] = {
        {kPi / 2, 0, 0, {0, 0, 1}, {1, 0, 0}},
        {0, kPi / 2, 0, {0, 0, 1}, {0, -1, 0}},
        {0, 0, kPi / 2, {1, 0, 0}, {0, 1, 0}},
        // Roll first, then pitch, then yaw.
        {kPi / 2, kPi / 2, 0, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        const KVWWBVector3 r = Apply(c.in, MatrixRotationYawPitchRoll(c.yaw, c.pitch, c.roll));
        EXPECT_NEAR(r.x, c.out.x, 1e-5f);
        EXPECT_NEAR(r.y, c.out.y, 1e-5f);
        EXPECT_NEAR(r.z, c.out.z, 1e-5f);
    }
}

TEST(ViewerMath, QuaternionProductMeansFirstThenSecond)
{
    const KVWWBQuaternion a = QuaternionNormalize({0.3f, 0.1f, -0.2f, 0.9f});
    const KVWWBQuaternion b = QuaternionNormalize({-0.1f, 0.5f, 0.3f, 0.7f});
    ExpectMatrixNear(MatrixRotationQuaternion(QuaternionMultiply(a, b)),
                     MatrixMultiply(MatrixRotationQuaternion(a), MatrixRotationQuaternion(b)));
    // The quaternion of a yaw gives the yaw's matrix.
    const float angle = 0.7f;
    const KVWWBQuaternion yaw = {0, std::sin(angle / 2), 0, std::cos(angle / 2)};
    ExpectMatrixNear(MatrixRotationQuaternion(yaw), MatrixRotationYawPitchRoll(angle, 0, 0));
}

TEST(ViewerMath, PerspectiveMapsTheNearAndFarPlanesToDepthZeroAndOne)
{
    const KVWWBMatrix p = MatrixPerspectiveFovLH(kPi / 4, 2.4f, 0.5f, 100.0f);
    EXPECT_NEAR(Apply({0, 0, 0.5f}, p).z, 0.0f, 1e-5f);
    EXPECT_NEAR(Apply({0, 0, 100.0f}, p).z, 1.0f, 1e-5f);
    // The top of the field of view at distance d lands on y = 1.
    const float d = 10;
    EXPECT_NEAR(Apply({0, d * std::tan(kPi / 8), d}, p).y, 1.0f, 1e-5f);
    EXPECT_NEAR(Apply({d * std::tan(kPi / 8) * 2.4f, 0, d}, p).x, 1.0f, 1e-4f);
}

TEST(ViewerMath, SquadRunsThroughItsEndKeys)
{
    const KVWWBQuaternion q[4] = {QuaternionIdentity(),
                                  {0, std::sin(0.5f), 0, std::cos(0.5f)},
                                  {0, std::sin(1.0f), 0, std::cos(1.0f)},
                                  {0, std::sin(1.5f), 0, std::cos(1.5f)}};
    KVWWBQuaternion a, b, c;
    QuaternionSquadSetup(a, b, c, q[0], q[1], q[2], q[3]);
    const KVWWBQuaternion start = QuaternionSquad(q[1], a, b, c, 0);
    const KVWWBQuaternion end = QuaternionSquad(q[1], a, b, c, 1);
    EXPECT_NEAR(std::fabs(QuaternionDot(start, q[1])), 1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(QuaternionDot(end, q[2])), 1.0f, 1e-4f);
    // Half way along an even turn lies half way in angle.
    const KVWWBQuaternion mid = QuaternionNormalize(QuaternionSquad(q[1], a, b, c, 0.5f));
    EXPECT_NEAR(2 * std::atan2(mid.y, mid.w), 1.5f, 1e-3f);
}

TEST(ViewerMath, SlerpTakesTheShorterArc)
{
    const KVWWBQuaternion a = QuaternionIdentity();
    const KVWWBQuaternion b = {0, 0, 0, -1}; // the same orientation, other sign
    const KVWWBQuaternion m = QuaternionSlerp(a, b, 0.5f);
    EXPECT_NEAR(std::fabs(m.w), 1.0f, 1e-5f);
}

} // namespace
