// The quote client's registration as an outside trading program reads it from the registry.
#include "lmr/settings/quote_client_registration.h"

#include "platform/base/file_functions.h"
#include "platform/base/registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The value's bytes as stored; "-" when it is missing.
std::string StoredValue(LPCSTR name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kQuoteClientKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "-";
    char data[512] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    // RegQueryValueEx sets size to the number of bytes stored, which need not include a
    // terminating zero. That is why strnlen below is bounded by it.
    const LONG read = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS)
        return "-";
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << name;
    return std::string(data, strnlen(data, size));
}

TEST(QuoteClientRegistrationTest, TheClientLeavesItsWindowProgramAndTitle) {
    // Starting without the key forces the registration to create it and keeps values of an earlier
    // run from satisfying the checks.
    RegDeleteKey(HKEY_CURRENT_USER, kQuoteClientKey);
    EXPECT_EQ(RegisterQuoteClient(""), 0) << "no title to tell";
    char module[MAX_PATH + 1] = {};
    GetModuleFileName(nullptr, module, MAX_PATH);
    EXPECT_EQ(StoredValue("Name"), std::string(module)) << "the key is made, the program told";
    EXPECT_EQ(StoredValue("Handle"), "0") << "no main window yet";
    EXPECT_EQ(StoredValue("Title"), "-");

    EXPECT_EQ(RegisterQuoteClient("沪深行情 - 浦发银行"), 1);
    EXPECT_EQ(StoredValue("Title"), std::string("沪深行情 - 浦发银行"));
    // "分时" is much shorter than the title before it. The stored length comes from the new text, so
    // the value is replaced as a whole and not overwritten from the front.
    EXPECT_EQ(RegisterQuoteClient("分时"), 1);
    EXPECT_EQ(StoredValue("Title"), "分时") << "a shorter title leaves nothing of the longer one";
}

} // namespace
