/// @file
/// Ini settings over the Windows private-profile functions.
#include "framework/ini.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "framework/app.h"
#include "framework/text.h"

namespace {

// Finds the ini path anew for every read and write and passes it to Windows with the entry's
// section and key. Numbers and flags travel as text through ReadString and WriteString. The path
// override is the only shared state, and the lock guards each access to it.
std::mutex s_overrideLock;
std::string s_override;

} // namespace

std::string zkCIniEntry::IniPathFor(const std::string& modulePath)
{
    // Only the file-name part can carry the extension: "C:\my.games\wargame" has none.
    const size_t nameStart = modulePath.find_last_of("\\/:") == std::string::npos
                                 ? 0
                                 : modulePath.find_last_of("\\/:") + 1;
    const size_t dot = modulePath.rfind('.');
    // "C:\game\wargame.exe" becomes "C:\game\wargame.ini". A dot that opens the file name is no
    // extension either: ".foo" gives ".foo.ini".
    if (dot != std::string::npos && dot > nameStart) {
        return modulePath.substr(0, dot + 1) + "ini";
    }
    return modulePath + ".ini";
}

void zkCIniEntry::GetIniPath(std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(s_overrideLock);
        if (!s_override.empty()) {
            // Copied while the lock is held, since another thread may replace the override.
            path = s_override;
            return;
        }
    }
    std::string module;
    zkCApp::GetModulePath(module);
    path = IniPathFor(module);
}

void zkCIniEntry::SetPathOverride(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_overrideLock);
    s_override = path;
}

int32_t zkCIniEntry::ReadInt(int32_t defaultValue) const
{
    // Parsed here rather than by GetPrivateProfileInt, whose answers for empty and negative
    // values differ between systems: a present value gives its leading signed digits, or 0.
    const char kMissing[] = "\x01";
    char text[64];
    // A marker as default tells a missing key from an empty value, which reads as 0.
    ReadString(kMissing, text, sizeof text);
    if (std::strcmp(text, kMissing) == 0) {
        return defaultValue;
    }
    return zkReadLeadingInt32(text);
}

bool zkCIniEntry::WriteInt(int32_t value) const
{
    char text[256];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return WriteString(text);
}

bool zkCIniEntry::ReadBool(bool defaultFlag) const
{
    // A stored 2 is false, even when the default is true.
    return ReadInt(defaultFlag ? 1 : 0) == 1;
}

bool zkCIniEntry::WriteBool(bool flag) const
{
    return WriteInt(flag ? 1 : 0);
}

uint32_t zkCIniEntry::ReadString(const char* defaultText, char* buffer, uint32_t size) const
{
    std::string path;
    GetIniPath(path);
    return GetPrivateProfileStringA(m_section, m_key, defaultText, buffer, size, path.c_str());
}

uint32_t zkCIniEntry::ReadStdString(std::string& text) const
{
    char buffer[1024];
    const uint32_t length = ReadString(text.c_str(), buffer, sizeof buffer);
    // Assigned only after the read, because the old contents serve as the default until then.
    text.assign(buffer, length);
    return length;
}

bool zkCIniEntry::WriteString(const char* text) const
{
    std::string path;
    GetIniPath(path);
    // Windows deletes the key when the text is null.
    return WritePrivateProfileStringA(m_section, m_key, text, path.c_str()) != 0;
}
