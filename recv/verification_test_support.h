#pragma once
// Test support for the account service: the verification server's address file, answer packets
// and a window that keeps what the verification worker sends it.
#include "common/config/user_path.h"
#include "common/messages/coin_ledger_record.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/byte_fields.h"
#include "platform/base/profile.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "recv/host_window_test_support.h"

#include <string>
#include <vector>

inline std::string VerifierAddressFile() {
    return std::string(GetUserPath(4, 0).GetString()) + "userCheckAddr.cfg";
}

inline void WriteVerifierAddress(int entry, const std::string& host, const std::string& port) {
    const std::string file = VerifierAddressFile();
    WritePrivateProfileString("TCP/IP", ("Address" + std::to_string(entry)).c_str(), host.c_str(),
                              file.c_str());
    WritePrivateProfileString("TCP/IP", ("Port" + std::to_string(entry)).c_str(), port.c_str(), file.c_str());
}

// An answer of the account service: the record head, then the body bytes from offset 16 on.
inline std::string ServiceAnswer(WORD type, size_t length) {
    std::string packet(length, '\0');
    WriteField<WORD>(packet.data(), 0, type);
    if (length >= 8)
        WriteField<DWORD>(packet.data(), 4, 0x1000119);
    return packet;
}

// What a window got with "ZOV Comm Data": wParam and, for packets, their first bytes (a ledger whole);
// for wParam 1 the text.
struct ServiceMessage {
    WPARAM wParam;
    std::string bytes;
};
inline std::vector<ServiceMessage> g_serviceMessages;

inline LRESULT CALLBACK serviceOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != messages::CommDataMessage() || !lParam)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const char* data = reinterpret_cast<const char*>(lParam);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(lParam);
    // A coin record for the host is kept whole: a ledger as far as its own count says it reaches,
    // a notice at its padded size.
    size_t kept = 28;
    if (wParam == 1035)
        kept = IsCoinLedgerRecord(bytes, 8) ? StatedCoinLedgerLength(bytes) : kCoinNoticeLength;
    g_serviceMessages.push_back({wParam, wParam == 1 ? std::string(data) : std::string(data, kept)});
    return 0;
}

inline HWND NewServiceOwner() {
    return NewTestPopup("RecvServiceOwner", serviceOwnerProc);
}
