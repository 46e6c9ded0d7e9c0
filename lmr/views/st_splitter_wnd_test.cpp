#include "lmr/views/st_splitter_wnd.h"

#include "lmr/views/views_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace views_testing;

class BlankPane : public CView {
public:
    void OnDraw(CDC*) override {}
};

class ColumnsStSplitter : public ST_SplitterWnd {
public:
    using ST_SplitterWnd::ST_SplitterWnd;
    int Column(int col) const { return m_pColInfo[col].nCurSize; }
    int Row(int row) const { return m_pRowInfo[row].nCurSize; }
};

class SplitterStylesTest : public PageFrameTest {
protected:
    ColumnsStSplitter* Split(int rows, int cols, int style, CSize size) {
        splitter = std::make_unique<ColumnsStSplitter>(0, rows == 1);
        EXPECT_TRUE(splitter->CreateStatic(frame, rows, cols));
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                MakeView<BlankPane>(CRect(0, 0, 10, 10), splitter.get(),
                                    static_cast<UINT>(splitter->IdFromRowCol(row, col)));
        splitter->SetSplitStyle(style, nullptr, 0);
        splitter->MoveWindow(0, 0, size.cx, size.cy);
        return splitter.get();
    }
    std::unique_ptr<ColumnsStSplitter> splitter;
};

TEST_F(SplitterStylesTest, ThePageStyleKeepsItsSideColumnsAndItsBottomRow) {
    ColumnsStSplitter* three = Split(1, 3, ST_SplitterWnd::kStylePageColumns, CSize(1200, 400));
    three->SetColumnInfo(0, 250, 0);
    three->SetColumnInfo(1, 300, 0);
    three->SetColumnInfo(2, 255, 0);
    three->RecalcLayout();
    EXPECT_EQ(three->Column(0), 250);
    EXPECT_EQ(three->Column(1), 695);
    EXPECT_EQ(three->Column(2), 255);
    splitter->DestroyWindow();

    ColumnsStSplitter* rows = Split(2, 1, ST_SplitterWnd::kStylePageColumns, CSize(600, 700));
    rows->SetRowInfo(0, 100, 0);
    rows->RecalcLayout();
    EXPECT_EQ(rows->Row(0), 700 - 200);
    EXPECT_EQ(rows->Row(1), 200);
    splitter->DestroyWindow();
}

TEST_F(SplitterStylesTest, TheFixedStyleKeepsItsFirstColumnWhateverTheWidth) {
    ColumnsStSplitter* two = Split(1, 2, ST_SplitterWnd::kStyleFixedFirstColumn, CSize(900, 300));
    two->SetColumnInfo(0, 180, 0);
    for (int width : {900, 500, 1300}) {
        two->MoveWindow(0, 0, width, 300);
        two->RecalcLayout();
        EXPECT_EQ(two->Column(0), 180) << width;
        EXPECT_EQ(two->Column(0) + two->Column(1), width) << width;
    }
    splitter->DestroyWindow();
}

} // namespace
