// Reads arbitrary bytes as the account service's coin ledger record: the rows the program shows, and
// the bounded copy the communication library hands on, read again by its own count.
#include "common/messages/coin_ledger_record.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!IsCoinLedgerRecord(data, size))
        return 0;
    ReadCoinLedgerRecord(data, size);
    const std::vector<BYTE> bounded = BoundedCoinLedgerRecord(data, size);
    const CoinLedgerRecord again =
        ReadCoinLedgerRecord(bounded.data(), StatedCoinLedgerLength(bounded.data()));
    return again.rows.size() <= bounded.size() ? 0 : 1;
}
