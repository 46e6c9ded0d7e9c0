// The status bar's code box as a user meets it in the program's main window: a click into the box
// opens the formula library's code entry under it, searching as the page in front asks, and what the
// user takes there goes to that page's frame.
#include "lmr/frame/api_compile.h"
#include "lmr/frame/code_entry_test_support.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/ui/status_bar_test_support.h"
#include "lmr/ui/uo_status_wnd.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/control_messages.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

using frame_testing::OpenCodeEntry;

constexpr int kQuotePageKind = 4;
constexpr int kChartPageKind = 1;

// An indicator in the program's formula table while the object lives, as the library's files leave one.
class IndicatorNamed {
public:
    explicit IndicatorNamed(const char* name) : m_name(name) {
        auto* formula = new CExpression;
        formula->name = name;
        formula->kind = FormulaKindIndicator;
        AddFormula(GetPublicData()->m_formulaTable, name, new CExpValue(formula));
    }
    ~IndicatorNamed() {
        CValue* value = nullptr;
        if (LookupFormula(GetPublicData()->m_formulaTable, m_name, FormulaKindIndicator, value)) {
            RemoveFormulaKey(GetPublicData()->m_formulaTable, m_name, FormulaKindIndicator);
            delete value;
        }
    }
    IndicatorNamed(const IndicatorNamed&) = delete;
    IndicatorNamed& operator=(const IndicatorNamed&) = delete;

private:
    CString m_name;
};

// A page that reports the kind it is given.
class KindPage : public CViewCutPage {
public:
    int GetPageKind() override { return kind; }
    int kind = kQuotePageKind;
};

// A page frame that writes down the choices the code entry hands it.
class ChoiceNotingFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage())
            choices.push_back(wParam);
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<WPARAM> choices;
};

class StatusCodeBoxTest : public frame_testing::PageFrameTest<CMainFrame, ChoiceNotingFrame, StatusBarTest> {
protected:
    void SetUp() override {
        // The formula library is handed the settings' tables once, when it first asks.
        ResetPublicData();
        PageFrameTest::SetUp();
        app.m_pMainWnd = main;
        ServiceHandle maker = CDlgToolBarStatus::ContentMaker.Fill(&CreateStatusBarWindow);
        status = dynamic_cast<CUOStatusWnd*>(main->GetStatusBar()->CreateStatusContent());
        ASSERT_NE(status, nullptr);
        status->MoveWindow(0, 0, 800, 24, TRUE);
        box = status->GetDlgItem(CUOStatusWnd::kSearchBoxId);
        ASSERT_NE(box, nullptr);
        page = AddPage<KindPage>();
        main->MDIActivate(frame);
        RunUntilIdle();
        ASSERT_TRUE(GetApiCompile().IsLoaded()) << "the page frame bound the formula library";
    }
    void TearDown() override {
        GetApiCompile().CloseCompile(0);
        RunUntilIdle();
        app.m_pMainWnd = nullptr;
        PageFrameTest::TearDown();
    }
    // Every row the entry's list offers.
    static std::vector<std::string> OfferedRows(HWND entry) {
        std::vector<std::string> rows;
        for (HWND child = ::GetWindow(entry, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            const LRESULT count = ::SendMessage(child, LB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; ++i) {
                char text[256] = {};
                if (::SendMessage(child, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) <
                    static_cast<LRESULT>(sizeof text))
                    ::SendMessage(child, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                rows.emplace_back(text);
            }
        }
        return rows;
    }
    static bool Offers(const std::vector<std::string>& rows, const std::string& part) {
        for (const std::string& row : rows)
            if (row.find(part) != std::string::npos)
                return true;
        return false;
    }

    CWinApp app{"测试"};
    CUOStatusWnd* status = nullptr;
    CWnd* box = nullptr;
    KindPage* page = nullptr;
};

TEST_F(StatusCodeBoxTest, AClickIntoTheBoxOpensTheCodeEntryUnderItAndWhatIsTakenThereGoesToThePageInFront) {
    EXPECT_EQ(WindowCaption(box->m_hWnd), "名称/代码/指标");
    ASSERT_EQ(OpenCodeEntry(), nullptr);
    Click(box->m_hWnd, CPoint(5, 5));
    RunUntilIdle();
    const HWND entry = OpenCodeEntry();
    ASSERT_NE(entry, nullptr) << "the click opened the library's code entry";
    CRect at;
    CRect under;
    ::GetWindowRect(entry, &at);
    box->GetWindowRect(&under);
    EXPECT_EQ(at.left, under.left) << "from the box's left edge";
    EXPECT_TRUE(::GetFocus() == entry || ::IsChild(entry, ::GetFocus())) << "the typing goes on there";
    EXPECT_EQ(WindowCaption(box->m_hWnd), "名称/代码/指标") << "the box shows its hint again";

    TypeText("600000");
    ASSERT_TRUE(ServeUntil([&] { return Offers(OfferedRows(entry), "600000"); }));
    PressKey(VK_RETURN);
    RunUntilIdle();
    EXPECT_FALSE(frame->choices.empty()) << "the instrument went to the page frame in front";
}

// The page in front decides whether the code entry looks among the indicators too.
struct PageSearch {
    int kind;
    bool indicators;
};

class StatusCodeBoxSearchTest : public StatusCodeBoxTest, public ::testing::WithParamInterface<PageSearch> {};

TEST_P(StatusCodeBoxSearchTest, TheCodeEntryLooksForIndicatorsAsThePageInFrontAsks) {
    const PageSearch search = GetParam();
    page->kind = search.kind;
    IndicatorNamed macd("MACD");
    Click(box->m_hWnd, CPoint(5, 5));
    const HWND entry = OpenCodeEntry();
    ASSERT_NE(entry, nullptr);
    TypeText("MACD");
    std::vector<std::string> rows;
    // The search has ended when it offers the indicator or says that nothing matched.
    ASSERT_TRUE(ServeUntil([&] {
        rows = OfferedRows(entry);
        return Offers(rows, "MACD") || Offers(rows, "未找到匹配项");
    }));
    EXPECT_EQ(Offers(rows, "MACD"), search.indicators);
}

INSTANTIATE_TEST_SUITE_P(PageKinds, StatusCodeBoxSearchTest,
                         ::testing::Values(PageSearch{kQuotePageKind, true},
                                           PageSearch{kChartPageKind, false}));

} // namespace
