/*
 * Checks that a preview window carries a table of exactly its client size, opened on the expected
 * report, and that a window that cannot be created gets no table. The fixture keeps the previews
 * it makes and destroys their windows before the frame they sit in is torn down.
 */
#include "lmr/grid/preview_table.h"

#include "lmr/grid/table_host_test_support.h"

namespace {

class PreviewTableTest : public TableHostTest {
protected:
    void TearDown() override {
        for (auto& preview : previews)
            if (::IsWindow(preview->m_hWnd))
                preview->DestroyWindow();
        previews.clear();
        TableHostTest::TearDown();
    }
    CPreviewTable* MakePreview(const CRect& rect) {
        // Held by pointer, so the address returned stays valid when a later preview makes the
        // vector grow.
        previews.push_back(std::make_unique<CPreviewTable>());
        CPreviewTable* preview = previews.back().get();
        EXPECT_TRUE(preview->Create(rect, frame, 102, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP));
        platform::testing::RunUntilIdle();
        return preview;
    }
    std::vector<std::unique_ptr<CPreviewTable>> previews;
};

TEST_F(PreviewTableTest, EachPreviewHostsTheQuoteReportAtItsClientSize) {
    RegisterSmallReport();
    // The first preview is still alive when the second is made, so the second constructor meets a
    // class that is already registered and must not throw.
    for (const CRect& rect : {CRect(0, 0, 400, 250), CRect(10, 10, 310, 210)}) {
        CPreviewTable* preview = MakePreview(rect);
        ASSERT_NE(preview->m_hWnd, nullptr);
        char className[64] = {};
        ::GetClassName(preview->m_hWnd, className, sizeof className);
        EXPECT_STREQ(CPreviewTable::kClassName, className);
        CString title;
        preview->GetWindowText(title);
        EXPECT_STREQ("预览表格", static_cast<LPCSTR>(title));

        CTableBaseWnd* table = preview->GetTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(::GetDlgCtrlID(table->m_hWnd), 101);
        EXPECT_EQ(table->GetParent(), preview);
        CRect client, tableRect;
        preview->GetClientRect(&client);
        table->GetWindowRect(&tableRect);
        // GetWindowRect gives screen coordinates; they are converted so that they compare with the
        // client rectangle. The border makes that rectangle smaller than the size asked for, which
        // is why rect itself is not the expected value.
        preview->ScreenToClient(&tableRect);
        EXPECT_EQ(tableRect, client);
        const StockLinkParam* link = table->GetGridTableParam();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->type, 130);
        EXPECT_EQ(link->flags, 0x8100);
    }
    // The second preview found the class the first registered.
    WNDCLASS wc{};
    EXPECT_TRUE(::GetClassInfo(nullptr, CPreviewTable::kClassName, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
}

TEST_F(PreviewTableTest, AWindowThatCannotBeMadeGetsNoTable) {
    CPreviewTable preview;
    // A WS_CHILD window needs a parent, so creation fails and Create returns before it reaches
    // CreateTable.
    EXPECT_FALSE(preview.Create(CRect(0, 0, 100, 100), nullptr, 102, WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(preview.GetTable(), nullptr);
}

} // namespace
