/*
 * Turns a caller's request packets into containers, one per server channel, and hands them to the
 * current main frame. SendAskBatch finds each packet's channel, strips the channel bits and groups
 * the packets in an AskBatch, which goes out at once or waits in g_waitingAskBatch for a thread
 * timer. A batch that arrives meanwhile merges with the waiting one and starts the delay again.
 * Sending adds the subscription requests and notes each requester's serial, by which answers are
 * later told current or stale. The waiting batch and its timer id are process-wide and have to
 * change together.
 */
#include "lmr/chart/framework/ask_dispatch.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/config/channel_queries.h"
#include "common/config/channel_routing.h"
#include "common/config/comm_data_manager.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

// The requests that will share one container, with the settings for sending it.
struct AskPackage {
    BYTE serial = 0;
    std::vector<AskPacket> packets;
    bool addSubscriptions = false;
    DWORD flags = 0;
    int channel = 1;
};

// A batch may wait while the instrument tables are read again (a market initialised anew after a
// login), so it keeps the instruments' codes, never pointers into the tables.
struct AskBatch {
    // Keyed by channel, so the containers leave in ascending channel order.
    std::map<int, AskPackage> packages;
    DWORD flags = 0;
    // The signed pass-through values of all accepted packets, joined with OR; every container of
    // the batch carries the result.
    int passThrough = 0;
    std::vector<CodeInfo> stocks;
};

constexpr int kAskDefaultChannel = 1;

bool g_askTimingWrapper = false;
// At most one batch waits; the thread timer names it.
std::unique_ptr<AskBatch> g_waitingAskBatch;
UINT_PTR g_waitingAskTimer = 0;

// The text is empty while nothing waits; bringing the state to rest discards the batch together
// with its timer.
const platform::RestingState kWaitingAskBatchState(
    "request batch", [] { return g_waitingAskBatch ? std::string("waits for its timer") : std::string(); },
    DropWaitingAskBatch);

// A packet too short for a head counts as requester 0, the same as one that names no requester.
DWORD RequesterIdOfAsk(const AskPacket& packet) {
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet.data(), packet.size());
    return head ? head->Requester() : 0;
}

int StockChannel(const CodeInfo& stock) {
    return ChannelOfMarketClass(stock.market);
}

// Channel 0 stands for no filter and takes all the stocks.
std::vector<CodeInfo> StocksOfChannel(const std::vector<CodeInfo>& stocks, int channel) {
    std::vector<CodeInfo> chosen;
    for (const CodeInfo& stock : stocks)
        if (channel == 0 || StockChannel(stock) == channel)
            chosen.push_back(stock);
    return chosen;
}

std::vector<CodeInfo> CodesOf(const std::vector<StockUserInfo*>& stocks) {
    std::vector<CodeInfo> codes;
    for (const StockUserInfo* stock : stocks)
        if (stock != nullptr)
            codes.push_back(stock->code);
    return codes;
}

// kAskContainerFlagOne outranks the packets' own bits. Otherwise the signed value is cut to a
// byte, so -1 becomes 0xFF and -2 becomes 0xFE.
BYTE ContainerFlagOf(DWORD flags, int passThrough) {
    return (flags & kAskContainerFlagOne) ? 1 : static_cast<BYTE>(passThrough);
}

// Takes the packets by value because the subscription requests are appended to them: quotes for
// the channel's own stocks first, then the foreign markets.
void SendAskContainer(BYTE serial, std::vector<AskPacket> packets, const std::vector<CodeInfo>& stocks,
                      bool addSubscriptions, DWORD flags, int channel, BYTE containerFlag) {
    if (addSubscriptions) {
        const std::vector<CodeInfo> ofChannel = StocksOfChannel(stocks, channel);
        packets.push_back(BuildSubscriptionAsk(kAskSubscribeQuotes, serial, channel, ofChannel));
        // The foreign markets ride on any channel, unless their own channel's market is switched off.
        const bool onlyOwnChannel = IsMultiServerMode() && channel != 0 && !IsChannelMarketEnabled(channel);
        packets.push_back(
            BuildSubscriptionAsk(kAskSubscribeForeign, serial, channel, onlyOwnChannel ? ofChannel : stocks));
    }
    // The serials are noted before the container leaves, so an answer can be matched as soon as it
    // comes. The subscription requests have requester 0, which NoteAskSerialSent ignores.
    for (const AskPacket& packet : packets)
        if (const std::optional<AnswerView> head = AnswerView::OfBytes(packet.data(), packet.size()))
            NoteAskSerialSent(head->Requester(), head->Serial());
    const AskPacket container = PackAskContainer(packets, containerFlag, g_askTimingWrapper, GetTickCount());
    CUOBaseMainFrame* frame = GetCurrentMainFrame();
    if (container.empty() || frame == nullptr)
        return;
    frame->SendPacket(container.data(), static_cast<int>(container.size()), flags, channel);
}

// kAskNoSubscriptions on the batch overrules what a package asks for, including packages taken
// over from an older batch. The packets are moved out, so the map is cleared afterwards.
void SendAskBatchPackages(AskBatch& batch) {
    for (auto& [key, package] : batch.packages)
        SendAskContainer(package.serial, std::move(package.packets), batch.stocks,
                         (batch.flags & kAskNoSubscriptions) ? false : package.addSubscriptions,
                         package.flags, package.channel, ContainerFlagOf(batch.flags, batch.passThrough));
    batch.packages.clear();
}

void CALLBACK AskBatchTimerExpired(HWND, UINT, UINT_PTR id, DWORD) {
    // A thread timer repeats until it is killed, and this one is meant to fire once.
    KillTimer(nullptr, id);
    // A timer message that belongs to an earlier batch must not send the present one before its
    // time.
    if (id == 0 || id != g_waitingAskTimer || !g_waitingAskBatch)
        return;
    // The globals are emptied before sending, so a request made while the containers go out starts
    // a new waiting batch instead of changing the one being walked.
    std::unique_ptr<AskBatch> batch = std::move(g_waitingAskBatch);
    g_waitingAskTimer = 0;
    SendAskBatchPackages(*batch);
}

// A newer batch replaces only the waiting requests of the requesters it carries; the others'
// requests go out with it, so a window overtaken within the delay still gets its data.
void TakeOverWaitingAskBatch(AskBatch& batch) {
    std::set<DWORD> requesters;
    for (const auto& [key, package] : batch.packages)
        for (const AskPacket& packet : package.packets)
            requesters.insert(RequesterIdOfAsk(packet));
    for (auto& [key, waiting] : g_waitingAskBatch->packages) {
        std::vector<AskPacket> kept;
        for (AskPacket& packet : waiting.packets)
            if (requesters.count(RequesterIdOfAsk(packet)) == 0)
                kept.push_back(std::move(packet));
        // With nothing kept, the older package must not create an empty entry in the new batch,
        // which would be sent as a container of its own.
        if (kept.empty())
            continue;
        // If the channel is new to the batch, the older package is copied for its serial, flags
        // and channel, and its packets are cleared before the kept ones go in. If the channel is
        // already there, the newer settings stand. Either way the kept packets go in front, in the
        // order they were asked.
        auto [it, created] = batch.packages.try_emplace(key, waiting);
        AskPackage& package = it->second;
        if (created)
            package.packets.clear();
        package.packets.insert(package.packets.begin(), std::make_move_iterator(kept.begin()),
                               std::make_move_iterator(kept.end()));
    }
    for (const CodeInfo& stock : g_waitingAskBatch->stocks)
        if (std::find(batch.stocks.begin(), batch.stocks.end(), stock) == batch.stocks.end())
            batch.stocks.push_back(stock);
    batch.passThrough |= g_waitingAskBatch->passThrough;
}

// Needs a waiting batch; the caller checks that there is one.
bool WaitingAskBatchHasSerial(BYTE serial) {
    for (const auto& [key, package] : g_waitingAskBatch->packages)
        if (package.serial == serial)
            return true;
    return false;
}

} // namespace

void DropWaitingAskBatch() {
    if (g_waitingAskTimer != 0)
        KillTimer(nullptr, g_waitingAskTimer);
    g_waitingAskTimer = 0;
    g_waitingAskBatch.reset();
}

void SetAskTimingWrapper(bool on) {
    g_askTimingWrapper = on;
}

bool GetAskTimingWrapper() {
    return g_askTimingWrapper;
}

int GetChannelOfAskPacket(const BYTE* packet, int length) {
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    if (!head)
        return -1;
    // The upper six bits hold the channel, signed: 0x0C gives 3, while 0x03 has only pass-through
    // bits and gives 0, which leaves the choice to the market.
    const int stated = static_cast<signed char>(head->Channel()) >> 2;
    if (stated != 0)
        return stated;
    if (head->Type() == kAskContainerType || length < 28)
        return -1;
    // A head without a market falls back on the first code after the head; the length of at least
    // 28 leaves room for it.
    WORD market = head->Code().market;
    if (market == 0)
        market = head->Read<WORD>(sizeof(AskDataHead)).value_or(0);
    return ChannelOfMarketClass(market);
}

int SendAskBatch(BYTE serial, std::vector<AskPacket>& packets, const std::vector<StockUserInfo*>& stocks,
                 DWORD flags) {
    auto batch = std::make_unique<AskBatch>();
    batch->flags = flags;
    batch->stocks = CodesOf(stocks);
    for (AskPacket& packet : packets) {
        if (packet.empty())
            continue;
        const int length = static_cast<int>(packet.size());
        const int channel = GetChannelOfAskPacket(packet.data(), length);
        // A packet without a known channel is dropped, yet its slot is emptied like an accepted
        // one.
        if (channel == -1) {
            packet.clear();
            continue;
        }
        // Only the signed pass-through bits travel on; the channel bits are the dispatcher's.
        const int low = packet[3] & 3;
        // The two low bits are a signed number: 3 becomes -1 and 2 becomes -2, while 0 and 1 stay.
        const int passThrough = low >= 2 ? low - 4 : low;
        packet[3] = static_cast<BYTE>(passThrough);
        batch->passThrough |= passThrough;
        // Channels outside 2 to 6 share the default channel's container.
        const int key = (channel >= 2 && channel <= 6) ? channel : kAskDefaultChannel;
        AskPackage& package = batch->packages[key];
        package.serial = serial;
        package.channel = key;
        package.addSubscriptions = (flags & kAskNoPackageSubscriptions) == 0;
        package.flags = flags;
        package.packets.push_back(std::move(packet));
        packet.clear();
    }

    if ((flags & kAskNoSubscriptions) == 0) {
        // Stocks without a usable packet still get their subscriptions, in one container sent
        // without delay; a batch already waiting is left as it is.
        if (batch->packages.empty() && !stocks.empty()) {
            SendAskContainer(serial, {}, batch->stocks, true, flags, kAskDefaultChannel,
                             ContainerFlagOf(flags, batch->passThrough));
            return 1;
        }
        // This container has no stocks, so it holds just two subscription requests without codes.
        // It goes out ahead of the data and does not wait for the delay.
        SendAskContainer(0, {}, {}, true, 0, kAskDefaultChannel, 0);
    }
    // Sending at once goes past the waiting batch, which keeps its timer.
    if (flags & kAskSendAtOnce) {
        SendAskBatchPackages(*batch);
        return 1;
    }
    if (batch->packages.empty())
        return 1;
    if (g_waitingAskBatch) {
        // The older batch stays and this one is let go.
        if ((flags & kAskKeepWaitingSameSerial) && WaitingAskBatchHasSerial(serial))
            return 1;
        // The merge reads the waiting batch, so it has to come before the drop. The drop also
        // kills the old timer, and the full delay starts again for the merged batch.
        TakeOverWaitingAskBatch(*batch);
        DropWaitingAskBatch();
    }
    g_waitingAskBatch = std::move(batch);
    g_waitingAskTimer = SetTimer(nullptr, 0, kAskCoalesceMillis, AskBatchTimerExpired);
    return 1;
}
