#include "lmr/tools/settings/shortcut_dlg.h"

#include "common/config/config_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

class ShortcutListTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
    }
    // The lines the dialog lists for the file.
    static std::vector<std::string> Lines(const std::string& file) {
        WriteTestFile("Setting\\ShortCut.ini", file);
        std::vector<std::string> lines;
        ModalAnswers modals;
        modals.Act(platform::ModalKind::Dialog, [&](HWND dialog) {
            HWND list = ::GetDlgItem(dialog, CShortcut::kList);
            for (int i = 0; i < static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
                char line[512] = {};
                ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
                lines.push_back(line);
            }
            ::SendMessage(dialog, WM_COMMAND, CShortcut::kClose, 0);
        });
        CShortcut dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK) << "every way out is the dialog's OK";
        return lines;
    }
};

TEST_F(ShortcutListTest, LinesRunUpToTheFirstMissingOrEmptyKey) {
    const std::string longLine(300, 'x');
    const struct {
        std::string file;
        std::vector<std::string> lines;
    } cases[] = {
        {"[快捷键]\r\nFile1=F1 成交明细\r\nFile2=F5 分时/K线\r\nFile4=F10 资料\r\n",
         {"F1 成交明细", "F5 分时/K线"}},
        {"[快捷键]\r\nFile1=\r\nFile2=F5\r\n", {}},
        {"[快捷键]\r\nFile1=" + longLine + "\r\n", {std::string(255, 'x')}},
        {"[别的]\r\nFile1=F1\r\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.file), c.lines) << c.file.substr(0, 40);
}

TEST_F(ShortcutListTest, TheHundredthKeyIsNeverRead) {
    std::string file = "[快捷键]\r\n";
    for (int n = 1; n <= 100; ++n)
        file += "File" + std::to_string(n) + "=" + std::to_string(n) + "\r\n";
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 99u);
    EXPECT_EQ(lines.back(), "99");
}

} // namespace
