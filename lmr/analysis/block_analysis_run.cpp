// The block report's branch of the analysis run: each block's values worked out by the block
// functions over the quotes of its members.
#include "common/formula/block_calc_set.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/analysis_run.h"
#include "lmr/analysis/analysis_run_worker.h"
#include "lmr/analysis/block_report_cache.h"

StockUserInfo* AnalysisRunWorker::EvaluateBlock(const BlockInfo& block, AnalysisRunValues& values) {
    // The members' quotes by code, found once per block; a member without a quote is a null entry.
    std::vector<BlockMemberQuote*> quotes;
    quotes.reserve(static_cast<size_t>(block.stocks.GetSize()));
    for (INT_PTR m = 0; m < block.stocks.GetSize(); ++m) {
        const StockUserInfo* stock = block.stocks[m];
        quotes.push_back(stock != nullptr && m_job.quotes != nullptr
                             ? FindBlockQuote(*m_job.quotes, stock->code)
                             : nullptr);
    }
    SizeFor(values);
    BlockMemberList members;
    for (size_t i = 0; i < m_job.columns.size(); ++i) {
        const AnalysisExtraColumn& column = m_job.columns[i];
        if (column.builtin == nullptr)
            continue;
        members.members.SetSize(static_cast<INT_PTR>(quotes.size()));
        for (size_t m = 0; m < quotes.size(); ++m)
            members.members[static_cast<INT_PTR>(m)] = quotes[m];
        const CalcCellValue cell = m_calc.BlockValue(column.builtin, members);
        if (cell.kind == CalcCellValue::Number) {
            StoreNumber(i, cell.number, values);
        } else if (cell.kind == CalcCellValue::Member) {
            // A position shows the member's name.
            const StockUserInfo* member = block.stocks[cell.member];
            StoreText(i, member != nullptr ? member->GetName() : CString(), values);
        }
    }
    return FindBlockStock(block.name, SearchByName);
}
