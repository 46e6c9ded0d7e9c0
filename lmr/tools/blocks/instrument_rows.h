#pragma once
// The instrument rows of the block tools' report lists: the 6-character code, the name cut to its
// first 8 bytes, the instrument as the row's data (owned by the code tables); and the instruments of
// the rows taken back, for writing them into a block.
#include "common/config/block_file.h"

class CListCtrl;

// The name cut to 8 bytes without splitting a character.
CString ShortStockName(const StockUserInfo& stock);
CString StockCodeText(const StockUserInfo& stock);
void AppendInstrumentRow(CListCtrl& list, StockUserInfo* stock, int image);
// The rows' instruments in row order; with tickedOnly those of the rows whose image is the tick.
StockInfoArray RowInstruments(CListCtrl& list, bool tickedOnly);
