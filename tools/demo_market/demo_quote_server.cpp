#include "tools/demo_market/demo_quote_server.h"

#include "common/stock/data_head.h"
#include "recv/byte_fields.h"
#include "recv/packet_codec.h"
#include "recv/packet_cutter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr WORD kDemoLoginAnswer = 0x0102;
constexpr WORD kDemoKeepAliveCheck = 0x0905;
constexpr WORD kDemoContainer = 0x8FFE;
constexpr WORD kDemoTimingWrapper = 0x0904;
constexpr WORD kDemoInitRequest = 0x0101;
constexpr WORD kDemoQuoteRequest = 0x0201;
constexpr WORD kDemoSubscribe = 0x0A01;
constexpr WORD kDemoSubscribeMore = 0x0A0A;
constexpr size_t kDemoLoginRecordSize = 220;
constexpr size_t kDemoLoginAnswerSize = 120;
constexpr size_t kDemoTimingWrapperSize = 16;
constexpr size_t kDemoContainerCountAt = 16;
constexpr size_t kDemoContainerLengthsAt = 18;
// Answer word 10: the session keeps its keep-alives checked.
constexpr WORD kDemoLoginCheckedKeepAlive = 0x0100;
// A client has this long to take what is written to it before it is dropped.
constexpr int kDemoWriteGraceMs = 2000;

std::string DemoAnswerHead(WORD type, const BYTE* request) {
    AnsDataHead head{};
    head.type = type;
    if (request) {
        head.serial = request[2];
        head.channel = request[3];
        std::memcpy(&head.key, request + 4, sizeof head.key);
        std::memcpy(&head.code, request + 8, sizeof head.code);
    }
    return std::string(reinterpret_cast<const char*>(&head), sizeof head);
}

template <typename T> void DemoAppend(std::string& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

// A served connection: its socket, its subscriptions and the lock that keeps answers and pushes
// from interleaving on the wire.
struct DemoQuoteServer::Connection {
    int fd = -1;
    std::mutex writing;
    bool broken = false;
    Session session;

    // Frames and writes every answer; a client that does not take them in time is cut off.
    void Send(const std::vector<std::string>& bodies) {
        std::lock_guard<std::mutex> lock(writing);
        static const PacketTag tag;
        for (const std::string& body : bodies) {
            if (broken)
                return;
            const BYTE* plain = reinterpret_cast<const BYTE*>(body.data());
            const std::optional<std::vector<BYTE>> packed = CompressPacketBody(plain, body.size());
            const std::vector<BYTE> frame = packed ? FramePacket(tag, packed->data(), packed->size())
                                                   : FramePacket(tag, plain, body.size());
            size_t sent = 0;
            while (sent < frame.size()) {
                pollfd p{fd, POLLOUT, 0};
                if (poll(&p, 1, kDemoWriteGraceMs) <= 0) {
                    broken = true;
                    shutdown(fd, SHUT_RDWR);
                    return;
                }
                const ssize_t n =
                    send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n <= 0) {
                    if (n < 0 && (errno == EAGAIN || errno == EINTR))
                        continue;
                    broken = true;
                    return;
                }
                sent += static_cast<size_t>(n);
            }
        }
    }
};

DemoQuoteServer::DemoQuoteServer(const DemoModel& model, uint16_t port) : model_(model), walk_(model) {
    listening_ = server_.StartOnPort([this](int fd) { Serve(fd); }, port);
}

DemoQuoteServer::~DemoQuoteServer() {
    server_.Stop();
}

void DemoQuoteServer::Unlisted(WORD type) {
    std::lock_guard<std::mutex> lock(unlistedMutex_);
    if (unlisted_.insert(type).second)
        std::fprintf(stderr, "demo_market: request type 0x%04X is not served\n", type);
}

namespace {

// Cuts a connection's stream into request bodies and notes what was wrong with them.
class DemoRequestCutter : public PacketCutter::Events {
public:
    std::vector<std::string> bodies;
    bool oversized = false;

    void PacketStarted(LONG length) override {
        if (length < 0 || static_cast<size_t>(length) > kDemoRequestLimit)
            oversized = true;
    }
    bool PacketComplete(std::vector<BYTE>& body) override {
        if (oversized)
            return false;
        if (std::optional<std::vector<BYTE>> plain = ExpandPacketBody(body.data(), body.size()))
            bodies.emplace_back(plain->begin(), plain->end());
        else
            bodies.emplace_back(body.begin(), body.end());
        return true;
    }
    void PacketPartial(LONG, LONG) override {}
    void VerificationReply(const std::string&) override {}
};

} // namespace

void DemoQuoteServer::Serve(int fd) {
    auto connection = std::make_shared<Connection>();
    connection->fd = fd;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.push_back(connection);
    }
    const PacketTag tag;
    PacketCutter cutter(tag);
    DemoRequestCutter cut;
    BYTE buffer[16384];
    while (!server_.Stopping().load()) {
        if (!peers::WaitReadable(fd, 50))
            continue;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        const bool going = cutter.Feed(buffer, static_cast<size_t>(n), cut);
        // The body of an oversized packet is never collected.
        if (!going || cut.oversized)
            break;
        std::vector<std::string> answers;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const std::string& body : cut.bodies) {
                std::vector<std::string> more = Answer(connection->session, body);
                answers.insert(answers.end(), more.begin(), more.end());
            }
        }
        cut.bodies.clear();
        connection->Send(answers);
        if (connection->broken || connection->session.badPackets >= kDemoBadPacketLimit)
            break;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.erase(std::find(connections_.begin(), connections_.end(), connection));
    }
    // A push still holding the connection finds it broken and never writes to a reused descriptor.
    std::lock_guard<std::mutex> lock(connection->writing);
    connection->broken = true;
    close(fd);
}

std::vector<std::string> DemoQuoteServer::Answer(Session& session, const std::string& body) {
    std::vector<std::string> out;
    const BYTE* request = reinterpret_cast<const BYTE*>(body.data());
    if (!session.loggedIn) {
        // Any account is taken; the login record is neither logged nor kept.
        if (body.size() != kDemoLoginRecordSize) {
            ++session.badPackets;
            return out;
        }
        session.loggedIn = true;
        std::string answer(kDemoLoginAnswerSize, '\0');
        WriteField<WORD>(answer.data(), 0, kDemoLoginAnswer);
        WriteField<WORD>(answer.data(), 10, kDemoLoginCheckedKeepAlive);
        out.push_back(answer);
        return out;
    }
    if (body.size() == 4) {
        // Keep-alives: a checked one is echoed, a plain one needs nothing.
        if (ReadField<WORD>(request, 0) == kDemoKeepAliveCheck)
            out.push_back(body);
        return out;
    }
    if (body.size() < sizeof(AskDataHead)) {
        ++session.badPackets;
        return out;
    }
    if (ReadField<WORD>(request, 0) != kDemoContainer) {
        AnswerOne(session, request, body.size(), out);
        return out;
    }
    // A container: count at 16, the members' 16-bit lengths from 18, the members back to back.
    const SHORT count = ReadField<SHORT>(request, kDemoContainerCountAt);
    const size_t membersAt = kDemoContainerLengthsAt + 2 * static_cast<size_t>(std::max<SHORT>(count, 0));
    if (count <= 0 || membersAt > body.size()) {
        ++session.badPackets;
        return out;
    }
    size_t at = membersAt;
    for (SHORT i = 0; i < count; ++i) {
        const SHORT length = ReadField<SHORT>(request, kDemoContainerLengthsAt + 2 * static_cast<size_t>(i));
        if (length <= 0 || static_cast<size_t>(length) > body.size() - at) {
            ++session.badPackets;
            return out;
        }
        const BYTE* member = request + at;
        size_t memberLength = static_cast<size_t>(length);
        // A timing wrapper leads the request it carries.
        if (memberLength > kDemoTimingWrapperSize && ReadField<WORD>(member, 0) == kDemoTimingWrapper) {
            member += kDemoTimingWrapperSize;
            memberLength -= kDemoTimingWrapperSize;
        }
        if (memberLength >= sizeof(AskDataHead))
            AnswerOne(session, member, memberLength, out);
        else
            ++session.badPackets;
        at += static_cast<size_t>(length);
    }
    return out;
}

bool DemoQuoteServer::ReadCodes(const BYTE* request, size_t length, std::vector<int>& instruments) const {
    const SHORT count = ReadField<SHORT>(request, offsetof(AskDataHead, count));
    if (count < 0 || static_cast<size_t>(count) > (length - sizeof(AskDataHead)) / sizeof(CodeInfo))
        return false;
    for (SHORT i = 0; i < count; ++i) {
        CodeInfo code;
        std::memcpy(&code, request + sizeof(AskDataHead) + sizeof(CodeInfo) * static_cast<size_t>(i),
                    sizeof code);
        const int at = model_.Find(code.market, DemoCodeText(code));
        if (at >= 0)
            instruments.push_back(at);
    }
    return true;
}

void DemoQuoteServer::AnswerOne(Session& session, const BYTE* request, size_t length,
                                std::vector<std::string>& out) {
    const WORD type = ReadField<WORD>(request, 0);
    switch (type) {
    case kDemoInitRequest:
        out.push_back(BuildDemoInitPacket(model_));
        return;
    case kDemoSubscribe:
    case kDemoSubscribeMore: {
        std::vector<int> instruments;
        if (!ReadCodes(request, length, instruments)) {
            ++session.badPackets;
            return;
        }
        // An empty subscription ends the pushes; others add to the list.
        if (type == kDemoSubscribe && ReadField<SHORT>(request, offsetof(AskDataHead, count)) == 0)
            session.subscribed.clear();
        session.subscribed.insert(instruments.begin(), instruments.end());
        return;
    }
    case kDemoQuoteRequest: {
        std::vector<int> instruments;
        if (!ReadCodes(request, length, instruments)) {
            ++session.badPackets;
            return;
        }
        out.push_back(QuoteList(type, request, instruments, false));
        return;
    }
    default:
        Unlisted(type);
    }
}

std::string DemoQuoteServer::QuoteEntry(int instrument) const {
    const DemoInstrument& stock = model_.Instruments()[static_cast<size_t>(instrument)];
    CodeInfo code = MakeInitCode(stock.market, stock.code);
    std::string entry(reinterpret_cast<const char*>(&code), sizeof code);
    DemoAppend<WORD>(entry, static_cast<WORD>(std::min(walk_.Steps(), 239)));
    DemoAppend<WORD>(entry, 0);
    DemoAppend<DWORD>(entry, 0);
    DemoAppend<DWORD>(entry, walk_.Volume(instrument) / 2);
    DemoAppend<DWORD>(entry, walk_.Volume(instrument) - walk_.Volume(instrument) / 2);
    const LONG prev = model_.PreviousClose(instrument);
    DemoAppend<LONG>(entry, prev);
    DemoAppend<LONG>(entry, 0);
    // The walk opens at the previous close.
    DemoAppend<LONG>(entry, prev);
    DemoAppend<LONG>(entry, walk_.High(instrument));
    DemoAppend<LONG>(entry, walk_.Low(instrument));
    DemoAppend<LONG>(entry, walk_.Price(instrument));
    DemoAppend<DWORD>(entry, walk_.Volume(instrument));
    DemoAppend<float>(entry, static_cast<float>(walk_.Volume(instrument)) * 100.0f *
                                 static_cast<float>(walk_.Price(instrument)) / 1000.0f);
    // The rest of the body (order book and tallies) stays zero.
    const size_t bodySize = stock.isIndex ? 80 : 112;
    entry.resize(32 + bodySize, '\0');
    return entry;
}

std::string DemoQuoteServer::QuoteList(WORD type, const BYTE* request, const std::vector<int>& instruments,
                                       bool wideCount) const {
    std::string answer = DemoAnswerHead(type, request);
    if (wideCount) {
        DemoAppend<DWORD>(answer, static_cast<DWORD>(instruments.size()));
    } else {
        DemoAppend<SHORT>(answer, static_cast<SHORT>(instruments.size()));
        DemoAppend<SHORT>(answer, 0);
    }
    for (int instrument : instruments)
        answer += QuoteEntry(instrument);
    return answer;
}

void DemoQuoteServer::Step() {
    std::vector<std::pair<std::shared_ptr<Connection>, std::string>> pushes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::vector<int> moved = walk_.Step();
        for (const std::shared_ptr<Connection>& connection : connections_) {
            std::vector<int> due;
            for (int instrument : moved)
                if (connection->session.subscribed.count(instrument))
                    due.push_back(instrument);
            if (!due.empty())
                pushes.emplace_back(connection, QuoteList(kDemoSubscribe, nullptr, due, true));
        }
    }
    for (auto& [connection, body] : pushes)
        connection->Send({body});
}
