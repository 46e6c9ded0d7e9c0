#pragma once
// The pane of the Gann analysis page: it holds one Gann tool (the square or the hexagon, chosen by
// the kind letter of the page's link record) built around the instrument's reference price, and
// hands it the mouse, the keys and the context menu. It asks nothing itself: its requests are those
// of the current pane of the page's linked view.
#include "lmr/chart/drawing/cut_base.h"

#include "common/formula/stock_link_param.h"

class CDrawGannBase;

class CCutGannAnalysis : public CCutBase {
    DECLARE_SERIAL(CCutGannAnalysis)

public:
    // Kind letters of the link record's flags word.
    static constexpr BYTE kSquareKind = 'p';
    static constexpr BYTE kHexagonKind = 'q';

    CCutGannAnalysis();
    CCutGannAnalysis(const RECT& rect, CUOView* view, StockUserInfo* stock);

    // Copies the page's link record (nothing for null); its kind letter chooses the tool.
    void SetLinkRecord(const StockLinkParam* record);
    // Makes the record's tool current: a child of that tool is taken again, else one is made; the
    // other stays a hidden child. The start price is the instrument's reference price.
    void Setup(StockUserInfo* stock, CUOView* view);
    CDrawGannBase* GetGannFigure() const { return m_pGannFigure; }

    BOOL SetRect(const RECT& rect, CUOView* view) override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonUp(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnMouseMove(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnContextMenu(UINT flags, int x, int y, CUOView* view, int* result) override;
    // "参数设置..." (30130) opens the tool's settings; TRUE when the command was the pane's.
    BOOL OnCommand(UINT id, int code) override;
    // The tool's tip at the point goes to the page; the page's answer, 0 without a tip.
    int ShowValueTip(UINT flags, int x, int y, CUOView* view, int kind) override;
    // Page Up and Down: fewer or more cells, End: ten cells again, Home: the drawing back in place,
    // the arrows move it by two pixels; every key is taken while there is a tool.
    int OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    using CCutBase::OnKeyDown;
    int HitTestHandles(int x, int y, CUOView* view, int message, int flags) override;
    BOOL ChangeStock(StockUserInfo* stock) override;
    CString GetHelpText() const override;
    void RequestData() override { SendAsk(); }
    void SendAsk();
    // The linked view's pane builds the requests; they reach the caller through the lists only.
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;

private:
    CDrawGannBase* FindTool(DWORD id) const;

    StockLinkParam m_link{};
    CDrawGannBase* m_pGannFigure = nullptr;
};
