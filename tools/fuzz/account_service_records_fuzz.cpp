// An account-service answer's data as the service sends it, decoded into its columns.
#include "lmr/tables/account_service_records.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AccountFieldMap fields;
    CString error;
    ParseAccountReply(fields, data, static_cast<DWORD>(size), error);
    FreeAccountFields(fields);
    return 0;
}
