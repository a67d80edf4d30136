/// @file
/// The model on the device.
#include "framework/error.h"
#include "viewer/skin_mesh.h"

#include <cstring>

#include "framework/file.h"
#include "viewer/view_paths.h"
#include "viewer/xtexture.h"

namespace {

// The flag order is fixed by Direct3D, so the fields of PlainVertex follow it: position, normal,
// then one texture pair, 32 bytes in all.
constexpr DWORD kPlainFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr DWORD kQuadFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Already in screen pixels (XYZRHW), so the quad passes by the transforms and the lighting.
// Sixteen bytes of position, four of colour and eight of texture coordinates make the 28 checked
// below.
struct QuadVertex {
    float x, y, z, rhw;
    DWORD colour;
    float u, v;
};
static_assert(sizeof(QuadVertex) == 28, "background vertex");

struct PlainVertex {
    float x, y, z, nx, ny, nz, u, v;
};

// Takes the pointer by reference and nulls it, so a second release of the same variable does
// nothing.
template <class T> void ReleaseOf(T*& p)
{
    if (p != nullptr) {
        p->Release();
        p = nullptr;
    }
}

// The sources are float arrays in the r, g, b, a order of D3DCOLORVALUE. Each memcpy takes its
// size from the source, which must therefore not outgrow the 16 bytes of its target.
D3DMATERIAL8 ToMaterial(const KVWWBMaterial& m)
{
    D3DMATERIAL8 out = {};
    std::memcpy(&out.Diffuse, m.diffuse, sizeof m.diffuse);
    std::memcpy(&out.Ambient, m.ambient, sizeof m.ambient);
    std::memcpy(&out.Specular, m.specular, sizeof m.specular);
    std::memcpy(&out.Emissive, m.emissive, sizeof m.emissive);
    out.Power = m.power;
    return out;
}

const QuadVertex kQuad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                             {360, 0, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                             {0, 150, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                             {360, 150, 0.5f, 1, 0xFFFFFFFF, 1, 1}};

/// Indices of one stream fit 16 bits.
constexpr size_t kMaxStreamVertices = 0xFFFF;

// The size is checked before the string is allocated, so an oversized file costs no memory. An
// empty file gives an empty string and skips the read.
std::string ReadWholeFile(const char* path)
{
    zkCFile file(path, FILE_MODE_READ);
    const uint32_t size = file.GetSize();
    if (size > kMaxXFileBytes) {
        throw KVWWBXError("ファイルが大きすぎます。");
    }
    std::string text(size, '\0');
    if (size > 0) {
        file.ReadExact(&text[0], size);
    }
    return text;
}

} // namespace

// The textures and the background are raw COM pointers that are not released here, so Cleanup has
// to run while the device still exists.
KVWWBSkinMesh::~KVWWBSkinMesh()
{
    // The device is gone by the time static objects end; only memory is left to free.
    m_containers.clear();
}

KVWWBSkinMesh& KVWWBSkinMesh::Instance()
{
    static KVWWBSkinMesh mesh;
    return mesh;
}

// Must come before Load, which makes textures and buffers only when a device is stored. The device
// gets no AddRef, so it has to stay alive until Cleanup. Only the shaders decide the result; if
// the back buffer can't be had, its description stays zero and SetProjection uses a fixed aspect.
HRESULT KVWWBSkinMesh::Init(DWORD startTime, IDirect3DDevice8* device, const D3DCAPS8& caps)
{
    m_startTime = startTime;
    m_device = device;
    m_caps = caps;
    IDirect3DSurface8* back = nullptr;
    if (SUCCEEDED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) {
        back->GetDesc(&m_backBuffer);
        back->Release();
    }
    const std::string background = ViewerDataPath("info_heiki2.bmp", VIEWER_PATH_BMP);
    m_background = CreateTextureFromFile(device, background.c_str());
    return m_shaders.Create(device, caps);
}

// A null or one-character path returns before anything is released, so the current model stays and
// the error text is empty. Past that point the old model is gone, whatever the outcome. Without a
// device the model is still parsed, but the device states are left alone.
HRESULT KVWWBSkinMesh::Load(const char* path, std::string& error)
{
    error.clear();
    if (path == nullptr) {
        return E_INVALIDARG;
    }
    if (std::strlen(path) < 2) {
        return E_FAIL;
    }
    lstrcpynA(m_path, path, sizeof m_path);
    const HRESULT hr = LoadMeshHierarchy(path, error);
    if (SUCCEEDED(hr) && m_device != nullptr) {
        RestoreStates();
    }
    return hr;
}

HRESULT KVWWBSkinMesh::LoadMeshHierarchy(const char* path, std::string& error)
{
    // The old model goes first, so the two are never in memory together.
    ReleaseModel();
    auto model = std::make_unique<KVWWBModel>();
    try {
        model->Load(ReadWholeFile(path));
    } catch (const KVWWBXError& e) {
        error = e.what();
        return E_FAIL;
    } catch (zkCError* e) {
        // This exception is thrown as a pointer, so the handler that ends it must delete it.
        delete e;
        error = "ファイルが読めません。";
        return E_FAIL;
    } catch (const std::bad_alloc&) {
        error = "メモリが足りません。";
        return E_OUTOFMEMORY;
    }
    // Stored before the containers are built, because LoadMesh looks up the bone frames through
    // m_model.
    m_model = std::move(model);
    const HRESULT hr = LoadFrameMeshes(m_model->root);
    if (FAILED(hr)) {
        ReleaseModel();
        error = "メッシュを作れません。";
    }
    return hr;
}

// Walks depth first, a frame's own meshes before its children's; that order is also the drawing
// order. The first failure ends the walk, and LoadMeshHierarchy then drops the containers made so
// far.
HRESULT KVWWBSkinMesh::LoadFrameMeshes(const KVWWBFrame& frame)
{
    for (const auto& mesh : frame.meshes) {
        const HRESULT hr = LoadMesh(*mesh, frame);
        if (FAILED(hr)) {
            return hr;
        }
    }
    for (const auto& child : frame.children) {
        const HRESULT hr = LoadFrameMeshes(*child);
        if (FAILED(hr)) {
            return hr;
        }
    }
    return S_OK;
}

// The container keeps pointers into the model (mesh, frame, combined matrices), so it is valid
// only as long as m_model is neither replaced nor altered in structure.
HRESULT KVWWBSkinMesh::LoadMesh(const KVWWBMeshData& mesh, const KVWWBFrame& frame)
{
    m_containers.emplace_back();
    KVWWBMeshContainer& container = m_containers.back();
    container.mesh = &mesh;
    container.frame = &frame;
    for (const KVWWBMaterial& material : mesh.materials) {
        IDirect3DTexture8* texture = nullptr;
        if (!material.texture.empty() && m_device != nullptr) {
            const std::string file = ViewerDataPath(material.texture.c_str(), VIEWER_PATH_XFILE);
            texture = CreateTextureFromFile(m_device, file.c_str());
        }
        // Pushed even when null, so that a texture's index equals its material's index.
        container.textures.push_back(texture);
    }
    container.skinned = !mesh.bones.empty();
    // The model refuses a bone without its frame, so every one is found.
    for (const KVWWBBone& bone : mesh.bones) {
        container.bones.push_back(&m_model->FindFrame(bone.frameName)->combined);
    }
    return m_device != nullptr ? Generate(container) : S_OK;
}

// Rebuilds the memory buffers from the model. DrawContainer also calls it for a container whose
// buffers are not generated, so it depends on nothing but the container and the caps.
HRESULT KVWWBSkinMesh::Generate(KVWWBMeshContainer& c)
{
    ReleaseBuffers(c);
    const KVWWBMeshData& mesh = *c.mesh;
    if (!c.skinned) {
        c.stride = sizeof(PlainVertex);
        c.vertices.resize(mesh.vertices.size() * sizeof(PlainVertex));
        PlainVertex* out = reinterpret_cast<PlainVertex*>(c.vertices.data());
        for (const KVWWBMeshVertex& v : mesh.vertices) {
            *out++ = {v.position.x, v.position.y, v.position.z, v.normal.x,
                      v.normal.y,   v.normal.z,   v.u,          v.v};
        }
        c.indices.assign(mesh.indices.begin(), mesh.indices.end());
    } else {
        // Without hardware vertex shaders the device runs them in software.
        m_software = m_caps.VertexShaderVersion < D3DVS_VERSION(1, 1);
        c.blended = ConvertToIndexedBlended(mesh, kMaxPaletteSize);
        c.stride = c.blended.stride;
        c.vertices = c.blended.vertices;
        c.indices.assign(c.blended.indices.begin(), c.blended.indices.end());
    }
    // Indices were already narrowed to 16 bits above, where 65536 would have become 0; this check
    // throws such buffers away. A stream of 65535 vertices passes, its highest index being 65534.
    // The stride test avoids a division by zero.
    if (c.vertices.size() / (c.stride > 0 ? c.stride : 1) > kMaxStreamVertices) {
        ReleaseBuffers(c);
        return E_FAIL;
    }
    c.generated = true;
    return S_OK;
}

// Textures and the blended mesh are kept; clearing the flag makes the next draw generate the
// buffers again.
void KVWWBSkinMesh::ReleaseBuffers(KVWWBMeshContainer& c)
{
    c.vertices.clear();
    c.indices.clear();
    c.generated = false;
}

// The containers go before the model, so that none is left pointing into freed frames.
void KVWWBSkinMesh::ReleaseModel()
{
    for (KVWWBMeshContainer& c : m_containers) {
        ReleaseBuffers(c);
        for (IDirect3DTexture8*& t : c.textures) {
            ReleaseOf(t);
        }
    }
    m_containers.clear();
    m_model.reset();
}

void KVWWBSkinMesh::SetProjection()
{
    const float r = m_model != nullptr ? m_model->radius : 1.0f;
    const float aspect = m_backBuffer.Height > 0
                             ? static_cast<float>(m_backBuffer.Width) / m_backBuffer.Height
                             : 360.0f / 150.0f;
    // The near and far planes scale with the model: radius 2 gives 0.03125 and 400. Their ratio,
    // and so the spread of depth precision, is the same for a small model and a large one.
    const KVWWBMatrix projection = MatrixPerspectiveFovLH(kPi / 4, aspect, r / 64, r * 200);
    m_device->SetTransform(D3DTS_PROJECTION, reinterpret_cast<const D3DMATRIX*>(&projection));
    // The fixed function takes the matrix as it is, while the shaders read it from c2 to c5 one
    // register per dot product, hence the transpose.
    const KVWWBMatrix transposed = MatrixTranspose(projection);
    m_device->SetVertexShaderConstant(2, &transposed, 4);
}

void KVWWBSkinMesh::RestoreStates()
{
    m_device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
    m_device->SetRenderState(D3DRS_ZENABLE, TRUE);
    m_device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    m_device->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    m_device->SetRenderState(D3DRS_LIGHTING, TRUE);
    m_device->SetRenderState(D3DRS_COLORVERTEX, FALSE);
    m_device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    m_device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    m_device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    SetProjection();
    D3DLIGHT8 light = {};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Ambient = {0.25f, 0.25f, 0.25f, 1};
    // Direct3D wants the direction in which the light travels; the constant points toward the
    // light, so it is negated here and passed unchanged to the shaders in c1.
    light.Direction = {-kLightDirection[0], -kLightDirection[1], -kLightDirection[2]};
    m_device->SetLight(0, &light);
    m_device->LightEnable(0, TRUE);
    m_device->SetVertexShaderConstant(1, kLightDirection, 1);
}

void KVWWBSkinMesh::SetMatrices(const KVWWBMatrix& rotation, const KVWWBMatrix& offset,
                                const KVWWBMatrix& view)
{
    m_rotation = rotation;
    m_offset = offset;
    m_view = view;
}

// The subtraction is unsigned, so it survives the wrap of the clock: start 4294967280 and now 16
// give 32.
void KVWWBSkinMesh::SetAnimationTime(DWORD now)
{
    if (m_model != nullptr) {
        m_model->SetTime(static_cast<float>(now - m_startTime));
    }
}

// Begins no scene itself, so the caller must have one open. SetMatrices and SetAnimationTime take
// effect with the next call.
HRESULT KVWWBSkinMesh::Draw()
{
    if (m_device == nullptr) {
        return E_FAIL;
    }
    m_device->SetTransform(D3DTS_VIEW, reinterpret_cast<const D3DMATRIX*>(&m_view));
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_device->SetTexture(0, m_background);
    // With the depth test off, depth writes are off too, so the background can't hide any part of
    // the model drawn after it.
    m_device->SetRenderState(D3DRS_ZENABLE, FALSE);
    m_device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    m_device->SetVertexShader(kQuadFvf);
    m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, kQuad, sizeof(QuadVertex));
    m_device->SetTexture(0, nullptr);
    m_device->SetRenderState(D3DRS_ZENABLE, TRUE);
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    if (m_model == nullptr) {
        return S_OK;
    }
    // The centring stays under the user's rotation.
    m_model->root.rotation = MatrixMultiply(m_model->root.initialRotation, m_rotation);
    m_model->root.translation = m_offset;
    // Must follow the new root matrices and precede the drawing, since the containers read the
    // combined matrices through pointers. The root rotation is built from initialRotation each
    // time, so the user's rotation doesn't pile up from frame to frame.
    m_model->UpdateFrames(MatrixIdentity());
    for (KVWWBMeshContainer& c : m_containers) {
        DrawContainer(c);
    }
    return S_OK;
}

void KVWWBSkinMesh::DrawContainer(KVWWBMeshContainer& c)
{
    if (!c.generated && FAILED(Generate(c))) {
        return;
    }
    // Taking the address of the first index or vertex needs at least one of each.
    if (c.vertices.empty() || c.indices.empty()) {
        return;
    }
    const KVWWBMeshData& mesh = *c.mesh;
    if (!c.skinned) {
        m_device->SetTransform(D3DTS_WORLDMATRIX(0),
                               reinterpret_cast<const D3DMATRIX*>(&c.frame->combined));
        m_device->SetVertexShader(kPlainFvf);
        for (const KVWWBAttributeRange& range : mesh.ranges) {
            // An attribute beyond the material list falls back to the first material: with three
            // materials, 5 becomes 0.
            const uint32_t m = range.attribute < mesh.materials.size() ? range.attribute : 0;
            const D3DMATERIAL8 material = ToMaterial(mesh.materials[m]);
            m_device->SetMaterial(&material);
            m_device->SetTexture(0, m < c.textures.size() ? c.textures[m] : nullptr);
            // Ranges count faces and the buffer holds three indices per face, so a range starting
            // at face 10 begins at index 30.
            m_device->DrawIndexedPrimitiveUP(
                D3DPT_TRIANGLELIST, range.vertexStart, range.vertexCount, range.faceCount,
                &c.indices[range.faceStart * 3], D3DFMT_INDEX16, c.vertices.data(), c.stride);
        }
        m_device->SetTexture(0, nullptr);
        return;
    }
    const DWORD shader = m_shaders.Handle(static_cast<int>(c.blended.influences));
    // No shader for this number of influences: the mesh is left out and the others are still
    // drawn.
    if (shader == 0) {
        return;
    }
    float c0[4] = {1.0f, 0.0f, 0.0f, 765.01f};
    if (m_software) {
        m_device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, TRUE);
    }
    m_device->SetVertexShader(shader);
    for (const KVWWBBoneCombination& combination : c.blended.combinations) {
        // The slot k, not the bone number, picks the registers, because the vertices index into
        // the palette of their own combination. Slot 2 starts at kPaletteRegister + 6. Unused
        // slots keep their old contents.
        for (size_t k = 0; k < combination.boneIds.size(); ++k) {
            const uint32_t b = combination.boneIds[k];
            if (b == kUnusedBone || b >= c.bones.size()) {
                continue;
            }
            // Row vectors: the offset takes a vertex into the bone's space, the combined matrix
            // places it in the model, and the view comes last. The shaders thus light in view
            // space, where c1 is given.
            const KVWWBMatrix bone = MatrixMultiply(mesh.bones[b].offset, *c.bones[b]);
            // After the transpose the fourth row is 0, 0, 0, 1 for an affine matrix, so three
            // registers per bone are enough.
            const KVWWBMatrix rows = MatrixTranspose(MatrixMultiply(bone, m_view));
            m_device->SetVertexShaderConstant(static_cast<DWORD>(kPaletteRegister + 3 * k), &rows,
                                              3);
        }
        const uint32_t m =
            combination.attribute < mesh.materials.size() ? combination.attribute : 0;
        const KVWWBMaterial& material = mesh.materials[m];
        m_device->SetVertexShaderConstant(8, material.diffuse, 1);
        // The 0.25 repeats the light's ambient from RestoreStates; change both together, or
        // skinned and plain meshes will differ in brightness.
        const float ambient[4] = {material.ambient[0] * 0.25f + material.emissive[0],
                                  material.ambient[1] * 0.25f + material.emissive[1],
                                  material.ambient[2] * 0.25f + material.emissive[2],
                                  material.ambient[3] + material.emissive[3]};
        m_device->SetVertexShaderConstant(7, ambient, 1);
        c0[1] = material.power;
        m_device->SetVertexShaderConstant(0, c0, 1);
        m_device->SetTexture(0, m < c.textures.size() ? c.textures[m] : nullptr);
        m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, combination.vertexStart,
                                         combination.vertexCount, combination.faceCount,
                                         &c.indices[combination.faceStart * 3], D3DFMT_INDEX16,
                                         c.vertices.data(), c.stride);
    }
    m_device->SetTexture(0, nullptr);
    // Switched back so that the plain meshes and the next background don't run in software mode.
    if (m_software) {
        m_device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
    }
}

// The pointers lead into m_containers and are dead after the next Load that gets past its path
// checks, or after Cleanup.
std::vector<const KVWWBBlendedMesh*> KVWWBSkinMesh::GetBlendedMeshes() const
{
    std::vector<const KVWWBBlendedMesh*> meshes;
    for (const KVWWBMeshContainer& c : m_containers) {
        if (c.skinned) {
            meshes.push_back(&c.blended);
        }
    }
    return meshes;
}

// The shaders need the device for their release, so it is forgotten last. A second call finds null
// pointers and does nothing; Draw then fails until the next Init.
void KVWWBSkinMesh::Cleanup()
{
    ReleaseModel();
    if (m_device != nullptr) {
        m_shaders.Release(m_device);
    }
    ReleaseOf(m_background);
    m_device = nullptr;
}
