#include "recv/dial_up_api.h"

#include "common/config/dial_library.h"

#include <cstring>

namespace {

template <typename Function> Function bound(DialFunction which) {
    return reinterpret_cast<Function>(GetDialFunction(which));
}

// How many records the library listed, each sized first as it asks; 0 when it failed.
template <typename Record, typename Enumerate>
DWORD enumRecords(Record (&records)[kMaxDialRecords], Enumerate enumerate) {
    std::memset(records, 0, sizeof records);
    for (Record& record : records)
        record.dwSize = sizeof record;
    DWORD bytes = sizeof records;
    DWORD count = 0;
    if (enumerate(records, &bytes, &count) != 0)
        return 0;
    return count < kMaxDialRecords ? count : kMaxDialRecords;
}

} // namespace

bool DialFunctionsBound() {
    for (int i = 0; i < kDialFunctionCount; ++i)
        if (GetDialFunction(static_cast<DialFunction>(i)) == nullptr)
            return false;
    return true;
}

DWORD EnumDialEntries(DialEntryName (&entries)[kMaxDialRecords]) {
    auto function = bound<DialEnumEntriesFunction>(kRasEnumEntries);
    return enumRecords(entries, [function](DialEntryName* records, DWORD* bytes, DWORD* count) -> DWORD {
        return function ? function(nullptr, nullptr, records, bytes, count) : kDialNotBound;
    });
}

DWORD EnumDialConnections(DialConnection (&connections)[kMaxDialRecords]) {
    auto function = bound<DialEnumConnectionsFunction>(kRasEnumConnections);
    return enumRecords(connections, [function](DialConnection* records, DWORD* bytes, DWORD* count) -> DWORD {
        return function ? function(records, bytes, count) : kDialNotBound;
    });
}

DWORD GetDialConnectStatus(DWORD connection, DialConnectStatus& status) {
    std::memset(&status, 0, sizeof status);
    status.dwSize = sizeof status;
    auto function = bound<DialConnectStatusFunction>(kRasGetConnectStatus);
    return function ? function(connection, &status) : kDialNotBound;
}

DWORD GetDialEntryParams(DialParams& params, BOOL& passwordStored) {
    auto function = bound<DialGetEntryParamsFunction>(kRasGetEntryDialParams);
    return function ? function(nullptr, &params, &passwordStored) : kDialNotBound;
}

DWORD SetDialEntryParams(DialParams& params, BOOL removePassword) {
    auto function = bound<DialSetEntryParamsFunction>(kRasSetEntryDialParams);
    return function ? function(nullptr, &params, removePassword) : kDialNotBound;
}

DWORD StartDial(DialParams& params, DialNotifier notifier, DWORD* connection) {
    auto function = bound<DialFunctionType>(kRasDial);
    return function ? function(nullptr, nullptr, &params, 0, notifier, connection) : kDialNotBound;
}

DWORD HangUpDial(DWORD connection) {
    auto function = bound<DialHangUpFunction>(kRasHangUp);
    return function ? function(connection) : kDialNotBound;
}

CString DialErrorText(UINT error) {
    char text[256] = {};
    auto function = bound<DialErrorStringFunction>(kRasGetErrorString);
    if (function == nullptr || function(error, text, sizeof text) != 0)
        return CString();
    text[sizeof text - 1] = '\0';
    return text;
}
