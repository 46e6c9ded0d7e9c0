#pragma once
// The information prompt an installation's server offers: every minute the page frame fetches the
// address of "FilterMenu.cfg" [选项] "弹出框请求_URL" into "InfoPrompt.cfg" of the settings folder and
// shows its [InfoPrompt] "description" with its "url" in the prompt window, each pair once for the
// process however often it is fetched.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"

// The prompt window lives above the page frames: the program installs what shows it. Without it a
// new pair is remembered and shown nowhere.
inline ServiceSlot<void(const CString& description, const CString& url)> InfoPromptShower{"InfoPromptShower"};

// One poll; true when a new pair was shown.
bool PollInfoPrompt();
