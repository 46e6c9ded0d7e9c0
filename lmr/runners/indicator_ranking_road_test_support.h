#pragma once
// Test support of the indicator ranking's roads: the program offline over the demo market's store
// with its calculator in place, the formula library's chooser answered as a user picks a formula, and
// the report of the analysis page read back.
#include "lmr/analysis/analysis_page_hooks.h"
#include "lmr/analysis/grid_tech_sort_result.h"
#include "lmr/analysis/program_selection_sources.h"
#include "lmr/analysis/selection_calculator.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/runners/demo_program_road_test_support.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/dlg_inclued_stock.h"
#include "lmr/tools/settings/dlg_sel_datetime.h"
#include "lmr/ui/super_title.h"
#include "lmr/views/page_title_bar.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace runners_testing {

// The formula library's chooser.
constexpr UINT kFormulaChooserTemplate = 7003;

inline HWND FindTreeIn(HWND window) {
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = {};
        ::GetClassName(child, name, sizeof name);
        if (std::string(name) == WC_TREEVIEW)
            return child;
        if (HWND inner = FindTreeIn(child))
            return inner;
    }
    return nullptr;
}

inline std::string ItemText(HWND tree, HTREEITEM item) {
    char text[128] = {};
    TVITEM record{};
    record.mask = TVIF_TEXT;
    record.hItem = item;
    record.pszText = text;
    record.cchTextMax = sizeof text;
    ::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&record));
    return text;
}

// The first item below first (its siblings and their children) that names the formula: its name,
// alone or followed by its description, or null.
inline HTREEITEM FindItem(HWND tree, HTREEITEM first, const std::string& text) {
    for (HTREEITEM item = first; item != nullptr;
         item = reinterpret_cast<HTREEITEM>(
             ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        const std::string shown = ItemText(tree, item);
        if (shown == text ||
            (shown.rfind(text, 0) == 0 && !std::isalnum(static_cast<unsigned char>(shown[text.size()]))))
            return item;
        // A group lists its formulas once opened.
        ::SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        auto* child = reinterpret_cast<HTREEITEM>(
            ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        if (HTREEITEM found = FindItem(tree, child, text))
            return found;
    }
    return nullptr;
}

// What the program's main gives the analysis reports: the page frame's calculation window to wait in,
// the title strip of the analysis page and the state of the quote connection. A step in whileRunning
// runs once, at the next progress report of a running calculation.
inline void InstallAnalysisPageServices(ServiceSet& services, std::function<void()>* whileRunning = nullptr) {
    AnalysisPageHooks& hooks = GetAnalysisPageHooks();
    services.Fill(hooks.openProgress, &OpenBlockRefreshProgress);
    services.Fill(hooks.showProgress, [whileRunning](const CString& text, float fraction) {
        if (whileRunning != nullptr && *whileRunning)
            std::exchange(*whileRunning, nullptr)();
        CalculationProgressSlot().Show(text, fraction);
    });
    services.Fill(hooks.closeProgress, &CloseCalculationProgress);
    // The quotes come on the first channel.
    services.Fill(hooks.quoteConnected, [] {
        CCommConnection* quotes = GetCommDataManager().FindConnectedChannel(1);
        return quotes != nullptr && quotes->IsConnected() != FALSE;
    });
    // The analysis page carries its title strip, where the report writes its texts.
    InstallPageTitleBars(services);
    services.Fill(hooks.editJobDates, &EditAnalysisJobDates);
    services.Fill(hooks.chooseRanges, [](CWnd* grid) {
        CDlgIncluedStock chooser(grid);
        return chooser.DoModal() == IDOK;
    });
    services.Fill(hooks.setTitleText, [](int item, const CString& text) {
        CViewCutPage* page = ShownPage();
        if (PageTitleBar* bar = page != nullptr ? page->GetTitleBar() : nullptr)
            bar->SetItemText(static_cast<UINT>(item), text);
    });
}

class IndicatorRankingRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        // The program's calculator, as the program's main puts it in place around the application.
        calculator.emplace(bars, formulas, &CollectRangeStocks);
        services.Fill(FormulaCalculator, *calculator);
        InstallAnalysisPageServices(services, &whileRunning);
        DemoProgramRoadTest::SetUp();
    }
    void TearDown() override {
        Stop();
        calculator.reset();
        DemoProgramRoadTest::TearDown();
    }
    // The chooser picks the formula of that name, as a user clicks it and then 确定.
    void PickInChooser(const std::string& formula) {
        answers.Act(
            platform::ModalKind::Dialog,
            [this, formula](HWND dialog) {
                chooserCaptions.push_back(platform::testing::WindowCaption(dialog));
                HWND tree = FindTreeIn(dialog);
                ASSERT_NE(tree, nullptr);
                auto* root = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
                HTREEITEM item = FindItem(tree, root, formula);
                ASSERT_NE(item, nullptr) << formula;
                ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, kFormulaChooserTemplate);
    }
    // The ranking report of the active page frame's analysis page, or null.
    static CGridTechSortResult* Report() {
        auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
        CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        auto* host = page != nullptr ? dynamic_cast<ReportTableHost*>(page->m_pTableWnd) : nullptr;
        return host != nullptr ? dynamic_cast<CGridTechSortResult*>(host->GetContentGrid()) : nullptr;
    }
    // The grid column of the first line of the indicator ("<formula>.<line>"), or -1.
    static int IndicatorColumn(CGridTechSortResult& report, const std::string& formula,
                               std::string* captions) {
        const auto& columns = report.GetColumns();
        for (INT_PTR i = 0; i < columns.GetSize(); ++i) {
            if (columns[i] == nullptr)
                continue;
            const std::string caption = columns[i]->GetCaption().GetString();
            *captions += caption + ";";
            if (caption.rfind(formula + ".", 0) == 0)
                return report.FindColumnIndex(static_cast<WORD>(columns[i]->GetColumnId()));
        }
        return -1;
    }
    // Rows whose cell in the column shows a value.
    static int FilledRows(CGridTechSortResult& report, int column) {
        int filled = 0;
        for (int row = report.GetFixedRowCount(); row < report.GetRowCount(); ++row)
            filled += report.GetItemText(row, column).Trim().IsEmpty() ? 0 : 1;
        return filled;
    }
    // The text of a field of the analysis page's title strip.
    static std::string TitleField(UINT id) {
        CViewCutPage* page = ShownPage();
        PageTitleBar* bar = page != nullptr ? page->GetTitleBar() : nullptr;
        CWnd* field = bar != nullptr ? bar->GetBarWindow()->GetDlgItem(static_cast<int>(id)) : nullptr;
        return field != nullptr ? platform::testing::WindowCaption(field->m_hWnd) : std::string();
    }
    // The date dialog, when it comes, is given the day before the end date and OK, as a user moves
    // the report's end back by a day; the day given.
    SYSTEMTIME AnswerTheDateDialogWithTheDayBefore(LONG end) {
        SYSTEMTIME day{};
        day.wYear = static_cast<WORD>(end / 10000);
        day.wMonth = static_cast<WORD>(end / 100 % 100);
        day.wDay = static_cast<WORD>(end % 100 == 1 ? 2 : end % 100 - 1);
        answers.Act(
            platform::ModalKind::Dialog,
            [day](HWND dialog) {
                ::SendMessage(::GetDlgItem(dialog, CDlgSelDatetime::kEndPicker), DTM_SETSYSTEMTIME, GDT_VALID,
                              reinterpret_cast<LPARAM>(&day));
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgSelDatetime::kTemplateId);
        return day;
    }
    // The strip's button, as the user clicks it; false when it is not shown.
    static bool ClickStripButton(UINT id) {
        CViewCutPage* page = ShownPage();
        PageTitleBar* bar = page != nullptr ? page->GetTitleBar() : nullptr;
        CWnd* button = bar != nullptr ? bar->GetBarWindow()->GetDlgItem(static_cast<int>(id)) : nullptr;
        if (button == nullptr || !::IsWindowVisible(button->m_hWnd))
            return false;
        CRect client;
        button->GetClientRect(&client);
        platform::testing::Click(button->m_hWnd, client.CenterPoint());
        return true;
    }
    bool RunUntilCalculationEnds() {
        return frame_testing::RunProgramUntil([] {
            CGridTechSortResult* report = Report();
            return report != nullptr && !report->IsRunning() && CalculationProgress() == nullptr &&
                   report->GetRowCount() > report->GetFixedRowCount();
        });
    }

    // What the user does at the next progress report of a run, while the run goes on.
    std::function<void()> whileRunning;
    platform::testing::FakeClock clock;
    platform::testing::ModalAnswers answers;
    std::vector<std::string> chooserCaptions;
    LocalStoreBars bars;
    SharedFormulaTable formulas;
    std::optional<SelectionCalculator> calculator;
};

} // namespace runners_testing
