#pragma once
// The tabbed web page: browser tabs (one in use at a time, made on demand as "请稍候……") under an
// address bar whose box follows the shown address. It adds the browser's context menu, the
// favourites menu and window, a per-view association string that turns the shown address into a
// search template, and the download of a text page into "Setting\OutTxt" that it then shows. The
// page file keeps the address and the association strings.
#include "lmr/info/web/ie_view_host.h"
#include "lmr/views/dialog_bar_ie.h"
#include "lmr/views/uo_tab_manager_view.h"

#include <memory>

class CUODialogFavHis;
class CUOIEView;

class CUOHtmlManView : public CUOTabManagerView, public CIEViewHost, public HtmlTabHost {
    DECLARE_DYNCREATE(CUOHtmlManView)
public:
    static constexpr char kWaitCaption[] = "请稍候……";
    static constexpr UINT kFavouritesWindowCommand = 4096;
    // The view's own commands, which it carries out itself.
    static constexpr UINT kFavouritesMenuCommand = 33161;
    static constexpr UINT kAddFavouriteCommand = 33162;
    static constexpr UINT kGoToAddressCommand = 33165;
    static constexpr UINT kTabBarMenuCommand = 33166;
    // The association item appended to the tab-bar menu.
    static constexpr UINT kAssociationCommand = 100;
    static constexpr int kAddressBarHeight = 30;
    // View style bits: a tab bar is shown; the tab-bar menu is the browser menu.
    static constexpr DWORD kStyleTabBarShown = 16;
    static constexpr DWORD kStyleBrowserMenuOnTabs = 0x20000;
    // The font-size rows' commands run from 11 (largest) down to 15 (smallest).
    static constexpr UINT kLargestFontCommand = 11;
    static constexpr UINT kSmallestFontCommand = 15;

    CUOHtmlManView();
    ~CUOHtmlManView() override;

    // Opens the address in the browser tab, making the tab first; an empty address reopens the
    // browser's own, and with none either the browser goes home. The same address (letter case
    // aside) is not loaded again.
    void OpenUrlInTab(LPCSTR url, DWORD flags, LPCSTR targetFrame, LPCSTR headers, LPVOID postData,
                      DWORD postDataLength);
    void OpenUrlInTab(LPCSTR url) override { OpenUrlInTab(url, 0, nullptr, nullptr, nullptr, 0); }
    // Opens the address in the browser tab, made when missing, whatever it shows now.
    void NavigateInTab(LPCSTR url);
    // The same for an address that came from outside (a server's notice): it loads as a page's own
    // navigation, which the program trusts with no page command.
    void NavigateOutsidePageInTab(LPCSTR url);
    // A new browser tab "请稍候……", made current when asked or when the newest tab always comes
    // forward; otherwise the tab current before stays so. Null when it cannot be made.
    CUOIEView* EnsureHtmlTab(BOOL activate);
    // The shown view when it is a browser tab.
    CUOIEView* GetHtmlView() const;
    CString GetCurrentUrl() const;
    // Null removes the address bar.
    void SetHeaderSource(void* source);
    void SetHelpKey(LPCSTR key) { m_helpKey = key != nullptr ? key : ""; }
    CString GetAssociationText() const { return m_association[0]; }
    CString GetAssociationTemplate() const { return m_association[1]; }
    void SetAssociation(const CString& text, const CString& addressTemplate);
    // The address box shows the browser's new address; the association template follows it.
    void UpdateAddressText(LPCSTR url);
    CDialogBarIE* GetAddressBar() const { return m_addressBar.get(); }
    BOOL AlwaysActivatesNewest() const { return m_bOpenNewTabs; }

    // The browser's context menu at the cursor; 1 when a command was taken that keeps the menu's
    // effect to itself (font size, the always-activate flag).
    int ShowBrowserMenu();
    // The menu of the tab bar and of Ctrl+right click.
    void ShowTabBarMenu();
    // The favourites menu at the cursor; a chosen link opens in the browser tab.
    void ShowFavouritesMenu();
    // Adds the shown page to the favourites folder.
    void AddCurrentPageToFavourites();
    // The favourites and history window, made once per process.
    void ShowFavouritesWindow();
    // A "HTML_MSG_CLICKURL" request of a browser tab: a close request, or an address whose text
    // page is downloaded and shown.
    LRESULT OnClickUrl(WPARAM wParam, LPARAM lParam);

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void SetPageRect(RECT rect, int flag) override;
    int CloseCurrentTab() override;
    int OnTabRButtonUp(WPARAM code, TabNotifyInfo* info) override;
    void OnViewLButtonDown(UINT flags, int x, int y) override;
    void OnViewLButtonUp(UINT flags, int x, int y) override;
    void SerializePageState(CArchive& ar) override;

    // What a browser tab asks of the page holding it.
    void SetViewCaption(CUOIEView* view, LPCSTR caption) override;
    void ShowViewAddress(CUOIEView* view, LPCSTR address) override;
    void ArrangeViews() override { SetPageRect(RECT{}, -1); }
    void ShowTabMenu() override { ShowTabBarMenu(); }
    void CloseViewTab() override { CloseCurrentTab(); }
    void OnViewEscape() override { OnEscape(1); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg LRESULT OnEnsureHtmlTab(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBrowserCommand(UINT id);
    afx_msg void OnUpdateBack(CCmdUI* cmdUI);
    afx_msg void OnUpdateForward(CCmdUI* cmdUI);
    afx_msg void OnFavouritesWindow() { ShowFavouritesWindow(); }
    afx_msg void OnFavouritesMenu() { ShowFavouritesMenu(); }
    afx_msg void OnAddFavourite() { AddCurrentPageToFavourites(); }
    afx_msg void OnGoToAddress();
    afx_msg void OnTabBarMenu() { ShowTabBarMenu(); }
    DECLARE_MESSAGE_MAP()

private:
    // Runs a command of the browser menu; 1 for the commands that answer for themselves.
    int RunBrowserMenuCommand(CUOIEView* browser, UINT command);
    void SetOwnTabText(const CString& text);
    // The association dialog on this view's strings; the tab text follows an accepted pair.
    void EditAssociation();

    std::unique_ptr<CDialogBarIE> m_addressBar;
    void* m_headerSource = reinterpret_cast<void*>(1);
    // [0] the text shown as the tab's text, [1] the address template with "%s" for the search text.
    CString m_association[2];
    CString m_helpKey;
};

// The zoom level (0 smallest to 4 largest) of a browser's zoom factor, and back.
int ZoomLevelOfFactor(double factor);
double ZoomFactorOfLevel(int level);
