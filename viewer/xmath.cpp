/// @file
/// Vector, matrix and quaternion arithmetic of the 3D view.
#include "viewer/xmath.h"

#include <cmath>

namespace {

/// Hamilton's product p·q (q applied first).
KVWWBQuaternion Hamilton(const KVWWBQuaternion& p, const KVWWBQuaternion& q)
{
    // The order matters: for p = (1, 0, 0, 0) and q = (0, 1, 0, 0) the result is (0, 0, 1, 0), and
    // swapping them gives (0, 0, -1, 0).
    return {p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
            p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x,
            p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w,
            p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z};
}

// Equals the inverse only for a unit quaternion, which is how ControlPoint uses it.
KVWWBQuaternion Conjugate(const KVWWBQuaternion& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

// The same rotation with the opposite sign; interpolation uses it to choose the shorter arc.
KVWWBQuaternion Negate(const KVWWBQuaternion& q)
{
    return {-q.x, -q.y, -q.z, -q.w};
}

/// The logarithm of a unit quaternion: (axis × angle / 2, 0).
KVWWBQuaternion Log(const KVWWBQuaternion& q)
{
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // Rounding can push w slightly beyond 1 in magnitude.
    const float w = q.w > 1.0f ? 1.0f : (q.w < -1.0f ? -1.0f : q.w);
    const float half = std::atan2(s, w);
    // Near the identity half / s tends to 1, so the fixed factor avoids dividing 0 by 0.
    const float k = s > 1e-7f ? half / s : 1.0f;
    return {q.x * k, q.y * k, q.z * k, 0.0f};
}

// Undoes Log: the vector part is axis × half angle, and w is ignored. (π/2, 0, 0) gives about (1,
// 0, 0, 0), a half turn about x. The result has unit length up to rounding.
KVWWBQuaternion Exp(const KVWWBQuaternion& q)
{
    const float angle = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    const float k = angle > 1e-7f ? std::sin(angle) / angle : 1.0f;
    return {q.x * k, q.y * k, q.z * k, std::cos(angle)};
}

/// The inner control point at q of a spline from previous to next.
KVWWBQuaternion ControlPoint(const KVWWBQuaternion& previous, const KVWWBQuaternion& q,
                             const KVWWBQuaternion& next)
{
    // For unit q, inverse · next is the step from q to next. Log turns both steps into plain
    // vectors that can be added.
    const KVWWBQuaternion inverse = Conjugate(q);
    const KVWWBQuaternion toNext = Log(Hamilton(inverse, next));
    const KVWWBQuaternion toPrevious = Log(Hamilton(inverse, previous));
    // Evenly spaced neighbours on one arc give opposite steps, so the sum is 0 and the control
    // point is q itself. Otherwise it is moved against the mean of the two steps.
    const KVWWBQuaternion sum = {-(toNext.x + toPrevious.x) / 4, -(toNext.y + toPrevious.y) / 4,
                                 -(toNext.z + toPrevious.z) / 4, 0.0f};
    return QuaternionNormalize(Hamilton(q, Exp(sum)));
}

} // namespace

KVWWBMatrix MatrixIdentity()
{
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

// Each row of the result is the matching row of a sent through b, so v × (a × b) equals (v × a) ×
// b. The result is built in a local, so it may be assigned back to either argument.
KVWWBMatrix MatrixMultiply(const KVWWBMatrix& a, const KVWWBMatrix& b)
{
    KVWWBMatrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
        }
    }
    return r;
}

// For a pure rotation this is also the inverse; with scaling or translation it is not.
KVWWBMatrix MatrixTranspose(const KVWWBMatrix& a)
{
    KVWWBMatrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = a.m[j][i];
        }
    }
    return r;
}

// The offset sits in the last row because vectors are rows: Vec3TransformCoord adds that row,
// Vec3TransformNormal leaves it out.
KVWWBMatrix MatrixTranslation(float x, float y, float z)
{
    KVWWBMatrix r = MatrixIdentity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

KVWWBMatrix MatrixScaling(float x, float y, float z)
{
    KVWWBMatrix r = MatrixIdentity();
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

// Angles are in radians. Row i of the product is where axis i ends up: a yaw of π/2 alone sends +z
// to (1, 0, 0).
KVWWBMatrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll)
{
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    const float cp = std::cos(pitch), sp = std::sin(pitch);
    const float cr = std::cos(roll), sr = std::sin(roll);
    KVWWBMatrix z = MatrixIdentity();
    z.m[0][0] = cr;
    z.m[0][1] = sr;
    z.m[1][0] = -sr;
    z.m[1][1] = cr;
    KVWWBMatrix x = MatrixIdentity();
    x.m[1][1] = cp;
    x.m[1][2] = sp;
    x.m[2][1] = -sp;
    x.m[2][2] = cp;
    KVWWBMatrix y = MatrixIdentity();
    y.m[0][0] = cy;
    y.m[0][2] = -sy;
    y.m[2][0] = sy;
    y.m[2][2] = cy;
    return MatrixMultiply(MatrixMultiply(z, x), y);
}

// Needs a unit quaternion, since nothing here divides by its length. A quarter turn about z, (0,
// 0, 0.7071, 0.7071), gives about (0, 1, 0) as first row, matching the roll matrix above.
KVWWBMatrix MatrixRotationQuaternion(const KVWWBQuaternion& q)
{
    KVWWBMatrix r = MatrixIdentity();
    r.m[0][0] = 1 - 2 * (q.y * q.y + q.z * q.z);
    r.m[0][1] = 2 * (q.x * q.y + q.z * q.w);
    r.m[0][2] = 2 * (q.x * q.z - q.y * q.w);
    r.m[1][0] = 2 * (q.x * q.y - q.z * q.w);
    r.m[1][1] = 1 - 2 * (q.x * q.x + q.z * q.z);
    r.m[1][2] = 2 * (q.y * q.z + q.x * q.w);
    r.m[2][0] = 2 * (q.x * q.z + q.y * q.w);
    r.m[2][1] = 2 * (q.y * q.z - q.x * q.w);
    r.m[2][2] = 1 - 2 * (q.x * q.x + q.y * q.y);
    return r;
}

// The aspect must not be 0, and zNear and zFar must differ. With zNear 1 and zFar 3 the depth
// terms are 1.5 and -1.5: z = 1 gives 0 / 1 = 0, z = 2 gives 1.5 / 2 = 0.75 and z = 3 gives 3 / 3
// = 1, so depth is not linear in z.
KVWWBMatrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar)
{
    const float ys = 1.0f / std::tan(fovY / 2);
    // Starts from zero, not identity: m[3][3] must stay 0 so that w becomes exactly the view-space
    // z.
    KVWWBMatrix r = {};
    r.m[0][0] = ys / aspect;
    r.m[1][1] = ys;
    r.m[2][2] = zFar / (zFar - zNear);
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zNear * zFar / (zFar - zNear);
    return r;
}

KVWWBVector3 Vec3Add(const KVWWBVector3& a, const KVWWBVector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

KVWWBVector3 Vec3Subtract(const KVWWBVector3& a, const KVWWBVector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

KVWWBVector3 Vec3Scale(const KVWWBVector3& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}

float Vec3Dot(const KVWWBVector3& a, const KVWWBVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Swapping the arguments flips the sign; x × y gives +z.
KVWWBVector3 Vec3Cross(const KVWWBVector3& a, const KVWWBVector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vec3Length(const KVWWBVector3& a)
{
    return std::sqrt(Vec3Dot(a, a));
}

KVWWBVector3 Vec3Normalize(const KVWWBVector3& a)
{
    const float length = Vec3Length(a);
    return length > 0 ? Vec3Scale(a, 1.0f / length) : a;
}

// f is not clamped; values outside 0 to 1 extrapolate.
KVWWBVector3 Vec3Lerp(const KVWWBVector3& a, const KVWWBVector3& b, float f)
{
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}

KVWWBVector3 Vec3TransformCoord(const KVWWBVector3& v, const KVWWBMatrix& m)
{
    float r[4];
    for (int j = 0; j < 4; ++j) {
        r[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + m.m[3][j];
    }
    // A w of 0 would divide by zero, so the undivided coordinates are returned then. Affine
    // matrices give w = 1.
    const float w = r[3] != 0 ? r[3] : 1.0f;
    return {r[0] / w, r[1] / w, r[2] / w};
}

// The result is not normalized, so scaling in m changes its length.
KVWWBVector3 Vec3TransformNormal(const KVWWBVector3& v, const KVWWBMatrix& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

KVWWBQuaternion QuaternionIdentity()
{
    return {0, 0, 0, 1};
}

// The swapped arguments make the order read like MatrixMultiply: the first argument is applied
// first.
KVWWBQuaternion QuaternionMultiply(const KVWWBQuaternion& a, const KVWWBQuaternion& b)
{
    return Hamilton(b, a);
}

float QuaternionDot(const KVWWBQuaternion& a, const KVWWBQuaternion& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

KVWWBQuaternion QuaternionNormalize(const KVWWBQuaternion& q)
{
    const float length = std::sqrt(QuaternionDot(q, q));
    // A zero quaternion has no direction and becomes the identity, which avoids a division by
    // zero.
    if (length <= 0) {
        return QuaternionIdentity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

KVWWBQuaternion QuaternionSlerp(const KVWWBQuaternion& a, const KVWWBQuaternion& b, float f)
{
    float cosine = QuaternionDot(a, b);
    // b and -b are the same rotation; a negative dot product means that -b is nearer to a. At f =
    // 1 the result may therefore be -b.
    const KVWWBQuaternion end = cosine < 0 ? Negate(b) : b;
    cosine = std::fabs(cosine);
    float k0 = 1 - f;
    float k1 = f;
    // For nearly equal inputs s approaches 0 and rounding may lift the cosine above 1, where acos
    // gives NaN, so the linear weights are kept. Otherwise, at 60 degrees and f = 0.5, both
    // weights are 0.5 / 0.866 = 0.577.
    if (cosine < 0.9999f) {
        const float angle = std::acos(cosine);
        const float s = std::sin(angle);
        k0 = std::sin((1 - f) * angle) / s;
        k1 = std::sin(f * angle) / s;
    }
    return {a.x * k0 + end.x * k1, a.y * k0 + end.y * k1, a.z * k0 + end.z * k1,
            a.w * k0 + end.w * k1};
}

// The output a must not be the same object as q1, which is read again after a is written.
void QuaternionSquadSetup(KVWWBQuaternion& a, KVWWBQuaternion& b, KVWWBQuaternion& c,
                          const KVWWBQuaternion& q0, const KVWWBQuaternion& q1,
                          const KVWWBQuaternion& q2, const KVWWBQuaternion& q3)
{
    // Signs are chosen outward from q1, and p3 is matched to the already adjusted p2, not to q2.
    // Neighbouring quaternions then have dot products of at least 0, so the logarithms in
    // ControlPoint measure the shorter way.
    const KVWWBQuaternion p0 = QuaternionDot(q0, q1) < 0 ? Negate(q0) : q0;
    const KVWWBQuaternion p2 = QuaternionDot(q1, q2) < 0 ? Negate(q2) : q2;
    const KVWWBQuaternion p3 = QuaternionDot(p2, q3) < 0 ? Negate(q3) : q3;
    a = ControlPoint(p0, q1, p2);
    b = ControlPoint(q1, p2, p3);
    c = p2;
}

KVWWBQuaternion QuaternionSquad(const KVWWBQuaternion& q1, const KVWWBQuaternion& a,
                                const KVWWBQuaternion& b, const KVWWBQuaternion& c, float t)
{
    return QuaternionSlerp(QuaternionSlerp(q1, c, t), QuaternionSlerp(a, b, t), 2 * t * (1 - t));
}
