#include "lmr/views/view_special.h"

#include "common/config/comm_notify_record.h"
#include "common/config/out_data_buffer.h"
#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNCREATE(CViewSpecial, CViewCutPage)

BEGIN_MESSAGE_MAP(CViewSpecial, CViewCutPage)
ON_WM_SIZE()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {
// The market word of the close request's empty code.
constexpr WORD kCloseRequestMarket = 2;

CWnd* g_hostedWindow = nullptr;

const platform::RestingState kHostedWindowState(
    "special page's hosted window", [] { return g_hostedWindow != nullptr ? "a window" : ""; },
    [] { g_hostedWindow = nullptr; });

// The close request: no size, the empty code of market 2, not owned, no allocator.
void SendCloseRequest() {
    CodeInfo code{};
    code.market = kCloseRequestMarket;
    COutDataBuffer request;
    request.Init(0);
    request.m_pData = reinterpret_cast<BYTE*>(&code);
    COutDataDll library(CViewSpecial::kNewsLibrary);
    library.GetOutData(&request, 0, 0);
}
} // namespace

CWnd* GetSpecialHostedWindow() {
    return g_hostedWindow;
}

int CViewSpecial::OnCreate(LPCREATESTRUCT create) {
    return CViewCutPage::OnCreate(create) == -1 ? -1 : 0;
}

void CViewSpecial::OnDestroy() {
    FreeCreatedObjects();
    CViewCutPage::OnDestroy();
}

void CViewSpecial::OnNcDestroy() {
    FreeCreatedObjects();
    CViewCutPage::OnNcDestroy();
}

void CViewSpecial::OnSize(UINT type, int cx, int cy) {
    CViewCutPage::OnSize(type, cx, cy);
    SetPaneRect(RECT{});
}

void CViewSpecial::SetHostedWindow(CWnd* window) {
    m_pHostedWnd = window;
    g_hostedWindow = window;
}

void CViewSpecial::FreeCreatedObjects() {
    m_pHostedWnd = nullptr;
    g_hostedWindow = nullptr;
    // Loaded for this one request and unloaded with it.
    SendCloseRequest();
    CViewCutPage::FreeCreatedObjects();
}

void CViewSpecial::SetPaneRect(RECT rect) {
    if (m_pHostedWnd == nullptr || !::IsWindow(m_pHostedWnd->m_hWnd))
        return;
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        GetDrawRect(&rect);
    m_pHostedWnd->MoveWindow(-kHostedOverlap, -kHostedOverlap, rect.right - rect.left + kHostedGrowth,
                             rect.bottom - rect.top + kHostedGrowth, TRUE);
}

CString& CViewSpecial::GetViewTitle(CString& out) {
    out.Empty();
    if (m_nTitleId < 0 || !out.LoadString(static_cast<UINT>(m_nTitleId)))
        return out;
    if (const int end = out.Find('\n'); end >= 0)
        out = out.Left(end);
    return out;
}

int CViewSpecial::OnAcceptData(WPARAM, void* record) {
    const auto* notice = static_cast<const CommNotifyRecord*>(record);
    if (notice == nullptr || notice->pData == nullptr || notice->dwDataLength < kWrappedRecordSize)
        return 0;
    const BoundedBytes bytes(notice->pData, notice->dwDataLength);
    const UINT message = bytes.Field<DWORD>(kWrappedMessageOffset);
    const WPARAM wParam = bytes.Field<DWORD>(kWrappedMessageOffset + 4);
    const LPARAM lParam = static_cast<LONG>(bytes.Field<DWORD>(kWrappedMessageOffset + 8));
    if (message == WM_KEYDOWN) {
        if (wParam != VK_ESCAPE)
            return 0;
        SendMessage(WM_KEYDOWN, wParam, lParam);
        return 1;
    }
    if (message == WM_CHAR) {
        SendMessage(WM_CHAR, wParam, lParam);
        return 1;
    }
    if (message == messages::ZiXunDataRequestMessage())
        if (CWnd* main = GetMainFrameWnd(); main != nullptr && ::IsWindow(main->m_hWnd))
            main->SendMessage(message, wParam, lParam);
    return 0;
}
