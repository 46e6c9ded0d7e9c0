/*
 * Runs the tab dialog modally against tab files written for each test and compares the rows, the
 * codes and the stored sections. The steps are registered with answers.Act before DoModal and run
 * while the dialog is open, collecting results in locals that are checked after it closes. Presses
 * are sent as command notifications, so they pass through the dialog's OnCommand as a user's
 * clicks do.
 */
#include "lmr/account/wep_tab_manage_set.h"

#include "lmr/account/report_tab_dialogs_test_support.h"
#include "lmr/account/wep_tab_property_set.h"

#include <initializer_list>

namespace {

using platform::ModalKind;

// Supplies a system tab file with three styles and helpers that pick tree items by caption and
// press buttons by identifier.
class TabManageTest : public ReportTabDialogTest {
protected:
    void SetUp() override {
        ReportTabDialogTest::SetUp();
        // This section must not appear as a style, so the expected style rows start with section
        // "1000".
        WriteTabs(ReportTabIniPath(), "股票风格", {{"x", "82;8100;1101"}});
        // The three entries cover a plain tab, a caption replaced by its kind's name, and a code
        // with too few pieces, which is not listed. Opened, the style shows 上证指数 and 深证A股.
        WriteTabs(
            ReportTabIniPath(), "1000",
            {{"上证指数", "82;8100;1100;上证指数"}, {"深圳市场名", "82;8100;1201;;"}, {"坏", "82;;8100"}});
        WriteTabs(ReportTabIniPath(), "2000", {{"港股主板", "82;8100;2101"}});
        WriteTabs(ReportTabIniPath(), "5000", {{"道琼斯", "82;8100;5110"}});
    }
    void TearDown() override { ReportTabDialogTest::TearDown(); }
    // Selects the tree item at the path of captions, as a click on it does.
    void Select(CWepTabManageSet& dialog, std::initializer_list<const char*> path) {
        CTreeCtrl& tree = dialog.Tree();
        HTREEITEM item = tree.GetRootItem();
        HTREEITEM found = nullptr;
        // Each caption is searched among the siblings of one level, then the search moves to the
        // first child of the match. A missing caption ends the helper through ASSERT before
        // anything is selected, and the step that called it carries on.
        for (const char* caption : path) {
            while (item != nullptr && tree.GetItemText(item) != caption)
                item = tree.GetNextSiblingItem(item);
            ASSERT_NE(nullptr, item) << caption;
            found = item;
            item = tree.GetChildItem(item);
        }
        tree.SelectItem(found);
    }
    void Press(CWepTabManageSet& dialog, UINT id) { Notify(dialog, id, BN_CLICKED); }
    std::string CodeOfRow(CWepTabManageSet& dialog, int row) { return std::string(dialog.TabCode(row)); }
};

// The list starts with two rows. Adding 全部, 直盘, 自选商品 and 有色金属 makes six, while 上证 and the two
// class roots add none. Moving row 2 up puts 全部 at row 1, and the double click then takes out row
// 4, which is 自选商品.
TEST_F(TabManageTest, AStylesTabsAreListedEditedAndWrittenToTheUsersFile) {
    CWepTabManageSet dialog(nullptr);
    dialog.m_currentStyle = "沪深股票";
    std::vector<std::string> styles, opened, edited;
    int selectedAfterPrefix = -1;
    int foreignRoot = 0;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            styles = Rows(dialog.StyleBox());
            opened = Rows(dialog.TabList());
            Select(dialog, {"全部"});
            Press(dialog, CWepTabManageSet::kAdd);
            // A tab whose caption begins with the item's is only selected.
            Select(dialog, {"股票", "上证"});
            Press(dialog, CWepTabManageSet::kAdd);
            // Read at once, because the next add moves the selection to its own new row.
            selectedAfterPrefix = dialog.TabList().GetCurSel();
            Select(dialog, {"外汇", "直盘"});
            Press(dialog, CWepTabManageSet::kAdd);
            Select(dialog, {"自选商品"});
            Press(dialog, CWepTabManageSet::kAdd);
            Select(dialog, {"系统板块", "行业板块", "有色金属"});
            Press(dialog, CWepTabManageSet::kAdd);
            // The market classes' roots never become tabs.
            Select(dialog, {"股票"});
            Press(dialog, CWepTabManageSet::kAdd);
            Select(dialog, {"外汇"});
            // The item data is read the way the dialog reads it, through DWORD to int, so that the
            // stored 0x8000 class shows up as -32768.
            foreignRoot = static_cast<int>(
                static_cast<DWORD>(dialog.Tree().GetItemData(dialog.Tree().GetSelectedItem())));
            Press(dialog, CWepTabManageSet::kAdd);
            // "全部" one up, "自选商品" out.
            dialog.TabList().SetCurSel(2);
            Press(dialog, CWepTabManageSet::kMoveUp);
            dialog.TabList().SetCurSel(4);
            Notify(dialog, CWepTabManageSet::kTabList, LBN_DBLCLK);
            edited = Rows(dialog.TabList());
            Press(dialog, IDOK);
        },
        IDCANCEL, CWepTabManageSet::kTemplateId);
    // DoModal returns IDOK because the steps press OK themselves, although Act was given IDCANCEL.
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<std::string>{"沪深股票", "香港股市", "国际指数"}), styles);
    EXPECT_EQ((std::vector<std::string>{"上证指数", "深证A股"}), opened);
    EXPECT_EQ(0, selectedAfterPrefix);
    EXPECT_EQ(-32768, foreignRoot) << "the class word 0x8000 extended with its sign";
    EXPECT_EQ((std::vector<std::string>{"上证指数", "全部", "深证A股", "直盘", "有色金属"}), edited);
    // 深证A股 is saved under the name shown, not under the placeholder caption of the system's file,
    // and its code is unchanged.
    EXPECT_EQ((std::vector<std::string>{"上证指数=82;8100;1100;上证指数", "全部=82;8100;1101;股票;1",
                                        "深证A股=82;8100;1201;;", "直盘=82;8100;8100;股票",
                                        "有色金属=82;200;1101;有色金属"}),
              SectionLines(ReportTabUsrIniPath(), "1000"));
    // All three lines remain, including the one the dialog did not list.
    EXPECT_EQ(3u, SectionLines(ReportTabIniPath(), "1000").size()) << "the system's file stays";
}

// Adds the same three items under different styles. The name and menu pieces follow the style,
// while 直盘 keeps its own market word 8100 throughout.
TEST_F(TabManageTest, TheCodesOfAddedTabsFollowTheStylesMarketClass) {
    struct Case {
        const char* style;
        const char* whole;
        const char* systemBlocks;
        const char* kind;
    };
    const Case cases[] = {
        {"沪深股票", "82;8100;1101;股票;1", "82;200;1101;股票;20", "82;8100;8100;股票"},
        {"香港股市", "82;8100;2300;港股;2", "82;200;2300;港股;20", "82;8100;8100;港股"},
        // A name with none of the class names has no class.
        {"国际指数", "82;8100;1101;", "82;200;1101;;20", "82;8100;8100;"},
    };
    for (const Case& c : cases) {
        CWepTabManageSet dialog(nullptr);
        dialog.m_currentStyle = c.style;
        std::vector<std::string> codes;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND) {
                // The list is cleared first, so that no existing caption beginning like an added
                // item turns the add into a mere selection.
                Press(dialog, CWepTabManageSet::kRemoveAll);
                for (auto path : {std::initializer_list<const char*>{"全部"},
                                  {"所有板块", "系统板块"},
                                  {"外汇", "直盘"}}) {
                    Select(dialog, path);
                    Press(dialog, CWepTabManageSet::kAdd);
                    // An add selects its new row, so the current selection gives the code just
                    // built.
                    codes.push_back(CodeOfRow(dialog, dialog.TabList().GetCurSel()));
                }
                Press(dialog, IDCANCEL);
            },
            IDCANCEL, CWepTabManageSet::kTemplateId);
        dialog.DoModal();
        EXPECT_EQ((std::vector<std::string>{c.whole, c.systemBlocks, c.kind}), codes) << c.style;
    }
    EXPECT_TRUE(SectionLines(ReportTabUsrIniPath(), "1000").empty()) << "cancel writes nothing";
}

// Of the three lines only the first can be listed: the second has no "=", and the code of the
// third has two pieces. After OK the caller's list is rebuilt from the rows, so it holds the
// listed line and the added tab, and the other two are gone.
TEST_F(TabManageTest, ListModeEditsTheCallersLinesOnly) {
    CWepTabManageSet dialog(nullptr);
    dialog.m_mode = CWepTabManageSet::kListMode;
    dialog.m_tabList.Add("甲=82;8100;1101");
    dialog.m_tabList.Add("无等号");
    dialog.m_tabList.Add("乙=82;200");
    std::vector<std::string> opened;
    BOOL styleBoxShown = TRUE;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            opened = Rows(dialog.TabList());
            styleBoxShown = dialog.StyleBox().IsWindowVisible();
            Select(dialog, {"全部", "自选商品"});
            Press(dialog, CWepTabManageSet::kAdd);
            Press(dialog, IDOK);
        },
        IDCANCEL, CWepTabManageSet::kTemplateId);
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<std::string>{"甲"}), opened);
    EXPECT_FALSE(styleBoxShown);
    ASSERT_EQ(2, dialog.m_tabList.GetSize());
    EXPECT_EQ("甲=82;8100;1101", std::string(dialog.m_tabList[0]));
    // This code does not depend on a style, which suits list mode, where m_currentStyle is empty.
    EXPECT_EQ("自选商品=82;300;;40", std::string(dialog.m_tabList[1]));
    EXPECT_TRUE(SectionLines(ReportTabUsrIniPath(), "1000").empty());
}

// First the user's tabs are opened, replaced by the system's and stored, then a new style is made.
// Both parts share the user's file, and the second relies on the sections "1000" and "2000" being
// there.
TEST_F(TabManageTest, RestoreTakesTheSystemTabsAndANewStyleStartsEmptyWithASectionOfItsOwn) {
    WriteTabs(ReportTabUsrIniPath(), "1000", {{"我的", "82;200;1101;我的"}});
    WriteTabs(ReportTabUsrIniPath(), "2000", {{"港股", "82;8100;2101"}});
    const ServiceHandle tabStyleNameAsker = TabStyleNameAsker.Fill([](CWnd*, CString& name) {
        name = "我的风格";
        return true;
    });
    {
        CWepTabManageSet dialog(nullptr);
        dialog.m_currentStyle = "沪深股票";
        std::vector<std::string> opened, restored;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND) {
                opened = Rows(dialog.TabList());
                // Restoring alters only the list; the OK pressed afterwards replaces the user's 我的
                // entry.
                Press(dialog, CWepTabManageSet::kRestore);
                restored = Rows(dialog.TabList());
                Press(dialog, IDOK);
            },
            IDCANCEL, CWepTabManageSet::kTemplateId);
        ASSERT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ((std::vector<std::string>{"我的"}), opened);
        EXPECT_EQ((std::vector<std::string>{"上证指数", "深证A股"}), restored);
        EXPECT_EQ((std::vector<std::string>{"上证指数=82;8100;1100;上证指数", "深证A股=82;8100;1201;;"}),
                  SectionLines(ReportTabUsrIniPath(), "1000"));
    }
    CWepTabManageSet dialog(nullptr);
    dialog.m_currentStyle = "香港股市";
    std::vector<std::string> styles, listed;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            // 香港股市 is in the user's file, so the box holds that file's two styles and not the
            // system's 国际指数; the new name is appended as the third.
            Press(dialog, CWepTabManageSet::kNewStyle);
            styles = Rows(dialog.StyleBox());
            listed = Rows(dialog.TabList());
            Press(dialog, IDOK);
        },
        IDCANCEL, CWepTabManageSet::kTemplateId);
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<std::string>{"沪深股票", "香港股市", "我的风格"}), styles);
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ("我的风格", std::string(dialog.m_currentStyle));
    CStringArray sections;
    // The new style has no tabs, yet its section must exist, or the style would be missing from
    // the box next time.
    ReadIniKeyNames(nullptr, sections, ReportTabUsrIniPath());
    ASSERT_EQ(3, sections.GetSize());
    EXPECT_EQ("我的风格", std::string(sections[2]));
}

// The first press has no selected row and raises a message box, for which no answer is registered,
// so it turns up among the unanswered requests. The second press opens the property dialog for row
// 0.
TEST_F(TabManageTest, TabPropertiesNeedASelectedTabAndTheirOkReplacesItsCode) {
    CWepTabManageSet dialog(nullptr);
    dialog.m_currentStyle = "沪深股票";
    CString seenCaption;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            Press(dialog, CWepTabManageSet::kProperties);
            dialog.TabList().SetCurSel(0);
            Press(dialog, CWepTabManageSet::kProperties);
            Press(dialog, IDOK);
        },
        IDCANCEL, CWepTabManageSet::kTemplateId);
    answers.Act(
        ModalKind::Dialog,
        [&](HWND hwnd) {
            // FromHandlePermanent gives the C++ object the dialog was created with. The cast holds
            // because this action is tied to the property dialog's template.
            auto* properties = static_cast<WepTabPropertySet*>(CWnd::FromHandlePermanent(hwnd));
            properties->GetWindowText(seenCaption);
            properties->Menus().SetCurSel(properties->Menus().FindStringExact(-1, "外汇"));
            properties->SendMessage(WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, WepTabPropertySet::kTemplateId);
    ASSERT_EQ(IDOK, dialog.DoModal());
    ASSERT_FALSE(answers.Unanswered().empty());
    EXPECT_EQ("请选择要设置的Tab", answers.Unanswered().front().text);
    EXPECT_EQ("上证指数属性设置", std::string(seenCaption));
    // Choosing 外汇 puts 10 in the menu piece, the value the dialog's own table uses for that class.
    // The caption, used for the title, stays the same.
    EXPECT_EQ("上证指数=82;8100;1101;上证指数;10;", SectionLines(ReportTabUsrIniPath(), "1000").front());
}

// Starts from a section with two entries and removes the first. Writing only the remaining key
// would leave 旧的 in the file, so the test compares the whole section.
TEST_F(TabManageTest, SavingAStyleRewritesItsSectionWhole) {
    WriteTabs(ReportTabUsrIniPath(), "1000", {{"旧的", "82;8100;1101"}, {"我的", "82;200;1101;我的"}});
    CWepTabManageSet dialog(nullptr);
    dialog.m_currentStyle = "沪深股票";
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            dialog.TabList().SetCurSel(0);
            Press(dialog, CWepTabManageSet::kRemove);
            Press(dialog, IDOK);
        },
        IDCANCEL, CWepTabManageSet::kTemplateId);
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<std::string>{"我的=82;200;1101;我的"}),
              SectionLines(ReportTabUsrIniPath(), "1000"));
}

// Brackets would break the section header and control characters are refused, but "=" is allowed,
// since it has no meaning inside a header.
TEST_F(TabManageTest, ANewStyleNeedsANameThatCanStandAsASection) {
    const struct {
        const char* name;
        bool usable;
    } cases[] = {{"我的风格", true}, {"", false},     {"a[b", false},
                 {"a]b", false},     {"a\tb", false}, {"a=b", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.usable, IsUsableStyleName(c.name));
    }
    // The asker reports success with an unusable name, so the refusal has to come from NewStyle
    // itself.
    const ServiceHandle tabStyleNameAsker = TabStyleNameAsker.Fill([](CWnd*, CString& name) {
        name = "坏[名]";
        return true;
    });
    CWepTabManageSet dialog(nullptr);
    dialog.m_currentStyle = "香港股市";
    std::vector<std::string> before, after;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            before = Rows(dialog.StyleBox());
            Press(dialog, CWepTabManageSet::kNewStyle);
            after = Rows(dialog.StyleBox());
        },
        IDCANCEL, CWepTabManageSet::kTemplateId);
    // No button is pressed to close the dialog here, so it ends with the IDCANCEL given to Act.
    // The refused name must have changed neither the box nor the current style.
    dialog.DoModal();
    EXPECT_EQ(before, after);
    EXPECT_EQ("香港股市", std::string(dialog.m_currentStyle));
}

} // namespace
