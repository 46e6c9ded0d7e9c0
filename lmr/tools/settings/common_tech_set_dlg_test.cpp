// The common indicator page: which formulas its lists show, moving rows between them, the search,
// and what OK makes of the right list.
#include "lmr/tools/settings/common_tech_set_dlg.h"

#include "lmr/tools/settings/settings_sheet_test_support.h"
#include "lmr/views/views_test_support.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "platform/base/profile.h"
#include "platform/window/control_messages.h"

#include <string>
#include <vector>

namespace {

using IndicatorPage = CCommonTechSetDlg;
using Rows = std::vector<std::string>;

// Bit 0 of flags marks a common indicator: SetUp sends the '+' event for such a formula, and the
// tests read the same bit back through Flags.
struct TestFormula {
    const char* name;
    const char* description;
    DWORD flags;
};
// The names are out of order on purpose, so a sorted left list can't come from mere insertion
// order. Entries with an empty description give a row of the name alone ("KDJ"), the others
// "name-description". HIDE and TLFX must not be shown, which leaves six of the eight formulas as
// rows.
constexpr TestFormula kTestFormulas[] = {
    {"VOL", "成交量", 0},   {"MACD", "平滑异同平均", 1}, {"KDJ", "", 0}, {"TLFX", "", 0},
    {"RSI", "相对强弱", 0}, {"HIDE", "隐藏", 0},         {"AMA", "", 0}, {"MA", "", 0}};

// Every test here starts from the same state: eight formulas, of which MACD alone is common, and
// one hidden row.
class CommonIndicatorsTest : public SettingsSheetTest {
protected:
    void SetUp() override {
        SettingsSheetTest::SetUp();
        GetPublicData()->BuildHostContext();
        // The formulas go into the shared public data, not into the page, so they must be
        // registered before a test opens the sheet and fills its lists.
        for (const auto& [name, description, flags] : kTestFormulas) {
            CExpValue* value = AddIndicator(name, description, flags);
            if (flags & 1)
                FormulaEventHandler(value, nullptr, nullptr, '+');
        }
        ::WritePrivateProfileString("常用指标", "hide-隐藏", "1", GetUserPath(4, 0) + "FilterDefTech.cfg");
    }
    // Undoes SetUp in reverse order. The formulas sit in data that outlives the fixture object, so
    // without the removal the next test would meet them again.
    void TearDown() override {
        FormulaEventHandler(nullptr, nullptr, nullptr, 'd');
        for (const auto& entry : kTestFormulas)
            RemoveIndicator(entry.name);
        SettingsSheetTest::TearDown();
    }
    // The indicator page has to be the active page: for a page of another type the cast gives
    // null, and the result is dereferenced at once.
    static IndicatorPage& Page(CSystemSetProSheet& sheet) {
        return *dynamic_cast<IndicatorPage*>(sheet.GetActivePage());
    }
    static HWND Item(IndicatorPage& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }
    // Reads the rows from the list window itself, so the tests see what a user sees, including the
    // "*" mark. LB_GETTEXT is given no buffer size, so the row texts of these tests must stay
    // below 128 bytes.
    static Rows Texts(IndicatorPage& page, int id) {
        Rows rows;
        const HWND list = Item(page, id);
        for (int i = 0; i < ::SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
            char text[128] = {};
            ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            rows.emplace_back(text);
        }
        return rows;
    }
    // Picks a row by its full text. The mark belongs to that text: a common formula's left row is
    // found as "MACD-平滑异同平均*", not without the star.
    static void Select(IndicatorPage& page, int id, const std::string& text) {
        const Rows rows = Texts(page, id);
        const auto at = std::find(rows.begin(), rows.end(), text);
        // A failed ASSERT leaves only this helper. The calling test runs on with whatever
        // selection the list had before.
        ASSERT_NE(at, rows.end()) << text;
        ::SendMessage(Item(page, id), LB_SETCURSEL, static_cast<WPARAM>(at - rows.begin()), 0);
        // LB_SETCURSEL sent by a program raises no LBN_SELCHANGE, so the notification that a
        // user's click would cause is sent by hand.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(page, id)));
    }
    // LB_GETCURSEL gives -1 (LB_ERR) when no row is selected.
    static int Selected(IndicatorPage& page, int id) {
        return static_cast<int>(::SendMessage(Item(page, id), LB_GETCURSEL, 0, 0));
    }
    // The default "?" tells a key that was never written from a stored list that is empty.
    static std::string StoredList() {
        return std::string(
            ReadIniText("日线分析", "底部技术指标列表", "?", GetUserPath(50, 0) + "DefTechAnalysis.ini"));
    }
    // Keeps the library's order, so comparing the result also checks the order of the right list.
    // A missing value list and an empty one both give no names.
    static Rows CommonNames() {
        Rows names;
        if (const auto* values = GetPublicData()->GetGlobalVariables()->GetOrderedValues())
            for (INT_PTR i = 0; i < values->GetSize(); ++i)
                names.emplace_back((*values)[i]->GetExpression()->GetName());
        return names;
    }
    static DWORD Flags(const char* name) {
        return GetPublicData()->FindFormula(name, FormulaKindIndicator)->GetFlags();
    }
};

// The rows are copied out inside the callback because the list windows exist only while the sheet
// is open. The right list shows the common formula without the star that its left row carries.
TEST_F(CommonIndicatorsTest, TheListsShowSortedIndicatorsWithCommonOnesMarkedAndHiddenOnesLeftOut) {
    Rows all, chosen;
    Run(IndicatorPage::kTemplateId, [&](CSystemSetProSheet& sheet) {
        all = Texts(Page(sheet), IndicatorPage::kAllList);
        chosen = Texts(Page(sheet), IndicatorPage::kChosenList);
    });
    EXPECT_EQ((Rows{"AMA", "KDJ", "MA", "MACD-平滑异同平均*", "RSI-相对强弱", "VOL-成交量"}), all)
        << "\"hide-隐藏\" is hidden in any letter case, and TLFX is never offered";
    EXPECT_EQ((Rows{"MACD-平滑异同平均"}), chosen);
}

TEST_F(CommonIndicatorsTest, AddingMarksTheRowOnceAndOkMakesTheRightListTheCommonIndicators) {
    Rows allAfterAdd, chosenAfterAdd, chosenAfterMarkedAdd;
    const INT_PTR result = Run(IndicatorPage::kTemplateId, [&](CSystemSetProSheet& sheet) {
        IndicatorPage& page = Page(sheet);
        Select(page, IndicatorPage::kAllList, "RSI-相对强弱");
        page.SendMessage(WM_COMMAND, IndicatorPage::kAddButton, 0);
        allAfterAdd = Texts(page, IndicatorPage::kAllList);
        chosenAfterAdd = Texts(page, IndicatorPage::kChosenList);
        // This row is already in the right list. Adding it again must change nothing, which the
        // comparison with chosenAfterAdd checks.
        Select(page, IndicatorPage::kAllList, "MACD-平滑异同平均*");
        page.SendMessage(WM_COMMAND, IndicatorPage::kAddButton, 0);
        chosenAfterMarkedAdd = Texts(page, IndicatorPage::kChosenList);
        Ok(sheet);
    });
    EXPECT_EQ(IDOK, result);
    // Index 4 is the RSI row in sorted order: AMA, KDJ, MA, MACD, RSI. Marking a row leaves it in
    // its place.
    EXPECT_EQ("RSI-相对强弱*", allAfterAdd[4]);
    EXPECT_EQ((Rows{"MACD-平滑异同平均", "RSI-相对强弱"}), chosenAfterAdd);
    EXPECT_EQ(chosenAfterAdd, chosenAfterMarkedAdd);
    // The stored list holds bare names without descriptions, each followed by ";", the last one
    // too.
    EXPECT_EQ("MACD;RSI;", StoredList());
    EXPECT_EQ((Rows{"MACD", "RSI"}), CommonNames());
    EXPECT_EQ(1u, Flags("RSI") & 1);
    EXPECT_EQ(0u, Flags("VOL") & 1);
}

// Builds a main frame, a child frame and a page with a tab bar, then presses OK twice: once with
// the page showing a trend and once with it showing a K-line.
TEST_F(CommonIndicatorsTest, OkListsTheNewCommonIndicatorsUnderTheCurrentKLine) {
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    auto* frame = new views_testing::RecordingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), main));
    auto* page = new CViewCutPage;
    ASSERT_TRUE(
        page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), frame, 0xE900, nullptr));
    auto bar = std::make_unique<CZovCoolTab>();
    ASSERT_TRUE(bar->Create(page, WS_CHILD | WS_VISIBLE, 0xE910));
    page->SetTabBar(std::move(bar));
    frame->currentPage = page;
    // Makes this frame the last active one, so that its currentPage is the page OK finds on show.
    SetLastActiveChildFrame(frame);
    // Reads the tab texts anew on each call, so the same lambda serves both states of the page.
    const auto tabs = [page] {
        Rows texts;
        CZovCoolTab* shown = page->GetAnalysisBar();
        for (int i = 0; i < shown->GetItemCount(); ++i) {
            char text[64] = {};
            TabItemRecord item;
            item.mask = TabItemRecord::kMaskText;
            item.text = text;
            item.textMax = sizeof text;
            shown->GetItem(i, &item);
            texts.emplace_back(text);
        }
        return texts;
    };
    const auto addAndOk = [this](const char* row) {
        return Run(IndicatorPage::kTemplateId, [&](CSystemSetProSheet& sheet) {
            Select(Page(sheet), IndicatorPage::kAllList, row);
            Page(sheet).SendMessage(WM_COMMAND, IndicatorPage::kAddButton, 0);
            Ok(sheet);
        });
    };
    page->SetViewType(CUOView::kViewTypeTrend);
    EXPECT_EQ(IDOK, addAndOk("RSI-相对强弱"));
    EXPECT_TRUE(tabs().empty()) << "a trend page keeps its own list";
    page->SetViewType(CUOView::kViewTypeKLine);
    EXPECT_EQ(IDOK, addAndOk("KDJ"));
    // RSI was added while the trend page was showing. Its tab appears now because the first OK did
    // change the common indicators and only left the bar alone. The indicator tabs follow the
    // right list's order, with ">>" and "设置" after them.
    EXPECT_EQ((Rows{"MACD", "RSI", "KDJ", ">>", "设置"}), tabs());
    // Has to come before DestroyWindow, otherwise the global would still point to a destroyed
    // frame. Destroying the main window takes its child windows with it.
    SetLastActiveChildFrame(nullptr);
    main->DestroyWindow();
}

TEST_F(CommonIndicatorsTest, RemovingSelectsTheNextRowAndUnmarksTheFormulasOwnRow) {
    Rows allAfter, chosenAfter, order;
    int selectedAfter = -1;
    const INT_PTR result = Run(IndicatorPage::kTemplateId, [&](CSystemSetProSheet& sheet) {
        IndicatorPage& page = Page(sheet);
        // The right list is now MACD, MA, AMA. MA is also a part of "AMA" and the beginning of
        // "MACD", so finding a left row by partial text could unmark the wrong one.
        for (const char* row : {"MA", "AMA"}) {
            Select(page, IndicatorPage::kAllList, row);
            page.SendMessage(WM_COMMAND, IndicatorPage::kAddButton, 0);
        }
        Select(page, IndicatorPage::kChosenList, "MACD-平滑异同平均");
        page.SendMessage(WM_COMMAND, IndicatorPage::kRemoveButton, 0);
        // Row 0 was removed and MA moved up into its place, so the selected index stays 0.
        selectedAfter = Selected(page, IndicatorPage::kChosenList);
        Select(page, IndicatorPage::kChosenList, "AMA");
        // AMA is at index 1 and changes places with MA at index 0.
        page.SendMessage(WM_COMMAND, IndicatorPage::kUpButton, 0);
        order = Texts(page, IndicatorPage::kChosenList);
        Select(page, IndicatorPage::kChosenList, "MA");
        page.SendMessage(WM_COMMAND, IndicatorPage::kRemoveButton, 0);
        allAfter = Texts(page, IndicatorPage::kAllList);
        chosenAfter = Texts(page, IndicatorPage::kChosenList);
        Ok(sheet);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, selectedAfter) << "the row that was second";
    EXPECT_EQ((Rows{"AMA", "MA"}), order);
    // AMA alone keeps its star. MA and MACD lost theirs when they left the right list, and no row
    // was added or dropped.
    EXPECT_EQ((Rows{"AMA*", "KDJ", "MA", "MACD-平滑异同平均", "RSI-相对强弱", "VOL-成交量"}), allAfter);
    EXPECT_EQ((Rows{"AMA"}), chosenAfter);
    EXPECT_EQ("AMA;", StoredList());
    EXPECT_EQ(0u, Flags("MACD") & 1);
}

TEST_F(CommonIndicatorsTest, TheSearchIgnoresLetterCaseAndAnEmptyRightListEmptiesTheCommonIndicators) {
    Rows found, again;
    Run(IndicatorPage::kTemplateId, [&](CSystemSetProSheet& sheet) {
        IndicatorPage& page = Page(sheet);
        ::SetDlgItemText(page.m_hWnd, IndicatorPage::kSearchEdit, "ma");
        // Setting an edit control's text makes it send its own change notification, so the list is
        // already filtered here, with no message sent by hand.
        found = Texts(page, IndicatorPage::kAllList);
        ::SetDlgItemText(page.m_hWnd, IndicatorPage::kSearchEdit, "");
        again = Texts(page, IndicatorPage::kAllList);
        page.SendMessage(WM_COMMAND, IndicatorPage::kRemoveAllButton, 0);
        Ok(sheet);
    });
    // "ma" matches anywhere in the row, so AMA is found as well as MA and MACD, and the mark
    // survives the filter.
    EXPECT_EQ((Rows{"AMA", "MA", "MACD-平滑异同平均*"}), found);
    EXPECT_EQ(6u, again.size());
    EXPECT_EQ("MACD-平滑异同平均*", again[3]);
    // An empty text instead of "?" shows that OK wrote the key even with nothing in the right
    // list.
    EXPECT_EQ("", StoredList());
    EXPECT_TRUE(CommonNames().empty());
}

} // namespace
