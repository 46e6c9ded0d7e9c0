// An account-service answer as a quote connection delivers it: the quote-channel packet, an optional
// length prefix and the framed record, then read by a table.
#include "lmr/account/account_answer_reader.h"
#include "lmr/account/account_query_tables.h"

#include "platform/base/bounded_bytes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input names its own requester, so the reader goes past that check.
    const DWORD requester = BoundedBytes(data, size).Field<DWORD>(4);
    const std::optional<AccountAnswer> answer = ReadAccountAnswer(data, size, requester);
    if (!answer)
        return 0;
    CSpReservationListQuery table;
    table.ParseReply(answer->record, answer->size);
    return 0;
}
