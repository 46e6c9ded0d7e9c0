#pragma once
// The packets the publishing dialogs exchange with the information server: their own packets in a
// 20-byte envelope (submit 0x0C06, state change 0x0C08), the information requests of a category's
// list, an item's content and an attachment, and the answers to them. Every answer is a peer's
// bytes: lengths are checked against the packet before anything is read.
#include "lmr/info/publish/info_item_record.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <ctime>
#include <optional>
#include <utility>
#include <vector>

struct CommNotifyRecord;

namespace info_packet {
inline constexpr WORD kIndexList = 0x0501;
inline constexpr WORD kCategoryList = 0x0502;
inline constexpr WORD kContent = 0x0503;
inline constexpr WORD kAttachment = 0x0507;
inline constexpr WORD kSubmit = 0x0C06;
inline constexpr WORD kStateChange = 0x0C08;
inline constexpr WORD kTextReply = 0x0C0A;
inline constexpr size_t kEnvelopeSize = 20;
inline constexpr size_t kSubmitFixedSize = 285;
inline constexpr size_t kStateChangeSize = 264;
inline constexpr size_t kNameSlotSize = 82;
inline constexpr int kInfoChannel = 1;
} // namespace info_packet

// The envelope around a body: head, body, zeros up to a multiple of 8; empty for no body.
std::vector<BYTE> WrapInfoPacket(WORD type, const BYTE* body, int length);
// Wraps and sends through the active page frame on channel 1; nothing without a body or a frame.
void SendInfoPacket(WORD type, const BYTE* body, int length);

// The state change of a head: the value, the position and the head; empty for no head or a
// negative position.
std::vector<BYTE> BuildInfoStateChange(const BYTE* head, int position, DWORD value);
void SendInfoStateChange(const BYTE* head, int position, DWORD value);

// A submitted item: the head's title and header words with the new status, fresh attachment stamps
// and the date and time of now (plus the number of attachments in seconds), the text, the name
// slots and the data of at most five attachments.
std::vector<BYTE> BuildInfoSubmitBody(const InfoItemRecord& item, DWORD status, const CString& text,
                                      const std::vector<const InfoAttachment*>& attachments, time_t now);

// Asks the account service for one of the lists its text replies name (verb "getservicedetail",
// "getdepartment", "getoperator" or "getrankinfo"); the reply comes back to the requester as 0x0C0A.
void AskInfoServiceList(const char* verb, DWORD requester);

// The 0x0502 request of one category, built from "ServiceTree.ini"; empty when it cannot be built.
std::vector<BYTE> BuildCategoryRequest(DWORD category, BYTE serial, DWORD requester);
// The content request (0x0503) of a listed item, or the request of its attachment number (0x0507).
std::vector<BYTE> BuildContentRequest(const InfoItemRecord& item, DWORD key, BYTE serial, DWORD requester);
std::vector<BYTE> BuildAttachmentRequest(const InfoItemRecord& item, DWORD key, int number, BYTE serial,
                                         DWORD requester);
// Several requests in one 0x8FFE container; empty for none.
std::vector<BYTE> PackInfoRequests(const std::vector<std::vector<BYTE>>& requests);

// An answer a dialog took: its kind and its data inside the packet.
struct InfoAnswer {
    WORD type = 0;
    const BYTE* data = nullptr;
    size_t length = 0;
};
// The answer when the notification carries a packet for the requester: 0x0C06 from anyone; the
// serial must be current for every kind but 0x0C0A; the requester must match. The data length at 416
// (at 16 for text replies) must lie inside the packet.
std::optional<InfoAnswer> AcceptInfoAnswer(const CommNotifyRecord* record, DWORD requester, BYTE serial);

// The heads of a list answer: a 16-byte head and whole 256-byte entries, else none.
std::vector<const BYTE*> ReadInfoIndexEntries(const BYTE* data, size_t length);

// Splits an item's content into its text (without the name slots and the note blocks read from its
// end), its attachments (named from the slots, still to be downloaded) and the two notes. 0 for no
// content.
int SplitInfoContent(const InfoItemRecord* item, const BYTE* content, size_t length, CString* text,
                     InfoAttachmentArray* attachments, InfoNoteBlock* author, InfoNoteBlock* reviewer);

// An account-service text reply: its verb line and its entries (number, text).
struct InfoTextReply {
    CString verb;
    std::vector<std::pair<LONG, CString>> entries;
    bool Is(const char* verbLine) const;
};
// None for fewer than 3 lines or an "errorno" missing or below 1.
std::optional<InfoTextReply> ReadInfoTextReply(const BYTE* text, size_t length);
// Entries separated by 0x02, number and text by "|".
std::vector<std::pair<LONG, CString>> ParseReplyEntries(const CString& line);

// Rewrites section "资讯类别" of "ServiceTree.ini" with one entry per category; nothing for none.
void WriteServiceTreeCategories(const NumberTextMap& categories);
