#pragma once
// The pane that fills the right-hand panel view of a chart page: it owns the tabbed quote panel and
// the small index charts of the index pages and shows one of them, chosen by the type of the page it
// accompanies. Everything the view asks of the panel goes to the pane shown; the manager itself
// draws nothing. The tab commands of the panel's tab bar reach the quote panel through it.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/services/service_slot.h"

class CCutRBottom;

// The small index charts are the index panes' own, unless a test stands in for them.
enum class RightIndexPaneKind { Tech, Trend, Adl };
inline ServiceSlot<CCutBase*(RightIndexPaneKind kind, const RECT& rect, StockUserInfo* stock, CUOView* view)>
    RightIndexPaneFactory{"RightIndexPaneFactory", SlotUse::TestSeam};

class CCutRMainManager : public CCutBase {
    DECLARE_SERIAL(CCutRMainManager)

public:
    CCutRMainManager();
    CCutRMainManager(int mode, StockUserInfo* stock, CUOView* view);

    void Serialize(CArchive& ar) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonUp(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnMouseMove(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnContextMenu(UINT flags, int x, int y, CUOView* view, int* result) override;
    BOOL OnSetCursor(int hit, int x, int y) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CCutBase::OnKeyDown;
    StockUserInfo* GetStock() override;
    BOOL AttachToView(CUOView* view, BOOL addSelf) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    BOOL OnCommand(UINT id, int code) override;
    std::vector<InfoIndexSub>* GetInfoIndexList() override;
    void Show(int flag) override;
    void RedrawWithChildren(CUOView* view, int part, int count) override;
    int TrackPaneMenu() override;
    int OnSubCommand(int command, int argument) override;
    BOOL ChangeStock(StockUserInfo* stock) override;
    BOOL RefreshStock(const StockUserInfo* stock) override;
    using CCutBase::Layout;

    // 1; lays the shown pane out in rect.
    int Layout(const RECT& rect, CUOView* view, int flag);
    void CreateChildren(StockUserInfo* stock);
    // 0 in every case.
    int SetMode(int mode);
    int OnTabCommand(int commandId);
    CCutRBottom* GetBottomPanel() const { return bottomPanel; }
    CUOBase* GetTabFigure(int id);
    // Non-zero when both instruments exist and their codes differ (the sign of the byte difference).
    int StockDiffers(const StockUserInfo* stock);
    BOOL IsShowingBottom() const;
    // The mode the manager takes for a page of that mode showing the instrument.
    static int ModeForStock(int mode, const StockUserInfo* stock);
    // Whether the shown pane already is the one of the kind of page for the instrument.
    BOOL ShowsKind(int kind, const StockUserInfo* stock) const;
    // The figure a page asks the panel for by command id: the quote panel's figure of that tab.
    CUOBase* FindFigureByCommand(int command) override { return GetTabFigure(command); }
    // The shown pane answers for the point; the manager's own caption without one.
    CString GetHelpTextAt(int x, int y) override;

    int GetMode() const { return mode; }
    CCutBase* GetCurrentPane() const { return currentPane; }

private:
    CCutBase* GetIndexPane(CCutBase** slot, RightIndexPaneKind kind);
    void AddChildPane(CCutBase* pane);
    void LeaveView();
    // The shown pane joins the view's objects with its figures, and takes the view's answers.
    void AttachCurrentPane(CUOView* view);
    void ShowCurrentPane(BOOL withTabBar);

    int mode = 0;
    CCutRBottom* bottomPanel = nullptr;
    CCutBase* indexTechPane = nullptr;
    CCutBase* indexTrendPane = nullptr;
    CCutBase* indexAdlPane = nullptr;
    CCutBase* currentPane = nullptr;
};
