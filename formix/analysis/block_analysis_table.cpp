#include "formix/analysis/block_analysis_table.h"

#include "common/stock/stock_user_info.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// Names of this many bytes or more leave no room for a second tab in the saved text.
constexpr int kLongBlockName = 8;

auto KeyOf(const CodeInfo& code) {
    return std::make_tuple(code.market, std::string_view(code.code, sizeof(code.code)));
}

} // namespace

void TabStockSortData::Build(const CArray<StockUserInfo*, StockUserInfo*>& stocks) {
    m_entries.clear();
    for (INT_PTR i = 0; i < stocks.GetSize(); ++i)
        if (stocks[i])
            m_entries.push_back({stocks[i]->code, static_cast<int>(i)});
    // Equal keys keep their list order, so the first listing of a stock is the one found.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return KeyOf(a.code) < KeyOf(b.code); });
}

int TabStockSortData::FindStockIndex(const CodeInfo& code) const {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), code,
                               [](const Entry& e, const CodeInfo& k) { return KeyOf(e.code) < KeyOf(k); });
    return it != m_entries.end() && it->code == code ? it->index : -1;
}

void AppendBlockRows(ListDrowData& table, const BlockTypeInfo& group, size_t columnCount) {
    for (INT_PTR b = 0; b < group.blocks.GetSize(); ++b) {
        auto row = std::make_unique<LineDrowData>();
        row->name = group.blocks[b]->name;
        row->values.assign(std::max<size_t>(columnCount, kFixedColumns) - 1, 0.0);
        row->values[0] = static_cast<double>(group.blocks[b]->stocks.GetSize());
        table.rows.push_back(std::move(row));
    }
}

void CalcBlockTab(ListDrowData& table, const BlockTypeInfo& group, const TabStockSortData& codes,
                  const std::vector<ListColHandName>& columns, const std::function<void(int)>& progress,
                  const std::function<void()>& done) {
    const size_t count = columns.size();
    const size_t items = count > kFixedColumns ? count - kFixedColumns : 0;
    table.validColumns = static_cast<int>(count);
    const INT_PTR blocks = group.blocks.GetSize();
    for (INT_PTR e = 0; e < blocks; ++e) {
        if (static_cast<size_t>(e) >= table.rows.size())
            table.rows.push_back(std::make_unique<LineDrowData>());
        LineDrowData& row = *table.rows[e];
        const BlockInfo& block = *group.blocks[e];
        row.name = block.name;
        row.values.assign(count - 1, 0.0);
        std::vector<double> sums(items, 0.0);
        // Each item weighs only the stocks that have its value.
        std::vector<double> weights(items, 0.0);
        const INT_PTR n = block.stocks.GetSize();
        row.values[0] = static_cast<double>(n);
        for (INT_PTR s = 0; s < n; ++s) {
            const StockUserInfo* stock = block.stocks[s];
            const int p = stock ? codes.FindStockIndex(stock->code) : -1;
            if (p < 0 || p >= group.results.GetSize() || !group.results[p])
                continue;
            const std::vector<double>& v = group.results[p]->values;
            const double w = p < group.others.GetSize() && group.others[p] ? group.others[p]->last : 0.0;
            for (size_t i = 0; i < items && i < v.size(); ++i) {
                sums[i] += columns[kFixedColumns + i].method == kItemWeightedMean ? v[i] * w : v[i];
                weights[i] += w;
            }
        }
        if (n == 0)
            continue;
        for (size_t i = 0; i < items; ++i) {
            double& value = row.values[kFixedColumns + i - 1];
            switch (columns[kFixedColumns + i].method) {
            case kItemMean:
                value = sums[i] / static_cast<double>(n);
                break;
            case kItemWeightedMean:
                // Without weight there is no mean; 0 keeps the sort's order sound.
                value = weights[i] != 0 ? sums[i] / weights[i] : 0.0;
                break;
            default:
                value = sums[i];
                break;
            }
        }
        if (progress)
            progress(static_cast<int>(e * 100 / blocks + 100));
    }
    if (done)
        done();
}

int CompareBlockRows(const LineDrowData& a, const LineDrowData& b, int column) {
    if (column == 0)
        return std::clamp(std::strcmp(a.name.GetString(), b.name.GetString()), -1, 1);
    const size_t at = static_cast<size_t>(column - 1);
    const double x = at < a.values.size() ? a.values[at] : 0.0;
    const double y = at < b.values.size() ? b.values[at] : 0.0;
    return x > y ? -1 : x < y ? 1 : 0;
}

CString BlockResultsText(const ListDrowData& table, const std::vector<ListColHandName>& columns) {
    CString text;
    for (const ListColHandName& column : columns)
        text += column.name + "\t\t";
    text += "\r\n";
    for (const auto& row : table.rows) {
        CString line;
        const double count = row->values.empty() ? 0.0 : row->values[0];
        line.Format(row->name.GetLength() >= kLongBlockName ? "%s\t%.0f\t\t" : "%s\t\t%.0f\t\t",
                    row->name.GetString(), count);
        for (int c = 1; c <= table.validColumns - 2 && static_cast<size_t>(c) < row->values.size(); ++c) {
            CString value;
            value.Format("%.2f\t\t", row->values[c]);
            line += value;
        }
        text += line + "\r\n";
    }
    return text;
}
