#pragma once
// What the F10 key asks of the information page: it shows the text found at an address and lays
// its browser out. The information page lives above the page container and implements this; a page
// that does not leaves F10 with the frame's notice only.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class InformationAddressView {
public:
    // The text at the address, downloaded and shown line by line.
    virtual void ShowAddressText(const CString& address) = 0;
    // Lays out the browser in the rectangle (empty: the page's own).
    virtual void LayoutBrowser(const RECT& rect) = 0;

protected:
    ~InformationAddressView() = default;
};
