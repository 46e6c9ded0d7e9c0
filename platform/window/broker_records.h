#pragma once
// The bodies of the window broker's frames. Handles travel as their 32-bit values, message
// parameters as 64-bit numbers. A body is read only when it is at least as long as its record.
#include <cstdint>
#include <cstring>
#include <string>

namespace platform {

#pragma pack(push, 1)
struct BrokerFindRequest {
    uint32_t classLength; // bytes of the class name that follow
    uint32_t titleLength; // then the title's bytes
    uint8_t hasClass;
    uint8_t hasTitle;
};
static_assert(sizeof(BrokerFindRequest) == 10);

struct BrokerHandleRequest {
    uint32_t hwnd;
};
static_assert(sizeof(BrokerHandleRequest) == 4);

struct BrokerWindowInfo {
    uint32_t exists;
    uint32_t processId;
    uint32_t threadId;
    uint32_t parent;
    uint32_t visible;
    int32_t window[4]; // screen coordinates
    int32_t clientWidth;
    int32_t clientHeight;
    int32_t clientLeft; // the client area's origin on the screen
    int32_t clientTop;
};
static_assert(sizeof(BrokerWindowInfo) == 52);

struct BrokerMessage {
    uint32_t hwnd;
    uint32_t message;
    uint64_t wParam;
    uint64_t lParam;
    uint64_t copyTag; // WM_COPYDATA's dwData; its block follows the record
    uint32_t copyLength;
    uint32_t hasCopy;
};
static_assert(sizeof(BrokerMessage) == 40);

struct BrokerSendResult {
    int64_t result;
    uint32_t handled;
};
static_assert(sizeof(BrokerSendResult) == 12);

enum BrokerPlaceOp : uint32_t { kBrokerSetWindowPos = 1, kBrokerShowWindow = 2 };

struct BrokerPlacement {
    uint32_t hwnd;
    uint32_t op;
    uint32_t insertAfter;
    int32_t x, y, cx, cy;
    uint32_t flags;
    int32_t cmdShow;
};
static_assert(sizeof(BrokerPlacement) == 36);

struct BrokerEmbedding {
    uint32_t child;
    uint32_t parent;
};
static_assert(sizeof(BrokerEmbedding) == 8);

struct BrokerParentPlacement {
    uint32_t child;
    uint32_t parent;
    uint32_t ok;
    uint32_t visible;
    int32_t client[4];     // the parent's client area on the screen
    uint64_t host;         // the display's handle of the parent's top-level window, 0 when none
    int32_t hostOrigin[2]; // that top-level window's corner on the screen
};
static_assert(sizeof(BrokerParentPlacement) == 48);
#pragma pack(pop)

template <typename Record> std::string BrokerBody(const Record& record, const std::string& tail = {}) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record) + tail;
}

// Reads the record at the start of body; false when body is too short.
template <typename Record> bool ReadBrokerRecord(const std::string& body, Record* record) {
    if (body.size() < sizeof(Record))
        return false;
    std::memcpy(record, body.data(), sizeof(Record));
    return true;
}

// A send's or post's record, its WM_COPYDATA block checked against what the record says; false
// for anything malformed, for a block unless allowCopy, and for other messages that carry pointers.
bool ReadBrokerMessage(const std::string& body, BrokerMessage* message, bool allowCopy);
// A find request's record with the class name and title that follow it.
bool ReadBrokerFindRequest(const std::string& body, BrokerFindRequest* request, std::string* className,
                           std::string* title);

} // namespace platform
