#pragma once
// Periods of the charts and data files (unit and multiple, names, the multi-period setting), futures
// trade kinds, order-book price steps, the word for an instrument, and quote records stored with a
// field mask.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>

constexpr WORD kPeriodUnitOfDay = 16;
constexpr WORD kPeriodUnitOfFiveMinutes = 48;
constexpr WORD kPeriodUnitOfMinute = 192;
constexpr WORD kPeriodUnitOfSecond = 224;
// The period type whose unit and multiple come from the multi-period setting.
constexpr int kMultiPeriodType = 9;

// 1 with the multiple, unit and name (each output may be null) of types 1-16; type 9 leaves the
// outputs as they are. 0 for other types.
int GetPeriodTypeInfo(int type, int* multiple, WORD* unit, CString* name);
// Sets the multiple to 1; for type 9 fills every output from the multi-period setting of the
// application profile (kind 0 days, 1 minutes, 2 seconds). Always 0.
int GetMultiPeriodInfo(int type, int* multiple, WORD* unit, CString* name, int* kind);
// 1 for the indexes below 6, and for 9 with sub-type 1 or 2.
int IsBasicPeriod(int index, int subType);
int GetPageDefaultUnit();
// The number of the 32-bit field of the real-time quote record that holds a report column's value;
// -1 for other columns. The one table the ranking values read their sort values through.
int RealTimeFieldOfColumn(int column);
// The kind of a futures trade from its volume, open-interest change and active side.
void GetFuturesTradeKind(CString& text, LONG volume, LONG interestChange, BYTE buyerInitiated);
// The minimum price step of an order book: 0.05 for kind-3 markets, else by price threshold.
float GetPriceStep(float price, WORD market);
// "合约" for futures classes, "货币" for foreign exchange, "股票" for the rest.
CString GetInstrumentWord(WORD market);

// Masked quote records: only the 32-bit fields whose mask bits are set are stored, in bit order.
// Field 5 of the first table holds single-precision bits. A field that does not fit in length ends
// decoding: null or 0 consumed.
// The record starts with its 8-byte code (copied out when code is given); the address after it.
const BYTE* DecodeMaskedQuote(const BYTE* record, size_t length, DWORD firstMask, DWORD secondMask,
                              LONG* first28, LONG* second6, CodeInfo* code);
// Fields only: second mask bits 0-3 and 5 to the second table (bit 4 skips a field), bits 6-25 to the
// third. The bytes consumed; 0 when a table is missing or both masks are 0.
int DecodeMaskedQuoteEx(const BYTE* record, size_t length, LONG* first28, LONG* second6, const CodeInfo& code,
                        LONG* third20, DWORD firstMask, DWORD secondMask);
