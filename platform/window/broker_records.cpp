/*
 * Checks the bytes after a frame's fixed record against the lengths the record declares, so a body
 * with missing or surplus bytes is refused.
 */
#include "platform/window/broker_records.h"

#include "platform/window/foreign_windows.h"

namespace platform {

bool ReadBrokerMessage(const std::string& body, BrokerMessage* message, bool allowCopy) {
    if (!ReadBrokerRecord(body, message))
        return false;
    size_t tail = body.size() - sizeof *message;
    if (message->hasCopy)
        return allowCopy && message->message == WM_COPYDATA && message->copyLength == tail;
    // A pointer means nothing in another process's address space.
    return tail == 0 && !MessageCarriesPointer(message->message);
}

bool ReadBrokerFindRequest(const std::string& body, BrokerFindRequest* request, std::string* className,
                           std::string* title) {
    // Added as 64-bit numbers, so two huge lengths cannot wrap round to a small matching sum.
    if (!ReadBrokerRecord(body, request) ||
        static_cast<uint64_t>(request->classLength) + request->titleLength != body.size() - sizeof *request)
        return false;
    *className = body.substr(sizeof *request, request->classLength);
    *title = body.substr(sizeof *request + request->classLength);
    return true;
}

} // namespace platform
