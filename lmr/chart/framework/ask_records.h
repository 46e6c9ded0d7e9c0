#pragma once
// The byte images of requests and of the containers that carry them to the servers, the request
// serial, and the tests chart objects apply to an answer packet.
#include "common/stock/code_info.h"
#include "common/stock/data_head.h"
#include "platform/base/win_types.h"

#include <vector>

class CUOBase;
struct StockUserInfo;

inline constexpr WORD kAskContainerType = 0x8FFE;
inline constexpr WORD kAskTimingWrapperType = 0x0904;
inline constexpr WORD kAskSubscribeQuotes = 0x0A01;
inline constexpr WORD kAskSubscribeForeign = 0x0A0A;
inline constexpr int kAskContainerHeadSize = 18;
inline constexpr int kAskTimingWrapperSize = 16;

// One request packet as the dispatcher holds it.
using AskPacket = std::vector<BYTE>;

// The 32-bit token that stands for the object in the requester id of its requests.
DWORD AskRequesterId(const CUOBase* object);

// A token of its own for a requester that is no chart object (a report table), drawn from the
// chart objects' ids so the two never meet.
DWORD NewAskRequesterToken();

// Adds n to the request serial (8-bit, wrapping) and answers the new value.
BYTE NextAskSerial(int n);
BYTE CurrentAskSerial();
// Pushed data (type high byte 0x0A) is always current; a packet naming a requester is compared with
// the serial last sent for that requester, any other packet with the request serial.
BOOL IsCurrentAskSerial(const BYTE* packet, int length);
// Remembers the serial of a batch sent for the requester ids its packets carry.
void NoteAskSerialSent(DWORD key, BYTE serial);
// Type 0 stands for 0x0A01.
BOOL IsAnswerType(const BYTE* packet, int length, WORD type);
BOOL IsAnswerType0A06or0B09(const BYTE* packet, int length);
BOOL IsPushType(const BYTE* packet, int length);

// Byte offset, from the first entry, of the entry whose code is the stock's, or -1. Item answers
// carry 24-byte items behind each code, code-list answers 8-byte records behind a 20-byte head.
// Counts that overrun the packet answer -1.
int FindStockInItemAnswer(const BYTE* answer, int length, const CodeInfo& code);
int FindStockInCodeListAnswer(const BYTE* answer, int length, const CodeInfo& code);
// Record answers carry one real-time quote record per entry, each beginning with its code: the index
// of the first record of the code with its address in *entry, or -1; or every such record appended to
// records, answering the array's count. Records that overrun the packet end the search.
int FindCodeInRecordAnswer(const BYTE* answer, int length, const BYTE** entry, const CodeInfo& code);
// Whether the count of a record answer is not negative and no counted record passes its end (a
// record of a market without a record size ends the list early).
BOOL RecordAnswerIsWhole(const BYTE* answer, int length);
int FindAllCodesInRecordAnswer(const BYTE* answer, int length, const CodeInfo& code,
                               std::vector<const BYTE*>* records);

// The code-list request of the given kind for the stock list (28 + 8 × n bytes), each code once:
// the automatic subscriptions 0x0A01, which takes the stocks of the channel (all when 0), and
// 0x0A0A, which takes the stocks of market groups 0x4900 and 0x5900; the index quotes 0x0A02 of
// the status bar take them all.
AskPacket BuildSubscriptionAsk(WORD type, BYTE serial, int channel,
                               const std::vector<StockUserInfo*>& stocks);
AskPacket BuildSubscriptionAsk(WORD type, BYTE serial, int channel, const std::vector<CodeInfo>& stocks);

// Packs the packets into one container; empty packets keep a zero length entry and no slot.
// Answers an empty buffer when there is no packet.
AskPacket PackAskContainer(const std::vector<AskPacket>& packets, BYTE containerFlag, bool timingWrapper,
                           DWORD tickCount);
