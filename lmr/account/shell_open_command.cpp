#include "lmr/account/shell_open_command.h"

#include "platform/base/cstring.h"
#include "platform/base/registry.h"

namespace {

constexpr DWORD kValueBytes = 260;

// Closes the key it was given when it goes.
class OpenKey {
public:
    OpenKey(HKEY parent, LPCSTR name) {
        if (RegOpenKeyEx(parent, name, 0, KEY_READ, &m_key) != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~OpenKey() {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// The key's default value and its size in bytes with the terminator; false when it cannot be read.
bool DefaultValue(HKEY key, CString* value, DWORD* size) {
    char data[kValueBytes + 1] = {};
    DWORD length = kValueBytes;
    if (RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &length) !=
        ERROR_SUCCESS)
        return false;
    *value = data;
    *size = length;
    return true;
}

} // namespace

int HasShellOpenCommand(LPCSTR name) {
    CString extension(name != nullptr ? name : "");
    if (extension.IsEmpty())
        return 0;
    if (extension[0] != '.') {
        const int dot = extension.ReverseFind('.');
        if (dot < 0)
            return 0;
        extension = extension.Mid(dot);
    }
    const OpenKey type(HKEY_CLASSES_ROOT, extension);
    CString typeName;
    DWORD size = 0;
    if (type.Get() == nullptr || !DefaultValue(type.Get(), &typeName, &size) || typeName.IsEmpty())
        return 0;
    const OpenKey shell(HKEY_CLASSES_ROOT, typeName + "\\shell");
    if (shell.Get() == nullptr)
        return 0;
    for (DWORD index = 0;; ++index) {
        char verb[kValueBytes] = {};
        DWORD verbLength = sizeof(verb);
        if (RegEnumKeyEx(shell.Get(), index, verb, &verbLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            return 0;
        CString lower(verb);
        lower.MakeLower();
        if (lower.Find("open") < 0)
            continue;
        const OpenKey command(shell.Get(), CString(verb) + "\\command");
        CString value;
        if (command.Get() != nullptr && DefaultValue(command.Get(), &value, &size) && size > 2)
            return 1;
    }
}
