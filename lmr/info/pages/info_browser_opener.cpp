/*
 * Keeps the pointer to one floating browser and turns popup requests into browse requests for it.
 * A popup may carry several sources, and the first present wins: a text or web address, then
 * favourites records, then a mine list, then mine days, and last the single item. Each path ends
 * in ShowInfoBrowser, which makes the browser if needed, fills it and then brings it into view.
 */
#include "lmr/info/pages/info_browser_opener.h"

#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/info/pages/dlg_uo_info_data_browse.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/resting_state.h"
#include "platform/window/win_app.h"

namespace {

CDlgUOInfoDataBrowse* g_browser = nullptr;

// Gives the resting-state object two callbacks: one names an open browser, with an empty string
// when there is none, and the other closes it.
const platform::RestingState kBrowserState(
    "information browser",
    [] { return g_browser != nullptr ? std::string("the information browser is open") : std::string(); },
    [] {
        if (g_browser != nullptr)
            g_browser->DestroyWindow();
    });

} // namespace

CDlgUOInfoDataBrowse* FloatingInfoBrowser() {
    return g_browser;
}

CDlgUOInfoDataBrowse* ShowInfoBrowser(const InfoBrowseRequest& request, BOOL listEnabled, CWnd* owner) {
    (void)kBrowserState;
    // The result of new is not kept. The browser is handed the address of g_browser, and the check
    // below relies on the pointer having been stored there.
    if (g_browser == nullptr)
        new CDlgUOInfoDataBrowse(owner != nullptr ? owner : AfxGetMainWnd(), &g_browser, nullptr,
                                 CDlgUOInfoDataBrowse::kFloatingTemplate, listEnabled);
    if (g_browser == nullptr || g_browser->m_hWnd == nullptr)
        return nullptr;
    // Filled before it is shown, so a hidden browser does not appear with its former list.
    g_browser->ShowInfoList(request);
    if (!g_browser->IsWindowVisible() || g_browser->IsIconic())
        g_browser->ShowWindow(SW_SHOWNORMAL);
    return g_browser;
}

int OpenInfoPopupInBrowser(const InfoPopupRequest& popup) {
    InfoBrowseRequest request;
    request.configFile = popup.pathFile;
    request.listName = popup.keyFormat;
    request.caption = popup.caption;
    request.sourcePath = popup.sourcePath;
    request.itemToSelect = popup.item;
    request.instrument = popup.stock != nullptr ? &popup.stock->code : nullptr;
    CWnd* owner = popup.window != nullptr ? CWnd::FromHandle(popup.window) : nullptr;
    const BOOL listEnabled = popup.mode != InfoPopupRequest::kListlessPopup;
    if (popup.textOrWebList != nullptr && *popup.textOrWebList != '\0') {
        // Replaces the list name taken from keyFormat above, because a web list request carries
        // its address or text in that field.
        request.listName = popup.textOrWebList;
        request.mode = InfoBrowseRequest::kWebList;
        return ShowInfoBrowser(request, listEnabled, owner) != nullptr ? 1 : 0;
    }
    if (popup.records != nullptr) {
        request.records = reinterpret_cast<const BYTE*>(popup.records);
        request.recordCount = popup.recordCount;
        // The size goes with the untyped bytes, as the browse request accepts records of two
        // kinds.
        request.recordSize = static_cast<int>(sizeof(InfoFavouriteRecord));
        request.mode = InfoBrowseRequest::kFavourites;
        return ShowInfoBrowser(request, listEnabled, owner) != nullptr ? 1 : 0;
    }
    // The arrays only point at the caller's records for the fill, which copies them.
    InfoIndexSubArray days;
    // Declared outside the branches because the request keeps pointers to them until
    // ShowInfoBrowser returns.
    InfoIndexArray single;
    if (popup.list != nullptr) {
        for (int i = 0; i < popup.list->GetCount(); ++i)
            days.Add(const_cast<InfoIndexSub*>(popup.list->GetEntry(i)));
        request.mineDays = &days;
    } else if (popup.mineDays != nullptr) {
        request.mineDays = popup.mineDays;
    } else {
        single.Add(const_cast<InfoIndex*>(popup.item));
        request.indexList = &single;
    }
    return ShowInfoBrowser(request, listEnabled, owner) != nullptr ? 1 : 0;
}
