// Reads arbitrary bytes as the account service's coin records: the ledger rows the program shows,
// a notice's balance and text, and the bounded copy the communication library hands on, read again
// as the main window reads it, without a length.
#include "common/messages/coin_ledger_record.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadCoinNotice(data, size);
    const std::vector<BYTE> bounded = BoundedCoinRecord(data, size);
    if (!IsCoinLedgerRecord(data, size)) {
        const CoinNotice notice = ReadCoinNotice(bounded.data(), kCoinNoticeLength);
        return static_cast<size_t>(notice.text.GetLength()) <= kCoinNoticeTextLength ? 0 : 1;
    }
    ReadCoinLedgerRecord(data, size);
    const CoinLedgerRecord again =
        ReadCoinLedgerRecord(bounded.data(), StatedCoinLedgerLength(bounded.data()));
    return again.rows.size() <= bounded.size() ? 0 : 1;
}
