#include "lmr/views/view_chat.h"

#include "lmr/views/frame_ctrl_letters.h"
#include "lmr/views/page_extra_block.h"

#include "common/messages/registered_messages.h"
#include "platform/base/archive.h"
#include "platform/base/resting_state.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"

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
    "chat page", [] { return g_mainChatPage != nullptr ? std::string("set") : std::string(); },
    [] { g_mainChatPage = nullptr; });

// The frame's Ctrl shortcuts, and F11, stay out of the chat's edit fields.
bool IsChatGuardedKey(WPARAM key) {
    return IsFrameCtrlLetter(key) || key == VK_F11;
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
    if (m_chatWindow != nullptr && m_chatWindow->m_hWnd != nullptr)
        m_chatWindow->DestroyWindow();
}

int CViewChat::OnCreate(LPCREATESTRUCT create) {
    if (CViewCutPage::OnCreate(create) == -1)
        return -1;
    g_mainChatPage = this;
    return 0;
}

void CViewChat::OnInitialUpdate() {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
    if (m_chatWindow != nullptr || !ChatWindowMaker)
        return;
    CRect rect;
    GetDrawRect(&rect);
    m_chatWindow = ChatWindowMaker(this, rect);
    if (m_chatWindow != nullptr && m_chatWindow->m_hWnd != nullptr) {
        m_chatWindow->ShowWindow(SW_SHOW);
        m_chatWindow->SetFocus();
    }
}

void CViewChat::OnSize(UINT type, int cx, int cy) {
    CViewCutPage::OnSize(type, cx, cy);
    if (m_chatWindow != nullptr && m_chatWindow->m_hWnd != nullptr)
        m_chatWindow->MoveWindow(0, 0, cx, cy, TRUE);
}

void CViewChat::Relogin() {
    if (m_chatWindow != nullptr && m_chatWindow->m_hWnd != nullptr)
        m_chatWindow->SendMessage(WM_COMMAND, kChatLoginCommand, 0);
}

BOOL CViewChat::PreTranslateMessage(MSG* msg) {
    const bool keyboard =
        (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) || msg->message == kImeChar;
    if (keyboard && msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_SPACE && m_chatWindow != nullptr && m_chatWindow->m_hWnd != nullptr)
            m_chatWindow->SendMessage(msg->message, msg->wParam, msg->lParam);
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

void CViewChat::SerializeViewExtra(CArchive& ar) {
    SerializePageExtra(ar, m_caption, m_reserved, GetPageRecord());
}

void CViewChat::OnOtherViewActivated(CWnd* view) {
    if (view != this && m_chatWindow != nullptr && m_chatWindow->m_hWnd != nullptr)
        m_chatWindow->SendMessage(kOtherViewActiveMessage, 0, 0);
}
