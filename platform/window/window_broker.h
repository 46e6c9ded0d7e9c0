#pragma once
// The transport between our processes' window systems. Each process that has windows listens on a
// Unix socket in the user's runtime folder and keeps one connection to each peer it calls. A
// connection carries the caller's requests one way and the answers (and notices about windows the
// caller embedded) the other. Only processes of the same user are accepted; a peer that sends
// malformed frames or stops reading is dropped. One thread per process does all the socket work,
// so a busy or stuck user-interface thread never stops the traffic.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/win_types.h"

namespace platform {

enum BrokerKind : uint32_t {
    kBrokerReply = 1,
    kBrokerFind,         // BrokerFindRequest + class + title -> uint32 handles
    kBrokerInfo,         // BrokerHandleRequest -> BrokerWindowInfo
    kBrokerSend,         // BrokerMessage + copied block -> BrokerSendResult
    kBrokerPost,         // BrokerMessage, no answer
    kBrokerPlace,        // BrokerPlacement -> BrokerSendResult
    kBrokerEmbed,        // BrokerEmbedding -> BrokerParentPlacement
    kBrokerUnembed,      // BrokerEmbedding, no answer
    kBrokerParentPlaced, // notice to the embedding process: BrokerParentPlacement
    kBrokerParentGone,   // notice to the embedding process: BrokerEmbedding
    kBrokerAdopt, // BrokerEmbedding -> BrokerSendResult: the child's process embeds it in the caller's window
    kBrokerKindEnd
};

// The largest frame body: a WM_COPYDATA block of 1 MiB and its message record.
constexpr uint32_t kBrokerMaxBody = (1u << 20) + 256;

#pragma pack(push, 1)
struct BrokerFrameHeader {
    uint32_t length; // of the body that follows
    uint32_t kind;
    uint32_t serial; // pairs an answer with its request; 0 for notices
    uint32_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(BrokerFrameHeader) == 16);

// Takes every complete frame off the front of buffer and hands it to take. False when the bytes
// are malformed: a frame longer than any may be, or of a kind this end of a connection never
// receives (outgoing: the end that made the connection).
bool TakeBrokerFrames(std::string& buffer, bool outgoing,
                      const std::function<void(const BrokerFrameHeader& header, std::string body)>& take);

// Starts this process's listener and socket thread once; later calls return at once.
void EnsureWindowBroker();
// Sends a request to process pid and waits for its answer, serving the messages other threads and
// processes send to the calling thread meanwhile. False when the process cannot be reached, drops
// the connection (it ended) or timeoutMs (INFINITE: no limit) passes first.
bool BrokerCall(DWORD pid, uint32_t kind, const std::string& body, std::string* answer, DWORD timeoutMs);
// Queues a request that gets no answer. False when the process cannot be reached.
bool BrokerNotify(DWORD pid, uint32_t kind, const std::string& body);
// Answers request serial on an incoming connection (no effect once the connection is gone).
void BrokerAnswer(uint64_t connection, uint32_t serial, const std::string& body);
// Sends a notice back over an incoming connection.
void BrokerNotice(uint64_t connection, uint32_t kind, const std::string& body);
// Every request handed to ServeBrokerRequest ends with this call, answered or not: a peer with
// too many requests unserved is not read from until they are.
void BrokerRequestServed(uint64_t connection);

// What the socket thread hands to the window side (foreign_window_server.cpp). They run on the
// socket thread: they must not wait for a window's thread.
struct BrokerRequest {
    uint64_t connection;
    DWORD peer;
    uint32_t kind;
    uint32_t serial;
    std::string body;
};
void ServeBrokerRequest(BrokerRequest request);
void ServeBrokerNotice(DWORD peer, uint32_t kind, const std::string& body);
// An incoming connection closed: its process ended or dropped us.
void BrokerClientGone(uint64_t connection);
// The connection to a peer we called closed.
void BrokerPeerGone(DWORD peer);

} // namespace platform
