#pragma once
// What the chat library calls back: the room's reports as zero-terminated UTF-8 texts, from the
// library's one reader thread. The library keeps the object it is given until it is given another
// (or null, after which it calls nothing more).
#include "platform/base/cstring.h"

class CChatRoom {
public:
    virtual ~CChatRoom() = default;
    virtual void OnRoomEvent(const char* text) { (void)text; }
    virtual void OnRoomNotice(const char* text) { (void)text; }

    CString m_strRoomKey;
};

// The chat library's four entry points, each taking one argument.
extern "C" {
typedef int (*ZovConnectProc)(const char* address);
typedef int (*ZovJoinRoomProc)(const char* request);
typedef int (*ZovSetClientSetChatRoomProc)(CChatRoom* room);
typedef int (*ZovSendNewMessageProc)(const char* request);
}
