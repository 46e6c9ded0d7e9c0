// The block report's branch of the analysis run: each block's values worked out by the block
// functions over the quotes of its members.
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/analysis_run.h"
#include "lmr/analysis/block_report_cache.h"
#include "lmr/analysis/formula_calc.h"
#include "platform/window/message_api.h"

StockUserInfo* AnalysisRun::EvaluateBlock(CFormulaCalc& calc, const BlockInfo& block, CalcValueSet& values) {
    // The members' quotes by code, found once per block; a member without a quote is a null entry.
    std::vector<BlockMemberQuote*> quotes;
    quotes.reserve(static_cast<size_t>(block.stocks.GetSize()));
    for (INT_PTR m = 0; m < block.stocks.GetSize(); ++m) {
        const StockUserInfo* stock = block.stocks[m];
        quotes.push_back(stock != nullptr && m_job.quotes != nullptr
                             ? FindBlockQuote(*m_job.quotes, stock->code)
                             : nullptr);
    }
    BlockMemberList members;
    for (size_t i = 0; i < m_job.columns.size(); ++i) {
        const AnalysisExtraColumn& column = m_job.columns[i];
        if (column.builtin == nullptr)
            continue;
        members.members.SetSize(static_cast<INT_PTR>(quotes.size()));
        for (size_t m = 0; m < quotes.size(); ++m)
            members.members[static_cast<INT_PTR>(m)] = quotes[m];
        const CalcCellValue cell = calc.BlockValue(column.builtin, members);
        if (cell.kind == CalcCellValue::Number) {
            m_numbers[i] = cell.number;
            values.numbers[column.columnId] = &m_numbers[i];
        } else if (cell.kind == CalcCellValue::Member) {
            // A position shows the member's name.
            const StockUserInfo* member = block.stocks[cell.member];
            m_texts[i] = member != nullptr ? member->GetName() : CString();
            values.texts[column.columnId] = &m_texts[i];
        }
    }
    return FindBlockStock(block.name, SearchByName);
}

void AnalysisRun::RunBlocks() {
    const std::vector<std::unique_ptr<BlockInfo>>& blocks = m_job.blockCache->blocks;
    if (!blocks.empty())
        SendColumns();
    CFormulaCalc calc;
    std::vector<CalcValueSet> sets(1);
    CalcStockResult result;
    result.valueSets = &sets;
    CalcProgressRecord progress;
    progress.total = static_cast<int>(blocks.size());
    for (size_t i = 0; i < blocks.size() && !m_stop; ++i) {
        sets[0] = CalcValueSet();
        result.stock = EvaluateBlock(calc, *blocks[i], sets[0]);
        progress.current = static_cast<int>(i) + 1;
        progress.result = result.stock != nullptr ? &result : nullptr;
        SendMessage(m_window, messages::CompileDataMessage(), kAnalysisRunResult, reinterpret_cast<LPARAM>(&progress));
    }
    SendEnd();
}
