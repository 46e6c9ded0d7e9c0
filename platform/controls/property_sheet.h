#pragma once
// Property sheets: a dialog with a tab control (id 12320) over its pages, the buttons OK (1),
// Cancel (2), Apply (12321) and Help (9), or Back, Next, Finish in wizard mode. Pages are child
// dialogs made from their templates when first shown. CTreePropSheet shows a tree of the pages on
// the left instead of tabs.
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/gdi/image_list.h"
#include "platform/window/dialog_wnd.h"

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_WIZARD_LITE 0x00400000
#define PSH_WIZARD97 0x01000000
#define PSH_NOCONTEXTHELP 0x02000000

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020
#define PSP_PREMATURE 0x00000400

#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_QUERYSIBLINGS (WM_USER + 108)

#define AFX_IDC_TAB_CONTROL 0x3020
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025
#define AFX_IDC_TREE_CONTROL 0x3026

struct PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    HICON hIcon;
    LPCSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
};

struct PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    LPCSTR pszTemplate;
    HICON hIcon;
    LPCSTR pszTitle;
    LPARAM lParam;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0,
                           DWORD dwSize = sizeof(PROPSHEETPAGE));

    // Shown: reloads the controls after the first time. Left: saves and checks them (FALSE stays).
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    // OK and Apply: OnOK, then TRUE. Cancel: OnReset, which calls OnCancel.
    virtual BOOL OnApply();
    virtual void OnReset();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnQueryCancel();
    // Wizard buttons: 0 moves on by one, -1 stays, a template id goes to that page.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();

    // Marks the page changed (the sheet's Apply button follows).
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    CPropertySheet* GetSheet() const { return m_pSheet; }
    // Messages to every page of the sheet, answered by the first non-zero result.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETPAGE m_psp{};
    CString m_strCaption;

protected:
    BOOL m_bFirstSetActive = TRUE;
    BOOL m_bModified = FALSE;

private:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = nullptr;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    // Leaves the active page (which may refuse) and shows the other one.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    void SetWizardMode();
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCTSTR lpszText);
    void EnableStackedTabs(BOOL bStacked) { m_bStacked = bStacked; }
    void PressButton(int nButton);
    CWnd* GetTabControl() const;

    virtual INT_PTR DoModal();
    // Modeless.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void EndDialog(int nEndID);

    PROPSHEETHEADER m_psh{};
    CString m_strCaption;

protected:
    // Adds the tab control (or what stands in its place) and the buttons to the sheet's template for
    // pages of the given size, sizes the sheet and notes where pages go (m_pageArea, dialog units).
    virtual void LayOutTemplate(platform::DialogTemplate& sheet, SIZE pageSize);
    // Where pages go, in client pixels, once the sheet exists.
    virtual RECT PageRect() const;
    virtual void PageActivated(int nPage);
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    afx_msg LRESULT OnSetCurSel(WPARAM, LPARAM);
    afx_msg LRESULT OnChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnUnchanged(WPARAM, LPARAM);
    afx_msg LRESULT OnSetWizButtons(WPARAM, LPARAM);
    afx_msg LRESULT OnPressButton(WPARAM, LPARAM);
    afx_msg LRESULT OnGetCurrentPageHwnd(WPARAM, LPARAM);
    afx_msg LRESULT OnGetTabControl(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    bool isWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97 | PSH_WIZARD_LITE)) != 0; }
    bool createPage(int nPage);
    // Ctrl+Tab and Ctrl+PageDown show the next page, with Shift or PageUp the one before, round the
    // ends; true when the key was one of these.
    bool turnPage(UINT key);
    // OK and Apply: the active page is left, then every created page applies in order.
    bool applyPages();
    void resetPages();
    void updateApplyButton();
    void showWizardButtons();
    SIZE largestPageSize() const;
    HWND button(int id) const { return ::GetDlgItem(m_hWnd, id); }

    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    BOOL m_bStacked = TRUE;
    BOOL m_bModeless = FALSE;
    friend class CTreePropSheet;
    DWORD m_wizardButtons = PSWIZB_NEXT;
    CString m_strFinishText;
    RECT m_pageArea{};
    RECT m_pageRect{};
    bool m_killedBySelChanging = false;
    CWnd* m_pParentWnd = nullptr;
};

// The sheet with a tree of its pages on the left in place of tabs.
class CTreePropSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CTreePropSheet)
public:
    CTreePropSheet();
    explicit CTreePropSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CTreePropSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    BOOL SetTreeViewMode(BOOL bTreeViewMode = TRUE, BOOL bPageCaption = FALSE, BOOL bTreeImages = FALSE);
    BOOL SetTreeWidth(int nWidth);
    int GetTreeWidth() const { return m_nTreeWidth; }
    // The picture of a page's tree item: a bitmap with the colour that stands for transparency.
    BOOL SetPageIcon(CPropertyPage* pPage, HBITMAP hBitmap, COLORREF crTransparent = CLR_NONE);
    CWnd* GetPageTreeControl() const;

protected:
    void LayOutTemplate(platform::DialogTemplate& sheet, SIZE pageSize) override;
    RECT PageRect() const override;
    void PageActivated(int nPage) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    BOOL m_bTreeViewMode = TRUE;
    BOOL m_bPageCaption = FALSE;
    BOOL m_bTreeImages = FALSE;
    int m_nTreeWidth = 150;
    std::vector<HTREEITEM> m_items;
    std::vector<std::pair<CPropertyPage*, HBITMAP>> m_icons;
    std::vector<COLORREF> m_iconTransparency;
};
