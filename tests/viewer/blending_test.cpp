// Index-blended meshes and the blending shaders: the palette split, the vertex layout the
// shaders read, and the shaders' arithmetic run through a small interpreter.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "tests/viewer/vs_interpreter.h"
#include "viewer/blend_shaders.h"
#include "viewer/vs_assembler.h"
#include "viewer/xmodel.h"

namespace {

/// A strip of @p bones quads along x, each quad's vertices weighed by its own bone and the
/// next (so that neighbouring faces share bones, as in a bending chain).
KVWWBMeshData Chain(int bones, int influences)
{
    KVWWBMeshData mesh;
    mesh.materials.resize(1);
    const int columns = bones + 1;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < 2; ++j) {
            mesh.vertices.push_back({{float(i), float(j), 0},
                                     {0, 0, -1},
                                     0,
                                     0,
                                     static_cast<uint32_t>(mesh.vertices.size())});
        }
    }
    mesh.positionCount = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i < bones; ++i) {
        const uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        for (uint32_t v : {a, b, c, a, c, d}) {
            mesh.indices.push_back(v);
        }
    }
    mesh.ranges.push_back({0, 0, mesh.FaceCount(), 0, mesh.positionCount});
    mesh.bones.resize(bones);
    for (int b = 0; b < bones; ++b) {
        mesh.bones[b].frameName = "B" + std::to_string(b);
        mesh.bones[b].offset = MatrixIdentity();
    }
    for (int i = 0; i < columns; ++i) {
        for (int k = 0; k < influences; ++k) {
            const int bone = (i + k) % bones;
            for (int j = 0; j < 2; ++j) {
                mesh.bones[bone].vertices.push_back(i * 2 + j);
                mesh.bones[bone].weights.push_back(1.0f / influences);
            }
        }
    }
    return mesh;
}

TEST(BlendPalette, SplitsMeshesIntoPalettesThatFitTheShaderConstants)
{
    const struct {
        int bones, influences;
        uint32_t palette;
        size_t combinations;
    } cases[] = {
        {10, 1, 28, 1}, {28, 1, 28, 1}, {40, 1, 28, 2},
        {40, 2, 28, 2}, {60, 4, 28, 3}, {5, 3, 2, 0},
    };
    for (const auto& c : cases) {
        const KVWWBMeshData mesh = Chain(c.bones, c.influences);
        const KVWWBBlendedMesh blended = ConvertToIndexedBlended(mesh, c.palette);
        SCOPED_TRACE(std::to_string(c.bones) + " bones, " + std::to_string(c.influences));
        if (c.combinations != 0) {
            EXPECT_EQ(blended.combinations.size(), c.combinations);
        }
        EXPECT_EQ(blended.influences, static_cast<uint32_t>(c.influences));
        uint32_t faces = 0;
        for (const KVWWBBoneCombination& combination : blended.combinations) {
            EXPECT_EQ(combination.boneIds.size(), blended.paletteSize);
            EXPECT_LE(blended.paletteSize, kMaxPaletteSize);
            faces += combination.faceCount;
            // Every index of a combination's faces stays inside its vertices, and every
            // palette slot a vertex names holds a bone.
            const uint32_t weights = blended.influences - 1;
            for (uint32_t f = combination.faceStart;
                 f < combination.faceStart + combination.faceCount; ++f) {
                for (int k = 0; k < 3; ++k) {
                    const uint32_t v = blended.indices[f * 3 + k];
                    ASSERT_GE(v, combination.vertexStart);
                    ASSERT_LT(v, combination.vertexStart + combination.vertexCount);
                    uint32_t packed = 0;
                    std::memcpy(&packed, &blended.vertices[v * blended.stride + 12 + 4 * weights],
                                4);
                    for (uint32_t i = 0; i < blended.influences; ++i) {
                        const uint32_t slot = (packed >> (8 * i)) & 0xFF;
                        ASSERT_LT(slot, blended.paletteSize);
                        EXPECT_NE(combination.boneIds[slot], kUnusedBone);
                    }
                }
            }
        }
        // A face with more bones than the palette would be dropped; none is.
        EXPECT_EQ(faces, mesh.FaceCount());
    }
}

TEST(BlendPalette, KeepsTheFourHeaviestWeightsAndNormalisesThem)
{
    KVWWBMeshData mesh = Chain(6, 1);
    // Vertex 0 gets six influences.
    for (int b = 1; b < 6; ++b) {
        mesh.bones[b].vertices.push_back(0);
        mesh.bones[b].weights.push_back(0.1f * b);
    }
    const KVWWBBlendedMesh blended = ConvertToIndexedBlended(mesh, 28);
    EXPECT_EQ(blended.influences, 4u);
    EXPECT_EQ(blended.stride, 12u + 12u + 4u + 12u + 8u);
    float weights[3];
    std::memcpy(weights, &blended.vertices[12], sizeof weights);
    // The largest are 1.0 (bone 0), 0.5, 0.4 and 0.3: 1.0 / 2.2 first.
    EXPECT_NEAR(weights[0], 1.0f / 2.2f, 1e-5f);
    EXPECT_NEAR(weights[1], 0.5f / 2.2f, 1e-5f);
}

/// Runs the shader for @p n influences on one vertex.
wgtest::ShaderMachine RunShader(int n, const float weights[3], uint32_t indices,
                                const KVWWBVector3& normal,
                                void (*setBones)(wgtest::ShaderMachine&))
{
    std::vector<uint32_t> tokens;
    std::string error;
    EXPECT_TRUE(AssembleVertexShader(BlendShaderSource(n), tokens, error)) << error;
    wgtest::ShaderMachine m;
    m.input[0] = {{0, 0, 0, 1}};
    m.input[1] = {{weights[0], weights[1], weights[2], 1}};
    // A colour declaration gives (red, green, blue, alpha) from the bytes B, G, R, A.
    m.input[2] = {{((indices >> 16) & 0xFF) / 255.0f, ((indices >> 8) & 0xFF) / 255.0f,
                   (indices & 0xFF) / 255.0f, (indices >> 24) / 255.0f}};
    m.input[3] = {{normal.x, normal.y, normal.z, 0}};
    m.input[4] = {{0.25f, 0.75f, 0, 1}};
    m.constant[0] = {{1, 0, 0, 765.01f}};
    m.constant[1] = {{0, 0, -1, 0}};
    for (int r = 0; r < 4; ++r) {
        m.constant[2 + r][r] = 1; // identity projection
    }
    m.constant[7] = {{0.1f, 0.2f, 0.3f, 1}};
    m.constant[8] = {{0.5f, 0.5f, 0.5f, 1}};
    setBones(m);
    m.Run(tokens);
    return m;
}

/// Bone k at palette slot k translates by its own axis: (1,0,0), (0,1,0), (0,0,1), (1,1,1).
void AxisBones(wgtest::ShaderMachine& m)
{
    const float moves[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int k = 0; k < 4; ++k) {
        for (int row = 0; row < 3; ++row) {
            wgtest::Vec4& c = m.constant[kPaletteRegister + 3 * k + row];
            c = {};
            c[row] = 1;
            c[3] = moves[k][row];
        }
    }
}

/// Only slot 5 moves, by (7, 0, 0).
void SlotFive(wgtest::ShaderMachine& m)
{
    for (int k = 0; k < 6; ++k) {
        for (int row = 0; row < 3; ++row) {
            wgtest::Vec4& c = m.constant[kPaletteRegister + 3 * k + row];
            c = {};
            c[row] = 1;
            c[3] = k == 5 && row == 0 ? 7.0f : 0.0f;
        }
    }
}

TEST(BlendShaders, BlendPositionsLightAndPassTextureCoordinates)
{
    const float quarter[3] = {0.25f, 0.25f, 0.25f};
    const float half[3] = {0.5f, 0, 0};
    const float third[3] = {0.2f, 0.3f, 0};
    const float none[3] = {0, 0, 0};
    const uint32_t slots = 0x03020100; // slots 0, 1, 2, 3
    const struct {
        const char* what;
        int n;
        const float* weights;
        uint32_t indices;
        KVWWBVector3 normal;
        void (*bones)(wgtest::ShaderMachine&);
        float x, y, z; // position
        float diffuse; // red of oD0
    } cases[] = {
        // Four bones with three weights of 0.25: the last weight is 0.25 too.
        {"four influences", 4, quarter, slots, {0, 0, -1}, AxisBones, 0.5f, 0.5f, 0.5f, 0.6f},
        {"two influences", 2, half, slots, {0, 0, -1}, AxisBones, 0.5f, 0.5f, 0, 0.6f},
        {"three influences", 3, third, slots, {0, 0, -1}, AxisBones, 0.2f, 0.3f, 0.5f, 0.6f},
        // An index byte of 5 reads bone 5 from c24.
        {"palette slot five", 1, none, 5, {0, 0, -1}, SlotFive, 7, 0, 0, 0.6f},
        // A normal facing away from the light keeps the ambient colour alone.
        {"unlit side", 1, none, 0, {0, 0, 1}, AxisBones, 1, 0, 0, 0.1f},
    };
    for (const auto& c : cases) {
        const wgtest::ShaderMachine m = RunShader(c.n, c.weights, c.indices, c.normal, c.bones);
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(m.position[0], c.x, 1e-4f);
        EXPECT_NEAR(m.position[1], c.y, 1e-4f);
        EXPECT_NEAR(m.position[2], c.z, 1e-4f);
        EXPECT_NEAR(m.position[3], 1.0f, 1e-5f);
        EXPECT_NEAR(m.diffuse[0], c.diffuse, 1e-4f);
        EXPECT_FLOAT_EQ(m.specular[0], 0.0f);
        EXPECT_FLOAT_EQ(m.texture[0][0], 0.25f);
        EXPECT_FLOAT_EQ(m.texture[0][1], 0.75f);
    }
}

TEST(BlendShaders, DiffuseIsClampedToOne)
{
    const float none[3] = {0, 0, 0};
    wgtest::ShaderMachine m = RunShader(1, none, 0, {0, 0, -1}, [](wgtest::ShaderMachine& s) {
        AxisBones(s);
        s.constant[8] = {{2, 2, 2, 1}};
    });
    EXPECT_FLOAT_EQ(m.diffuse[0], 1.0f);
}

TEST(VertexShaderAssembler, EncodesInstructionsAndRefusesMistakes)
{
    std::vector<uint32_t> tokens;
    std::string error;
    ASSERT_TRUE(AssembleVertexShader("vs.1.1 ; comment\nmov oPos, -c[a0.x + 9].yzwx\n"
                                     "m4x3 r2.xyz, v0, c9 // another\nmov a0.x, r0.z\n",
                                     tokens, error))
        << error;
    const std::vector<uint32_t> expected = {0xFFFE0101,
                                            1,
                                            0x80000000u | 4u << 28 | 0xFu << 16 | 0,
                                            0x80000000u | 2u << 28 | 0x39u << 16 | 1u << 24 |
                                                1u << 13 | 9,
                                            21,
                                            0x80000000u | 0u << 28 | 0x7u << 16 | 2,
                                            0x80000000u | 1u << 28 | 0xE4u << 16 | 0,
                                            0x80000000u | 2u << 28 | 0xE4u << 16 | 9,
                                            1,
                                            0x80000000u | 3u << 28 | 0x1u << 16 | 0,
                                            0x80000000u | 0u << 28 | 0xAAu << 16 | 0,
                                            0x0000FFFF};
    EXPECT_EQ(tokens, expected);
    const char* const wrong[] = {
        "mov r0, r1",                  // no version
        "vs.1.1\nfoo r0, r1",          // unknown instruction
        "vs.1.1\nmov r0",              // too few operands
        "vs.1.1\nmov c0, r1",          // a constant is not written
        "vs.1.1\nmov r0, oPos",        // an output is not read
        "vs.1.1\nmov r12, r0",         // beyond the temporaries
        "vs.1.1\nmov r0, c96",         // beyond the constants
        "vs.1.1\nmov r0.yx, r1",       // mask out of order
        "vs.1.1\nmov r0, c[a1.x + 2]", // no such address register
        "vs.1.1\nmov r0, r1.q",        // no such component
    };
    for (const char* source : wrong) {
        EXPECT_FALSE(AssembleVertexShader(source, tokens, error)) << source;
        EXPECT_FALSE(error.empty());
    }
}

TEST(VertexShaderAssembler, AllFourBlendingShadersAssemble)
{
    for (int n = 1; n <= 4; ++n) {
        std::vector<uint32_t> tokens;
        std::string error;
        EXPECT_TRUE(AssembleVertexShader(BlendShaderSource(n), tokens, error))
            << n << ": " << error;
    }
}

} // namespace
