/*
 * Holds the two process-wide lists of bare pointers with their lookups and their release. Taking
 * an entry out of a list does not free its record: FreeChatLists deletes just what is still
 * listed.
 */
#include "lmr/chat/chat_lists.h"

#include "platform/base/resting_state.h"

#include <string>

namespace {

ChatUserList g_users;
ChatMessageList g_messages;

const platform::RestingState kListsState(
    "chat lists",
    [] {
        return g_users.empty() && g_messages.empty() ? std::string()
                                                     : std::to_string(g_users.size()) + " users, " +
                                                           std::to_string(g_messages.size()) + " messages";
    },
    FreeChatLists);

} // namespace

ChatUserList& GetOnlineUsers() {
    return g_users;
}

ChatMessageList& GetChatMessages() {
    return g_messages;
}

ChatUser* FindOnlineUser(const CString& uId) {
    for (ChatUser* user : g_users)
        if (user->uId == uId)
            return user;
    return nullptr;
}

// Nothing here keeps nick names unique; with two equal ones the user earlier in the list is found.
ChatUser* FindOnlineUserByNick(const CString& nick) {
    for (ChatUser* user : g_users)
        if (user->nick == nick)
            return user;
    return nullptr;
}

void FreeChatLists() {
    for (ChatUser* user : g_users)
        delete user;
    for (ChatMessage* message : g_messages)
        delete message;
    // Without the clearing, lookups would follow pointers to deleted records and a second call
    // would delete them again.
    g_users.clear();
    g_messages.clear();
}
