#include "lmr/info/news/tables/news_host_views.h"

#include "platform/skin/window_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/wnd.h"

namespace {
constexpr DWORD kHostedStyle = 0x56000000; // child, visible, clipping siblings and children
constexpr double kPixelsPerCharacter = 7.5;

bool IsCtrlShortcut(UINT key) {
    switch (key) {
    case 'F':
    case 'S':
    case 'Z':
    case 'R':
    case 'M':
    case 'G':
    case 'P':
    case 'Y':
    case VK_F11:
        return true;
    default:
        return false;
    }
}
} // namespace

bool CreateHostedNewsWindow(DuiLib::CWindowWnd& window, CWnd* view) {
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
    return static_cast<int>(room / kPixelsPerCharacter + 0.5);
}

bool IsSwallowedNewsKey(const MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN)
        return false;
    const UINT key = static_cast<UINT>(msg->wParam);
    if ((key >= VK_F1 && key <= VK_F12) || (key >= VK_PRIOR && key <= VK_DOWN))
        return true;
    switch (key) {
    case VK_RETURN:
    case VK_DELETE:
    case VK_TAB:
    case VK_SPACE:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
        return true;
    default:
        return (::GetKeyState(VK_CONTROL) & 0x8000) != 0 && IsCtrlShortcut(key);
    }
}

void ListenToNewsFlash(CWnd* view) {
    if (CQuickInfoLibApp* service = GetQuickInfoLibApp())
        service->RegisterView(view);
}

void StopListeningToNewsFlash(CWnd* view) {
    if (CQuickInfoLibApp* service = GetQuickInfoLibApp())
        service->UnregisterView(view);
}
