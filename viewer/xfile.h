/// @file
/// The reader of DirectX model files ("xof 0302" or 0303) in all their forms: text ("txt "),
/// binary ("bin ") and MSZIP-compressed text or binary ("tzip", "bzip"), with 32- or 64-bit
/// floats. The file becomes a tree of data objects, each with its template name, its own name,
/// the numbers and strings of its body in order, and its nested objects and references
/// ("{ Name }") in file order. Template declarations, whatever they declare, are skipped: the
/// decoders know the standard templates' layouts. Models come from users too: the reader caps the
/// file size (before and after decompression), the nesting depth and the values it keeps, and
/// every failure is a KVWWBXError naming the place. Plain C++ without Windows headers.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

/// A model file that cannot be read; what() is a Japanese text for the user.
class KVWWBXError : public std::runtime_error {
public:
    explicit KVWWBXError(const std::string& what) : std::runtime_error(what) { }
};

/// One data object of the file, or a reference to one.
struct KVWWBXData {
    std::string templateName; ///< "Frame", "Mesh", "AnimationKey" ...; empty for a reference
    /// The object's own name (empty when it has none); for a reference the name referred to
    /// (empty when the reference gives only a GUID).
    std::string name;
    bool reference = false;
    uint32_t place = 0;  ///< where it begins: line (text, 1-based) or byte offset (binary)
    bool binary = false; ///< @c place counts bytes
    std::vector<double> numbers;
    std::vector<std::string> strings;
    /// Nested objects and references, in the order the file gives them.
    std::vector<std::unique_ptr<KVWWBXData>> children;

    /// The first nested object (not reference) of @p templateName, or null.
    const KVWWBXData* Child(const char* templateName) const;
    /// "12 行目" or "340 バイト目".
    std::string Place() const;
};

inline constexpr size_t kMaxXFileBytes = 32u << 20;
inline constexpr int kMaxXNesting = 64;
/// Values and objects of the whole file together: keeps a hostile file from filling memory.
inline constexpr size_t kMaxXValues = 8u << 20;
/// The largest magnitude of a number kept as a float: far beyond any model, and small enough
/// that sums, products and squares of a model's coordinates stay finite.
inline constexpr double kMaxXFloat = 1e15;

/// The top-level objects of a parsed file.
class KVWWBXFile {
public:
    /// Parses @p bytes (the whole file); throws KVWWBXError.
    void Parse(const std::string& bytes);
    const std::vector<std::unique_ptr<KVWWBXData>>& GetObjects() const { return m_objects; }
    /// The top-level object named @p name, or null.
    const KVWWBXData* FindNamed(const std::string& name) const;

private:
    std::vector<std::unique_ptr<KVWWBXData>> m_objects;
};

/// The body of an MSZIP-compressed file (the bytes after its 16-byte header): a 32-bit size of
/// the whole file once inflated, then blocks of a 16-bit inflated size, a 16-bit stored size and
/// "CK" with a deflate stream that may refer back into the earlier blocks. Returns the inflated
/// body; throws KVWWBXError.
std::string InflateMsZip(const std::string& body);

/// Reads the numbers of one object in order, checking each count against what is there.
class KVWWBXReader {
public:
    explicit KVWWBXReader(const KVWWBXData& data) : m_data(data) { }
    /// The next number; throws when the object has no more.
    double Number();
    /// The next number as a float: refused when it is not finite or beyond kMaxXFloat.
    float Float();
    /// A count that must be 0 to @p maximum and need @p valuesEach numbers per entry after it.
    uint32_t Count(const char* what, uint32_t maximum, uint32_t valuesEach);
    /// An index that must lie below @p limit.
    uint32_t Index(const char* what, uint32_t limit);
    size_t Remaining() const { return m_data.numbers.size() - m_next; }
    [[noreturn]] void Fail(const std::string& message) const;

private:
    const KVWWBXData& m_data;
    size_t m_next = 0;
};
