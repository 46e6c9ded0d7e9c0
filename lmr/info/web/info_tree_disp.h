#pragma once
// The information tree page (page 28496): its whole area is the information browse dialog, which
// lists information titles by category. The dialog lives with the information pages above this
// folder, so the page makes it through the maker the program installs and sees it only as an
// InfoTreeBrowser. OpenInfoTreeBrowsePage is how the program shows a list of titles on this page.
#include "lmr/info/web/info_browser_owner.h"
#include "lmr/services/service_slot.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <functional>
#include <memory>

class CInfoTreeDisp;

// The browse dialog as the page holds it.
class InfoTreeBrowser {
public:
    virtual ~InfoTreeBrowser() = default;
    // The dialog's window, a child of the page.
    virtual CWnd* BrowserWindow() = 0;
};

class CInfoTreeDisp : public CViewCutPage, public InfoBrowserOwner {
    DECLARE_DYNCREATE(CInfoTreeDisp)
public:
    CInfoTreeDisp();
    ~CInfoTreeDisp() override;

    // Makes the browse dialog of a page (from its embedded template, as the page's child); null when
    // it cannot be made. The program fills it.
    inline static ServiceSlot<std::unique_ptr<InfoTreeBrowser>(CInfoTreeDisp* page)> BrowserMaker{
        "CInfoTreeDisp::BrowserMaker"};
    // The page's browse dialog, made on first need and kept while its window lives (the user may
    // close it); null while no maker is installed or the dialog cannot be made.
    InfoTreeBrowser* GetBrowseDialog();

    void OnInitialUpdate() override;
    void SetPageRect(RECT rect, int flag) override;
    // The dialog covers the whole page, so a press in it is a press on the page.
    void OnBrowserPressed() override { ActivateByClick(); }
    // The dialog goes; the next list shows in a new one.
    void CloseBrowser() override;
    // The page has no context menu of its own.
    int ShowChartMenu(int, int, int) override { return 0; }

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceBrowseDialog();

    std::unique_ptr<InfoTreeBrowser> m_browser;
};

// Opens the information tree page (or brings its frame up), lets show fill its browse dialog and
// activates the frame. The dialog, or null when the page, its view or its dialog is missing; show
// runs only with a dialog.
InfoTreeBrowser* OpenInfoTreeBrowsePage(const std::function<void(InfoTreeBrowser& browser)>& show);
