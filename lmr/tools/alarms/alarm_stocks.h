#pragma once
// The alarm stock list: the one process-wide list of price-alarm records, in the order of insertion
// and of "Setting\HqAlarm.Dat", and the file that keeps it between runs. The alarm list window owns
// the list's lifetime: it fills it from the file when it is made and empties it when it goes.
//
// The file is an archive stream without a header: the record count, then each record with its code
// as a short archive string (56 + L bytes a record for a code of L characters). The reader walks the
// count inside the bytes it has; what a damaged file held up to the damage is kept.
#include "lmr/chart/tables/price_alarms.h"

#include "platform/base/cstring.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct StockUserInfo;

using AlarmStockList = std::vector<std::unique_ptr<HqAlarmStockPriData>>;

// The process-wide list.
AlarmStockList& AlarmStocks();

// What the bytes of an alarm file held: the whole records read, and whether the file was whole.
struct AlarmFileContent {
    std::vector<HqAlarmStockPriData> records;
    bool whole = false;
};
AlarmFileContent ReadAlarmFile(std::string_view bytes);
std::string WriteAlarmFile(const AlarmStockList& records);

// Replaces the list by the file's records. A file that cannot be opened leaves the list alone; a
// damaged one leaves the records read before the damage and is moved aside as "HqAlarm.Dat.bad"
// (beside itself). False in both cases.
bool LoadAlarmStocks(const CString& path);
// Writes the list into a new file renamed over the old one, so a failed save keeps the old file.
bool SaveAlarmStocks(const CString& path);

// A record watching the band around the reference price: up-break reference × (1 + band),
// down-break reference × (1 − band), both marks the reference in thousandths, armed.
void MakePriceBandAlarm(HqAlarmStockPriData* record, const CodeInfo& code, int volume, double reference,
                        double band);
// Price × 1000 as a 32-bit mark, saturated at the ends of the range; false for a price that is not
// a number (no record is made from it).
bool PriceMark(double price, int* mark);

// The code text: the code field up to its first zero byte, at most 6 characters.
CString AlarmCodeText(const CodeInfo& code);
bool IsSameAlarmCode(const CodeInfo& one, const CodeInfo& other);
// The index of the first record of the code, -1 when none.
int FindAlarmStock(const CodeInfo& code);

// Decimal places of the market's prices; 3 without a main frame.
int GetMarketDecimals(WORD market);
// 10 to the power of GetMarketDecimals.
int AlarmPriceUnit(WORD market);
// The previous close of the code's instrument (the default record for a code not in the tables),
// divided by the market's price unit when scaled; -1 without a code or record.
double GetPrevClosePrice(const CodeInfo* code, bool scaled);

// The value rounded to the decimals as the fixed-point conversion gives it, the point put in by hand:
// 12.5 with 2 gives "12.50", 13 with 0 "13.", 0.05 with 3 "0.050". The sign is dropped.
CString FormatPriceText(double value, int decimals);
// As FormatPriceText, but empty when every digit is 0.
CString FormatPriceTextOrBlank(double value, int decimals);
