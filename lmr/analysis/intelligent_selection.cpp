/*
 * Runs the conditions of a batch one after another on the run's own thread and spreads only the
 * instruments of each over workers. RunBatch collects the picks in a local list through PickWith,
 * writes the file once and then tells the window, so the file is already written when the message
 * arrives. A stop cuts the walk short but still leads to the write and the message.
 */
#include "lmr/analysis/intelligent_selection.h"

#include "common/config/user_path.h"
#include "common/config/whole_file_write.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/ordered_instrument_pool.h"
#include "lmr/analysis/selection_workers.h"

#include "platform/window/message_api.h"

#include <algorithm>
#include <cstring>

namespace {

// The code as the file keys it: its characters up to the first blank or zero.
CString IntelligentCodeKey(const CodeInfo& code) {
    // The search ends at the end of the field, so a code that fills it without a blank or zero is
    // taken whole; "AB" followed by blanks gives "AB".
    const char* end =
        std::find_if(code.code, code.code + sizeof(code.code), [](char c) { return c == ' ' || c == 0; });
    return CString(code.code, static_cast<int>(end - code.code));
}

} // namespace

CString IntelligentSelectPath() {
    return GetUserPath(kUserPathSettings, 0) + "IntelligentSelect.ini";
}

IntelligentSelectionRun::IntelligentSelectionRun(const StockPickRequest& request,
                                                 std::vector<StockUserInfo*> stocks,
                                                 SelectionBarProvider& bars, SelectionFormulas& formulas,
                                                 HWND window, CString path)
    : m_request(request), m_stocks(std::move(stocks)), m_bars(bars), m_formulas(formulas), m_window(window),
      m_path(std::move(path)) {}

IntelligentSelectionRun::~IntelligentSelectionRun() = default;

void IntelligentSelectionRun::Start() {
    m_thread.Start([this] {
        RunBatch();
        // Marked after the batch has returned, so Exited() turns true only once the window has
        // handled the end message.
        m_thread.MarkExited();
    });
}

void IntelligentSelectionRun::RunBatch() {
    std::vector<Picks> picks;
    // A request without a combined condition gives no picks, but the file is still written and the
    // end still sent.
    if (const UnionSelCondition* batch = m_request.combined) {
        for (INT_PTR g = 0; g < batch->subs.GetSize() && !m_thread.Stopped(); ++g) {
            const UnionSelConditionSub* group = batch->subs[g];
            for (INT_PTR c = 0; group && c < group->conditions.GetSize() && !m_thread.Stopped(); ++c)
                if (const SingleSelCondition* condition = group->conditions[c])
                    PickWith(*condition, picks);
        }
    }
    WriteFile(picks);
    // SendMessage waits until the window has handled the message, so the window's thread has to
    // keep serving messages while a batch runs.
    SendMessage(m_window, messages::CompileDataMessage(), IntelligentBatchEnded, 0);
}

void IntelligentSelectionRun::PickWith(const SingleSelCondition& condition, std::vector<Picks>& into) {
    // A condition listed in two groups runs twice and keeps one section.
    auto section = std::find_if(into.begin(), into.end(), [&](const Picks& p) {
        return p.formula.CompareNoCase(condition.formulaName) == 0;
    });
    if (section == into.end()) {
        // The section is made before the formula is prepared, so a formula that cannot be prepared
        // still appears, with no codes.
        into.push_back({condition.formulaName, {}});
        // Adding may move the elements, so the iterator is taken anew. It then stays valid,
        // because nothing more is added to the list in this call.
        section = into.end() - 1;
    }
    // A request of its own for one condition, with the batch's end date; the workers are given its
    // address, so it must live as long as they do.
    StockPickRequest one;
    one.options = PickSingleCondition;
    one.single = const_cast<SingleSelCondition*>(&condition);
    one.endDate = m_request.endDate;
    SelectionWorkers workers(m_formulas, {&one}, OrderedInstrumentPool::WorkersFor(m_stocks.size()));
    if (!workers.PrepareFirst())
        return;
    // One char per instrument, not vector<bool>: workers may write neighbouring elements at the
    // same time, and packed bits would share memory. An instrument that is null or not reached
    // stays 0.
    std::vector<char> picked(m_stocks.size(), 0);
    auto prepare = [&workers](int worker) { return workers.Prepare(worker); };
    auto evaluate = [&](int worker, size_t i) {
        double value = 0;
        picked[i] =
            m_stocks[i] && workers.Evaluator(worker, 0)->Picks(*m_stocks[i], m_bars, one.endDate, value);
    };
    // The codes go into the section in list order.
    auto keep = [&](size_t i) {
        if (!picked[i])
            return;
        const CString key = IntelligentCodeKey(m_stocks[i]->code);
        // The key leaves out the market, so two instruments with the same code in different
        // markets give one entry, as does a condition run twice.
        if (std::find(section->codes.begin(), section->codes.end(), key) == section->codes.end())
            section->codes.push_back(key);
    };
    OrderedInstrumentPool::Run(m_stocks.size(), workers.Count(), m_thread.StopFlag(), prepare, evaluate,
                               keep);
}

bool IntelligentSelectionRun::WriteFile(const std::vector<Picks>& picks) const {
    CString text;
    // A section without codes still gets its heading. With no sections the text is empty, and
    // writing it replaces what an earlier batch left.
    for (const Picks& section : picks) {
        text += "[" + section.formula + "]\r\n";
        for (const CString& code : section.codes)
            text += code + "=\r\n";
    }
    return WriteFileWhole(m_path, text.GetString(), static_cast<size_t>(text.GetLength()));
}
