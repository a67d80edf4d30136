// The model generator: writes an X file for every weapon of the weapon table into qvxfile
// ("%03d.x", numbered in table order from 1), the textures they name, and "weaponbook.dat"
// that lists them for the viewer.
//
//     xmodels <content folder> <program folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "data/master_names.h"
#include "tools/masterdata/table.h"
#include "tools/xmodels/models.h"
#include "tools/xmodels/textures.h"
#include "viewer/view_state.h"
#include "viewer/xmodel.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kWeaponTableColumns = 139;
constexpr size_t kIdColumn = 1, kNameColumn = 2, kMoveColumn = 5, kKindColumn = 6;

/// Every vertex of @p frame's meshes and below as the viewer draws it after UpdateFrames: a
/// plain mesh by its frame's combined matrix, a skinned one by its bones (a vertex that no bone
/// weighs follows bone 0).
void GatherPose(KVWWBModel& model, const KVWWBFrame& frame, std::vector<KVWWBVector3>& out)
{
    for (const auto& mesh : frame.meshes) {
        if (mesh->bones.empty()) {
            for (const KVWWBMeshVertex& v : mesh->vertices) {
                out.push_back(Vec3TransformCoord(v.position, frame.combined));
            }
            continue;
        }
        std::vector<std::vector<std::pair<size_t, float>>> weights(mesh->positionCount);
        for (size_t b = 0; b < mesh->bones.size(); ++b) {
            const KVWWBBone& bone = mesh->bones[b];
            for (size_t k = 0; k < bone.vertices.size(); ++k) {
                weights[bone.vertices[k]].push_back({b, bone.weights[k]});
            }
        }
        std::vector<KVWWBMatrix> matrices;
        for (const KVWWBBone& bone : mesh->bones) {
            matrices.push_back(
                MatrixMultiply(bone.offset, model.FindFrame(bone.frameName)->combined));
        }
        for (const KVWWBMeshVertex& v : mesh->vertices) {
            const auto& list = weights[v.source];
            if (list.empty()) {
                out.push_back(Vec3TransformCoord(v.position, matrices[0]));
                continue;
            }
            KVWWBVector3 sum = {0, 0, 0};
            for (const auto& [b, w] : list) {
                sum = Vec3Add(sum, Vec3Scale(Vec3TransformCoord(v.position, matrices[b]), w));
            }
            out.push_back(sum);
        }
    }
    for (const auto& child : frame.children) {
        GatherPose(model, *child, out);
    }
}

/// The largest book size at which the viewer shows the whole of @p text's model as it first
/// turns it (from the side), through the whole of its animation, at the widest zoom step, with
/// a twentieth of the view to spare.
float WholeModelSize(const std::string& text)
{
    KVWWBModel model;
    model.Load(text);
    uint32_t loop = 0;
    for (const KVWWBFrame* animation : model.animations) {
        for (const auto* keys : {&animation->positionKeys, &animation->rotationKeys,
                                 &animation->scaleKeys, &animation->matrixKeys}) {
            if (!keys->empty()) {
                loop = std::max(loop, keys->back().time);
            }
        }
    }
    const float r = model.radius;
    const float ys = 1.0f / std::tan(kViewFieldOfView / 2), xs = ys / kViewAspect;
    const float edge = 0.95f;
    float distance = 0;
    constexpr int kSamples = 48;
    for (int sample = 0; sample <= kSamples; ++sample) {
        model.SetTime(static_cast<float>(loop) * sample / kSamples);
        // The viewer's first frame: centred, turned to its starting yaw, lowered by a quarter
        // of the radius, seen through its projection.
        model.root.rotation = MatrixMultiply(model.root.initialRotation,
                                             MatrixRotationYawPitchRoll(kThreeHalfPi, 0, 0));
        model.UpdateFrames(MatrixIdentity());
        std::vector<KVWWBVector3> points;
        GatherPose(model, model.root, points);
        for (const KVWWBVector3& p : points) {
            const float y = p.y - r / 4;
            distance = std::max({distance, std::fabs(p.x) * xs / edge - p.z,
                                 std::fabs(y) * ys / edge - p.z});
        }
    }
    return distance > 0 ? CameraDistance(0, 1.0f, r) / distance : 10.0f;
}

int KindOf(const masterdata::Table& table, const masterdata::Row& row)
{
    for (int k = 0; k < 57; ++k) {
        if (row.fields[kKindColumn] == WeaponKindName(k)) {
            return k;
        }
    }
    masterdata::Fail(table, row, "unknown weapon kind");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: xmodels <content folder> <program folder>\n");
        return 2;
    }
    try {
        const std::string content = std::string(argv[1]) + "/";
        const fs::path out = argv[2];
        const fs::path models = out / "qvxfile";
        fs::create_directories(models);
        for (const auto& [name, image] : xmodels::DrawTextures()) {
            masterdata::WriteFile((models / name).string(), wgpic::Encode(image));
        }
        const masterdata::Table table =
            masterdata::ReadTable(content + "weapons.csv", kWeaponTableColumns);
        // Literals are code page 932 here, like the table's fields.
        const std::string hover = "ホバー";
        std::string book = "Xfile名,兵器ID,サイズ,解説\r\n";
        int number = 0;
        for (const masterdata::Row& row : table.rows) {
            const int id = masterdata::Number(row.fields[kIdColumn]);
            const int kind = KindOf(table, row);
            const bool air = row.fields[kMoveColumn].find(hover) != std::string::npos;
            xmodels::ModelChoice choice = xmodels::BuildModel(kind, id, air);
            ++number;
            char file[32];
            std::snprintf(file, sizeof file, "%03d.x", number);
            const std::string text = choice.model.Write(masterdata::Utf8(row.fields[kNameColumn]));
            masterdata::WriteFile((models / file).string(), text);
            // At the widest zoom step the whole model shows as the viewer first turns it, and a
            // long model turned toward the user still fits the view's width.
            choice.size = std::min({choice.size, LargestFittingModelSize(), WholeModelSize(text)});
            char line[64];
            std::snprintf(line, sizeof line, "%d,%d,%.2f,", number, id, choice.size);
            book += line + row.fields[kNameColumn] + "\r\n";
        }
        masterdata::WriteFile((out / "weaponbook.dat").string(), book);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "xmodels: %s\n", e.what());
        return 1;
    }
    return 0;
}
