/*
 * Drives the column format dialog through window messages and then checks what reached the list's
 * column manager. A test hands Format a function that works on the open dialog, sets its controls
 * and ends it with OK or Cancel; checks on the list follow once Format has returned. Setting a
 * control by message does not produce the notification a user's input would, so Command sends that
 * notification separately.
 */
#include "common/controls/gfx_format_column_dlg.h"

#include "common/controls/gfx_list_test_support.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/control_messages.h"
#include "platform/window/paint_dc.h"

namespace {

using platform::ModalKind;
using FormatDlg = CGfxFormatColumnDlg;

class GfxFormatColumnDlgTest : public GfxListTest {
protected:
    static void Command(HWND dialog, int id, int code) {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, code),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    static CString Text(HWND dialog, int id) {
        char text[256] = {};
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    static int CharWidth(HWND dialog) {
        HDC dc = GetDC(dialog);
        SIZE size{};
        GetTextExtentPoint32(dc, "AbCdEfGhIj MnOpQrStUvWxYz", 25, &size);
        ReleaseDC(dialog, dc);
        return size.cx / 26;
    }
    // LB_SETCURSEL moves the selection without telling the parent, so LBN_SELCHANGE is sent by
    // hand; without it the dialog would not learn of the new row.
    static void Choose(HWND dialog, int row) {
        SendMessage(GetDlgItem(dialog, FormatDlg::kColumnList), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        Command(dialog, FormatDlg::kColumnList, LBN_SELCHANGE);
    }
    // The action is registered before the command goes out, because the command opens a modal
    // dialog and the action has to be waiting by then.
    void Format(std::function<void(HWND)> act) {
        answers.Act(ModalKind::Dialog, std::move(act), IDCANCEL, FormatDlg::kTemplate);
        list.SendMessage(WM_COMMAND, kGfxFormatColumnsCommand);
        platform::testing::RunUntilIdle();
    }
    platform::testing::ModalAnswers answers;
};

TEST_F(GfxFormatColumnDlgTest, WidthsAreShownInCharactersAndConfirmedAsWholeCharacters) {
    int charWidth = 0;
    Format([&](HWND dialog) {
        charWidth = CharWidth(dialog);
        // A zero width ends the action here, before it becomes the divisor of 60 below.
        ASSERT_GT(charWidth, 0);
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, FormatDlg::kColumnList), LB_GETCOUNT, 0, 0), 3);
        EXPECT_STREQ(Text(dialog, FormatDlg::kLabel1), "数量");
        EXPECT_STREQ(Text(dialog, FormatDlg::kKindText), "Edit");
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, FormatDlg::kKindCombo), CB_GETCURSEL, 0, 0), 1) << "Numeric";
        EXPECT_EQ(IsDlgButtonChecked(dialog, FormatDlg::kRight), BST_CHECKED);
        EXPECT_EQ(atoi(Text(dialog, FormatDlg::kWidth)), 60 / charWidth);
        SetDlgItemText(dialog, FormatDlg::kWidth, "17");
        Command(dialog, FormatDlg::kWidth, EN_KILLFOCUS);
        SetDlgItemText(dialog, FormatDlg::kLabel1, "");
        Command(dialog, FormatDlg::kLabel1, EN_KILLFOCUS);
        // Row 2 of the dialog's list is column 3 of the manager: the rows begin at column 1, which
        // is why three rows are expected above.
        Choose(dialog, 2);
        EXPECT_STREQ(Text(dialog, FormatDlg::kLabel1), "说明");
        SetDlgItemText(dialog, FormatDlg::kLabel1, "备注");
        Command(dialog, FormatDlg::kLabel1, EN_KILLFOCUS);
        SendMessage(GetDlgItem(dialog, FormatDlg::kKindCombo), CB_SETCURSEL, 2, 0);
        Command(dialog, FormatDlg::kKindCombo, CBN_SELCHANGE);
        Command(dialog, FormatDlg::kCentre, BN_CLICKED);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(list.GetColumnWidth(1), 17 * charWidth);
    const auto& manager = *list.GetColumnManager();
    EXPECT_STREQ(manager.Column(1).text, "数量") << "an empty label keeps the caption";
    EXPECT_STREQ(manager.Column(3).text, "备注");
    // Masking with both kind bits makes the check fail if the number bit stays set beside the
    // currency bit.
    EXPECT_EQ(manager.Column(3).flags & (kGfxColNumber | kGfxColCurrency), kGfxColCurrency);
    EXPECT_EQ(manager.Column(3).align, 2);
    EXPECT_TRUE(list.ColumnHas(3, kGfxColCurrency));
}

TEST_F(GfxFormatColumnDlgTest, CancelLeavesTheListsColumnsAlone) {
    Format([](HWND dialog) {
        SetDlgItemText(dialog, FormatDlg::kLabel1, "别的");
        // This hands the new caption to the dialog, so the test covers an edit already taken in,
        // not just text left in a control.
        Command(dialog, FormatDlg::kLabel1, EN_KILLFOCUS);
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_STREQ(list.GetColumnManager()->Column(1).text, "数量");
}

TEST_F(GfxFormatColumnDlgTest, AnImageColumnOffersOnlyImageAndKeepsItsWidth) {
    list.GetColumnManager()->Column(1).flags |= kGfxColImage;
    list.GetColumnManager()->Column(1).descr = "图";
    Format([](HWND dialog) {
        EXPECT_STREQ(Text(dialog, FormatDlg::kLabel1), "图");
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, FormatDlg::kKindCombo), CB_GETCOUNT, 0, 0), 1);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, FormatDlg::kWidth)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, FormatDlg::kRight)));
        EXPECT_EQ(IsDlgButtonChecked(dialog, FormatDlg::kCentre), BST_CHECKED);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    // The width stays at 60 pixels and is not rounded to whole characters; with 7-pixel characters
    // that would give 60 / 7 = 8, or 56 pixels.
    EXPECT_EQ(list.GetColumnWidth(1), 60);
}

} // namespace
