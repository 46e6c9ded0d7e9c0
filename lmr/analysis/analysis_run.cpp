#include "lmr/analysis/analysis_run.h"

#include "common/formula/calc_param.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_driver.h"
#include "common/formula/output_line.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/symbol_table.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/stock/local_data_manager.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "common/store/data_manager_base.h"
#include "common/store/finance_tables.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_report_analysis_base.h"
#include "lmr/analysis/program_selection_sources.h"
#include "lmr/analysis/sent_message_wait.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kForwardExRights = 1;

double LastValueOf(const CLineProperty* line) {
    return line != nullptr && line->series != nullptr && line->count > 0 ? line->series[line->count - 1].value
                                                                          : MissingValue;
}

} // namespace

std::vector<int> OutputStatements(CExpression* formula) {
    std::vector<int> drawn;
    CMapVariabile* entries = formula != nullptr ? formula->varMap : nullptr;
    for (INT_PTR i = 0; entries != nullptr && i < entries->GetOrderCount(); ++i) {
        const CValue* entry = entries->GetOrderAt(i);
        if (entry != nullptr && (entry->flags & EntryDrawn))
            drawn.push_back(static_cast<int>(i));
    }
    return drawn;
}

CString OutputLineCaption(CExpression* formula, int statement) {
    return formula->GetName() + "." + formula->varMap->GetOrderAt(statement)->name;
}

AnalysisRunJob MakeAnalysisRunJob(const CalcJobParam& job, std::vector<StockUserInfo*> stocks,
                                  AnalysisFormulaLookup lookup) {
    AnalysisRunJob run;
    run.stocks = std::move(stocks);
    run.source = &job;
    run.beginDate = job.beginDate;
    run.endDate = job.endDate;
    run.exactExRights = (job.flags & kCalcJobExactExRights) != 0;
    if (job.flags & kCalcJobBlockReport) {
        run.blockCache = static_cast<const BlockReportCache*>(job.combinedCondition);
        run.quotes = static_cast<const BlockQuoteMap*>(job.quoteCache);
    }
    void* const* lists = job.columnLists;
    int nextId = CGridReportAnalysisBase::kFirstExtraColumnId;
    if (lists != nullptr && lists[0] != nullptr) {
        for (const AnalysisExtraColumn* column : *static_cast<const std::vector<AnalysisExtraColumn*>*>(lists[0])) {
            if (column == nullptr)
                continue;
            run.columns.push_back(*column);
            run.statements.push_back(-1);
            nextId = std::max(nextId, column->columnId + 1);
        }
    }
    const auto* conditions =
        lists != nullptr ? static_cast<const CArray<SingleSelCondition*, SingleSelCondition*>*>(lists[1]) : nullptr;
    std::map<CString, int> idOfCaption;
    for (INT_PTR c = 0; conditions != nullptr && c < conditions->GetSize(); ++c) {
        const SingleSelCondition* condition = conditions->GetAt(c);
        CExpression* formula =
            condition != nullptr && lookup != nullptr ? lookup(condition->formulaName, condition->type) : nullptr;
        for (int statement : OutputStatements(formula)) {
            AnalysisExtraColumn column;
            column.caption = OutputLineCaption(formula, statement);
            auto known = idOfCaption.find(column.caption);
            if (known == idOfCaption.end()) {
                if (nextId > CGridReportAnalysisBase::kLastExtraColumnId)
                    continue;
                known = idOfCaption.emplace(column.caption, nextId++).first;
            }
            column.columnId = known->second;
            column.formula = formula;
            run.columns.push_back(column);
            run.statements.push_back(statement);
        }
    }
    return run;
}

bool LoadAnalysisDayBars(const StockUserInfo& stock, LONG beginDate, LONG endDate, bool exactExRights,
                         std::vector<StockDay>& bars) {
    bars.clear();
    CDataManagerBase* store = GetLocalDataManager();
    if (store == nullptr)
        return false;
    BarRequestBody body{};
    body.periodUnit = static_cast<WORD>(kBasePeriodDay);
    body.code = stock.code;
    const CDataExtraction::BarList* list =
        ReadWholeBarFile(*store, body, 1, exactExRights ? kForwardExRights : 0);
    if (list == nullptr)
        return false;
    const int count = std::min<int>(list->count, static_cast<int>(list->bars.size()));
    for (int i = 0; i < count; ++i) {
        const StockDay& bar = list->bars[static_cast<size_t>(i)];
        if (beginDate > 0 && bar.date < static_cast<DWORD>(beginDate))
            continue;
        if (endDate > 0 && bar.date > static_cast<DWORD>(endDate))
            break;
        bars.push_back(bar);
    }
    return !bars.empty();
}

AnalysisRun::AnalysisRun(AnalysisRunJob job, HWND window)
    : m_job(std::move(job)), m_window(window), m_numbers(m_job.columns.size()), m_texts(m_job.columns.size()) {}

AnalysisRun::~AnalysisRun() {
    Stop();
    Wait();
}

void AnalysisRun::Start() {
    if (!m_worker.joinable())
        m_worker = std::thread([this] { Run(); });
}

void AnalysisRun::Wait() {
    if (m_worker.joinable())
        m_worker.join();
}

bool AnalysisRun::Evaluate(CFormulaCalc& calc, const StockUserInfo& stock, CalcValueSet& values) {
    if (!LoadAnalysisDayBars(stock, m_job.beginDate, m_job.endDate, m_job.exactExRights, m_bars))
        return false;
    CUODataSource* source = calc.Expression().GetBoundDataSource();
    DataSourceRequest request{};
    request.code = stock.code;
    source->SetPeriod(&request, 0);
    source->RequestSeries(m_bars.data(), static_cast<int>(m_bars.size()), 1, 1, 0, GetPriceUnit(&stock.code),
                          static_cast<SHORT>(GetPriceDecimals(&stock.code)), FALSE);
    // The turnover needs the capital; the store's table answers without a round trip to the host.
    const HisFinanceData* finance = FindFinanceData(&stock.code);
    source->financeRecord = finance != nullptr ? *finance : HisFinanceData{};

    // A formula is evaluated once per instrument however many columns show its lines.
    std::map<CExpression*, CLinePropertyArray> evaluated;
    for (size_t i = 0; i < m_job.columns.size(); ++i) {
        const AnalysisExtraColumn& column = m_job.columns[i];
        CalcCellValue cell;
        if (column.builtin != nullptr) {
            std::vector<nodElement> nodes(column.parameters.size());
            ExpressionNodeList args;
            for (size_t p = 0; p < nodes.size(); ++p) {
                nodes[p].op = OpNumber;
                nodes[p].leaf.number = column.parameters[p];
                args.GetArray().push_back(&nodes[p]);
            }
            cell = calc.IntervalValue(column.builtin, &args);
            args.GetArray().clear();
        } else if (column.formula != nullptr) {
            auto found = evaluated.find(column.formula);
            if (found == evaluated.end()) {
                found = evaluated.emplace(column.formula, CLinePropertyArray()).first;
                CalcFormulaLines(column.formula, source, found->second);
            }
            const CLinePropertyArray& lines = found->second;
            int statement = m_job.statements[i];
            if (statement < 0) {
                const std::vector<int> drawn = OutputStatements(column.formula);
                statement = drawn.empty() ? 0 : drawn.front();
            }
            const double value = statement < lines.GetSize() ? LastValueOf(lines[statement]) : MissingValue;
            if (!IsMissing(value) && value != LowestValue) {
                cell.kind = CalcCellValue::Number;
                cell.number = value;
            }
        }
        if (cell.kind == CalcCellValue::Number) {
            m_numbers[i] = cell.number;
            values.numbers[column.columnId] = &m_numbers[i];
        } else if (cell.kind == CalcCellValue::Text) {
            m_texts[i] = cell.text;
            values.texts[column.columnId] = &m_texts[i];
        }
    }
    for (auto& [formula, lines] : evaluated)
        FreeFormulaLines(lines);
    return true;
}

void AnalysisRun::SendColumns() {
    std::vector<AnalysisExtraColumn*> shown;
    for (AnalysisExtraColumn& column : m_job.columns)
        shown.push_back(&column);
    std::vector<AnalysisExtraColumn*>* holder = &shown;
    AnalysisColumnsRecord columns;
    columns.columns = &holder;
    SendMessage(m_window, messages::CompileDataMessage(), kAnalysisRunColumns, reinterpret_cast<LPARAM>(&columns));
}

void AnalysisRun::SendEnd() {
    m_finished = true;
    SendMessage(m_window, messages::CompileDataMessage(), kAnalysisRunEnd, 0);
    m_exited = true;
    WakeSentMessageWaiters();
}

void AnalysisRun::Run() {
    if (m_job.blockCache != nullptr) {
        RunBlocks();
        return;
    }
    if (!m_job.stocks.empty())
        SendColumns();
    CFormulaCalc calc;
    std::vector<CalcValueSet> sets(1);
    CalcStockResult result;
    result.valueSets = &sets;
    CalcProgressRecord progress;
    progress.total = static_cast<int>(m_job.stocks.size());
    for (size_t i = 0; i < m_job.stocks.size() && !m_stop; ++i) {
        StockUserInfo* stock = m_job.stocks[i];
        sets[0] = CalcValueSet();
        result.stock = stock;
        if (stock != nullptr)
            Evaluate(calc, *stock, sets[0]);
        progress.current = static_cast<int>(i) + 1;
        progress.result = stock != nullptr ? &result : nullptr;
        SendMessage(m_window, messages::CompileDataMessage(), kAnalysisRunResult, reinterpret_cast<LPARAM>(&progress));
    }
    SendEnd();
}
