#include "lmr/chat/chat_page_window.h"

std::unique_ptr<CWnd> CChatPageWindow::Make(CWnd* page, const RECT& rect) {
    auto window = std::make_unique<CChatPageWindow>();
    HWND hwnd = window->m_dialog.CreateInPage(page != nullptr ? page->m_hWnd : nullptr, rect);
    if (hwnd == nullptr)
        return nullptr;
    window->Attach(hwnd);
    return window;
}

CChatPageWindow::~CChatPageWindow() {
    // The skinned window is the dialog's: it goes with the dialog.
    Detach();
}
