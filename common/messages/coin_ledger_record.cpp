#include "common/messages/coin_ledger_record.h"

#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstring>

namespace {

// The rows the count names that lie inside the record.
size_t RowsInside(const BYTE* record, size_t length) {
    const int32_t count = ReadFieldWithin<int32_t>(record, length, kCoinLedgerCountOffset).value_or(0);
    if (count <= 0 || length < kCoinLedgerRowsOffset)
        return 0;
    return std::min(static_cast<size_t>(count), (length - kCoinLedgerRowsOffset) / sizeof(CoinLedgerRow));
}

} // namespace

bool IsCoinLedgerRecord(const BYTE* record, size_t length) {
    return record != nullptr &&
           ReadFieldWithin<int32_t>(record, length, kCoinRecordKindOffset) == kCoinLedgerKind;
}

CoinLedgerRecord ReadCoinLedgerRecord(const BYTE* record, size_t length) {
    CoinLedgerRecord ledger;
    if (record == nullptr)
        return ledger;
    if (length > kCoinLedgerAccountOffset) {
        const size_t field = std::min(length, kCoinLedgerCountOffset) - kCoinLedgerAccountOffset;
        const char* account = reinterpret_cast<const char*>(record + kCoinLedgerAccountOffset);
        ledger.account = CString(account, static_cast<int>(strnlen(account, field)));
    }
    ledger.rows.resize(RowsInside(record, length));
    if (!ledger.rows.empty())
        std::memcpy(ledger.rows.data(), record + kCoinLedgerRowsOffset,
                    ledger.rows.size() * sizeof(CoinLedgerRow));
    return ledger;
}

std::vector<BYTE> BoundedCoinLedgerRecord(const BYTE* record, size_t length) {
    const size_t rows = RowsInside(record, length);
    std::vector<BYTE> bounded(kCoinLedgerRowsOffset + rows * sizeof(CoinLedgerRow), 0);
    if (record != nullptr)
        std::memcpy(bounded.data(), record, std::min(length, bounded.size()));
    WriteField<int32_t>(bounded.data(), kCoinLedgerCountOffset, static_cast<int32_t>(rows));
    return bounded;
}

CoinNotice ReadCoinNotice(const BYTE* record, size_t length) {
    CoinNotice notice;
    if (record == nullptr)
        return notice;
    notice.kind = ReadFieldWithin<int32_t>(record, length, kCoinRecordKindOffset).value_or(0);
    notice.balance = ReadFieldWithin<int32_t>(record, length, kCoinBalanceOffset).value_or(0);
    if (length > kCoinNoticeTextOffset) {
        const size_t field = std::min(length - kCoinNoticeTextOffset, kCoinNoticeTextLength);
        const char* text = reinterpret_cast<const char*>(record + kCoinNoticeTextOffset);
        notice.text = CString(text, static_cast<int>(strnlen(text, field)));
    }
    return notice;
}

std::vector<BYTE> BoundedCoinRecord(const BYTE* record, size_t length) {
    if (IsCoinLedgerRecord(record, length))
        return BoundedCoinLedgerRecord(record, length);
    std::vector<BYTE> bounded(kCoinNoticeLength, 0);
    if (record != nullptr)
        std::memcpy(bounded.data(), record, std::min(length, bounded.size()));
    return bounded;
}

size_t StatedCoinLedgerLength(const BYTE* record) {
    // A bounded record holds at least its head, the count with it.
    const int32_t count =
        ReadFieldWithin<int32_t>(record, kCoinLedgerRowsOffset, kCoinLedgerCountOffset).value_or(0);
    return kCoinLedgerRowsOffset + static_cast<size_t>(std::max(count, 0)) * sizeof(CoinLedgerRow);
}
