#include "lmr/views/st_splitter_wnd.h"

#include "lmr/views/views_test_support.h"

#include "common/config/ini_file.h"
#include "platform/testing/test_environment.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using namespace views_testing;

class PlainPane : public CView {
public:
    void OnDraw(CDC*) override {}
};

// A splitter whose columns and rows the test can read.
class PaneProbeSplitter : public ST_SplitterWnd {
public:
    using ST_SplitterWnd::ST_SplitterWnd;
    int Column(int col) const { return m_pColInfo[col].nCurSize; }
    int IdealColumn(int col) const { return m_pColInfo[col].nIdealSize; }
    int Row(int row) const { return m_pRowInfo[row].nCurSize; }
};

class SplitterPanesTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        profile = platform::testing::InProgramFolder("Quillmere.ini");
        app.m_pszProfileName = strdup(profile.c_str());
    }
    // A splitter of the level with its two panes, sized 800 by 300.
    PaneProbeSplitter* Split(int level, BOOL sideBySide) {
        auto* splitter = splitters.emplace_back(std::make_unique<PaneProbeSplitter>(level, sideBySide)).get();
        EXPECT_TRUE(splitter->CreateStatic(frame, sideBySide ? 1 : 2, sideBySide ? 2 : 1));
        for (int index = 0; index < 2; ++index) {
            int row = 0, col = 0;
            splitter->GetPaneRowCol(index, row, col);
            panes[index] = MakeView<PlainPane>(CRect(0, 0, 10, 10), splitter,
                                               static_cast<UINT>(splitter->IdFromRowCol(row, col)));
        }
        splitter->MoveWindow(0, 0, 800, 300);
        splitter->SetColumnInfo(0, 230, 10);
        splitter->SetRowInfo(0, 120, 10);
        splitter->RecalcLayout();
        return splitter;
    }
    CString Saved(int level) {
        CString entry;
        entry.Format("Panes_%d", level);
        return ReadIniText("SplitterWnd", entry, "", profile.c_str());
    }
    void Store(int level, const char* value) {
        CString entry;
        entry.Format("Panes_%d", level);
        WriteIniString("SplitterWnd", entry, value, profile.c_str());
    }

    CWinApp app{"测试"};
    std::string profile;
    std::vector<std::unique_ptr<PaneProbeSplitter>> splitters;
    CWnd* panes[2] = {};
};

TEST_F(SplitterPanesTest, TheLayoutIsSavedAndRestoredOnAFreshSplitter) {
    PaneProbeSplitter* first = Split(0, TRUE);
    const int w0 = first->Column(0), w1 = first->Column(1);
    ASSERT_EQ(w0, 230);
    first->SaveLayout();
    CString expected;
    expected.Format("-1 %d -1 %d", w0, w1);
    EXPECT_EQ(Saved(0), expected);

    Store(0, "-1 300 -1 499");
    PaneProbeSplitter* fresh = Split(0, TRUE);
    fresh->RestoreLayout();
    EXPECT_EQ(fresh->IdealColumn(0), 300);
    EXPECT_EQ(fresh->Column(0), 300);
    EXPECT_FALSE(fresh->IsPaneHidden(0));
    EXPECT_EQ(fresh->GetPaneSize(1), 499);
}

TEST_F(SplitterPanesTest, ASavedHiddenColumnRestoresHidden) {
    Store(0, "0 230 -1 541");
    PaneProbeSplitter* splitter = Split(0, TRUE);
    splitter->RestoreLayout();
    EXPECT_TRUE(splitter->IsPaneHidden(0));
    EXPECT_EQ(splitter->GetColumnCount(), 1);
    EXPECT_FALSE(panes[0]->IsWindowVisible());
    EXPECT_EQ(splitter->GetDlgItem(splitter->IdFromRowCol(0, 0)), panes[1])
        << "the other pane moves into place";
}

TEST_F(SplitterPanesTest, AProfileValueWithoutFourNumbersIsIgnored) {
    for (const char* value : {"1 2 3", "0 230 -1 541 7", "x 1 2 3", "0,230,-1,541"}) {
        Store(0, value);
        PaneProbeSplitter* splitter = Split(0, TRUE);
        splitter->RestoreLayout();
        EXPECT_FALSE(splitter->IsPaneHidden(0)) << value;
        EXPECT_EQ(splitter->Column(0), 230) << value;
        EXPECT_EQ(splitter->GetColumnCount(), 2) << value;
    }
}

TEST_F(SplitterPanesTest, HidingAndShowingKeepThePaneSizes) {
    PaneProbeSplitter* splitter = Split(0, TRUE);
    const int w0 = splitter->Column(0), w1 = splitter->Column(1);
    splitter->TogglePane(0);
    EXPECT_TRUE(splitter->IsPaneHidden(0));
    EXPECT_EQ(splitter->GetColumnCount(), 1);
    EXPECT_EQ(splitter->GetDlgItem(splitter->IdFromRowCol(0, 0)), panes[1]);
    splitter->TogglePane(1);
    EXPECT_TRUE(splitter->IsPaneHidden(0)) << "only the hidden pane shows again";
    splitter->TogglePane(0);
    EXPECT_FALSE(splitter->IsPaneHidden(0));
    EXPECT_EQ(splitter->GetColumnCount(), 2);
    EXPECT_EQ(splitter->GetDlgItem(splitter->IdFromRowCol(0, 0)), panes[0]);
    EXPECT_EQ(splitter->GetDlgItem(splitter->IdFromRowCol(0, 1)), panes[1]);
    EXPECT_TRUE(panes[0]->IsWindowVisible());
    EXPECT_EQ(splitter->Column(0), w0);
    EXPECT_EQ(splitter->Column(1), w1);
}

TEST_F(SplitterPanesTest, MaximisingAPaneTwiceShowsBothAgain) {
    for (BOOL sideBySide : {TRUE, FALSE}) {
        PaneProbeSplitter* splitter = Split(1, sideBySide);
        splitter->ToggleMaximizePane(panes[1]);
        EXPECT_TRUE(splitter->IsPaneHidden(0)) << sideBySide;
        EXPECT_FALSE(panes[0]->IsWindowVisible());
        EXPECT_TRUE(panes[1]->IsWindowVisible());
        splitter->ToggleMaximizePane(panes[1]);
        EXPECT_FALSE(splitter->IsPaneHidden(0));
        EXPECT_TRUE(panes[0]->IsWindowVisible());
        EXPECT_EQ(splitter->GetRowCount() * splitter->GetColumnCount(), 2);
    }
}

} // namespace
