// Feeds an arbitrary text to the chat client's readers of the room's events, its mention notices
// and the history service's pages.
#include "lmr/chat/chat_room_client.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    delete ReadChatUser(text.c_str(), true);
    delete ReadChatUser(text.c_str(), false);
    delete ReadRoomMessage(text.c_str());
    delete ReadMention(text.c_str());
    if (ChatMessageList* page = ReadHistoryPage(CString(text.c_str()))) {
        for (ChatMessage* message : *page)
            delete message;
        delete page;
    }
    return 0;
}
