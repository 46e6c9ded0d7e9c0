#pragma once
// The room as the chat window knows it, process-wide and shared with the mention list: the users
// online in the order they arrived (one entry per union id) and the messages shown, oldest first.
// Only the window's thread touches them; the records are theirs and freed with them.
#include "lmr/chat/chat_records.h"

ChatUserList& GetOnlineUsers();
ChatMessageList& GetChatMessages();
// The first online user with that union id (or nick name), null when none.
ChatUser* FindOnlineUser(const CString& uId);
ChatUser* FindOnlineUserByNick(const CString& nick);
// Frees every record of both lists.
void FreeChatLists();
