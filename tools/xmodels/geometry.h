// Meshes built from simple solids, with the bones that move their parts, and their X files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace xmodels {

struct V3 {
    float x, y, z;
};
inline V3 operator+(V3 a, V3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(V3 a, V3 b);
V3 Cross(V3 a, V3 b);
V3 Normalize(V3 a);

struct Material {
    float r, g, b;
    float power = 8.0f;
    float emissive = 0.0f; ///< share of the colour that glows without light
    std::string texture;   ///< "" for none
};

/// An influence of a bone on a vertex.
struct Weight {
    int bone;
    float weight;
};

struct Vertex {
    V3 position;
    V3 normal;
    float u, v;
    std::vector<Weight> weights;
};

/// A key of an animation; values as the file writes them.
struct Key {
    uint32_t time;
    std::vector<float> values;
};

struct Bone {
    std::string name;
    int parent;                    ///< -1 for a child of the root
    V3 pivot;                      ///< in model space
    std::vector<Key> rotationKeys; ///< w, x, y, z
    std::vector<Key> positionKeys; ///< relative to the parent
    std::vector<Key> scaleKeys;
    std::vector<Key> matrixKeys; ///< 16 values
};

/// One model: a skinned mesh (the parts, each on its bone, some blended between bones) and
/// optionally a plain mesh on one frame (drawn without light: flames and glows).
class Model {
public:
    int AddBone(const std::string& name, int parent, V3 pivot);
    int AddMaterial(const Material& material);
    Bone& GetBone(int bone) { return m_bones[bone]; }
    V3 Pivot(int bone) const { return m_bones[bone].pivot; }
    int BoneCount() const { return static_cast<int>(m_bones.size()); }

    /// A box between @p low and @p high; the top face is shrunk by @p taperX, @p taperZ on each
    /// side.
    void Box(int bone, int material, V3 low, V3 high, float taperX = 0, float taperZ = 0);
    /// A solid of revolution about the axis from @p start along @p axis (unit): profile points
    /// (distance along the axis, radius); @p squash scales the second cross axis.
    void Lathe(int bone, int material, V3 start, V3 axis,
               const std::vector<std::array<float, 2>>& profile, int segments, float squash = 1.0f);
    /// A flat plate: a convex outline in the x-z plane (points in order) at height @p y.
    void Plate(int bone, int material, const std::vector<std::array<float, 2>>& outline, float y,
               float thickness);
    /// A plate in the x-y plane (a fin standing upright), outline points (z, y) at x = @p x.
    void Fin(int bone, int material, const std::vector<std::array<float, 2>>& outline, float x,
             float thickness);
    /// A ship's hull: stations (z, half beam at the deck, half beam at the keel, keel depth below
    /// y 0, deck height above).
    void Hull(int bone, int material, const std::vector<std::array<float, 5>>& stations);
    /// A cylinder between two points.
    void Rod(int bone, int material, V3 a, V3 b, float radius, int segments = 10);
    /// Gives the vertices from @p first on blended weights between bones, by @p weigh.
    template <class Weigh> void Blend(size_t first, Weigh weigh)
    {
        for (size_t i = first; i < m_vertices.size(); ++i) {
            m_vertices[i].weights = weigh(m_vertices[i].position);
        }
    }
    size_t VertexCount() const { return m_vertices.size(); }

    /// The plain mesh (unlit): @p frame is its bone.
    void SetPlainFrame(int bone) { m_plainBone = bone; }
    void PlainCone(int material, V3 start, V3 axis, float length, float radius, int segments);

    /// Moves every part so that the model's bounding box is centred at the origin.
    void Centre();
    /// The X file's text.
    std::string Write(const std::string& name) const;

private:
    struct Triangle {
        int v[3];
        int material;
    };
    void AddQuad(int bone, int material, V3 a, V3 b, V3 c, V3 d, V3 outward);
    void AddTriangle(int bone, int material, V3 a, V3 b, V3 c, V3 outward, bool plain = false);
    int AddVertex(const Vertex& vertex, bool plain);
    void WriteMesh(std::string& out, const std::vector<Vertex>& vertices,
                   const std::vector<Triangle>& triangles, bool skinned) const;
    void WriteFrame(std::string& out, int bone, int depth) const;

    std::vector<Bone> m_bones;
    std::vector<Material> m_materials;
    std::vector<Vertex> m_vertices;
    std::vector<Triangle> m_triangles;
    std::vector<Vertex> m_plainVertices;
    std::vector<Triangle> m_plainTriangles;
    int m_plainBone = -1;
};

/// Rotation keys (w, x, y, z) that turn about @p axis through the given angles at the times.
std::vector<Key> RotationKeys(V3 axis, const std::vector<std::pair<uint32_t, float>>& angles);
/// A full turn about @p axis in @p period milliseconds (four keys and the closing one).
std::vector<Key> SpinKeys(V3 axis, uint32_t period);
std::vector<Key> VectorKeys(const std::vector<std::pair<uint32_t, V3>>& values);

} // namespace xmodels
