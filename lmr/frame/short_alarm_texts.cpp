#include "lmr/frame/short_alarm_texts.h"

#include "common/stock/fixed_text.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kEntryCountAt = 16;
constexpr size_t kFirstEntryAt = 20;

struct EventKind {
    DWORD bit;
    const char* text;
    const char* valueFormat;
};
constexpr EventKind kEventKinds[] = {
    {0x1, "大幅放量", "%.3f"},     {0x2, "巨额买入", "%.0f 万"},  {0x4, "巨额卖出", "%.0f 万"},
    {0x8, "巨额成交", "%.0f 万"},  {0x10, "大单买入", "%.0f 手"}, {0x20, "大单卖出", "%.0f 手"},
    {0x40, "大单成交", "%.0f 手"}, {0x80, "封涨停板", "%.3f"},    {0x100, "封跌停板", "%.3f"},
    {0x200, "涨停打开", "%.3f"},   {0x400, "跌停打开", "%.3f"},   {0x800, "高台跳水", "%.3f"},
    {0x1000, "火箭发射", "%.3f"},  {0x8000, "早盘攻击", "%.3f"},  {0x10000, "午盘攻击", "%.3f"},
    {0x20000, "尾盘攻击", "%.3f"},
};

// The send record's fixed parts.
constexpr WORD kHitSendType = 0x0F08;
constexpr WORD kHitSendVersion = 0x0104;
constexpr size_t kUserNumberAt = 28;
constexpr size_t kUserNumberSize = 64;
constexpr size_t kReceiversAt = 100;
constexpr size_t kBodyBeyondReceivers = sizeof(HitRecord) + 91;
constexpr size_t kRecordBeyondReceivers = sizeof(HitRecord) + 119;

} // namespace

CString FormatShortAlarmText(const ShortAlarmEntry& entry) {
    if (entry.flags == 0)
        return CString();
    const auto kind = std::find_if(std::begin(kEventKinds), std::end(kEventKinds),
                                   [&](const EventKind& k) { return (entry.flags & k.bit) != 0; });
    CString text = kind != std::end(kEventKinds) ? CString(kind->text) : CString();
    if (entry.value != 0) {
        CString value;
        if (kind != std::end(kEventKinds))
            value.Format(kind->valueFormat, static_cast<double>(entry.value));
        text += ":" + value;
    }
    return text;
}

CString ShortAlarmKindName(int bit) {
    if (bit < 0 || bit > 31)
        return CString();
    const DWORD flag = DWORD{1} << bit;
    for (const EventKind& kind : kEventKinds)
        if (kind.bit == flag)
            return kind.text;
    return CString();
}

std::vector<ShortAlarmEntry> ReadShortAlarmAnswer(const BYTE* answer, size_t length) {
    std::vector<ShortAlarmEntry> entries;
    if (answer == nullptr || length < kFirstEntryAt)
        return entries;
    const BoundedBytes bytes(answer, length);
    const size_t fit = (length - kFirstEntryAt) / sizeof(ShortAlarmEntry);
    const size_t count = std::min<size_t>(bytes.Field<WORD>(kEntryCountAt), fit);
    for (size_t i = 0; i < count; ++i)
        entries.push_back(bytes.Field<ShortAlarmEntry>(kFirstEntryAt + i * sizeof(ShortAlarmEntry)));
    return entries;
}

ShortAlarmRow MakeShortAlarmRow(const ShortAlarmEntry& entry) {
    ShortAlarmRow row;
    const CodeInfo code = entry.code;
    row.stock.CopyFrom(GetStockUserInfo(&code, TRUE));
    row.text = FormatShortAlarmText(entry);
    const CTime time(static_cast<time_t>(entry.time));
    row.timeText.Format("%02d:%02d:%02d", time.GetHour(), time.GetMinute(), time.GetSecond());
    row.priceText.Format("%.3f", entry.price / 1000.0);
    row.rise = entry.price > row.stock.prevClose ? 1 : 0;
    return row;
}

HitRecord MakeHitRecord(const ShortAlarmRow& row) {
    HitRecord hit{};
    hit.code = row.stock.code;
    SetFixedFieldText(hit.text, sizeof hit.text, row.text);
    SetFixedFieldText(hit.timeText, sizeof hit.timeText, row.timeText);
    SetFixedFieldText(hit.priceText, sizeof hit.priceText, row.priceText);
    hit.rise = row.rise;
    hit.extra[0] = row.extra[0];
    hit.extra[1] = row.extra[1];
    return hit;
}

CString HitReceiverList(const CString& receivers) {
    CString list;
    int start = 0;
    while (start <= receivers.GetLength()) {
        int end = receivers.Find(';', start);
        if (end < 0)
            end = receivers.GetLength();
        CString entry = receivers.Mid(start, end - start);
        if (const int dot = entry.Find('.'); dot >= 0)
            entry = entry.Left(dot);
        if (!entry.IsEmpty())
            list += (list.IsEmpty() ? "" : ";") + entry;
        start = end + 1;
    }
    return list;
}

std::string BuildHitSendRecord(DWORD value, const CString& receivers, const HitRecord& hit,
                               const CString& user) {
    const auto n = static_cast<size_t>(receivers.GetLength());
    if (n == 0)
        return {};
    std::string record(n + kRecordBeyondReceivers, '\0');
    char* bytes = record.data();
    WriteField<WORD>(bytes, 0, kHitSendType);
    WriteField<DWORD>(bytes, 4, value);
    WriteField<WORD>(bytes, 20, kHitSendVersion);
    WriteField<DWORD>(bytes, 24, static_cast<DWORD>(n + kBodyBeyondReceivers));
    SetFixedFieldText(bytes + kUserNumberAt, kUserNumberSize, user);
    WriteField<DWORD>(bytes, 92, static_cast<DWORD>(n));
    WriteField<DWORD>(bytes, 96, static_cast<DWORD>(sizeof(HitRecord)));
    std::memcpy(bytes + kReceiversAt, static_cast<LPCSTR>(receivers), n);
    WriteField<DWORD>(bytes, kReceiversAt + n, 1);
    WriteField<DWORD>(bytes, kReceiversAt + n + 4, static_cast<DWORD>(sizeof(HitRecord)));
    WriteField(bytes, kReceiversAt + n + 8, hit);
    return record;
}
