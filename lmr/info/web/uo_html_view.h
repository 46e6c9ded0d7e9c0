#pragma once
// The HTML page view: a web page inside a page frame (the program's main menu page) or inside another
// window that owns it. Its navigations from trusted pages are page commands, each checked once
// before it starts; it reports navigations and finished documents to its owner, forwards function
// keys to the page frame, lets the top strip of the page move the window and keeps the browser's
// context menu away.
#include "lmr/info/web/more_html_view.h"
#include "lmr/info/web/self_menu_manager.h"

#include "common/formula/stock_link_param.h"

class CUOHtmlView : public CMoreHtmlView {
    DECLARE_DYNCREATE(CUOHtmlView)
public:
    enum CaptionMode : BYTE {
        kNoCaption = 0,
        kMainPageCaption = 1,
        kOwnerCaption = 2,
        kWholeViewCaption = 3
    };
    // The caption strips: the height of the main page's strip (a setting, this by default), the part
    // of it on the right that stays the page's, the owner's strip.
    static constexpr int kDefaultStripHeight = 20;
    static constexpr int kStripRightMargin = 110;
    static constexpr int kOwnerStripHeight = 20;

    CUOHtmlView();

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                           CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel) override;
    void OnDocumentComplete(LPCTSTR lpszURL) override;
    void OnNavigateError(LPCTSTR lpszURL, LPCTSTR lpszFrame, DWORD dwError, BOOL* pbCancel) override;
    void OnNewWindow2(LPCTSTR lpszURL, BOOL* pbCancel) override;
    BOOL OnShowContextMenu() override { return TRUE; }
    BOOL OnPreKeyEvent(UINT nKey, BOOL bDown) override;
    // The hover menus follow the pointer: over the page they watch their regions, off it they stop.
    void OnPointerOverPage(BOOL inside) override;

    void RefreshPage() { Refresh(); }
    void FocusBrowser();
    static void SetMainMenuTitle(CUOHtmlView* view);
    // The home address of stand-alone views, shared by all of them.
    static CString GetSharedHomeAddress();

    CSelfMenuManager& GetMenuManager() { return m_menuManager; }

    StockLinkParam m_linkRecord{};
    CWnd* m_pOwner = nullptr;
    // The owner's own hover menus, which follow the pointer over this view too; null for none.
    CMenuHelper* m_pOwnerMenus = nullptr;
    BYTE m_forwardFunctionKeys = 0;
    BYTE m_captionMode = kNoCaption;
    CString m_homeAddress;
    int m_homeLoaded = 0;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnPageCommand(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    // Runs the page-command check of one navigation; the cancel flag it leaves.
    BOOL CheckNavigation(LPCTSTR address);
    BOOL ForwardFunctionKey(UINT key);
    // A character typed outside a single-line input of the page goes to the page frame; TRUE when
    // the view took it.
    BOOL TypedIntoPageFrame(MSG* pMsg);
    // Starts moving a window when the press lies in the caption strip of the view's mode.
    void PressInCaption(POINT client);
    void DoubleClickInCaption(POINT client);
    bool InMainPageStrip(POINT client) const;

    CSelfMenuManager m_menuManager;
};
