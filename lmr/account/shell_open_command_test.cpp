#include "lmr/account/shell_open_command.h"

#include "platform/base/registry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void SetDefault(LPCSTR key, LPCSTR value) {
    HKEY made = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, key, &made), ERROR_SUCCESS);
    RegSetValueEx(made, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                  static_cast<DWORD>(strlen(value) + 1));
    RegCloseKey(made);
}

class ShellOpenCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefault(".pdf", "AcroExch.Document");
        SetDefault("AcroExch.Document\\shell\\Read\\command", "reader \"%1\"");
        SetDefault("AcroExch.Document\\shell\\OpenWithReader\\command", "reader \"%1\"");
        SetDefault(".xyz", "Xyz.File");
        SetDefault("Xyz.File\\shell\\open\\command", "x");
    }
    void TearDown() override {
        for (LPCSTR key :
             {"AcroExch.Document\\shell\\Read\\command", "AcroExch.Document\\shell\\Read",
              "AcroExch.Document\\shell\\OpenWithReader\\command", "AcroExch.Document\\shell\\OpenWithReader",
              "AcroExch.Document\\shell", "AcroExch.Document", ".pdf", "Xyz.File\\shell\\open\\command",
              "Xyz.File\\shell\\open", "Xyz.File\\shell", "Xyz.File", ".xyz"})
            RegDeleteKey(HKEY_CLASSES_ROOT, key);
    }
};

TEST_F(ShellOpenCommandTest, AVerbContainingOpenWithACommandCounts) {
    const struct {
        const char* name;
        int found;
    } cases[] = {
        {"report.pdf", 1}, {".pdf", 1}, {"archive.tar.pdf", 1}, {"noextension", 0},
        {"", 0},           {".doc", 0}, {"one.xyz", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasShellOpenCommand(c.name), c.found) << c.name;
    EXPECT_EQ(HasShellOpenCommand(nullptr), 0);
}

} // namespace
