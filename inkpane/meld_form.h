#pragma once
// The message window: a short notice on top of everything while the program works.
#include <string>

#include "inkpane/shadow_label.h"
#include "platform/window/wnd.h"

namespace inkpane {

class TMeldForm : public CWnd {
public:
    // Shows the text at once, without waiting; a "|" starts a new line.
    void Zeigen(const std::string& text);
    void Verbergen();
    const std::string& Text() const { return text_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL Erzeugen();

    std::string text_;
    // On the window's bordered panel, centred both ways, without shadow.
    TShadowLabel InfoLab;
};

} // namespace inkpane
