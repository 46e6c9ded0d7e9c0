/*
 * Shows titles, columns and favourites in one dialog embedded in the information tree page. Each
 * shower passes a callback to OpenInfoTreeBrowsePage, which hands it the page's browser; the
 * callback fills an InfoBrowseRequest and calls ShowInfoList. The callbacks cast that browser down
 * unchecked, so the page's browser has to be one made by MakeInfoTreeBrowseDialog.
 */
#include "lmr/info/pages/info_tree_browse_dialog.h"

#include "lmr/info/pages/dlg_uo_info_data_browse.h"

#include "lmr/account/dlg_download_attach_file.h"

namespace {

class InfoTreeBrowseDialog : public InfoTreeBrowser {
public:
    explicit InfoTreeBrowseDialog(CInfoTreeDisp* page) {
        // The dialog puts its own pointer into m_dialog through the address given here, so this
        // object must not move while the dialog lives.
        new CDlgUOInfoDataBrowse(page, &m_dialog, page, CDlgUOInfoDataBrowse::kEmbeddedTemplate, TRUE);
    }
    // The dialog is the page's child window: it goes with the page and deletes itself.
    ~InfoTreeBrowseDialog() override {
        if (m_dialog != nullptr && m_dialog->m_hWnd != nullptr)
            m_dialog->DestroyWindow();
    }

    CWnd* BrowserWindow() override { return m_dialog; }
    CDlgUOInfoDataBrowse* Dialog() const { return m_dialog; }

private:
    CDlgUOInfoDataBrowse* m_dialog = nullptr;
};

} // namespace

std::unique_ptr<InfoTreeBrowser> MakeInfoTreeBrowseDialog(CInfoTreeDisp* page) {
    auto browser = std::make_unique<InfoTreeBrowseDialog>(page);
    // Without a live window the half-made browser is dropped here and the page gets null.
    if (browser->Dialog() == nullptr || browser->Dialog()->m_hWnd == nullptr)
        return nullptr;
    return browser;
}

void OpenInfoColumnOnTreePage(const CString& column, const CString& section) {
    // The callback holds references to the arguments, so it has to run before this function
    // returns.
    OpenInfoTreeBrowsePage([&](InfoTreeBrowser& browser) {
        auto& shown = static_cast<InfoTreeBrowseDialog&>(browser);
        InfoBrowseRequest request;
        request.listName = column;
        request.caption = column;
        request.configFile = "InfoTree.ini";
        request.sourcePath = section;
        request.sourceName = column;
        shown.Dialog()->ShowInfoList(request);
    });
    // The titles come over the download dialog's own connection and fill the page when they arrive.
    OpenTitleListDownload(column, section);
}

void ShowTitleListOnTreePage(const InfoTitleList& list) {
    OpenInfoTreeBrowsePage([&](InfoTreeBrowser& browser) {
        auto& shown = static_cast<InfoTreeBrowseDialog&>(browser);
        InfoBrowseRequest request;
        request.listName = list.keyPattern;
        // An empty list selects nothing.
        request.itemToSelect = list.entries->GetSize() > 0 ? list.entries->GetAt(0) : nullptr;
        request.indexList = list.entries;
        request.caption = list.section + "-" + list.column;
        request.sourcePath = list.section;
        request.sourceName = list.column;
        request.configFile = list.configFile;
        shown.Dialog()->ShowInfoList(request);
    });
}

void ShowFavouritesOnTreePage(const CString& name, const std::vector<InfoFavouriteRecord>& records,
                              int selected) {
    OpenInfoTreeBrowsePage([&](InfoTreeBrowser& browser) {
        auto& shown = static_cast<InfoTreeBrowseDialog&>(browser);
        InfoBrowseRequest request;
        request.listName = name;
        request.caption = name;
        // The records go over as raw bytes with their count and size, read from the caller's
        // vector.
        request.records = reinterpret_cast<const BYTE*>(records.data());
        request.recordCount = static_cast<int>(records.size());
        request.recordSize = static_cast<int>(sizeof(InfoFavouriteRecord));
        // With three records, 2 selects the last one, while -1 and 3 select none.
        request.itemToSelect = selected >= 0 && selected < request.recordCount
                                   ? &records[static_cast<size_t>(selected)].info
                                   : nullptr;
        request.mode = InfoBrowseRequest::kFavourites;
        shown.Dialog()->ShowInfoList(request);
    });
}
