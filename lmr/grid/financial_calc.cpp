/*
 * Turns a formula of the library into output lines and feeds their values, row by row, to the
 * table through OnOutput. SetFormula keeps one line per statement, at the same index, and marks
 * those that are drawn; Evaluate computes the series for one row and passes on the drawn ones.
 * EvaluateStocks and EvaluateBlocks run Evaluate over a batch and report to the owner window,
 * whose answer to the first record supplies the flag that can end the batch. A formula whose
 * statements are not loaded is bound as pending and tried again when the next evaluation opens.
 */
#include "lmr/grid/financial_calc.h"

#include "lmr/chart/drawing/lines/line_attribute_values.h"
#include "lmr/settings/public_data.h"

#include "common/config/download_data_msg_param.h"
#include "common/formula/calc_param.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_text.h"
#include "common/formula/output_line.h"
#include "common/formula/symbol_table.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/win_time.h"
#include "platform/window/wnd.h"

#include <cstdlib>
#include <cstring>

namespace {

// A pen style above this falls back to 0, and so does a width above kThickest; neither is cut to
// the limit.
constexpr LONG kWidestStyle = 5;
constexpr LONG kThickest = 10;
constexpr int kAttributesRead = 5;
constexpr DWORD kStopWaitMs = 20;

// The kinds are single bits and cannot be combined: 3 is refused although 1 and 2 are both valid.
bool IsFormulaKind(BYTE kind) {
    return kind == 1 || kind == 2 || kind == 4 || kind == 8;
}

// The progress counters of a batch: how many rows, and the total the records announce.
int StatementCount(CExpression* formula) {
    // A null map means that the statements are not loaded; it counts as 0, just like a missing
    // formula.
    CMapVariabile* statements = formula != nullptr ? formula->varMap : nullptr;
    return statements != nullptr ? static_cast<int>(statements->GetOrderCount()) : 0;
}

} // namespace

CFinancialCalc::CFinancialCalc(CWnd* owner) : m_owner(owner), m_source(std::make_unique<CUODataSource>()) {}

CFinancialCalc::~CFinancialCalc() {
    Stop();
    DeleteLines();
}

void CFinancialCalc::DeleteLines() {
    FreeFormulaLines(m_lines);
}

CLineProperty* CFinancialCalc::GetLine(int index) const {
    return index >= 0 && index < m_lines.GetSize() ? m_lines[index] : nullptr;
}

// Deletes from the end, so the lines that stay keep their index and with it their statement. The
// array holds bare pointers, so each object is deleted before its slot goes; a negative count
// empties the array.
void CFinancialCalc::TrimLines(int count) {
    while (m_lines.GetSize() > std::max(0, count)) {
        delete m_lines[m_lines.GetSize() - 1];
        m_lines.RemoveAt(m_lines.GetSize() - 1);
    }
}

CString CFinancialCalc::GetParamText(CExpression* formula) {
    CMapVariabile* params = formula != nullptr ? formula->GetParamMap() : nullptr;
    CString text;
    for (INT_PTR i = 0; params != nullptr && i < params->GetOrderCount(); ++i) {
        CValue* param = params->GetOrderAt(i);
        if (param == nullptr)
            continue;
        CString value;
        value.Format("%.3f", param->GetValue(nullptr));
        // Tests the text and not the index, so a null parameter at the front leaves no leading
        // comma. Values 5 and 2.5 pass through "5.000" and "2.500" and give "5,2.5".
        if (!text.IsEmpty())
            text += ",";
        text += TrimTrailingZeros(value);
    }
    return text;
}

// Looks the formula up by name and kind at each call and may return null; no pointer into the
// library is kept between evaluations.
CExpression* CFinancialCalc::CurrentFormula() const {
    return GetPublicData()->FindFormula(m_formulaName, static_cast<BYTE>(m_formulaFlags & 0xFF));
}

// Copies the whole style of the palette entry, not the colour alone. Past the palette's end a
// random colour is used, and the counter moves on in both cases, so the next output asks for the
// next entry.
void CFinancialCalc::AutomaticColour(CLineProperty* line, int& palette) {
    if (const ColorProperty* colour = GetPublicData()->GetColorPropertyAt(static_cast<short>(palette))) {
        line->style = *colour;
    } else {
        line->style.penStyle = 0;
        line->style.colour = RandomLineColour();
    }
    ++palette;
}

void CFinancialCalc::ReadAttributes(CValue* statement, CLineProperty* line, int& palette) {
    const INT_PTR count = statement->items.GetSize();
    for (INT_PTR a = 0; a < count && a < kAttributesRead; ++a) {
        CValue* attribute = statement->items[a];
        if (attribute == nullptr)
            continue;
        // An attribute that names what it sets (a colour, a thickness) marks it; others go by place.
        CalcParam call;
        // The value -1 is a mark: if it is still there after GetValue, the attribute named nothing
        // and its place decides. An attribute that sets 3 is read as the width even when it stands
        // first.
        call.index = -1;
        const double value = attribute->GetValue(&call);
        const LONG number = static_cast<LONG>(value);
        switch (call.index != -1 ? call.index : static_cast<LONG>(a)) {
        case 0:
            if (!IsUnsetAttribute(value))
                line->SetDrawFlag(number);
            break;
        case 1:
            if (IsUnsetAttribute(value))
                AutomaticColour(line, palette);
            else
                line->style.colour = static_cast<COLORREF>(number);
            break;
        case 2:
            if (!IsUnsetAttribute(value))
                line->style.penStyle = number > kWidestStyle ? 0 : number;
            break;
        case 3:
            if (!IsUnsetAttribute(value))
                line->style.width = number > kThickest ? 0 : number;
            break;
        default:
            if (value == MissingValue)
                line->FreeFormatText();
            break;
        }
    }
    // With fewer than two attributes nothing stands in the colour's place, so the line takes the
    // next palette entry.
    if (count < 2)
        AutomaticColour(line, palette);
}

int CFinancialCalc::SetFormula(const CString& name, BYTE kind) {
    // The table is told to let go of the lines before any of them is deleted or changed. On a
    // refusal no second report follows, so the table stays without lines.
    OnLinesChanged(nullptr);
    if (name.IsEmpty() || !IsFormulaKind(kind))
        return 0;
    m_formulaFlags = static_cast<WORD>(m_formulaFlags & ~kStatementsPending);
    CExpression* formula = GetPublicData()->FindFormula(name, kind);
    if (formula == nullptr)
        return 0;
    // Only the low byte is replaced: 0x0801 becomes 0x0802 for kind 2. The indicator mark and
    // m_indicatorName therefore outlast a later formula of another kind.
    m_formulaFlags = static_cast<WORD>((m_formulaFlags & 0xFF00) | kind);
    if (kind == 1) {
        m_indicatorName = name;
        m_formulaFlags |= kIndicatorFormula;
    }
    CMapVariabile* statements = formula->varMap;
    if (statements == nullptr) {
        // Name and kind are stored so that Evaluate can call SetFormula again with them. Until
        // then the former lines stay in place, and the result is 1 although no statement has been
        // read.
        m_formulaFlags |= kStatementsPending;
        m_formulaName = name;
        OnLinesChanged(&m_lines);
        return 1;
    }
    const INT_PTR n = statements->GetOrderCount();
    bool anyDrawn = false;
    for (INT_PTR i = 0; i < n; ++i)
        anyDrawn =
            anyDrawn || (statements->GetOrderAt(i) != nullptr && (statements->GetOrderAt(i)->flags & kDrawn));
    // A formula with no statements ends here too, so n is at least 1 below and n - 1 is a valid
    // palette index.
    if (!anyDrawn) {
        DeleteLines();
        m_formulaName = name;
        return 0;
    }
    // Lines that remain are reused, and the loop adds the ones that are lacking.
    TrimLines(static_cast<int>(n));
    // Without an entry for the last statement, random colours may be needed, so the generator is
    // seeded once before the loop.
    if (GetPublicData()->GetColorPropertyAt(static_cast<short>(n - 1)) == nullptr)
        std::srand(static_cast<unsigned>(GetTickCount()));
    int palette = 0;
    for (INT_PTR i = 0; i < n; ++i) {
        CValue* statement = statements->GetOrderAt(i);
        if (i == 0) {
            const CString params = GetParamText(formula);
            m_paramText = params.IsEmpty() ? CString() : "(" + params + ")";
        }
        if (i >= m_lines.GetSize()) {
            auto* line = new CLineProperty;
            // The line only borrows the source; the calculator owns it, and the destructor body
            // deletes the lines before the member goes.
            line->dataSource = m_source.get();
            m_lines.Add(line);
        }
        CLineProperty* line = m_lines[i];
        line->FreeFormatText();
        if (statement == nullptr || !(statement->flags & kDrawn)) {
            // An output that is not drawn keeps its slot, because Evaluate hands the lines to the
            // engine by statement index.
            line->ClearDrawFlag(kDrawn);
            continue;
        }
        line->SetDrawFlags(kDrawn);
        line->name = (statement->flags & EntryUnnamed) ? CString() : statement->name;
        // A reference line with attributes counts as drawn for the check above but never becomes a
        // column. It leaves before ReadAttributes and so uses up no palette entry.
        if (statement->items.GetSize() > 0 && line->name.CompareNoCase("REFLINE") == 0) {
            line->ClearDrawFlag(kDrawn);
            continue;
        }
        ReadAttributes(statement, line, palette);
    }
    m_formulaName = name;
    OnLinesChanged(&m_lines);
    return 1;
}

// Without a flag, as when there is no owner window, this is false and only the thread's stop event
// can end a batch.
bool CFinancialCalc::Stopped() const {
    return m_stopFlag != nullptr && m_stopFlag->load() == 0;
}

int CFinancialCalc::Evaluate(const StockUserInfo* stock, FinanceRowRecord* row, int flags) {
    // A single row takes its instrument from stock; with a null stock the request keeps the one it
    // had. Batch rows take theirs from the row record further down.
    if (stock != nullptr && (flags & kSingleRow))
        m_source->GetRequest()->code = stock->code;
    if (flags & (kSingleRow | kFirstRow)) {
        OnOutput(-1, nullptr, row, nullptr, flags);
        // The retry has to come before the formula is looked up and its lines are counted. Later
        // rows of a batch do not repeat it.
        if (m_formulaFlags & kStatementsPending)
            SetFormula(m_formulaName, static_cast<BYTE>(m_formulaFlags & 0xFF));
    }
    CExpression* formula = CurrentFormula();
    const int n = StatementCount(formula);
    if (n > 0) {
        bool anyDrawn = false;
        for (int i = 0; i < m_lines.GetSize(); ++i)
            anyDrawn = anyDrawn || m_lines[i]->TestDrawFlag(kDrawn);
        if (!anyDrawn) {
            DeleteLines();
            return 0;
        }
        if (row != nullptr && !(flags & kSingleRow))
            m_source->GetRequest()->code = row->code;
        // The formula is looked up anew, so its statement count may differ from the lines built
        // earlier; the smaller one bounds both. Three statements and two lines give last = 1.
        const int last = std::min(n, static_cast<int>(m_lines.GetSize())) - 1;
        // Drops the values of the previous row, so that they cannot be shown for this one.
        for (int i = 0; i <= last; ++i)
            m_lines[i]->FreeSeries();
        if (!Stopped())
            CalcFormulaEntries(formula, m_source.get(), m_lines.GetData(), last);
        int position = 0;
        int k = 0;
        // The index k counts drawn outputs only: with the first and third of three drawn, the
        // table sees 0 and 1. All outputs of the row share one position, which the table may move
        // through the pointer.
        for (int i = 0; i <= last && !Stopped(); ++i)
            if (m_lines[i]->TestDrawFlag(kDrawn))
                OnOutput(k++, m_lines[i], row, &position, flags);
    }
    if (flags & (kSingleRow | kLastRow))
        return OnOutput(-1, nullptr, row, nullptr, flags);
    return 0;
}

void CFinancialCalc::SendProgress(LONG state, LONG total, LONG current, const CString& text) {
    if (m_owner == nullptr || m_owner->GetSafeHwnd() == nullptr)
        return;
    DownloadDataMsgParam record;
    // The record can live on the stack because SendMessage returns only after the owner has
    // handled it. On a worker thread this also makes the batch wait for the owner's thread.
    record.state = state;
    record.value = total;
    record.current = current;
    record.text = text;
    record.kind = 2;
    const LRESULT answer = m_owner->SendMessage(messages::DownloadDataMessage(), download_data::Progress,
                                                reinterpret_cast<LPARAM>(&record));
    if (state == 0 && answer != 0) {
        // The answer is the address of the owner's flag, set to 1 here to start the batch. The
        // pointer is kept after the batch and Evaluate reads it through Stopped, so the flag must
        // stay valid for later evaluations too.
        m_stopFlag = reinterpret_cast<std::atomic<int>*>(answer);
        m_stopFlag->store(1);
    }
}

namespace {

// A batch of three gets 0x12, 0x10 and 0x14; a batch of one gets 0x16, being first and last at
// once.
int BatchFlags(size_t i, size_t count) {
    int flags = CFinancialCalc::kBatchRow;
    if (i == 0)
        flags |= CFinancialCalc::kFirstRow;
    if (i + 1 == count)
        flags |= CFinancialCalc::kLastRow;
    return flags;
}

} // namespace

void CFinancialCalc::EvaluateStocks(const std::vector<const StockUserInfo*>& stocks,
                                    const FinanceRowRecord* model) {
    m_widths.clear();
    if (stocks.empty())
        return;
    FinanceRowRecord row = model != nullptr ? *model : FinanceRowRecord{};
    m_stopFlag = nullptr;
    SendProgress(0, -1, 0, "");
    size_t done = 0;
    for (size_t i = 0; i < stocks.size() && !Stopped(); ++i) {
        // When there is a stop event, this pauses up to 20 ms before each row.
        if (GetStopEvent() != nullptr && ::WaitForSingleObject(GetStopEvent(), kStopWaitMs) == WAIT_OBJECT_0)
            break;
        if (stocks[i] == nullptr)
            continue;
        row.code = stocks[i]->code;
        Evaluate(nullptr, &row, BatchFlags(i, stocks.size()));
        // Counts list positions, skipped null entries before it included. Four stocks stopped
        // after the first end with total 4 and current 1.
        done = i + 1;
        SendProgress(5, static_cast<LONG>(stocks.size()), static_cast<LONG>(i), "");
    }
    SendProgress(2, static_cast<LONG>(stocks.size()), static_cast<LONG>(done), "");
    m_source->ClearSeries();
}

void CFinancialCalc::EvaluateBlocks(const CStringArray& names, const FinanceRowRecord* model) {
    m_widths.clear();
    if (names.GetSize() == 0)
        return;
    // At least 1, so that the total is not 0 while the statements are still pending. Three blocks
    // and three statements give 9, and the running records carry 0, 3 and 6.
    const int statements = std::max(1, StatementCount(CurrentFormula()));
    const auto count = static_cast<size_t>(names.GetSize());
    FinanceRowRecord row = model != nullptr ? *model : FinanceRowRecord{};
    m_stopFlag = nullptr;
    SendProgress(0, -1, 0, "");
    const LONG total = static_cast<LONG>(count) * statements;
    for (size_t i = 0; i < count && !Stopped(); ++i) {
        if (GetStopEvent() != nullptr && ::WaitForSingleObject(GetStopEvent(), kStopWaitMs) == WAIT_OBJECT_0)
            break;
        const CString& name = names[static_cast<INT_PTR>(i)];
        if (name.IsEmpty())
            continue;
        // Cleared for each row, or a short name would keep the tail of a longer one before it. A
        // name of 32 bytes or more fills the field and has no terminator.
        std::memset(row.name, 0, sizeof row.name);
        std::memcpy(row.name, name.GetString(), std::min<size_t>(name.GetLength(), sizeof row.name));
        Evaluate(nullptr, &row, BatchFlags(i, count));
        SendProgress(5, total, static_cast<LONG>(i) * statements,
                     name.Left(static_cast<int>(sizeof row.name)));
    }
    // Sent after a stop as well, so the owner hears the end of every batch it saw begin.
    SendProgress(2, total, 0, "");
    m_source->ClearSeries();
}

int& BackgroundCalcBusyWord() {
    static int busy = 0;
    return busy;
}
