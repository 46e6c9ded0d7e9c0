/*
 * Hands the same bytes and length to four record readers in turn, ignoring any results.
 */
#include "common/messages/kwemtor_records.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadKwemtorServerList(data, size);
    ReadKwemtorHoldings(data, size);
    ReadKwemtorLogin(data, size);
    MakeKwemtorAccountRecords(data, size);
    return 0;
}
