#pragma once
// The program's side of the picking windows for tests: a host window that answers the "Compile
// Data" codes the windows send, runs the program's selection over instruments held in memory on its
// worker thread, and passes the progress and the end on to the window that asked, as the page frame
// does. Everything it was sent is recorded.
#include "formix/picking/picking_codes.h"
#include "formix/picking/picking_settings.h"
#include "formix/tree/formula_tree_test_support.h"
#include "formix/tree/library_host_window.h"

#include "common/config/config_test_support.h"
#include "common/formula/formula_definition.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/formula_tables_fixture.h"
#include "lmr/analysis/intelligent_selection.h"
#include "lmr/analysis/selection_test_support.h"
#include "lmr/analysis/stock_selection.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/profile.h"
#include "platform/controls/commctrl_test_support.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace picking_testing {

// One message the host was sent.
struct HostCall {
    UINT message;
    WPARAM code;
    LPARAM data;
    std::string text; // the block name of a "Compile Drag Data"
};

// Serves the thread's messages, as the program's loop does, while busy holds.
inline void ServeWhile(const std::function<bool()>& busy) {
    while (busy()) {
        MSG msg;
        if (GetMessage(&msg, nullptr, 0, 0) <= 0)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

class PickingHost {
public:
    PickingHost() {
        window = platform::testing::CreateHiddenLoggingWindow("PickingHost", &PickingHost::Proc);
        Current() = this;
        SetLibraryHostWindow(window);
        stocks = analysis_testing::MemoryStocks(10);
    }
    ~PickingHost() {
        if (run)
            run->Wait();
        run.reset();
        batch.reset();
        SetLibraryHostWindow(nullptr);
        Current() = nullptr;
        DestroyWindow(window);
    }

    std::vector<WPARAM> Codes(UINT message) const {
        std::vector<WPARAM> out;
        for (const HostCall& call : calls)
            if (call.message == message)
                out.push_back(call.code);
        return out;
    }
    // Serves messages until the selection run has reported its end to the window that asked.
    void ServeUntilRunEnded() {
        if (run)
            run->Start();
        ServeWhile([this] { return run && !ended; });
        platform::testing::RunUntilIdle();
    }

    HWND window = nullptr;
    std::vector<std::unique_ptr<StockUserInfo>> stocks;
    analysis_testing::MemoryBars bars;
    analysis_testing::MemoryFormulas formulas;
    std::vector<HostCall> calls;
    // The copy of the request the run started with, and the window it reports to (the picking
    // window the page frame noted).
    StockPickRequest started{};
    HWND requester = nullptr;
    // Copies of the conditions the last run started with: the window's own go with it.
    SingleSelCondition startedSingle;
    UnionSelCondition startedCombined;
    std::unique_ptr<StockSelectionRun> run;
    bool ended = false;
    // Stops the run after this many instruments (0: never), as the page frame's stop would.
    int stopAfter = 0;
    // The list the program's range dialog hands back on code 2.
    StockAreaList* chosenRange = nullptr;
    // Answer to the data update request.
    LRESULT updateAnswer = 1;
    // Whether the intelligent batch is run (else refused with 0).
    bool runsBatch = true;
    std::unique_ptr<IntelligentSelectionRun> batch;
    // The codes looked up, the list last shown in the result report, and the answer for an unknown code.
    std::vector<CodeInfo> lookedUp;
    CArray<StockUserInfo*, StockUserInfo*> shown;
    StockUserInfo defaultStock;

private:
    static PickingHost*& Current() {
        static PickingHost* host = nullptr;
        return host;
    }

    LRESULT OnCompileData(WPARAM code, LPARAM data) {
        // Only the selection runs send these to the page frame.
        if (batch && !ended && code == IntelligentBatchEnded)
            return RelayBatchEnd();
        if (code == SelectionStep || code == SelectionEnd)
            return Relay(code, data);
        if (code == pick_code::ChangeRange && chosenRange)
            ::SendMessage(reinterpret_cast<CWnd*>(data)->GetSafeHwnd(), messages::CompileDataMessage(),
                          pick_code::RangeChosen, reinterpret_cast<LPARAM>(chosenRange));
        if (code == pick_code::Run || code == pick_code::RunIndicator)
            return StartRun(*reinterpret_cast<StockPickRequest*>(data));
        if (code == pick_code::StopRun && run)
            run->Stop();
        if (code == pick_code::UpdateData)
            return updateAnswer;
        if (code == pick_code::SelectionGrid)
            requester = ::GetParent(reinterpret_cast<CWnd*>(data)->GetSafeHwnd());
        if (code == pick_code::IntelligentBatch)
            return StartBatch(*reinterpret_cast<StockPickRequest*>(data));
        if (code == pick_code::StockOfCode)
            return reinterpret_cast<LRESULT>(FindStock(*reinterpret_cast<const CodeInfo*>(data)));
        if (code == pick_code::ShowStocks)
            shown.Copy(*reinterpret_cast<const CArray<StockUserInfo*, StockUserInfo*>*>(data));
        return 0;
    }

    LRESULT StartBatch(const StockPickRequest& request) {
        if (!runsBatch)
            return 0;
        started = request;
        startedCombined.CopyFrom(request.combined);
        ended = false;
        // The batch runs inside the request, so its end reaches the window before it first shows.
        batch = std::make_unique<IntelligentSelectionRun>(request, StockList(), bars, formulas, window);
        batch->RunBatch();
        return 1;
    }

    // The instruments in their order, as a run takes them.
    std::vector<StockUserInfo*> StockList() const {
        std::vector<StockUserInfo*> list;
        for (const auto& stock : stocks)
            list.push_back(stock.get());
        return list;
    }

    // Any market when the market word is 0; the default instrument for a code nobody has.
    StockUserInfo* FindStock(const CodeInfo& code) {
        lookedUp.push_back(code);
        for (auto& stock : stocks)
            if ((code.market == 0 || code.market == stock->code.market) &&
                std::memcmp(code.code, stock->code.code, sizeof(code.code)) == 0)
                return stock.get();
        return &defaultStock;
    }

    LRESULT StartRun(const StockPickRequest& request) {
        if (run)
            run->Wait();
        started = request;
        startedSingle.CopyFrom(request.single);
        startedCombined.CopyFrom(request.combined);
        ended = false;
        // The worker starts when the test serves the run, so what the user does before happens while
        // the run goes.
        run = std::make_unique<StockSelectionRun>(request, StockList(), bars, formulas, window);
        return 1;
    }

    // The run reports here; the host passes it on to the window that asked.
    LRESULT Relay(WPARAM code, LPARAM data) {
        if (code == SelectionStep && stopAfter && reinterpret_cast<SelectProgress*>(data)->done == stopAfter)
            run->Stop();
        const LRESULT answer = ::SendMessage(requester, messages::CompileDataMessage(), code, data);
        if (code == SelectionEnd) {
            ended = true;
            PostMessage(window, WM_NULL, 0, 0);
        }
        return answer;
    }

    LRESULT RelayBatchEnd() {
        ended = true;
        PostMessage(window, WM_NULL, 0, 0);
        return ::SendMessage(requester, messages::CompileDataMessage(), IntelligentBatchEnded, 0);
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        PickingHost* host = Current();
        if (!host || hwnd != host->window)
            return DefWindowProc(hwnd, message, wParam, lParam);
        if (message == messages::CompileDataMessage()) {
            host->calls.push_back({message, wParam, lParam, {}});
            return host->OnCompileData(wParam, lParam);
        }
        if (message == messages::CompileDragDataMessage()) {
            host->calls.push_back(
                {message, wParam, lParam,
                 wParam == pick_code::ShowBlock ? reinterpret_cast<PageOpenParam*>(lParam)->name : ""});
            return 0;
        }
        if (message == messages::GetMainWindowMessage()) {
            host->calls.push_back({message, wParam, lParam, {}});
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
};

// The formula tables of the program and a host window; the clock stands on a trading day afternoon.
class PickingTest : public analysis_testing::FormulaTablesTest {
protected:
    void SetUp() override {
        FormulaTablesTest::SetUp();
        platform::SetTextAntialiasing(false);
        UseTestProgramFolder();
        host = std::make_unique<PickingHost>();
    }
    void TearDown() override {
        host.reset();
        platform::testing::RunUntilIdle();
        FormulaTablesTest::TearDown();
    }

    std::string Profile(const char* key) {
        char text[512] = {};
        GetPrivateProfileString(kPickingSection, key, "<none>", text, sizeof text, PickingProfilePath());
        return text;
    }

    platform::testing::FakeClock clock{2026, 2, 27, 15, 30, 0};
    std::unique_ptr<PickingHost> host;
};

// DoModal's answer when a window was still open after the user's steps.
constexpr INT_PTR kLeftOpen = 777;

// Runs the dialog modally with the user's steps played inside its own loop (the dialog of its
// template); a loop the steps left open ends with kLeftOpen.
template <class Dialog>
INT_PTR RunWithSteps(platform::testing::ModalAnswers& answers, Dialog& dialog, UINT templateId,
                     const std::function<void(HWND window)>& steps) {
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND window) {
            steps(window);
            platform::testing::RunUntilIdle();
            if (dialog.ContinueModal())
                dialog.EndModalLoop(kLeftOpen);
        },
        kLeftOpen, templateId);
    return dialog.DoModal();
}

// Runs the dialog modally with the user's steps played inside its own loop, then closes it with its
// Cancel command (the dialog of its template).
template <class Dialog>
INT_PTR RunThenCancel(platform::testing::ModalAnswers& answers, Dialog& dialog, UINT templateId,
                      const std::function<void(Dialog& dialog)>& steps) {
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND) {
            steps(dialog);
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, templateId);
    return dialog.DoModal();
}

} // namespace picking_testing

#include "formix/picking/dlg_formula_find.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/host_field_dictionary.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/list_box_test_support.h"

#include "common/formula/formula_keys.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

namespace picking_testing {

// The formula manager's kind trees, as the picking windows copy them: each formula compiled and
// entered in the shared formula table.
class KindTrees : public IFormulaTreeManager {
public:
    explicit KindTrees(HWND parent) : m_parent(parent) { SetFormulaTreeManager(this); }
    ~KindTrees() {
        SetFormulaTreeManager(nullptr);
        for (auto& tree : m_trees)
            tree->DestroyWindow();
    }
    // A formula of the kind, with its parameters, in the shared table and in the kind's tree, below
    // the group "常用".
    CExpression* Add(LPCSTR name, BYTE kind, LPCSTR source,
                     std::vector<std::pair<LPCSTR, CNumericValue*>> params = {}) {
        auto* formula = new CExpression;
        formula->SetName(name);
        formula->kind = kind;
        for (auto& [paramName, value] : params)
            formula->AddParam(paramName, value);
        EXPECT_EQ(formula->Compile(source), 0) << source;
        auto* value = new CExpValue(formula);
        AddFormula(GetGlobalTable(kFormulaTable), name, value);
        Tree(kind).InsertFormulaItem(TitleOfKind(kind), kind, "常用", value, nullptr, 0);
        return formula;
    }
    CTreeCtrlFormula* FindTreeByTitle(LPCSTR title) override {
        for (auto& tree : m_trees)
            if (tree->m_title.CompareNoCase(title) == 0)
                return tree.get();
        return nullptr;
    }
    void AddDroppedFormula(FormulaItemRecord&, int) override {}
    CWnd* ManagerWindow() override { return nullptr; }
    int SwitchTabByKey(UINT) override { return 0; }
    void RefreshEmbeddedTrees() override {}

private:
    CTreeCtrlFormula& Tree(BYTE kind) {
        if (CTreeCtrlFormula* tree = FindTreeByTitle(TitleOfKind(kind)))
            return *tree;
        m_trees.push_back(std::make_unique<CTreeCtrlFormula>(TitleOfKind(kind)));
        CTreeCtrlFormula& tree = *m_trees.back();
        EXPECT_TRUE(tree.Create(WS_CHILD | TVS_HASBUTTONS, CRect(0, 0, 100, 100), CWnd::FromHandle(m_parent),
                                2000 + static_cast<UINT>(m_trees.size())));
        tree.m_mode = kTreeModeManager;
        return tree;
    }

    HWND m_parent;
    std::vector<std::unique_ptr<CTreeCtrlFormula>> m_trees;
};

// A picking test over kind trees: the tests add their formulas to trees in their own set-up, and the
// trees go before the host does. answers plays the modal loops the windows open.
class PickingTreesTest : public PickingTest {
protected:
    void SetUp() override {
        PickingTest::SetUp();
        trees = std::make_unique<KindTrees>(host->window);
    }
    void TearDown() override {
        trees.reset();
        PickingTest::TearDown();
    }

    std::unique_ptr<KindTrees> trees;
    platform::testing::ModalAnswers answers;
};

// A user's steps in a picking dialog: choosing in its formula tree, its lists and its boxes.
using formula_tree_testing::FindItemByText;
template <typename Dialog> void Choose(Dialog& dialog, const std::string& text) {
    HTREEITEM item = FindItemByText(*dialog.Tree(), text);
    ASSERT_NE(item, nullptr) << text;
    dialog.Tree()->SelectItem(item);
}
inline void Pick(CWnd& dialog, int list, LPCSTR entry) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(list));
    combo->SetCurSel(combo->FindStringExact(-1, entry));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->m_hWnd));
}
inline void Type(CWnd& dialog, int list, LPCSTR text) {
    dialog.SetDlgItemText(list, text);
}
inline std::string Text(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}
inline bool Shown(CWnd& dialog, int id) {
    return dialog.GetDlgItem(id)->IsWindowVisible() != 0;
}
inline std::vector<std::string> Entries(CWnd& dialog, int list) {
    return platform::testing::ComboBoxRows(*static_cast<CComboBox*>(dialog.GetDlgItem(list)));
}

// The line a single condition reads and its comparison: the kind and both operands.
inline void ExpectLineCompared(const SingleSelCondition& got, LPCSTR line, int kind, LPCSTR first,
                               LPCSTR second) {
    EXPECT_EQ(got.lineName, line);
    EXPECT_EQ(got.compare.kind, kind);
    EXPECT_EQ(got.compare.operand1, first);
    EXPECT_EQ(got.compare.operand2, second);
}

// The program's field dictionary while it lives: a share field, a finance field and a quote field,
// with one share and one finance field of the kind the lists leave out (the finance one's id given).
class InstalledFieldDictionary {
public:
    explicit InstalledFieldDictionary(WORD leftOutFinanceId) {
        shares_.SetAt(10047, &names_[4]);
        shares_.SetAt(11151, &names_[1]);
        finance_.SetAt(leftOutFinanceId, &names_[4]);
        finance_.SetAt(20001, &names_[2]);
        quotes_.SetAt(30001, &names_[3]);
        dictionary_.SetAt("股本数据", &shares_);
        dictionary_.SetAt("财务数据", &finance_);
        dictionary_.SetAt("股票行情字段", &quotes_);
        SetHostFieldDictionary(&dictionary_);
    }
    ~InstalledFieldDictionary() { SetHostFieldDictionary(nullptr); }
    InstalledFieldDictionary(const InstalledFieldDictionary&) = delete;
    InstalledFieldDictionary& operator=(const InstalledFieldDictionary&) = delete;

private:
    CMapWordToPtr shares_;
    CMapWordToPtr finance_;
    CMapWordToPtr quotes_;
    CString names_[5] = {"总股本", "流通股", "每股收益", "现价", "隐藏"};
    CMapStringToPtr dictionary_;
};

// The combined condition "强势": one group in which UP12 holds on daily bars.
inline std::unique_ptr<UnionSelCondition> StrongCombinedCondition() {
    auto condition = std::make_unique<UnionSelCondition>();
    condition->name = "强势";
    auto* group = new UnionSelConditionSub;
    group->name = "下列条件同时成立";
    group->byte1 = 1;
    auto* up = new SingleSelCondition;
    up->formulaName = "UP12";
    up->type = 2;
    up->period = 6;
    up->compare.kind = 8;
    group->conditions.Add(up);
    condition->subs.Add(group);
    return condition;
}

// Serves the loop until the formula search's worker has ended.
inline void ServeSearch(CDlgFormulaFind& find) {
    ServeWhile([&find] { return find.Searching(); });
}

// Types the keyword into the formula search, searches and serves the loop until the search has ended.
inline void SearchFormulas(CDlgFormulaFind& find, LPCSTR keyword) {
    find.SetDlgItemText(CDlgFormulaFind::kKeyword, keyword);
    find.SendMessage(WM_COMMAND, CDlgFormulaFind::kSearch, 0);
    ServeSearch(find);
}

// In the formula search a picking window opened: searches for the keyword, waits for the worker and
// double-clicks the only result, which the search hands to the picking window.
inline void ActivateOnlySearchResult(CZovBaseDialog* search, LPCSTR keyword) {
    auto* find = static_cast<CDlgFormulaFind*>(search);
    ASSERT_NE(find, nullptr);
    SearchFormulas(*find, keyword);
    auto* results = static_cast<CListCtrl*>(find->GetDlgItem(CDlgFormulaFind::kResults));
    ASSERT_EQ(results->GetItemCount(), 1);
    results->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    NMHDR click{results->m_hWnd, CDlgFormulaFind::kResults, static_cast<UINT>(NM_DBLCLK)};
    find->SendMessage(WM_NOTIFY, CDlgFormulaFind::kResults, reinterpret_cast<LPARAM>(&click));
}

} // namespace picking_testing
