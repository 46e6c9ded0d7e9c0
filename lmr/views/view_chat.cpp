#include "lmr/views/view_chat.h"

#include "common/messages/registered_messages.h"
#include "platform/base/archive.h"
#include "platform/base/resting_state.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

#include <string>

IMPLEMENT_DYNCREATE(CViewChat, CViewCutPage)

BEGIN_MESSAGE_MAP(CViewChat, CViewCutPage)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_RBUTTONDOWN()
ON_REGISTERED_MESSAGE(messages::InfoModuleOperateMessage(), &CViewChat::OnInfoModuleOperate)
END_MESSAGE_MAP()

namespace {

constexpr UINT kImeChar = 0x0286;

CViewChat* g_mainChatPage = nullptr;

const platform::RestingState kChatPageState(
    "main chat page", [] { return g_mainChatPage != nullptr ? std::string("set") : std::string(); },
    [] { g_mainChatPage = nullptr; });

// The frame's accelerators on these keys with Ctrl stay out of the chat's edit fields.
bool IsChatGuardedKey(WPARAM key) {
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

CViewChat* GetMainChatPage() {
    return g_mainChatPage;
}

CViewChat::CViewChat() {
    SetDisplayMode(kChatDisplayMode);
}

CViewChat::~CViewChat() {
    if (g_mainChatPage == this)
        g_mainChatPage = nullptr;
    if (HWND chat = GetChatWindow())
        ::DestroyWindow(chat);
}

HWND CViewChat::GetChatWindow() const {
    HWND chat = m_chatWindow != nullptr ? m_chatWindow->GetPageWindow() : nullptr;
    return chat != nullptr && ::IsWindow(chat) ? chat : nullptr;
}

int CViewChat::OnCreate(LPCREATESTRUCT create) {
    if (CViewCutPage::OnCreate(create) == -1)
        return -1;
    g_mainChatPage = this;
    return 0;
}

void CViewChat::OnInitialUpdate() {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
    if (m_chatWindow != nullptr)
        return;
    m_chatWindow = MakeChatPageWindow();
    if (m_chatWindow == nullptr)
        return;
    CRect rect;
    GetDrawRect(&rect);
    if (HWND chat = m_chatWindow->CreateInPage(m_hWnd, rect)) {
        ::ShowWindow(chat, SW_SHOW);
        ::SetFocus(chat);
    }
}

void CViewChat::OnSize(UINT type, int cx, int cy) {
    CViewCutPage::OnSize(type, cx, cy);
    if (HWND chat = GetChatWindow())
        ::MoveWindow(chat, 0, 0, cx, cy, TRUE);
}

BOOL CViewChat::PreTranslateMessage(MSG* msg) {
    const bool keyboard =
        (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) || msg->message == kImeChar;
    if (keyboard && msg->message == WM_KEYDOWN) {
        if (HWND chat = GetChatWindow(); chat != nullptr && msg->wParam == VK_SPACE)
            ::SendMessage(chat, msg->message, msg->wParam, msg->lParam);
        else if (msg->wParam == VK_ESCAPE)
            CViewCutPage::OnViewKey(VK_ESCAPE, 1, 1);
    }
    return IsChatGuardedKey(msg->wParam) && ::GetKeyState(VK_CONTROL) < 0 ? TRUE : FALSE;
}

int CViewChat::SetCode(const StockUserInfo* stock, int, const StockLinkParam*,
                       const std::vector<StockUserInfo*>*) {
    if (stock == nullptr)
        return 0;
    SetDisplayMode(kChatDisplayMode);
    return 1;
}

void CViewChat::SerializeViewState(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_caption << m_reserved;
    else
        ar >> m_caption >> m_reserved;
    GetPageRecord()->Serialize(ar);
}

void CViewChat::OnOtherViewActivated(CWnd* view) {
    if (HWND chat = GetChatWindow(); chat != nullptr && view != this)
        ::SendMessage(chat, kOtherViewActiveMessage, 0, 0);
}
