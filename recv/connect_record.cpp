#include "recv/connect_record.h"

#include "platform/base/pointer_token.h"

#include <cstring>

namespace {

template <typename T> T fieldAt(const ConnectRecord& record, size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const BYTE*>(&record) + offset, sizeof(T));
    return value;
}

template <typename T> void setFieldAt(ConnectRecord& record, size_t offset, T value) {
    std::memcpy(reinterpret_cast<BYTE*>(&record) + offset, &value, sizeof(T));
}

} // namespace

short ConnectLoginDataLength(const ConnectRecord& record) {
    return fieldAt<short>(record, kConnectLoginDataLengthOffset);
}
const BYTE* ConnectLoginData(const ConnectRecord& record) {
    return static_cast<const BYTE*>(platform::PointerFromToken(fieldAt<DWORD>(record, kConnectLoginDataOffset)));
}

short ConnectServerKindPart(const ConnectRecord& record) {
    return fieldAt<short>(record, kConnectServerKindOffset);
}
LONG ConnectTagNumber(const ConnectRecord& record) {
    return fieldAt<LONG>(record, kConnectTagNumberOffset);
}
DWORD ConnectFlagsAll(const ConnectRecord& record) {
    return fieldAt<DWORD>(record, kConnectFlagsAllOffset);
}

void SetConnectServerKindPart(ConnectRecord& record, short kind) {
    setFieldAt(record, kConnectServerKindOffset, kind);
}
void SetConnectTagNumber(ConnectRecord& record, LONG number) {
    setFieldAt(record, kConnectTagNumberOffset, number);
}
void SetConnectFlagsAll(ConnectRecord& record, DWORD flags) {
    setFieldAt(record, kConnectFlagsAllOffset, flags);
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
