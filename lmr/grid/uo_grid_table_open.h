#pragma once
// What a report table needs of the pages and page frames above this folder to open an instrument:
// the program installs these with its page frames. Left empty, a table's owner page shares its
// frame with nothing, shows no chart, has no linked window, pages open no chart first, and an
// instrument opens no page.
#include "platform/base/win_types.h"

#include <functional>
#include <vector>

class CWnd;
struct StockUserInfo;

struct TableOpenHooks {
    // The number of views the owner page's page frame lists, and how many of its chart views show.
    std::function<int(CWnd* page)> frameViewCount;
    std::function<int(CWnd* page)> visibleChartViews;
    // Switches the owner page to its intraday trend page.
    std::function<void(CWnd* page)> showTrendPage;
    // Whether the page's chart object shows an instrument (false without a chart object).
    std::function<bool(CWnd* page)> chartShowsInstrument;
    // The page frame's link operation for a page: shows the instrument in it with the code.
    std::function<void(CWnd* page, int code, StockUserInfo* stock)> linkPage;
    // The page-link dispatcher; true when a linked window took the instrument.
    std::function<bool(CWnd* page, int code, StockUserInfo* stock)> notifyLinkedWindow;
    // The chart view linked with the owner page (a container page's view of kind 3) shows the
    // instrument; false when the page has no such view.
    std::function<bool(CWnd* page, StockUserInfo* stock)> showInLinkedChartView;
    // The container around the owner page opens the instrument; true when it took it.
    std::function<bool(CWnd* page, int code, StockUserInfo* stock)> openInContainer;
    // How many items the owner page is linked with.
    std::function<int(CWnd* page)> linkedItemCount;
    // Bit 1 of the settings' page-open flag word: instruments open in their chart pages first.
    std::function<bool()> opensChartPagesFirst;
    // Opens the instrument in a page of the frame (the active one when null) with the list as the
    // page's list (the instrument's market when null): its default page when defaultPage is set,
    // else its index page, the page named for the intraday trend of its market, or the default page.
    std::function<CWnd*(CWnd* frame, StockUserInfo* stock, const std::vector<StockUserInfo*>* list, bool defaultPage)>
        openInstrumentPage;
    // A block page switches its other views to the instrument (follow flag); false when the page
    // is none.
    std::function<bool(CWnd* page, StockUserInfo* stock, int follow)> followInBlockPage;
    // The page frame of a page id, reused or opened by the document manager; null when none.
    std::function<CWnd*(int pageId)> openPageFrame;
};
TableOpenHooks& GetTableOpenHooks();
