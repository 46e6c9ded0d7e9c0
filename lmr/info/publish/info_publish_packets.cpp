/*
 * Builds the requests and submissions of the information channel and takes its answers apart.
 * Outgoing bodies are wrapped in an envelope and sent through the active child frame; without one
 * they are dropped silently. Incoming packets pass AcceptInfoAnswer first, and the readers then
 * work on the data it returns. BuildInfoSubmitBody and SplitInfoContent must agree on one layout:
 * text, notes, line break, then a name slot for each attachment.
 */
#include "lmr/info/publish/info_publish_packets.h"

#include "lmr/account/account_form_readers.h"
#include "lmr/account/account_packets.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_notify_record.h"
#include "common/config/info_index.h"
#include "common/config/info_request.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kTypeOffset = 0;
constexpr size_t kSerialOffset = 2;
constexpr size_t kRequesterOffset = 4;
// The same offset as the requester: outgoing envelopes hold the body length there, answers the
// requester id.
constexpr size_t kBodyLengthOffset = 4;
constexpr size_t kEnvelopeMarkOffset = 16;
constexpr size_t kAnswerLengthOffset = 416;
constexpr size_t kAnswerDataOffset = 420;
constexpr size_t kTextLengthOffset = 16;
constexpr size_t kTextOffset = 20;
constexpr size_t kIndexHeadSize = 16;
constexpr size_t kSubmitHeadOffset = 4;
constexpr size_t kSubmitLengthOffset = 260;
// Between 264 and the text at 284 there is room for five 4-byte sizes, so the attachment limit
// must not exceed five.
constexpr size_t kSubmitSizesOffset = 264;
constexpr size_t kSubmitTextOffset = 284;
constexpr size_t kStatePositionOffset = 4;
constexpr size_t kStateHeadOffset = 8;
constexpr const char kCategorySection[] = "资讯类别";
constexpr const char kServiceTreeFile[] = "ServiceTree.ini";
constexpr const char kLineBreak[] = "\r\n";
constexpr int kServiceTreeSettingsKind = 4;

DWORD LocalDate(const tm& local) {
    // December 20, 2026 has tm_year 126 and tm_mon 11 and gives 20261220.
    return static_cast<DWORD>((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
}

DWORD LocalTime(const tm& local) {
    // Five past nine and 7 seconds gives 90507; the leading zero is lost.
    return static_cast<DWORD>(local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec);
}

std::vector<BYTE> BuildItemRequest(WORD kind, const InfoItemRecord& item, DWORD key, BYTE serial,
                                   DWORD requester) {
    // The builder reads the longer record of the browser; the bytes behind an item record are zero.
    InfoIndex index{};
    memcpy(&index, item.bytes, sizeof(item.bytes));
    CString keyText;
    keyText.Format("%u", key);
    WORD length = 0;
    BYTE* record = BuildInfoRequest(nullptr, serial, &length, kind, "", requester, &index, kCategorySection,
                                    keyText, "");
    // When the builder returns null, the range is empty and so is the request. The array it
    // returns belongs to this function, hence the delete after copying.
    std::vector<BYTE> request(record, record + (record != nullptr ? length : 0));
    delete[] record;
    return request;
}

CString ServiceTreePath() {
    return GetUserPath(kServiceTreeSettingsKind, 0) + kServiceTreeFile;
}

} // namespace

std::vector<BYTE> WrapInfoPacket(WORD type, const BYTE* body, int length) {
    if (body == nullptr || length <= 0)
        return {};
    const size_t bodyLength = static_cast<size_t>(length);
    // The body is padded with zeros to a multiple of 8, while the length field keeps the true
    // size: 13 bytes of body take up 16, and the field says 13.
    std::vector<BYTE> packet(info_packet::kEnvelopeSize + (bodyLength + 7) / 8 * 8);
    WriteField<WORD>(packet.data(), kTypeOffset, type);
    WriteField<DWORD>(packet.data(), kBodyLengthOffset, static_cast<DWORD>(bodyLength));
    WriteField<WORD>(packet.data(), kEnvelopeMarkOffset, 0xFFFF);
    memcpy(packet.data() + info_packet::kEnvelopeSize, body, bodyLength);
    return packet;
}

void SendInfoPacket(WORD type, const BYTE* body, int length) {
    const std::vector<BYTE> packet = WrapInfoPacket(type, body, length);
    CPageFrameBase* frame = GetActiveChildFrame();
    // An empty packet means that the body was refused, so callers may pass on a failed build
    // without checking it.
    if (packet.empty() || frame == nullptr)
        return;
    frame->SendPacket(packet.data(), static_cast<int>(packet.size()), 0, info_packet::kInfoChannel);
}

void AskInfoServiceList(const char* verb, DWORD requester) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    PacketBuffer request;
    // The verb becomes one text line, such as Action=getoperator with its line break; the reply
    // repeats it, and InfoTextReply::Is compares the two.
    const int length = BuildQuoteChannelText(CString("Action=") + verb + kLineBreak, request, requester);
    if (length > 0)
        frame->SendPacket(request.data, length, 0, info_packet::kInfoChannel);
}

// Layout: the value, the position, then the raw item head. Position 0 is valid; a negative one or
// a missing head gives an empty body, which is never sent.
std::vector<BYTE> BuildInfoStateChange(const BYTE* head, int position, DWORD value) {
    if (head == nullptr || position < 0)
        return {};
    std::vector<BYTE> body(info_packet::kStateChangeSize);
    WriteField<DWORD>(body.data(), 0, value);
    WriteField<int32_t>(body.data(), kStatePositionOffset, position);
    memcpy(body.data() + kStateHeadOffset, head, info_item::kHeadSize);
    return body;
}

void SendInfoStateChange(const BYTE* head, int position, DWORD value) {
    const std::vector<BYTE> body = BuildInfoStateChange(head, position, value);
    SendInfoPacket(info_packet::kStateChange, body.data(), static_cast<int>(body.size()));
}

std::vector<BYTE> BuildInfoSubmitBody(const InfoItemRecord& item, DWORD status, const CString& text,
                                      const std::vector<const InfoAttachment*>& attachments, time_t now) {
    // Starts from a new record and takes over only the title and the 12 words; date and time are
    // set below, and the item's path and server words are not carried along.
    InfoItemRecord head;
    memcpy(head.bytes + info_item::kTitleOffset, item.bytes + info_item::kTitleOffset,
           info_item::kTitleWidth);
    memcpy(head.bytes + info_item::kWordsOffset, item.bytes + info_item::kWordsOffset, 12 * sizeof(DWORD));
    head.SetWord(info_item::kStatus, status);
    const size_t count = std::min<size_t>(attachments.size(), info_item::kMaxAttachments);
    // Attachments are stamped one second apart, and unused slots are set to 0 so that no stamp of
    // the old item remains. With now = 1000 and two attachments, the stamps are 1000 and 1001.
    for (size_t i = 0; i < info_item::kMaxAttachments; ++i)
        head.SetWord(info_item::kFirstStamp + static_cast<int>(i),
                     i < count ? static_cast<DWORD>(now + static_cast<time_t>(i)) : 0);
    // The item's own time comes after the last stamp: 1002 in the same example.
    const time_t stamped = now + static_cast<time_t>(count);
    tm local{};
    localtime_r(&stamped, &local);
    WriteField<DWORD>(head.bytes, info_item::kDateOffset, LocalDate(local));
    WriteField<DWORD>(head.bytes, info_item::kTimeOffset, LocalTime(local));

    const size_t textLength = static_cast<size_t>(text.GetLength());
    size_t dataLength = 0;
    for (size_t i = 0; i < count; ++i)
        dataLength += attachments[i]->data.size();
    // The content length covers the text, its line break and the name slots, but not the
    // attachment bytes, whose sizes stand in fields of their own.
    const size_t contentLength = textLength + 2 + info_packet::kNameSlotSize * count;
    std::vector<BYTE> body(info_packet::kSubmitFixedSize + contentLength + dataLength);
    memcpy(body.data() + kSubmitHeadOffset, head.bytes, info_item::kHeadSize);
    WriteField<DWORD>(body.data(), kSubmitLengthOffset, static_cast<DWORD>(contentLength));
    BYTE* at = body.data() + kSubmitTextOffset;
    memcpy(at, text.GetString(), textLength);
    at += textLength;
    memcpy(at, kLineBreak, 2);
    at += 2;
    for (size_t i = 0; i < count; ++i) {
        const CString& name = attachments[i]->name;
        // Longer names are cut at the slot's width. Shorter ones are followed by the zeros the
        // vector was filled with, which is how the reader finds their end.
        memcpy(at, name.GetString(), std::min<size_t>(InfoAttachment::kNameWidth, name.GetLength()));
        at[InfoAttachment::kNameWidth] = '\r';
        at[InfoAttachment::kNameWidth + 1] = '\n';
        at += info_packet::kNameSlotSize;
        WriteField<DWORD>(body.data(), kSubmitSizesOffset + i * sizeof(DWORD),
                          static_cast<DWORD>(attachments[i]->data.size()));
    }
    // A second loop, because all name slots must stand before the first attachment's data.
    for (size_t i = 0; i < count; ++i) {
        std::copy(attachments[i]->data.begin(), attachments[i]->data.end(), at);
        at += attachments[i]->data.size();
    }
    return body;
}

// Names the section and file that WriteServiceTreeCategories fills, and passes no item, since a
// whole category is asked for.
std::vector<BYTE> BuildCategoryRequest(DWORD category, BYTE serial, DWORD requester) {
    CString key;
    key.Format("%u", category);
    WORD length = 0;
    BYTE* record = BuildInfoRequest(nullptr, serial, &length, info_packet::kCategoryList, "", requester,
                                    nullptr, kCategorySection, key, kServiceTreeFile);
    std::vector<BYTE> request(record, record + (record != nullptr ? length : 0));
    delete[] record;
    return request;
}

std::vector<BYTE> BuildContentRequest(const InfoItemRecord& item, DWORD key, BYTE serial, DWORD requester) {
    return BuildItemRequest(info_packet::kContent, item, key, serial, requester);
}

std::vector<BYTE> BuildAttachmentRequest(const InfoItemRecord& item, DWORD key, int number, BYTE serial,
                                         DWORD requester) {
    // The server finds an attachment beside the content, named by its stamp.
    InfoItemRecord copy = item;
    char* path = reinterpret_cast<char*>(copy.bytes + info_item::kPathOffset);
    // A path that fills its field has no closing zero, so the length is bounded by the width.
    CString folder(path, static_cast<int>(strnlen(path, info_item::kPathWidth)));
    const int separator = std::max(folder.ReverseFind('\\'), folder.ReverseFind('/'));
    // Keeps the folder with its separator: news\a\7.txt becomes news\a\, to which a stamp of 1000
    // is added. A path without a separator leaves only the stamp.
    folder = separator >= 0 ? folder.Left(separator + 1) : CString();
    CString named;
    // Attachment numbers start at 1, because number 0 would read the star word itself.
    named.Format("%s%i", folder.GetString(), static_cast<int>(item.Word(info_item::kStar + number)));
    memset(path, 0, info_item::kPathWidth);
    // One byte less than the width, so the cleared field keeps a closing zero.
    memcpy(path, named.GetString(), std::min<size_t>(info_item::kPathWidth - 1, named.GetLength()));
    WriteField<DWORD>(copy.bytes, info_item::kServerWord1Offset, 0);
    WriteField<DWORD>(copy.bytes, info_item::kServerWord2Offset, 0);
    return BuildItemRequest(info_packet::kAttachment, copy, key, serial, requester);
}

std::vector<BYTE> PackInfoRequests(const std::vector<std::vector<BYTE>>& requests) {
    return PackAskContainer(requests, 0, false, 0);
}

std::optional<InfoAnswer> AcceptInfoAnswer(const CommNotifyRecord* record, DWORD requester, BYTE serial) {
    int length = 0;
    const BYTE* packet = WholePacketOf(record, &length);
    // From here on the first 20 bytes exist, which the direct read of the serial byte relies on.
    if (packet == nullptr || length < static_cast<int>(kTextOffset))
        return std::nullopt;
    const size_t size = static_cast<size_t>(length);
    const WORD type = ReadFieldWithin<WORD>(packet, size, kTypeOffset).value_or(0);
    // Accepted before the requester and serial checks, and returned as the whole packet, since the
    // submit answer is not read by the offsets below.
    if (type == info_packet::kSubmit)
        return InfoAnswer{type, packet, size};
    // Text replies are matched by requester alone; the others must also carry the serial of the
    // latest ask, so an answer to an earlier ask is dropped.
    if (type != info_packet::kTextReply && packet[kSerialOffset] != serial)
        return std::nullopt;
    // A missing field counts as unequal too.
    if (ReadFieldWithin<DWORD>(packet, size, kRequesterOffset) != requester)
        return std::nullopt;
    const size_t lengthOffset = type == info_packet::kTextReply ? kTextLengthOffset : kAnswerLengthOffset;
    const size_t dataOffset = type == info_packet::kTextReply ? kTextOffset : kAnswerDataOffset;
    const std::optional<DWORD> dataLength = ReadFieldWithin<DWORD>(packet, size, lengthOffset);
    // The size is compared first, so the subtraction cannot wrap around. A packet of 450 bytes may
    // claim at most 30 bytes of data at offset 420.
    if (size < dataOffset || !dataLength || *dataLength > size - dataOffset)
        return std::nullopt;
    // The data is not copied: the pointer leads into the record's packet and is valid only as long
    // as that is.
    return InfoAnswer{type, packet + dataOffset, *dataLength};
}

// The entries point into the caller's data. A length that leaves part of a head over yields no
// entries at all, and the 16-byte head alone is a valid empty list.
std::vector<const BYTE*> ReadInfoIndexEntries(const BYTE* data, size_t length) {
    std::vector<const BYTE*> entries;
    if (data == nullptr || length < kIndexHeadSize || (length - kIndexHeadSize) % info_item::kHeadSize != 0)
        return entries;
    for (size_t at = kIndexHeadSize; at < length; at += info_item::kHeadSize)
        entries.push_back(data + at);
    return entries;
}

// Takes the content apart from its end: first the name slots, then the notes, and what is left is
// the text. It returns 0 and leaves the outputs as they were when there is no content.
int SplitInfoContent(const InfoItemRecord* item, const BYTE* content, size_t length, CString* text,
                     InfoAttachmentArray* attachments, InfoNoteBlock* author, InfoNoteBlock* reviewer) {
    if (content == nullptr || length == 0)
        return 0;
    CString whole(reinterpret_cast<const char*>(content), static_cast<int>(length));
    if (item != nullptr && attachments != nullptr) {
        attachments->clear();
        const size_t count = static_cast<size_t>(item->SlotCount());
        const size_t slots = info_packet::kNameSlotSize * count;
        // The slots must leave some text in front of them; otherwise the content stays whole and
        // the attachment list stays empty.
        if (count > 0 && length > slots) {
            const BYTE* slot = content + (length - slots);
            for (size_t i = 0; i < count; ++i, slot += info_packet::kNameSlotSize) {
                auto attachment = std::make_unique<InfoAttachment>();
                // Follows the stamping in BuildInfoSubmitBody, where each attachment is one second
                // after the one before, so the first stamp is enough.
                attachment->stamp = item->Word(info_item::kFirstStamp) + static_cast<DWORD>(i);
                // The low part holds the number counted from 1, the added flag that the data has
                // yet to be fetched.
                attachment->flags = static_cast<BYTE>((i + 1) | InfoAttachment::kToDownload);
                const char* name = reinterpret_cast<const char*>(slot);
                attachment->name = CString(name, static_cast<int>(strnlen(name, InfoAttachment::kNameWidth)));
                attachments->push_back(std::move(attachment));
            }
            // The slots follow the text's closing line break, which stays the text's end.
            whole = whole.Left(static_cast<int>(length - slots));
        }
    }
    if (author != nullptr && reviewer != nullptr && whole.GetLength() >= 2) {
        // Notes lie at the end of the text, in front of its last line break.
        int end = whole.GetLength() - 2;
        int front = -1;
        while (end >= static_cast<int>(sizeof(InfoNoteBlock))) {
            InfoNoteBlock block;
            // Copied out, because a block may begin at any byte of the text. The scan goes
            // backwards and stops at the first block that is not valid, so of two notes of one
            // kind the one nearer the start is kept.
            memcpy(&block, whole.GetString() + end - sizeof(InfoNoteBlock), sizeof(InfoNoteBlock));
            if (!block.IsValid())
                break;
            if (block.kind == InfoNoteBlock::kAuthor)
                *author = block;
            else if (block.kind == InfoNoteBlock::kReviewer)
                *reviewer = block;
            end -= static_cast<int>(sizeof(InfoNoteBlock));
            front = end;
        }
        if (front > 0)
            whole = whole.Left(front);
    }
    if (text != nullptr)
        *text = whole;
    return 1;
}

bool InfoTextReply::Is(const char* verbLine) const {
    // Callers may pass the line as it was sent, with its line break; case is ignored.
    CString wanted(verbLine);
    wanted.TrimRight("\r\n");
    return verb.CompareNoCase(wanted) == 0;
}

std::vector<std::pair<LONG, CString>> ParseReplyEntries(const CString& line) {
    std::vector<std::pair<LONG, CString>> entries;
    int start = 0;
    // Runs once even for an empty line, whose single empty entry is then dropped for want of a
    // bar.
    while (start <= line.GetLength()) {
        int end = line.Find('\x02', start);
        if (end < 0)
            end = line.GetLength();
        const CString entry = line.Mid(start, end - start);
        const int bar = entry.Find('|');
        // An entry needs at least one character in front of the bar. Only the first bar divides,
        // so a name may contain others: 8001|A|B gives 8001 and A|B.
        if (bar > 0)
            entries.emplace_back(atol(entry.Left(bar)), entry.Mid(bar + 1));
        start = end + 1;
    }
    return entries;
}

std::optional<InfoTextReply> ReadInfoTextReply(const BYTE* text, size_t length) {
    if (text == nullptr)
        return std::nullopt;
    const CString whole(reinterpret_cast<const char*>(text), static_cast<int>(length));
    CStringArray lines;
    int start = 0;
    while (true) {
        const int end = whole.Find(kLineBreak, start);
        // The rest after the last line break counts as a line, even when it is empty.
        if (end < 0) {
            lines.Add(whole.Mid(start));
            break;
        }
        lines.Add(whole.Mid(start, end - start));
        start = end + 2;
    }
    // An errorno below 1 is treated as a failed reply. With exactly three lines the reply is
    // accepted, but has no entries.
    if (lines.GetSize() < 3 || FindNamedNumber("errorno", lines) < 1)
        return std::nullopt;
    InfoTextReply reply;
    reply.verb = lines[0];
    reply.verb.Trim();
    if (lines.GetSize() > 3)
        reply.entries = ParseReplyEntries(lines[3]);
    return reply;
}

void WriteServiceTreeCategories(const NumberTextMap& categories) {
    // An empty map leaves the file alone, so the categories stored earlier survive a reply without
    // any.
    if (categories.IsEmpty())
        return;
    const CString file = ServiceTreePath();
    // Null for key and value stands for the whole section. It goes before the new lines are
    // written, so that categories no longer listed do not stay behind.
    WriteIniString(kCategorySection, nullptr, nullptr, file);
    POSITION position = categories.GetStartPosition();
    while (position != nullptr) {
        LONG id = 0;
        CString name;
        categories.GetNextAssoc(position, id, name);
        CString key, value;
        key.Format("%d", static_cast<int>(id));
        // The doubled percent sign leaves a literal %s in the file for a later format: category 12
        // is written as 12\12;12\%s.
        value.Format("%d\\%d;%d\\%%s", static_cast<int>(id), static_cast<int>(id), static_cast<int>(id));
        WriteIniString(kCategorySection, key, value, file);
    }
}
