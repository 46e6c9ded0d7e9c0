#pragma once
// Tests fill the connect record's fields that lie in its reserved bytes, as a host writes them.
#include "recv/connect_record.h"

#include "platform/base/byte_fields.h"

inline void SetConnectServerKindPart(ConnectRecord& record, short kind) {
    WriteField(&record, kConnectServerKindOffset, kind);
}
inline void SetConnectTagNumber(ConnectRecord& record, LONG number) {
    WriteField(&record, kConnectTagNumberOffset, number);
}
inline void SetConnectFlagsAll(ConnectRecord& record, DWORD flags) {
    WriteField(&record, kConnectFlagsAllOffset, flags);
}
