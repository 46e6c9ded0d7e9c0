#pragma once
// A small bordered panel filled with a colour and captioned in its middle; a click is reported to
// the parent as the panel's STN_CLICKED command.
#include <string>

#include "platform/window/wnd.h"

namespace inkpane {

class TFarbPanel : public CWnd {
public:
    BOOL Erzeugen(CWnd* parent, UINT id, const RECT& lage, const std::string& caption);
    void FarbeSetzen(COLORREF colour);
    COLORREF Farbe() const { return farbe_; }

    // A link shows the hand over it.
    bool HandCursor = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    COLORREF farbe_ = 0;
    HFONT font_ = nullptr;
};

} // namespace inkpane
