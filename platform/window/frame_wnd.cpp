#include "platform/window/frame_wnd.h"

#include <algorithm>

#include "platform/base/string_table.h"
#include "platform/gdi/load_image.h"
#include "platform/window/accelerators.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/control_bar.h"
#include "platform/window/document.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_map.h"
#include "platform/window/view.h"
#include "platform/window/win_app.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
ON_MESSAGE(WM_ACTIVATETOPLEVEL, &CFrameWnd::OnActivateTopLevel)
LMR_MSG_ENTRY(WM_INITMENUPOPUP, 0, 0, 0, nullptr,
              p_->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(d_.wParam)), LOWORD(d_.lParam),
                                  HIWORD(d_.lParam));
              return TRUE;)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {
std::vector<CFrameWnd*>& threadFrames() {
    static thread_local std::vector<CFrameWnd*> frames;
    return frames;
}

// The first line-feed separated part of a resource string.
CString frameTitleOf(UINT nIDResource) {
    CString text;
    if (!text.LoadString(nIDResource))
        return text;
    int end = text.Find('\n');
    return end < 0 ? text : text.Left(end);
}
} // namespace

CFrameWnd::CFrameWnd() {
    threadFrames().push_back(this);
}

CFrameWnd::~CFrameWnd() {
    auto& frames = threadFrames();
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
    for (CControlBar* bar : m_listControlBars)
        if (bar->m_pDockSite == this)
            bar->m_pDockSite = nullptr;
    if (m_hMenuDefault && ::IsMenu(m_hMenuDefault) && (!m_hWnd || ::GetMenu(m_hWnd) != m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
}

const std::vector<CFrameWnd*>& CFrameWnd::GetThreadFrames() {
    return threadFrames();
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    HMENU menu = nullptr;
    if (lpszMenuName) {
        menu = ::LoadMenu(nullptr, lpszMenuName);
        if (!menu)
            return FALSE;
    }
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    bool placed = rect.left != CW_USEDEFAULT;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  placed ? rect.right - rect.left : CW_USEDEFAULT, placed ? rect.bottom - rect.top : 0,
                  parent, menu, pContext)) {
        if (menu)
            ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    CString title = frameTitleOf(nIDResource);
    HMENU menu = ::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource));
    if (!CreateEx(0, nullptr, title, dwDefaultStyle, rectDefault.left, rectDefault.top, CW_USEDEFAULT, 0,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, (dwDefaultStyle & WS_CHILD) ? nullptr : menu,
                  pContext)) {
        if (menu)
            ::DestroyMenu(menu);
        return FALSE;
    }
    m_strTitle = title;
    m_hMenuDefault = menu ? menu : ::GetMenu(m_hWnd);
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource));
    HICON icon = ::LoadIcon(nullptr, MAKEINTRESOURCE(nIDResource));
    if (icon)
        SendMessage(WM_SETICON, 1, reinterpret_cast<LPARAM>(icon));
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    return OnCreateHelper(lpCreateStruct, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if (CWnd::OnCreate(lpcs) == -1)
        return FALSE;
    if (!OnCreateClient(lpcs, pContext))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    // A failed window deletes its view through PostNcDestroy only when the window existed.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID,
                      pContext)) {
        if (!view->m_hWnd)
            delete view;
        return nullptr;
    }
    return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* firstPane = nullptr;
    if (!GetActiveView())
        firstPane = dynamic_cast<CView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
        if (firstPane)
            SetActiveView(firstPane, FALSE);
        ActivateFrame();
        if (firstPane)
            firstPane->OnActivateView(TRUE, firstPane, firstPane);
    } else if (firstPane) {
        SetActiveView(firstPane, FALSE);
    }
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        BringWindowToTop();
    }
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    m_nIdleFlags &= ~idleLayout;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL) {
    m_nIdleFlags |= idleLayout;
}

void CFrameWnd::OnSize(UINT nType, int, int) {
    CWnd::Default();
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (GetStyle() & FWS_ADDTOTITLE) {
        CDocument* doc = GetActiveDocument();
        if (bAddToTitle && doc) {
            UpdateFrameTitleForDocument(doc->GetTitle());
            return;
        }
    }
    UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName) {
    CString text;
    if (lpszDocName && *lpszDocName) {
        CString document = lpszDocName;
        if (m_nWindow > 0)
            document.AppendFormat(":%d", m_nWindow);
        if (m_strTitle.IsEmpty())
            text = document;
        else if (GetStyle() & FWS_PREFIXTITLE)
            text = document + " - " + m_strTitle;
        else
            text = m_strTitle + " - " + document;
    } else {
        text = m_strTitle;
    }
    CString current;
    GetWindowText(current);
    if (current != text)
        SetWindowText(text);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    if (GetStyle() & WS_CHILD)
        return;
    HMENU menu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    if (menu && ::GetMenu(m_hWnd) != menu)
        ::SetMenu(m_hWnd, menu);
}

CFrameWnd* CFrameWnd::GetActiveFrame() {
    return this;
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pViewActive;
    if (pViewNew == old)
        return;
    m_pViewActive = nullptr;
    if (bNotify && old)
        old->OnActivateView(FALSE, pViewNew, old);
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew)
        pViewNew->OnActivateView(TRUE, pViewNew, old);
}

void CFrameWnd::ForgetView(CView* pView) {
    if (m_pViewActive == pView)
        m_pViewActive = nullptr;
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
}

void CFrameWnd::AddControlBar(CControlBar* pBar) {
    if (pBar &&
        std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar),
                            m_listControlBars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
    for (CControlBar* bar : m_listControlBars)
        if (bar->m_hWnd && static_cast<UINT>(bar->GetDlgCtrlID()) == nID)
            return bar;
    // Dock bars are kept out of the list, yet are the frame's bars too.
    auto* child =
        dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(nID))));
    return child && child->IsDockBar() ? child : nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (!pBar || !::IsWindow(pBar->m_hWnd))
        return;
    pBar->DelayShow(bShow);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CView* view = GetActiveView();
    if (view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable &&
        ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::UpdatePopupItems(CMenu* pPopup) {
    CCmdUI state;
    state.m_pMenu = pPopup;
    state.m_nIndexMax = static_cast<UINT>(pPopup->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue;
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A sub-menu is enabled by the first item inside it.
            state.m_pSubMenu = pPopup->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (!state.m_pSubMenu)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // A handler may have removed items: step back over them, then past the items of this id.
        UINT count = static_cast<UINT>(pPopup->GetMenuItemCount());
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= std::min(state.m_nIndex + 1, state.m_nIndexMax - count);
            while (state.m_nIndex + 1 < count &&
                   pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex + 1)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    if (bSysMenu || !pPopupMenu)
        return;
    UpdatePopupItems(pPopupMenu);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    if (m_nIdleFlags & idleLayout)
        RecalcLayout();
    if (m_nIdleFlags & idleTitle) {
        m_nIdleFlags &= ~idleTitle;
        OnUpdateFrameTitle(TRUE);
    }
    return 0;
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE && !(GetStyle() & WS_CHILD))
        SendMessage(WM_ACTIVATETOPLEVEL, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CFrameWnd::OnActivateTopLevel(WPARAM wParam, LPARAM) {
    CView* view = GetActiveView();
    if (!view)
        if (CFrameWnd* active = GetActiveFrame())
            view = active->GetActiveView();
    if (view)
        view->OnActivateFrame(LOWORD(wParam), this);
    return 0;
}

void CFrameWnd::OnClose() {
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    HWND self = m_hWnd;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        // Closing the documents may take this frame with them.
        app->CloseAllDocuments(FALSE);
        if (!::IsWindow(self))
            return;
        doc = nullptr;
    }
    // The last frame of an auto-deleting document closes the document, which destroys its frames.
    if (doc && doc->m_bAutoDelete) {
        bool otherFrame = false;
        for (POSITION pos = doc->GetFirstViewPosition(); pos && !otherFrame;) {
            CView* view = doc->GetNextView(pos);
            otherFrame = view && view->GetParentFrame() != this;
        }
        if (!otherFrame) {
            doc->OnCloseDocument();
            return;
        }
        doc->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    m_pViewActive = nullptr;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
        ::PostQuitMessage(0);
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
    delete this;
}

CFrameWnd* CWnd::GetParentFrame() const {
    if (!m_hWnd)
        return nullptr;
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h))
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h)))
            return frame;
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    if (!m_hWnd)
        return nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(const_cast<CWnd*>(this));
    if (!frame)
        frame = GetParentFrame();
    while (frame) {
        CFrameWnd* outer = frame->GetParentFrame();
        if (!outer)
            break;
        frame = outer;
    }
    return frame;
}
