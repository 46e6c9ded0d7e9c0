/*
 * Frees the chat records, choosing the type by the event's kind because the data pointer itself
 * has none; kind and data must therefore be set as a matching pair.
 */
#include "lmr/chat/chat_records.h"

namespace {

template <class T> void freeList(std::vector<T*>* list) {
    if (list == nullptr)
        return;
    // The vector holds bare pointers, so deleting it alone would leave the items behind.
    for (T* item : *list)
        delete item;
    delete list;
}

} // namespace

void FreeChatUserList(ChatUserList* list) {
    freeList(list);
}

ChatEvent::~ChatEvent() {
    switch (kind) {
    case chat::kNewMessage:
        delete As<ChatMessage>();
        break;
    case chat::kHistoryPage:
        freeList(As<ChatMessageList>());
        break;
    case chat::kUserList:
        freeList(As<ChatUserList>());
        break;
    case chat::kUserJoined:
        delete As<ChatUser>();
        break;
    case chat::kUserLeft:
        delete As<CString>();
        break;
    case chat::kMentioned:
        delete As<ChatMention>();
        break;
    default:
        break;
    }
}
