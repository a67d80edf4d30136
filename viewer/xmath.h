/// @file
/// The 3D view's vector, matrix and quaternion arithmetic. Direct3D's conventions: row vectors
/// (v' = v × M), left-handed coordinates, matrices stored row by row, so that a matrix can be
/// handed to the device as it is. Plain C++ without Windows headers.
#pragma once

#include <cstdint>

struct KVWWBVector3 {
    float x, y, z;
};

struct KVWWBVector4 {
    float x, y, z, w;
};

/// x, y, z, w; the rotation of angle a about unit axis n is (n sin(a/2), cos(a/2)).
struct KVWWBQuaternion {
    float x, y, z, w;
};

struct KVWWBMatrix {
    float m[4][4];
};
static_assert(sizeof(KVWWBMatrix) == 64, "a device matrix");

inline constexpr float kPi = 3.14159265f;

KVWWBMatrix MatrixIdentity();
/// a × b: first a, then b.
KVWWBMatrix MatrixMultiply(const KVWWBMatrix& a, const KVWWBMatrix& b);
KVWWBMatrix MatrixTranspose(const KVWWBMatrix& a);
KVWWBMatrix MatrixTranslation(float x, float y, float z);
KVWWBMatrix MatrixScaling(float x, float y, float z);
/// Roll about z, then pitch about x, then yaw about y.
KVWWBMatrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
KVWWBMatrix MatrixRotationQuaternion(const KVWWBQuaternion& q);
/// The left-handed perspective with vertical field of view @p fovY; depth 0 at @p zNear, 1 at
/// @p zFar.
KVWWBMatrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);

KVWWBVector3 Vec3Add(const KVWWBVector3& a, const KVWWBVector3& b);
KVWWBVector3 Vec3Subtract(const KVWWBVector3& a, const KVWWBVector3& b);
KVWWBVector3 Vec3Scale(const KVWWBVector3& a, float s);
float Vec3Dot(const KVWWBVector3& a, const KVWWBVector3& b);
KVWWBVector3 Vec3Cross(const KVWWBVector3& a, const KVWWBVector3& b);
float Vec3Length(const KVWWBVector3& a);
/// The zero vector stays zero.
KVWWBVector3 Vec3Normalize(const KVWWBVector3& a);
KVWWBVector3 Vec3Lerp(const KVWWBVector3& a, const KVWWBVector3& b, float f);
/// (v, 1) × m, divided by the resulting w.
KVWWBVector3 Vec3TransformCoord(const KVWWBVector3& v, const KVWWBMatrix& m);
/// (v, 0) × m: a direction.
KVWWBVector3 Vec3TransformNormal(const KVWWBVector3& v, const KVWWBMatrix& m);

KVWWBQuaternion QuaternionIdentity();
/// The rotation of a followed by the rotation of b (b · a in Hamilton's product).
KVWWBQuaternion QuaternionMultiply(const KVWWBQuaternion& a, const KVWWBQuaternion& b);
KVWWBQuaternion QuaternionNormalize(const KVWWBQuaternion& q);
float QuaternionDot(const KVWWBQuaternion& a, const KVWWBQuaternion& b);
/// Spherical interpolation from @p a (f = 0) to @p b (f = 1) along the shorter arc.
KVWWBQuaternion QuaternionSlerp(const KVWWBQuaternion& a, const KVWWBQuaternion& b, float f);
/// The control quaternions of a spline segment from q1 to q2 with the neighbours q0 and q3: @p a
/// and @p b the inner points, @p c the end q2 with its sign chosen for the shorter arc.
void QuaternionSquadSetup(KVWWBQuaternion& a, KVWWBQuaternion& b, KVWWBQuaternion& c,
                          const KVWWBQuaternion& q0, const KVWWBQuaternion& q1,
                          const KVWWBQuaternion& q2, const KVWWBQuaternion& q3);
/// Slerp(Slerp(q1, c, t), Slerp(a, b, t), 2t(1 − t)).
KVWWBQuaternion QuaternionSquad(const KVWWBQuaternion& q1, const KVWWBQuaternion& a,
                                const KVWWBQuaternion& b, const KVWWBQuaternion& c, float t);
