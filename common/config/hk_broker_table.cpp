#include "common/config/hk_broker_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/config/ini_file.h"
#include "common/config/program_folder_table.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/stock/fixed_text.h"

namespace {

constexpr int kMaxSeats = 200;
constexpr int kSeatWidth = 4;

// The decimal value of a seat bound, held within the range a seat count can use.
long long seatBound(const CString& text) {
    constexpr long long kLimit = 1000000000LL;
    return std::clamp(strtoll(text, nullptr, 10), -kLimit, kLimit);
}

CString detailValue(LPCSTR format, int n, const CString& file) {
    CString key;
    key.Format(format, n);
    return ReadIniText("DETAIL", key, "", file);
}

ProgramFolderTable<CUOHKBrokerTable, &CUOHKBrokerTable::LoadBrokers>& tableHolder() {
    static ProgramFolderTable<CUOHKBrokerTable, &CUOHKBrokerTable::LoadBrokers> table;
    return table;
}

} // namespace

CUOHKBrokerTable::~CUOHKBrokerTable() {
    ClearBrokers();
}

int CUOHKBrokerTable::LoadBrokers(LPCSTR lpszPath) {
    const CString file = lpszPath ? CString(lpszPath) : GetUserPath(kUserPathSettings, 0) + "broker.ini";
    int count = 0;
    if (!ReadIniInt("BROKER", "NUM", count, file))
        return -1;
    // A count beyond the keys written cannot name brokers that exist.
    CStringArray keys;
    ReadIniKeyNames("DETAIL", keys, file);
    count = std::min(count, static_cast<int>(keys.GetSize()));
    for (int n = 0; n < count; ++n) {
        const CString chinese = detailValue("NC%01d", n, file);
        const CString english = detailValue("NE%01d", n, file);
        const long long first = seatBound(detailValue("CS%01d", n, file));
        const long long last = seatBound(detailValue("CE%01d", n, file));
        const CString others = detailValue("CO%01d", n, file);
        const CString telephone = detailValue("TEL%01d", n, file);
        CStringArray items;
        if (!others.IsEmpty())
            CUOTools::SplitString(others, ",", items);
        // A range whose end lies before its start holds no seats.
        const long long rangeSeats = std::max(0LL, last - first + 1);
        const long long seatCount = rangeSeats + items.GetSize();
        if (seatCount < 1 || seatCount > kMaxSeats)
            continue;
        BrokerPtr broker(static_cast<UOHKBroker*>(
            ::operator new(sizeof(UOHKBroker) + kSeatWidth * seatCount, std::nothrow)));
        if (!broker)
            return -2;
        SetFixedFieldText(broker->chineseName, sizeof(broker->chineseName), chinese);
        SetFixedFieldText(broker->englishName, sizeof(broker->englishName), english);
        SetFixedFieldText(broker->telephone, sizeof(broker->telephone), telephone);
        broker->seatCount = static_cast<int32_t>(seatCount);
        char* seat = reinterpret_cast<char*>(broker.get() + 1);
        for (long long number = first; number < first + rangeSeats; ++number, seat += kSeatWidth) {
            char text[32];
            snprintf(text, sizeof(text), "%04lld", number);
            memcpy(seat, text, kSeatWidth);
        }
        for (INT_PTR i = 0; i < items.GetSize(); ++i, seat += kSeatWidth)
            SetFixedFieldText(seat, kSeatWidth, items[i]);
        Enter(broker);
    }
    return GetCount();
}

bool CUOHKBrokerTable::Enter(BrokerPtr& broker) {
    const CString chinese = FixedFieldText(broker->chineseName, sizeof(broker->chineseName));
    void* found = nullptr;
    if (!chinese.IsEmpty() && m_byKey.Lookup(chinese, found))
        return false;
    UOHKBroker* entered = broker.get();
    m_brokers.push_back(std::move(broker));
    m_byKey.SetAt(chinese, entered);
    m_byKey.SetAt(FixedFieldText(entered->englishName, sizeof(entered->englishName)), entered);
    for (int i = 0; i < entered->seatCount; ++i)
        m_byKey.SetAt(FixedFieldText(entered->Seat(i), kSeatWidth), entered);
    return true;
}

const UOHKBroker* CUOHKBrokerTable::Lookup(LPCSTR lpszKey) const {
    void* found = nullptr;
    if (!lpszKey || !*lpszKey || !m_byKey.Lookup(lpszKey, found))
        return nullptr;
    return static_cast<const UOHKBroker*>(found);
}

void CUOHKBrokerTable::ClearBrokers() {
    m_byKey.RemoveAll();
    m_brokers.clear();
}

CUOHKBrokerTable* GetBrokerTable() {
    return tableHolder().Get();
}

const UOHKBroker* FindBroker(LPCSTR lpszKey) {
    CUOHKBrokerTable* table = GetBrokerTable();
    return table ? table->Lookup(lpszKey) : nullptr;
}

void ReleaseBrokerTable(int bDestroy) {
    CUOHKBrokerTable* table = tableHolder().Held();
    if (!table)
        return;
    if (bDestroy)
        tableHolder().Reset();
    else
        table->ClearBrokers();
}
