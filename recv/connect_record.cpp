#include "recv/connect_record.h"

#include "platform/base/bounded_bytes.h"
#include "platform/base/pointer_token.h"

#include <cstdint>
#include <cstring>

HWND ConnectNotifyWindow(const ConnectRecord& record) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(record.dwNotifyWindow));
}

namespace {

// The fields past the named members lie in the record's tail, read within its size.
BoundedBytes RecordBytes(const ConnectRecord& record) {
    return BoundedBytes(&record, sizeof record);
}

} // namespace

short ConnectLoginDataLength(const ConnectRecord& record) {
    return RecordBytes(record).Field<short>(kConnectLoginDataLengthOffset);
}
const BYTE* ConnectLoginData(const ConnectRecord& record) {
    return static_cast<const BYTE*>(
        platform::PointerFromToken(RecordBytes(record).Field<DWORD>(kConnectLoginDataOffset)));
}

short ConnectServerKindPart(const ConnectRecord& record) {
    return RecordBytes(record).Field<short>(kConnectServerKindOffset);
}
LONG ConnectTagNumber(const ConnectRecord& record) {
    return RecordBytes(record).Field<LONG>(kConnectTagNumberOffset);
}
DWORD ConnectFlagsAll(const ConnectRecord& record) {
    return RecordBytes(record).Field<DWORD>(kConnectFlagsAllOffset);
}

DWORD ConnectFlags(const ConnectRecord& record) {
    return static_cast<DWORD>(record.wFlags) | (ConnectFlagsAll(record) & 0xFFFF0000u);
}

DWORD ConnectServerKind(const ConnectRecord& record) {
    return static_cast<DWORD>(static_cast<LONG>(ConnectServerKindPart(record))) | record.dwServerKind;
}

DWORD NotifiedServerKind(DWORD kind) {
    return kind & 0xFF0Fu;
}

std::string FieldText(const char* field, size_t width) {
    return std::string(field, strnlen(field, width));
}

std::string ConnectAddress(const ConnectRecord& record) {
    return FieldText(record.szAddress, sizeof(record.szAddress));
}
