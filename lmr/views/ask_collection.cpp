/*
 * Carries packets from raw new[] buffers into the packet list and back out as copies, and blanks a
 * one-code request for reuse.
 */
#include "lmr/views/ask_collection.h"

#include "lmr/chart/framework/ask_records.h"

#include <cstring>
#include <memory>

void TakeAskPacket(AskPacketList* packets, BYTE* packet, int length, bool front, std::vector<int>* lengths) {
    // Ownership is taken before the checks, so the early return frees the buffer too.
    std::unique_ptr<BYTE[]> owned(packet);
    if (packets == nullptr || packet == nullptr || length <= 0)
        return;
    std::vector<BYTE> bytes(packet, packet + length);
    if (front) {
        packets->insert(packets->begin(), std::move(bytes));
        if (lengths != nullptr)
            lengths->insert(lengths->begin(), length);
    } else {
        packets->push_back(std::move(bytes));
        if (lengths != nullptr)
            lengths->push_back(length);
    }
}

BYTE* NewAskPacket(const BYTE* bytes, int length) {
    if (bytes == nullptr || length <= 0)
        return nullptr;
    BYTE* copy = new BYTE[length];
    std::memcpy(copy, bytes, length);
    return copy;
}

AskDataHead* ResetOneCodeRequest(AskDataHead* request) {
    if (request == nullptr)
        return nullptr;
    const BYTE requesterIndex = request->serial;
    // The wipe covers the head and one CodeInfo behind it, so the request must have that much
    // room.
    std::memset(static_cast<void*>(request), 0, sizeof *request + sizeof(CodeInfo));
    request->serial = requesterIndex;
    return request;
}
