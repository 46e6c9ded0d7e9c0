/*
 * Turns the kind of a pressed tab into the pop-up menu that belongs to it. The shares tab uses
 * fixed market lists, the class tabs go through ClassOfTab and ClassMarkets to the registered
 * exchanges, and blocks and rankings have menu calls of their own. The result tells whether the
 * kind is known, not whether a menu appeared.
 */
#include "lmr/ui/market_tab_menu.h"

#include "lmr/grid/report_menus.h"

#include "common/stock/bourse_registry.h"

#include <vector>

namespace {
constexpr int kTabShares = 1;
constexpr int kTabHongKong = 2;
constexpr int kTabClass4 = 4;
constexpr int kTabFutures = 8;
constexpr int kTabForex = 16;
constexpr int kTabBlocks = 32;
constexpr int kTabOwn = 64;
constexpr int kTabRanking = 128;
// A shares tab with this item flag gives the menu its second list, the kinds it leaves out.
constexpr DWORD kItemSharesOnly = 0x100000;
constexpr int kSystemBlocks = 0x200;
constexpr int kCollectByClass = 1;

// The market words of every exchange of a class.
std::vector<WORD> ClassMarkets(WORD marketClass) {
    CArray<CUOBourseInfo*, CUOBourseInfo*> bourses;
    // The array receives pointers to exchange records, and just their market words are copied out.
    CollectBourses(marketClass, bourses, kCollectByClass);
    std::vector<WORD> markets;
    for (INT_PTR i = 0; i < bourses.GetSize(); ++i)
        markets.push_back(bourses[i]->market);
    return markets;
}

// The foreign-exchange tab is served by the default. A further class tab needs its own case here
// as well as in ShowMarketTabMenu, or it would list class 0x8000.
WORD ClassOfTab(int kind) {
    switch (kind) {
    case kTabHongKong:
        return 0x2000;
    case kTabClass4:
        return 0x4000;
    case kTabFutures:
        return 0x5000;
    default:
        return 0x8000;
    }
}
} // namespace

int ShowMarketTabMenu(CWnd* frame, POINT at, int kind, DWORD flags, const CString& name) {
    if (frame == nullptr)
        return 0;
    // The kind is compared as a whole number, not bit by bit: 3, which is 1 and 2 together, falls
    // to the default and returns 0.
    switch (kind) {
    case kTabShares: {
        std::vector<int> excluded;
        if (flags & kItemSharesOnly)
            excluded = {0x40, 0x1100, 0x1200};
        ShowBlockPopupMenu(0, at.x, at.y, frame, {0x1100, 0x1200, 0x1140}, excluded, CString());
        return 1;
    }
    case kTabHongKong:
    case kTabClass4:
    case kTabFutures:
    case kTabForex:
        // An empty list is not passed on, so a class without exchanges opens no menu but still
        // returns 1.
        if (const std::vector<WORD> markets = ClassMarkets(ClassOfTab(kind)); !markets.empty())
            ShowBlockPopupMenu(0, at.x, at.y, frame, markets, {}, CString());
        return 1;
    case kTabBlocks:
        ShowBlockPopupMenu(kSystemBlocks, at.x, at.y, frame, {}, {}, name);
        return 1;
    case kTabOwn:
        return 1;
    case kTabRanking:
        BuildReportPopupMenu(at.x, at.y, frame, nullptr, FALSE);
        return 1;
    default:
        return 0;
    }
}
