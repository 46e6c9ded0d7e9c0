#pragma once
// What a report table needs of the pages and page frames to open an instrument: the program installs
// them at its start (InstallTableOpening), and tests stand in for them to follow the table's choice
// of where an instrument opens. Left empty, a table's owner page shares its frame with nothing,
// shows no chart, has no linked window, pages open no chart first, and an instrument opens no page.
#include "lmr/services/service_slot.h"
#include "platform/base/win_types.h"

#include <vector>

class CWnd;
class ServiceSet;
struct StockUserInfo;

struct TableOpenHooks {
    // The number of views the owner page's page frame lists, and how many of its chart views show.
    ServiceSlot<int(CWnd* page)> frameViewCount{"TableOpenHooks.frameViewCount"};
    ServiceSlot<int(CWnd* page)> visibleChartViews{"TableOpenHooks.visibleChartViews"};
    // Switches the owner page to its intraday trend page.
    ServiceSlot<void(CWnd* page)> showTrendPage{"TableOpenHooks.showTrendPage"};
    // Whether the page's chart (its current pane) shows an instrument (false without a pane).
    ServiceSlot<bool(CWnd* page)> chartShowsInstrument{"TableOpenHooks.chartShowsInstrument"};
    // The page frame's link operation for a page that embeds its charts: the page shows the
    // instrument.
    ServiceSlot<void(CWnd* page, int code, StockUserInfo* stock)> linkPage{"TableOpenHooks.linkPage"};
    // The page-link dispatcher; true when units linked with the page took the instrument.
    ServiceSlot<bool(CWnd* page, int code, StockUserInfo* stock)> notifyLinkedWindow{
        "TableOpenHooks.notifyLinkedWindow"};
    // The chart view linked with the owner page (the frame's unit that charts the intraday trend)
    // shows the instrument; false when the frame has no such unit.
    ServiceSlot<bool(CWnd* page, StockUserInfo* stock)> showInLinkedChartView{
        "TableOpenHooks.showInLinkedChartView"};
    // The unit around the owner page, whose last page follows the quote list, shows the instrument
    // there; true when it took it.
    ServiceSlot<bool(CWnd* page, int code, StockUserInfo* stock)> openInContainer{
        "TableOpenHooks.openInContainer"};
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
// Fills the slots with the program's page frames, pages and settings.
void InstallTableOpening(ServiceSet& services);
