// The X-file reader and the model built from it, with a table of damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "viewer/xmodel.h"

namespace {

// Feeds small X-file texts to the model loader and checks what comes out: frames, meshes,
// materials and, once a time is set, the frames' matrices. File puts the header before a body, and
// LoadError turns a refused load into its message, so the tests of good and of damaged input share
// the same path through Load. The animation tests load first, look up a frame, then call SetTime
// and read the matrix through that same frame pointer.
const char kHeader[] = "xof 0302txt 0032\n";

/// A quad of two materials, with normals split at one corner.
const char kQuad[] = R"(
Frame Root {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
  Mesh Quad {
    4; -1;0;1;, 1;0;1;, 1;0;-1;, -1;0;-1;;
    1; 4;0,1,2,3;;
    MeshNormals { 2; 0;1;0;, 0;0;1;; 1; 4;0,0,1,0;; }
    MeshTextureCoords { 4; 0;0;, 1;0;, 1;1;, 0;1;; }
    MeshMaterialList { 1; 1; 0;;
      Material { 1;0;0;1;; 5; 0;0;0;; 0;0;0;; TextureFilename { "..\\..\\textures\\skin.bmp"; } }
    }
  }
}
)";

// Bodies alone would be refused for their missing header. The cases about the header itself
// therefore pass their text without this helper.
std::string File(const std::string& body)
{
    return kHeader + body;
}

// Returns the reader's message, or an empty string when the load succeeds. Only KVWWBXError is
// caught, so an exception of another type escapes and fails the test that called.
std::string LoadError(const std::string& text)
{
    try {
        KVWWBModel model;
        model.Load(text);
    } catch (const KVWWBXError& e) {
        return e.what();
    }
    return "";
}

TEST(XFileReader, BuildsTrianglesSortedByMaterialWithSplitNormals)
{
    KVWWBModel model;
    model.Load(File(kQuad));
    const KVWWBFrame* root = model.FindFrame("Root");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->meshes.size(), 1u);
    const KVWWBMeshData& mesh = *root->meshes[0];
    // A fan of two triangles; the corner with its own normal becomes a vertex of its own.
    EXPECT_EQ(mesh.FaceCount(), 2u);
    // The normal indices are 0,0,1,0, so the corners form the position and normal pairs (0,0),
    // (1,0), (2,1) and (3,0). Both triangles of the fan reuse these four, hence four vertices and
    // not six.
    EXPECT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.ranges.size(), 1u);
    EXPECT_EQ(mesh.ranges[0].faceCount, 2u);
    EXPECT_FLOAT_EQ(mesh.materials[0].diffuse[0], 1.0f);
    // A texture is looked up beside the model, whatever folder the file names.
    EXPECT_EQ(mesh.materials[0].texture, "skin.bmp");
    // The corners lie at x and z of plus or minus 1 with y 0, so each is sqrt(1 + 1) from the
    // origin.
    EXPECT_FLOAT_EQ(model.radius, std::sqrt(2.0f));
}

TEST(XFileReader, FileWithoutMeshesHasTheUnitRadiusAtTheOrigin)
{
    KVWWBModel model;
    model.Load(File("Frame Empty { FrameTransformMatrix { 1,0,0,0,0,1,0,0,0,0,1,0,5,5,5,1;; } }"));
    EXPECT_FLOAT_EQ(model.radius, 1.0f);
    // The frame is moved to (5, 5, 5), but with no vertices to measure its place does not count.
    EXPECT_FLOAT_EQ(model.centre.x, 0.0f);
}

TEST(XFileReader, MeshWithoutMaterialsGetsTheGreyDefault)
{
    KVWWBModel model;
    model.Load(File("Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"));
    // A mesh outside any frame block hangs on the model's own root frame.
    const KVWWBMeshData& mesh = *model.root.meshes[0];
    ASSERT_EQ(mesh.materials.size(), 1u);
    EXPECT_FLOAT_EQ(mesh.materials[0].diffuse[0], 0.5f);
    EXPECT_FLOAT_EQ(mesh.materials[0].diffuse[2], 0.5f);
    EXPECT_TRUE(mesh.materials[0].texture.empty());
}

TEST(XFileReader, MaterialsMayBeNamedAtTheTopLevel)
{
    KVWWBModel model;
    model.Load(File("Material Red { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; }\n"
                    "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; "
                    "MeshMaterialList { 1; 1; 0;; { Red } } }"));
    // Red has a green part of 0, which tells the referenced material from a grey one.
    EXPECT_FLOAT_EQ(model.root.meshes[0]->materials[0].diffuse[1], 0.0f);
}

TEST(XFileReader, DamagedFilesAreRefusedWithAReason)
{
    // The mesh is left open on purpose: each case appends one inner block and then the brace that
    // closes the mesh.
    const std::string triangle = "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; ";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"not an X file", "hello world, this is text"},
        {"binary form", "xof 0302bin 0032 xxxxxxxx"},
        {"unknown version", "xof 0901txt 0032\nFrame A {}"},
        {"object not closed", File("Frame A { Frame B {")},
        {"vertex count beyond the numbers", File("Mesh M { 99; 0;0;0;; 1; 3;0,0,0;; }")},
        {"huge vertex count", File("Mesh M { 4000000000; 0;0;0;; }")},
        {"negative face count", File("Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; -1; }")},
        {"face index out of range", File("Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,7;; }")},
        {"face of two corners", File("Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 2;0,1;; }")},
        {"fractional count", File("Mesh M { 2.5; 0;0;0;, 1;0;0;; }")},
        {"normal faces unlike the mesh",
         File(triangle + "MeshNormals { 1; 0;0;1;; 2; 3;0,0,0;, 3;0,0,0;; } }")},
        {"normal index out of range", File(triangle + "MeshNormals { 1; 0;0;1;; 1; 3;0,0,4;; } }")},
        {"texture coordinates short", File(triangle + "MeshTextureCoords { 2; 0;0;, 1;1;; } }")},
        {"material index out of range",
         File(triangle +
              "MeshMaterialList { 1; 1; 3;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } }")},
        {"missing material",
         File(triangle +
              "MeshMaterialList { 2; 1; 1;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } }")},
        {"unknown material reference",
         File(triangle + "MeshMaterialList { 1; 1; 0;; { Nowhere } } }")},
        {"skin weight beyond the vertices",
         File(triangle +
              "SkinWeights { \"B\"; 1; 9; 1; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } }\nFrame B {}")},
        {"skin without a matrix", File(triangle + "SkinWeights { \"B\"; 1; 0; 1; } }\nFrame B {}")},
        {"bone without a frame",
         File(triangle +
              "SkinWeights { \"Ghost\"; 1; 0; 1; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } }")},
        {"animation of a missing frame",
         File("AnimationSet S { Animation { { Ghost } AnimationKey { 2; 1; 0;3;0,0,0;;; } } }")},
        {"unknown key type", File("Frame F {}\nAnimationSet S { Animation { { F } AnimationKey { "
                                  "7; 1; 0;3;0,0,0;;; } } }")},
        {"key with the wrong value count", File("Frame F {}\nAnimationSet S { Animation { { F } "
                                                "AnimationKey { 2; 1; 0;4;0,0,0,0;;; } } }")},
        {"two blocks of one key type",
         File("Frame F {}\nAnimationSet S { Animation { { F } AnimationKey { 2; 1; 0;3;0,0,0;;; } "
              "AnimationKey { 2; 1; 0;3;0,0,0;;; } } }")},
        {"key count beyond the numbers", File("Frame F {}\nAnimationSet S { Animation { { F } "
                                              "AnimationKey { 2; 500; 0;3;0,0,0;;; } } }")},
        {"unterminated string", File("Mesh M { \"abc }")},
        {"stray character", File("Frame A { @ }")},
        {"reference not closed", File("Frame A { { B ")},
    };
    for (const auto& c : cases) {
        // Only the presence of a message is checked, not its wording, so a new row should hold a
        // single fault and be well formed otherwise. EXPECT lets the remaining rows run after a
        // failure, and the label names the row.
        EXPECT_FALSE(LoadError(c.text).empty()) << c.what;
    }
}

TEST(XFileReader, NestingDeeperThanTheLimitIsRefused)
{
    std::string text = kHeader;
    // The depth follows the reader's own constant, so the test still exceeds the limit if that
    // changes.
    for (int i = 0; i < kMaxXNesting + 5; ++i) {
        text += "Frame F" + std::to_string(i) + " {";
    }
    // Every frame is closed again, which leaves the depth as the only reason to refuse the text.
    for (int i = 0; i < kMaxXNesting + 5; ++i) {
        text += "}";
    }
    EXPECT_FALSE(LoadError(text).empty());
}

TEST(XFileReader, AnAnimationWithoutFrameReferenceIsLeftOut)
{
    KVWWBModel model;
    model.Load(File("AnimationSet S { Animation { AnimationKey { 2; 1; 0;3;0,0,0;;; } } }"));
    // The set loads without an error and the animation is dropped, whereas a reference to a frame
    // that does not exist is refused in the table above.
    EXPECT_TRUE(model.animations.empty());
}

/// A frame F animated by matrix keys at 0, 1000 and 2000 ms, moving x to 1, 2, 3.
std::string MatrixKeys()
{
    std::string keys;
    for (int k = 0; k < 3; ++k) {
        // The second key, for example, reads 1000;16; followed by the matrix with 2 as its
        // thirteenth number, the x of the translation row. A comma joins the keys and a semicolon
        // after the last one ends the list.
        keys += std::to_string(k * 1000) + ";16;1,0,0,0,0,1,0,0,0,0,1,0," + std::to_string(k + 1) +
                ",0,0,1;;" + (k < 2 ? "," : ";");
    }
    return File("Frame F {}\nAnimationSet S { Animation { { F } AnimationKey { 4; 3; " + keys +
                " } } }");
}

TEST(XModelAnimation, MatrixKeysStepToTheNearerKey)
{
    KVWWBModel model;
    model.Load(MatrixKeys());
    KVWWBFrame* frame = model.FindFrame("F");
    // Times wrap at the last key, 2000 ms: 2600 becomes 600, which is nearer to 1000 than to 0 and
    // gives 2, while 2400 becomes 400 and gives 1. 1999 does not wrap and takes the last key, 3.
    // The times also run backwards, so a result must not depend on the call before it.
    const struct {
        float time;
        float x;
    } cases[] = {{2600, 2}, {2400, 1}, {400, 1}, {600, 2}, {1999, 3}};
    for (const auto& c : cases) {
        model.SetTime(c.time);
        EXPECT_FLOAT_EQ(frame->rotation.m[3][0], c.x) << c.time;
    }
}

TEST(XModelAnimation, PositionKeysInterpolateAndASingleKeyHolds)
{
    KVWWBModel model;
    model.Load(File("Frame F {}\nAnimationSet S { Animation { { F } AnimationKey { 2; 2; "
                    "0;3;0,0,0;;, 1000;3;10,0,0;;; } } }"));
    KVWWBFrame* frame = model.FindFrame("F");
    model.SetTime(250);
    // A quarter of the way from 0 to 10.
    EXPECT_NEAR(frame->rotation.m[3][0], 2.5f, 1e-4f);
    model.SetTime(1750); // the loop is the last key's time
    // 1750 wraps to 750, three quarters of the way.
    EXPECT_NEAR(frame->rotation.m[3][0], 7.5f, 1e-4f);

    KVWWBModel still;
    still.Load(File(
        "Frame G {}\nAnimationSet S { Animation { { G } AnimationKey { 2; 1; 0;3;4,0,0;;; } } }"));
    // The only key lies at 0, so there is no loop length to wrap by and no second key to blend
    // with; its value holds at any time.
    still.SetTime(12345);
    EXPECT_FLOAT_EQ(still.FindFrame("G")->rotation.m[3][0], 4.0f);
}

TEST(XModelAnimation, RotationKeysKeepTheFramesPlace)
{
    // Half a turn about y over 1000 ms, keeping the frame's translation (5, 0, 0).
    KVWWBModel model;
    // The four key values start with w: 1,0,0,0 is no turn, and 0,0,1,0 is half a turn about y.
    model.Load(File("Frame F { FrameTransformMatrix { 1,0,0,0,0,1,0,0,0,0,1,0,5,0,0,1;; } }\n"
                    "AnimationSet S { Animation { { F } AnimationKey { 0; 3; "
                    "0;4;1,0,0,0;;, 500;4;0.7071068,0,0.7071068,0;;, 1000;4;0,0,1,0;;; } } }"));
    KVWWBFrame* frame = model.FindFrame("F");
    model.SetTime(500);
    const KVWWBVector3 x = Vec3TransformNormal({1, 0, 0}, frame->rotation);
    // The absolute value accepts a turn in either direction; only its size is tested.
    EXPECT_NEAR(std::fabs(x.z), 1.0f, 1e-3f); // a quarter turn
    // There are no position keys, so the 5 can only come from the frame's own matrix; a rotation
    // key must not clear the translation row.
    EXPECT_FLOAT_EQ(frame->rotation.m[3][0], 5.0f);
}

} // namespace
