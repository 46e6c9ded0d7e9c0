#include "common/controls/combo_box_super.h"
#include "common/controls/zov_combo_box_super.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

constexpr COLORREF kSeparatorGrey = RGB(192, 192, 192);
constexpr DWORD kOwnerDrawnList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;

class ComboBoxSuperTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "combo", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
    }
    void TearDown() override {
        if (HasFailure() && list)
            platform::WriteWindowPng(list, "combo_box_super_failure.png");
        host.DestroyWindow();
        RunUntilIdle();
    }
    // Drops the combo's list down, paints it and returns it.
    HWND DropAndPaint(CComboBox& combo) {
        combo.ShowDropDown(TRUE);
        RunUntilIdle();
        list = FindWindow(WC_COMBOLBOX, nullptr);
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        return list;
    }
    CRect Row(int i) {
        CRect r;
        ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    COLORREF At(int x, int y) { return platform::WindowPixel(list, {x, y}); }
    bool RowHasColour(int row, COLORREF colour) {
        const CRect r = Row(row);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) == colour)
                    return true;
        return false;
    }
    std::vector<int> SeparatorsOfRow(int row) {
        const CRect r = Row(row);
        std::vector<int> xs;
        for (int x = r.left; x < r.right; ++x)
            if (At(x, r.top + r.Height() / 2) == kSeparatorGrey && At(x, r.top) == kSeparatorGrey)
                xs.push_back(x);
        return xs;
    }
    CWnd host;
    HWND list = nullptr;
};

TEST_F(ComboBoxSuperTest, PixelColumnsPutTheSeparatorsAtTheirWidths) {
    CComboBoxSuper combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | kOwnerDrawnList, CRect(10, 10, 210, 200), &host, 5));
    combo.AddString("600000");
    combo.AddString("000001");
    combo.SetItemText(0, 1, "浦发银行");
    DropAndPaint(combo);
    EXPECT_EQ(SeparatorsOfRow(0), (std::vector<int>{51, 101, 151})) << "a new control: columns of 50";

    combo.SetColumnCount(2);
    combo.SetColumnWidth(0, 60);
    combo.SetColumnWidth(1, 30);
    combo.SetColumnWidth(5, 10); // no such column: ignored
    DropAndPaint(combo);
    EXPECT_EQ(SeparatorsOfRow(0), std::vector<int>{61});
    EXPECT_EQ(SeparatorsOfRow(1), std::vector<int>{61});
    combo.SetColumnCount(1);
    DropAndPaint(combo);
    EXPECT_TRUE(SeparatorsOfRow(0).empty());
}

TEST_F(ComboBoxSuperTest, RowColoursFollowTheRecordAndTheSelection) {
    CComboBoxSuper combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | kOwnerDrawnList, CRect(10, 10, 210, 200), &host, 5));
    for (const char* text : {"WWWW", "WWWW", "WWWW"})
        combo.AddString(text);
    combo.SetItemColor(1, RGB(255, 0, 0));
    combo.SetItemColor(2, RGB(0, 0, 255));
    combo.SetCurSel(2);
    DropAndPaint(combo);
    EXPECT_TRUE(RowHasColour(1, RGB(255, 0, 0)));
    EXPECT_FALSE(RowHasColour(0, RGB(255, 0, 0)));
    EXPECT_TRUE(RowHasColour(2, RGB(0, 0, 255))) << "a selected row keeps a colour that is not black";
    EXPECT_EQ(At(Row(2).right - 2, Row(2).top + 1), GetSysColor(COLOR_HIGHLIGHT));

    combo.SetItemColor(2, 0);
    DropAndPaint(combo);
    EXPECT_TRUE(RowHasColour(2, GetSysColor(COLOR_HIGHLIGHTTEXT))) << "black gives way to the highlight text";
}

TEST_F(ComboBoxSuperTest, RowRecordsAreMadeOnUseAndInvalidRowsAnswerEmpty) {
    CComboBoxSuper combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | kOwnerDrawnList, CRect(10, 10, 210, 200), &host, 5));
    combo.AddString("a");
    EXPECT_EQ(combo.GetItemData(0), 0u);
    EXPECT_EQ(combo.GetItemText(0, 3), "");
    EXPECT_NE(combo.GetItemData(0), 0u) << "reading a column makes the record";
    combo.SetItemUserData(0, 77);
    EXPECT_EQ(combo.GetItemUserData(0), 77u);
    EXPECT_EQ(combo.GetItemText(0, 0), "a");
    for (int bad : {-1, 1}) {
        EXPECT_EQ(combo.GetItemRecord(bad), nullptr);
        EXPECT_EQ(combo.GetItemText(bad, 1), "");
        EXPECT_EQ(combo.GetItemUserData(bad), 0u);
    }
    combo.DeleteString(0); // the record goes with the row (ASan sees a leak otherwise)
    combo.AddString("b");
    combo.SetItemBold(0, TRUE);
}

TEST_F(ComboBoxSuperTest, PerCentColumnsShareTheRowAfterTheIconCell) {
    CZovComboBoxSuper combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | kOwnerDrawnList, CRect(10, 10, 210, 200), &host, 5));
    combo.AddRow("600000", "浦发银行", "PFYH");
    combo.SetColumnCount(2);
    DropAndPaint(combo);
    // Text from 1 + 17 = 18; the row less the cell and its 17 pixels again, half of it per column.
    const CRect row = Row(0);
    const int available = (row.right - 1) - 18 - 17;
    EXPECT_EQ(SeparatorsOfRow(0), std::vector<int>{18 + 50 * available / 100});
    combo.SetColumnWidth(0, 25);
    DropAndPaint(combo);
    EXPECT_EQ(SeparatorsOfRow(0), std::vector<int>{18 + 25 * available / 100});

    COMBOBOXEXITEM item{};
    char buffer[4];
    item.mask = CBEIF_TEXT;
    item.iItem = 0;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    EXPECT_EQ(combo.GetItem(&item), 1);
    EXPECT_STREQ(buffer, "600") << "cut to the buffer, terminated";
    item.pszText = const_cast<char*>("000001");
    EXPECT_EQ(combo.InsertItem(&item), 1);
    EXPECT_EQ(combo.GetItemText(1, 1), "");
}

TEST_F(ComboBoxSuperTest, FilteringWorksOnTheSnapshotAndRestoreBringsEveryRowBack) {
    CZovComboBoxSuper combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | kOwnerDrawnList, CRect(10, 10, 210, 200), &host, 5));
    combo.FilterItems("6"); // nothing remembered yet: nothing changes
    combo.AddRow("600000 PFYH", "浦发银行", "PFYH");
    combo.AddRow("000001 PAYH", "平安银行", "PAYH");
    combo.AddRow("600036 ZSYH", "招商银行", "ZSYH");
    combo.SnapshotItems();
    combo.FilterItems("600");
    ASSERT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetItemText(1, 0), "600036 ZSYH");
    EXPECT_EQ(combo.GetItemText(1, 1), "招商银行");
    combo.RestoreItems();
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetItemText(1, 2), "PAYH");
}

class ZovComboSearchTest : public ComboBoxSuperTest {
protected:
    void SetUp() override {
        ComboBoxSuperTest::SetUp();
        RegisterDemoMarkets();
    }
    void TearDown() override {
        WaitForSearches();
        FreeAllBourseInfo();
        ComboBoxSuperTest::TearDown();
    }
    // Serves the workers' rows until every search has finished.
    static void WaitForSearches() {
        while (CZovComboBoxSuper::RunningSearchCount() > 0) {
            RunUntilIdle();
            std::this_thread::yield();
        }
        RunUntilIdle();
    }
    void MakeCombo() {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | kOwnerDrawnList, CRect(10, 10, 210, 200), &host, 5));
    }
    std::vector<std::string> Rows(int column) {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i)
            out.emplace_back(combo.GetItemText(i, column));
        return out;
    }
    CZovComboBoxSuper combo;
};

TEST_F(ZovComboSearchTest, APrefixSearchListsCodeAndPinyinWithTheNameBeside) {
    MakeCombo();
    combo.AddRow("old", "", "");
    ASSERT_TRUE(combo.StartSearch("60", 0));
    WaitForSearches();
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"600000 PFYH", "600004 BYJC", "600036 ZSYH"}));
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"浦发银行", "白云机场", "招商银行"}));
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"PFYH", "BYJC", "ZSYH"}));
    EXPECT_EQ(combo.GetItemUserData(0), 0u);

    ASSERT_TRUE(combo.StartSearch("WK", 0));
    WaitForSearches();
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"000002 WKA", "200002 WKB"}));
}

TEST_F(ZovComboSearchTest, TheFullListingGivesEachStockByCodeAndByPinyinAndSkipsCodeZero) {
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    ASSERT_NE(shanghai, nullptr);
    StockUserInfo* first = shanghai->GetStockAt(0);
    std::memset(first->code.code, 0, sizeof first->code.code);
    first->code.code[0] = '0';
    int stocks = 0;
    for (const auto& [market, bourse] : GetBourseRegistry())
        stocks += bourse->GetStockCount();
    MakeCombo();
    ASSERT_TRUE(combo.StartSearch("", 1));
    WaitForSearches();
    ASSERT_EQ(combo.GetCount(), 2 * (stocks - 1)) << "every demo stock has pinyin initials";
    const StockUserInfo* second = shanghai->GetStockAt(1);
    EXPECT_EQ(combo.GetItemText(0, 0), CodeInfoToText(&second->code));
    EXPECT_EQ(combo.GetItemText(0, 2), "AGZS");
    EXPECT_EQ(combo.GetItemText(1, 0), "AGZS");
    EXPECT_EQ(combo.GetItemText(1, 1), "A股指数");
    EXPECT_EQ(combo.GetItemText(1, 2), CodeInfoToText(&second->code));
    EXPECT_EQ(combo.GetItemUserData(0), reinterpret_cast<DWORD_PTR>(second));
    EXPECT_EQ(combo.GetItemUserData(1), reinterpret_cast<DWORD_PTR>(second));
}

TEST_F(ZovComboSearchTest, ASecondSearchStopsTheFirstAndOnlyItsRowsRemain) {
    MakeCombo();
    ASSERT_TRUE(combo.StartSearch("", 1));
    ASSERT_TRUE(combo.StartSearch("60", 0));
    WaitForSearches();
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"600000 PFYH", "600004 BYJC", "600036 ZSYH"}));
}

TEST_F(ZovComboSearchTest, AControlDestroyedMidSearchIsNeverTouchedByItsWorker) {
    auto doomed = std::make_unique<CZovComboBoxSuper>();
    ASSERT_TRUE(doomed->Create(WS_CHILD | WS_VISIBLE | kOwnerDrawnList, CRect(10, 10, 210, 200), &host, 6));
    ASSERT_TRUE(doomed->StartSearch("", 1));
    doomed.reset();
    WaitForSearches();
    EXPECT_EQ(CZovComboBoxSuper::RunningSearchCount(), 0);
}

} // namespace
