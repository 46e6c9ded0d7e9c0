/*
 * Maps market words and server kinds to channel numbers, and keeps two process-wide tables indexed
 * by channel: the rights mask and the connected flag. The mappings are pure functions, while the
 * setters and getters share the tables and check the index before touching them. The tables are
 * also registered as a resting state, which reports whether an entry is set and clears both
 * through SetChannelRights.
 */
#include "common/config/channel_routing.h"

#include "common/stock/code_info.h"
#include "platform/base/resting_state.h"

#include <cstring>
#include <string>

namespace {

constexpr int kTableSize = 8;
int g_channelRights[kTableSize];
int g_channelConnected[kTableSize];

bool InTable(int nChannel) {
    return nChannel >= 0 && nChannel < kTableSize;
}

// The login fills the rights and the connections the connected flags, for the life of the program.
const platform::RestingState kChannelTablesState(
    "channel rights and connections",
    [] {
        for (int n = 0; n < kTableSize; ++n)
            if (g_channelRights[n] || g_channelConnected[n])
                return std::string("set");
        return std::string();
    },
    [] { SetChannelRights(-1, 0); });

} // namespace

int SameMarketClass(WORD wMarket1, WORD wMarket2) {
    return IsSameClass(wMarket1, wMarket2) ? 1 : 0;
}

// Only the top four bits count, so 0x4201 gives channel 2. An unmapped class gives -1, whereas
// ChannelOfServerKind gives 0 for an unmapped kind, so a caller cannot use one test for both.
int ChannelOfMarketClass(WORD wMarket) {
    switch (wMarket & 0xF000) {
    case 0x1000:
        return 1;
    case 0x4000:
        return 2;
    case 0x8000:
        return 4;
    case 0x2000:
        return 5;
    case 0x5000:
        return 6;
    default:
        return -1;
    }
}

int ChannelOfServerKind(int nServerKind) {
    switch (nServerKind) {
    case kServerKindQuote:
        return 1;
    case kServerKindFutures:
        return 2;
    case kServerKindInfo:
        return 3;
    case kServerKindForex:
        return 4;
    case kServerKindHongKong:
        return 5;
    case kServerKindOuterFutures:
        return 6;
    default:
        return 0;
    }
}

void SetRequestChannel(void* pRecord, int nLength, int nServerKind) {
    if (!pRecord || nLength < 28)
        return;
    // The channel sits above the two low bits, which belong to the record and are kept: 0xFF with
    // the forex kind (channel 4) becomes 0x03 | 0x10 = 0x13. An unknown kind writes channel 0.
    BYTE* byte3 = static_cast<BYTE*>(pRecord) + 3;
    *byte3 = static_cast<BYTE>((*byte3 & 0x03) | (ChannelOfServerKind(nServerKind) << 2));
}

// Returns the masked bit and not 1: channel 4 with mask 0x10 gives 16. Test the result for
// non-zero.
int ChannelInRights(int nChannel, int nMask) {
    switch (nChannel) {
    case 1:
        return nMask & 0x01;
    case 5:
        return nMask & 0x02;
    case 6:
        return nMask & 0x04;
    case 2:
        return nMask & 0x08;
    case 4:
        return nMask & 0x10;
    default:
        return 0;
    }
}

void SetChannelRights(int nChannel, int nValue) {
    if (nChannel == -1) {
        memset(g_channelRights, 0, sizeof(g_channelRights));
        memset(g_channelConnected, 0, sizeof(g_channelConnected));
    } else if (InTable(nChannel)) {
        g_channelRights[nChannel] = nValue;
    }
}

// Each channel stores a whole mask, of which its own bit alone counts: 0x08 serves channel 2 but
// not channel 1. Channels 0, 3 and 7 have no bit, so they always give 0.
int IsChannelServedByLogin(int nChannel) {
    return InTable(nChannel) && ChannelInRights(nChannel, g_channelRights[nChannel]) ? 1 : 0;
}

void SetChannelConnected(int nChannel, int nValue) {
    if (nChannel == -1)
        memset(g_channelConnected, 0, sizeof(g_channelConnected));
    else if (InTable(nChannel))
        g_channelConnected[nChannel] = nValue;
}

int IsChannelConnected(int nChannel) {
    return InTable(nChannel) ? g_channelConnected[nChannel] : 0;
}
