#include "lmr/account/coin_ledger_record.h"

#include "common/stock/fixed_text.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstring>

CoinLedgerRecord ReadCoinLedgerRecord(const BYTE* record, size_t length) {
    CoinLedgerRecord ledger;
    if (record == nullptr)
        return ledger;
    if (length > kCoinLedgerAccountOffset) {
        const size_t field = std::min(length, kCoinLedgerCountOffset) - kCoinLedgerAccountOffset;
        ledger.account =
            FixedFieldText(reinterpret_cast<const char*>(record + kCoinLedgerAccountOffset), field);
    }
    const int32_t count = ReadFieldWithin<int32_t>(record, length, kCoinLedgerCountOffset).value_or(0);
    if (count <= 0 || length < kCoinLedgerRowsOffset)
        return ledger;
    const size_t present = (length - kCoinLedgerRowsOffset) / sizeof(CoinLedgerRow);
    ledger.rows.resize(std::min(static_cast<size_t>(count), present));
    std::memcpy(ledger.rows.data(), record + kCoinLedgerRowsOffset,
                ledger.rows.size() * sizeof(CoinLedgerRow));
    return ledger;
}

size_t StatedCoinLedgerLength(const BYTE* record) {
    const int32_t count = ReadField<int32_t>(record, kCoinLedgerCountOffset);
    return kCoinLedgerRowsOffset + static_cast<size_t>(std::max(count, 0)) * sizeof(CoinLedgerRow);
}
