#pragma once
// Test support of the account service's answers as the quote channel hands them over.
#include "platform/base/byte_fields.h"

#include <string>

// An account service packet: a 20-byte head with the type, the requester at 4 and the body's length
// at 16, then the body.
inline std::string AccountServicePacket(DWORD requester, const std::string& body, WORD type = 0x0C0A) {
    std::string packet(20, '\0');
    WriteField<WORD>(packet.data(), 0, type);
    WriteField<DWORD>(packet.data(), 4, requester);
    WriteField<DWORD>(packet.data(), 16, static_cast<DWORD>(body.size()));
    return packet + body;
}

// The body behind the "2003" prefix that states a length of its own (which a reader checks).
inline std::string WithLengthPrefix(const std::string& body, DWORD stated) {
    std::string prefix = "2003" + std::string(4, '\0');
    WriteField<DWORD>(prefix.data(), 4, stated);
    return prefix + body;
}
