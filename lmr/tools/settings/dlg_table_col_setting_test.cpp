// The column format dialog: what a column's record shows, what storing it writes, one column or
// every listed one, opened on a dictionary group or on a report's own columns.
#include "lmr/tools/settings/dlg_table_col_setting.h"

#include "lmr/grid/col_property_file.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/hx_table_colume.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/column_dialog_test_support.h"

#include "common/config/config_test_support.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/control_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform::testing;
using FormatDlg = CDlgTableColSetting;

namespace {

// The group the fixture makes current, opens the dialog on and reads written lines back from; all
// three must agree, or a line would be looked up in another group than the one edited.
constexpr char kFormatGroup[] = "股票行情字段";
constexpr WORD kFormatPrice = 10049;
constexpr WORD kFormatChange = 10050;

// Attribute values overlap: 0x600 holds the bits of entries 1 and 2 (0x200, 0x400) yet reads as
// entry 4, so a first match on single bits would misread it. The last row has no attribute bits
// and shows entry 5, as does 0xE00. For types, 0x4000000 alone reads as 6, though choosing entry 6
// writes 0x8000000 with it.
TEST(ColumnFormatWordTest, TypeAndAttributeEntriesReadAndReplaceTheirBits) {
    const struct {
        UINT word;
        int type;
        int attribute;
    } cases[] = {
        {0x10000 | 0x100, 0, 0},   {0x20000 | 0x200, 1, 1},  {0x40000 | 0x400, 2, 2},
        {0x80000 | 0x800, 3, 3},   {0x100000 | 0x600, 4, 4}, {0x2000000 | 0xC00, 5, 5},
        {0x4000000 | 0xE00, 6, 5}, {0x8000000, 7, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type, column_format::TypeIndexOf(c.word)) << std::hex << c.word;
        EXPECT_EQ(c.attribute, column_format::AttributeIndexOf(c.word)) << std::hex << c.word;
    }
    // "７、纵向绘图" on a number column: the number bit goes, the other bits stay.
    EXPECT_EQ(0x4000000u | 0x8000000u | 0x1000u, column_format::WithType(0x20000 | 0x1000, 6));
    // 0x8000000 alone is entry 7 and part of entry 6, so the other type bit, here 0x2000000, has
    // to be cleared rather than left beside it.
    EXPECT_EQ(0x8000000u, column_format::WithType(0x2000000 | 0x8000000, 7));
    // Both old attribute bits of 0x300 go and 0xC00 takes their place; 0x1000 lies outside the
    // 0xF00 field and stays.
    EXPECT_EQ(0xC00u | 0x1000u, column_format::WithAttribute(0x300 | 0x1000, 5));
}

class ColumnFormatTest : public ColumnDialogTest {
protected:
    // Tests write straight into the dictionary's records through GetColProperty, so the dictionary
    // is built before each test.
    void SetUp() override {
        ColumnDialogTest::SetUp();
        GetPublicData()->InitDefaults();
        BuildColumnDictionary();
        SetCurrentColGroup(kFormatGroup);
    }

    // Runs the dialog on the group, the column of the caption selected; act ends it (Cancel when
    // it does not).
    INT_PTR Run(const char* caption, const std::function<void(FormatDlg& dialog)>& act,
                const CArray<hxTableColume*, hxTableColume*>* columns = nullptr) {
        // The dialog lives only inside this call, so act has to copy whatever a test checks into
        // the test's own variables.
        FormatDlg dialog;
        dialog.SetGroupName(kFormatGroup);
        dialog.SetSelectCaption(caption);
        dialog.SetTableColumns(columns);
        // Registered before DoModal, which does not return until the dialog has ended; act
        // therefore runs while the dialog is open.
        modals.Act(platform::ModalKind::Dialog, [&](HWND window) {
            act(dialog);
            // A modal result of -1 means that nothing has ended the dialog yet. Without this check
            // the Cancel would follow an OK sent by act and could replace the IDOK that Run
            // returns.
            if (::IsWindow(window) && dialog.m_nModalResult == -1)
                ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
        });
        return dialog.DoModal();
    }
    static HWND Item(FormatDlg& dialog, int id) { return ::GetDlgItem(dialog.m_hWnd, id); }
    static std::string Text(FormatDlg& dialog, int id) { return DialogItemText(dialog.m_hWnd, id); }
    // CB_GETCURSEL gives -1 when no entry is chosen, which is how a column without a type is
    // recognised.
    static int Choice(FormatDlg& dialog, int id) {
        return static_cast<int>(::SendMessage(Item(dialog, id), CB_GETCURSEL, 0, 0));
    }
    // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand; otherwise the
    // dialog's handler for the choice would not run.
    static void Choose(FormatDlg& dialog, int id, int index) {
        ::SendMessage(Item(dialog, id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(Item(dialog, id)));
    }
    static bool Checked(FormatDlg& dialog, int id) {
        return ::IsDlgButtonChecked(dialog.m_hWnd, id) == BST_CHECKED;
    }
    // BM_CLICK makes the button notify its parent itself, so no WM_COMMAND has to follow, unlike
    // in Choose.
    static void Click(FormatDlg& dialog, int id) { ::SendMessage(Item(dialog, id), BM_CLICK, 0, 0); }
    // Searches from the top for the whole caption, so a row must be looked up under the text it
    // shows at that moment.
    static int Row(FormatDlg& dialog, const char* caption) {
        return static_cast<int>(::SendMessage(Item(dialog, FormatDlg::kColumnList), LB_FINDSTRINGEXACT,
                                              static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(caption)));
    }
    // LB_GETTEXT is not told the buffer's size, so a row's text must fit in 256 bytes with its
    // terminator.
    static std::string RowText(FormatDlg& dialog, int row) {
        char text[256] = {};
        ::SendMessage(Item(dialog, FormatDlg::kColumnList), LB_GETTEXT, static_cast<WPARAM>(row),
                      reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Selects a row as the keyboard does: the edits of the row left are not stored.
    static void SelectByKeyboard(FormatDlg& dialog, int row) {
        ::SendMessage(Item(dialog, FormatDlg::kColumnList), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(FormatDlg::kColumnList, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(Item(dialog, FormatDlg::kColumnList)));
    }
    // Reads the written dictionary line, not the record in memory, so a test can tell that storing
    // reached both.
    static std::string Line(WORD id) {
        CString value;
        ReadColPropertyCfg(id, value, kFormatGroup);
        return std::string(value);
    }

    ModalAnswers modals;
};

TEST_F(ColumnFormatTest, AColumnWithNoAttributesShowsNoTypeAndIsStoredAsAutomatic) {
    CZovTableColProperty* price = GetColProperty(kFormatPrice);
    ASSERT_NE(price, nullptr);
    // -1 stands for "no attributes" although it has every bit set; read as an ordinary word it
    // would show a type.
    price->columnMask = -1;
    price->headerFormat = 0x15;
    price->dataFormat = 0x25;
    price->width = 8;
    // The start values differ from the expected ones (-1 and 0), so the checks fail if the action
    // never runs.
    int type = 0, attribute = -1;
    std::string caption, width;
    bool centredHeader = false, centredCells = false;
    const INT_PTR result = Run("现价", [&](FormatDlg& dialog) {
        caption = Text(dialog, FormatDlg::kCaptionEdit);
        width = Text(dialog, FormatDlg::kWidthEdit);
        type = Choice(dialog, FormatDlg::kTypeCombo);
        attribute = Choice(dialog, FormatDlg::kAttributeCombo);
        centredHeader = Checked(dialog, FormatDlg::kHeaderCentreRadio);
        centredCells = Checked(dialog, FormatDlg::kCellCentreRadio);
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("现价", caption);
    EXPECT_EQ("8", width);
    EXPECT_EQ(-1, type);
    EXPECT_EQ(0, attribute) << "１、自动";
    EXPECT_TRUE(centredHeader);
    EXPECT_TRUE(centredCells);
    // Only the bits of attribute entry 0 are set; with no type chosen, no type bit is added.
    EXPECT_EQ(0x100, price->columnMask);
    EXPECT_EQ(-1, price->colorId) << "自动";
    // After the caption and dataMask come dataFormat 0x25 (37), columnMask 0x100 (256),
    // headerFormat 0x15 (21), the colour id and the width.
    EXPECT_EQ("现价;" + std::to_string(price->dataMask) + ";37;256;21;-1;8", Line(kFormatPrice));
}

TEST_F(ColumnFormatTest, TypeAlignmentWidthAndColourAreStoredIntoTheRecordAndItsLine) {
    CZovTableColProperty* price = GetColProperty(kFormatPrice);
    ASSERT_NE(price, nullptr);
    price->columnMask = 0x20000 | 0x1000;
    price->dataFormat = 0x25;
    const ColorProperty* second = nullptr;
    // Stops at the first colour that has a name, which is the one expected behind entry 1 of the
    // colour box; nameless colours are passed over.
    for (INT_PTR i = 0; i < GetPublicData()->GetColorList()->GetSize() && second == nullptr; ++i)
        if (!(*GetPublicData()->GetColorList())[i]->name.IsEmpty())
            second = (*GetPublicData()->GetColorList())[i];
    ASSERT_NE(second, nullptr);
    bool sameColour = false, signOffered = false;
    Run("现价", [&](FormatDlg& dialog) {
        sameColour = Checked(dialog, FormatDlg::kSameColourCheck);
        Choose(dialog, FormatDlg::kTypeCombo, 6);
        Choose(dialog, FormatDlg::kTypeCombo, 3);
        // Read while entry 3 is chosen, because the next choice changes the type again.
        signOffered = ::IsWindowEnabled(Item(dialog, FormatDlg::kAbsoluteSortCheck)) != FALSE;
        Choose(dialog, FormatDlg::kTypeCombo, 6);
        Click(dialog, FormatDlg::kCellRightRadio);
        ::SetDlgItemText(dialog.m_hWnd, FormatDlg::kWidthEdit, "200");
        Choose(dialog, FormatDlg::kColourCombo, 1);
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(sameColour);
    EXPECT_FALSE(signOffered) << "a date has no sign to drop";
    // A word without attribute bits shows the last attribute entry, which storing then sets.
    EXPECT_EQ(static_cast<int>(0x4000000 | 0x8000000 | 0x1000 | 0xC00), price->columnMask);
    // Choosing right turns 0x25 into 0x26: only the alignment changes and the 0x24 part stays.
    EXPECT_EQ(0x26, price->dataFormat);
    // The typed 200 is limited, not cut to a signed byte, which would give -56.
    EXPECT_EQ(127, price->width) << "the width the record's byte holds at most";
    EXPECT_EQ(second->id, price->colorId);
}

TEST_F(ColumnFormatTest, ACaptionRenamesItsRowAtOnceAndReachesTheRecordOnlyWhenStored) {
    CZovTableColProperty* price = GetColProperty(kFormatPrice);
    CZovTableColProperty* change = GetColProperty(kFormatChange);
    ASSERT_NE(price, nullptr);
    ASSERT_NE(change, nullptr);
    std::string renamed, captionAfterKeys;
    Run("现价", [&](FormatDlg& dialog) {
        // The row number is taken before the edit, since the old caption can no longer be found
        // after it.
        const int row = Row(dialog, "现价");
        ::SetDlgItemText(dialog.m_hWnd, FormatDlg::kCaptionEdit, "最新");
        renamed = RowText(dialog, row);
        captionAfterKeys = std::string(price->caption);
        // From here OK stores the newly selected column only, so the first rename stays out of its
        // record.
        SelectByKeyboard(dialog, Row(dialog, "涨跌"));
        ::SetDlgItemText(dialog.m_hWnd, FormatDlg::kCaptionEdit, "升降");
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ("最新", renamed);
    EXPECT_EQ("现价", captionAfterKeys);
    EXPECT_EQ(CString("现价"), price->caption) << "the keyboard's move left the row unstored";
    EXPECT_EQ(CString("升降"), change->caption);
}

TEST_F(ColumnFormatTest, ApplyToAllStoresOnlyTheSwitchesAndStaysOpenUntilClosed) {
    CZovTableColProperty* price = GetColProperty(kFormatPrice);
    CZovTableColProperty* change = GetColProperty(kFormatChange);
    ASSERT_NE(price, nullptr);
    ASSERT_NE(change, nullptr);
    // Both words carry switch bits besides type and attribute: 0x1000 and 0x800000 here, 0x200000
    // in the other. Storing with the switches off must clear just those, leaving 0x20200 and
    // 0x40400.
    price->columnMask = 0x20000 | 0x200 | 0x1000 | 0x800000;
    change->columnMask = 0x40000 | 0x400 | 0x200000;
    price->dataFormat = 0x26;
    price->colorId = 5;
    // Copied now, because the pointer leads to the live record that the dialog may change.
    const int priceWidth = price->width;
    std::string okText, cancelText, caption;
    bool listEnabled = true, openAfterSave = false;
    const INT_PTR result = Run("现价", [&](FormatDlg& dialog) {
        Click(dialog, FormatDlg::kApplyToAllCheck);
        okText = Text(dialog, IDOK);
        cancelText = Text(dialog, IDCANCEL);
        caption = Text(dialog, FormatDlg::kCaptionEdit);
        listEnabled = ::IsWindowEnabled(Item(dialog, FormatDlg::kColumnList)) != FALSE;
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
        // Still -1 after OK, so saving did not end the dialog; the Cancel sent next does.
        openAfterSave = dialog.m_nModalResult == -1;
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ("保存", okText);
    EXPECT_EQ("关闭", cancelText);
    EXPECT_EQ("", caption);
    EXPECT_FALSE(listEnabled);
    EXPECT_TRUE(openAfterSave);
    EXPECT_EQ(static_cast<int>(0x20000 | 0x200), price->columnMask) << "types and attributes kept";
    EXPECT_EQ(static_cast<int>(0x40000 | 0x400), change->columnMask);
    EXPECT_EQ(CString("现价"), price->caption);
    EXPECT_EQ(0x26, price->dataFormat);
    EXPECT_EQ(5, price->colorId);
    EXPECT_EQ(priceWidth, price->width);
    EXPECT_NE("", Line(kFormatChange)) << "every listed column's line is written";
}

TEST_F(ColumnFormatTest, AReportsOwnColumnsAreListedWithoutAGroupToChoose) {
    // 60000 is an id without a dictionary record.
    hxTableColume name(10047), price(kFormatPrice), unknown(60000);
    // The array holds pointers to the local columns above, which outlive the dialog run.
    CArray<hxTableColume*, hxTableColume*> columns;
    columns.Add(&name);
    columns.Add(&unknown);
    columns.Add(&price);
    std::vector<std::string> rows;
    std::string selected;
    bool groupEnabled = true;
    Run(
        "现价",
        [&](FormatDlg& dialog) {
            for (int i = 0; i < ::SendMessage(Item(dialog, FormatDlg::kColumnList), LB_GETCOUNT, 0, 0); ++i)
                rows.push_back(RowText(dialog, i));
            selected = Text(dialog, FormatDlg::kCaptionEdit);
            groupEnabled = ::IsWindowEnabled(Item(dialog, FormatDlg::kGroupCombo)) != FALSE;
        },
        &columns);
    // Rows keep the report's order but skip the unknown column, so a row number is not an array
    // index: the price is element 2 and row 1.
    EXPECT_EQ((std::vector<std::string>{"名称", "现价"}), rows) << "a column without a record is not shown";
    EXPECT_EQ("现价", selected);
    // Run still passes a group name, but the report's own columns take precedence and the group
    // box is disabled.
    EXPECT_FALSE(groupEnabled);
}

} // namespace
