/*
 * Publishes the running client's window handle, program path and page title as text values in the
 * user's registry. RegisterQuoteClient gets a writable key from OpenClientKey, which makes the key
 * if it is not there, and stores each value through WriteText.
 */
#include "lmr/settings/quote_client_registration.h"

#include "platform/base/cstring.h"
#include "platform/base/file_functions.h"
#include "platform/base/registry.h"
#include "platform/window/win_thread.h"
#include "platform/window/wnd.h"

#include <cstring>

namespace {
constexpr char kUoInfoKey[] = "Software\\UoInfo\\";
constexpr char kClientSubkey[] = "HqClient";

// Texts are stored without their terminating zero, as outside programs read them.
void WriteText(HKEY key, LPCSTR name, LPCSTR text) {
    ::RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                    static_cast<DWORD>(std::strlen(text)));
}

HKEY OpenClientKey(LPSTR modulePath) {
    HKEY client = nullptr;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, kQuoteClientKey, 0, KEY_WRITE, &client) == ERROR_SUCCESS)
        return client;
    // The key could not be opened, so parent and child are made one after the other. The module
    // path is passed as the class string of the child key, not as a value.
    HKEY uoInfo = nullptr;
    if (::RegCreateKeyEx(HKEY_CURRENT_USER, kUoInfoKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                         nullptr, &uoInfo, nullptr) != ERROR_SUCCESS)
        return nullptr;
    DWORD disposition = 0;
    const LONG made = ::RegCreateKeyEx(uoInfo, kClientSubkey, 0, modulePath, REG_OPTION_NON_VOLATILE,
                                       KEY_WRITE, nullptr, &client, &disposition);
    ::RegCloseKey(uoInfo);
    return made == ERROR_SUCCESS ? client : nullptr;
}
} // namespace

int RegisterQuoteClient(LPCSTR title) {
    // Zero-filled and one byte longer than the length passed, so the path is terminated even when
    // it is cut.
    char modulePath[MAX_PATH + 1] = {};
    ::GetModuleFileName(nullptr, modulePath, MAX_PATH);
    HKEY client = OpenClientKey(modulePath);
    if (client == nullptr)
        return 0;
    CWnd* main = AfxGetMainWnd();
    CString handle;
    handle.Format("%d", main != nullptr ? static_cast<int>(reinterpret_cast<INT_PTR>(main->m_hWnd)) : 0);
    WriteText(client, "Handle", handle);
    WriteText(client, "Name", modulePath);
    const bool titled = title != nullptr && title[0] != '\0';
    // An empty title leaves a "Title" stored earlier in place.
    if (titled)
        WriteText(client, "Title", title);
    ::RegCloseKey(client);
    return titled ? 1 : 0;
}
