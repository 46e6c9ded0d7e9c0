#pragma once
// Turning a code text, name, pinyin abbreviation or key into an instrument record. Every window
// calls these; each is a hash lookup per market, not a scan of the records.
#include "common/stock/bourse_info.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/win_types.h"

#include <memory>

// The record of a key, else the default record when useDefault is set, else null.
StockUserInfo* GetStockUserInfo(const CodeInfo* code, BOOL useDefault);
// The record that text names in the market (0: every market, the first found in registry order wins).
StockUserInfo* FindStockByCode(LPCSTR text, int market, int flags, BOOL useDefault);
StockUserInfo* LookupStockInfo(LPCSTR text, int market, int flags, BOOL useDefault);
// The key's position in its market's table, or -1.
int GetStockPosition(const CodeInfo* code);
// The record of text in any real market, whatever the market argument; null when not found.
StockUserInfo* FindStockPosition(LPCSTR text, int market, int flags);
// The record of text among the user blocks only.
StockUserInfo* FindBlockStock(LPCSTR text, int flags);
// The next or previous record of the same kind that has a code, wrapping around inside the kind;
// null when text is not found or no other such record exists.
StockUserInfo* GetNextStock(LPCSTR text, int market, int flags);
StockUserInfo* GetPrevStock(LPCSTR text, int market, int flags);

// The attached record of a code in the descriptor of market & 0xFFF0: TRUE when a new entry was made,
// FALSE when one was replaced or the descriptor is missing (then data is dropped).
BOOL SetExtraData(LPCSTR code, int market, std::unique_ptr<StockInfoData> data);
StockInfoData* GetExtraData(LPCSTR code, int market);
