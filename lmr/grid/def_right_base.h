#pragma once
// The small panels of a quote page's right-hand area: each hosts one small grid, feeds it the
// current instrument, lets it scroll with the arrow keys and relays between the grid and the page.
// The right-hand view asks a panel for its grid's request through the parent message.
#include "platform/window/wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CUOGridTable;
struct StockUserInfo;

// Panel ids (also the panels' child-window ids).
// The large-order panel, made by the analysis grids' folder through RegisterRightPanel.

// What the right-hand view hands a panel in the parent message when it asks for the panel's
// request; in memory only, with native pointers.
struct RightPanelAsk {
    int panelId = 0;
    int unused = 0;
    int* serial = nullptr;
    WORD* length = nullptr;
    StockUserInfo* stock = nullptr;
    std::vector<BYTE*>* packets = nullptr;
    std::vector<WORD>* lengths = nullptr;
    LPARAM extra = 0;
};

class CDefRightBase : public CWnd {
    DECLARE_DYNCREATE(CDefRightBase)
public:
    // The grids' child ids.
    static constexpr UINT kBuySellOrderGridId = 1001;
    static constexpr UINT kFinanceGridId = 1002;
    static constexpr UINT kRightPlacingGridId = 1003;

    ~CDefRightBase() override;

    BOOL Create(CWnd* parent, UINT id);
    virtual void DestroyGrid();
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    // Shows the instrument when the panel id is one of the right-hand panels'.
    virtual void Activate(UINT panelId, StockUserInfo* stock);
    virtual void SetStock(StockUserInfo* stock);
    virtual CUOGridTable* CreateGrid() { return nullptr; }
    // The parent message: a key the grid offers (wParam the grid) or, in the derived panels, the
    // request of the panel (wParam the panel id, lParam a RightPanelAsk).
    virtual LRESULT OnParentMessage(WPARAM wParam, LPARAM lParam);
    virtual void Layout(const RECT& rect);
    virtual void OnDraw(CDC*, const RECT&) {}
    virtual void OnContextMenuHook() {}

    StockUserInfo* GetStock() const { return m_stock; }
    CUOGridTable* GetGrid() const { return m_grid; }
    // The nearest page view and page frame above the panel; null when there is none.
    CWnd* FindOwnerPage();
    CWnd* FindOwnerFrame();
    // Makes the window the owner frame's active pane; 0 without an owner frame.
    int ActivateInFrame(CWnd* window);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Creates the grid window as the panel's child with the grid's id; the grid, or null (deleted)
    // when its window cannot be made.
    CUOGridTable* CreateGridWindow(CUOGridTable* grid, UINT id);
    // A request handed to the right-hand view: a byte array it deletes, or 0 for none; the
    // length, when asked for, is the packet's size.
    static LRESULT HandOverRequest(const std::vector<BYTE>& packet, WORD* length);
    // The request record of a parent message that asks the panel of that id for its requests; null
    // for any other parent message.
    static RightPanelAsk* PanelAskFor(UINT panelId, WPARAM wParam, LPARAM lParam);
    // The serial a record's requests take; its length says 0 until a request is handed over.
    static BYTE StartHandOver(RightPanelAsk& ask);

    StockUserInfo* m_stock = nullptr;
    CUOGridTable* m_grid = nullptr;
};

// The panel of a panel id (40030, 40031, 40032, 40034, 40035, and those registered), not yet created as a
// window; null for another id. The right-hand tab bar makes its panels through it.
std::unique_ptr<CDefRightBase> CreateRightPanel(UINT panelId);
// Panels of higher folders: the maker of a panel id outside this folder's own.
using RightPanelMaker = std::function<std::unique_ptr<CDefRightBase>()>;
void RegisterRightPanel(UINT panelId, RightPanelMaker make);
