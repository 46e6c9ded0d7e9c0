#pragma once
// The one entry point of pop-up notices: server text messages and the program's own notices. The
// notice window that shows them runs on a thread of its own and installs itself as the sink; until
// it is there a notice goes to the run log.
#include "platform/base/cstring.h"

#include <functional>

// Modes: 0 no owner window, 1 replaces the previous notice.
void ShowOpenPrompt(const CString& text, int mode);
using OpenPromptSink = std::function<void(const CString& text, int mode)>;
void SetOpenPromptSink(OpenPromptSink sink);
// Whether the notice window of the mode is open now; the window's maker answers, and without it no
// window is.
using OpenPromptShownQuery = std::function<bool(int mode)>;
void SetOpenPromptShownQuery(OpenPromptShownQuery query);
bool IsOpenPromptShown(int mode);

// The record of "ZOV_GET_ZOVMAIN" sub-code 5: a prompt to queue. The sender gives up the record and
// its text with the message.
struct OpenPromptRecord {
    CString* text = nullptr;
};
