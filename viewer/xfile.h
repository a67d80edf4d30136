/// @file
/// The reader of DirectX model files in their text form ("xof 0302txt 0032" or 0303): the file
/// becomes a tree of data objects, each with its template name, its own name, the numbers and
/// strings of its body in order, its nested objects and its references ("{ Name }"). Template
/// declarations are skipped. Models come from users too: the reader caps the file size, the
/// nesting depth and the values it keeps, and every failure is a KVWWBXError naming the line.
/// Plain C++ without Windows headers.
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

/// One data object of the file.
struct KVWWBXData {
    std::string templateName; ///< "Frame", "Mesh", "AnimationKey" ...
    std::string name;         ///< empty when the object has none
    int line = 0;             ///< where it begins, 1-based
    std::vector<double> numbers;
    std::vector<std::string> strings;
    std::vector<std::unique_ptr<KVWWBXData>> children;
    std::vector<std::string> references;

    /// The first child of @p templateName, or null.
    const KVWWBXData* Child(const char* templateName) const;
};

inline constexpr size_t kMaxXFileBytes = 32u << 20;
inline constexpr int kMaxXNesting = 64;
/// Values of all objects together: keeps a hostile file from filling memory.
inline constexpr size_t kMaxXValues = 8u << 20;

/// The top-level objects of a parsed file.
class KVWWBXFile {
public:
    /// Parses @p text (the whole file); throws KVWWBXError.
    void Parse(const std::string& text);
    const std::vector<std::unique_ptr<KVWWBXData>>& GetObjects() const { return m_objects; }
    /// The top-level object named @p name, or null.
    const KVWWBXData* FindNamed(const std::string& name) const;

private:
    std::vector<std::unique_ptr<KVWWBXData>> m_objects;
};

/// Reads the numbers of one object in order, checking each count against what is there.
class KVWWBXReader {
public:
    explicit KVWWBXReader(const KVWWBXData& data) : m_data(data) { }
    /// The next number; throws when the object has no more.
    double Number();
    float Float() { return static_cast<float>(Number()); }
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
