// The X-file reader with files in the layouts exporters write: text with the standard template
// declarations, binary with 32- and 64-bit floats, and both MSZIP-compressed. Every form of one
// model must give the same model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "viewer/xmodel.h"

namespace {

/// A hull with a turret as an exporter writes it: the standard template declarations first,
/// a material at the top level, the animation set before the frames it drives (and named like
/// one of them), a material list that refers to the top-level material before its own, a skin.
const char kExporterText[] = R"X(xof 0303txt 0032
template Vector {
 <3D82AB5E-62DA-11cf-AB39-0020AF71E433>
 FLOAT x;
 FLOAT y;
 FLOAT z;
}

template MeshFace {
 <3D82AB5F-62DA-11cf-AB39-0020AF71E433>
 DWORD nFaceVertexIndices;
 array DWORD faceVertexIndices[nFaceVertexIndices];
}

template Mesh {
 <3D82AB44-62DA-11cf-AB39-0020AF71E433>
 DWORD nVertices;
 array Vector vertices[nVertices];
 DWORD nFaces;
 array MeshFace faces[nFaces];
 [...]
}

template MeshMaterialList {
 <F6F23F42-7686-11CF-8F52-0040333594A3>
 DWORD nMaterials;
 DWORD nFaceIndexes;
 array DWORD faceIndexes[nFaceIndexes];
 [Material <3D82AB4D-62DA-11CF-AB39-0020AF71E433>]
}

template Frame {
 <3D82AB46-62DA-11CF-AB39-0020AF71E433>
 [...]
}

template AnimTicksPerSecond {
 <9E415A43-7BA6-4A73-8743-B73D47E88476>
 DWORD AnimTicksPerSecond;
}

Header {
 1;
 0;
 1;
}

Material Paint {
 0.800000;0.100000;0.100000;1.000000;;
 20.000000;
 1.000000;1.000000;1.000000;;
 0.000000;0.000000;0.000000;;
}

AnimTicksPerSecond {
 1000;
}

AnimationSet Idle {
 Animation Turret {
  {Turret}
  AnimationOptions {
   1;
   0;
  }
  AnimationKey {
   2;
   2;
   0;3;0.000000,1.000000,0.000000;;,
   1000;3;0.000000,3.000000,0.000000;;;
  }
 }
}

Frame Hull {
 FrameTransformMatrix {
  1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,1.000000;;
 }

 Mesh HullMesh {
  4;
  -2.000000;0.000000;1.000000;,
  2.000000;0.000000;1.000000;,
  2.000000;0.000000;-1.000000;,
  -2.000000;0.000000;-1.000000;;
  2;
  3;0,1,2;,
  3;0,2,3;;

  MeshNormals {
   1;
   0.000000;1.000000;0.000000;;
   2;
   3;0,0,0;,
   3;0,0,0;;
  }

  MeshTextureCoords {
   4;
   0.000000;0.000000;,
   1.000000;0.000000;,
   1.000000;1.000000;,
   0.000000;1.000000;;
  }

  VertexDuplicationIndices {
   4;
   4;
   0,
   1,
   2,
   3;
  }

  MeshMaterialList {
   2;
   2;
   0,
   1;;
   {Paint}
   Material {
    0.200000;0.600000;0.200000;1.000000;;
    5.000000;
    0.000000;0.000000;0.000000;;
    0.000000;0.000000;0.000000;;
    TextureFilename {
     "C:\\models\\camo.bmp";
    }
   }
  }
 }

 Frame Turret {
  FrameTransformMatrix {
   1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,1.000000,0.000000,1.000000;;
  }

  Mesh {
   3;
   -0.500000;0.000000;0.500000;,
   0.500000;0.000000;0.500000;,
   0.000000;0.500000;-0.500000;;
   1;
   3;0,1,2;;

   XSkinMeshHeader {
    1;
    1;
    1;
   }

   SkinWeights {
    "Turret";
    3;
    0,
    1,
    2;
    1.000000,
    1.000000,
    1.000000;
    1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,-1.000000,0.000000,1.000000;;
   }
  }
 }
}
)X";

/// kExporterText in the "tzip" form: its body in two MSZIP blocks, the first with dynamic
/// Huffman codes, the second with the fixed codes and copies from the first block (made with
/// zlib's raw deflate, the second block with the first as its dictionary).
const unsigned char kExporterTzip[] = {
    0x78, 0x6f, 0x66, 0x20, 0x30, 0x33, 0x30, 0x33, 0x74, 0x7a, 0x69, 0x70, 0x30, 0x30, 0x33, 0x32,
    0xae, 0x0a, 0x00, 0x00, 0x78, 0x05, 0xf0, 0x01, 0x43, 0x4b, 0xb5, 0x94, 0xdd, 0x6e, 0x9b, 0x30,
    0x18, 0x86, 0xcf, 0xb9, 0x0a, 0x5f, 0x40, 0x8c, 0x0c, 0x76, 0x80, 0x88, 0x69, 0x92, 0x33, 0x62,
    0xb5, 0x5a, 0xab, 0x54, 0x6b, 0xd4, 0x1d, 0x44, 0x3d, 0xb0, 0x88, 0xa3, 0xa1, 0x11, 0x52, 0x19,
    0x3a, 0x25, 0xab, 0x72, 0xef, 0xb3, 0x0d, 0x76, 0x48, 0x1d, 0x75, 0x3b, 0x59, 0x0e, 0xc8, 0x6b,
    0xfb, 0xfb, 0x79, 0xbe, 0x17, 0x8b, 0xa0, 0x13, 0xbb, 0x97, 0x9a, 0x77, 0x02, 0x3c, 0x89, 0xb2,
    0xdb, 0x4b, 0xf0, 0x16, 0x80, 0x4f, 0xb8, 0xc8, 0x62, 0x3a, 0x9f, 0x2e, 0x60, 0x12, 0x17, 0x14,
    0x46, 0x51, 0xb9, 0x85, 0x74, 0x8e, 0x67, 0x10, 0xa1, 0x18, 0x51, 0x96, 0x46, 0x0b, 0x82, 0xf1,
    0xe7, 0x00, 0xb0, 0xbb, 0x25, 0x5d, 0x81, 0x43, 0x6e, 0xd5, 0xd1, 0xa9, 0xdf, 0x79, 0x70, 0x0a,
    0x02, 0x57, 0xfa, 0x5e, 0xb4, 0x3f, 0x18, 0x2f, 0xc5, 0xb8, 0x38, 0xfb, 0x4b, 0xf1, 0xe2, 0xfb,
    0xf2, 0x5b, 0x01, 0x1a, 0x9d, 0xf6, 0x24, 0x64, 0x27, 0x0e, 0xb7, 0xcd, 0xa6, 0x2a, 0x45, 0xab,
    0x7a, 0x70, 0x29, 0xf9, 0x71, 0x08, 0xd8, 0xbe, 0x3f, 0x5f, 0xfb, 0x29, 0xcf, 0x3e, 0xcd, 0x88,
    0x84, 0x90, 0x7f, 0x23, 0xd1, 0x25, 0x2f, 0x00, 0x06, 0xc3, 0x7e, 0x0d, 0xfb, 0x6b, 0x17, 0xa1,
    0xfa, 0x8d, 0xf1, 0xcf, 0x19, 0xce, 0x07, 0x4d, 0x3d, 0x90, 0x9a, 0xe8, 0x75, 0x18, 0x86, 0xcf,
    0x1e, 0xe4, 0xbd, 0x12, 0xb2, 0xe2, 0xf5, 0x5d, 0xd5, 0x76, 0x06, 0x98, 0x25, 0x2c, 0xc6, 0x8c,
    0xc4, 0x30, 0x4d, 0xb2, 0x44, 0x01, 0x7f, 0x61, 0x30, 0x63, 0xd3, 0x58, 0x01, 0x13, 0x84, 0x31,
    0x9e, 0xce, 0x08, 0x1d, 0x01, 0xdb, 0xf4, 0xf6, 0x12, 0x47, 0x99, 0x22, 0x0e, 0x57, 0x7d, 0x1c,
    0x4e, 0xd6, 0xe3, 0x30, 0x43, 0x67, 0x2b, 0x39, 0xcb, 0x0a, 0x6b, 0x99, 0x22, 0xf0, 0x2d, 0xbb,
    0x9c, 0x84, 0x49, 0xbe, 0x1b, 0xbf, 0x79, 0x92, 0x7c, 0x98, 0x7c, 0xcd, 0x0c, 0xda, 0x54, 0xbb,
    0x55, 0x55, 0xfe, 0x6c, 0x1f, 0x84, 0x7c, 0x14, 0xe5, 0xbe, 0xd9, 0x98, 0x7a, 0xb3, 0x05, 0x89,
    0xa6, 0x94, 0x60, 0x98, 0xce, 0x69, 0x02, 0x09, 0x4d, 0x31, 0xcc, 0x52, 0xb5, 0x9c, 0xa7, 0xb8,
    0x20, 0xe9, 0x22, 0xcb, 0x48, 0x9a, 0x38, 0x3b, 0xfc, 0x1a, 0xe6, 0x56, 0xdc, 0x08, 0xbe, 0x11,
    0xe6, 0xd6, 0x47, 0x6a, 0x52, 0x94, 0x9b, 0x7f, 0xb5, 0xef, 0x46, 0x7e, 0xe0, 0x55, 0x63, 0xdc,
    0x47, 0x61, 0x86, 0xf4, 0x2f, 0x47, 0x61, 0xf4, 0x4e, 0x44, 0x21, 0xea, 0x85, 0x4a, 0x8f, 0x91,
    0x5d, 0xa8, 0x52, 0x56, 0xfa, 0x42, 0x37, 0xb3, 0xda, 0x17, 0x06, 0xe1, 0xfa, 0xd4, 0x91, 0x29,
    0x3d, 0x1c, 0xf3, 0xae, 0xda, 0x37, 0x8f, 0xa2, 0x03, 0xb7, 0x9b, 0xda, 0x78, 0xec, 0x36, 0xc1,
    0xea, 0x55, 0x4a, 0x61, 0xc0, 0xc1, 0x5b, 0xaf, 0x4f, 0x4a, 0xba, 0xf3, 0xe5, 0x8b, 0x7e, 0xb6,
    0xe6, 0xdc, 0x8c, 0x0e, 0xcc, 0xf0, 0xe0, 0x22, 0xe8, 0xab, 0x38, 0xf6, 0x01, 0x71, 0x7e, 0x7e,
    0xa2, 0x1c, 0x3b, 0xd0, 0x89, 0x9d, 0x67, 0x72, 0x46, 0x9f, 0x98, 0x8a, 0x5a, 0x8e, 0xe2, 0xb0,
    0x1f, 0x37, 0x74, 0x3b, 0xe9, 0x59, 0xfa, 0x3b, 0x72, 0xf3, 0x5a, 0xd7, 0xba, 0x9f, 0x59, 0xad,
    0x24, 0x6f, 0xda, 0xed, 0x5e, 0xee, 0xd4, 0x9b, 0x90, 0xd5, 0xc1, 0x70, 0x78, 0xdd, 0x3e, 0x12,
    0xff, 0x3f, 0x58, 0x8f, 0xa0, 0xe0, 0xfb, 0x0f, 0x8a, 0x86, 0xb7, 0x5f, 0x16, 0x40, 0xf4, 0x70,
    0x30, 0xf6, 0xde, 0xab, 0xcb, 0x9c, 0xfc, 0x01, 0x26, 0x05, 0x45, 0x01, 0x43, 0x4b, 0x03, 0xca,
    0x93, 0x2c, 0xad, 0x8b, 0x22, 0xaf, 0x8b, 0x4f, 0x01, 0xc8, 0x7e, 0x70, 0x74, 0x01, 0xe3, 0x40,
    0xc7, 0x50, 0xc7, 0x08, 0xac, 0x03, 0xc4, 0x36, 0xd2, 0x31, 0x06, 0x4a, 0x02, 0x39, 0x20, 0xb7,
    0xfa, 0x01, 0x83, 0x17, 0x58, 0x3e, 0xa0, 0x24, 0x02, 0x0c, 0xb7, 0x18, 0x20, 0x9b, 0x09, 0x4d,
    0x03, 0x20, 0x93, 0x80, 0x10, 0x12, 0xd7, 0x30, 0x0e, 0x24, 0x42, 0xa1, 0x46, 0x87, 0xa4, 0x56,
    0x94, 0x94, 0x16, 0xa5, 0x3a, 0xe7, 0xe7, 0x17, 0xa5, 0x40, 0x2d, 0x30, 0x41, 0xb5, 0xc0, 0x00,
    0xd9, 0x33, 0x0a, 0x86, 0x04, 0x84, 0x51, 0xbc, 0x8e, 0xc5, 0x95, 0x70, 0xcb, 0x21, 0x25, 0xbf,
    0x4b, 0x69, 0x41, 0x4e, 0x66, 0x32, 0x38, 0x11, 0x43, 0x2b, 0x01, 0x64, 0x37, 0x40, 0x5d, 0x02,
    0xb1, 0x01, 0x4c, 0x1a, 0x41, 0x7d, 0x82, 0xec, 0x05, 0xf4, 0xe2, 0x17, 0x2d, 0x1b, 0x40, 0x74,
    0x43, 0x42, 0xa5, 0x1a, 0x5c, 0x4a, 0x80, 0xf2, 0x8e, 0x02, 0xbc, 0xe0, 0x00, 0xeb, 0x00, 0xba,
    0xd4, 0x08, 0xe6, 0x2f, 0x33, 0x18, 0xc3, 0x08, 0x8b, 0xdb, 0x15, 0x14, 0x4c, 0x11, 0xe5, 0x06,
    0xd6, 0x60, 0x42, 0x8d, 0x07, 0xc2, 0x0a, 0xa0, 0x31, 0xe0, 0x96, 0x99, 0x93, 0x9a, 0x07, 0x2d,
    0x81, 0x41, 0x40, 0xc9, 0xd9, 0x2a, 0x26, 0x26, 0x37, 0x3f, 0x25, 0x35, 0xa7, 0x38, 0x26, 0x26,
    0x39, 0x31, 0x37, 0x5f, 0x2f, 0x29, 0xb7, 0x40, 0x09, 0xa2, 0x05, 0xec, 0x81, 0x5a, 0x58, 0xbe,
    0x84, 0x66, 0x44, 0xe4, 0x92, 0x04, 0x67, 0xce, 0x1c, 0x98, 0xac, 0x69, 0x88, 0x37, 0x6b, 0x22,
    0x62, 0x12, 0xe2, 0x44, 0x70, 0xec, 0x2a, 0xe8, 0x1a, 0xe8, 0x99, 0x62, 0x04, 0x9c, 0x29, 0x4a,
    0xda, 0x22, 0x24, 0x8f, 0x2e, 0x8c, 0x30, 0xd2, 0x1a, 0x91, 0x91, 0x60, 0x19, 0x0f, 0x9c, 0xd9,
    0x14, 0x22, 0x82, 0xb3, 0x33, 0xf3, 0x40, 0x4e, 0x41, 0xd4, 0x37, 0x70, 0x95, 0xa8, 0x14, 0xd8,
    0xd1, 0x0a, 0x20, 0xe5, 0xe1, 0xa9, 0x99, 0xe9, 0x19, 0x25, 0xd0, 0x84, 0xab, 0xa0, 0x04, 0x89,
    0x06, 0x68, 0x4c, 0x19, 0x43, 0x13, 0x81, 0x0e, 0x44, 0x27, 0x84, 0x32, 0x82, 0x9a, 0x03, 0x0b,
    0x0c, 0x3c, 0x3c, 0x34, 0x95, 0xf4, 0x8c, 0x34, 0x5d, 0x02, 0xb1, 0x86, 0x48, 0x80, 0xb5, 0x5c,
    0x00,
};

/// The binary form, token by token.
class BinaryX {
public:
    // The float width appears in the header alone, not in the float lists, so the one flag chooses
    // both the header here and the encoding in Floats; they must agree for a file to be readable.
    explicit BinaryX(bool doubles) : m_doubles(doubles)
    {
        m_bytes = doubles ? "xof 0303bin 0064" : "xof 0303bin 0032";
    }
    // Token codes are 16 bits, low byte first: 31 becomes the bytes 1F 00. Like the other writers
    // it returns the object, so that a file can be spelled as one chain.
    BinaryX& Code(uint16_t code)
    {
        m_bytes.push_back(static_cast<char>(code & 0xFF));
        m_bytes.push_back(static_cast<char>(code >> 8));
        return *this;
    }
    // Counts and integers are 32 bits, low byte first, whatever the byte order of the host: 1000
    // becomes E8 03 00 00.
    BinaryX& Dword(uint32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            m_bytes.push_back(static_cast<char>(value >> (8 * i)));
        }
        return *this;
    }
    // Token 1, the length, then the characters without a terminator. Type names such as "Mesh",
    // object names and references all go through here; the reader tells them apart by position.
    BinaryX& Name(const std::string& name)
    {
        Code(1).Dword(static_cast<uint32_t>(name.size()));
        m_bytes += name;
        return *this;
    }
    /// A string ends with a semicolon code, of 16 or 32 bits: writers differ.
    BinaryX& String(const std::string& text, bool longTerminator)
    {
        Code(2).Dword(static_cast<uint32_t>(text.size()));
        m_bytes += text;
        // The same code 20 is written either as 14 00 or as 14 00 00 00. A reader that assumes one
        // width would start the next token two bytes off with the other.
        return longTerminator ? Dword(20) : Code(20);
    }
    // Token 6, the count, then the values. A list is not bound to one member of a template: {2, 2,
    // 0, 3} in an animation key is its type, its key count, the first time and that key's value
    // count.
    BinaryX& Ints(std::initializer_list<uint32_t> values)
    {
        Code(6).Dword(static_cast<uint32_t>(values.size()));
        for (uint32_t v : values) {
            Dword(v);
        }
        return *this;
    }
    // Token 7, the count, then the values. The count is of numbers, not bytes, so three values
    // take 12 bytes or, with doubles, 24. The raw copy keeps the host's byte order, so the output
    // fits the format on a little-endian host.
    BinaryX& Floats(std::initializer_list<double> values)
    {
        Code(7).Dword(static_cast<uint32_t>(values.size()));
        for (double v : values) {
            if (m_doubles) {
                char raw[8];
                std::memcpy(raw, &v, 8);
                m_bytes.append(raw, 8);
            } else {
                const float f = static_cast<float>(v);
                char raw[4];
                std::memcpy(raw, &f, 4);
                m_bytes.append(raw, 4);
            }
        }
        return *this;
    }
    // Token 5 is followed by 16 raw bytes with no count, unlike names and lists, so a reader has
    // to know the length itself.
    BinaryX& Guid()
    {
        Code(5);
        m_bytes.append(16, '\x5A');
        return *this;
    }
    // The codes 10 and 11 are the braces. Nothing checks that they balance, so whoever builds a
    // file must count the open objects.
    BinaryX& Open() { return Code(10); }
    BinaryX& Close() { return Code(11); }
    /// "DWORD name;" or "FLOAT name;" of a template.
    BinaryX& Member(uint16_t type, const char* name) { return Code(type).Name(name).Code(20); }
    const std::string& Bytes() const { return m_bytes; }

private:
    bool m_doubles;
    std::string m_bytes;
};

// Codes of the tokens that template declarations need. The underlying type matches the parameter
// of Code and Member, so they pass without narrowing.
enum : uint16_t {
    kTemplate = 31,
    kDwordType = 41,
    kFloatType = 42,
    kArray = 52,
    kOpenBracket = 14,
    kCloseBracket = 15,
    kDot = 18,
};

// Row by row, with the translation in the last row. The array behind a list at namespace scope
// lives as long as the list, so it can still be read when the tests run.
const std::initializer_list<double> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Writes the model of kExporterText object by object. Its values must be kept in step with that
// text, since the tests compare the summaries of both. The two flags change the encoding and not
// the model.
std::string ExporterBinary(bool doubles, bool longTerminator)
{
    BinaryX x(doubles);
    // template Vector { <GUID> FLOAT x; FLOAT y; FLOAT z; }
    x.Code(kTemplate).Name("Vector").Open().Guid();
    x.Member(kFloatType, "x").Member(kFloatType, "y").Member(kFloatType, "z").Close();
    // template Mesh { <GUID> DWORD nVertices; array Vector vertices[nVertices]; ... [...] }
    x.Code(kTemplate).Name("Mesh").Open().Guid().Member(kDwordType, "nVertices");
    // The element type of an array is a name token when it is another template, while DWORD and
    // FLOAT have codes of their own. The dimension is a name too, between bracket codes.
    x.Code(kArray).Name("Vector").Name("vertices").Code(kOpenBracket).Name("nVertices");
    x.Code(kCloseBracket).Code(20).Member(kDwordType, "nFaces");
    // An open template ends with [...], which is three separate dot tokens between the brackets.
    x.Code(kOpenBracket).Code(kDot).Code(kDot).Code(kDot).Code(kCloseBracket).Close();

    x.Name("Header").Open().Ints({1, 0, 1}).Close();
    x.Name("Material").Name("Paint").Open();
    // One list spans several members: four numbers of face colour, the power, three of specular
    // and three of emissive colour. The separators of the text form have no counterpart here.
    x.Floats({0.8, 0.1, 0.1, 1, 20, 1, 1, 1, 0, 0, 0}).Close();
    x.Name("AnimTicksPerSecond").Open().Ints({1000}).Close();
    x.Name("AnimationSet").Name("Idle").Open().Name("Animation").Name("Turret").Open();
    // A reference is a brace, a name and a brace, with no type name in front. That is the
    // difference from an object, which begins with its type.
    x.Open().Name("Turret").Close();
    x.Name("AnimationOptions").Open().Ints({1, 0}).Close();
    // Integers and floats alternate, so a new list begins at each change of kind: type 2, two
    // keys, time 0 and three values, then the position, then time 1000 and three values again.
    x.Name("AnimationKey").Open().Ints({2, 2, 0, 3}).Floats({0, 1, 0}).Ints({1000, 3});
    // The three braces end the key, the animation and the set. The set is complete before any
    // frame exists, so its reference to Turret points forward in the file.
    x.Floats({0, 3, 0}).Close().Close().Close();

    x.Name("Frame").Name("Hull").Open();
    x.Name("FrameTransformMatrix").Open().Floats(kIdentity).Close();
    x.Name("Mesh").Name("HullMesh").Open().Ints({4});
    // Twelve floats make the four vertices. The integer list then holds the face count 2 and, for
    // each face, its corner count 3 and three indices.
    x.Floats({-2, 0, 1, 2, 0, 1, 2, 0, -1, -2, 0, -1}).Ints({2, 3, 0, 1, 2, 3, 0, 2, 3});
    x.Name("MeshNormals").Open().Ints({1}).Floats({0, 1, 0});
    x.Ints({2, 3, 0, 0, 0, 3, 0, 0, 0}).Close();
    x.Name("MeshTextureCoords").Open().Ints({4}).Floats({0, 0, 1, 0, 1, 1, 0, 1}).Close();
    x.Name("VertexDuplicationIndices").Open().Ints({4, 4, 0, 1, 2, 3}).Close();
    x.Name("MeshMaterialList").Open().Ints({2, 2, 0, 1});
    // The first of the two materials is a reference to the top-level Paint, the second is given in
    // place; the face indices 0 and 1 above count them in this order.
    x.Open().Name("Paint").Close();
    x.Name("Material").Open().Floats({0.2, 0.6, 0.2, 1, 5, 0, 0, 0, 0, 0, 0});
    // The escapes leave two backslashes at each separator in the file, just as the raw string of
    // the text form has them, so both forms hold the same characters.
    x.Name("TextureFilename").Open().String("C:\\\\models\\\\camo.bmp", longTerminator).Close();
    // Ends the material, the material list and the mesh, but not Hull: the next frame has to be
    // its child.
    x.Close().Close().Close();

    x.Name("Frame").Name("Turret").Open();
    // The last row moves the turret up by 1. The first animation key says the same, the second
    // says 3.
    x.Name("FrameTransformMatrix").Open().Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1});
    x.Close();
    x.Name("Mesh").Open().Ints({3}).Floats({-0.5, 0, 0.5, 0.5, 0, 0.5, 0, 0.5, -0.5});
    x.Ints({1, 3, 0, 1, 2});
    x.Name("XSkinMeshHeader").Open().Ints({1, 1, 1}).Close();
    x.Name("SkinWeights").Open().String("Turret", longTerminator).Ints({3, 0, 1, 2});
    // Three weights come first, then the 16 numbers of the bone's offset matrix. Its translation
    // of -1 in y undoes the frame's +1.
    x.Floats({1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1}).Close();
    // Ends the mesh, Turret and finally Hull, which was left open above.
    x.Close().Close().Close();
    return x.Bytes();
}

/// @p plain in MSZIP blocks of stored (uncompressed) deflate data, @p blockSize bytes each.
std::string StoredMsZip(const std::string& plain, const char* format, size_t blockSize)
{
    // The first 16 bytes are the plain header. They are left out of the blocks and replaced by the
    // header of the compressed form.
    const std::string body = plain.substr(16);
    // The format must have four characters to keep the header at 16 bytes. The float size is fixed
    // at 0032, so binary input has to be written with 32-bit floats.
    std::string out = std::string("xof 0303") + format + "0032";
    auto put16 = [&](uint32_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    // The stated size is that of the whole uncompressed file with its 16-byte header, as 32 bits
    // in two halves, the low half first.
    put16(static_cast<uint32_t>(plain.size() & 0xFFFF));
    put16(static_cast<uint32_t>(plain.size() >> 16));
    // The data is cut wherever a block fills up, in the middle of a token if it falls so. The
    // block size must be above zero for the loop to advance, and a block's length plus 7 must fit
    // in 16 bits.
    for (size_t at = 0; at < body.size(); at += blockSize) {
        const std::string part = body.substr(at, blockSize);
        const uint32_t n = static_cast<uint32_t>(part.size());
        put16(n);
        // The packed length counts the two bytes of the mark and the five of the stored header
        // (one for the type, two for the length, two for its complement). A block of 300 bytes
        // therefore states 300 and 307.
        put16(n + 2 + 5);
        out += "CK";
        out.push_back('\x01'); // the last deflate block of this stream, stored
        put16(n);
        // Deflate repeats the length of a stored block with its bits inverted, as a check: 300 is
        // 0x012C, so 0xFED3 follows.
        put16(n ^ 0xFFFF);
        out += part;
    }
    return out;
}

/// What the viewer takes from a model, in one text, to compare the forms.
std::string Summary(KVWWBModel& model)
{
    std::string s;
    // Visits a frame before its children, so the nesting and the order of frames both show in the
    // text. A std::function is used because the lambda has to call itself by name.
    std::function<void(const KVWWBFrame&, int)> walk = [&](const KVWWBFrame& f, int depth) {
        s += std::string(depth, ' ') + (f.animation ? "anim " : "frame ") + f.name + "\n";
        for (const auto& row : f.rotation.m) {
            for (float v : row) {
                // Numbers are printed with six decimals, so rounding far below that does not tell
                // the forms apart, while any visible change in a matrix does.
                s += std::to_string(v) + " ";
            }
        }
        s += "\n";
        for (const auto& mesh : f.meshes) {
            s += "mesh " + mesh->name + " faces " + std::to_string(mesh->FaceCount()) + "\n";
            for (const KVWWBMeshVertex& v : mesh->vertices) {
                s += std::to_string(v.position.x) + "," + std::to_string(v.position.y) + "," +
                     std::to_string(v.position.z) + " n" + std::to_string(v.normal.y) + " uv" +
                     std::to_string(v.u) + "," + std::to_string(v.v) + "\n";
            }
            for (uint32_t i : mesh->indices) {
                s += std::to_string(i) + " ";
            }
            // The ranges show how the faces are grouped by material, which would change if a form
            // lost or reordered the face indices.
            for (const KVWWBAttributeRange& r : mesh->ranges) {
                s += " range " + std::to_string(r.attribute) + ":" + std::to_string(r.faceCount);
            }
            for (const KVWWBMaterial& m : mesh->materials) {
                s += " material " + std::to_string(m.diffuse[0]) + "/" + std::to_string(m.power) +
                     "/" + m.texture;
            }
            for (const KVWWBBone& b : mesh->bones) {
                // Of the offset matrix the y translation is enough here: it is -1 for the turret's
                // bone, where an identity left in its place would print 0.
                s += " bone " + b.frameName + " " + std::to_string(b.offset.m[3][1]);
            }
            s += "\n";
        }
        for (const auto& child : f.children) {
            walk(*child, depth + 1);
        }
    };
    walk(model.root, 0);
    for (const KVWWBFrame* a : model.animations) {
        // An animation whose target was not found prints a question mark, so a lost link shows up
        // as a difference instead of a null access.
        s += "drives " + (a->animated != nullptr ? a->animated->name : "?") + " keys " +
             std::to_string(a->positionKeys.size()) + "\n";
    }
    s += "radius " + std::to_string(model.radius);
    return s;
}

struct Form {
    const char* name;
    std::string bytes;
};

// The first entry is the text that the expected summary is made from; the others wrap or re-encode
// the same model, so a failure points at one decoding step.
std::vector<Form> ExporterForms()
{
    const std::string binary = ExporterBinary(false, false);
    return {
        {"text", kExporterText},
        {"binary, 32-bit floats", binary},
        {"binary, 64-bit floats, long string terminators", ExporterBinary(true, true)},
        {"tzip", std::string(reinterpret_cast<const char*>(kExporterTzip), sizeof kExporterTzip)},
        {"bzip in blocks of 300 bytes", StoredMsZip(binary, "bzip", 300)},
        {"tzip stored in one block", StoredMsZip(kExporterText, "tzip", 0xFFFF)},
    };
}

/// Loads @p form into @p model; a refusal fails the test with its reason.
bool Loads(KVWWBModel& model, const Form& form)
{
    try {
        model.Load(form.bytes);
        return true;
    } catch (const KVWWBXError& e) {
        ADD_FAILURE() << e.what();
        return false;
    }
}

TEST(XFileForms, EveryFormOfAnExportersFileGivesTheSameModel)
{
    KVWWBModel text;
    // Loaded directly and not through Loads: without this model there is nothing to compare with,
    // so an exception here ends the test.
    text.Load(kExporterText);
    const std::string expected = Summary(text);
    for (const Form& form : ExporterForms()) {
        // Adds the name of the form to failures inside this iteration, including the one raised in
        // Loads.
        SCOPED_TRACE(form.name);
        KVWWBModel model;
        if (!Loads(model, form)) {
            continue;
        }
        EXPECT_EQ(Summary(model), expected);
    }
}

TEST(XFileForms, TheExportersModelIsReadAsItsFileSays)
{
    KVWWBModel model;
    model.Load(kExporterText);
    // Both pointers lead into the model and are used again after SetTime, so the model must
    // outlive them.
    KVWWBFrame* hull = model.FindFrame("Hull");
    KVWWBFrame* turret = model.FindFrame("Turret");
    ASSERT_NE(hull, nullptr);
    ASSERT_NE(turret, nullptr);
    EXPECT_FALSE(turret->animation) << "the frame, not the animation of its name";
    ASSERT_EQ(hull->meshes.size(), 1u);
    const KVWWBMeshData& mesh = *hull->meshes[0];
    // The list names the top-level material first, then gives its own.
    ASSERT_EQ(mesh.materials.size(), 2u);
    // Paint has red 0.8 and no texture; the list's own material has green 0.6 and one. Checking
    // different components makes a swap of the two visible.
    EXPECT_FLOAT_EQ(mesh.materials[0].diffuse[0], 0.8f);
    EXPECT_TRUE(mesh.materials[0].texture.empty());
    EXPECT_FLOAT_EQ(mesh.materials[1].diffuse[1], 0.6f);
    // The file gives a full path with doubled backslashes, and the bare file name is what remains
    // of it.
    EXPECT_EQ(mesh.materials[1].texture, "camo.bmp");
    // The two faces use materials 0 and 1, so they cannot share a range.
    ASSERT_EQ(mesh.ranges.size(), 2u);
    EXPECT_EQ(mesh.ranges[0].attribute, 0u);
    EXPECT_EQ(mesh.ranges[1].attribute, 1u);
    // The animation set stands before the frames and still drives the turret: half way through
    // its keys the turret stands at y 2.
    ASSERT_EQ(model.animations.size(), 1u);
    // Compares addresses, not names: the animation and the frame are both called Turret, so a name
    // would not show which one was linked.
    EXPECT_EQ(model.animations[0]->animated, turret);
    // Between the keys at 0 and 1000 the position runs from y 1 to y 3, so at 500 it is 1 + 2 *
    // 0.5 = 2. The frame's own matrix says 1 and cannot pass for the animated result.
    model.SetTime(500);
    EXPECT_NEAR(turret->rotation.m[3][1], 2.0f, 1e-4f);
    ASSERT_EQ(turret->meshes.size(), 1u);
    ASSERT_EQ(turret->meshes[0]->bones.size(), 1u);
    EXPECT_EQ(turret->meshes[0]->bones[0].frameName, "Turret");
}

/// Another exporter's habits: CR LF line ends, comments, exponents, no template declarations,
/// unnamed meshes and materials, a material list whose index array repeats its last entry, named
/// animation keys, a reference with its GUID, unknown objects (declared vertex data, an effect)
/// that the reader passes over.
const char kSecondExporterText[] =
    "xof 0302txt 0064\r\n"
    "// written by a modelling tool\r\n"
    "Frame Scene_Root {\r\n"
    " FrameTransformMatrix { 1.000000e+000,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1.000000e+000;; }\r\n"
    " Frame Box01 {\r\n"
    "  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,-5.000000e-001,1;; }\r\n"
    "  Mesh {\r\n"
    "   4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;\r\n"
    "   2; 3;0,1,2;, 3;0,2,3;;\r\n"
    "   MeshMaterialList { 1; 1; 0;; Material { 0.5;0.5;0.5;1;; 8; 0;0;0;; 0;0;0;; } }\r\n"
    "   DeclData { 1; 2;0;3;0;; 2; 0, 1065353216; }\r\n"
    "   EffectInstance { \"shader.fx\"; EffectParamString { \"name\"; \"value\"; } }\r\n"
    "  }\r\n"
    " }\r\n"
    "}\r\n"
    "AnimationSet Take_001 {\r\n"
    " Animation Anim-Box01 {\r\n"
    "  { Box01 <12345678-1234-1234-1234-123456789ABC> }\r\n"
    "  AnimationKey rot { 0; 2; 0;4;1,0,0,0;;, 1000;4;1,0,0,0;;; }\r\n"
    "  AnimationKey pos { 2; 2; 0;3;0,0,-0.5;;, 1000;3;0,2,-0.5;;; }\r\n"
    " }\r\n"
    "}\r\n";

TEST(XFileForms, AnotherExportersHabitsAreReadToo)
{
    // The list of forms is a temporary that lives for the whole loop, so references to its
    // elements stay valid. The compressed form is cut every 200 bytes, regardless of line ends.
    for (const Form& form : {Form{"text", kSecondExporterText},
                             Form{"tzip", StoredMsZip(kSecondExporterText, "tzip", 200)}}) {
        SCOPED_TRACE(form.name);
        KVWWBModel model;
        if (!Loads(model, form)) {
            continue;
        }
        KVWWBFrame* box = model.FindFrame("Box01");
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->meshes.size(), 1u);
        EXPECT_EQ(box->meshes[0]->FaceCount(), 2u);
        // The list gives one face index for two faces. Its last entry stands for the faces that
        // follow, so both end up in a single range of material 0.
        ASSERT_EQ(box->meshes[0]->ranges.size(), 1u) << "the one index names both faces";
        EXPECT_EQ(box->meshes[0]->ranges[0].faceCount, 2u);
        ASSERT_EQ(model.animations.size(), 1u);
        // The reference carries a GUID after the name, and the link has to be made in spite of it.
        EXPECT_EQ(model.animations[0]->animated, box);
        model.SetTime(500);
        // The y of the position keys runs from 0 to 2 and gives 1 at half time; z is -0.5 in both
        // keys and must stay there.
        EXPECT_NEAR(box->rotation.m[3][1], 1.0f, 1e-4f);
        EXPECT_NEAR(box->rotation.m[3][2], -0.5f, 1e-4f);
    }
}

TEST(XFileForms, MaterialsKeepTheListsOrderOfReferencesAndOwnMaterials)
{
    // The red values number the materials in the order of the list: A 0.1, B 0.2, C 0.3 and the
    // unnamed one 0.4. Taking the references first and the list's own materials after them would
    // give 0.1, 0.3, 0.2, 0.4.
    const std::string file = std::string("xof 0302txt 0032\n") +
                             "Material A { 0.1;0;0;1;; 0; 0;0;0;; 0;0;0;; }\n"
                             "Material C { 0.3;0;0;1;; 0; 0;0;0;; 0;0;0;; }\n"
                             "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n"
                             " MeshMaterialList { 4; 1; 0;;\n"
                             "  { A } Material B { 0.2;0;0;1;; 0; 0;0;0;; 0;0;0;; } { C }\n"
                             "  Material { 0.4;0;0;1;; 0; 0;0;0;; 0;0;0;; } } }";
    KVWWBModel model;
    model.Load(file);
    // A mesh outside any frame is attached to the root.
    const auto& materials = model.root.meshes[0]->materials;
    ASSERT_EQ(materials.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // The product 0.1f * 3 need not be the float nearest to 0.3, so the comparison allows a
        // few units in the last place.
        EXPECT_FLOAT_EQ(materials[i].diffuse[0], 0.1f * static_cast<float>(i + 1)) << i;
    }
}

TEST(XFileForms, FramesAreFoundBeforeAnimationsOfTheSameName)
{
    // A bone and an animation both name "Arm"; the animation set comes first.
    const std::string file =
        std::string("xof 0302txt 0032\n") +
        "AnimationSet Arm { Animation Arm { { Arm } AnimationKey { 2; 1; 0;3;0,4,0;;; } } }\n"
        "Frame Arm { Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n"
        " SkinWeights { \"Arm\"; 1; 0; 1; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } } }";
    KVWWBModel model;
    model.Load(file);
    KVWWBFrame* arm = model.FindFrame("Arm");
    ASSERT_NE(arm, nullptr);
    // The mesh and the flag together identify the frame: the animation of the same name comes
    // earlier in the file and has no mesh.
    EXPECT_FALSE(arm->animation);
    EXPECT_EQ(arm->meshes.size(), 1u);
    model.SetTime(0);
    // The single key at time 0 puts y at 4. The frame has no matrix of its own, so this value can
    // come from the animation alone.
    EXPECT_FLOAT_EQ(arm->rotation.m[3][1], 4.0f);
}

// Returns the reason for a refusal, or an empty text if the file was loaded. A refusal with an
// empty message would look like success, so each has to say something. Other exceptions are not
// caught and fail the calling test.
std::string LoadError(const std::string& bytes)
{
    try {
        KVWWBModel model;
        model.Load(bytes);
    } catch (const KVWWBXError& e) {
        return e.what();
    }
    return "";
}

std::string Tzip()
{
    return std::string(reinterpret_cast<const char*>(kExporterTzip), sizeof kExporterTzip);
}

/// @p file with the byte at @p at set to @p value.
std::string With(std::string file, size_t at, char value)
{
    file[at] = value;
    return file;
}

TEST(XFileForms, DamagedBinaryAndCompressedFilesAreRefusedWithAReason)
{
    const std::string binary = ExporterBinary(false, false);
    const std::string tzip = Tzip();
    // Offsets used below: the header fills bytes 0 to 15, the total size 16 to 19, then the first
    // block has its two lengths at 20 and 22, its mark at 24, and deflate data from 26. In a
    // stored block the length follows at 27.
    const std::string stored = StoredMsZip(kExporterText, "tzip", 500);
    BinaryX unknownToken(false);
    unknownToken.Name("Frame").Open().Code(99).Close();
    BinaryX longList(false);
    // The count claims 0x40000000 values of four bytes. That is 2 to the power of 32 bytes, which
    // would be 0 in 32-bit arithmetic, so the check against the file's length must not wrap.
    longList.Name("Frame").Open().Code(6).Dword(0x40000000).Close();
    BinaryX longName(false);
    // A length of 1000 is stated and the file ends right there.
    longName.Code(1).Dword(1000);
    BinaryX floatOverflow(false);
    floatOverflow.Name("Mesh").Open().Ints({1}).Floats({0, 0, 0});
    // The bits are written as an integer after a list header made by hand; the list claims one
    // float.
    floatOverflow.Code(7).Dword(1).Dword(0x7F800000).Close(); // +inf
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"binary cut in a list", binary.substr(0, 300)},
        {"binary token unknown", unknownToken.Bytes()},
        {"binary list longer than the file", longList.Bytes()},
        {"binary name longer than the file", longName.Bytes()},
        {"binary float that is infinite", floatOverflow.Bytes()},
        {"unknown format", "xof 0303zzz 0032Frame A {}"},
        {"unknown float size", "xof 0303txt 0016Frame A {}"},
        {"compressed without its size", "xof 0303tzip0032\x10"},
        {"compressed block cut", tzip.substr(0, 400)},
        {"compressed block without its mark", With(tzip, 24, 'X')},
        {"compressed block of the wrong size", With(tzip, 20, '\x10')},
        {"compressed data of a reserved block type", With(tzip, 26, '\x07')},
        {"stored block whose length check fails", With(stored, 27, '\0')},
        {"blocks beyond the stated size", With(stored, 16, '\x20')},
        {"template without its brace", "xof 0302txt 0032\ntemplate Vector  FLOAT x; }"},
        {"template not closed", "xof 0302txt 0032\ntemplate Vector { <00> FLOAT x;"},
        {"template keyword in data", "xof 0302txt 0032\nFrame A { template }"},
        {"bracket in data", "xof 0302txt 0032\nFrame A { [ }"},
    };
    // An empty result means the damaged file was accepted. The cases are independent, so one
    // failure does not hide the rest.
    for (const auto& c : cases) {
        EXPECT_FALSE(LoadError(c.bytes).empty()) << c.what;
    }
}

TEST(XFileForms, ACopyFromBeforeTheStartOfTheDataIsRefused)
{
    // A fixed-code block whose first symbol copies 3 bytes from distance 1: nothing is there.
    std::string file = "xof 0303tzip0032";
    // The explicit length keeps the zero bytes, which would otherwise end the literal. The value
    // is 0x20, so the stated size is 32 bytes.
    file += std::string("\x20\x00\x00\x00", 4);
    file += std::string("\x03\x00\x06\x00", 4); // 3 bytes, 4 bytes of deflate + "CK"
    file += "CK";
    // BFINAL 1, type 01, length code 257 (0000001), distance code 0 (00000), end (0000000).
    file += std::string("\x03\x02\x00\x00", 4);
    EXPECT_FALSE(LoadError(file).empty());
}

TEST(XFileForms, ARunOfGuidsIsSkippedWithoutDepth)
{
    std::string file = "xof 0303txt 0032\n";
    // With 200000 pairs, a reader that called itself again for each one would need as many nested
    // calls and could run out of stack; skipping them in a loop needs no depth.
    for (int i = 0; i < 200000; ++i) {
        file += "<>";
    }
    file += "\nFrame A {\n}\n";
    KVWWBModel model;
    model.Load(file);
    // The frame after the run must still be found, so skipping has to stop exactly where the GUIDs
    // end.
    EXPECT_NE(model.FindFrame("A"), nullptr);
}

TEST(XFileForms, NumbersBeyondAFloatAreRefused)
{
    // Three limits, each passed by one number: 3.4e39 fits a double but not a float, whose largest
    // value is about 3.4e38; -1e20 fits a float but not the reader's bound; 1e999 does not even
    // fit a double.
    const struct {
        const char* what;
        const char* mesh;
    } cases[] = {
        {"beyond the float range", "3; 0;0;0;, 3.4e39;0;0;, 0;1;0;; 1; 3;0,1,2;;"},
        {"beyond the coordinate bound", "3; 0;0;0;, -1e20;0;0;, 0;1;0;; 1; 3;0,1,2;;"},
        {"beyond a double", "3; 0;0;0;, 1e999;0;0;, 0;1;0;; 1; 3;0,1,2;;"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(LoadError(std::string("xof 0303txt 0032\nMesh M { ") + c.mesh + " }").empty())
            << c.what;
    }
    // Frame matrices that carry the model past what a float holds leave no centre to show.
    std::string deep = "xof 0303txt 0032\n";
    // Four nested frames scale by 1e14 each, 1e56 together, so a vertex at 1e14 would land at
    // 1e70. The single numbers are smaller than the 1e15 that is accepted below, so it is the
    // product that has to be caught.
    for (int i = 0; i < 4; ++i) {
        deep += "Frame F" + std::to_string(i) +
                " { FrameTransformMatrix { 1e14,0,0,0, 0,1e14,0,0, 0,0,1e14,0, 0,0,0,1;; }\n";
    }
    deep += "Mesh M { 3; 1e14;0;0;, -1e14;0;0;, 0;1e14;0;; 1; 3;0,1,2;; }";
    // The mesh closes itself; these four braces close the four frames.
    deep += "}}}}";
    EXPECT_FALSE(LoadError(deep).empty());
    // Large but sound coordinates give a finite centre and radius.
    KVWWBModel big;
    // Squares of these coordinates are about 1e30, still within a float, so computing the radius
    // does not overflow.
    big.Load("xof 0303txt 0032\nMesh M { 3; 1e15;0;0;, -1e15;0;0;, 0;1e15;0;; 1; 3;0,1,2;; }");
    EXPECT_TRUE(std::isfinite(big.radius));
    EXPECT_TRUE(std::isfinite(big.centre.x));
}

} // namespace
