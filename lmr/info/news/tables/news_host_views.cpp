/*
 * Creates a news window inside a view, converts spare pixels into a title width, and signs a view
 * on or off at the quick info service when there is one.
 */
#include "lmr/info/news/tables/news_host_views.h"

#include "platform/skin/window_wnd.h"
#include "platform/window/wnd.h"

namespace {
constexpr DWORD kHostedStyle = 0x56000000; // child, visible, clipping siblings and children
constexpr double kPixelsPerCharacter = 7.5;
} // namespace

bool CreateHostedNewsWindow(DuiLib::CWindowWnd& window, CWnd* view) {
    // A window that already exists counts as success, even with a null view; otherwise a view
    // without a handle gives false.
    if (window.GetHWND() != nullptr || view == nullptr || view->m_hWnd == nullptr)
        return window.GetHWND() != nullptr;
    CRect client;
    view->GetClientRect(&client);
    if (window.Create(view->m_hWnd, "", kHostedStyle, 0, client) == nullptr)
        return false;
    window.ShowWindow(true, true);
    return true;
}

int TitleWidthForRoom(int room, int oldWidth) {
    if (room <= 0)
        return oldWidth;
    // Adding 0.5 before the cast rounds to nearest: 103 pixels give 13.73, then 14.23, so 14.
    return static_cast<int>(room / kPixelsPerCharacter + 0.5);
}

void ListenToNewsFlash(CWnd* view) {
    if (CQuickInfoLibApp* service = GetQuickInfoLibApp())
        service->RegisterView(view);
}

void StopListeningToNewsFlash(CWnd* view) {
    if (CQuickInfoLibApp* service = GetQuickInfoLibApp())
        service->UnregisterView(view);
}
