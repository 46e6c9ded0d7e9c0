#pragma once
// The one entry point of pop-up notices: server text messages and the program's own notices. The
// notice window that shows them runs on a thread of its own and installs itself as the sink; until
// it is there a notice goes to the run log.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"

// Modes: 0 no owner window, 1 replaces the previous notice.
void ShowOpenPrompt(const CString& text, int mode);
inline ServiceSlot<void(const CString& text, int mode)> OpenPromptSink{"OpenPromptSink"};
// Whether the notice window of the mode is open now; the window's maker answers, and without it no
// window is.
inline ServiceSlot<bool(int mode)> OpenPromptShownQuery{"OpenPromptShownQuery"};
bool IsOpenPromptShown(int mode);

// The record of "ZOV_GET_ZOVMAIN" sub-code 5: a prompt to queue. The sender gives up the record and
// its text with the message.
struct OpenPromptRecord {
    CString* text = nullptr;
};
