#pragma once
// "ZOV_GET_ZOVMAIN" with a text: the notices the charts and pages send the page frame's window (the
// usage reports "N&M" of the sub-codes 115 to 138, the instrument told by the charts of the gold
// markets). lParam is the text itself, the sender's, living for the call; every sender sends through
// SendMainWindowText, so that none passes another form (a string object) where the text is read.
#include "common/messages/registered_messages.h"

#include "platform/window/message_api.h"

namespace messages {

inline LRESULT SendMainWindowText(HWND target, UINT offset, LPCSTR text) {
    const UINT message = GetMainWindowMessage();
    return ::SendMessage(target, message, message + offset, reinterpret_cast<LPARAM>(text));
}

} // namespace messages
