/// @file
/// Models from X files: meshes, skins, frames and animation keys.
#include "viewer/xmodel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace {

/// The base name of a texture path: a model names its textures beside itself only.
std::string BaseName(const std::string& path)
{
    // "maps\\wood.bmp" and "C:wood.bmp" both give "wood.bmp". A path that ends in a separator
    // gives an empty string, which a material treats as no texture.
    const size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The reader moves through the values in sequence, so the reads must keep this order: four diffuse
// values, the power, three specular and three emissive. The fourth specular and emissive values
// keep their defaults.
KVWWBMaterial DecodeMaterial(const KVWWBXData& data)
{
    KVWWBXReader reader(data);
    KVWWBMaterial material;
    for (float& value : material.diffuse) {
        value = reader.Float();
    }
    material.power = reader.Float();
    for (int i = 0; i < 3; ++i) {
        material.specular[i] = reader.Float();
    }
    for (int i = 0; i < 3; ++i) {
        material.emissive[i] = reader.Float();
    }
    // The values read here include no ambient colour, so the diffuse one stands in with its alpha
    // forced to 1.
    material.ambient[0] = material.diffuse[0];
    material.ambient[1] = material.diffuse[1];
    material.ambient[2] = material.diffuse[2];
    material.ambient[3] = 1.0f;
    if (const KVWWBXData* texture = data.Child("TextureFilename")) {
        if (!texture->strings.empty()) {
            material.texture = BaseName(texture->strings[0]);
        }
    }
    return material;
}

// Values are taken row by row. Row 3 then holds the translation, which SampleAnimation reads back
// from a frame's initial matrix.
KVWWBMatrix ReadMatrix(KVWWBXReader& reader)
{
    KVWWBMatrix matrix;
    for (auto& row : matrix.m) {
        for (float& value : row) {
            value = reader.Float();
        }
    }
    return matrix;
}

/// Polygons of a face list: count, then per face its corner count and corners.
std::vector<std::vector<uint32_t>> ReadFaces(KVWWBXReader& reader, uint32_t cornerLimit,
                                             const char* what)
{
    const uint32_t count = reader.Count(what, kMaxMeshFaces, 2);
    std::vector<std::vector<uint32_t>> faces(count);
    for (auto& face : faces) {
        const uint32_t corners = reader.Count("面の頂点", kMaxPolygonCorners, 1);
        // The fan in DecodeMesh starts from corner 0 and needs two more corners, so a face with
        // fewer would silently vanish there.
        if (corners < 3) {
            reader.Fail("頂点が 3 つ未満の面があります。");
        }
        face.resize(corners);
        for (uint32_t& corner : face) {
            // DecodeMesh uses these numbers to index its position and normal arrays without
            // another check, so cornerLimit must be the size of the array they point into.
            corner = reader.Index("頂点番号", cornerLimit);
        }
    }
    return faces;
}

// Matches faces by the file positions at the ends of each edge, not by vertex index, so two faces
// stay neighbours even where differing normals split their shared vertices. Slot f * 3 + e belongs
// to the edge from corner e to the next corner.
void BuildAdjacency(KVWWBMeshData& mesh)
{
    const uint32_t faces = mesh.FaceCount();
    mesh.adjacency.assign(static_cast<size_t>(faces) * 3, 0xFFFFFFFF);
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> edges;
    for (uint32_t f = 0; f < faces; ++f) {
        for (int e = 0; e < 3; ++e) {
            uint32_t a = mesh.vertices[mesh.indices[f * 3 + e]].source;
            uint32_t b = mesh.vertices[mesh.indices[f * 3 + (e + 1) % 3]].source;
            // Neighbours usually run along a shared edge in opposite directions; sorting the two
            // ends gives both the same key.
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            const auto found = edges.find(key);
            if (found == edges.end()) {
                edges.emplace(key, f * 3 + e);
            } else {
                // The map holds the slot of the first face on the edge, so dividing by 3 gives
                // that face. For faces (0,1,2) and (2,1,3), edge 1-2 is stored as slot 1; face 1
                // then finds it, writes 1 / 3 = 0 into its own slot 3 and its number 1 into slot
                // 1.
                mesh.adjacency[f * 3 + e] = found->second / 3;
                mesh.adjacency[found->second] = f;
            }
        }
    }
}

} // namespace

// Reads positions, faces, normals, texture coordinates and materials first, then fans and sorts
// the triangles, and derives ranges and adjacency from the sorted list. Skin weights come last and
// keep the file's position numbers, which each vertex remembers in source.
KVWWBMeshData DecodeMesh(const KVWWBXData& data, const KVWWBXFile& file)
{
    KVWWBXReader reader(data);
    KVWWBMeshData mesh;
    mesh.name = data.name;
    const uint32_t positionCount = reader.Count("頂点", kMaxMeshVertices, 3);
    std::vector<KVWWBVector3> positions(positionCount);
    for (KVWWBVector3& p : positions) {
        // A braced list evaluates its elements from left to right, so x, y and z are read in file
        // order. Plain function arguments would not promise that.
        p = {reader.Float(), reader.Float(), reader.Float()};
    }
    const auto faces = ReadFaces(reader, positionCount, "面");
    mesh.positionCount = positionCount;

    std::vector<KVWWBVector3> normals;
    std::vector<std::vector<uint32_t>> normalFaces;
    // Normals have a face list of their own. It must match the mesh's list face for face and
    // corner for corner, because vertexOf looks up both with the same pair of f and k.
    if (const KVWWBXData* normalData = data.Child("MeshNormals")) {
        KVWWBXReader normalReader(*normalData);
        const uint32_t count = normalReader.Count("法線", kMaxMeshVertices, 3);
        normals.resize(count);
        for (KVWWBVector3& n : normals) {
            n = {normalReader.Float(), normalReader.Float(), normalReader.Float()};
        }
        normalFaces = ReadFaces(normalReader, count, "法線の面");
        if (normalFaces.size() != faces.size()) {
            normalReader.Fail("法線の面の数がメッシュの面の数と違います。");
        }
        for (size_t f = 0; f < faces.size(); ++f) {
            if (normalFaces[f].size() != faces[f].size()) {
                normalReader.Fail("法線の面の頂点数がメッシュと違います。");
            }
        }
    }
    std::vector<float> uvs;
    if (const KVWWBXData* uvData = data.Child("MeshTextureCoords")) {
        KVWWBXReader uvReader(*uvData);
        const uint32_t count = uvReader.Count("テクスチャ座標", kMaxMeshVertices, 2);
        // Texture coordinates are looked up by position index, so there must be exactly one pair
        // for each position.
        if (count != positionCount) {
            uvReader.Fail("テクスチャ座標の数が頂点の数と違います。");
        }
        uvs.resize(static_cast<size_t>(count) * 2);
        for (float& value : uvs) {
            value = uvReader.Float();
        }
    }

    // Materials: the list's own, or one grey material.
    std::vector<uint32_t> faceMaterials(faces.size(), 0);
    if (const KVWWBXData* list = data.Child("MeshMaterialList")) {
        KVWWBXReader listReader(*list);
        const uint32_t count = listReader.Count("マテリアル", kMaxMaterials, 0);
        const uint32_t indexCount = listReader.Count("マテリアル番号", kMaxMeshFaces, 1);
        if (indexCount > faces.size()) {
            listReader.Fail("マテリアル番号が面より多くあります。");
        }
        for (uint32_t i = 0; i < indexCount; ++i) {
            // With no materials declared, 0 is the one index allowed; it refers to the default
            // material that the resize below adds.
            faceMaterials[i] = listReader.Index("マテリアル番号", count == 0 ? 1 : count);
        }
        // A short list repeats its last entry.
        for (size_t i = indexCount; i < faces.size() && indexCount > 0; ++i) {
            // Six faces with the indices 0, 1 end up as 0, 1, 1, 1, 1, 1. An empty index list
            // leaves every face on material 0.
            faceMaterials[i] = faceMaterials[indexCount - 1];
        }
        // Materials in the file's order, whether written here or referred to by name.
        for (const auto& child : list->children) {
            if (child->reference) {
                const KVWWBXData* named = file.FindNamed(child->name);
                // This check has to come before named is dereferenced, and it relies on Fail not
                // returning.
                if (child->name.empty() || named == nullptr || named->templateName != "Material") {
                    listReader.Fail("マテリアル " + child->name + " がありません。");
                }
                mesh.materials.push_back(DecodeMaterial(*named));
            } else if (child->templateName == "Material") {
                mesh.materials.push_back(DecodeMaterial(*child));
            }
        }
        if (mesh.materials.size() < count) {
            listReader.Fail("マテリアルが足りません。");
        }
        // Materials beyond the declared count are dropped. A count of 0 still leaves one default
        // material, so every face's index stays valid.
        mesh.materials.resize(std::max<uint32_t>(count, 1));
    }
    if (mesh.materials.empty()) {
        mesh.materials.resize(1);
    }

    // Triangles by fanning each polygon; a corner becomes one vertex per (position, normal).
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> corners;
    struct Face {
        uint32_t material;
        uint32_t v[3];
    };
    std::vector<Face> triangles;
    // Returns the output vertex for corner k of face f, creating it on first use. Corners that
    // share both position and normal share a vertex; a position used with two normals becomes two
    // vertices. Without normals the second half of the key is 0xFFFFFFFF throughout, so each
    // position gives at most one vertex and its normal is zero.
    auto vertexOf = [&](size_t f, size_t k) {
        const uint32_t p = faces[f][k];
        const uint32_t n = normalFaces.empty() ? 0xFFFFFFFF : normalFaces[f][k];
        const auto key = std::make_pair(p, n);
        const auto found = corners.find(key);
        if (found != corners.end()) {
            return found->second;
        }
        // Splitting by normal can produce more vertices than the file has positions, so the cap is
        // applied again here.
        if (mesh.vertices.size() >= kMaxMeshVertices) {
            reader.Fail("頂点が多すぎます。");
        }
        KVWWBMeshVertex vertex = {};
        vertex.position = positions[p];
        vertex.normal = n == 0xFFFFFFFF ? KVWWBVector3{0, 0, 0} : normals[n];
        if (!uvs.empty()) {
            vertex.u = uvs[p * 2];
            vertex.v = uvs[p * 2 + 1];
        }
        vertex.source = p;
        mesh.vertices.push_back(vertex);
        const uint32_t index = static_cast<uint32_t>(mesh.vertices.size() - 1);
        corners.emplace(key, index);
        return index;
    };
    for (size_t f = 0; f < faces.size(); ++f) {
        // A polygon of n corners gives n - 2 triangles around corner 0: five corners become
        // (0,1,2), (0,2,3) and (0,3,4).
        for (size_t k = 1; k + 1 < faces[f].size(); ++k) {
            // The limit on polygons does not bound the triangles, since one polygon may give up to
            // 62 of them.
            if (triangles.size() >= kMaxMeshFaces) {
                reader.Fail("面が多すぎます。");
            }
            triangles.push_back(
                {faceMaterials[f], {vertexOf(f, 0), vertexOf(f, k), vertexOf(f, k + 1)}});
        }
    }
    // The ranges below need the faces of each material side by side. A stable sort also keeps the
    // file's order within a material.
    std::stable_sort(triangles.begin(), triangles.end(),
                     [](const Face& a, const Face& b) { return a.material < b.material; });
    for (size_t t = 0; t < triangles.size(); ++t) {
        const Face& face = triangles[t];
        if (mesh.ranges.empty() || mesh.ranges.back().attribute != face.material) {
            // A vertexStart of 0xFFFFFFFF marks a range that has no vertices yet; the min and the
            // end calculation below both depend on it.
            mesh.ranges.push_back({face.material, static_cast<uint32_t>(t), 0, 0xFFFFFFFF, 0});
        }
        KVWWBAttributeRange& range = mesh.ranges.back();
        ++range.faceCount;
        for (uint32_t v : face.v) {
            mesh.indices.push_back(v);
            // The old end must be taken before vertexStart moves. With vertex 5 and then 3, the
            // range first becomes start 5, count 1; then end is 6, start drops to 3 and count
            // becomes 6 - 3 = 3.
            const uint32_t end =
                range.vertexStart == 0xFFFFFFFF ? v + 1 : range.vertexStart + range.vertexCount;
            range.vertexStart = std::min(range.vertexStart, v);
            range.vertexCount = std::max(end, v + 1) - range.vertexStart;
        }
    }
    // Adjacency stores face numbers, so it can only be built once the sort has fixed the final
    // face order.
    BuildAdjacency(mesh);

    // A bone's place in mesh.bones is the number that later appears in the palettes and in
    // boneIds, so this order matters.
    for (const auto& child : data.children) {
        if (child->templateName != "SkinWeights") {
            continue;
        }
        if (mesh.bones.size() >= kMaxBones) {
            reader.Fail("ボーンが多すぎます。");
        }
        KVWWBXReader skinReader(*child);
        if (child->strings.empty()) {
            skinReader.Fail("ボーンのフレーム名がありません。");
        }
        KVWWBBone bone;
        bone.frameName = child->strings[0];
        const uint32_t count = skinReader.Count("ウェイト", positionCount, 2);
        bone.vertices.resize(count);
        // All vertex indices come before all weights, and the offset matrix follows both. Entry i
        // of one list belongs to entry i of the other.
        for (uint32_t& v : bone.vertices) {
            v = skinReader.Index("ウェイトの頂点番号", positionCount);
        }
        bone.weights.resize(count);
        for (float& w : bone.weights) {
            w = skinReader.Float();
        }
        bone.offset = ReadMatrix(skinReader);
        mesh.bones.push_back(std::move(bone));
    }
    return mesh;
}

// Reduces the influences of each position first, which settles the vertex layout, and then fills
// palettes greedily: faces join the current combination until one would need too many bones, and
// that face opens the next. Each material range starts a new combination.
KVWWBBlendedMesh ConvertToIndexedBlended(const KVWWBMeshData& mesh, uint32_t paletteSize)
{
    KVWWBBlendedMesh out;
    const uint32_t boneCount = static_cast<uint32_t>(mesh.bones.size());
    // A triangle names at most 3 × 4 bones: a palette smaller than that could leave one out.
    paletteSize =
        std::max<uint32_t>(std::min(12u, std::max(boneCount, 1u)),
                           std::min({paletteSize, kMaxPaletteSize, std::max(boneCount, 1u)}));
    out.paletteSize = paletteSize;

    // The four heaviest influences of each file position.
    using Influence = std::pair<float, uint32_t>; // weight, bone
    std::vector<std::vector<Influence>> byPosition(mesh.positionCount);
    for (uint32_t b = 0; b < boneCount; ++b) {
        const KVWWBBone& bone = mesh.bones[b];
        for (size_t i = 0; i < bone.vertices.size(); ++i) {
            // Weights of zero or less are dropped here, so they take up neither an influence nor a
            // palette slot.
            if (bone.weights[i] > 0) {
                byPosition[bone.vertices[i]].push_back({bone.weights[i], b});
            }
        }
    }
    for (auto& list : byPosition) {
        // Heaviest first, so that the cut below drops the smallest. Equal weights stay in bone
        // order, which keeps the result repeatable.
        std::stable_sort(list.begin(), list.end(),
                         [](const Influence& a, const Influence& b) { return a.first > b.first; });
        if (list.size() > kMaxInfluences) {
            list.resize(kMaxInfluences);
        }
        float sum = 0;
        for (const Influence& i : list) {
            sum += i.first;
        }
        if (list.empty() || sum <= 0) {
            // An unweighted position still needs a full weight on some bone, or blending would
            // have nothing to place it with.
            list.assign(1, {1.0f, 0});
            sum = 1.0f;
        }
        for (Influence& i : list) {
            // Restores a sum of 1 after the cut. Weights of 0.5, 0.3, 0.1, 0.06 and 0.04 lose the
            // last one; the rest sum to 0.96, so 0.5 becomes about 0.521.
            i.first /= sum;
        }
        out.influences = std::max<uint32_t>(out.influences, static_cast<uint32_t>(list.size()));
    }
    // The weights of a vertex sum to 1, so the last one follows from the others and is not stored.
    const uint32_t weights = out.influences - 1;
    // Position, weights, packed indices, normal and texture coordinates, in bytes. Four influences
    // give 12 + 12 + 4 + 12 + 8 = 48; one influence gives 36. The copies below must keep to this
    // layout.
    out.stride = 12 + 4 * weights + 4 + 12 + 8;

    // Goes through source, so vertices split by their normals share the influences of their common
    // position. The explicit return type avoids copying the list.
    auto bonesOf = [&](uint32_t vertex) -> const std::vector<Influence>& {
        return byPosition[mesh.vertices[vertex].source];
    };
    for (const KVWWBAttributeRange& range : mesh.ranges) {
        uint32_t face = range.faceStart;
        const uint32_t end = range.faceStart + range.faceCount;
        while (face < end) {
            KVWWBBoneCombination combination;
            combination.attribute = range.attribute;
            combination.faceStart = static_cast<uint32_t>(out.indices.size() / 3);
            combination.vertexStart = out.vertexCount;
            std::vector<uint32_t> palette;
            // Starts empty for each combination: a vertex stores slots of its own palette, so
            // another combination needs a separate copy with other slots.
            std::map<uint32_t, uint32_t> remap;
            for (; face < end; ++face) {
                // The union of the current palette and the bones of this face is tested before
                // anything is changed, so a face that does not fit leaves the combination intact.
                std::set<uint32_t> wanted(palette.begin(), palette.end());
                for (int k = 0; k < 3; ++k) {
                    for (const Influence& i : bonesOf(mesh.indices[face * 3 + k])) {
                        wanted.insert(i.second);
                    }
                }
                if (wanted.size() > paletteSize) {
                    break; // the next combination takes this face
                }
                // New bones are only appended, because vertices already written refer to the
                // existing slots. If the palette is 4, 7 and the face adds bone 2, the palette
                // becomes 4, 7, 2 and bone 2 gets slot 2, although it sorts first in the set.
                for (uint32_t bone : wanted) {
                    if (std::find(palette.begin(), palette.end(), bone) == palette.end()) {
                        palette.push_back(bone);
                    }
                }
                for (int k = 0; k < 3; ++k) {
                    const uint32_t old = mesh.indices[face * 3 + k];
                    auto found = remap.find(old);
                    if (found == remap.end()) {
                        found = remap.emplace(old, out.vertexCount++).first;
                        const KVWWBMeshVertex& v = mesh.vertices[old];
                        const std::vector<Influence>& list = bonesOf(old);
                        float record[13] = {v.position.x, v.position.y, v.position.z};
                        uint32_t packed = 0;
                        for (size_t i = 0; i < list.size(); ++i) {
                            const uint32_t slot = static_cast<uint32_t>(
                                std::find(palette.begin(), palette.end(), list[i].second) -
                                palette.begin());
                            // Slots 2, 0 and 5 pack to 0x00050002. Bytes without an influence stay
                            // 0, and their weights are 0 as well.
                            packed |= slot << (8 * i);
                            if (i < weights) {
                                record[3 + i] = list[i].first;
                            }
                        }
                        const size_t at = out.vertices.size();
                        out.vertices.resize(at + out.stride);
                        // Taken only after the resize, which may move the buffer. The fields are
                        // copied with memcpy because a byte array promises no alignment for
                        // floats.
                        uint8_t* p = &out.vertices[at];
                        std::memcpy(p, record, 12 + 4 * weights);
                        p += 12 + 4 * weights;
                        std::memcpy(p, &packed, 4);
                        const float tail[5] = {v.normal.x, v.normal.y, v.normal.z, v.u, v.v};
                        std::memcpy(p + 4, tail, sizeof tail);
                    }
                    out.indices.push_back(found->second);
                }
                ++combination.faceCount;
            }
            if (combination.faceCount == 0) {
                break; // a face with more bones than a palette: cannot happen with ≤ 4 × 3 ≤ 28
            }
            // Vertices are numbered as they are written, so those of one combination form a single
            // unbroken run.
            combination.vertexCount = out.vertexCount - combination.vertexStart;
            combination.boneIds = palette;
            combination.boneIds.resize(paletteSize, kUnusedBone);
            out.combinations.push_back(std::move(combination));
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Frames and animations.

namespace {

// Turns the parsed objects into the frame tree and collects the animations on the way. It holds
// references only, so the model and the file must outlive it.
class ModelLoader {
public:
    ModelLoader(KVWWBModel& model, const KVWWBXFile& file) : m_model(model), m_file(file) { }

    // Handles one object and recurses through nested frames. Objects of other templates are
    // ignored.
    void LoadFrames(const KVWWBXData& data, KVWWBFrame& frame)
    {
        const std::string& kind = data.templateName;
        if (kind == "Mesh") {
            auto mesh = std::make_unique<KVWWBMeshData>(DecodeMesh(data, m_file));
            m_model.largestBoneCount =
                std::max(m_model.largestBoneCount, static_cast<uint32_t>(mesh->bones.size()));
            // Each mesh goes to the front, so a frame lists its meshes in the reverse of the
            // file's order.
            frame.meshes.insert(frame.meshes.begin(), std::move(mesh));
        } else if (kind == "FrameTransformMatrix") {
            KVWWBXReader reader(data);
            frame.rotation = ReadMatrix(reader);
            // SetTime overwrites rotation, so the pose from the file is kept separately for
            // animations that have no position keys.
            frame.initialRotation = frame.rotation;
        } else if (kind == "AnimationSet") {
            KVWWBFrame& set = AddChild(frame, data.name);
            // The flag hides the set from Find, so its name cannot be mistaken for that of a real
            // frame.
            set.animation = true;
            for (const auto& child : data.children) {
                if (child->templateName == "Animation") {
                    LoadAnimation(*child, set);
                }
            }
        } else if (kind == "Animation") {
            LoadAnimation(data, frame);
        } else if (kind == "Frame") {
            KVWWBFrame& child = AddChild(frame, data.name);
            for (const auto& grandChild : data.children) {
                LoadFrames(*grandChild, child);
            }
        }
    }

private:
    KVWWBFrame& AddChild(KVWWBFrame& parent, const std::string& name)
    {
        // One counter covers the whole load, which also bounds how deep the recursive walks over
        // the tree can go.
        if (++m_frames > 10000) {
            throw KVWWBXError("フレームが多すぎます。");
        }
        parent.children.push_back(std::make_unique<KVWWBFrame>());
        parent.children.back()->name = name;
        // The frame itself lives on the heap, so this reference, and the pointers kept in the
        // animations list, survive growth of the children vector.
        return *parent.children.back();
    }

    // The driven frame is the first one that is either referred to or defined inside the
    // animation. Only its name is noted here, since the frame may come later in the file; Load
    // resolves it.
    void LoadAnimation(const KVWWBXData& data, KVWWBFrame& parent)
    {
        KVWWBFrame& animation = AddChild(parent, data.name);
        animation.animation = true;
        for (const auto& child : data.children) {
            if (child->reference) {
                if (animation.animatedName.empty()) {
                    animation.animatedName = child->name;
                }
            } else if (child->templateName == "Frame") {
                // A frame defined inside the animation hangs below the animation's own frame but
                // is not flagged, so Find can still reach it.
                LoadFrames(*child, animation);
                if (animation.animatedName.empty()) {
                    animation.animatedName = child->name;
                }
            } else if (child->templateName == "AnimationKey") {
                LoadKeys(*child, animation);
            }
        }
        // Without a target the keys have nothing to drive, so the animation stays in the tree but
        // is not listed.
        if (!animation.animatedName.empty()) {
            m_model.animations.push_back(&animation);
        }
    }

    static void LoadKeys(const KVWWBXData& data, KVWWBFrame& animation)
    {
        KVWWBXReader reader(data);
        const double type = reader.Number();
        std::vector<KVWWBKey>* keys = nullptr;
        uint32_t values = 0;
        if (type == 0) {
            keys = &animation.rotationKeys, values = 4;
        } else if (type == 1) {
            keys = &animation.scaleKeys, values = 3;
        } else if (type == 2) {
            keys = &animation.positionKeys, values = 3;
        } else if (type == 4) {
            keys = &animation.matrixKeys, values = 16;
        } else {
            // Fail must not return here: keys is still null and is dereferenced next.
            reader.Fail("キーの種類 " + std::to_string(static_cast<int>(type)) + " は読めません。");
        }
        if (!keys->empty()) {
            reader.Fail("同じ種類のキーが二つあります。");
        }
        // Each key takes a time, a value count and the values themselves: 6 numbers for a
        // rotation, 18 for a matrix.
        const uint32_t count = reader.Count("キー", kMaxKeys, 2 + values);
        keys->resize(count);
        for (KVWWBKey& key : *keys) {
            const double time = reader.Number();
            // The range is checked before the cast, because converting an out-of-range double to
            // an integer is undefined.
            if (time < 0 || time > 4294967295.0) {
                reader.Fail("キーの時刻が範囲外です。");
            }
            key.time = static_cast<uint32_t>(time);
            if (reader.Number() != values) {
                reader.Fail("キーの値の数が種類と合いません。");
            }
            for (uint32_t i = 0; i < values; ++i) {
                key.values[i] = reader.Float();
            }
            if (type == 0) {
                // The file gives w, x, y, z.
                const float w = key.values[0];
                // Shifts to x, y, z, w, the order QuaternionOf passes on. The identity 1, 0, 0, 0
                // from the file becomes 0, 0, 0, 1.
                key.values[0] = key.values[1];
                key.values[1] = key.values[2];
                key.values[2] = key.values[3];
                key.values[3] = w;
            }
        }
    }

    KVWWBModel& m_model;
    const KVWWBXFile& m_file;
    int m_frames = 0;
};

// Collects vertices transformed by the rotation matrices down the tree. Vertices exactly at their
// mesh's origin are left out and do not affect centre or radius. A position split over three
// normals counts three times in the average.
void Gather(const KVWWBFrame& frame, const KVWWBMatrix& parent, std::vector<KVWWBVector3>& points)
{
    const KVWWBMatrix matrix = MatrixMultiply(frame.rotation, parent);
    for (const auto& mesh : frame.meshes) {
        for (const KVWWBMeshVertex& v : mesh->vertices) {
            if (v.position.x != 0 || v.position.y != 0 || v.position.z != 0) {
                points.push_back(Vec3TransformCoord(v.position, matrix));
            }
        }
    }
    for (const auto& child : frame.children) {
        Gather(*child, matrix, points);
    }
}

/// Animation frames are not looked at: an animation named like the frame it drives, or an
/// animation set that comes before the frames, would otherwise be found in their place.
KVWWBFrame* Find(KVWWBFrame& frame, const std::string& name)
{
    // The frame is tested before its children, so the first match in depth-first order wins among
    // equal names. An animation frame is skipped, but its children are still searched.
    if (!frame.animation && frame.name == name) {
        return &frame;
    }
    for (const auto& child : frame.children) {
        if (KVWWBFrame* found = Find(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A frame's combined matrix must be complete before its children are visited, since it serves as
// their parent.
void Update(KVWWBFrame& frame, const KVWWBMatrix& parent)
{
    frame.combined = MatrixMultiply(MatrixMultiply(frame.rotation, parent), frame.translation);
    for (const auto& child : frame.children) {
        Update(*child, frame.combined);
    }
}

/// The keys p before and n after @p time within one loop, and the fraction between them.
struct KeySpan {
    size_t p, n;
    float f;
};

// Needs at least one key and expects times in ascending order. Time wraps at the last key: with
// keys at 0, 100 and 200, a time of 250 becomes 50, giving p = 0, n = 1 and f = 0.5. Before the
// first key, p and n are both 0, so its value is held.
KeySpan FindSpan(const std::vector<KVWWBKey>& keys, float time)
{
    const float last = static_cast<float>(keys.back().time);
    const float t = last > 0 ? std::fmod(time, last) : 0.0f;
    size_t n = 0;
    while (n < keys.size() && static_cast<float>(keys[n].time) <= t) {
        ++n;
    }
    size_t p = n == 0 ? 0 : n - 1;
    // With ascending times this happens when all keys are at 0; the last key is then used for both
    // ends.
    if (n == keys.size()) {
        n = p = keys.size() - 1;
    }
    const float tp = static_cast<float>(keys[p].time);
    const float tn = static_cast<float>(keys[n].time);
    // Equal times, including p == n, give 0 instead of a division by zero.
    return {p, n, tn > tp ? (t - tp) / (tn - tp) : 0.0f};
}

KVWWBVector3 LerpKeys(const std::vector<KVWWBKey>& keys, const KeySpan& s)
{
    const float* a = keys[s.p].values;
    const float* b = keys[s.n].values;
    return Vec3Lerp({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, s.f);
}

// Relies on LoadKeys having already moved w to the end.
KVWWBQuaternion QuaternionOf(const KVWWBKey& key)
{
    return {key.values[0], key.values[1], key.values[2], key.values[3]};
}

} // namespace

// Matrix keys take precedence over the separate kinds. Otherwise scale, rotation and translation
// are multiplied in that order, so scaling happens about the frame's own origin. When there are no
// keys, pose is left untouched.
bool SampleAnimation(const KVWWBFrame& animation, float time, KVWWBMatrix& pose)
{
    if (!animation.matrixKeys.empty()) {
        const KeySpan s = FindSpan(animation.matrixKeys, time);
        // Matrices are not blended: the nearer key is used as it is, and an exact tie takes the
        // earlier one.
        std::memcpy(&pose, animation.matrixKeys[s.f > 0.5f ? s.n : s.p].values, sizeof pose);
        return true;
    }
    if (animation.scaleKeys.empty() && animation.rotationKeys.empty() &&
        animation.positionKeys.empty()) {
        return false;
    }
    KVWWBMatrix m = MatrixIdentity();
    if (!animation.scaleKeys.empty()) {
        const KVWWBVector3 s = LerpKeys(animation.scaleKeys, FindSpan(animation.scaleKeys, time));
        m = MatrixMultiply(m, MatrixScaling(s.x, s.y, s.z));
    }
    if (!animation.rotationKeys.empty()) {
        const std::vector<KVWWBKey>& keys = animation.rotationKeys;
        const KeySpan s = FindSpan(keys, time);
        const size_t count = keys.size();
        // The neighbours wrap around the key list: with 4 keys, p = 0 takes key 3 before it and n
        // = 3 takes key 0 after it. Adding count first keeps the unsigned subtraction from going
        // below zero.
        const size_t before = (s.p + count - 1) % count;
        const size_t after = (s.n + 1) % count;
        KVWWBQuaternion a, b, c;
        // The outer two keys only shape the curve; the result moves from key p to key n as f goes
        // from 0 to 1.
        QuaternionSquadSetup(a, b, c, QuaternionOf(keys[before]), QuaternionOf(keys[s.p]),
                             QuaternionOf(keys[s.n]), QuaternionOf(keys[after]));
        KVWWBQuaternion q = QuaternionSquad(QuaternionOf(keys[s.p]), a, b, c, s.f);
        // Negating w alone gives the inverse rotation, the same as negating x, y and z instead.
        q.w = -q.w;
        m = MatrixMultiply(m, MatrixRotationQuaternion(QuaternionNormalize(q)));
    }
    if (!animation.positionKeys.empty()) {
        const KVWWBVector3 p =
            LerpKeys(animation.positionKeys, FindSpan(animation.positionKeys, time));
        m = MatrixMultiply(m, MatrixTranslation(p.x, p.y, p.z));
    } else if (animation.animated != nullptr) {
        // Without position keys the frame keeps the translation it had in the file. Otherwise it
        // would jump to its parent's origin as soon as it was animated.
        const float* row = animation.animated->initialRotation.m[3];
        m = MatrixMultiply(m, MatrixTranslation(row[0], row[1], row[2]));
    }
    pose = m;
    return true;
}

// Builds the whole tree before binding any name, since an animation may precede the frame it
// drives. It adds to root and animations without clearing them, so it expects a fresh model, and
// an exception can leave that model partly filled.
void KVWWBModel::Load(const std::string& text)
{
    KVWWBXFile file;
    file.Parse(text);
    ModelLoader loader(*this, file);
    for (const auto& object : file.GetObjects()) {
        loader.LoadFrames(*object, root);
    }
    for (KVWWBFrame* animation : animations) {
        animation->animated = FindFrame(animation->animatedName);
        if (animation->animated == nullptr) {
            throw KVWWBXError("アニメーションのフレーム " + animation->animatedName +
                              " がありません。");
        }
    }
    std::vector<const KVWWBFrame*> pending = {&root};
    while (!pending.empty()) {
        const KVWWBFrame* frame = pending.back();
        pending.pop_back();
        for (const auto& mesh : frame->meshes) {
            for (const KVWWBBone& bone : mesh->bones) {
                // Only checks that the frame exists; the bone keeps the name, not a pointer.
                if (FindFrame(bone.frameName) == nullptr) {
                    throw KVWWBXError("ボーン " + bone.frameName + " のフレームがありません。");
                }
            }
        }
        for (const auto& child : frame->children) {
            pending.push_back(child.get());
        }
    }
    std::vector<KVWWBVector3> points;
    // Must run before root.rotation receives the centring shift below, which is computed from
    // these points.
    Gather(root, MatrixIdentity(), points);
    centre = {0, 0, 0};
    radius = 1.0f;
    if (!points.empty()) {
        // In double: the sum of many large coordinates stays exact enough and finite.
        double sum[3] = {0, 0, 0};
        for (const KVWWBVector3& p : points) {
            sum[0] += p.x, sum[1] += p.y, sum[2] += p.z;
        }
        const double n = static_cast<double>(points.size());
        // The centre is the mean of the points, not the middle of their box. Points at 2, 4 and 12
        // on one axis give centre 6 and radius 6, the distance to the farthest.
        const double c[3] = {sum[0] / n, sum[1] / n, sum[2] / n};
        double largest = 0;
        for (const KVWWBVector3& p : points) {
            const double dx = p.x - c[0], dy = p.y - c[1], dz = p.z - c[2];
            largest = std::max(largest, dx * dx + dy * dy + dz * dz);
        }
        centre = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
        // A single point would give a zero radius and a degenerate projection.
        radius = largest > 0 ? static_cast<float>(std::sqrt(largest)) : 1.0f;
        // Frame matrices can still carry a model beyond what a float holds.
        if (!std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y) ||
            !std::isfinite(centre.z) || !std::isfinite(radius * 200.0f)) {
            throw KVWWBXError("モデルの大きさが範囲外です。");
        }
    }
    // Moves the centre to the origin for the whole tree, because every frame is combined with the
    // root's matrix.
    root.rotation = MatrixTranslation(-centre.x, -centre.y, -centre.z);
    root.initialRotation = root.rotation;
}

// Writes only the rotation of the driven frames, so UpdateFrames has to follow before the combined
// matrices show the new pose. If two animations drive the same frame, the later one in the list
// wins.
void KVWWBModel::SetTime(float time)
{
    for (KVWWBFrame* animation : animations) {
        KVWWBMatrix pose;
        if (animation->animated != nullptr && SampleAnimation(*animation, time, pose)) {
            animation->animated->rotation = pose;
        }
    }
}

void KVWWBModel::UpdateFrames(const KVWWBMatrix& parent)
{
    Update(root, parent);
}

KVWWBFrame* KVWWBModel::FindFrame(const std::string& name)
{
    // The root has an empty name, so refusing empty names keeps it from being found. No animation
    // can then bind to it and replace the centring shift.
    return name.empty() ? nullptr : Find(root, name);
}
