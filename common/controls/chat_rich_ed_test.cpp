/*
 * Runs CChatRichEd in a real parent window with a fixed clock, so that the time before each line
 * is known exactly. The tests read back text and colours, play link notifications through the
 * parent as the control would send them, and save to real files. A recorder stands in for the
 * desktop and lists what would have been opened.
 */
#include "common/controls/chat_rich_ed.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

namespace {

constexpr UINT kPaneId = 77;

class ChatRichEdTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(
            pane.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 400, 300), &parent, kPaneId));
    }
    void TearDown() override {
        pane.DestroyWindow();
        parent.DestroyWindow();
    }
    CString Text() {
        CString text;
        pane.GetWindowText(text);
        return text;
    }
    COLORREF ColourAt(long start, long end) {
        // The format is read from the selection, so this moves it; appending is not affected, as
        // it first goes to the end itself.
        pane.SetSel(start, end);
        CHARFORMAT cf{};
        cf.cbSize = sizeof cf;
        pane.GetSelectionCharFormat(cf);
        return cf.crTextColor;
    }
    // Gives each line the prefix "09:05:07 ", nine characters with the space.
    platform::testing::FakeClock clock{2026, 3, 2, 9, 5, 7};
    CWnd parent;
    CChatRichEd pane;
};

TEST_F(ChatRichEdTest, LinesCarryTheTimeAndTheirColourAndFrozenLinesComeOutBlack) {
    pane.AppendLine("行情已连接", RGB(255, 0, 0));
    EXPECT_STREQ(Text(), "09:05:07 行情已连接");
    pane.Freeze();
    pane.AppendLine("稍后", RGB(0, 0, 255));
    // Unchanged: the second line is waiting in the queue.
    EXPECT_STREQ(Text(), "09:05:07 行情已连接");
    pane.Thaw();
    CString text = Text();
    // The lines run together because the pane adds no line break of its own.
    EXPECT_STREQ(text, "09:05:07 行情已连接09:05:07 稍后");
    EXPECT_EQ(ColourAt(0, 3), RGB(255, 0, 0));
    // Selections count characters: the second line starts at the 15th.
    EXPECT_EQ(ColourAt(14, 25), RGB(0, 0, 0));
    pane.ClearAll();
    EXPECT_EQ(pane.GetTextLength(), 0);
}

TEST_F(ChatRichEdTest, APaneOverTheLimitDropsItsOldest50000Characters) {
    // One character over the limit, the shortest text that is trimmed.
    std::string full(125001, 'a');
    // The drop removes positions 0 to 49999, so this mark must become the first character that
    // remains.
    full[50000] = 'b';
    pane.SetWindowText(full.c_str());
    pane.AppendLine("x", 0);
    CString text = Text();
    // The last 10 are the nine characters of the time prefix and the "x".
    EXPECT_EQ(text.GetLength(), 125001 - 50000 + 10);
    EXPECT_EQ(text.GetAt(0), 'b');
    EXPECT_STREQ(text.Right(10), "09:05:07 x");
}

TEST_F(ChatRichEdTest, OnlyWebAddressesAreOpened) {
    platform::testing::ShellOpenRecorder shell;
    // Ranges count characters: the Chinese text before an address takes two bytes a character.
    pane.SetWindowText("看http://127.0.0.1/a file:///etc/passwd HTTPS://127.0.0.1/b");
    auto click = [&](LONG start, LONG end, UINT message) {
        // Sent to the parent, which reflects it to the pane, so the whole way into OnChildNotify
        // is covered.
        ENLINK link{{pane.m_hWnd, kPaneId, EN_LINK}, message, 0, 0, {start, end}};
        return parent.SendMessage(WM_NOTIFY, kPaneId, reinterpret_cast<LPARAM>(&link));
    };
    // The address starts after one Chinese character, so 1 to 19 in characters is 2 to 20 in
    // bytes.
    EXPECT_EQ(click(1, 19, WM_LBUTTONDOWN), 1);
    // The file address is answered with 1 like the others, yet it is absent from the recorder's
    // list below.
    EXPECT_EQ(click(20, 38, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(click(39, 58, WM_LBUTTONDOWN), 1);
    // The release is handled too but opens nothing, so the address appears once in the list.
    EXPECT_EQ(click(39, 58, WM_LBUTTONUP), 1);
    EXPECT_EQ(click(39, 58, WM_MOUSEMOVE), 0);
    // The scheme in capitals passes, and the address is handed over as written.
    EXPECT_EQ(shell.Opened(), (std::vector<std::string>{"http://127.0.0.1/a", "HTTPS://127.0.0.1/b"}));
}

TEST_F(ChatRichEdTest, SavingAsRichTextReportsAFileThatCannotTakeIt) {
    pane.AppendLine("保存", 0);
    std::string path = platform::testing::InProgramFolder("pane.rtf");
    {
        // The inner scope closes the file, so its contents are complete before they are read back.
        CFile file;
        ASSERT_TRUE(
            file.Open(platform::WindowsPathFromNative(path).c_str(), CFile::modeCreate | CFile::modeWrite));
        EXPECT_TRUE(pane.SaveAsRtf(file));
    }
    EXPECT_EQ(platform::testing::ReadTestFile(path).rfind("{\\rtf", 0), 0u);
    CFile readOnly;
    // Opened for reading only, so the write fails inside the stream callback and must come back as
    // FALSE.
    ASSERT_TRUE(readOnly.Open(platform::WindowsPathFromNative(path).c_str(), CFile::modeRead));
    EXPECT_FALSE(pane.SaveAsRtf(readOnly));
}

} // namespace
