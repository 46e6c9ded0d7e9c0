#pragma once
// What the trading window's list shows on the positions, pending-orders and history tabs, read from
// the kept replies of the service's order data, and the account summary drawn on the account tab.
// Replies are outside input: a line with fewer fields than its tab needs takes no row.
#include <optional>
#include <string>
#include <vector>

class CDC;
class CListCtrl;

// The price decimals of a symbol as the lists show it.
int SymbolDecimals(const std::string& symbol);
// The text as a fixed-point number with that many decimals; with 0 or fewer the text unchanged.
std::string FormatPrice(int decimals, const std::string& text);

// One row of a list as the reply gives it: the text of each column; a name column stays empty
// (the list keeps what it shows) when the symbol is not in the instrument list.
struct TradeRow {
    std::vector<std::optional<std::string>> cells;
};
// The rows of an order-data reply for tab 0, 1 or 2; lines with too few fields take no row.
std::vector<TradeRow> ParseTradeRows(int tab, const std::string& reply);

// The list update of tab 0, 1 or 2: columns rebuilt when their count differs, then the rows of the
// reply (none yet: the list keeps what it shows). width is the width the columns share.
void UpdateTradeList(CListCtrl& list, int tab, int width, const std::string* reply);

// The eight values of the account summary (the account replaced by the nickname), or none when the
// reply has fewer than eight pieces.
std::vector<std::string> AccountSummaryValues(const std::string* reply, const std::string& nickName);
// Draws the captions and values with the font and colour selected in dc.
void DrawAccountSummary(CDC* dc, int width, const std::vector<std::string>& values);
