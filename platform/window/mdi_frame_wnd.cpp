/*
 * Runs a multiple-document window: a main frame owns an MDI client window, and the client owns the
 * child frames. The client has to exist before a child can be made, because children are created,
 * activated, maximised and destroyed by messages sent to it. A child finds its frame by walking up
 * the window parents, and the frame asks the client which child is active, so neither stores a
 * pointer to the other. Menu and title updates cross between the two: a child picks its shared
 * menu or the frame's m_hMenuDefault, and passes title changes up to the frame.
 */
#include "platform/window/mdi_frame_wnd.h"

#include "platform/base/string_table.h"
#include "platform/window/doc_template.h"
#include "platform/window/document.h"
#include "platform/window/menu.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_map.h"
#include "platform/window/view.h"
#include "platform/window/win_app.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_MESSAGE(WM_MDIACTIVATE, &CMDIChildWnd::OnMDIActivateMessage)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // Read after the base call because the menu comes from the finished window. The frame goes
    // back to this handle when no child is active or the active child has no shared menu.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    if (!hMenuBar || !::IsMenu(hMenuBar))
        return nullptr;
    int count = ::GetMenuItemCount(hMenuBar);
    // Searching from the end makes the rightmost popup win when several hold window commands. Bar
    // items that open no popup are passed over, and nested submenus are not searched.
    for (int i = count - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(hMenuBar, i);
        if (!popup)
            continue;
        for (int j = ::GetMenuItemCount(popup) - 1; j >= 0; --j) {
            UINT id = ::GetMenuItemID(popup, j);
            if (id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST)
                return popup;
        }
    }
    // With File, Edit, Window and Help and no window command in them, count is 4 and index 2,
    // Window, is chosen. A bar with fewer than two items gives null, as does a failed count of -1,
    // for which the loop never runs.
    return count >= 2 ? ::GetSubMenu(hMenuBar, count - 2) : nullptr;
}

void CMDIFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // Without a live client window there is nothing to hand the focus to, so the base class deals
    // with it.
    if (m_hWndMDIClient && ::IsWindow(m_hWndMDIClient))
        ::SetFocus(m_hWndMDIClient);
    else
        CFrameWnd::OnSetFocus(pOldWnd);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    // lpcs must not be null. A creation record that carries no menu falls back to the menu already
    // on the window.
    HMENU window = GetWindowMenuPopup(lpcs->hMenu ? lpcs->hMenu : ::GetMenu(m_hWnd));
    return CreateClient(lpcs, window ? CMenu::FromHandle(window) : nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
    // The client numbers its children upward from AFX_IDM_FIRST_MDICHILD, both as window ids and
    // as window-menu commands. OnCommand decodes them from the same base, so the two must change
    // together.
    CLIENTCREATESTRUCT ccs{pWindowMenu ? pWindowMenu->m_hMenu : nullptr, AFX_IDM_FIRST_MDICHILD};
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    m_hWndMDIClient = ::CreateWindowEx(
        WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
        0, client.right, client.bottom, m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), nullptr, &ccs);
    return m_hWndMDIClient != nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    if (pWndActivate && m_hWndMDIClient)
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd), 0);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    // With no client to fill in pbMaximized, it is set here, so a caller never reads an unset
    // value.
    if (!m_hWndMDIClient) {
        if (pbMaximized)
            *pbMaximized = FALSE;
        return nullptr;
    }
    auto active = reinterpret_cast<HWND>(
        ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    // An active window whose object is not a CMDIChildWnd also yields null, so callers must test
    // the result even when children are open.
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(active));
}

void CMDIFrameWnd::MDINext() {
    if (m_hWndMDIClient)
        ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::MDIPrev() {
    // A zero WPARAM means starting from the active child; the nonzero LPARAM reverses the
    // direction MDINext takes.
    if (m_hWndMDIClient)
        ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
    if (pWnd && m_hWndMDIClient)
        ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
    if (pWnd && m_hWndMDIClient)
        ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
    if (!m_hWndMDIClient)
        return nullptr;
    auto old = reinterpret_cast<HMENU>(::SendMessage(
        m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
        reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->m_hMenu : nullptr)));
    // The replaced frame menu may come back as a temporary object, so use the pointer at once
    // rather than storing it.
    return old ? CMenu::FromHandle(old) : nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    if (CDocument* doc = CFrameWnd::GetActiveDocument())
        return doc;
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    // A maximised child shows its document in the frame's own title bar area; others name theirs.
    CMDIChildWnd* child = MDIGetActive();
    if (bAddToTitle && child && !(child->GetStyle() & WS_MAXIMIZE)) {
        CDocument* doc = child->GetActiveDocument();
        // A child without a document lends its own caption. An empty name is passed as null, the
        // same argument as when no child is active.
        CString name = doc ? doc->GetTitle() : child->GetTitle();
        UpdateFrameTitleForDocument(name.IsEmpty() ? nullptr : name.GetString());
        return;
    }
    UpdateFrameTitleForDocument(nullptr);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    CMDIChildWnd* child = MDIGetActive();
    if (child) {
        child->OnUpdateFrameMenu(TRUE, child, hMenuAlt);
        return;
    }
    // Reached with no active child, where an explicit alternative still takes precedence over the
    // default menu.
    HMENU menu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    if (!menu)
        return;
    ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                  reinterpret_cast<LPARAM>(GetWindowMenuPopup(menu)));
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CMDIChildWnd* child = MDIGetActive();
    // The child has first refusal, so its handler hides a frame handler for the same command id.
    if (child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The window list's items activate their child.
    UINT nID = LOWORD(wParam);
    // A zero lParam marks a menu or accelerator command, not a control notification. List commands
    // equal child window ids, so AFX_IDM_FIRST_MDICHILD + 2 finds the client's third child. An id
    // in this range that matches no child goes on to the base class.
    if (lParam == 0 && nID >= AFX_IDM_FIRST_MDICHILD && m_hWndMDIClient) {
        HWND child = ::GetDlgItem(m_hWndMDIClient, static_cast<int>(nID));
        if (child) {
            ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
            return TRUE;
        }
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // MDI keys such as Ctrl+F4 and Ctrl+F6 are tried first, so the base class does not see a
    // message they consume.
    if (m_hWndMDIClient && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

CMDIChildWnd::CMDIChildWnd() = default;

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    // Two steps up are needed because the direct parent is the client, not the frame. The result
    // is null if the window found has no CMDIFrameWnd object.
    HWND client = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    HWND frame = client ? ::GetParent(client) : nullptr;
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(frame));
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    if (!pParentWnd)
        pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient)
        return FALSE;
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    CREATESTRUCT cs{};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = rect.left;
    cs.y = rect.top;
    // The default rectangle lets the client place and size the child.
    bool placed = rect.left != CW_USEDEFAULT;
    // A left of 10 and right of 210 give a width of 200. When left is CW_USEDEFAULT a subtraction
    // would be meaningless, so 0 is stored and becomes CW_USEDEFAULT in the MDI structure below. A
    // placed rectangle of zero width or height gets the default for that side too.
    cs.cx = placed ? rect.right - rect.left : 0;
    cs.cy = placed ? rect.bottom - rect.top : 0;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.lpCreateParams = pContext;
    // PreCreateWindow may alter cs, so the MDI structure is filled from it only afterwards.
    // Changes it makes to the visible or maximised bits have no effect: they are masked out below,
    // and the final show step reads dwStyle.
    if (!PreCreateWindow(cs))
        return FALSE;
    MDICREATESTRUCT mcs{cs.lpszClass,
                        cs.lpszName,
                        nullptr,
                        cs.x,
                        cs.y,
                        cs.cx == 0 ? CW_USEDEFAULT : cs.cx,
                        cs.cy == 0 ? CW_USEDEFAULT : cs.cy,
                        static_cast<DWORD>(cs.style) & ~static_cast<DWORD>(WS_MAXIMIZE | WS_VISIBLE),
                        reinterpret_cast<LPARAM>(pContext)};
    // The client makes the window itself and knows nothing of this object; the hook ties the two
    // together while WM_MDICREATE runs. It is removed before the result is tested, so a failed
    // creation does not leave it set.
    AfxHookWindowCreate(this);
    auto hWnd = reinterpret_cast<HWND>(
        ::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    AfxUnhookWindowCreate();
    if (!hWnd)
        return FALSE;
    // Shown (and activated) as the creator asked only now, after the child is complete.
    if (dwStyle & WS_VISIBLE) {
        if (dwStyle & WS_MAXIMIZE)
            pParentWnd->MDIMaximize(this);
        ShowWindow(SW_SHOW);
        pParentWnd->MDIActivate(this);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    CString text;
    CString title;
    // The title is the text before the first newline: "Draw\nSheet" gives "Draw", and a string
    // without a newline is used whole. If the string cannot be loaded the title stays empty and
    // creation goes on.
    if (text.LoadString(nIDResource)) {
        int end = text.Find('\n');
        title = end < 0 ? text : text.Left(end);
    }
    // The child is shown by InitialUpdateFrame, not while it is made.
    if (!Create(nullptr, title, dwDefaultStyle & ~WS_VISIBLE, rectDefault,
                dynamic_cast<CMDIFrameWnd*>(pParentWnd), pContext))
        return FALSE;
    m_strTitle = title;
    CDocTemplate* tmpl = pContext ? pContext->m_pNewDocTemplate : nullptr;
    // The template's accelerators are taken only together with a shared menu; a template without
    // one leaves both members as they were.
    if (tmpl && tmpl->m_hMenuShared) {
        m_hMenuShared = tmpl->m_hMenuShared;
        m_hAccelTable = tmpl->m_hAccelTable;
    }
    // Without a creation context the views get their initial update here; with one, that step is
    // left to the caller.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    HWND client = ::GetParent(m_hWnd);
    if (client && (::GetWindowLong(m_hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD)) {
        // Destroying the window may delete this object too, so the handle is copied and no member
        // is touched after the message. The result is whether the window is really gone.
        HWND self = m_hWnd;
        ::SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(self), 0);
        return !::IsWindow(self);
    }
    return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(this);
}

void CMDIChildWnd::MDIDestroy() {
    DestroyWindow();
}

void CMDIChildWnd::MDIMaximize() {
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore() {
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIRestore(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame)
        return;
    BOOL maximized = FALSE;
    CMDIChildWnd* active = frame->MDIGetActive(&maximized);
    bool firstShow = !IsWindowVisible();
    // With child A active and maximised, showing a hidden child B with -1 maximises B as well. The
    // state must be read before B is activated, while A still answers for it.
    if (nCmdShow == -1 && firstShow && maximized && active != this)
        nCmdShow = SW_SHOWMAXIMIZED;
    if (nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == SW_MAXIMIZE)
        frame->MDIMaximize(this);
    if (firstShow || nCmdShow != -1)
        ShowWindow(SW_SHOW);
    // Activation precedes the title update because the frame asks the client for the active child
    // when composing its title.
    frame->MDIActivate(this);
    OnUpdateFrameMenu(TRUE, this, nullptr);
    frame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc) {
        CString text = doc->GetTitle();
        // A document titled "Plan" in window 2 becomes "Plan:2"; a window number of 0 adds
        // nothing.
        if (m_nWindow > 0)
            text.AppendFormat(":%d", m_nWindow);
        CString current;
        GetWindowText(current);
        if (current != text) {
            SetWindowText(text);
            // The window menu lists the children by title.
            if (HWND client = ::GetParent(m_hWnd))
                ::SendMessage(client, WM_MDIREFRESHMENU, 0, 0);
        }
    }
    // The frame is told even when this child's caption did not change or it has no document.
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(bAddToTitle);
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActive, CWnd*, HMENU hMenuAlt) {
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame || !frame->m_hWndMDIClient)
        return;
    HMENU menu = hMenuAlt;
    // An alternative menu wins, then the shared menu if the child is active, then the frame's
    // default.
    if (!menu)
        menu = bActive && m_hMenuShared ? m_hMenuShared : frame->m_hMenuDefault;
    if (!menu)
        return;
    ::SendMessage(frame->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                  reinterpret_cast<LPARAM>(frame->GetWindowMenuPopup(menu)));
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam) {
    auto gaining = reinterpret_cast<HWND>(lParam);
    // Losing and gaining children both receive this message, with the gaining window in lParam.
    // Going from A to B, A leaves the menu alone and B installs its own. When the last child goes,
    // gaining is null and the default menu returns.
    bool active = gaining == m_hWnd;
    CView* view = GetActiveView();
    if (view)
        view->OnActivateFrame(active ? WA_ACTIVE : WA_INACTIVE, this);
    // The menu changes when this child gains, or loses with no child gaining.
    if (active || !gaining)
        OnUpdateFrameMenu(active, active ? this : nullptr, nullptr);
    if (active && view)
        view->OnActivateView(TRUE, view, view);
    (void)wParam;
    return 0;
}
