#pragma once
// The frame window: a top-level (or MDI child) window with a menu, accelerators and a title, that
// holds the views of a document and the control bars along its edges, lays them out, and routes
// commands to the active view (and through it the document and its template), itself and the
// application.
#include <vector>

#include "platform/window/control_bar.h"
#include "platform/window/create_context.h"
#include "platform/window/frame_ids.h"
#include "platform/window/wnd.h"

class CControlBar;
class CDockBar;
class CDocument;
class CPrintPreviewState;
class CView;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame with the menu, accelerators and title registered under nIDResource (the title
    // is the string's first line-feed separated part).
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
                        LPCTSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                        CCreateContext* pContext = nullptr);

    // The client: by default one view of the context's class as pane AFX_IDW_PANE_FIRST.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // A view of pContext's class, created as child nID and joined to pContext's document; null when
    // the class cannot be made or the window fails.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // WM_INITIALUPDATE to every descendant, the first pane made active, the frame shown, the title set.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows and activates the frame (nCmdShow -1: as it is, or normal when hidden).
    virtual void ActivateFrame(int nCmdShow = -1);

    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Layout at the next idle time (ShowControlBar with a delay, bars changing size).
    void DelayRecalcLayout(BOOL bNotify = TRUE);

    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    // The title as the frame styles say: "title - document" (FWS_ADDTOTITLE) or "document - title"
    // (FWS_PREFIXTITLE too); the window number follows the document name as ":n".
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
    CString GetTitle() const { return m_strTitle; }

    virtual CFrameWnd* GetActiveFrame();
    virtual CDocument* GetActiveDocument();
    CView* GetActiveView() const { return m_pViewActive; }
    // Makes pViewNew the active view; with bNotify both views hear of it and the new one takes the focus.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // Called by a view that goes away so the frame forgets it.
    void ForgetView(CView* pView);

    // Control bars laid out by this frame.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    const std::vector<CControlBar*>& GetControlBars() const { return m_listControlBars; }

    // Dock bars along the edges dwDockStyle allows (CBRS_ALIGN_ bits).
    void EnableDocking(DWORD dwDockStyle);
    // Docks pBar in the dock bar nDockBarID (0: the first edge, top, bottom, left, right, that both
    // allow), at lpRect (screen coordinates) when given.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // Docks pBar in the given dock bar, at lpRect (screen coordinates) when given.
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect);
    // Docks a floating bar back: in pDockBar at lpRect when given, else where DockControlBar puts it.
    void ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // The side (a CBRS_ALIGN_ bit of dwDockStyle) whose dock bar rect (screen) lies over, and that
    // dock bar; 0 when none.
    DWORD CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar = nullptr);
    // Moves pBar into a mini frame of its own, owned by this frame, at the screen point.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    // The dock bar a bar sits in, or null when it is not docked.
    CControlBar* GetDockBarOf(CControlBar* pBar) const;

    // Print preview in the frame: entering hides the frame's bars, menu and main pane (which keeps its
    // window as AFX_IDW_PANE_SAVE) so the preview view can take the pane's place; leaving gives them
    // back. Leaving without having entered changes nothing.
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A top-level frame hears WM_ACTIVATETOPLEVEL before its WM_ACTIVATE.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    // The frames of the calling thread that are alive, oldest first.
    static const std::vector<CFrameWnd*>& GetThreadFrames();

    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    CString m_strTitle;
    // The window number of a document shown in several frames (0 or less: none).
    int m_nWindow = -1;
    UINT m_nIDHelp = 0;
    BOOL m_bAutoMenuEnable = TRUE;

    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    UINT m_nIdleFlags = 0;

protected:
    // A frame may set this itself to change the active view without notifying anyone.
    CView* m_pViewActive = nullptr;
    std::vector<CControlBar*> m_listControlBars;
    BOOL m_bInRecalcLayout = FALSE;
    CRect m_rectBorder;

    BOOL OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Updates every item of a popup through this frame's route; the loop re-reads the index and the
    // item count after each handler, which may add or remove items.
    void UpdatePopupItems(CMenu* pPopup);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // Tells the active view that its frame became active or inactive.
    afx_msg LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
