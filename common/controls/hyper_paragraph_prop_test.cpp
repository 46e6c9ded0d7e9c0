#include "common/controls/hyper_paragraph_prop.h"

#include <gtest/gtest.h>

#include "platform/testing/modal_answer.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::DialogItemText;

// The user picks a preset from the list beside the line height.
void ChoosePreset(HWND dialog, int preset) {
    const HWND list = ::GetDlgItem(dialog, CHyperParagraphProp::kLineHeightPresetsId);
    ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(preset), 0);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CHyperParagraphProp::kLineHeightPresetsId, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(list));
}

TEST(HyperParagraphPropTest, APresetWritesTheLineHeightAndMultipleKeepsWhatWasTyped) {
    struct Case {
        int preset;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {4, "3", "2"}, {3, "", "1.5"}, {2, "7", "1"}, {1, "7", ""}, {0, "2.5", "2.5"},
    };
    for (const Case& c : cases) {
        platform::testing::ModalAnswers answers;
        CString shown = "?";
        int selection = -2;
        bool focused = false;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) {
                ::SetDlgItemText(dialog, CHyperParagraphProp::kLineHeightId, c.typed);
                ChoosePreset(dialog, c.preset);
                shown = DialogItemText(dialog, CHyperParagraphProp::kLineHeightId);
                selection = static_cast<int>(::SendDlgItemMessage(
                    dialog, CHyperParagraphProp::kLineHeightPresetsId, CB_GETCURSEL, 0, 0));
                focused = ::GetFocus() == ::GetDlgItem(dialog, CHyperParagraphProp::kLineHeightId);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CHyperParagraphProp::kTemplateId);
        CHyperParagraphProp dialog;
        dialog.m_strLineHeight = "1";
        ASSERT_EQ(IDOK, dialog.DoModal()) << c.preset;
        EXPECT_EQ(CString(c.shown), shown) << c.preset;
        EXPECT_EQ(-1, selection) << "the list is left unselected";
        EXPECT_TRUE(focused);
        EXPECT_EQ(CString(c.shown), dialog.m_strLineHeight) << "OK takes the edit's text";
    }
}

TEST(HyperParagraphPropTest, TheFieldsComeAndGoAndThePresetListDropsAsWideAsTheEdit) {
    platform::testing::ModalAnswers answers;
    CString title, before, spacing;
    int align = -2;
    int dropped = 0, editWidth = -1;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            title = platform::testing::WindowCaption(dialog);
            before = DialogItemText(dialog, CHyperParagraphProp::kMarginTopId);
            spacing = DialogItemText(dialog, CHyperParagraphProp::kLineHeightId);
            align = static_cast<int>(
                ::SendDlgItemMessage(dialog, CHyperParagraphProp::kAlignId, CB_GETCURSEL, 0, 0));
            dropped = static_cast<int>(::SendDlgItemMessage(dialog, CHyperParagraphProp::kLineHeightPresetsId,
                                                            CB_GETDROPPEDWIDTH, 0, 0));
            RECT edit{};
            ::GetWindowRect(::GetDlgItem(dialog, CHyperParagraphProp::kLineHeightId), &edit);
            editWidth = edit.right - edit.left;
            ::SetDlgItemText(dialog, CHyperParagraphProp::kMarginLeftId, "12px");
            ::SendDlgItemMessage(dialog, CHyperParagraphProp::kAlignId, CB_SETCURSEL, 4, 0);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CHyperParagraphProp::kTemplateId);
    CHyperParagraphProp dialog;
    dialog.m_strMarginTop = "7";
    dialog.m_strLineHeight = "1.5";
    dialog.m_nAlign = 3;
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(CString("段落属性"), title);
    EXPECT_EQ(CString("7"), before);
    EXPECT_EQ(CString("1.5"), spacing);
    EXPECT_EQ(3, align);
    EXPECT_EQ(editWidth, dropped);
    EXPECT_EQ(CString("12px"), dialog.m_strMarginLeft);
    EXPECT_EQ(4, dialog.m_nAlign);
    EXPECT_EQ(CString("1.5"), dialog.m_strLineHeight);
}

} // namespace
