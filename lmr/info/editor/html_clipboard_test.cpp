#include <gtest/gtest.h>

#include "lmr/info/editor/editor_test_support.h"
#include "platform/window/clipboard_api.h"

#include <cstring>
#include <thread>

namespace {
using editor_testing::EditorDocument;

std::string ClipboardText(UINT format) {
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(format)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

class HtmlClipboardTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
    UINT HtmlFormat() { return RegisterClipboardFormat("HTML Format"); }
    // Selects the page's first element of the tag as a run of text and copies the selection.
    HRESULT CopyFirst(const char16_t* tag) {
        const platform::EditNode element = editor.engine->First(tag);
        editor.engine->SelectRun(element, element);
        return editor.document.CopySelection();
    }

    EditorDocument editor;
};

TEST_F(HtmlClipboardTest, BoldTextGoesOnTheClipboardWithItsOffsets) {
    editor.Load("<html><body><p><b>abc</b></p></body></html>");
    ASSERT_EQ(CopyFirst(u"B"), 0);
    const std::string block = ClipboardText(HtmlFormat());
    EXPECT_EQ(block, "Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000182\r\nStartFragment:00000111\r\n"
                     "EndFragment:00000146\r\n<html><body>\r\n<!--StartFragment -->\r\n<B>abc</B>\r\n"
                     "<!--EndFragment-->\r\n</body>\r\n</html>");
    EXPECT_EQ(block.size(), 182u);
    EXPECT_EQ(ClipboardText(CF_TEXT), "abc");
}

TEST_F(HtmlClipboardTest, ChineseIsEscapedInTheBlockAndGbkInTheText) {
    editor.Load("<html><body><p>中文</p></body></html>");
    ASSERT_EQ(CopyFirst(u"P"), 0);
    const std::string block = ClipboardText(HtmlFormat());
    EXPECT_NE(block.find("<P>&#x4E2D;&#x6587;</P>"), std::string::npos);
    for (unsigned char c : block)
        ASSERT_LT(c, 127u);
    EXPECT_EQ(ClipboardText(CF_TEXT), "中文");
}

TEST_F(HtmlClipboardTest, AnObjectIsCopiedAsItsHtmlAndACaretCopiesNothing) {
    editor.Load("<html><body><p>a<img src=x.png></p></body></html>");
    editor.engine->SelectControls({editor.engine->First(u"IMG")});
    ASSERT_EQ(editor.document.CopySelection(), 0);
    EXPECT_NE(ClipboardText(HtmlFormat()).find("\r\n<IMG src=x.png>\r\n"), std::string::npos);
    EXPECT_EQ(ClipboardText(CF_TEXT), "");
    editor.engine->SetCaret(editor.engine->First(u"P"), 0);
    EXPECT_EQ(editor.document.CopySelection(), E_FAIL);
    EXPECT_NE(ClipboardText(HtmlFormat()).find("<IMG"), std::string::npos) << "the clipboard stays as it was";
}

TEST_F(HtmlClipboardTest, TheEndMarkerIsLookedForBehindTheFragment) {
    const std::string fragment = "a<!--EndFragment-->b";
    ASSERT_EQ(CHtmlEditorTypes::cHtmlDocument::PutHtmlOnClipboard(fragment.c_str(), "ab"), 0);
    const std::string block = ClipboardText(HtmlFormat());
    const std::string end =
        "EndFragment:" + std::string(8 - std::to_string(136 + fragment.size()).size(), '0') +
        std::to_string(136 + fragment.size());
    EXPECT_NE(block.find(end), std::string::npos) << block;
    EXPECT_EQ(block.substr(136 + fragment.size(), 11), "<!--EndFrag");
}

TEST_F(HtmlClipboardTest, AClipboardHeldElsewhereIsLeftAlone) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    std::thread other(
        [] { EXPECT_EQ(CHtmlEditorTypes::cHtmlDocument::PutHtmlOnClipboard("a", "a"), E_FAIL); });
    other.join();
    CloseClipboard();
}

} // namespace
