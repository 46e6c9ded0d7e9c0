#include "common/controls/gfx_in_combo.h"
#include "common/controls/gfx_in_edit.h"
#include "common/controls/gfx_list_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

// A list whose second column offers fixed choices and whose third offers choices beside an edit
// field, with an owner that names the choices.
class GfxInComboTest : public GfxListTest {
protected:
    static constexpr int kFixedId = 2, kFreeId = 3;

    void SetUp() override {
        GfxListTest::SetUp();
        list.DestroyWindow();
        ASSERT_TRUE(
            choices.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS,
                           CRect(0, 0, 400, 240), &owner, 8));
        CPtrArray columns;
        columns.Add(new ColParam{"数量", 1, 60, kGfxColNumber | kGfxColEdit});
        columns.Add(new ColParam{"选择", 0, 100, kGfxColDropList});
        columns.Add(new ColParam{"输入", 0, 100, kGfxColDropDown});
        choices.InitColumns(columns, "", TRUE);
        for (int i = 0; i < 3; ++i) {
            const int item = choices.InsertItemEx(i, static_cast<DWORD>(100 + i));
            choices.SetCellText(item, 1, "1");
            choices.SetCellText(item, kFixedId, "Alpha");
            choices.SetCellText(item, kFreeId, "");
        }
        choices.SetNotifyHandler([this](LXHDREX* record) -> LRESULT {
            if (record->iNotifyCode == kGfxCellCommitted) {
                commits.emplace_back(record->csText);
                return 1;
            }
            if (record->iNotifyCode != kGfxCellChoices || offered.empty())
                return 0;
            for (const char* item : offered)
                record->pStringList->Add(item);
            return 1;
        });
        RunUntilIdle();
        choices.SetFocus();
    }
    void TearDown() override {
        choices.DestroyWindow();
        GfxListTest::TearDown();
    }
    CGfxInCombo* Open(int item, int column) {
        choices.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        auto* combo = static_cast<CGfxInCombo*>(choices.EditCell(item, column, false));
        RunUntilIdle();
        return combo;
    }
    CWnd* Editor() { return choices.GetDlgItem(kGfxEditorId); }
    std::string Shown(CGfxInCombo* combo) { return std::string(combo->TextPartText()); }

    CGfxListCtrl choices;
    std::vector<const char*> offered = {"Beta", "Alpha", "Bravo"};
    std::vector<std::string> commits;
};

TEST_F(GfxInComboTest, WithoutTheOwnersChoicesNoEditorOpens) {
    offered.clear();
    EXPECT_EQ(Open(0, 2), nullptr);
    EXPECT_EQ(Editor(), nullptr);
}

TEST_F(GfxInComboTest, AReadOnlyComboFindsALetterFromTheCurrentChoiceOnAndEnterCommitsIt) {
    CGfxInCombo* combo = Open(0, 2);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->CurrentPosition(), 1) << "the cell's text is the current choice";
    platform::testing::PressKey('B');
    EXPECT_EQ(Shown(combo), "Bravo");
    EXPECT_EQ(combo->CurrentPosition(), 2);
    platform::testing::PressKey('B');
    EXPECT_EQ(Shown(combo), "Bravo") << "the search starts at the current choice itself";
    platform::testing::PressKey(VK_DOWN);
    EXPECT_EQ(combo->CurrentPosition(), 2) << "nothing past the last choice";
    platform::testing::PressKey(VK_UP);
    EXPECT_EQ(Shown(combo), "Alpha");
    platform::testing::PressKey(VK_UP);
    platform::testing::PressKey(VK_RETURN);
    RunUntilIdle();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(commits, std::vector<std::string>{"Beta"});
    EXPECT_STREQ(choices.GetItemText(0, kFixedId), "Beta");
}

TEST_F(GfxInComboTest, AnEditableComboCompletesTheTypedTextWhateverTheCase) {
    offered = {"Abc", "abd"};
    CGfxInCombo* combo = Open(0, 3);
    ASSERT_NE(combo, nullptr);
    platform::testing::TypeText("ab");
    EXPECT_EQ(Shown(combo), "Abc");
    long start = 0, end = 0;
    static_cast<CRichEditCtrl&>(combo->TextPart()).GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 3);
}

TEST_F(GfxInComboTest, ParenthesisAndAmpersandAreTypedNotTakenForArrows) {
    offered = {"x", "y"};
    CGfxInCombo* combo = Open(0, 3);
    ASSERT_NE(combo, nullptr);
    platform::testing::TypeText("(&");
    EXPECT_EQ(Shown(combo), "(&");
    EXPECT_EQ(combo->CurrentPosition(), -1);
    platform::testing::PressKey(VK_TAB);
    RunUntilIdle();
    EXPECT_EQ(commits, std::vector<std::string>{"(&"});
}

TEST_F(GfxInComboTest, EscapeAfterAChangeAndEnterWithoutOneCommitNothing) {
    offered = {"x", "y"};
    ASSERT_NE(Open(0, 3), nullptr);
    platform::testing::TypeText("q");
    platform::testing::PressKey(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_EQ(Editor(), nullptr);
    ASSERT_NE(Open(1, 2), nullptr);
    platform::testing::PressKey(VK_RETURN);
    RunUntilIdle();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(commits.empty());
    EXPECT_STREQ(choices.GetItemText(0, kFreeId), "");
}

TEST_F(GfxInComboTest, TheButtonDropsTheSortedChoicesAtMostAHundredPixelsHighAndAClickChooses) {
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i)
        many.push_back("c" + std::to_string(100 - i));
    offered.clear();
    for (const std::string& text : many)
        offered.push_back(text.c_str());
    CGfxInCombo* combo = Open(0, 2);
    ASSERT_NE(combo, nullptr);
    CRect client;
    combo->GetClientRect(&client);
    platform::testing::Click(combo->m_hWnd, CPoint(client.right - 3, client.Height() / 2));
    ASSERT_TRUE(combo->IsDropped());
    CRect drop;
    combo->DroppedList().GetWindowRect(&drop);
    EXPECT_EQ(drop.Height(), CGfxInCombo::kLongestDrop);
    CString first;
    combo->DroppedList().GetText(0, first);
    EXPECT_STREQ(first, "c100") << "sorted";
    CRect row;
    combo->DroppedList().GetItemRect(1, &row);
    platform::testing::Click(combo->DroppedList().m_hWnd, row.CenterPoint());
    RunUntilIdle();
    EXPECT_FALSE(combo->IsDropped());
    EXPECT_EQ(Shown(combo), "c81");
    EXPECT_EQ(combo->CurrentPosition(), 1) << "the row of the sorted list";
}

TEST_F(GfxInComboTest, AComboWithoutChoicesToDropOnlyRepaintsItsButton) {
    auto* open = new CGfxInCombo(0, 1, "a", nullptr, false, false);
    ASSERT_TRUE(open->CreateOver(CRect(60, 20, 160, 36), &choices, nullptr));
    platform::testing::Click(open->m_hWnd, CPoint(95, 8));
    EXPECT_FALSE(open->IsDropped());
    EXPECT_EQ(open->CurrentPosition(), -1);
    open->DestroyWindow();
}

} // namespace
