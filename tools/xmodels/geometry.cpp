// Solids, bones and the X file writer.
#include "tools/xmodels/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace xmodels {

namespace {

constexpr float kPi = 3.14159265f;

// Formats one number for the file with five decimals. Magnitudes below 1e-6, negative zero
// included, become plain zero first, so they print without a minus sign.
std::string F(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", std::fabs(v) < 1e-6f ? 0.0f : v);
    return text;
}

/// Texture coordinates by projecting on the plane the normal faces most.
void PlanarUv(const V3& p, const V3& n, float& u, float& v)
{
    // One texture width covers four units: a point at x = 6 gets u = 1.5.
    const float scale = 0.25f;
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // Ties go to the y projection first, then to x, so a normal tilted by exactly 45 degrees still
    // gets one definite plane.
    if (ay >= ax && ay >= az) {
        u = p.x * scale, v = p.z * scale;
    } else if (ax >= az) {
        u = p.z * scale, v = -p.y * scale;
    } else {
        u = p.x * scale, v = -p.y * scale;
    }
}

// Sixteen values parted by commas and closed by ";;", the form that both the frame and the skin
// offset matrices take in the file.
std::string Matrix(const float m[16])
{
    std::string out;
    for (int i = 0; i < 16; ++i) {
        out += F(m[i]) + (i < 15 ? "," : ";;");
    }
    return out;
}

// Row-major matrix for row vectors, as Direct3D has them: ones at indices 0, 5, 10 and 15, the
// offset in the last row at 12 to 14.
void Translation(float m[16], V3 t)
{
    for (int i = 0; i < 16; ++i) {
        m[i] = i % 5 == 0 ? 1.0f : 0.0f;
    }
    m[12] = t.x, m[13] = t.y, m[14] = t.z;
}

} // namespace

float Dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

V3 Cross(V3 a, V3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector comes back unchanged instead of being divided by zero, so a triangle without area
// ends up with a zero normal.
V3 Normalize(V3 a)
{
    const float l = std::sqrt(Dot(a, a));
    return l > 0 ? a * (1.0f / l) : a;
}

// Returns the index that later calls take as bone or parent. The pivot is in model space, not
// relative to the parent; WriteFrame takes the difference. A negative parent makes a root, and
// only bones whose chain of parents reaches a root get a frame.
int Model::AddBone(const std::string& name, int parent, V3 pivot)
{
    m_bones.push_back({name, parent, pivot, {}, {}, {}, {}});
    return static_cast<int>(m_bones.size() - 1);
}

int Model::AddMaterial(const Material& material)
{
    m_materials.push_back(material);
    return static_cast<int>(m_materials.size() - 1);
}

// The index returned counts within the chosen list only, so a triangle has to go to the list with
// the same plain setting as its vertices.
int Model::AddVertex(const Vertex& vertex, bool plain)
{
    std::vector<Vertex>& list = plain ? m_plainVertices : m_vertices;
    list.push_back(vertex);
    return static_cast<int>(list.size() - 1);
}

// Adds three vertices of its own for each triangle and shares none, so every face keeps its flat
// normal and its own texture projection. The outward vector only has to lie on the viewer's side
// of the face; its length does not matter.
void Model::AddTriangle(int bone, int material, V3 a, V3 b, V3 c, V3 outward, bool plain)
{
    // Front faces wind clockwise as the viewer sees them: (b − a) × (c − a) points outward.
    if (Dot(Cross(b - a, c - a), outward) < 0) {
        // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0); with outward
        // (0,1,0) the dot product is -1, so b and c change places.
        std::swap(b, c);
    }
    // Taken after the swap, so that the normal agrees with the final winding and points outward.
    const V3 n = Normalize(Cross(b - a, c - a));
    Triangle t;
    t.material = material;
    const V3 corners[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        Vertex v;
        v.position = corners[k];
        v.normal = n;
        PlanarUv(corners[k], n, v.u, v.v);
        v.weights = {{bone, 1.0f}};
        t.v[k] = AddVertex(v, plain);
    }
    (plain ? m_plainTriangles : m_triangles).push_back(t);
}

// The corners must follow each other round the edge, in either direction: the quad is split along
// a-c and each half settles its own winding. A quad that is not flat gets two different normals.
void Model::AddQuad(int bone, int material, V3 a, V3 b, V3 c, V3 d, V3 outward)
{
    AddTriangle(bone, material, a, b, c, outward);
    AddTriangle(bone, material, a, c, d, outward);
}

// The tapers pull the top corners in from both sides: with x from -1 to 1 and taperX 0.25 the top
// runs from -0.75 to 0.75. Half the width closes it to a ridge.
void Model::Box(int bone, int material, V3 lo, V3 hi, float taperX, float taperZ)
{
    // Corners 0 to 3 go round the bottom, 4 to 7 round the top, each top corner above the bottom
    // one numbered four less. The face table relies on this numbering.
    const V3 p[8] = {{lo.x, lo.y, lo.z},
                     {hi.x, lo.y, lo.z},
                     {hi.x, lo.y, hi.z},
                     {lo.x, lo.y, hi.z},
                     {lo.x + taperX, hi.y, lo.z + taperZ},
                     {hi.x - taperX, hi.y, lo.z + taperZ},
                     {hi.x - taperX, hi.y, hi.z - taperZ},
                     {lo.x + taperX, hi.y, hi.z - taperZ}};
    const V3 centre = (lo + hi) * 0.5f;
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces) {
        // The direction from the box's centre to the middle of the face serves as outward, so the
        // order of corners in the table need not be consistent.
        const V3 mid = (p[f[0]] + p[f[1]] + p[f[2]] + p[f[3]]) * 0.25f;
        AddQuad(bone, material, p[f[0]], p[f[1]], p[f[2]], p[f[3]], mid - centre);
    }
}

// Turns a profile of {distance along the axis, radius} pairs round the axis. Distances should rise
// from point to point: falling ones reverse the normals and, through them, the winding. The
// profile needs at least two points, since the caps read its first and last. Squash flattens the
// section along one of the two cross directions.
void Model::Lathe(int bone, int material, V3 start, V3 axis,
                  const std::vector<std::array<float, 2>>& profile, int segments, float squash)
{
    axis = Normalize(axis);
    // The helper must not be parallel to the axis, or the cross product would vanish; a nearly
    // vertical axis therefore takes x instead of y.
    const V3 helper = std::fabs(axis.y) < 0.9f ? V3{0, 1, 0} : V3{1, 0, 0};
    const V3 side = Normalize(Cross(helper, axis));
    const V3 up = Cross(axis, side);
    auto ring = [&](size_t i, int s, V3& point, V3& normal) {
        // Callers also pass s = segments, a full turn, which lands on the first point again up to
        // rounding, so the last strip closes the surface without wrapping an index.
        const float angle = 2 * kPi * s / segments;
        const V3 radial = side * std::cos(angle) + up * (std::sin(angle) * squash);
        point = start + axis * profile[i][0] + radial * profile[i][1];
        // The slope of the profile tilts the normal.
        const size_t a = i > 0 ? i - 1 : i, b = i + 1 < profile.size() ? i + 1 : i;
        // Differences span both neighbours, or one at either end. For a cone going from radius 1
        // to 0 over length 2, dr = -1 and dt = 2, so the normal is two parts radial and one part
        // along the axis, leaning towards the tip.
        const float dr = profile[b][1] - profile[a][1];
        const float dt = profile[b][0] - profile[a][0];
        // A normal scales inversely to the surface: where squash 0.5 halves the height, it doubles
        // this component. A squash of zero falls back to 1 to avoid the division.
        const V3 flat = side * std::cos(angle) + up * (std::sin(angle) / (squash > 0 ? squash : 1));
        normal = Normalize(Normalize(flat) * dt - axis * dr);
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            V3 p[4], n[4];
            ring(i, s, p[0], n[0]);
            ring(i + 1, s, p[1], n[1]);
            ring(i + 1, s + 1, p[2], n[2]);
            ring(i, s + 1, p[3], n[3]);
            // The sum of the four smooth normals gives the side to face, which holds even where a
            // strip narrows to a tip.
            const V3 outward = n[0] + n[1] + n[2] + n[3];
            for (int half = 0; half < 2; ++half) {
                // The halves are corners 0, 1, 2 and 0, 2, 3, sharing the diagonal from 0 to 2.
                const int idx[3] = {0, half == 0 ? 1 : 2, half == 0 ? 2 : 3};
                V3 a = p[idx[0]], b = p[idx[1]], c = p[idx[2]];
                V3 na = n[idx[0]], nb = n[idx[1]], nc = n[idx[2]];
                if (Dot(Cross(b - a, c - a), outward) < 0) {
                    std::swap(b, c);
                    // The normals move with their corners, otherwise the shading would belong to
                    // the wrong points.
                    std::swap(nb, nc);
                }
                // The squared length of the cross product is four times the squared area. Where
                // one ring has radius 0 two corners coincide, so one half of the quad is dropped
                // here and the other stays to close the tip.
                if (Dot(Cross(b - a, c - a), Cross(b - a, c - a)) < 1e-12f) {
                    continue; // a tip
                }
                // Built by hand rather than through AddTriangle, which would give all three
                // corners one flat normal; here each keeps its ring normal, so the surface shades
                // as round.
                Triangle t;
                t.material = material;
                const V3 corners[3] = {a, b, c};
                const V3 normals[3] = {na, nb, nc};
                for (int k = 0; k < 3; ++k) {
                    Vertex v;
                    v.position = corners[k];
                    v.normal = normals[k];
                    // The texture is projected from the side, with the axis at u = 0.5: a point
                    // two units along the side direction gets u = 1. Points mirrored through that
                    // plane share their coordinates.
                    v.u = Dot(corners[k] - start, side) * 0.25f + 0.5f;
                    v.v = Dot(corners[k] - start, axis) * 0.25f;
                    v.weights = {{bone, 1.0f}};
                    t.v[k] = AddVertex(v, false);
                }
                m_triangles.push_back(t);
            }
        }
    }
    // Flat caps where the profile ends with a radius.
    for (size_t end : {size_t{0}, profile.size() - 1}) {
        // A profile that ends in a point is closed already and needs no cap.
        if (profile[end][1] <= 0.001f) {
            continue;
        }
        const V3 centre = start + axis * profile[end][0];
        const V3 outward = end == 0 ? axis * -1.0f : axis;
        for (int s = 0; s < segments; ++s) {
            V3 a, b, na, nb;
            ring(end, s, a, na);
            ring(end, s + 1, b, nb);
            // The cap has its own vertices with flat normals, which keeps the rim a sharp edge
            // against the smooth side.
            AddTriangle(bone, material, centre, a, b, outward);
        }
    }
}

// The outline is a list of {x, z} points, and the slab reaches half the thickness above and below
// y. It should be convex, because the faces are fans from the first point and the rim is oriented
// from the mean of the corners.
void Model::Plate(int bone, int material, const std::vector<std::array<float, 2>>& outline, float y,
                  float thickness)
{
    const float top = y + thickness / 2, bottom = y - thickness / 2;
    V3 centre = {0, y, 0};
    for (const auto& p : outline) {
        centre.x += p[0] / outline.size();
        centre.z += p[1] / outline.size();
    }
    // A fan of size - 2 triangles per face: five points give three above and three below. Fewer
    // than three points give none.
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        AddTriangle(bone, material, {outline[0][0], top, outline[0][1]},
                    {outline[i][0], top, outline[i][1]},
                    {outline[i + 1][0], top, outline[i + 1][1]}, {0, 1, 0});
        AddTriangle(bone, material, {outline[0][0], bottom, outline[0][1]},
                    {outline[i][0], bottom, outline[i][1]},
                    {outline[i + 1][0], bottom, outline[i + 1][1]}, {0, -1, 0});
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        const auto& a = outline[i];
        // The remainder joins the last point back to the first.
        const auto& b = outline[(i + 1) % outline.size()];
        const V3 mid = {(a[0] + b[0]) / 2, y, (a[1] + b[1]) / 2};
        AddQuad(bone, material, {a[0], bottom, a[1]}, {b[0], bottom, b[1]}, {b[0], top, b[1]},
                {a[0], top, a[1]}, mid - centre);
    }
}

// An upright slab like Plate, but its outline pairs are {z, y}, in that order, and it is thickened
// along x. The same convex outline is expected.
void Model::Fin(int bone, int material, const std::vector<std::array<float, 2>>& outline, float x,
                float thickness)
{
    const float left = x - thickness / 2, right = x + thickness / 2;
    V3 centre = {x, 0, 0};
    for (const auto& p : outline) {
        centre.z += p[0] / outline.size();
        centre.y += p[1] / outline.size();
    }
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        // The sides are told apart by comparing with left, so the thickness must be above zero;
        // otherwise both would face -x.
        for (float side : {left, right}) {
            AddTriangle(bone, material, {side, outline[0][1], outline[0][0]},
                        {side, outline[i][1], outline[i][0]},
                        {side, outline[i + 1][1], outline[i + 1][0]},
                        {side == left ? -1.0f : 1.0f, 0, 0});
        }
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        const auto& a = outline[i];
        const auto& b = outline[(i + 1) % outline.size()];
        const V3 mid = {x, (a[1] + b[1]) / 2, (a[0] + b[0]) / 2};
        AddQuad(bone, material, {left, a[1], a[0]}, {left, b[1], b[0]}, {right, b[1], b[0]},
                {right, a[1], a[0]}, mid - centre);
    }
}

// Skins a row of cross sections. A station is {z, half width of the deck, half width of the keel,
// depth below y = 0, height of the deck above it}. At least two are needed, in order of rising z,
// since the first end is closed facing -z and the last facing +z.
void Model::Hull(int bone, int material, const std::vector<std::array<float, 5>>& st)
{
    // Each station's section: deck edge, waterline bulge, keel, mirrored.
    auto section = [&](const std::array<float, 5>& s) {
        const float z = s[0], deck = s[1], keel = s[2], depth = s[3], height = s[4];
        // With deck 2 and depth 1 the bulge lies at x = 1.92 and y = -0.35. The points run from
        // the left keel up over the deck and down to the right keel, so edge 2 is the deck and
        // edge 5 the keel.
        return std::vector<V3>{
            {-keel, -depth, z}, {-deck * 0.96f, -depth * 0.35f, z}, {-deck, height, z},
            {deck, height, z},  {deck * 0.96f, -depth * 0.35f, z},  {keel, -depth, z}};
    };
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        const auto a = section(st[i]);
        const auto b = section(st[i + 1]);
        const V3 centre = {0, 0, (st[i][0] + st[i + 1][0]) / 2};
        for (size_t k = 0; k < a.size(); ++k) {
            const size_t n = (k + 1) % a.size();
            V3 mid = (a[k] + a[n] + b[k] + b[n]) * 0.25f;
            V3 outward = mid - centre;
            if (k == 2) {
                // A deck at height 0 passes through the centre, and mid - centre would then be
                // zero and settle nothing, hence the fixed direction.
                outward = {0, 1, 0}; // the deck
            }
            if (k == 5) {
                outward = {0, -1, 0}; // the keel
            }
            AddQuad(bone, material, a[k], a[n], b[n], b[k], outward);
        }
    }
    for (size_t end : {size_t{0}, st.size() - 1}) {
        const auto s = section(st[end]);
        const V3 outward = end == 0 ? V3{0, 0, -1} : V3{0, 0, 1};
        for (size_t k = 1; k + 1 < s.size(); ++k) {
            AddTriangle(bone, material, s[0], s[k], s[k + 1], outward);
        }
    }
}

void Model::Rod(int bone, int material, V3 a, V3 b, float radius, int segments)
{
    const V3 d = b - a;
    const float length = std::sqrt(Dot(d, d));
    // Lathe normalises the axis, so the true length has to go into the profile. Equal radii at
    // both ends give a cylinder, with caps if the radius exceeds 0.001.
    Lathe(bone, material, a, d, {{0, radius}, {length, radius}}, segments);
}

// Fills the separate plain lists, which WriteFrame writes as an unskinned mesh inside the frame of
// m_plainBone; that index must name a bone for the cone to appear. The base is centred on start,
// and length must not be zero because the texture step divides by it.
void Model::PlainCone(int material, V3 start, V3 axis, float length, float radius, int segments)
{
    axis = Normalize(axis);
    const V3 helper = std::fabs(axis.y) < 0.9f ? V3{0, 1, 0} : V3{1, 0, 0};
    const V3 side = Normalize(Cross(helper, axis));
    const V3 up = Cross(axis, side);
    const V3 tip = start + axis * length;
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
        const V3 p0 = start + (side * std::cos(a0) + up * std::sin(a0)) * radius;
        const V3 p1 = start + (side * std::cos(a1) + up * std::sin(a1)) * radius;
        // The radial direction at the middle of the base edge is enough to orient the slanted
        // side; the second triangle closes the base.
        AddTriangle(m_plainBone, material, p0, p1, tip, (p0 + p1) * 0.5f - start, true);
        AddTriangle(m_plainBone, material, p0, p1, start, axis * -1.0f, true);
    }
    // A glow texture runs from the base (u 0) to the tip (u 1).
    for (auto& v : m_plainVertices) {
        // Replaces the coordinates PlanarUv gave, for every vertex in the plain list, measured
        // along this cone's axis. The clamp absorbs rounding at base and tip.
        v.u = std::min(1.0f, std::max(0.0f, Dot(v.position - start, axis) / length));
        v.v = 0.5f;
    }
}

// Moves the middle of the bounding box to the origin. Both vertex lists and the pivots shift by
// the same amount, so joints stay where they sit in the mesh. Keys are not shifted, and geometry
// added later is not centred.
void Model::Centre()
{
    // Without any vertices these limits cancel to a centre of zero, and the pivots stay put.
    V3 lo = {1e9f, 1e9f, 1e9f}, hi = {-1e9f, -1e9f, -1e9f};
    auto grow = [&](V3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    };
    for (const Vertex& v : m_vertices) {
        grow(v.position);
    }
    for (const Vertex& v : m_plainVertices) {
        grow(v.position);
    }
    const V3 c = (lo + hi) * 0.5f;
    for (Vertex& v : m_vertices) {
        v.position = v.position - c;
    }
    for (Vertex& v : m_plainVertices) {
        v.position = v.position - c;
    }
    for (Bone& b : m_bones) {
        b.pivot = b.pivot - c;
    }
}

// Writes the inside of a Mesh block, which the caller opens and closes. Entries are parted by
// commas and the last one ends in a semicolon; the counts before each list must match it, as the
// reader relies on them.
void Model::WriteMesh(std::string& out, const std::vector<Vertex>& vertices,
                      const std::vector<Triangle>& triangles, bool skinned) const
{
    // The plain mesh hangs in its bone's frame, which already moves it to the pivot, so the pivot
    // is subtracted here. The skinned mesh stays in model space under the identity root frame.
    const V3 origin = !skinned && m_plainBone >= 0 ? m_bones[m_plainBone].pivot : V3{0, 0, 0};
    out += std::to_string(vertices.size()) + ";\n";
    for (size_t i = 0; i < vertices.size(); ++i) {
        const V3 p = vertices[i].position - origin;
        out += F(p.x) + ";" + F(p.y) + ";" + F(p.z) + ";" + (i + 1 < vertices.size() ? "," : ";") +
               "\n";
    }
    out += std::to_string(triangles.size()) + ";\n";
    for (size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        out += "3;" + std::to_string(t.v[0]) + "," + std::to_string(t.v[1]) + "," +
               std::to_string(t.v[2]) + ";" + (i + 1 < triangles.size() ? "," : ";") + "\n";
    }
    out += "MeshNormals {\n" + std::to_string(vertices.size()) + ";\n";
    for (size_t i = 0; i < vertices.size(); ++i) {
        const V3 n = vertices[i].normal;
        out += F(n.x) + ";" + F(n.y) + ";" + F(n.z) + ";" + (i + 1 < vertices.size() ? "," : ";") +
               "\n";
    }
    out += std::to_string(triangles.size()) + ";\n";
    // Normals are stored one per vertex in the same order, so the faces repeat the vertex indices.
    for (size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        out += "3;" + std::to_string(t.v[0]) + "," + std::to_string(t.v[1]) + "," +
               std::to_string(t.v[2]) + ";" + (i + 1 < triangles.size() ? "," : ";") + "\n";
    }
    out += "}\nMeshTextureCoords {\n" + std::to_string(vertices.size()) + ";\n";
    for (size_t i = 0; i < vertices.size(); ++i) {
        out += F(vertices[i].u) + ";" + F(vertices[i].v) + ";" +
               (i + 1 < vertices.size() ? "," : ";") + "\n";
    }
    out += "}\n";
    // Only the materials the mesh uses, renumbered.
    std::map<int, int> used;
    for (const Triangle& t : triangles) {
        used.emplace(t.material, 0);
    }
    int next = 0;
    // The map is sorted by model index: if materials 3 and 7 are used, they become 0 and 1. The
    // blocks below are written in the same order, which keeps the numbers right.
    for (auto& entry : used) {
        entry.second = next++;
    }
    out += "MeshMaterialList {\n" + std::to_string(used.size()) + ";\n" +
           std::to_string(triangles.size()) + ";\n";
    for (size_t i = 0; i < triangles.size(); ++i) {
        out += std::to_string(used[triangles[i].material]) +
               (i + 1 < triangles.size() ? "," : ";") + "\n";
    }
    for (const auto& entry : used) {
        const Material& m = m_materials[entry.first];
        // Colour with full opacity, then specular power, a fixed grey specular colour, and the
        // emissive colour as a share of the base colour.
        out += "Material {\n" + F(m.r) + ";" + F(m.g) + ";" + F(m.b) + ";1.0;;\n" + F(m.power) +
               ";\n0.3;0.3;0.3;;\n" + F(m.r * m.emissive) + ";" + F(m.g * m.emissive) + ";" +
               F(m.b * m.emissive) + ";;\n";
        if (!m.texture.empty()) {
            out += "TextureFilename { \"" + m.texture + "\"; }\n";
        }
        out += "}\n";
    }
    out += "}\n";
    if (!skinned) {
        return;
    }
    int largest = 1;
    for (const Vertex& v : vertices) {
        largest = std::max(largest, static_cast<int>(v.weights.size()));
    }
    // The second number is an upper bound on the bones touching one face: three corners with at
    // most 2 weights each make 6. The third must equal the number of SkinWeights blocks, so bones
    // without vertices get one too.
    out += "XSkinMeshHeader {\n" + std::to_string(largest) + ";\n" + std::to_string(largest * 3) +
           ";\n" + std::to_string(m_bones.size()) + ";\n}\n";
    for (size_t b = 0; b < m_bones.size(); ++b) {
        std::vector<std::pair<size_t, float>> list;
        for (size_t i = 0; i < vertices.size(); ++i) {
            for (const Weight& w : vertices[i].weights) {
                if (w.bone == static_cast<int>(b) && w.weight > 0) {
                    list.push_back({i, w.weight});
                }
            }
        }
        // The block finds its bone by name, so this must be the name WriteFrame gives the frame,
        // and names have to be unique.
        out +=
            "SkinWeights {\n\"" + m_bones[b].name + "\";\n" + std::to_string(list.size()) + ";\n";
        for (size_t i = 0; i < list.size(); ++i) {
            out += std::to_string(list[i].first) + (i + 1 < list.size() ? "," : ";") + "\n";
        }
        for (size_t i = 0; i < list.size(); ++i) {
            out += F(list[i].second) + (i + 1 < list.size() ? "," : ";") + "\n";
        }
        // The loops wrote nothing, so the two empty arrays still need their closing semicolons.
        if (list.empty()) {
            out += ";\n;\n";
        }
        float offset[16];
        // Takes a vertex from model space into the bone's space. Bones rest without rotation, so
        // the negated pivot is enough: with pivot (0,2,0) a vertex at (0,3,0) becomes (0,1,0).
        Translation(offset, m_bones[b].pivot * -1.0f);
        out += Matrix(offset) + "\n}\n";
    }
}

// Writes a bone and, by recursion, its children inside its braces; this nesting is what makes a
// child follow its parent.
void Model::WriteFrame(std::string& out, int bone, int depth) const
{
    const Bone& b = m_bones[bone];
    const V3 parentPivot = b.parent >= 0 ? m_bones[b.parent].pivot : V3{0, 0, 0};
    float local[16];
    // Relative to the parent: pivot (0,5,1) under a parent at (0,2,0) gives (0,3,1). Summed down
    // the chain, the offsets return the model space pivot, which the skin offsets cancel at rest.
    Translation(local, b.pivot - parentPivot);
    out += "Frame " + b.name + " {\nFrameTransformMatrix {\n" + Matrix(local) + "\n}\n";
    if (bone == m_plainBone && !m_plainTriangles.empty()) {
        out += "Mesh Glow {\n";
        WriteMesh(out, m_plainVertices, m_plainTriangles, false);
        out += "}\n";
    }
    for (size_t c = 0; c < m_bones.size(); ++c) {
        if (m_bones[c].parent == bone) {
            WriteFrame(out, static_cast<int>(c), depth + 1);
        }
    }
    out += "}\n";
}

// Puts the finished model into one text: the skinned mesh under an identity root frame, the bone
// frames beside it, then the animations, which refer to those frames by name. The format line must
// stay first, and name must not contain a line break since it stands in a comment.
std::string Model::Write(const std::string& name) const
{
    std::string out = "xof 0303txt 0032\n// " + name + "\n";
    out +=
        "Frame Scene_Root {\nFrameTransformMatrix {\n1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,"
        "0.0,0.0,0.0,0.0,1.0;;\n}\nMesh Body {\n";
    WriteMesh(out, m_vertices, m_triangles, true);
    out += "}\n";
    for (size_t b = 0; b < m_bones.size(); ++b) {
        if (m_bones[b].parent < 0) {
            WriteFrame(out, static_cast<int>(b), 1);
        }
    }
    out += "}\nAnimationSet Motion {\n";
    // Writes one track and skips it when empty. A key reads time;count;values;; so a turn of zero
    // at time 0 starts with 0;4;1.00000.
    auto keys = [&](int type, const std::vector<Key>& list) {
        if (list.empty()) {
            return;
        }
        out +=
            "AnimationKey {\n" + std::to_string(type) + ";\n" + std::to_string(list.size()) + ";\n";
        for (size_t i = 0; i < list.size(); ++i) {
            out += std::to_string(list[i].time) + ";" + std::to_string(list[i].values.size()) + ";";
            for (size_t k = 0; k < list[i].values.size(); ++k) {
                out += F(list[i].values[k]) + (k + 1 < list[i].values.size() ? "," : "");
            }
            out += std::string(";;") + (i + 1 < list.size() ? "," : ";") + "\n";
        }
        out += "}\n";
    };
    for (const Bone& b : m_bones) {
        // A bone without keys gets no Animation block and keeps the matrix of its frame.
        if (b.rotationKeys.empty() && b.positionKeys.empty() && b.scaleKeys.empty() &&
            b.matrixKeys.empty()) {
            continue;
        }
        out += "Animation {\n{ " + b.name + " }\n";
        // The key types of the X format are 0 for rotation, 1 for scale, 2 for position and 4 for
        // matrix; the values per key must fit the type: four, three, three and sixteen.
        keys(0, b.rotationKeys);
        keys(1, b.scaleKeys);
        keys(2, b.positionKeys);
        keys(4, b.matrixKeys);
        out += "}\n";
    }
    out += "}\n";
    return out;
}

// Turns angles in radians about one axis into quaternion keys, w first. Half a turn about y gives
// roughly {0, 0, -1, 0}.
std::vector<Key> RotationKeys(V3 axis, const std::vector<std::pair<uint32_t, float>>& angles)
{
    axis = Normalize(axis);
    std::vector<Key> keys;
    for (const auto& [time, angle] : angles) {
        // The reader negates w: the key's vector part carries the opposite turn.
        const float s = std::sin(angle / 2), c = std::cos(angle / 2);
        keys.push_back({time, {c, -axis.x * s, -axis.y * s, -axis.z * s}});
    }
    return keys;
}

// One full turn in six steps of 60 degrees. Interpolation between two rotations takes the shorter
// way, so steps must stay below half a turn to keep the direction; a single key at the end would
// equal the start and show no movement.
std::vector<Key> SpinKeys(V3 axis, uint32_t period)
{
    std::vector<std::pair<uint32_t, float>> angles;
    for (int i = 0; i <= 6; ++i) {
        // Multiplying before dividing makes the last key land exactly on the period: 1000 gives 0,
        // 166, 333, 500, 666, 833, 1000. The product is 32-bit, so periods above 715827882 would
        // wrap.
        angles.push_back({period * i / 6, 2 * kPi * i / 6});
    }
    return RotationKeys(axis, angles);
}

// Three values per key in the order x, y, z, which suits both position and scale tracks.
std::vector<Key> VectorKeys(const std::vector<std::pair<uint32_t, V3>>& values)
{
    std::vector<Key> keys;
    for (const auto& [time, v] : values) {
        keys.push_back({time, {v.x, v.y, v.z}});
    }
    return keys;
}

} // namespace xmodels
