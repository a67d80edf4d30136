/// @file
/// The blending vertex shaders.
#include "viewer/blend_shaders.h"

#include "viewer/vs_assembler.h"

namespace {

/// The components of c0 whose dot product with v1 sums the given weights: (1, 0, 0) for one
/// weight, (1, 1, 0) for two, (1, 1, 1) for three.
const char* const kWeightSums[4] = {"", "xzz", "xxz", "xxx"};
// Influence j uses component j both for its weight in v1 and for its bone index in r0.
const char kComponents[4] = {'x', 'y', 'z', 'w'};

} // namespace

// Builds the text for n from 1 to 4; the tables above have no entries beyond that.
std::string BlendShaderSource(int n)
{
    std::string s = "vs.1.1\n";
    s += "; ボーン番号 × 3: 色の各バイトを 765.01 倍する (UBYTE4 の代わり)\n";
    // A D3DCOLOR arrives with its first and third bytes exchanged, which zyxw undoes. Byte 2
    // arrives as 2/255 and becomes about 6.00008; the small excess keeps the rounding down in a0
    // from giving 5. Bone 2 thus starts at c15.
    s += "mul r0, v2.zyxw, c0.wwww\n";
    if (n >= 2) {
        s += "; 最後のウェイト = 1 - ほかのウェイトの和\n";
        s += std::string("dp3 r1.w, v1, c0.") + kWeightSums[n - 1] + "\n";
        // With three influences weighted 0.5 and 0.3, the last gets 0.2, so the weights add up to
        // 1.
        s += "add r1.w, c0.x, -r1.w\n";
    }
    for (int j = 0; j < n; ++j) {
        const std::string weight = j + 1 < n ? std::string("v1.") + kComponents[j] : "r1.w";
        s += "; 影響 " + std::to_string(j + 1) + "\n";
        s += std::string("mov a0.x, r0.") + kComponents[j] + "\n";
        s += "m4x3 r2.xyz, v0, c[a0.x + 9]\n";
        // The normal takes only the 3x3 part, so the bone's translation does not shift it.
        s += "m3x3 r3.xyz, v3, c[a0.x + 9]\n";
        if (n == 1) {
            s += "mov r4.xyz, r2\nmov r5.xyz, r3\n";
        } else if (j == 0) {
            // The first influence sets r4 and r5; the later ones add to them with mad.
            s += "mul r4.xyz, r2, " + weight + "\nmul r5.xyz, r3, " + weight + "\n";
        } else {
            s += "mad r4.xyz, r2, " + weight + ", r4\nmad r5.xyz, r3, " + weight + ", r5\n";
        }
    }
    s += "; 射影\n";
    s += "mov r4.w, c0.x\n";
    s += "m4x4 oPos, r4, c2\n";
    s += "; 法線の正規化\n";
    s += "dp3 r5.w, r5, r5\n";
    s += "rsq r5.w, r5.w\n";
    s += "mul r5, r5, r5.w\n";
    s += "; 平行光源と環境光\n";
    s += "dp3 r6.x, r5, c1\n";
    // lit turns a negative dot product in r6.x into 0, so faces turned away from the light get
    // ambient only.
    s += "mov r6.yzw, c0.zzzz\n";
    s += "lit r7, r6\n";
    s += "mov r8, c7\n";
    s += "mad r9, r7.y, c8, r8\n";
    s += "min oD0, r9, c0.xxxx\n";
    s += "mov oD1, c0.zzzz\n";
    s += "mov oT0.xy, v4\n";
    return s;
}

#ifdef _WIN32

std::vector<DWORD> KVWWBShaderSet::Declaration(int n)
{
    std::vector<DWORD> d = {D3DVSD_STREAM(0), D3DVSD_REG(0, D3DVSDT_FLOAT3)};
    if (n >= 2) {
        const DWORD types[3] = {D3DVSDT_FLOAT1, D3DVSDT_FLOAT2, D3DVSDT_FLOAT3};
        // There is one weight fewer than influences: n = 3 gives FLOAT2. With n = 1 the stream has
        // no weights and v1 is left out. The order of the entries is the layout of the vertex
        // data.
        d.push_back(D3DVSD_REG(1, types[n - 2]));
    }
    d.push_back(D3DVSD_REG(2, D3DVSDT_D3DCOLOR));
    d.push_back(D3DVSD_REG(3, D3DVSDT_FLOAT3));
    d.push_back(D3DVSD_REG(4, D3DVSDT_FLOAT2));
    d.push_back(D3DVSD_END());
    return d;
}

HRESULT KVWWBShaderSet::Create(IDirect3DDevice8* device, const D3DCAPS8& caps)
{
    const DWORD usage =
        caps.VertexShaderVersion < D3DVS_VERSION(1, 1) ? D3DUSAGE_SOFTWAREPROCESSING : 0;
    for (int n = 1; n <= 4; ++n) {
        std::vector<DWORD> tokens;
        std::string error;
        std::vector<uint32_t> code;
        if (!AssembleVertexShader(BlendShaderSource(n), code, error)) {
            return E_FAIL;
        }
        tokens.assign(code.begin(), code.end());
        const std::vector<DWORD> declaration = Declaration(n);
        const HRESULT hr =
            device->CreateVertexShader(declaration.data(), tokens.data(), &m_handles[n - 1], usage);
        if (FAILED(hr)) {
            // Marks the slot as empty for Release, which also deletes the shaders made before the
            // failure.
            m_handles[n - 1] = 0;
            return hr;
        }
    }
    return S_OK;
}

// With a null device the handles are only cleared, not deleted.
void KVWWBShaderSet::Release(IDirect3DDevice8* device)
{
    for (DWORD& handle : m_handles) {
        if (handle != 0 && device != nullptr) {
            device->DeleteVertexShader(handle);
        }
        handle = 0;
    }
}

DWORD KVWWBShaderSet::Handle(int n) const
{
    return n >= 1 && n <= 4 ? m_handles[n - 1] : 0;
}

#endif
