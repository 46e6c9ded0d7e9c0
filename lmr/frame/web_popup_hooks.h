#pragma once
// The program's one web pop-up window lives above the frame: the program fills how it is made
// (hidden, near the end of start-up) and how a page is shown in it when it exists. Without them
// neither happens.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"

struct WebPopupHooks {
    ServiceSlot<void()> makeHidden{"WebPopupHooks.makeHidden"};
    // Shows the address as a news page; does nothing when the pop-up was never made.
    ServiceSlot<void(const CString& address)> showIfMade{"WebPopupHooks.showIfMade"};
    // Destroys the pop-up when it was made, as the program ends.
    ServiceSlot<void()> destroy{"WebPopupHooks.destroy"};
};

WebPopupHooks& GetWebPopupHooks();
