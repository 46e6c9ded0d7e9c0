#include <gtest/gtest.h>

#include <string>

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/rich_edit.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::NotifyParent;

class RichEditTest : public platform::testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        parent.recordSize = [](UINT code) -> size_t {
            return code == EN_LINK ? sizeof(ENLINK) : sizeof(NMHDR);
        };
        parent.Create();
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                                CRect(0, 0, 300, 120), CWnd::FromHandle(parent.hwnd), 50004));
    }
    // Appends text in a colour at the end, as the report windows do.
    void Append(const char* text, COLORREF colour, DWORD effects = 0) {
        edit.SetSel(-1, -1);
        long end = edit.GetTextLength();
        edit.SetSel(end, end);
        CHARFORMAT cf{};
        edit.GetSelectionCharFormat(cf);
        cf.dwMask = CFM_COLOR | CFM_LINK | CFM_BOLD;
        cf.dwEffects = effects;
        cf.crTextColor = colour;
        edit.SetSelectionCharFormat(cf);
        edit.ReplaceSel(text);
    }
    std::string Text() {
        CString text;
        edit.GetWindowText(text);
        return std::string(text.GetString());
    }

    NotifyParent parent;
    CRichEditCtrl edit;
};

TEST_F(RichEditTest, AppendedRunsKeepTheirColours) {
    Append("收益率:", RGB(0, 0, 0));
    Append("12.5%\r\n", RGB(0, 0, 255));
    Append("本测试结果仅供参考", RGB(255, 0, 0));
    EXPECT_EQ(Text(), "收益率:12.5%\r\n本测试结果仅供参考");
    EXPECT_EQ(edit.GetLineCount(), 2);

    CHARFORMAT cf{};
    edit.SetSel(7, 9);
    edit.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.crTextColor, RGB(0, 0, 255));
    EXPECT_FALSE(cf.dwEffects & CFE_AUTOCOLOR);
    edit.SetSel(0, 2);
    edit.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.crTextColor, RGB(0, 0, 0));

    // The red run shows red on the second line.
    edit.SetSel(0, 0);
    ::SetFocus(parent.hwnd);
    edit.RedrawWindow();
    bool sawRed = false;
    for (int x = 0; x < 150 && !sawRed; ++x)
        for (int y = 14; y < 40 && !sawRed; ++y)
            sawRed = platform::WindowPixel(edit, POINT{x, y}) == RGB(255, 0, 0);
    EXPECT_TRUE(sawRed);
}

TEST_F(RichEditTest, ReadOnlyRefusesClearingUntilLifted) {
    Append("旧内容", RGB(0, 0, 0));
    edit.SetSel(0, -1);
    edit.Clear();
    EXPECT_EQ(Text(), "旧内容");
    edit.SetReadOnly(FALSE);
    edit.SetSel(0, -1);
    edit.Clear();
    edit.SetReadOnly(TRUE);
    EXPECT_EQ(Text(), "");
    long from = -2, to = -2;
    edit.GetSel(from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
}

DWORD CALLBACK Collect(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* written) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<char*>(buffer),
                                                   static_cast<size_t>(count));
    *written = count;
    return 0;
}

TEST_F(RichEditTest, StreamsOutAsTextAndAsRtfWithItsColours) {
    Append("A{b}", RGB(0, 0, 255));
    Append("\r\n中", RGB(255, 0, 0));
    std::string text, rtf;
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&text), 0, Collect};
    EXPECT_EQ(edit.StreamOut(SF_TEXT, es), 8);
    EXPECT_EQ(text, "A{b}\r\n中");
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
    EXPECT_GT(edit.StreamOut(SF_RTF, es), 0);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"), std::string::npos);
    EXPECT_NE(rtf.find("\\cf1"), std::string::npos);
    EXPECT_NE(rtf.find("A\\{b\\}"), std::string::npos);
    EXPECT_NE(rtf.find("\\par"), std::string::npos);
    EXPECT_NE(rtf.find("\\'d6\\'d0"), std::string::npos); // 中 in GBK
}

TEST_F(RichEditTest, ClicksOnLinkTextAreReportedWithTheLinkRange) {
    Append("详见 ", RGB(0, 0, 0));
    Append("公告", RGB(0, 0, 255), CFE_LINK);
    edit.SetEventMask(ENM_LINK);
    parent.log.clear();
    // Find the link on screen: the first x where the text at the point is part of the link.
    int x = 1;
    for (; x < 200; ++x) {
        ::SendMessage(edit, WM_MOUSEMOVE, 0, MAKELPARAM(x, 5));
        if (parent.Last(EN_LINK))
            break;
    }
    ASSERT_NE(parent.Last(EN_LINK), nullptr);
    platform::testing::Click(edit, POINT{x + 2, 5});
    auto link = parent.Last(EN_LINK)->As<ENLINK>();
    EXPECT_EQ(link.msg, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(link.chrg.cpMin, 5);
    EXPECT_EQ(link.chrg.cpMax, 9);
    EXPECT_EQ(link.nmhdr.idFrom, 50004u);
}

TEST_F(RichEditTest, ScrollsByLinesAndToTheCaret) {
    for (int i = 0; i < 30; ++i)
        Append(("第" + std::to_string(i) + "行\r\n").c_str(), RGB(0, 0, 0));
    EXPECT_EQ(edit.GetLineCount(), 31);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    edit.LineScroll(5);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 5);
    ::SendMessage(edit, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    edit.SetSel(-1, -1);
    long end = edit.GetTextLength();
    edit.SetSel(end, end);
    ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
    EXPECT_GT(edit.GetFirstVisibleLine(), 20);
}

} // namespace
