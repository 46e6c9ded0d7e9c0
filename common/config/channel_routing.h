#pragma once
// Which market channel serves a market, a server kind or a request, and the process-wide tables
// of channel rights (from the login reply) and channel connection states.
#include "platform/base/win_types.h"

struct CodeInfo;

// Server kinds the channels are created with.
constexpr int kServerKindQuote = 258;
constexpr int kServerKindFutures = 264;
constexpr int kServerKindInfo = 267;
constexpr int kServerKindForex = 265;
constexpr int kServerKindHongKong = 263;
constexpr int kServerKindOuterFutures = 266;

// 1 when bits 12-15 of both market words are equal.
int SameMarketClass(WORD wMarket1, WORD wMarket2);
// The channel of a market class: 0x1000 1, 0x4000 2, 0x8000 4, 0x2000 5, 0x5000 6, else -1.
int ChannelOfMarketClass(WORD wMarket);

// 258 1, 264 2, 267 3, 265 4, 263 5, 266 6, other kinds 0.
int ChannelOfServerKind(int nServerKind);
// Records of 28 bytes or more get the channel of the kind in bits 2-7 of byte 3.
void SetRequestChannel(void* pRecord, int nLength, int nServerKind);

// The rights bit of the channel in the mask: channel 1 0x01, 5 0x02, 6 0x04, 2 0x08, 4 0x10; other
// channels have none.
int ChannelInRights(int nChannel, int nMask);

// Tables indexed by channel 0-7; channel -1 clears the table (SetChannelRights clears both).
// Channels outside 0-7 give 0.
void SetChannelRights(int nChannel, int nValue);
int IsChannelServedByLogin(int nChannel);
void SetChannelConnected(int nChannel, int nValue);
int IsChannelConnected(int nChannel);
