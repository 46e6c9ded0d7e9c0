#include "common/controls/gfx_in_edit.h"
#include "common/controls/gfx_list_test_support.h"
#include "platform/controls/rich_edit.h"
#include "platform/gdi/gdi_objects.h"

namespace {

using platform::testing::RunUntilIdle;

class GfxListEditTest : public GfxListTest {
protected:
    void SetUp() override {
        GfxListTest::SetUp();
        Fill({{"1", "10", "a"}, {"2", "20", "b"}, {"3", "30", "c"}});
        list.SetFocus();
        owner.m_heard.clear();
    }
    CWnd* Editor() { return list.GetDlgItem(kGfxEditorId); }
    // Where the open editor stands, as (item, position) of the cell under its centre.
    std::pair<int, int> EditorCell() {
        CRect r;
        Editor()->GetWindowRect(&r);
        list.ScreenToClient(&r);
        LVHITTESTINFO hit{};
        hit.pt = r.CenterPoint();
        const int row = list.SubItemHitTest(&hit);
        return {row, hit.iSubItem};
    }
    std::vector<CGfxListOwner::Heard> Commits() {
        std::vector<CGfxListOwner::Heard> commits;
        for (const auto& h : owner.m_heard)
            if (h.kind == kGfxCellCommitted)
                commits.push_back(h);
        return commits;
    }
};

TEST_F(GfxListEditTest, TheFirstClickFocusesTheRowAndTheNextOpensTheEditorOfAnEditableCell) {
    platform::testing::Click(list.m_hWnd, Cell(1, 1).CenterPoint());
    EXPECT_EQ(Editor(), nullptr) << "the first click selects and focuses";
    platform::testing::Click(list.m_hWnd, Cell(1, 2).CenterPoint() + CPoint(0, 0));
    EXPECT_EQ(Editor(), nullptr) << "the currency column is not editable";
    platform::testing::Click(list.m_hWnd, Cell(1, 1).CenterPoint() + CPoint(9, 0));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(EditorCell(), std::make_pair(1, 1));
}

TEST_F(GfxListEditTest, TypingAndTabCommitTheTextAndOpenTheNextEditableCell) {
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_NE(list.EditCell(0, 1, false), nullptr);
    platform::testing::TypeText("42");
    platform::testing::PressKey(VK_TAB);
    RunUntilIdle();
    const auto commits = Commits();
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].item, 0);
    EXPECT_EQ(commits[0].columnId, kNumberId);
    EXPECT_EQ(commits[0].text, "42");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(EditorCell(), std::make_pair(0, 3)) << "the currency column is passed over";
    EXPECT_EQ(list.m_focusColumn, 3);
    platform::testing::PressKey(VK_TAB);
    EXPECT_EQ(EditorCell(), std::make_pair(1, 1)) << "past the last column, the next row";
    EXPECT_TRUE(Commits().size() == 1u) << "an unchanged text sends nothing";
}

TEST_F(GfxListEditTest, TabInTheLastEditableCellOpensNothingNew) {
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_NE(list.EditCell(2, 3, false), nullptr);
    platform::testing::PressKey(VK_TAB);
    EXPECT_EQ(Editor(), nullptr);
}

TEST_F(GfxListEditTest, EscapeSendsNothingAndEnterWithoutAChangeNeither) {
    for (UINT key : {VK_ESCAPE, VK_RETURN}) {
        ASSERT_NE(list.EditCell(0, 3, false), nullptr);
        if (key == VK_ESCAPE)
            platform::testing::TypeText("x");
        platform::testing::PressKey(key);
        EXPECT_EQ(Editor(), nullptr);
    }
    EXPECT_TRUE(Commits().empty());
}

TEST_F(GfxListEditTest, AnAnsweredCommitIsWrittenAndAnUnansweredOneLeavesACallbackCell) {
    int answered = 0;
    list.SetNotifyHandler([&](LXHDREX* record) -> LRESULT {
        if (record->iNotifyCode != kGfxCellCommitted || record->iItem != 0)
            return 0;
        ++answered;
        record->csText = "改过";
        return 1;
    });
    for (int item : {0, 1}) {
        ASSERT_NE(list.EditCell(item, 3, false), nullptr);
        platform::testing::TypeText("新");
        platform::testing::PressKey(VK_RETURN);
    }
    EXPECT_EQ(answered, 1);
    EXPECT_STREQ(list.GetItemText(0, kTextId), "改过");
    EXPECT_STREQ(list.GetItemText(1, kTextId), "") << "the owner supplies callback texts, and says nothing";
}

TEST_F(GfxListEditTest, WithEditAllSelectedEverySelectedRowGetsTheText) {
    list.ModifyGfxStyle(0, GLS_EDITALLSELECTED);
    for (int item = 0; item < 3; ++item)
        list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
    list.m_focusColumn = 3;
    MSG enter{list.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(list.PreTranslateMessage(&enter)) << "Enter opens the focus cell's editor";
    ASSERT_NE(Editor(), nullptr);
    platform::testing::TypeText("z");
    platform::testing::PressKey(VK_RETURN);
    const auto commits = Commits();
    ASSERT_EQ(commits.size(), 3u);
    for (int item = 0; item < 3; ++item) {
        EXPECT_EQ(commits[static_cast<size_t>(item)].item, item);
        EXPECT_EQ(commits[static_cast<size_t>(item)].text, "z");
    }
}

TEST_F(GfxListEditTest, LeftAndRightMoveTheFocusCellWithinTheRow) {
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.m_focusColumn = 1;
    const struct {
        UINT key;
        int column;
    } presses[] = {{VK_LEFT, 0}, {VK_LEFT, 0}, {VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 3}, {VK_RIGHT, 3}};
    for (const auto& p : presses) {
        platform::testing::PressKey(p.key);
        EXPECT_EQ(list.m_focusColumn, p.column);
    }
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
}

TEST_F(GfxListEditTest, NavigationCodesMoveTheFocusCellAndTheFocusedRow) {
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.m_focusColumn = 1;
    int cell[2] = {1, 1};
    struct Step {
        int code;
        int focusedRow, focusColumn;
    };
    const Step steps[] = {{5, 2, 1}, {5, 2, 1}, {4, 1, 1}, {3, 1, 2}, {3, 1, 3}, {3, 1, 3}, {2, 1, 2}};
    for (const Step& s : steps) {
        list.SendMessage(kGfxNextCellMessage, static_cast<WPARAM>(s.code), reinterpret_cast<LPARAM>(cell));
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), s.focusedRow) << s.code;
        EXPECT_EQ(list.m_focusColumn, s.focusColumn) << s.code;
    }
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.EditSubItem(0, 0, false), nullptr) << "the placeholder is too narrow for an editor";
}

TEST_F(GfxListEditTest, WithCellInformationTheOwnerGivesTheEditorItsFontAndTextColour) {
    list.ModifyGfxStyle(0, GLS_CELLINFO);
    owner.m_displayFlags = kGfxAnswerBold | kGfxAnswerTextColor;
    owner.m_displayColor = RGB(200, 0, 0);
    auto* editor = static_cast<CRichEditCtrl*>(list.EditCell(0, 3, false));
    ASSERT_NE(editor, nullptr);
    LOGFONT font{};
    ::GetObject(reinterpret_cast<HFONT>(editor->SendMessage(WM_GETFONT)), sizeof font, &font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    CHARFORMAT format{};
    format.cbSize = sizeof format;
    editor->GetSelectionCharFormat(format);
    EXPECT_EQ(format.crTextColor, RGB(200, 0, 0));
    platform::testing::PressKey(VK_ESCAPE);
}

TEST_F(GfxListEditTest, ColumnsAreScrolledIntoViewAndHitOnTheirWholeSpan) {
    list.SetColumnWidth(3, 600);
    RunUntilIdle();
    EXPECT_FALSE(list.EnsureColumnVisible(0)) << "the placeholder is too narrow to show";
    EXPECT_FALSE(list.EnsureColumnVisible(4));
    EXPECT_EQ(list.GetScrollPos(SB_HORZ), 0);
    ASSERT_TRUE(list.EnsureColumnVisible(3));
    CRect client;
    list.GetClientRect(&client);
    const int right = list.GetColumnWidth(0) + list.GetColumnWidth(1) + list.GetColumnWidth(2) + 600;
    EXPECT_EQ(list.GetScrollPos(SB_HORZ), right - client.Width());
    ASSERT_TRUE(list.EnsureColumnVisible(1));
    EXPECT_EQ(list.GetScrollPos(SB_HORZ), list.GetColumnWidth(0)) << "the column's left edge comes in";
    list.Scroll(CSize(-list.GetScrollPos(SB_HORZ), 0));
    CRect row;
    list.GetItemRect(1, &row, LVIR_BOUNDS);
    int column = -1;
    const int edge = list.GetColumnWidth(0) + list.GetColumnWidth(1);
    EXPECT_EQ(list.HitTestEx(CPoint(edge, row.CenterPoint().y), &column), 1);
    EXPECT_EQ(column, 1) << "both ends of a column's span belong to it";
    EXPECT_EQ(list.HitTestEx(CPoint(edge + 1, row.CenterPoint().y), &column), 1);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(list.HitTestEx(CPoint(10, client.bottom - 2), &column), -1) << "below the rows";
}

// Counts the double-click notifications that come as if from the list.
class DoubleClickCatcher : public CWnd {
public:
    int heard = 0;
    HWND from = nullptr;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(NM_DBLCLK)) {
            ++heard;
            from = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
            return TRUE;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

TEST_F(GfxListEditTest, ADoubleClickInTheEditorIsToldAsTheListsOwn) {
    DoubleClickCatcher catcher;
    ASSERT_TRUE(catcher.CreateEx(0, nullptr, "catcher", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    list.SetNotifyTarget(&catcher);
    ASSERT_NE(list.EditCell(0, 3, false), nullptr);
    platform::testing::DoubleClick(Editor()->m_hWnd, {4, 4});
    EXPECT_EQ(catcher.heard, 1);
    EXPECT_EQ(catcher.from, list.m_hWnd);
    list.SetNotifyTarget(nullptr);
    platform::testing::PressKey(VK_ESCAPE);
    catcher.DestroyWindow();
}

} // namespace
