/// @file
/// The one loaded model of the 3D view on the device: its meshes drawn from memory,
/// skinned meshes as index-blended bone combinations drawn by the blending shaders, the
/// animation played against the clock, and the textured background behind it.
#pragma once

#include <windows.h>

#include <d3d8.h>

#include <memory>
#include <string>
#include <vector>

#include "viewer/blend_shaders.h"
#include "viewer/xmodel.h"

/// The direction toward the light in view space (c1): from the upper left, at the viewer's
/// side, so that the faces turned to the user are lit.
inline constexpr float kLightDirection[4] = {-0.36f, 0.56f, -0.75f, 0.0f};

/// One mesh of the model on the device: plain (drawn subset by subset with the fixed function)
/// or skinned (index-blended bone combinations drawn by the blending shaders), with a texture or
/// none per material and, for a skin, a pointer per bone into its frame's combined matrix.
struct KVWWBMeshContainer {
    const KVWWBMeshData* mesh = nullptr;
    const KVWWBFrame* frame = nullptr;
    std::vector<uint8_t> vertices; ///< as the stream reads them
    uint32_t stride = 0;
    std::vector<uint16_t> indices;
    std::vector<IDirect3DTexture8*> textures;
    KVWWBBlendedMesh blended;
    std::vector<const KVWWBMatrix*> bones;
    bool skinned = false;
    bool generated = false; ///< the buffers are made; cleared when they are released
};

class KVWWBSkinMesh {
public:
    ~KVWWBSkinMesh();

    /// The program's one model.
    static KVWWBSkinMesh& Instance();

    /// Stores the device, the start time and the caps, makes the background and the shaders.
    HRESULT Init(DWORD startTime, IDirect3DDevice8* device, const D3DCAPS8& caps);
    /// Loads @p path in place of the current model; a model that fails leaves none, with the
    /// reason in @p error.
    HRESULT Load(const char* path, std::string& error);
    void SetAnimationTime(DWORD now);
    /// The model over the background; just the background without a model.
    HRESULT Draw();
    /// Releases the model, the shaders, the background and the device's other objects.
    void Cleanup();

    void SetMatrices(const KVWWBMatrix& rotation, const KVWWBMatrix& offset,
                     const KVWWBMatrix& view);
    bool HasModel() const { return m_model != nullptr; }
    float GetRadius() const { return m_model != nullptr ? m_model->radius : 1.0f; }
    const KVWWBModel* GetModel() const { return m_model.get(); }
    /// The bone combinations of the skinned meshes drawn, for a look at the palettes.
    std::vector<const KVWWBBlendedMesh*> GetBlendedMeshes() const;

private:
    /// Reads the file into a new model with its containers, in place of the current one.
    HRESULT LoadMeshHierarchy(const char* path, std::string& error);
    /// The container of @p mesh of @p frame: its textures, its bones, its buffers.
    HRESULT LoadMesh(const KVWWBMeshData& mesh, const KVWWBFrame& frame);
    HRESULT Generate(KVWWBMeshContainer& container);
    void ReleaseBuffers(KVWWBMeshContainer& container);
    void ReleaseModel();
    void RestoreStates();
    void SetProjection();
    HRESULT LoadFrameMeshes(const KVWWBFrame& frame);
    void DrawContainer(KVWWBMeshContainer& container);

    char m_path[MAX_PATH] = "";
    IDirect3DDevice8* m_device = nullptr;
    D3DSURFACE_DESC m_backBuffer = {};
    D3DCAPS8 m_caps = {};
    DWORD m_startTime = 0;
    std::unique_ptr<KVWWBModel> m_model;
    std::vector<KVWWBMeshContainer> m_containers;
    bool m_software = false;
    KVWWBShaderSet m_shaders;
    KVWWBMatrix m_rotation = MatrixIdentity();
    KVWWBMatrix m_offset = MatrixIdentity();
    KVWWBMatrix m_view = MatrixIdentity();
    IDirect3DTexture8* m_background = nullptr;
};
