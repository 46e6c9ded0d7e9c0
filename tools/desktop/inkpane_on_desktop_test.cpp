// The screen annotation program of the program tree on a real desktop: its tool window is clicked,
// its shortcuts are typed on the frozen screen, and what the user chose is found in its registry
// store after it ends, where its next start reads it.
#include "platform/base/registry.h"
#include "platform/testing/desktop_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using platform::testing::Centre;
using platform::testing::DesktopSession;

constexpr char kTitle[] = "Inkpane";
constexpr DWORD kLineTool = 3;

std::optional<DWORD> StoredNumber(LPCSTR name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Korvelstad\\Inkpane", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD value = 0, type = 0, size = sizeof value;
    const LONG result = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_DWORD)
        return std::nullopt;
    return value;
}

class InkpaneOnDesktopOwnProcess : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop.Ready())
            GTEST_SKIP() << desktop.Failure();
    }
    size_t Windows() const {
        const auto all = desktop.Windows();
        return static_cast<size_t>(
            std::count_if(all.begin(), all.end(), [](const auto& w) { return w.title == kTitle; }));
    }
    bool HasKeyboard() const {
        const auto all = desktop.Windows();
        return std::any_of(all.begin(), all.end(),
                           [&](const auto& w) { return w.title == kTitle && desktop.HasKeyboard(w); });
    }
    DesktopSession desktop;
};

TEST_F(InkpaneOnDesktopOwnProcess, TheToolTypedOnTheFrozenScreenIsStoredWhenItsWindowCloses) {
    const std::string folder = std::string(LMR_DIST) + "/ExternExeProgram/Inkpane";
    const int pid = desktop.Start({.program = folder + "/Inkpane", .folder = folder});
    ASSERT_GT(pid, 0);
    const auto tool = desktop.WaitForWindow(kTitle);
    ASSERT_TRUE(tool);
    EXPECT_EQ(Windows(), 1u) << "before Start only the tool window shows";

    // At first the tool window is its Start button; a click freezes the screen under a surface.
    desktop.Click(Centre(tool->rect));
    ASSERT_TRUE(desktop.WaitUntil([&] { return Windows() == 2; })) << "the surface never came";

    // Alt+L takes the line; Alt+F4 on the surface ends the program through the tool window's close.
    ASSERT_TRUE(desktop.WaitUntil([&] { return HasKeyboard(); }))
        << "no window of the program has the keyboard";
    desktop.Keys("alt+l");
    desktop.Keys("alt+F4");
    EXPECT_EQ(desktop.WaitForExit(pid), std::optional<int>(0));
    EXPECT_EQ(StoredNumber("WerkzeugMode"), std::optional<DWORD>(kLineTool));
}

} // namespace
