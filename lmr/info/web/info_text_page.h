#pragma once
// What the information text view asks of the information page that holds it. The information page
// lives above this folder and implements this; a page that does not leaves the view to show its
// answers itself.
#include "platform/base/win_types.h"

struct CommNotifyRecord;

class InfoTextPage {
public:
    // Shows an information text in the page (the view passes -1 and 0 as the page's two flags).
    virtual void ShowInfoText(LPCSTR text, int position, int flags) = 0;
    // The page's own handling of a received-data notification, with the code the view passes (80).
    virtual void HandleInfoAnswer(const CommNotifyRecord* notify, int code) = 0;
    // The page's double-click handling; true when it consumed the click.
    virtual bool HandleInfoDoubleClick(POINT point) = 0;

protected:
    ~InfoTextPage() = default;
};
