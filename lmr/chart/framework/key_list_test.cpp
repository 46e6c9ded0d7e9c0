/*
 * Runs FillKeyList and ApplyKeyList against a real report list in a test window. The tables behind
 * them are process-wide, so the fixture clears them before and after each test. The tests edit
 * rows through the pointers the table shares with the list, then look the bindings up with the key
 * manager's Find functions.
 */
#include "lmr/chart/framework/key_list.h"

#include "lmr/chart/framework/key_manager.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/list_view.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

class KeyListTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ClearKeySettings();
        parent = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300});
        ASSERT_NE(nullptr, parent);
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300),
                                CWnd::FromHandle(parent), 100));
        // Sub-items 1 and 2, the key and the code, can be read back only if their columns exist.
        for (int column = 0; column < 3; ++column)
            list.InsertColumn(column, "", LVCFMT_LEFT, 100);
    }
    void TearDown() override {
        // The list goes first because its items hold pointers to the rows that ClearKeySettings
        // deletes.
        list.DestroyWindow();
        ::DestroyWindow(parent);
        ClearKeySettings();
        WindowTest::TearDown();
    }

    HWND parent = nullptr;
    CListCtrl list;
};

TEST_F(KeyListTest, AnEmptyTableIsShownWithItsNineDefaultRows) {
    FillKeyList(&list);
    ASSERT_EQ(9, list.GetItemCount());
    const std::vector<KeyPageInfo*>& table = GetKeyFunctionTable();
    ASSERT_EQ(9u, table.size());
    for (int item = 0; item < 9; ++item) {
        EXPECT_EQ(reinterpret_cast<DWORD_PTR>(table[item]), list.GetItemData(item));
        EXPECT_EQ(table[item]->name, list.GetItemText(item, 0));
        EXPECT_EQ(item, table[item]->id);
    }
}

TEST_F(KeyListTest, RowsShowTheirKeysAndEditedRowsAreBoundOnApply) {
    // The table takes ownership of this row; ClearKeySettings in TearDown deletes it.
    auto* row = new KeyPageInfo;
    row->id = 8;
    row->name = "个股资料";
    row->wizardCode = "ZL";
    row->hotKey = {0x08, 0x41};
    GetKeyFunctionTable().push_back(row);
    FillKeyList(&list);
    ASSERT_EQ(1, list.GetItemCount());
    EXPECT_EQ(CString("Ctrl+A"), list.GetItemText(0, 1));
    EXPECT_EQ(CString("ZL"), list.GetItemText(0, 2));

    ApplyKeyList(&list);
    EXPECT_EQ(8, FindWizardCodeFunction("ZL"));
    EXPECT_EQ(8, FindHotKeyFunction(MakeKeyCodeOf(0x08, 0x41)));
    // The user moves the function to another key: the old key stays bound until a reload.
    row->hotKey = {0x08, 0x42};
    ApplyKeyList(&list);
    EXPECT_EQ(8, FindHotKeyFunction(MakeKeyCodeOf(0x08, 0x42)));
    EXPECT_EQ(8, FindHotKeyFunction(MakeKeyCodeOf(0x08, 0x41)));
}

TEST_F(KeyListTest, AListWithoutAWindowIsLeftAlone) {
    CListCtrl unmade;
    // Without a window even the default rows are not added, so the table is still empty at the
    // end.
    FillKeyList(&unmade);
    FillKeyList(nullptr);
    ApplyKeyList(nullptr);
    EXPECT_TRUE(GetKeyFunctionTable().empty());
}

} // namespace
