// Feeds arbitrary bytes as the information server's answers to the publishing dialogs: the answer
// taken from its notification, a list answer's entries, an item's content split into text,
// attachments and notes, and an account-service text reply.
#include "common/config/comm_notify_test_support.h"
#include "lmr/info/publish/info_publish_packets.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CommNotifyRecord record = WholePacketRecord(data, size);
    DWORD requester = 0;
    BYTE serial = 0;
    if (size >= 8) {
        memcpy(&requester, data + 4, sizeof(requester));
        serial = data[2];
    }
    if (const auto answer = AcceptInfoAnswer(&record, requester, serial)) {
        for (const BYTE* entry : ReadInfoIndexEntries(answer->data, answer->length)) {
            CZiXunInfoIndexArray nodes;
            nodes.Append(entry, 0);
        }
        ReadInfoTextReply(answer->data, answer->length);
    }
    // The content as it comes, with an item head made of its first bytes.
    InfoItemRecord item = InfoItemRecord::FromHead(nullptr);
    memcpy(item.bytes, data, size < info_item::kHeadSize ? size : info_item::kHeadSize);
    CString text;
    InfoAttachmentArray attachments;
    InfoNoteBlock author, reviewer;
    SplitInfoContent(&item, data, size, &text, &attachments, &author, &reviewer);
    ReadInfoTextReply(data, size);
    return 0;
}
