#include "rorovozi/trade_lists.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>

#include "platform/base/text_pieces.h"
#include "platform/controls/header.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "rorovozi/instrument_list.h"
#include "rorovozi/list_tables.h"
#include "rorovozi/text_fields.h"

namespace {

// The answer field that holds a row's symbol, on every tab.
constexpr size_t kSymbolField = 5;

// How many fields a line of the tab's answer needs to be shown.
size_t neededFieldsOf(int tab) {
    return tab == 1 ? 14 : tab == 2 ? 13 : 17;
}

constexpr int kMoneyDecimals = 2;
constexpr int kSummaryPieces = 8;
constexpr int kSummaryRowsPerColumn = 4;
constexpr COLORREF kSummaryLine = RGB(50, 50, 50);

void rebuildColumns(CListCtrl& list, int tab, int width) {
    const std::span<const ListColumn> columns = ColumnsOfTab(tab);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    if (header && header->GetItemCount() == static_cast<int>(columns.size()))
        return;
    list.DeleteAllItems();
    while (list.DeleteColumn(0)) {
    }
    const std::vector<int> widths = ColumnWidths(columns, width);
    for (size_t i = 0; i < columns.size(); ++i)
        list.InsertColumn(static_cast<int>(i), columns[i].caption, LVCFMT_LEFT, widths[i]);
}

int lineFeeds(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The decimals of a row's prices: by the symbol's instrument, or those of the row before.
int rowDecimals(int tab, const InstrumentEntry& entry) {
    const std::string symbol = entry.SymbolText();
    int decimals = strcasecmp(symbol.c_str(), "AUDUSD") == 0 ? 4 : SymbolDecimals(symbol);
    if (tab == 0 && !entry.Digits.empty())
        decimals = std::atoi(entry.Digits.c_str());
    return decimals;
}

void drawSummaryText(CDC* dc, int x, int y, int width, const std::string& text) {
    CRect box(x, y, width, y + 30);
    ::DrawText(dc->GetSafeHdc(), text.c_str(), -1, &box,
               DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

} // namespace

int SymbolDecimals(const std::string& symbol) {
    static const char* const four[] = {"EURUSD", "GBPUSD", "NZDUSD", "USDCAD", "USDCHF"};
    static const char* const two[] = {"XAUUSD", "XAGUSD", "CHCC", "OIL", "BTCUSD"};
    auto is = [&](const char* name) { return strcasecmp(symbol.c_str(), name) == 0; };
    if (std::any_of(std::begin(four), std::end(four), is))
        return 4;
    if (is("USDJPY"))
        return 3;
    if (std::any_of(std::begin(two), std::end(two), is))
        return 2;
    return 0;
}

std::string FormatPrice(int decimals, const std::string& text) {
    if (decimals <= 0)
        return text;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::min(decimals, 10), ReadDecimal(text));
    return buffer;
}

std::vector<TradeRow> ParseTradeRows(int tab, const std::string& reply) {
    const size_t neededFields = neededFieldsOf(tab);
    const std::span<const ListColumn> columns = ColumnsOfTab(tab);
    std::vector<TradeRow> rows;
    int decimals = 0;
    for (const std::string& line : platform::SplitPieces(reply, '\n')) {
        const std::vector<std::string> fields = platform::SplitPieces(line, '|');
        if (fields.size() < neededFields)
            continue;
        const InstrumentEntry* entry = FindInstrumentBySymbol(fields[kSymbolField]);
        if (entry)
            decimals = rowDecimals(tab, *entry);
        TradeRow row;
        row.cells.resize(columns.size());
        for (size_t column = 0; column < columns.size(); ++column) {
            const std::string& field = fields[static_cast<size_t>(columns[column].field)];
            std::optional<std::string>& cell = row.cells[column];
            switch (columns[column].shown) {
            case CellShown::Text:
                cell = field;
                break;
            case CellShown::Side:
                cell = field == "0" ? "买" : "卖";
                break;
            case CellShown::Name:
                if (entry)
                    cell = entry->NameText();
                break;
            case CellShown::Price:
                cell = FormatPrice(decimals, field);
                break;
            case CellShown::Money:
                cell = FormatPrice(kMoneyDecimals, field);
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void UpdateTradeList(CListCtrl& list, int tab, int width, const std::string* reply) {
    rebuildColumns(list, tab, width);
    if (!reply)
        return;
    if (lineFeeds(*reply) - 2 != list.GetItemCount())
        list.DeleteAllItems();
    const std::vector<TradeRow> rows = ParseTradeRows(tab, *reply);
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        const std::vector<std::optional<std::string>>& cells = rows[r].cells;
        if (list.GetItemCount() < row + 1)
            list.InsertItem(row, cells[0].value_or("").c_str());
        for (size_t column = 0; column < cells.size(); ++column) {
            if (cells[column])
                list.SetItemText(row, static_cast<int>(column), cells[column]->c_str());
        }
    }
    list.ShowWindow(SW_SHOW);
}

std::vector<std::string> AccountSummaryValues(const std::string* reply, const std::string& nickName) {
    if (!reply || reply->empty() || reply->front() == '|')
        return {};
    std::vector<std::string> pieces = platform::SplitPieces(*reply + "|", '|');
    pieces.pop_back();
    if (pieces.size() < kSummaryPieces)
        return {};
    pieces.resize(kSummaryPieces);
    pieces[0] = nickName;
    return pieces;
}

void DrawAccountSummary(CDC* dc, int width, const std::vector<std::string>& values) {
    if (values.size() < kSummaryPieces)
        return;
    for (int i = 0; i < kSummaryPieces; ++i) {
        const bool left = i < kSummaryRowsPerColumn;
        const int row = left ? i : i - kSummaryRowsPerColumn;
        const int y = 50 + 30 * row;
        const std::string& value = values[static_cast<size_t>(i)];
        drawSummaryText(dc, left ? 50 : 350, y, width, AccountCaptions[i]);
        drawSummaryText(dc, (left ? 250 : 550) - 8 * static_cast<int>(value.size()), y, width, value);
        if (left)
            dc->FillSolidRect(0, 77 + 30 * row, 1024, 1, kSummaryLine);
    }
}
