#pragma once
// The tabbed panel on the right of a chart page: from top to bottom the instrument's title, one quote
// form chosen by market and panel mode, and a tab area (the tick list, the small trend charts, the
// windows of the page) chosen by a tab id from the page's tab bar. Panels are made on first use,
// owned until the pane is freed and only hidden when another tab is chosen; answers reach every one
// of them and each decides whether an answer is its own.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/tables/trend_pane_link.h"
#include "lmr/services/service_slot.h"

#include <map>
#include <vector>

class CDrawRForeignForm;
class CDrawRFuturesForm;
class CDrawRFuturesTotalTable;
class CDrawRFuturesValue;
class CDrawRHKForm;
class CDrawRHKTableBorker;
class CDrawRHKTableLine;
class CDrawRHKTableOrder;
class CDrawRHKTableStatic;
class CDrawRHKValue;
class CDrawRHKTableQuote;
class CDrawRIndexForm;
class CDrawRStockBSTen;
class CDrawRStockExtInfo;
class CDrawRStockForm;
class CDrawRStockTick;
class CDrawRStockTitle;
class CDrawRTable;
class CDrawSpread;
class CDrawDragon;
class CRightDispBase;
class CCutRUserDefine;
class CWnd;

// The record a right-hand pane hands the view with a notice id, zero-filled before use. In memory
// only: its references are native pointers.
struct PanelNotice {
    // For 40007: 1 close the window, 2 create and return it, 3 show it, 4 hide it; a request tab's
    // id for a request; else 0.
    int kind;
    int reserved;
    // The tab area for the window tabs; the request serial for a request.
    void* rect;
    int* length;
    StockUserInfo* stock;
    AskPacketList* packets;
    std::vector<int>* lengths;
    int option;
    CWnd* window;
};

// Builds the small trend pane of a trend tab with its figures (the program fills it with the trend
// pane's own); without a factory those tabs show the title and the form only.
inline ServiceSlot<CCutBase*(const RECT& rect, CUOView* view, StockUserInfo* stock, DWORD style)>
    RightTrendPaneFactory{"RightTrendPaneFactory"};

class CCutRBottom : public CCutBase {
public:
    // The pane shows a past day: the view's state and the panels' style share the bit.
    static constexpr DWORD kPastDayStyle = 0x800000;
    // The page kind of a page that shows a past day.
    static constexpr int kPastDayPageKind = 2;

    CCutRBottom();
    CCutRBottom(const RECT& rect, StockUserInfo* stock, CUOView* view);
    ~CCutRBottom() override;
    CCutRBottom(const CCutRBottom&) = delete;
    CCutRBottom& operator=(const CCutRBottom&) = delete;

    void FreeData() override;
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    StockUserInfo* GetStock() override;
    BOOL ChangeStock(StockUserInfo* stock) override;
    BOOL RefreshStock(const StockUserInfo* stock) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void Draw(CDC* dc, CUOView* view) override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonUp(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnMouseMove(UINT flags, int x, int y, CUOView* view) override;
    // The hand over the title and a little left of it.
    BOOL OnSetCursor(int hit, int x, int y) override;
    BOOL OnContextMenu(UINT flags, int x, int y, CUOView* view, int* result) override;
    BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CCutBase::Layout;
    using CCutBase::OnKeyDown;
    std::vector<InfoIndexSub>* GetInfoIndexList() override;
    // The tab's active pane answers; without one the pane base's default.
    int TrackPaneMenu() override;
    // The output panes of tabs 40056 and 40055 take it; 0 on other tabs.
    int OnSubCommand(int command, int argument) override;

    void SetMode(int mode);
    // The broker menu: 29988 Chinese and 29989 English names (a number tab switches to its name
    // tab with the record), 29990 back to numbers. 1 when taken.
    BOOL OnBrokerCommand(int command);
    // 0 in every case.
    int SetTab(int tabId);
    // Lays the panels out in rect; 0 while no tab is set, else 1.
    int Layout(const RECT& rect, CUOView* view, int flag);
    void SendAsks();
    // The figure a page asks for by id on the index trend tab.
    CUOBase* GetTabFigure(int id);
    // The help text of what lies at the point: the form, the tab's panel, or the pane's own.
    CString GetHelpTextAt(int x, int y) override;

    int GetMode() const { return mode; }
    int GetTabId() const { return tabId; }
    CDrawRTable* GetCurrentForm() const { return currentForm; }
    CDrawRTable* GetCurrentDetail() const { return currentDetail; }
    CDrawRStockTitle* GetTitlePanel() const { return titlePanel; }
    CCutBase* GetActivePane() const { return activePane; }
    const std::vector<CUODrawObj*>& GetOwnPanels() const { return ownPanels; }
    // Tabs without a compact flag read 0; every tab reads 1 in the view's past-day state.
    BOOL IsCompact(int tab) const;
    void ToggleCompact(int tab);

private:
    template <typename Panel, typename SetUp> Panel* Adopt(Panel* panel, SetUp setUp);
    void AdoptTrendPane(CCutBase* pane);
    CDrawRStockTitle* GetTitle();
    CDrawRStockForm* GetStockForm();
    CDrawRStockForm* GetBondForm();
    CDrawRStockForm* GetFundForm();
    CDrawRIndexForm* GetIndexForm();
    CDrawRStockBSTen* GetBookForm();
    CDrawRStockExtInfo* GetExtInfoForm();
    CDrawRHKTableQuote* GetHKQuote(BOOL stockRows);
    CDrawRHKTableOrder* GetHKOrder();
    CDrawRHKTableLine* GetHKRelated();
    // The statistics tables of tabs 40019 and 40022 and the value tables of 40020 and 40023.
    CDrawRTable* GetHKStatisticsTable(int tab);
    // The broker table of a broker tab (40014 to 40017), made on first use; null for other tabs.
    CDrawRHKTableBorker* GetBrokerTable(int tab);
    // The broker table of the current tab when it exists.
    CDrawRHKTableBorker* BrokerTabTable() const;
    CDrawRHKForm* GetHKForm();
    CDrawRForeignForm* GetForeignForm();
    // The futures form of the instrument's market: outer bourse, level groups, futures, the rest.
    CDrawRFuturesForm* GetFuturesForm();
    CDrawRFuturesValue* GetFuturesValue();
    CDrawRFuturesTotalTable* GetFuturesTotal();
    // The Hong Kong tables that exist, for a new instrument.
    std::vector<CDrawRTable*> HKTables() const;
    CDrawRStockTick* GetTickList();
    CDrawRStockTick* GetTickListAlt(int columnSet);
    CDrawRStockTick* GetFuturesTickList();
    CDrawRStockTick* GetForexTickList();
    CDrawSpread* GetSpreadPanel();
    CDrawDragon* GetDragonPanel();
    // The display panel of a tab of 40036 to 40038, one per tab.
    CRightDispBase* GetDisplayPanel(int tab);
    // The user-defined pane of tab 40008, 40051, 40056 or 40055 with its figure; null for other tabs.
    CCutRUserDefine* GetUserPane(int tab);
    // Tabs 40008 and 40051: the pane stands from the top of the panel; in a split view its figure
    // goes to the page frame and the title keeps a band of its own.
    void PlaceUserPane(int tab, const RECT& rect, RECT area);
    CCutBase* GetTrendPane();
    CCutBase* GetIndexTrendPane();
    StockUserInfo* FindIndexInstrument() const;
    BOOL IsSplitSubView() const;
    void SelectForm();
    void SelectStockForm(WORD market);
    void NotifyView(int id, int kind, void* rect);
    void HideOtherForms();
    void PlaceTitle(const RECT& rect);
    void ShowPanels(CUODrawObj* form, CUODrawObj* panel, int id, const RECT& area);
    void PlaceDetailTab(int id, const RECT& upper, RECT area, BOOL hideForm, CUODrawObj* panel);
    // The current form below the title, or from the top in the extended mode; the rest of the area
    // lies below it. The form's rectangle, empty without a form.
    RECT PlaceCurrentForm(const RECT& rect, CUOView* view, RECT* area, RECT* upper);
    // The current tab's panels in the area below the form, and the title's band above.
    void PlaceTab(const RECT& rect, CUOView* view, const RECT& upper, RECT area, const RECT& formRect);
    void PlaceFullTicksTab(CUOView* view, const RECT& upper, RECT area);
    void PlaceTicksTab(const RECT& upper, const RECT& area, bool splitState);
    // The minute chart's and the index trend's tabs.
    void PlaceTrendTab(const RECT& upper, RECT area, bool splitState);
    // Only a shown web window takes the area.
    void PlaceWebWindowTab(const RECT& rect, CUOView* view, RECT area);
    void PlaceFuturesTicksTab(CUOView* view, RECT area, bool splitState);
    void PlaceWindowTab(const RECT& upper, RECT area, bool splitState);
    // A table tab below the form; fixed tables keep their own height.
    void PlaceTable(int id, CDrawRTable* table, RECT area, BOOL fixed);
    BYTE* MakeTabAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                     std::vector<StockUserInfo*>* stocks, AskPacketList* packets, std::vector<int>* lengths);
    BYTE* MakeFormAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                      std::vector<StockUserInfo*>* stocks, AskPacketList* packets, std::vector<int>* lengths);
    BYTE* MakeDetailAsk(WORD type, StockUserInfo** stock, BYTE serial, int* outLength);
    BYTE* MakeTickAsk(StockUserInfo** stock, BYTE serial, int* outLength);
    void AppendFormExtras(StockUserInfo** stock, BYTE serial, std::vector<StockUserInfo*>* stocks,
                          AskPacketList* packets, std::vector<int>* lengths);
    CUODrawObj* TabTarget();

    CDrawRStockTitle* titlePanel = nullptr;
    CDrawRStockForm* stockForm = nullptr;
    CDrawRStockForm* bondForm = nullptr;
    CDrawRStockForm* fundForm = nullptr;
    CDrawRTable* currentForm = nullptr;
    CDrawRIndexForm* indexForm = nullptr;
    CDrawRStockBSTen* bookForm = nullptr;
    CDrawRStockExtInfo* extInfoForm = nullptr;
    CDrawRHKTableQuote* hkQuoteA = nullptr;
    CDrawRHKTableQuote* hkQuoteB = nullptr;
    CDrawRHKTableOrder* hkOrder = nullptr;
    CDrawRHKTableLine* hkLine = nullptr;
    CDrawRHKTableStatic* hkStaticA = nullptr;
    CDrawRHKTableStatic* hkStaticB = nullptr;
    CDrawRHKValue* hkValueA = nullptr;
    CDrawRHKValue* hkValueB = nullptr;
    // Buy side by number, sell side by number, buy side by name, sell side by name.
    CDrawRHKTableBorker* hkBrokers[4] = {};
    CDrawRHKForm* hkForm = nullptr;
    CDrawRForeignForm* foreignForm = nullptr;
    CDrawRFuturesForm* futuresFormA = nullptr;
    CDrawRFuturesForm* futuresFormB = nullptr;
    CDrawRFuturesForm* futuresFormC = nullptr;
    CDrawRFuturesForm* futuresFormD = nullptr;
    CDrawRFuturesValue* futuresValue = nullptr;
    CDrawRFuturesTotalTable* futuresTotal = nullptr;
    CDrawRStockTick* tickList = nullptr;
    CDrawRStockTick* tickListAlt = nullptr;
    CDrawRStockTick* futuresTickList = nullptr;
    CDrawRStockTick* forexTickList = nullptr;
    CDrawRTable* currentDetail = nullptr;
    CDrawSpread* spreadPanel = nullptr;
    CDrawDragon* dragonPanel = nullptr;
    std::map<int, CRightDispBase*> displayPanels;
    // The user-defined panes of kinds 1, 2, 4 and 8.
    CCutRUserDefine* userPanes[4] = {};
    CCutBase* trendPane = nullptr;
    CCutBase* indexTrendPane = nullptr;
    CWnd* webWindow = nullptr;
    WORD compactTabs = 0;
    int mode = -1;
    int tabId = -1;
    std::vector<CUODrawObj*> ownPanels;
    CCutBase* activePane = nullptr;
};
