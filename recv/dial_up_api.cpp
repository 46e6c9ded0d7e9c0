#include "recv/dial_up_api.h"

#include "common/config/dial_library.h"

#include <cstring>

namespace {

template <typename Function> Function bound(DialFunction which) {
    return reinterpret_cast<Function>(GetDialFunction(which));
}

} // namespace

bool DialFunctionsBound() {
    for (int i = 0; i < kDialFunctionCount; ++i)
        if (GetDialFunction(static_cast<DialFunction>(i)) == nullptr)
            return false;
    return true;
}

DWORD EnumDialEntries(DialEntryName (&entries)[kMaxDialRecords]) {
    std::memset(entries, 0, sizeof entries);
    for (DialEntryName& entry : entries)
        entry.dwSize = sizeof entry;
    auto function = bound<DialEnumEntriesFunction>(kRasEnumEntries);
    DWORD bytes = sizeof entries;
    DWORD count = 0;
    if (function == nullptr || function(nullptr, nullptr, entries, &bytes, &count) != 0)
        return 0;
    return count < kMaxDialRecords ? count : kMaxDialRecords;
}

DWORD EnumDialConnections(DialConnection (&connections)[kMaxDialRecords]) {
    std::memset(connections, 0, sizeof connections);
    for (DialConnection& connection : connections)
        connection.dwSize = sizeof connection;
    auto function = bound<DialEnumConnectionsFunction>(kRasEnumConnections);
    DWORD bytes = sizeof connections;
    DWORD count = 0;
    if (function == nullptr || function(connections, &bytes, &count) != 0)
        return 0;
    return count < kMaxDialRecords ? count : kMaxDialRecords;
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
