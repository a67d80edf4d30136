/// @file
/// A model read from an X file, before anything goes to the device: the frame tree with its
/// matrices and animation keys, the meshes as indexed triangle lists sorted by material, the
/// skin weights, and the conversion of a skinned mesh into index-blended bone combinations whose
/// palettes fit the vertex shader's constants. Plain C++ without Windows headers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "viewer/xfile.h"
#include "viewer/xmath.h"

/// Caps on what one mesh may hold.
inline constexpr uint32_t kMaxMeshVertices = 200000;
inline constexpr uint32_t kMaxMeshFaces = 400000;
inline constexpr uint32_t kMaxPolygonCorners = 64;
inline constexpr uint32_t kMaxMaterials = 256;
inline constexpr uint32_t kMaxBones = 256;
inline constexpr uint32_t kMaxKeys = 100000;
/// Bones that one palette of the blending shaders holds: 9 + 3 × 28 = 93 of the 96 constants.
inline constexpr uint32_t kMaxPaletteSize = 28;
inline constexpr uint32_t kMaxInfluences = 4;

struct KVWWBMaterial {
    float diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    float ambient[4] = {0, 0, 0, 0};
    float specular[4] = {0.5f, 0.5f, 0.5f, 0};
    float emissive[4] = {0, 0, 0, 0};
    float power = 0;
    std::string texture; ///< the file's base name, empty for none
};

/// One bone of a skinned mesh.
struct KVWWBBone {
    std::string frameName;
    KVWWBMatrix offset;
    std::vector<uint32_t> vertices; ///< position indices of the file's mesh
    std::vector<float> weights;
};

/// A vertex of the triangle list; @c source is the file's position index.
struct KVWWBMeshVertex {
    KVWWBVector3 position;
    KVWWBVector3 normal;
    float u, v;
    uint32_t source;
};

/// Faces of one material, like an attribute table entry.
struct KVWWBAttributeRange {
    uint32_t attribute;
    uint32_t faceStart;
    uint32_t faceCount;
    uint32_t vertexStart;
    uint32_t vertexCount;
};

/// A mesh as drawn: triangles sorted by material.
struct KVWWBMeshData {
    std::string name;
    std::vector<KVWWBMeshVertex> vertices;
    std::vector<uint32_t> indices;   ///< three per face
    std::vector<uint32_t> adjacency; ///< three per face: the face across each edge, or ~0
    std::vector<KVWWBAttributeRange> ranges;
    std::vector<KVWWBMaterial> materials; ///< at least one
    uint32_t positionCount = 0;           ///< positions in the file's mesh
    std::vector<KVWWBBone> bones;         ///< empty for a plain mesh

    uint32_t FaceCount() const { return static_cast<uint32_t>(indices.size() / 3); }
};

/// Decodes a Mesh object (with its MeshNormals, MeshTextureCoords, MeshMaterialList and
/// SkinWeights) into triangles; throws KVWWBXError.
KVWWBMeshData DecodeMesh(const KVWWBXData& mesh, const KVWWBXFile& file);

/// One palette's faces of an index-blended mesh.
struct KVWWBBoneCombination {
    uint32_t attribute = 0;
    uint32_t faceStart = 0;
    uint32_t faceCount = 0;
    uint32_t vertexStart = 0;
    uint32_t vertexCount = 0;
    std::vector<uint32_t> boneIds; ///< palette size entries; 0xFFFFFFFF unused
};

inline constexpr uint32_t kUnusedBone = 0xFFFFFFFF;

/// An index-blended mesh: per vertex the position, influences − 1 weights, four palette
/// indices packed in one 32-bit value (byte k = index k), the normal and the texture
/// coordinates, as the blending shaders read them.
struct KVWWBBlendedMesh {
    uint32_t influences = 1; ///< largest number of bones on one vertex, 1-4
    uint32_t paletteSize = 0;
    uint32_t stride = 0; ///< bytes per vertex
    uint32_t vertexCount = 0;
    std::vector<uint8_t> vertices;
    std::vector<uint32_t> indices;
    std::vector<KVWWBBoneCombination> combinations;
};

/// Splits a skinned mesh into bone combinations of at most @p paletteSize bones each (faces
/// kept by material), keeps each vertex's four largest weights (renormalised) and duplicates the
/// vertices that several combinations share. A vertex no bone weighs follows bone 0.
KVWWBBlendedMesh ConvertToIndexedBlended(const KVWWBMeshData& mesh, uint32_t paletteSize);

/// A key of an animation: time in milliseconds and up to 16 values.
struct KVWWBKey {
    uint32_t time;
    float values[16];
};

/// One frame of the tree. Animation frames (of AnimationSet and Animation objects) drive the
/// frame named by their reference.
struct KVWWBFrame {
    std::string name;
    KVWWBMatrix rotation = MatrixIdentity();    ///< the frame's transform, animated
    KVWWBMatrix translation = MatrixIdentity(); ///< applied after the parent's
    KVWWBMatrix initialRotation = MatrixIdentity();
    KVWWBMatrix combined = MatrixIdentity();
    std::vector<std::unique_ptr<KVWWBMeshData>> meshes;
    std::vector<std::unique_ptr<KVWWBFrame>> children;
    bool animation = false;
    KVWWBFrame* animated = nullptr; ///< the frame this animation drives
    std::string animatedName;
    std::vector<KVWWBKey> positionKeys, rotationKeys, scaleKeys, matrixKeys;
};

/// The whole file's model.
struct KVWWBModel {
    KVWWBFrame root;
    std::vector<KVWWBFrame*> animations;
    KVWWBVector3 centre = {0, 0, 0};
    float radius = 1.0f;
    uint32_t largestBoneCount = 0;

    /// Reads the file's text; throws KVWWBXError. Every animation and bone is bound to a frame
    /// of the tree, or the model is refused.
    void Load(const std::string& text);
    /// Sets the animated frames' transforms for @p time milliseconds.
    void SetTime(float time);
    /// combined = rotation × parent × translation, over the tree from @p parent.
    void UpdateFrames(const KVWWBMatrix& parent);
    /// The frame of @p name (depth first), or null.
    KVWWBFrame* FindFrame(const std::string& name);
};

/// The pose of one animation frame at @p time, as SetTime gives it; false when the frame has
/// no keys.
bool SampleAnimation(const KVWWBFrame& animation, float time, KVWWBMatrix& pose);
