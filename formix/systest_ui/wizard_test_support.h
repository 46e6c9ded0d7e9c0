#pragma once
// The program's side of the test wizard for tests: the shared formula tables with the built-in
// functions, the formula manager's kind trees holding the test formulas, the formula-evaluating host
// window serving instruments from memory, and a sheet that records the driver's notifications.
#include "common/config/config_test_support.h"
#include "common/formula/builtin_functions.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/formula_tables_test_support.h"
#include "common/formula/host_memory.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/tradetest/exch_values.h"
#include "formix/picking/picking_test_support.h"
#include "formix/systest/exch_formula_host_test_support.h"
#include "formix/systest/exch_test_support.h"
#include "formix/systest_ui/sheet_exch_main.h"
#include "formix/systest_ui/wiz_page_exch_sel_indicator.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/tree_ctrl_formula.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/list_view.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_map.h"
#include "platform/window/program_loop_test_support.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace systest_ui_testing {

// Presses and lets go the left button on the list's row, the messages sent straight to the list:
// other tests' windows may lie over its place.
inline void PressListRow(CListCtrl& list, int row) {
    CRect item;
    list.GetItemRect(row, &item, LVIR_BOUNDS);
    const LPARAM at = MAKELPARAM(item.left + 5, item.CenterPoint().y);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list.SendMessage(WM_LBUTTONUP, 0, at);
}

// The manager's kind trees as the method page copies them; the formulas belong to the shared table.
using ManagerTrees = picking_testing::KindTrees;

// The sheet with a log of the notifications its driver sent, each taken after the sheet handled it.
class RecordingSheet : public CSheetExchMain {
public:
    using CSheetExchMain::CSheetExchMain;

    bool RunEnded() const {
        return !log.empty() && (log.back() == kExchNotifyFinished || log.back() == kExchNotifyFailed);
    }

    std::vector<WPARAM> log;
    // Runs after the sheet handled a notification.
    std::function<void(WPARAM)> onNotify;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        const BOOL handled = CSheetExchMain::OnWndMsg(message, wParam, lParam, pResult);
        if (message == messages::CompileDataMessage() && wParam >= kExchNotifyProgress &&
            wParam <= kExchNotifyFinished) {
            log.push_back(wParam);
            if (onNotify)
                onNotify(wParam);
            // Wakes the waiting loop: a message served inside a wait does not end it.
            PostMessage(WM_NULL);
        }
        return handled;
    }
};

using systest_testing::SwingingBars;

class WizardTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        ExchValues() = ExchEngineValues();
        HostAlloc = HostMemoryAlloc;
        HostFree = HostMemoryFree;
        formula_testing::InstallFormulaTables(tables, formula_testing::TableContents::Builtins);
        hostWindow = std::make_unique<systest_testing::FormulaHostWindow>();
        host = std::make_unique<CompileDataHost>(hostWindow->hwnd);
        trees = std::make_unique<ManagerTrees>(hostWindow->hwnd);
        system = trees->Add("MACROSS", FormulaKindSystem,
                            "ENTERLONG:CROSS(MA(C,FAST),MA(C,SLOW));EXITLONG:CROSS(MA(C,SLOW),MA(C,FAST));",
                            {{"FAST", tradetest_testing::FormulaParameter(5, 2, 20, 1)},
                             {"SLOW", tradetest_testing::FormulaParameter(10, 5, 60, 1)}});
        indicator = trees->Add("TWOMA", FormulaKindIndicator, "MA5:MA(C,5);MA10:MA(C,10);");
        single = trees->Add("ONELINE", FormulaKindIndicator, "MA(C,5);");
        hostWindow->Add(0x1201, "000001", SwingingBars(300, 11));
        hostWindow->Add(0x1101, "600000", SwingingBars(300, 0));
        sheet = std::make_unique<RecordingSheet>(nullptr, *host, "");
    }
    void TearDown() override {
        sheet.reset();
        trees.reset();
        host.reset();
        hostWindow.reset();
        formula_testing::RemoveFormulaTables(tables);
        HostAlloc = nullptr;
        HostFree = nullptr;
        ExchValues() = ExchEngineValues();
    }

    // Opens the wizard and plays the steps inside its modal loop; DoModal's answer.
    INT_PTR RunWizard(std::function<void()> steps) {
        answers.Act(
            platform::ModalKind::Dialog, [steps](HWND) { steps(); }, IDCANCEL, CSheetExchMain::kTemplate);
        return sheet->DoModal();
    }
    // A button pressed as a click would: windows such as the result window may lie over it.
    void Click(int id, CWnd* parent = nullptr) {
        CWnd* owner = parent ? parent : sheet.get();
        CWnd* item = owner->GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        item->SendMessage(BM_CLICK);
        platform::testing::RunUntilIdle();
    }
    void ClickTab(int index) {
        platform::testing::Click(sheet->TabStrip().m_hWnd, sheet->TabStrip().Tab(index).rect.CenterPoint());
    }
    std::string Text(int id, CWnd* parent = nullptr) {
        CString text;
        (parent ? parent : sheet.get())->GetDlgItemText(id, text);
        return std::string(text);
    }
    std::string RunButton() { return Text(kWizardFinishId); }
    std::string Caption() {
        CString text;
        sheet->GetWindowText(text);
        return std::string(text);
    }
    bool Enabled(int id, CWnd* parent = nullptr) {
        CWnd* item = (parent ? parent : sheet.get())->GetDlgItem(id);
        return item && item->IsWindowEnabled();
    }
    bool Visible(int id, CWnd* parent = nullptr) {
        CWnd* item = (parent ? parent : sheet.get())->GetDlgItem(id);
        return item && (item->GetStyle() & WS_VISIBLE);
    }
    template <class Page> Page* PageOf(UINT id) { return dynamic_cast<Page*>(sheet->FindPage(id)); }
    int ActiveId() {
        CZovNewWizPage* active = sheet->GetActivePage();
        return active ? active->m_nTemplateId : 0;
    }
    // Chooses the formula in the method page's tree, as a click on its item does.
    void ChooseFormula(CExpression* formula) {
        auto* page = PageOf<CWizPageExchSelIndicator>(CSheetExchMain::kMethodPage);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->KindTabs().GetTree(), nullptr);
        ASSERT_NE(page->KindTabs().GetTree()->SelectFormula(formula), nullptr);
        platform::testing::RunUntilIdle();
    }
    // Enter pressed where the focus is, seen by the windows' message filters as in the program's loop.
    void PressEnter() {
        platform::testing::TapKey(VK_RETURN);
        platform::testing::PumpAsTheProgram();
        platform::testing::RunUntilIdle();
    }
    // Serves messages until the run ended and the sheet handled its end.
    void WaitForRunEnd() {
        while (!sheet->RunEnded()) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            if (!sheet->RunEnded())
                MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
        }
        platform::testing::RunUntilIdle();
    }
    // Texts of the message boxes shown so far.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const platform::ModalRequest& request : answers.Requests())
            if (request.kind == platform::ModalKind::MessageBox)
                texts.push_back(request.text);
        return texts;
    }

    CMapVariabile* tables[3] = {nullptr, nullptr, nullptr};
    std::unique_ptr<systest_testing::FormulaHostWindow> hostWindow;
    std::unique_ptr<CompileDataHost> host;
    std::unique_ptr<ManagerTrees> trees;
    CExpression* system = nullptr;
    CExpression* indicator = nullptr;
    CExpression* single = nullptr;
    std::unique_ptr<RecordingSheet> sheet;
    platform::testing::ModalAnswers answers;
};

} // namespace systest_ui_testing
