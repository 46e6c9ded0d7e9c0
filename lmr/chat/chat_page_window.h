#pragma once
// The chat window as the chat page holds it: a window object over the skinned chat window, which
// the page shows, sizes, sends its messages to and destroys.
#include "lmr/chat/duilib_dialog.h"

#include "platform/window/wnd.h"

#include <memory>

class CChatPageWindow : public CWnd {
public:
    // A visible child of the page over the rectangle; null when the chat window cannot be made.
    static std::unique_ptr<CWnd> Make(CWnd* page, const RECT& rect);
    ~CChatPageWindow() override;

    CDuiLib_Dialog& Dialog() { return m_dialog; }

private:
    CDuiLib_Dialog m_dialog;
};
