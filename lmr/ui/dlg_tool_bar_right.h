#pragma once
// The right-hand quote bar of a chart page frame (bar 4096): a docking bar that hosts a right-hand
// page view beside the page, follows the page's instrument, and keeps one size per market class so
// that, while the user asks for it, a Hong Kong stock reopens the bar at the width kept for Hong Kong
// stocks. Its open state is the settings' option bit 0x80 that "隐藏/显示右边信息栏" toggles.
#include "lmr/ui/lvl2_panels.h"
#include "lmr/views/page_stock_follower.h"

class CView;

class CDlgToolBarRight : public CLvl2Panel, public CPageStockFollower {
    DECLARE_DYNAMIC(CDlgToolBarRight)
public:
    static constexpr SIZE kDefaultSize{255, 200};
    // While it is clear the bar keeps its width when the market class changes.
    static constexpr DWORD kFollowMarketOption = 0x20000000;

    CDlgToolBarRight();

    int OnCreateBar(LPCREATESTRUCT create) override;
    void ToggleBar(int mode) override;
    void ShowForPage(int flag, int pageType, StockLinkParam* stock) override;
    void OnStockChanged(WORD marketWord) override;
    // The strip at the bottom right in "背景", and the line along the sizing side in "竖线".
    void DrawBackground(CDC* dc, int left, int top, int right, int bottom) override;
    void SaveBarSize() override;

    // The page's stock notice, then its instrument's market word.
    void FollowPageStock(int pageType, WORD marketWord) override;
};
