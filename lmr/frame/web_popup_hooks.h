#pragma once
// The program's one web pop-up window lives above the frame: the program installs how it is made
// (hidden, near the end of start-up) and how a page is shown in it when it exists. Without hooks
// neither happens.
#include "platform/base/cstring.h"

#include <functional>

struct WebPopupHooks {
    std::function<void()> makeHidden;
    // Shows the address as a news page; does nothing when the pop-up was never made.
    std::function<void(const CString& address)> showIfMade;
};

void SetWebPopupHooks(WebPopupHooks hooks);
const WebPopupHooks& GetWebPopupHooks();
