/*
 * Keeps the process-wide list of price-alarm records, turns it into the bytes of the alarm file
 * and back, and supplies the price arithmetic and price texts that go with it. Loading reads the
 * file into memory, parses it through a reader that remembers its first failure, and only then
 * replaces the shared list. Saving builds all the bytes first and hands them to a locked rewrite.
 * The reader and the writer have to name the same fields in the same order and widths, because
 * nothing in the file marks where a field begins.
 */
#include "lmr/tools/alarms/alarm_stocks.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/config/program_logs.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/byte_fields.h"
#include "platform/base/file_functions.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr size_t kCodeLength = 6;
// An archive string's length forms: a byte, 0xFF then a word, 0xFFFF then a double word.
constexpr BYTE kLongerLengthByte = 0xFF;
constexpr WORD kLongerLengthWord = 0xFFFF;
constexpr int kDefaultDecimals = 3;

const platform::RestingState kAlarmStockState(
    "price-alarm stock list",
    [] { return AlarmStocks().empty() ? std::string() : std::string("alarm records are listed"); },
    [] { AlarmStocks().clear(); });

// Reads the alarm file's fields in order; any read past the end leaves it failed.
class AlarmFileReader {
public:
    explicit AlarmFileReader(std::string_view bytes) : m_bytes(bytes.data(), bytes.size()) {}

    // Once a read has failed, this one and those after it give zero values, so a caller can take a
    // whole record without testing each field and ask Failed once at the end. The position moves
    // only on success.
    template <typename T> T Take() {
        const std::optional<T> value = m_failed ? std::nullopt : m_bytes.Read<T>(m_at);
        if (!value) {
            m_failed = true;
            return T{};
        }
        m_at += sizeof(T);
        return *value;
    }

    // An archive string, of which the code field keeps the first 6 characters.
    void TakeCode(char* code) {
        // Held in 64 bits so that all three forms fit. A length of 6 is the single byte 06, and a
        // length of 300 in the longer form is FF 2C 01.
        unsigned long long length = Take<BYTE>();
        if (length == kLongerLengthByte) {
            length = Take<WORD>();
            if (length == kLongerLengthWord)
                length = Take<DWORD>();
        }
        // The length comes from the file and can be as large as a double word allows, so it is
        // checked against the bytes at hand before anything is copied.
        if (m_failed || !m_bytes.Holds(m_at, length)) {
            m_failed = true;
            return;
        }
        // A code shorter than six characters ends in zero bytes, by which AlarmCodeText finds its
        // end.
        std::memset(code, 0, kCodeLength);
        std::memcpy(code, m_bytes.Data() + m_at, std::min<size_t>(length, kCodeLength));
        // Steps over the whole string and not just the part copied: 8 declared characters copy 6
        // and skip 8, so the next field starts in the right place.
        m_at += length;
    }

    bool Failed() const { return m_failed; }

private:
    BoundedBytes m_bytes;
    size_t m_at = 0;
    bool m_failed = false;
};

// The order of the reads is the file layout: after the code string come 2 + 16 + 12 + 1 + 8 + 16 =
// 55 bytes. The result counts only if the reader has not failed by the end.
HqAlarmStockPriData ReadAlarmRecord(AlarmFileReader& reader) {
    HqAlarmStockPriData record{};
    reader.TakeCode(record.code.code);
    record.code.market = reader.Take<WORD>();
    record.firstLimit = reader.Take<double>();
    record.secondLimit = reader.Take<double>();
    record.firstPrice = reader.Take<int>();
    record.secondPrice = reader.Take<int>();
    record.firstSpare = reader.Take<int>();
    // Any non-zero byte means armed and is brought down to 1.
    record.active = reader.Take<BYTE>() != 0 ? 1 : 0;
    record.alarmId = reader.Take<LONGLONG>();
    record.riseRate = reader.Take<double>();
    record.fallRate = reader.Take<double>();
    return record;
}

// Appends the field after those written so far.
template <typename T> void Put(std::string& out, T value) {
    // The size before growing is the offset of the new field, so it has to be taken first.
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    WriteField(out.data(), at, value);
}

void WriteAlarmRecord(std::string& out, const HqAlarmStockPriData& record) {
    const CString code = AlarmCodeText(record.code);
    // One byte is enough for the length, as the text has at most 6 characters and so stays below
    // the 0xFF that announces a longer form.
    Put<BYTE>(out, static_cast<BYTE>(code.GetLength()));
    out.append(static_cast<LPCSTR>(code), static_cast<size_t>(code.GetLength()));
    Put<WORD>(out, record.code.market);
    // Without an explicit type the width written is that of the record's field, so a changed field
    // type changes the file layout and no longer matches ReadAlarmRecord.
    Put(out, record.firstLimit);
    Put(out, record.secondLimit);
    Put(out, record.firstPrice);
    Put(out, record.secondPrice);
    Put(out, record.firstSpare);
    Put<BYTE>(out, record.active);
    Put(out, record.alarmId);
    Put(out, record.riseRate);
    Put(out, record.fallRate);
}

// The digits of the rounded value and where its point falls, as the run-time's fixed-point
// conversion gives them: leading zeros of a value below one are left out and move the point left.
void FixedPointDigits(double value, int decimals, std::string* digits, int* point) {
    // The largest finite double has 309 digits before its point, which leaves room for up to 89
    // decimals.
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", std::max(decimals, 0), std::fabs(value));
    std::string whole(text);
    const size_t dot = whole.find('.');
    // With no decimals there is no point in the text, and substr up to npos gives all of it.
    const std::string integer = whole.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? std::string() : whole.substr(dot + 1);
    // 12.5 with 2 decimals is "12.50": the digits are "1250" and the point is 2.
    if (integer != "0") {
        *digits = integer + fraction;
        *point = static_cast<int>(integer.size());
        return;
    }
    // 0.05 with 3 decimals is "0.050": the first other digit stands at 1, so the digits are "50"
    // and the point is -1. For 0.5 with 2 decimals they are "50" and 0.
    const size_t first = fraction.find_first_not_of('0');
    // Zeros only, or no decimals at all. The zeros are kept as digits, so 0 with 2 decimals still
    // gives "00".
    if (first == std::string::npos) {
        *digits = fraction;
        *point = 0;
        return;
    }
    *digits = fraction.substr(first);
    *point = -static_cast<int>(first);
}

} // namespace

AlarmStockList& AlarmStocks() {
    // Made on the first call, so it is ready for static objects of other files whatever order they
    // start in.
    static AlarmStockList list;
    return list;
}

AlarmFileContent ReadAlarmFile(std::string_view bytes) {
    AlarmFileContent content;
    AlarmFileReader reader(bytes);
    const int count = reader.Take<int>();
    // A declared count beyond what the bytes hold ends at the first failed read. A count of zero
    // or less reads no record, and the content is whole as long as the count itself was there.
    for (int i = 0; i < count && !reader.Failed(); ++i) {
        HqAlarmStockPriData record = ReadAlarmRecord(reader);
        // The record in which the bytes ran out is partly zeros and is dropped.
        if (!reader.Failed())
            content.records.push_back(record);
    }
    content.whole = !reader.Failed();
    return content;
}

std::string WriteAlarmFile(const AlarmStockList& records) {
    std::string out;
    Put<int>(out, static_cast<int>(records.size()));
    for (const auto& record : records)
        WriteAlarmRecord(out, *record);
    return out;
}

bool LoadAlarmStocks(const CString& path) {
    const std::string native = platform::NativePath(static_cast<LPCSTR>(path));
    std::string bytes;
    if (!platform::ReadWholeFile(native, bytes))
        return false;
    AlarmFileContent content = ReadAlarmFile(bytes);
    AlarmStockList& list = AlarmStocks();
    list.clear();
    for (const HqAlarmStockPriData& record : content.records)
        list.push_back(std::make_unique<HqAlarmStockPriData>(record));
    if (!content.whole) {
        // The alarms read stay; the damaged file is kept for a look instead of being read again.
        MoveFileEx(path, path + ".bad", MOVEFILE_REPLACE_EXISTING);
        WriteRunLog("预警文件已损坏, 移作 " + path + ".bad");
    }
    return content.whole;
}

bool SaveAlarmStocks(const CString& path) {
    const std::string bytes = WriteAlarmFile(AlarmStocks());
    return platform::RewriteFileLocked(platform::NativePath(static_cast<LPCSTR>(path)),
                                       [&](std::string& content) {
                                           // The content is replaced as a whole; nothing of the
                                           // earlier file is merged in.
                                           content = bytes;
                                           return true;
                                       });
}

bool PriceMark(double price, int* mark) {
    if (!std::isfinite(price))
        return false;
    // The limits are compared as doubles before the cast, because converting a double outside the
    // int range is undefined. The cast cuts toward zero.
    const double scaled = price * 1000;
    if (scaled >= static_cast<double>(std::numeric_limits<int>::max()))
        *mark = std::numeric_limits<int>::max();
    else if (scaled <= static_cast<double>(std::numeric_limits<int>::min()))
        *mark = std::numeric_limits<int>::min();
    else
        *mark = static_cast<int>(scaled);
    return true;
}

void MakePriceBandAlarm(HqAlarmStockPriData* record, const CodeInfo& code, int volume, double reference,
                        double band) {
    const CodeInfo kept = code; // the code may be the record's own
    *record = {};
    record->code = kept;
    record->firstLimit = reference * (1 + band);
    record->secondLimit = reference * (1 - band);
    // For a reference that is not finite PriceMark writes nothing, and both marks stay as the
    // reset above left them.
    PriceMark(reference, &record->firstPrice);
    record->secondPrice = record->firstPrice;
    record->firstSpare = volume;
    record->active = 1;
}

CString AlarmCodeText(const CodeInfo& code) {
    // The search for the zero byte is bounded, as a code of six characters need not have one
    // behind it.
    return CString(std::string(code.code, ::strnlen(code.code, kCodeLength)).c_str());
}

bool IsSameAlarmCode(const CodeInfo& one, const CodeInfo& other) {
    // The market takes no part: 600000 in market 0x1101 and in market 0x1201 count as the same
    // code.
    return AlarmCodeText(one) == AlarmCodeText(other);
}

int FindAlarmStock(const CodeInfo& code) {
    const AlarmStockList& list = AlarmStocks();
    for (size_t i = 0; i < list.size(); ++i)
        if (IsSameAlarmCode(list[i]->code, code))
            return static_cast<int>(i);
    return -1;
}

int GetMarketDecimals(WORD market) {
    if (GetCurrentMainFrame() == nullptr)
        return kDefaultDecimals;
    int decimals = 0;
    // Counts the tens in the unit: 1000 gives 3 and 100 gives 2, while 1 or less gives 0.
    for (int unit = GetMarketPriceUnit(market); unit >= 10; unit /= 10)
        ++decimals;
    return decimals;
}

int AlarmPriceUnit(WORD market) {
    // Starting from 1 keeps the result above zero, so GetPrevClosePrice can divide by it.
    int unit = 1;
    for (int i = GetMarketDecimals(market); i > 0; --i)
        unit *= 10;
    return unit;
}

double GetPrevClosePrice(const CodeInfo* code, bool scaled) {
    if (code == nullptr)
        return -1;
    const StockUserInfo* stock = GetStockByCodeInfo(code, TRUE);
    if (stock == nullptr)
        return -1;
    // The cast comes before the division, so the decimals survive: 12340 at a unit of 1000 gives
    // 12.34.
    return scaled ? static_cast<double>(stock->prevClose) / AlarmPriceUnit(code->market)
                  : static_cast<double>(stock->prevClose);
}

CString FormatPriceText(double value, int decimals) {
    std::string digits;
    int point = 0;
    FixedPointDigits(value, decimals, &digits, &point);
    std::string text;
    // A point of 0 turns "50" into "0.50", a point of -1 puts one left-out zero back and gives
    // "0.050", and a point of 2 splits "1250" into "12.50".
    if (point == 0)
        text = "0." + digits;
    else if (point < 0)
        text = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    else if (static_cast<size_t>(point) <= digits.size())
        text = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    else
        text = digits;
    return CString(text.c_str());
}

CString FormatPriceTextOrBlank(double value, int decimals) {
    std::string digits;
    int point = 0;
    FixedPointDigits(value, decimals, &digits, &point);
    // The rounded digits decide and not the value, so 0.001 with 2 decimals is blank just as 0 is.
    return digits.find_first_not_of('0') == std::string::npos ? CString() : FormatPriceText(value, decimals);
}
