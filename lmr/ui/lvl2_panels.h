#pragma once
// The level-2 side panels: docking bars beside the chart pages. CLvl2Right and CLvl2Simple host a
// right-hand page view (page kinds 18 and 19); CLvl2Bottom is an empty bar with the same borders. The
// hosting panels keep their size per market class, so each kind of market reopens its panel at its
// own width; CLvl2Simple keeps the settings' option bit 128 (level-2 panel shown) in step with it.
#include "lmr/ui/panel_sizes_by_market_class.h"

#include "lmr/frame/dialogs/dlg_tool_bar_base.h"
#include "lmr/views/page_stock_follower.h"

class CTabRight;
class CViewRight;

class CLvl2Panel : public CDlgToolBarBase {
public:
    static constexpr SIZE kDefaultSize{226, 200};
    static constexpr UINT kViewId = 0xE900;
    static constexpr DWORD kPanelShownOption = 128;

    // pageKind 0: no hosted view; kUntypedView: a view that keeps its own page kind.
    static constexpr int kUntypedView = -1;
    explicit CLvl2Panel(int pageKind, SIZE defaultSize = kDefaultSize);
    ~CLvl2Panel() override;

    CSize GetDefaultSize() override { return m_defaultSize; }
    int OnCreateBar(LPCREATESTRUCT create) override;
    void OnSize(UINT type, int cx, int cy) override;
    HCURSOR OnSetCursorBar(CRect& rect, int w, int mode) override;
    void DrawBackground(CDC*, int, int, int, int) override {}
    // The panels erase nothing: the view covers them, and the simple panel paints its own edge.
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnDestroy() override;

    // The size kept for the market class of the word (0: the current instrument's).
    SIZE QuerySize(WORD market);
    void StoreSize(WORD market);
    CViewRight* GetView() const { return m_view; }
    // The page the bar stands beside takes the bar's view as its right-hand page, which follows its
    // instrument.
    void LinkToPage(CView* view);
    // The dimension the sizing edge moves: the height of a top or bottom bar, else the width.
    int SizedDimension() const;

protected:
    // The market class of the word, the current instrument's for 0; 0 without an instrument.
    static WORD MarketClassFor(WORD market);
    // Whether the word's market class differs from the one the panel was sized for last; the class
    // is taken as the panel's own from now on.
    bool TakeMarketClass(WORD marketWord);
    // The panel takes the size kept for the word's market class, and the frame lays out again.
    void ApplyClassSize(WORD marketWord);
    // The shown option follows the bar: set while it is open, cleared once it is closed.
    void KeepShownOptionInStep();
    // A chart page opens the panel's option; other chart pages and the report (8) keep it only
    // while the keep option is set.
    static void FollowChartPageOption(int flag, int pageType);
    // Off the chart pages and the report the hosted view's side windows (40029 to 40048) are hidden.
    void HideSideWindowsOffChartPages(int pageType);
    // Fills the whole panel (whole) or a strip the height of a text line at the bottom right, and
    // draws one line along the sizing side.
    void DrawPanelEdges(CDC* dc, const CRect& client, bool whole, COLORREF fill, COLORREF line);

    CViewRight* m_view = nullptr;
    PanelSizesByMarketClass m_sizes;
    int m_pageKind;
    SIZE m_defaultSize;
    WORD m_appliedClass = 0;
};

class CLvl2Right : public CLvl2Panel {
public:
    CLvl2Right() : CLvl2Panel(18) {}
};

class CLvl2Bottom : public CLvl2Panel {
public:
    CLvl2Bottom() : CLvl2Panel(0) {}
};

class CLvl2Simple : public CLvl2Panel, public CPageStockFollower {
public:
    CLvl2Simple() : CLvl2Panel(19) {}

    // The view's tab bar leads with "逐" and "龙" in place of the plain tick list, and the panel
    // starts on the level-2 ticks.
    int OnCreateBar(LPCREATESTRUCT create) override;

    void ToggleBar(int mode) override;
    void ShowForPage(int flag, int pageType, StockLinkParam* stock) override;
    void OnStockChanged(WORD marketWord) override;
    // The level-2 page's instrument: its tab bar learns the market, then the panel takes the size
    // kept for the market class.
    void FollowPageStock(int pageType, WORD marketWord) override;
    // The bars' background, all over a floating panel and in the corner strip of a docked one,
    // and one line along the sizing side.
    void DrawBackground(CDC* dc, int left, int top, int right, int bottom) override;

private:
    // The hosted view's right tab bar, or null.
    CTabRight* ViewTabs() const;
};
