#pragma once
// The watch list in the left column of the comprehensive page: the user's self-select groups
// ("自选" of ReportTab.ini, each a block) as labels of a header band, the group shown as a tree of
// two-line quote rows. A selected instrument goes to the page's chart and right panel; answers and
// pushes keep the rows' quotes live, a moved price flashes its row for a second, and a chosen sort
// order is kept as prices move. The context menus manage the groups and their instruments.
#include "common/stock/stock_user_info.h"
#include "lmr/grid/tree_quote_control.h"
#include "lmr/services/service_slot.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <functional>
#include <memory>
#include <vector>

class CMenu;

// One shown instrument: the item data of its tree item.
struct stTreeQuotedata {
    static constexpr int kQuoteAreaSize = 124;
    // The record's body starts 8 bytes into the quote area; its latest price 12 bytes into the body.
    static constexpr int kBodyOffset = 8;
    static constexpr int kLatestPriceOffset = kBodyOffset + 12;
    // The two prices a row's change may be measured against before the previous close.
    static constexpr int kFirstReferenceOffset = kBodyOffset + 40;
    static constexpr int kSecondReferenceOffset = kBodyOffset + 92;

    StockUserInfo stock;
    BYTE quote[kQuoteAreaSize] = {};
    SHORT decimals = 0;
    int priceUnit = 0;
    int timerId = 0;
    // 0 none, 1 the price fell, 2 it rose.
    int flash = 0;

    LONG LatestPrice() const;
    LONG FirstReference() const;
    LONG SecondReference() const;
};

// One group label of the header band (view coordinates).
struct stTreeParentName {
    CString name;
    RECT rect{0, 0, 0, 0};
    // 0 normal, 1 under the mouse, 2 the group shown.
    int state = 0;
};

// What the display needs of windows above it. The program installs the raising of the main window,
// the new-block name dialog and the mini quote window's two hand-overs.
struct TreeDisplayHooks {
    // The new-block dialog; false when cancelled.
    ServiceSlot<bool(CWnd* parent, CString* name)> askNewBlockName{"TreeDisplayHooks.askNewBlockName"};
    // The mini quote window's hosted-view refresh; left empty while there is no such window.
    ServiceSlot<void(int a, int b)> refreshMiniWindow{"TreeDisplayHooks.refreshMiniWindow"};
    // Tells that the self-select groups changed, for their synchronisation with the account
    // service, which the program does not do: only tests listen.
    ServiceSlot<void()> selfSelectChanged{"TreeDisplayHooks.selfSelectChanged", SlotUse::TestSeam};
    // Shows a record in the mini quote window's quote area; false while there is no such window.
    ServiceSlot<bool(const stTreeQuotedata& record)> showInMiniWindow{"TreeDisplayHooks.showInMiniWindow"};
    // Brings the main window up (restored when minimised, else shown without activation) before a
    // page frame opens an instrument for the mini window.
    ServiceSlot<void()> raiseMainWindow{"TreeDisplayHooks.raiseMainWindow"};
};
TreeDisplayHooks& GetTreeDisplayHooks();

class CGridTableTreeDisplay : public CViewCutPage {
    DECLARE_DYNCREATE(CGridTableTreeDisplay)
public:
    static constexpr UINT kTreeId = 1;
    static constexpr int kFirstFlashTimer = 10000;
    static constexpr UINT kFlashMillis = 1000;
    static constexpr UINT kResortMillis = 3000;
    // Pseudo-clicks of the keys.
    static constexpr UINT kNextInstrument = 111;
    static constexpr UINT kPreviousInstrument = 222;
    // Commands of the menus.
    static constexpr UINT kRenameGroup = 27375;
    static constexpr UINT kInstrumentMenu = 24602;
    static constexpr UINT kGroupMenu = 24603;
    static constexpr int kMaxGroupNameBytes = 32;
    static constexpr char kItemText[] = "数据保存";
    static constexpr char kSection[] = "自选";

    CGridTableTreeDisplay();
    ~CGridTableTreeDisplay() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
    virtual void OnTreeClick(UINT flags, int x, int y);
    virtual void OnTreeDoubleClick(UINT flags, int x, int y);
    virtual void OnTreeKey(UINT key, UINT repeat, UINT flags);
    virtual void ShowTreeMenu(UINT flags, int x, int y);
    virtual int RelayAcceptData(void* object, void* event);
    int OnAcceptData(WPARAM wParam, void* record) override;
    virtual void ShowPageContextMenu(UINT flags, int x, int y);
    virtual int RedrawTree();
    std::vector<StockUserInfo*>* GetStockList() override;
    StockUserInfo* GetCurrentStock(int word) override;
    virtual void LayoutView(const RECT& rect);
    void SendRequests() override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;

    // The view's own mouse and keys reach the tree operations.
    void OnViewLButtonDown(UINT flags, int x, int y) override { OnTreeClick(flags, x, y); }
    void OnViewLButtonDblClk(UINT flags, int x, int y) override { OnTreeDoubleClick(flags, x, y); }
    void OnViewRButtonUp(UINT flags, int x, int y) override { ShowTreeMenu(flags, x, y); }
    void OnViewMouseMove(UINT flags, int x, int y) override { OnHeaderHover(flags, x, y); }
    int OnViewKey(UINT key, UINT repeat, UINT flags) override;

    virtual void BuildTree(const CString& section);
    // The comprehensive page builds its watch list as soon as it made it.
    void BuildWatchTree(const CString& section) override { BuildTree(section); }
    virtual void RefreshTree(const CString& section);
    // The page message after a block change: the tree is built again and the mini window follows.
    BOOL RebuildWatchTree(const CString& section) override;
    virtual void OnTreeCommand(UINT command);
    // A menu choice of the list routed through the page: a sort by price or change flips its
    // direction first.
    BOOL RunListCommand(UINT id) override;
    // Appends the instruments of the group's children in tree order (null: the selection's group).
    virtual void CollectChildCodes(std::vector<StockUserInfo*>* list, HTREEITEM group);
    virtual void SaveGroupOrder();
    virtual void OnEndRenameGroup();
    virtual void NotifyMiniWindow(int a, int b);
    virtual void ShowSidePanels(BOOL show);
    // The tree calls these after the user moved rows or groups, or opened or closed a group.
    virtual void SaveSelection(BOOL withInstrument);
    virtual void SaveGroupBlock(HTREEITEM group);
    virtual void SyncFromMainView();
    CString GetMenuTarget() const { return m_menuTarget; }
    CString GetGroupName() const { return m_shownGroup; }

    // The sort directions the page flips before routing each user choice of a sort.
    static BOOL& PriceDescending();
    static BOOL& ChangeDescending();

    CTreeQuoteControl* GetTree() { return m_tree.get(); }
    // The page's watch list when it is a tree display whose tree window is there; else null.
    static CGridTableTreeDisplay* OfPage(CViewCutPage* page);
    const std::vector<stTreeQuotedata*>& GetQuoteRecords() const { return m_records; }
    const std::vector<stTreeParentName*>& GetGroupLabels() const { return m_labels; }
    int GetSortMode() const { return m_sortMode; }
    int GetHeaderHeight() const;
    BOOL IsHeaderExpanded() const { return m_headerExpanded; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

protected:
    virtual void OnHeaderHover(UINT flags, int x, int y);
    // True when the click was the header's (the toggle or another group's label).
    virtual bool OnHeaderClick(int x, int y);
    virtual void LayoutGroupHeaders();
    virtual void DrawHeader(CDC* dc, BOOL full);
    virtual void ClearTree();
    virtual void RestoreSelection();
    virtual void OnStockSelected();
    virtual void LinkStockToMainView();
    virtual void DeleteGroupItem(HTREEITEM group);
    virtual bool ValidateBlockName(const CString& name);
    void StartFlash(int id, stTreeQuotedata* record, int state);
    // A new record of the instrument, its timer id the next one.
    stTreeQuotedata* NewRecord(const StockUserInfo* stock);
    void AppendInstrumentItem(HTREEITEM group, stTreeQuotedata* record, HTREEITEM after);
    // A collapsed root for the block with a record per instrument; the last instrument, or null.
    StockUserInfo* InsertGroupWithInstruments(const CString& group);
    // A block under the name the user gives, listed in the own selection; false when refused.
    bool CreateGroupFromUser(CString* name);
    // The current instrument becomes the given one when there is none yet.
    void TakeCurrentIfNone(const StockUserInfo* stock);
    void DeleteRecord(stTreeQuotedata* record);
    void RemoveFromStockList(const StockUserInfo* stock);
    HTREEITEM FindGroupItem(const CString& name);
    bool IsInstrumentItem(HTREEITEM item);
    stTreeQuotedata* RecordOf(HTREEITEM item);
    void TakeInstrument(const stTreeQuotedata* record);
    // The instrument item a click or a step (kNextInstrument, kPreviousInstrument) picks: the
    // selected item, whose group becomes the shown group, or the sibling a step reaches, which gets
    // selected. Null when nothing is selected, a step runs off the group, or a group is selected
    // (it becomes the shown group).
    HTREEITEM PickInstrumentItem(UINT flags);
    // The child's instrument becomes the current one, the child is selected and the main view follows.
    void TakeTreeItem(HTREEITEM child);
    // Visits, in tree order, the roots named (without case) as the remembered group, each becoming
    // the shown group, and their children whose instrument is named as the remembered instrument,
    // until visit returns true; whether it did.
    bool VisitRememberedInstruments(const std::function<bool(HTREEITEM)>& visit);
    // The requests of the linked main view's pane and of the right view, in front of packets.
    void AddMainViewRequests(BYTE serial, AskPacketList* packets, std::vector<int>* lengths,
                             std::vector<StockUserInfo*>* stocks);
    // Those requests, with the tree's own behind them when asked, sent in one batch under the serial.
    void SendMainViewRequests(BYTE serial, bool withTreeRequests);
    void SortChildren(int mode);
    void KeepScrollWhile(const std::function<void()>& change);
    void ApplyAnswer(const BYTE* packet, int length);
    void ApplyPush(const BYTE* packet, int length);
    // After a quote was applied to the records (each entry of an answer, each push).
    virtual void AfterQuoteApplied() {}
    // The tree control of the display, from the program's factory.
    virtual std::unique_ptr<CTreeQuoteControl> CreateTreeControl();
    bool IsMiniMode() const {
        return m_tree != nullptr && m_tree->GetModeWord() == CTreeQuoteControl::kMiniMode;
    }
    // The menu opens where the pointer is: the tree forwards its releases without a point of the
    // view's own (the display of every group) or in screen coordinates.
    void PopupMenu(UINT menuId, const std::vector<UINT>& removed);

    int m_timerCounter = kFirstFlashTimer;
    CString m_title;
    CString m_section;
    CString m_shownGroup;
    int m_sortMode = 0;
    BOOL m_resortPending = FALSE;
    std::vector<StockUserInfo*> m_stocks;
    std::unique_ptr<CTreeQuoteControl> m_tree;
    std::unique_ptr<StockUserInfo> m_current;
    std::vector<stTreeQuotedata*> m_records;
    std::vector<stTreeParentName*> m_labels;
    RECT m_toggleRect{0, 0, 0, 0};
    BOOL m_headerExpanded = FALSE;
    CString m_menuTarget;
    BOOL m_menuOnEmpty = FALSE;
};

// An instrument row under the group after the given item: the row marker as its text, two item
// heights tall, the record as its data.
HTREEITEM InsertInstrumentRow(CTreeCtrl& tree, HTREEITEM group, HTREEITEM after, LPARAM record);

// Adds every user block but "悬浮看盘板块" to "自选" of ReportTab.ini when one is missing there,
// rewriting the section with the user blocks alone; true when it wrote.
bool EnsureSelfSelectTabEntries();
