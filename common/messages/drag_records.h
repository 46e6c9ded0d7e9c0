#pragma once
// "Compile Drag Data" with a page record: an instrument, a page, an address or a period handed to a
// page frame, a page or a dialog (the kinds of drag_code in carrier_codes.h and the page frame's own
// that carry a PageOpenParam). Senders hand the record through SendDragRecord or PostDragRecord, and
// receivers read it back through DragRecordOf, so that no sender passes another form where a
// receiver reads a record.
#include "common/messages/registered_messages.h"

#include "platform/window/message_api.h"

struct PageOpenParam;

namespace messages {

inline LRESULT SendDragRecord(HWND target, WPARAM kind, PageOpenParam& record) {
    return ::SendMessage(target, CompileDragDataMessage(), kind, reinterpret_cast<LPARAM>(&record));
}

// The record is read when the message is taken: it must outlive the post (a static one).
inline BOOL PostDragRecord(HWND target, WPARAM kind, PageOpenParam& record) {
    return ::PostMessage(target, CompileDragDataMessage(), kind, reinterpret_cast<LPARAM>(&record));
}

// The record a message of such a kind carries; null when it carries none.
inline PageOpenParam* DragRecordOf(LPARAM lParam) {
    return reinterpret_cast<PageOpenParam*>(lParam);
}

} // namespace messages
