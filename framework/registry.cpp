/// @file
/// Registry values.
#include "framework/registry.h"

bool zkCRegValue::Open(HKEY hive, const char* keyPath, const char* valueName)
{
    // Releases the key of an earlier Open, so one object can be opened repeatedly.
    Close();
    m_valueName = valueName != nullptr ? valueName : "";
    m_open = RegOpenKeyExA(hive, keyPath, 0, KEY_READ, &m_key) == ERROR_SUCCESS;
    if (!m_open) {
        m_key = nullptr;
    }
    return m_open;
}

bool zkCRegValue::ReadString(std::string& out) const
{
    if (!m_open) {
        return false;
    }
    char buffer[1024] = {};
    // One byte is held back because the registry may return a string without its terminating zero;
    // 1,023 bytes of data still leave buffer[1023] for it.
    DWORD size = sizeof buffer - 1;
    DWORD type = 0;
    if (RegQueryValueExA(m_key, m_valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return false;
    }
    buffer[size < sizeof buffer ? size : sizeof buffer - 1] = '\0';
    // Copies up to the first zero byte. Variables in a REG_EXPAND_SZ value stay unexpanded.
    out = buffer;
    return true;
}

void zkCRegValue::Close()
{
    if (m_open) {
        RegCloseKey(m_key);
    }
    m_key = nullptr;
    m_open = false;
}
