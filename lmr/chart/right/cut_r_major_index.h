#pragma once
// The small panes beside the chart of a market index: the index's title and quote form, with below
// them a small trend chart (the technical pane) or the index's member list (the trend and breadth
// panes). A click on the title opens the multi-instrument page, a double click on the list opens the
// row's instrument, a double click on the technical pane shows its trend chart alone or below the
// form again. A pane made without an instrument has no children and does nothing.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/right/right_panel_manager.h"

class CCutStockTrend;
class CDrawRIndexForm;
class CDrawRStockTick;
class CDrawRStockTitle;
class CDrawTitle;

class CCutRMajorIndexTech : public CCutBase {
public:
    CCutRMajorIndexTech(const RECT& rect, StockUserInfo* stock, CUOView* view);
    ~CCutRMajorIndexTech() override;

    void Serialize(CArchive&) override {}
    void FreeData() override;
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnSetCursor(int hit, int x, int y) override;
    // The small trend chart takes no keys here.
    BOOL OnKeyDown(UINT, UINT, UINT, CUOView*) override { return FALSE; }
    using CCutBase::OnKeyDown;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    BOOL ChangeStock(StockUserInfo* stock) override;
    using CCutBase::Layout;
    // Title on top, the form and the trend chart below it (the trend chart alone when so shown).
    int Layout(const RECT& rect, CUOView* view, int proportional);
    CString GetHelpTextAt(int x, int y) override;

    CDrawRStockTitle* GetTitle() const { return title; }
    CDrawRIndexForm* GetForm() const { return form; }
    CCutStockTrend* GetTrendPane() const { return trend; }
    BOOL IsTrendShownAlone() const { return trendShownAlone; }

private:
    CDrawRStockTitle* title = nullptr;
    CDrawRIndexForm* form = nullptr;
    CCutStockTrend* trend = nullptr;
    BOOL trendShownAlone = FALSE;
};

class CCutRMajorIndexTrend : public CCutBase {
public:
    CCutRMajorIndexTrend(const RECT& rect, StockUserInfo* stock, CUOView* view);

    void Serialize(CArchive&) override {}
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
    BOOL OnLButtonDown(UINT, int, int, CUOView*) override { return FALSE; }
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnSetCursor(int hit, int x, int y) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CCutBase::OnKeyDown;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    BOOL ChangeStock(StockUserInfo* stock) override;
    using CCutBase::Layout;
    // Title, form at its own height, the list down to the bottom; 1.
    int Layout(const RECT& rect, CUOView* view, int proportional);
    CString GetHelpTextAt(int x, int y) override;

    CDrawTitle* GetTitle() const { return title; }
    CDrawRIndexForm* GetForm() const { return form; }
    CDrawRStockTick* GetTickList() const { return ticks; }
    int GetTitleHeight() const { return titleHeight; }

protected:
    // The title widened 10 pixels to the left holds the point.
    BOOL OnTitle(int x, int y) const;

private:
    CDrawTitle* title = nullptr;
    int titleHeight = 0;
    CDrawRIndexForm* form = nullptr;
    CDrawRStockTick* ticks = nullptr;
};

// The breadth pane's list pane: as the trend pane, and its title opens the combination page.
class CCutRMajorIndexADLBBI : public CCutRMajorIndexTrend {
public:
    using CCutRMajorIndexTrend::CCutRMajorIndexTrend;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
};

// The panel manager's maker of the three panes.
CCutBase* MakeRightIndexPane(RightIndexPaneKind kind, const RECT& rect, StockUserInfo* stock, CUOView* view);
