/*
 * Plays the server side of a quote feed over TCP: each connection logs in, sends framed requests
 * and gets framed answers built from a demo model, a live walk over its instruments and a local
 * store. Bytes read in Serve are cut into bodies, Answer settles login, keep-alives and
 * containers, and AnswerOne picks the source of each answer. Step, PushNotices, Push and
 * ChangeModel send packets nobody asked for at that moment. The model, the walk, the sessions and
 * the connection list are shared under mutex_, while each connection's own lock orders its writes.
 * Packets are gathered under mutex_ and sent after it is released, so a slow client holds up
 * neither the walk nor other requests.
 */
#include "tools/demo_market/demo_quote_server.h"

#include "common/stock/data_head.h"
#include "common/store/file_answer_layouts.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/clock.h"
#include "platform/base/win_time.h"
#include "recv/packet_codec.h"
#include "recv/packet_cutter.h"
#include "tools/demo_market/demo_account_files.h"
#include "tools/demo_market/demo_account_service.h"
#include "tools/demo_market/demo_attachment.h"
#include "tools/demo_market/demo_blocks.h"
#include "tools/demo_market/demo_day_clock.h"
#include "tools/demo_market/demo_download.h"
#include "tools/demo_market/demo_files.h"
#include "tools/demo_market/demo_hong_kong.h"
#include "tools/demo_market/demo_info_index.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_login.h"
#include "tools/demo_market/demo_mass_trades.h"
#include "tools/demo_market/demo_notices.h"
#include "tools/demo_market/demo_publishing.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_rankings.h"
#include "tools/demo_market/demo_short_alarms.h"
#include "tools/demo_market/demo_still_clock.h"
#include "tools/demo_market/demo_store_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr WORD kDemoKeepAliveCheck = 0x0905;
constexpr WORD kDemoContainer = 0x8FFE;
constexpr WORD kDemoTimingWrapper = 0x0904;
constexpr WORD kDemoInitRequest = 0x0101;
constexpr WORD kDemoQuoteRequest = 0x0201;
constexpr WORD kDemoSubscribe = 0x0A01;
constexpr WORD kDemoSubscribeMore = 0x0A0A;
constexpr WORD kDemoAlarmQuotes = 0x0A03;
// The usage report at start and exit and the user-id report, acknowledged with 1 and "ok".
constexpr WORD kDemoUsageReport = 0x0E0A;
constexpr WORD kDemoUserIdReport = 0x0E0C;
constexpr size_t kDemoAcknowledgedTextAt = 22;
constexpr WORD kDemoIndexTickers = 0x0A02;
constexpr WORD kDemoServerBars = 0x0E07;
constexpr WORD kDemoDayTrend = 0x0E06;
constexpr WORD kDemoPastTrend = 0x0304;
constexpr WORD kDemoIndexPastTrend = 0x0309;
constexpr WORD kDemoFinanceFile = 0x0802;
constexpr WORD kDemoLimitPrices = 0x0207;
// A limit answer's record starts after a 20-byte head: the code, then the upper and lower limits.
constexpr size_t kDemoLimitRecordAt = 20;
// The 24 bytes after a day trend's head: the day block, led by the trade date.
constexpr size_t kDemoDayBlockAt = 20;
constexpr size_t kDemoDayBlockSize = 24;
// A day trend's count of minutes, and its minutes of price and volume after the quote.
constexpr size_t kDemoDayTrendCountAt = 16;
constexpr size_t kDemoDayTrendMinutesAt = 156;
constexpr size_t kDemoDayTrendMinuteSize = 8;
constexpr size_t kDemoBarBodyAt = 20;
constexpr size_t kDemoDaySelectorAt = 28;
constexpr int kDemoNothingOlder = -1;
constexpr WORD kDemoRanking = 0x0203;
// A session's stamped start-up requests for newer finance records, ex-rights records and setting
// bundles: the demo's data never changes after the install, so nothing newer is ever sent.
constexpr WORD kDemoNewerFinanceRecords = 0x0801;
constexpr WORD kDemoNewerExRightsRecords = 0x0803;
constexpr WORD kDemoNewerSettingBundle = 0x0808;
constexpr size_t kDemoRankingFirstAt = 22;
constexpr size_t kDemoRankingWantedAt = 24;
constexpr size_t kDemoRankingTotalAt = 18;

// The requests the local store answers from the generated files, sent as it answers them.
bool DemoStoreAnswersType(WORD type) {
    // AnswerOne asks this only after its own cases and before FromModel, so a type listed here
    // never reaches FromModel. 0x0203 and 0x0E06 are kDemoRanking and kDemoDayTrend, whose stored
    // answers FromStore still amends.
    switch (type) {
    case 0x0400:
    case 0x0402:
    case 0x0E05:
    case 0x0203:
    case 0x0E06:
    case 0x0301:
    case 0x0302:
    case 0x0303:
    case 0x060B:
    case 0x0702:
    case 0x0703:
    case 0x0704:
    case 0x0705:
    case 0x0706:
    case 0x0305:
    case 0x0603:
    case 0x0601:
    case 0x0604:
    case 0x0602:
    case 0x0606:
    case 0x0605:
        return true;
    default:
        return false;
    }
}

// The K-line pane's period code of a bar request's base period and multiplier; 0 for none.
int DemoPeriodCode(WORD unit, int multiplier) {
    // Both the unit and the multiplier must match a row: 0x30 with 12 gives 5, while 0x30 with 2
    // gives 0 and ServerBars then sends nothing. A multiplier of 0 or less counts as 1, so 0x10
    // with 0 gives 6.
    static const struct {
        WORD unit;
        int multiplier;
        int code;
    } kPeriods[] = {{0x10, 1, 6}, {0x10, 7, 7},  {0x10, 30, 8},  {0x10, 90, 13},  {0x10, 360, 14},
                    {0x30, 1, 2}, {0x30, 3, 3},  {0x30, 6, 4},   {0x30, 12, 5},   {0x30, 36, 10},
                    {0xC0, 1, 1}, {0xC0, 3, 15}, {0xC0, 10, 16}, {0xC0, 120, 11}, {0xC0, 240, 12}};
    for (const auto& period : kPeriods)
        if (period.unit == unit && period.multiplier == std::max(multiplier, 1))
            return period.code;
    return 0;
}

// Seconds since 1970 of a bar's stamp, in the machine's local time as the terminal reads it.
LONG DemoBarTime(DWORD stamp, WORD unit) {
    // A day bar's stamp is the decimal date: 20240315 splits into 2024, 3 and 15, at midnight.
    if (unit == 0x10)
        return static_cast<LONG>(CTime(static_cast<int>(stamp / 10000), static_cast<int>(stamp / 100 % 100),
                                       static_cast<int>(stamp % 100), 0, 0, 0)
                                     .GetTime());
    // Other stamps hold the years since 1990 above eight digits of month, day, hour and minute.
    // 3403151030 gives 34, hence 2024, and the rest 03151030 gives 15 March, 10:30. That value
    // needs the full unsigned 32 bits, so the stamp must not pass through a signed type.
    const int year = static_cast<int>(stamp / 100000000) + 1990;
    const DWORD rest = stamp % 100000000;
    return static_cast<LONG>(CTime(year, static_cast<int>(rest / 1000000),
                                   static_cast<int>(rest / 10000 % 100), static_cast<int>(rest / 100 % 100),
                                   static_cast<int>(rest % 100), 0)
                                 .GetTime());
}

// The answer to a bundle request when the demo has nothing newer: the bundle named back with its
// folder kind and the stamp asked with, and no data.
std::string DemoBundleAnswer(const BYTE* request) {
    // Reads the request at fixed offsets without a length of its own, so the caller must first
    // check for kBundleRequestSize bytes. The resize zero-fills what the copies leave untouched,
    // and copying one byte less than the name's width keeps its last byte zero.
    std::string answer = DemoAnswerHead(kArchiveAnswer, request);
    answer.resize(kDataFileDataOffset, '\0');
    std::memcpy(answer.data() + kArchiveStampOffset, request + kBundleRequestStampOffset, sizeof(LONG));
    std::memcpy(answer.data() + kArchiveKindOffset, request + kBundleRequestKindOffset, sizeof(LONG));
    std::memcpy(answer.data() + kArchiveNameOffset, request + kBundleRequestNameOffset,
                kArchiveNameWidth - 1);
    return answer;
}

constexpr size_t kDemoLoginRecordSize = 220;
constexpr size_t kDemoTimingWrapperSize = 16;
constexpr size_t kDemoContainerCountAt = 16;
constexpr size_t kDemoContainerLengthsAt = 18;
// A client has this long to take what is written to it before it is dropped.
constexpr int kDemoWriteGraceMs = 2000;

} // namespace

// A served connection: its socket, its subscriptions and the lock that keeps answers and pushes
// from interleaving on the wire.
struct DemoQuoteServer::Connection {
    // The writing lock covers the socket writes and the broken flag. The session is not under it:
    // requests and pushes change it under the server's mutex_. Once broken is set, Send writes
    // nothing more.
    int fd = -1;
    std::mutex writing;
    bool broken = false;
    Session session;

    // Frames and writes every answer; a client that does not take them in time is cut off.
    void Send(const std::vector<std::string>& bodies) {
        // Held for the whole batch, so a push from another thread goes before or after the answers
        // to one read, never between them.
        std::lock_guard<std::mutex> lock(writing);
        static const PacketTag tag;
        for (const std::string& body : bodies) {
            if (broken)
                return;
            const BYTE* plain = reinterpret_cast<const BYTE*>(body.data());
            // A body that does not compress is framed as it is; DemoRequestCutter accepts both
            // forms in the other direction in the same way.
            const std::optional<std::vector<BYTE>> packed = CompressPacketBody(plain, body.size());
            const std::vector<BYTE> frame = packed ? FramePacket(tag, packed->data(), packed->size())
                                                   : FramePacket(tag, plain, body.size());
            size_t sent = 0;
            while (sent < frame.size()) {
                // The grace time starts anew for each wait, so a slow client that keeps taking
                // some bytes stays connected. Only one that makes no room for the whole period is
                // dropped.
                pollfd p{fd, POLLOUT, 0};
                if (poll(&p, 1, kDemoWriteGraceMs) <= 0) {
                    broken = true;
                    // Shutting down the socket, rather than closing it, makes Serve's next read
                    // end the connection. The descriptor itself is closed by Serve alone.
                    shutdown(fd, SHUT_RDWR);
                    return;
                }
                // MSG_DONTWAIT keeps the call from blocking past the poll, and MSG_NOSIGNAL turns
                // a write to a closed peer into an error instead of a signal that would end the
                // process. A send may take only part of the frame, hence the running offset.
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

// The model and the day clock are kept as pointers and must outlive their use here; the clock may
// be null. Listening starts last, because Serve needs the model and the walk from its first
// request on.
DemoQuoteServer::DemoQuoteServer(const DemoModel& model, uint16_t port, const DemoDayClock* dayClock)
    : model_(&model), dayClock_(dayClock), walk_(std::make_unique<DemoLiveWalk>(model, dayClock)) {
    listening_ = server_.StartOnPort([this](int fd) { Serve(fd); }, port);
}

DemoQuoteServer::~DemoQuoteServer() {
    // Stopped in the destructor's body, before any member is destroyed, since Serve works on the
    // lock, the connection list and the walk. Its loop watches the server's stopping flag.
    server_.Stop();
}

void DemoQuoteServer::Unlisted(WORD type) {
    // Has a lock of its own because it is reached while mutex_ is already held, and std::mutex
    // cannot be taken twice by one thread. The set makes each type reported once, however often it
    // is asked for.
    std::lock_guard<std::mutex> lock(unlistedMutex_);
    if (unlisted_.insert(type).second)
        std::fprintf(stderr, "demo_market: request type 0x%04X is not served\n", type);
}

namespace {

// Cuts a connection's stream into request bodies and notes what was wrong with them.
class DemoRequestCutter : public PacketCutter::Events {
public:
    // Filled by one Feed, which may complete several requests, and emptied by Serve after they are
    // answered. The oversized flag is never reset, as Serve ends the connection on it.
    std::vector<std::string> bodies;
    bool oversized = false;

    void PacketStarted(LONG length) override {
        if (length < 0 || static_cast<size_t>(length) > kDemoRequestLimit)
            oversized = true;
    }
    bool PacketComplete(std::vector<BYTE>& body) override {
        if (oversized)
            return false;
        // A body that cannot be expanded is taken as sent uncompressed and passed on unchanged;
        // whether it makes sense is left to the checks in Answer.
        if (std::optional<std::vector<BYTE>> plain = ExpandPacketBody(body.data(), body.size()))
            bodies.emplace_back(plain->begin(), plain->end());
        else
            bodies.emplace_back(body.begin(), body.end());
        return true;
    }
    void PacketPartial(LONG, LONG) override {}
    void VerificationReply(const std::string&) override {}
};

// An answer that cannot be made from a malformed request counts against the connection.
void GiveOrCountBad(std::string answer, int& badPackets, std::vector<std::string>& out) {
    // An empty string is the builders' sign of failure. The count it raises is the session's, and
    // Serve ends the connection when it reaches kDemoBadPacketLimit.
    if (answer.empty())
        ++badPackets;
    else
        out.push_back(std::move(answer));
}

// An answer the demo may have none for; none is sent then.
void GiveIfAny(std::string answer, std::vector<std::string>& out) {
    // Unlike GiveOrCountBad, an empty answer costs the client nothing here.
    if (!answer.empty())
        out.push_back(std::move(answer));
}

} // namespace

void DemoQuoteServer::Serve(int fd) {
    // Shared ownership, because Step, PushNotices and Push copy the pointer under mutex_ and write
    // after releasing it, when this function may already have returned.
    auto connection = std::make_shared<Connection>();
    connection->fd = fd;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.push_back(connection);
    }
    const PacketTag tag;
    // The cutter lives as long as the connection, outside the read loop, since one read may end in
    // the middle of a request whose rest arrives with the next.
    PacketCutter cutter(tag);
    DemoRequestCutter cut;
    BYTE buffer[16384];
    while (!server_.Stopping().load()) {
        // The short wait lets the loop see the stopping flag about every 50 ms even when the
        // client is silent.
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
            // All requests of one read are answered under a single hold, so neither the walk nor
            // the model changes between them. The lock ends before Send, which may wait seconds
            // for the client.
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
        // Taken off the list first, so that no new push can pick the connection up. Pushes that
        // already hold it are dealt with by the broken flag, and the descriptor is closed only
        // while no Send is writing to it.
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
    const BoundedBytes bytes(request, body.size());
    // Until login the body's size alone decides: 220 bytes log the session in, and anything else,
    // a keep-alive included, counts as bad.
    if (!session.loggedIn) {
        // Any account is taken; the login record is neither logged nor kept.
        if (body.size() != kDemoLoginRecordSize) {
            ++session.badPackets;
            return out;
        }
        session.loggedIn = true;
        // The notices' delays run from this moment, and PushNotices serves only sessions whose
        // record type made them a quotes login.
        session.loggedInAt = platform::Clock().MonotonicMillis();
        const WORD recordType = bytes.Field<WORD>(0);
        session.quotesLogin = IsDemoQuotesLogin(recordType);
        out.push_back(DemoLoginAnswer(Port(), recordType));
        return out;
    }
    // Must come before the size check below, which would count a 4-byte keep-alive as a bad packet
    // for being shorter than a request head.
    if (body.size() == 4) {
        // Keep-alives: a checked one is echoed, a plain one needs nothing.
        if (bytes.Field<WORD>(0) == kDemoKeepAliveCheck)
            out.push_back(body);
        return out;
    }
    if (body.size() < sizeof(AskDataHead)) {
        ++session.badPackets;
        return out;
    }
    if (bytes.Field<WORD>(0) != kDemoContainer) {
        AnswerOne(session, request, body.size(), out);
        return out;
    }
    // A container: count at 16, the members' 16-bit lengths from 18, the members back to back.
    const SHORT count = bytes.Field<SHORT>(kDemoContainerCountAt);
    // The members start after the length table: a count of 3 puts them at 18 + 2 * 3 = 24. A
    // negative count is treated as 0 here so that its conversion to size_t cannot wrap, and is
    // refused on the next line.
    const size_t membersAt = kDemoContainerLengthsAt + 2 * static_cast<size_t>(std::max<SHORT>(count, 0));
    if (count <= 0 || membersAt > body.size()) {
        ++session.badPackets;
        return out;
    }
    size_t at = membersAt;
    for (SHORT i = 0; i < count; ++i) {
        const SHORT length = bytes.Field<SHORT>(kDemoContainerLengthsAt + 2 * static_cast<size_t>(i));
        // The offset never passes the body's end, so the subtraction cannot wrap. After a bad
        // length the next member cannot be located, so the rest is given up, while answers already
        // made are still sent.
        if (length <= 0 || static_cast<size_t>(length) > body.size() - at) {
            ++session.badPackets;
            return out;
        }
        const BYTE* member = request + at;
        size_t memberLength = static_cast<size_t>(length);
        // A timing wrapper leads the request it carries.
        if (memberLength > kDemoTimingWrapperSize && bytes.Field<WORD>(at) == kDemoTimingWrapper) {
            // A wrapped member of 60 bytes carries its request from byte 16 on, 44 bytes long. The
            // step to the next member still uses the full 60.
            member += kDemoTimingWrapperSize;
            memberLength -= kDemoTimingWrapperSize;
        }
        // AnswerOne and the readers behind it rely on a full request head being there, so a
        // shorter member is counted as bad and the loop goes on to the next.
        if (memberLength >= sizeof(AskDataHead))
            AnswerOne(session, member, memberLength, out);
        else
            ++session.badPackets;
        at += static_cast<size_t>(length);
    }
    return out;
}

std::optional<std::vector<int>> DemoQuoteServer::CodesOrCountBad(Session& session, const BYTE* request,
                                                                 size_t length) const {
    // The length must cover the request head, which Answer ensures; otherwise the subtraction
    // below would wrap. Nullopt means a count the body has no room for, while an empty list means
    // none of the codes was found, which is no error.
    const SHORT count = BoundedBytes(request, length).Field<SHORT>(offsetof(AskDataHead, count));
    if (count < 0 || static_cast<size_t>(count) > (length - sizeof(AskDataHead)) / sizeof(CodeInfo)) {
        ++session.badPackets;
        return std::nullopt;
    }
    std::vector<int> instruments;
    for (SHORT i = 0; i < count; ++i) {
        CodeInfo code;
        std::memcpy(&code, request + sizeof(AskDataHead) + sizeof(CodeInfo) * static_cast<size_t>(i),
                    sizeof code);
        // Codes the model does not know are left out silently, so an answer can have fewer entries
        // than were asked for. Order and repeats are kept.
        const int at = model_->Find(code.market, DemoCodeText(code));
        if (at >= 0)
            instruments.push_back(at);
    }
    return instruments;
}

void DemoQuoteServer::AnswerOne(Session& session, const BYTE* request, size_t length,
                                std::vector<std::string>& out) {
    const WORD type = BoundedBytes(request, length).Field<WORD>(0);
    // An answer left by AnswerNextWith replaces all handling of the request and is used up by it.
    // A subscription answered this way therefore leaves the session's lists as they were.
    if (const auto held = held_.find(type); held != held_.end()) {
        out.push_back(std::move(held->second));
        held_.erase(held);
        return;
    }
    switch (type) {
    case kDemoInitRequest:
        out.push_back(BuildDemoInitPacket(*model_));
        return;
    case kDemoSubscribe:
    case kDemoSubscribeMore:
        // Nothing is sent back at once: the quotes come with the next Step that moves a listed
        // instrument. Only kDemoSubscribe ends the list when empty; an empty kDemoSubscribeMore
        // changes nothing.
        Subscribe(session, session.subscribed, request, length, type == kDemoSubscribe);
        return;
    case kDemoQuoteRequest:
        if (const auto instruments = CodesOrCountBad(session, request, length))
            out.push_back(DemoQuoteList(*model_, *walk_, type, request, *instruments, false));
        return;
    case kDemoBlockQuoteType:
        GiveOrCountBad(DemoBlockQuoteAnswer(*model_, *walk_, request, length), session.badPackets, out);
        return;
    case kDemoMassTradesType:
        GiveOrCountBad(DemoMassTradesAnswer(*model_, request, length), session.badPackets, out);
        return;
    case kDemoIndexTickers:
        if (const auto instruments = CodesOrCountBad(session, request, length)) {
            // Asking for tickers also subscribes to them: Step pushes the listed ones when they
            // move.
            session.tickers.insert(instruments->begin(), instruments->end());
            out.push_back(IndexTickers(type, request, *instruments));
        }
        return;
    case kDemoServerBars:
        GiveIfAny(ServerBars(request, length), out);
        return;
    case kDemoPastTrend:
    case kDemoIndexPastTrend:
        GiveIfAny(PastTrend(request, length), out);
        return;
    case kDemoLimitPrices:
        // Only the first known code gets an answer, even when the request names several.
        if (const auto instruments = CodesOrCountBad(session, request, length);
            instruments && !instruments->empty())
            out.push_back(LimitPrices(request, instruments->front()));
        return;
    case kDemoNewerFinanceRecords:
    case kDemoNewerExRightsRecords:
        return;
    case kDemoNewerSettingBundle:
        // The demo keeps no newer bundles: each is answered as the copy held, without data.
        if (length >= static_cast<size_t>(kBundleRequestSize))
            out.push_back(DemoBundleAnswer(request));
        return;
    case kDemoFinanceFile: {
        CodeInfo code;
        std::memcpy(&code, request + 8, sizeof code);
        const int at = model_->Find(code.market, DemoCodeText(code));
        if (at >= 0 && model_->Instruments()[static_cast<size_t>(at)].cls == DemoClass::ExchangeStock)
            out.push_back(DemoFinanceAnswer(*model_, at, request));
        return;
    }
    default:
        // The store goes first, then the model. A type that neither takes is reported once on
        // stderr, and the client gets no answer and no bad mark for it.
        if (DemoStoreAnswersType(type))
            FromStore(request, length, out);
        else if (!FromModel(session, request, length, out))
            Unlisted(type);
    }
}

bool DemoQuoteServer::Subscribe(Session& session, std::set<int>& list, const BYTE* request, size_t length,
                                bool emptyEnds) {
    const std::optional<std::vector<int>> instruments = CodesOrCountBad(session, request, length);
    if (!instruments)
        return false;
    // An empty subscription ends the pushes; others add to the list.
    if (emptyEnds && BoundedBytes(request, length).Field<SHORT>(offsetof(AskDataHead, count)) == 0)
        list.clear();
    list.insert(instruments->begin(), instruments->end());
    return true;
}

bool DemoQuoteServer::FromModel(Session& session, const BYTE* request, size_t length,
                                std::vector<std::string>& out) {
    // True means the type is handled, even if nothing was sent or the request was counted as bad.
    // False makes AnswerOne report the type as not served.
    const auto give = [&](std::string answer) { GiveOrCountBad(std::move(answer), session.badPackets, out); };
    const WORD type = BoundedBytes(request, length).Field<WORD>(0);
    switch (type) {
    case kDemoAlarmQuotes: {
        if (!Subscribe(session, session.alarmed, request, length, true))
            return true;
        // The answer covers the session's whole alarm list, not just the codes of this request,
        // and is empty after a request that ended the list.
        std::vector<int> instruments(session.alarmed.begin(), session.alarmed.end());
        out.push_back(DemoQuoteList(*model_, *walk_, type, request, instruments, true));
        return true;
    }
    case kDemoBrokerQueueType:
        if (const auto instruments = CodesOrCountBad(session, request, length))
            out.push_back(DemoBrokerQueueAnswer(*model_, *walk_, request, *instruments));
        return true;
    case kDemoRankingType:
        give(DemoRankingAnswer(*model_, *walk_, request, length));
        return true;
    case kDemoPanelRankingType:
        give(DemoPanelRankingAnswer(*model_, *walk_, request, length));
        return true;
    case kDemoBlockRankingType:
        give(DemoBlockRankingAnswer(*model_, *walk_, request, length));
        return true;
    case kDemoInfoIndexType:
    case kDemoSecretInfoIndexType: {
        // The publishing side is asked first, and its empty answer means the request is not its
        // own; the demo's answer then follows. Contents, attachments and the account service use
        // the same order.
        std::string items = DemoPublishingItemsAnswer(request, length, DemoToday());
        give(items.empty() ? DemoInfoIndexAnswer(*model_, request, length) : std::move(items));
        return true;
    }
    case kDemoInfoContentType: {
        std::string content = DemoPublishingContentAnswer(request, length);
        give(content.empty() ? DemoInfoContentAnswer(request, length) : std::move(content));
        return true;
    }
    case kDemoFileType:
        give(DemoFileAnswer(request, length, webBase_));
        return true;
    case kDemoShortAlarmType:
        // Turns on the alarm pushes of Step for this session and remembers which kinds it wants,
        // then answers with the day's alarms.
        session.shortAlarms = true;
        session.shortAlarmMask = DemoAlarmMask(request, length);
        give(DemoDayAlarmAnswer(*model_, request, length));
        return true;
    case kDemoConditionStockType:
        give(DemoConditionStockAnswer(request, length));
        return true;
    case kDemoAttachmentType: {
        std::string returned = DemoPublishingAttachmentAnswer(request, length);
        give(returned.empty() ? DemoAttachmentAnswer(request, length) : std::move(returned));
        return true;
    }
    case kDemoAccountServiceType: {
        // A function the demo does not serve gets no answer, as from a service that ignores it.
        std::string answer = DemoPublishingListAnswer(request, length);
        GiveIfAny(answer.empty() ? DemoAccountServiceAnswer(request, length) : std::move(answer), out);
        return true;
    }
    case kDemoSubmitType:
        give(DemoSubmitAnswer(request, length));
        return true;
    case kDemoStateChangeType:
        // Taken without an answer; returning true keeps it from being reported as not served.
        return true;
    case kDemoDownloadType: {
        std::vector<std::string> answers = DemoDownloadAnswers(*model_, request, length);
        if (answers.empty())
            ++session.badPackets;
        out.insert(out.end(), answers.begin(), answers.end());
        return true;
    }
    case kDemoUsageReport:
    case kDemoUserIdReport: {
        std::string answer = DemoAnswerHead(type, request);
        AppendField<LONG>(answer, 1);
        answer.resize(kDemoAcknowledgedTextAt, '\0');
        // The length of 3 takes in the literal's closing zero, so the text goes out
        // zero-terminated.
        out.push_back(answer + std::string("ok", 3));
        return true;
    }
    default:
        return false;
    }
}

void DemoQuoteServer::FromStore(const BYTE* request, size_t length, std::vector<std::string>& out) {
    const WORD type = BoundedBytes(request, length).Field<WORD>(0);
    for (std::string& answer : store_.Answer(request, length)) {
        // A sorted page tells how many instruments were sorted: the store's count of the whole list.
        if (type == kDemoRanking && answer.size() >= kDemoRankingTotalAt + 2 &&
            length >= kDemoRankingWantedAt + 2) {
            // The page itself does not hold the size of the whole list, so the same request is
            // asked again from row 0 with the largest 16-bit count. For a page of 20 out of 300,
            // the second answer has 300 at offset 16, which is written into the page at 18. The
            // request is copied because it must not be altered.
            std::string whole(reinterpret_cast<const char*>(request), length);
            WriteField<SHORT>(whole.data(), kDemoRankingFirstAt, 0);
            WriteField<SHORT>(whole.data(), kDemoRankingWantedAt, 0x7FFF);
            const std::vector<std::string> all =
                store_.Answer(reinterpret_cast<const BYTE*>(whole.data()), length);
            if (!all.empty() && all[0].size() >= kDemoRankingTotalAt)
                WriteField<WORD>(answer.data(), kDemoRankingTotalAt,
                                 BoundedBytes(all[0].data(), all[0].size()).Field<WORD>(16));
        }
        // The store files the quote's trade tallies where a day trend carries its day block.
        if ((type == 0x0301 || type == 0x0302 || type == kDemoDayTrend) &&
            answer.size() >= kDemoDayBlockAt + kDemoDayBlockSize) {
            std::memset(answer.data() + kDemoDayBlockAt, 0, kDemoDayBlockSize);
            WriteField<LONG>(answer.data(), kDemoDayBlockAt, model_->TradeDate());
        }
        if (type == kDemoDayTrend)
            AddWalkedMinutes(answer);
        out.push_back(std::move(answer));
    }
}

void DemoQuoteServer::AddWalkedMinutes(std::string& answer) const {
    // Without a day clock the walk has no minutes of its own: the store's day is the answer.
    if (!dayClock_ || answer.size() < kDemoDayTrendMinutesAt)
        return;
    const DWORD count = BoundedBytes(answer.data(), answer.size()).Field<DWORD>(kDemoDayTrendCountAt);
    // Goes on only if the size fits the layout exactly: 120 minutes need 156 + 120 * 8 = 1116
    // bytes. Any other answer stays as the store gave it.
    if (answer.size() != kDemoDayTrendMinutesAt + size_t{count} * kDemoDayTrendMinuteSize)
        return;
    CodeInfo code;
    std::memcpy(&code, answer.data() + offsetof(AnsDataHead, code), sizeof code);
    const int instrument = model_->Find(code.market, DemoCodeText(code));
    if (instrument < 0)
        return;
    // The store holds the day up to the walk's start; the walk's points follow from there.
    const DemoClass cls = model_->Instruments()[static_cast<size_t>(instrument)].cls;
    const std::vector<DemoWalkedPoint>& walked = walk_->Walked(instrument);
    const size_t start = walk_->StartMinute(instrument);
    // A walk that starts past the stored minutes would leave a gap, so nothing is added then.
    if (start > count)
        return;
    // The walk keeps the day's volume so far; a Hong Kong trend's minutes carry their own volumes,
    // the difference from the minute before (the stored minutes' sum before the walk's first).
    const bool ownVolumes = IsDemoHongKongClass(cls);
    DWORD sofar = 0;
    const BoundedBytes stored(answer.data(), answer.size());
    for (size_t slot = 0; ownVolumes && slot < start; ++slot)
        sofar += stored.Field<DWORD>(kDemoDayTrendMinutesAt + slot * kDemoDayTrendMinuteSize + 4);
    for (size_t k = 0; k < walked.size(); ++k) {
        // With 120 stored minutes and a walk starting at 120, the first point falls at 1116, the
        // answer's end, and extends it by one minute. With a start of 118, the first two points
        // overwrite stored minutes. As the start is at most the count and slots follow one by one,
        // the offset never passes the end.
        const size_t at = kDemoDayTrendMinutesAt + (start + k) * kDemoDayTrendMinuteSize;
        if (at == answer.size())
            answer.resize(at + kDemoDayTrendMinuteSize);
        const DWORD volume = DemoRecordVolume(cls, walked[k].volume);
        WriteField<LONG>(answer.data(), at, walked[k].price);
        // With 500 so far and a walked volume of 620, the minute gets 120. If the next volume were
        // 610, it would get 0 and the total would stay at 620, so the unsigned difference never
        // wraps.
        WriteField<DWORD>(answer.data(), at + 4, ownVolumes ? (volume > sofar ? volume - sofar : 0) : volume);
        if (ownVolumes)
            sofar = std::max(sofar, volume);
    }
    // The larger count stays: a walk that has not yet reached the last stored minute does not cut
    // the stored ones off.
    WriteField<DWORD>(answer.data(), kDemoDayTrendCountAt,
                      static_cast<DWORD>(std::max(size_t{count}, start + walked.size())));
}

std::string DemoQuoteServer::IndexTickers(WORD type, const BYTE* request,
                                          const std::vector<int>& instruments) const {
    // The request is null when Step pushes the tickers. After the head come the 16-bit count and
    // two zero bytes, then for each instrument its code and seven 4-byte values.
    std::string answer = DemoAnswerHead(type, request);
    AppendField<SHORT>(answer, static_cast<SHORT>(instruments.size()));
    AppendField<SHORT>(answer, 0);
    for (int instrument : instruments) {
        const DemoInstrument& index = model_->Instruments()[static_cast<size_t>(instrument)];
        const CodeInfo code = MakeBlankPaddedCode(index.market, index.code);
        answer.append(reinterpret_cast<const char*>(&code), sizeof code);
        const DemoQuoteState state = DemoLiveState(*model_, *walk_, instrument);
        // The ticker record is the quote body's leading values in its own order.
        const std::string body = DemoQuoteBody(model_->Seed(), index, state);
        AppendField<LONG>(answer, state.last);
        AppendField<DWORD>(answer, state.volume);
        // Copies the 4 bytes at offset 20 of the quote body unchanged, so this record depends on
        // the body's layout and on its being at least 24 bytes long.
        answer.append(body, 20, 4);
        AppendField<LONG>(answer, state.prevClose);
        AppendField<LONG>(answer, 0);
        AppendField<LONG>(answer, 0);
        AppendField<LONG>(answer, state.prevClose);
    }
    return answer;
}

std::string DemoQuoteServer::LimitPrices(const BYTE* request, int instrument) const {
    std::string answer = DemoAnswerHead(kDemoLimitPrices, request);
    answer.resize(kDemoLimitRecordAt, '\0');
    const DemoInstrument& about = model_->Instruments()[static_cast<size_t>(instrument)];
    const CodeInfo code = MakeBlankPaddedCode(about.market, about.code);
    answer.append(reinterpret_cast<const char*>(&code), sizeof code);
    // An index has no limits, nor has a market that trades without them.
    const LONG reference = model_->PreviousClose(instrument);
    // Without limits both prices go out as 0, and the record keeps its size.
    const bool limited = !about.isIndex && DemoTraitsOf(about.cls).limitPerMille > 0;
    AppendField<float>(answer, limited ? static_cast<float>(DemoClassLimitUp(about.cls, reference)) : 0.0f);
    AppendField<float>(answer, limited ? static_cast<float>(DemoClassLimitDown(about.cls, reference)) : 0.0f);
    return answer;
}

std::string DemoQuoteServer::ServerBars(const BYTE* request, size_t length) {
    BarRequestBody body;
    if (length < kDemoBarBodyAt + sizeof body)
        return {};
    std::memcpy(&body, request + kDemoBarBodyAt, sizeof body);
    const int period = DemoPeriodCode(body.periodUnit, body.periodCount);
    // An unknown period or a wish for no bars gets no answer, and the caller does not count it as
    // bad.
    if (period == 0 || body.wanted == 0)
        return {};
    const std::vector<StockDay> bars = store_.ReadCombinedBars(request, body);
    // The newest bars, skip from the end, at most wanted of them.
    const size_t end = bars.size() > body.skip ? bars.size() - body.skip : 0;
    const size_t begin = end > body.wanted ? end - body.wanted : 0;
    std::string answer = DemoAnswerHead(kDemoServerBars, request);
    AppendField<LONG>(answer, static_cast<LONG>(end - begin));
    AppendField<LONG>(answer, end > begin ? DemoBarTime(bars[end - 1].date, body.periodUnit) : 0);
    // The skip to ask with for the next older page: in the example 100 + 50 = 150. When the page
    // reaches the first bar, -1 says that nothing older is left.
    AppendField<LONG>(answer, begin > 0 ? static_cast<LONG>(body.skip + (end - begin)) : kDemoNothingOlder);
    AppendField<LONG>(answer, period);
    for (size_t i = begin; i < end; ++i)
        answer.append(reinterpret_cast<const char*>(&bars[i]), 32);
    return answer;
}

std::string DemoQuoteServer::PastTrend(const BYTE* request, size_t length) const {
    CodeInfo code;
    LONG selector = 0;
    if (length < kDemoDaySelectorAt + sizeof selector)
        return {};
    std::memcpy(&code, request + kDemoBarBodyAt, sizeof code);
    std::memcpy(&selector, request + kDemoDaySelectorAt, sizeof selector);
    const int at = model_->Find(code.market, DemoCodeText(code));
    if (at < 0)
        return {};
    const std::vector<StockDay>& bars = model_->DayBars(at);
    // 0 is the trade date (the newest bar), -n the n-th trading day before it, else a date.
    size_t index = bars.size();
    if (selector <= 0 && static_cast<int64_t>(bars.size()) + selector >= 1)
        index = bars.size() - 1 - static_cast<size_t>(-static_cast<int64_t>(selector));
    else if (selector > 0)
        for (size_t i = 0; i < bars.size(); ++i)
            if (bars[i].date == static_cast<DWORD>(selector))
                index = i;
    if (index >= bars.size())
        return {};
    return DemoPastTrendAnswer(*model_, at, index, request);
}

namespace {

// The moved instruments a list asks for.
std::vector<int> DemoDue(const std::vector<int>& moved, const std::set<int>& list) {
    std::vector<int> due;
    for (int instrument : moved)
        if (list.count(instrument))
            due.push_back(instrument);
    return due;
}

} // namespace

void DemoQuoteServer::Step() {
    // Packets are built here under the lock and sent after it, paired with shared pointers, so a
    // connection that ends in between is still a valid object whose Send does nothing.
    std::vector<std::pair<std::shared_ptr<Connection>, std::string>> pushes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::vector<int> moved = walk_->Step();
        // A live day's alarms happen at its own clock's time of the trade date.
        const LONG now =
            static_cast<LONG>(dayClock_ ? DemoMomentOf(model_->TradeDate(), dayClock_->SecondsOfDay())
                                        : platform::Clock().NowMicros() / 1000000);
        const std::vector<DemoShortAlarm> alarms = DemoStepAlarms(*model_, *walk_, moved, now);
        for (const std::shared_ptr<Connection>& connection : connections_) {
            const Session& session = connection->session;
            // An instrument on both lists is pushed once under each type, so the client can tell
            // the two apart. Pushes use the 32-bit count and have no request to echo.
            for (const WORD type : {kDemoSubscribe, kDemoAlarmQuotes}) {
                const std::vector<int> due =
                    DemoDue(moved, type == kDemoSubscribe ? session.subscribed : session.alarmed);
                if (!due.empty())
                    pushes.emplace_back(connection, DemoQuoteList(*model_, *walk_, type, nullptr, due, true));
            }
            const std::vector<int> tickers = DemoDue(moved, session.tickers);
            if (!tickers.empty())
                pushes.emplace_back(connection, IndexTickers(kDemoIndexTickers, nullptr, tickers));
            std::vector<DemoShortAlarm> wanted;
            for (const DemoShortAlarm& alarm : alarms)
                if (session.shortAlarms &&
                    (session.shortAlarmMask == 0 || (alarm.flags & session.shortAlarmMask)))
                    wanted.push_back(alarm);
            if (!wanted.empty())
                pushes.emplace_back(connection, DemoShortAlarmAnswer(nullptr, wanted));
        }
    }
    for (auto& [connection, body] : pushes)
        connection->Send({body});
}

void DemoQuoteServer::PushNotices(bool atOnce) {
    std::vector<std::pair<std::shared_ptr<Connection>, std::string>> pushes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const uint64_t now = platform::Clock().MonotonicMillis();
        const std::vector<DemoNotice> notices = DemoLoginNotices(*model_);
        for (const std::shared_ptr<Connection>& connection : connections_) {
            Session& session = connection->session;
            // The session's counter is its place in the notice list, so each notice is queued once
            // and in order. With delays of 1000 and 5000, a call 3000 ms after login queues only
            // the first. A notice also waits for those before it, even if its own delay has
            // passed, unless atOnce is set.
            while (session.loggedIn && session.quotesLogin && session.noticesPushed < notices.size() &&
                   (atOnce || now - session.loggedInAt >= notices[session.noticesPushed].after))
                pushes.emplace_back(connection, notices[session.noticesPushed++].packet);
        }
    }
    for (auto& [connection, body] : pushes)
        connection->Send({body});
}

void DemoQuoteServer::SetWebBase(const std::string& webBase) {
    // Requests for files read the address under the same lock, so none sees it half changed.
    std::lock_guard<std::mutex> lock(mutex_);
    webBase_ = webBase;
}

void DemoQuoteServer::Push(const std::string& packet) {
    std::vector<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::shared_ptr<Connection>& connection : connections_)
            if (connection->session.loggedIn)
                connections.push_back(connection);
    }
    for (const std::shared_ptr<Connection>& connection : connections)
        connection->Send({packet});
}

void DemoQuoteServer::AnswerNextWith(WORD requestType, std::string answer) {
    // Held for the server, not for one session: the next request of this type takes it, whichever
    // connection sends it.
    std::lock_guard<std::mutex> lock(mutex_);
    held_.emplace(requestType, std::move(answer));
}

void DemoQuoteServer::ChangeModel(const DemoModel& model, bool rewriteStore) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The store's answers read the files: they are rewritten while no request is answered.
        if (rewriteStore && !WriteDemoStore(model))
            std::fprintf(stderr, "demo_market: the local store could not be written\n");
        // Only the address is kept, so the caller's model must live until the next change or the
        // server's end. The walk is built anew with it, since it belongs to the model it was made
        // from, and both are replaced under one hold so that no request sees a mixed pair.
        model_ = &model;
        walk_ = std::make_unique<DemoLiveWalk>(model, dayClock_);
    }
    // Push takes mutex_ itself, so this must stay outside the block above or the thread would lock
    // itself out. Coming after the change, the packet reaches clients when their next requests are
    // already answered from the new model.
    Push(BuildDemoInitPacket(model, 1));
}
