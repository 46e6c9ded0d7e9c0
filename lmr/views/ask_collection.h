#pragma once
// A page's request builder hands back its main packet as a new[] buffer that the caller owns; the
// collected packets travel in the packet array (with their lengths beside them) to SendAskBatch.
#include "lmr/chart/framework/uo_base.h"

#include <vector>

// Takes the packet over: appended (or put first) when it has bytes and there is an array to hold
// it, freed in every case.
void TakeAskPacket(AskPacketList* packets, BYTE* packet, int length, bool front,
                   std::vector<int>* lengths = nullptr);
// A new[] copy of the bytes for a builder's answer.
BYTE* NewAskPacket(const BYTE* bytes, int length);
// The page's own packet builder asked in the ordinary way (no main instrument, mode 0, no list);
// nothing for no page.
class CViewCutPage;
struct StockUserInfo;
void AppendPageAsk(CViewCutPage* page, BYTE serial, AskPacketList* packets, std::vector<int>* lengths,
                   bool front, std::vector<StockUserInfo*>* stocks = nullptr);

// A request of one code (its head and its first code) made empty before it is filled again: every
// field becomes 0 but the requester-index byte.
struct AskDataHead;
AskDataHead* ResetOneCodeRequest(AskDataHead* request);
