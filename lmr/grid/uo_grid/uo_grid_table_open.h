#pragma once
// What a report table needs of the pages and page frames above this folder to open an instrument:
// the program installs these with its page frames. Left empty, a table's owner page shares its
// frame with nothing, shows no chart, has no linked window, pages open no chart first, and an
// instrument opens no page.
#include "lmr/services/service_slot.h"
#include "platform/base/win_types.h"

#include <vector>

class CWnd;
struct StockUserInfo;

struct TableOpenHooks {
    // The number of views the owner page's page frame lists, and how many of its chart views show.
    ServiceSlot<int(CWnd* page)> frameViewCount{"TableOpenHooks.frameViewCount"};
    ServiceSlot<int(CWnd* page)> visibleChartViews{"TableOpenHooks.visibleChartViews"};
    // Switches the owner page to its intraday trend page.
    ServiceSlot<void(CWnd* page)> showTrendPage{"TableOpenHooks.showTrendPage"};
    // Whether the page's chart object shows an instrument (false without a chart object).
    ServiceSlot<bool(CWnd* page)> chartShowsInstrument{"TableOpenHooks.chartShowsInstrument"};
    // The page frame's link operation for a page: shows the instrument in it with the code.
    ServiceSlot<void(CWnd* page, int code, StockUserInfo* stock)> linkPage{"TableOpenHooks.linkPage"};
    // The page-link dispatcher; true when a linked window took the instrument.
    ServiceSlot<bool(CWnd* page, int code, StockUserInfo* stock)> notifyLinkedWindow{
        "TableOpenHooks.notifyLinkedWindow"};
    // The chart view linked with the owner page (a container page's view of kind 3) shows the
    // instrument; false when the page has no such view.
    ServiceSlot<bool(CWnd* page, StockUserInfo* stock)> showInLinkedChartView{
        "TableOpenHooks.showInLinkedChartView"};
    // The container around the owner page opens the instrument; true when it took it.
    ServiceSlot<bool(CWnd* page, int code, StockUserInfo* stock)> openInContainer{
        "TableOpenHooks.openInContainer"};
    // How many items the owner page is linked with.
    ServiceSlot<int(CWnd* page)> linkedItemCount{"TableOpenHooks.linkedItemCount"};
    // Bit 1 of the settings' page-open flag word: instruments open in their chart pages first.
    ServiceSlot<bool()> opensChartPagesFirst{"TableOpenHooks.opensChartPagesFirst"};
    // Opens the instrument in a page of the frame (the active one when null) with the list as the
    // page's list (the instrument's market when null): its default page when defaultPage is set,
    // else its index page, the page named for the intraday trend of its market, or the default page.
    ServiceSlot<CWnd*(CWnd* frame, StockUserInfo* stock, const std::vector<StockUserInfo*>* list,
                      bool defaultPage)>
        openInstrumentPage{"TableOpenHooks.openInstrumentPage"};
};
TableOpenHooks& GetTableOpenHooks();
