/*
 * Keeps track of the pages in a frame and finds the frame or page that program-wide commands act
 * on. A frame holds a main page, an active page and a list of views, all as plain pointers:
 * SetMainPage registers a page and ForgetPage takes it out of all three. CollectFrameStocks walks
 * that list to gather requests. The free functions start from the active child frame, or from the
 * one last remembered when there is none.
 */
#include "lmr/views/page_frame_base.h"

#include "lmr/views/ask_collection.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/uo_base_view.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/base/threads.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPageFrameBase, CMDIChildWnd)

namespace {
CPageFrameBase* g_lastActiveChildFrame = nullptr;
}

CPageFrameBase::CPageFrameBase() = default;

// Clears the remembered frame, so GetActiveChildFrame cannot return one that has been destroyed.
CPageFrameBase::~CPageFrameBase() {
    if (g_lastActiveChildFrame == this)
        g_lastActiveChildFrame = nullptr;
}

void CPageFrameBase::ClearActivePage() {
    m_pActivePage = nullptr;
}

// Must be called for a page that goes away. Otherwise CollectFrameStocks would call through a dead
// pointer in the list.
void CPageFrameBase::ForgetPage(CViewCutPage* page) {
    if (m_pActivePage == page)
        m_pActivePage = nullptr;
    if (m_pMainPage == page)
        m_pMainPage = nullptr;
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), static_cast<CUOBaseView*>(page)),
                     m_viewList.end());
}

// The first page becomes both main and active. Later pages take the main place only with replace
// and never displace an active page. Each page enters the list once, so it is asked for its
// requests once.
void CPageFrameBase::SetMainPage(CViewCutPage* page, BOOL replace) {
    if (page == nullptr)
        return;
    if (replace || m_pMainPage == nullptr)
        m_pMainPage = page;
    if (m_pActivePage == nullptr)
        m_pActivePage = page;
    if (std::find(m_viewList.begin(), m_viewList.end(), page) == m_viewList.end())
        m_viewList.push_back(page);
}

void CPageFrameBase::SetActivePane(CWnd* window) {
    if (auto* view = dynamic_cast<CView*>(window))
        SetActiveView(view, TRUE);
    else if (window != nullptr && ::IsWindow(window->m_hWnd))
        window->SetFocus();
}

CWnd* CPageFrameBase::GetActivePane() {
    return GetActiveView();
}

// A null view stands for the current one. A view that is not a CViewCutPage selects nothing and
// gives 0.
int CPageFrameBase::SelectPageView(CUOBaseView* view) {
    if (view == nullptr)
        view = GetCurrentView();
    auto* page = dynamic_cast<CViewCutPage*>(view);
    return page != nullptr ? page->OnSelectCode(page->GetViewType(nullptr), nullptr, 0, page) : 0;
}

void CPageFrameBase::ActivatePage(CViewCutPage* page) {
    if (page == nullptr || !::IsWindow(page->m_hWnd))
        return;
    m_pActivePage = page;
    SetActiveView(page, TRUE);
}

CWnd* CPageFrameBase::GetRecentPane(int) {
    return nullptr;
}

int CPageFrameBase::ReadPageValue(const char* key, CStringArray* out) {
    return GetPageInfoSetting().ReadPageValue(key, out, &m_pageDefinition);
}

// Returns the number of views asked, not of stocks or packets. For each view its main packet is
// handed over first and its additional packets follow, so the order of the views is kept.
int CPageFrameBase::CollectFrameStocks(std::vector<StockUserInfo*>* stocks, int serial,
                                       std::vector<AskPacket>* packets) {
    int count = 0;
    for (CUOBaseView* view : m_viewList) {
        if (view == nullptr)
            continue;
        StockUserInfo* main = nullptr;
        int length = 0;
        AskPacketList own;
        std::vector<int> lengths;
        BYTE* packet = view->MakeAsk(&main, static_cast<BYTE>(serial), &length, 0, stocks,
                                     packets != nullptr ? &own : nullptr, &lengths);
        TakeAskPacket(packets, packet, length, false);
        if (packets != nullptr)
            for (AskPacket& p : own)
                packets->push_back(std::move(p));
        ++count;
    }
    return count;
}

void CPageFrameBase::AddFrameRequests(BYTE, std::vector<AskPacket>*) {}
void CPageFrameBase::BuildFloatWatchRequests(std::vector<AskPacket>*) {}
void CPageFrameBase::SendInstallId(BYTE, std::vector<AskPacket>*) {}
void CPageFrameBase::SendInstallIdByMarket(BYTE, std::vector<AskPacket>*) {}

// The remembered frame is used when the main window is no MDI frame, has no window yet, or its
// active child is not a page frame.
CPageFrameBase* GetActiveChildFrame() {
    if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()); main != nullptr && main->m_hWnd != nullptr)
        if (auto* active = dynamic_cast<CPageFrameBase*>(main->MDIGetActive()); active != nullptr)
            return active;
    return g_lastActiveChildFrame;
}

StockUserInfo* GetActivePageStock() {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    return page != nullptr ? page->GetCurrentStock(0) : nullptr;
}

// Hands a key to the current page when another view is active. If the page is already the active
// view it returns 0 and does nothing, so the key is passed on only when the focus really moves.
int FocusActiveFrameView(UINT key, UINT flags) {
    // The key's flags word says it comes from the frame, not from a keyboard.
    constexpr UINT kHandedKeyFlags = 0xFFFF0000;
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr || !::IsWindow(frame->m_hWnd))
        return 0;
    CViewCutPage* page = frame->GetCurrentPage();
    if (page == nullptr || !::IsWindow(page->m_hWnd) || frame->GetActiveView() == page)
        return 0;
    frame->SetActiveViewEx(page, TRUE);
    page->SetFocus();
    page->OnViewKey(key, flags, kHandedKeyFlags);
    return 1;
}

namespace {
struct FrameSearch {
    CString name;
    CPageFrameBase* found = nullptr;
};

// Only windows that already have a CWnd object can match. Returning FALSE ends the enumeration, so
// the first match is kept.
BOOL CALLBACK TestPageFrame(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<FrameSearch*>(search);
    auto* frame = dynamic_cast<CPageFrameBase*>(CWnd::FromHandlePermanent(window));
    if (frame != nullptr && frame->GetPageDefinition().name == wanted->name)
        wanted->found = frame;
    return wanted->found == nullptr;
}

// The top-level window is tested by itself first, because EnumChildWindows visits only the windows
// below it.
BOOL CALLBACK SearchTopLevelWindow(HWND window, LPARAM search) {
    TestPageFrame(window, search);
    if (reinterpret_cast<FrameSearch*>(search)->found == nullptr)
        ::EnumChildWindows(window, &TestPageFrame, search);
    return reinterpret_cast<FrameSearch*>(search)->found == nullptr;
}
} // namespace

// Searches the windows of the calling thread only. An empty or null name finds nothing; without
// that check it would match a frame whose definition has no name.
CPageFrameBase* FindPageFrameShowing(LPCSTR name) {
    FrameSearch search{name != nullptr ? CString(name) : CString()};
    if (!search.name.IsEmpty())
        ::EnumThreadWindows(::GetCurrentThreadId(), &SearchTopLevelWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void SetLastActiveChildFrame(CPageFrameBase* frame) {
    g_lastActiveChildFrame = frame;
}
