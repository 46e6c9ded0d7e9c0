#pragma once
// What chart objects, panes and figures see of the page view that shows them: redraws, coordinate
// conversion, the page record and its period, the current pane and instrument, the instrument list
// and the panes the view created. The view base implements the window side of it.
#include "lmr/chart/framework/answer_receivers.h"
#include "lmr/chart/framework/key_manager.h"
#include "lmr/chart/framework/line_property_tags.h"
#include "lmr/chart/framework/uo_base.h"

#include "common/formula/stock_link_param.h"
#include "platform/base/clist.h"
#include "platform/base/geometry_classes.h"

#include <map>
#include <memory>
#include <vector>

class CBitmap;
class CDC;
class CMenu;
class CPrintInfo;
class CUOBaseMainFrame;
class CUODrawObj;
class CWnd;
struct MarketKindEntry;
struct PanelNotice;

// A pane created for a link record, with a copy of that record.
struct CreatedDrawObjInfo {
    CUODrawObj* cut = nullptr;
    StockLinkParam record{};
    StockUserInfo* stock = nullptr;
    // Non-zero: the entry deletes the pane with itself.
    int ownsCut = 0;

    CreatedDrawObjInfo() = default;
    CreatedDrawObjInfo(const CreatedDrawObjInfo&) = delete;
    CreatedDrawObjInfo& operator=(const CreatedDrawObjInfo&) = delete;
    ~CreatedDrawObjInfo();
    // The record, with the stock's code copied in unless the record names a Shanghai or Shenzhen index.
    StockLinkParam* Refresh();
};

using CreatedObjectRegistry = std::vector<std::unique_ptr<CreatedDrawObjInfo>>;
using UOObjectList = CList<CUOBase*, CUOBase*>;

// A technical-analysis pane's request to refresh the page's tab lists (command -3): its instrument
// in the fifth field.
struct TabListNotice {
    int fields[4] = {};
    const StockUserInfo* stock = nullptr;
};

class CUOView : public CKeyManager {
public:
    // The flag of the objects the page hands its answers to.
    static constexpr WORD kActiveObjectFlag = 1;
    // View types: what the view's current pane shows.
    enum ViewType {
        kViewTypeTable = 1,
        kViewTypeRanking = 2,
        kViewTypeTrend = 3,
        kViewTypeKLine = 4,
        kViewTypeIndexKLine = 5,
        kViewTypeIndexTrend = 6,
        kViewTypeIndexBreadth = 7,
        kViewTypeClassIndex = 8,
        kViewTypeLeadIndexTrend = 9,
        kViewTypeRightPanelShown = 10,
        kViewTypeStarField = 15,
        kViewTypeGann = 17,
    };
    // Words of the pane table. An own slot holds a pane this view created and deletes; the shared
    // slot after it holds the pane of the view whose layout was copied, never deleted here.
    enum CutWord {
        kCutKLine = 2,
        kCutKLineShared = 3,
        kCutTrend = 4,
        kCutTrendShared = 5,
        kCutIndexTrend = 6,
        kCutIndexTrendShared = 7,
        kCutBreadth = 8,
        kCutBreadthShared = 9,
        kCutClassIndexA = 10,
        kCutClassIndexAShared = 11,
        kCutClassIndexB = 12,
        kCutClassIndexBShared = 13,
        kCutShSzIndex = 14,
        kCutShSzIndexShared = 15,
        kCutRightPanel = 16,
        kCutBasicInfo = 17,
        kCutStarField = 18,
        kCutGann = 19,
        kCutWords = 20,
    };
    static constexpr DWORD kInitialState = 0x30;

    CUOView();
    ~CUOView() override;
    CUOView(const CUOView&) = delete;
    CUOView& operator=(const CUOView&) = delete;

    virtual void FreeCreatedObjects();
    virtual void ResetViewState();
    virtual void LogicalToDevicePoint(POINT* /*point*/) {}
    virtual void LogicalToDeviceRect(RECT* /*rect*/) {}
    virtual void DeviceToLogicalRect(RECT* /*rect*/) {}
    virtual void DeviceToLogicalPoint(POINT* /*point*/) {}
    virtual void AddToRedrawList(CUOBase* /*object*/, BOOL /*keep*/) {}
    virtual void CollectRedrawObjects(RECT /*rect*/, BOOL /*keep*/) {}
    virtual void RemoveFromRedrawList(CUOBase* /*object*/) {}
    virtual BOOL IsObjectSelected(CUOBase* /*object*/) { return FALSE; }
    virtual void SetPageRecord(const StockLinkParam* record);
    virtual StockLinkParam* GetPageRecord() { return &pageRecord; }
    virtual StockLinkParam* GetLinkRecord();
    // Stores the period with the display word and answers the old period option byte (flags & 0xFF00).
    virtual int SetPeriod(SHORT period);
    virtual int GetPeriod() { return pageRecord.flags & 0xFF; }
    // -1 stands for the view's own period.
    virtual int NextPeriod(int period);
    virtual int NextBasicPeriod(int period);
    virtual int PrevPeriod(int period);
    virtual int OpenToolDialog(int /*command*/, int /*argument*/) { return 0; }
    virtual void SetInfoOption(int /*value*/) {}
    virtual void GetDrawRect(RECT* /*out*/) {}
    // The marked strip of the view (the span a rubber band selected); a different one redraws the
    // whole view.
    void SetSelectionRect(const RECT& rect);
    CRect GetSelectionRect() const { return selectionRect; }
    virtual void RecalcLayout() {}
    virtual void SetScrollSizes(int /*cx*/, int /*cy*/, int /*mode*/) {}
    // Null stands for the whole view.
    virtual void RedrawObject(CUOBase* /*object*/) {}
    virtual void PrepareDC(CDC* /*dc*/, CPrintInfo* /*info*/) {}
    virtual void DrawOverlay(CDC* /*dc*/) {}
    virtual void AddObject(CUOBase* object);
    // The removed position (1-based), or 0 when the object was not in the list.
    virtual int RemoveObject(CUOBase* object);
    virtual void RemoveAllObjects();
    virtual UOObjectList* GetObjectList() { return &objectList; }
    // Which of the view's objects take an answer (shared so that an object outliving the view
    // finds it gone).
    const std::shared_ptr<AnswerReceivers>& GetAnswerReceivers() const { return answerReceivers; }
    virtual BOOL IsSubView() { return FALSE; }
    virtual BOOL HasSplitParent() { return FALSE; }
    // The view's parent is a unit of a split page, and that page's frame holds more than one view.
    virtual BOOL IsInSplitView() { return FALSE; }
    virtual BOOL IsMultiFrameSplit() { return FALSE; }
    // The view belongs to a container page (a page of several pages).
    virtual BOOL IsInContainerPage() { return FALSE; }
    virtual void* GetChildFrame() { return nullptr; }
    virtual HWND GetSafeHwnd() { return nullptr; }
    virtual CWnd* GetWnd() { return nullptr; }
    virtual std::vector<StockUserInfo*>* GetStockList();
    virtual int SetStockList(const StockLinkParam* record, const std::vector<StockUserInfo*>* list,
                             int index);
    virtual StockUserInfo* NextStock(const StockUserInfo* stock, BOOL forward);
    // Paints nothing on a printer; an empty rectangle stands for GetDrawRect.
    virtual void DrawBackground(CDC* dc, RECT rect);
    virtual void UpdateSideTable(int /*flag*/) {}
    virtual void RefreshCurrentCut() {}
    virtual BOOL IsInActiveFrame() { return FALSE; }
    virtual void SetCutOption(BOOL on);
    virtual void SyncCutCursor(int flag);
    virtual void RedrawCurrentCut(int /*word*/) {}
    // The state of a view split in two whose panes follow the one it links.
    static constexpr DWORD kSplitState = 2;
    virtual BOOL IsSpecialMode() { return TestLinkState(kSplitState) || TestPageState(0x1000000); }
    // A view inside a split view or a splitter, or in the special mode.
    virtual BOOL IsSplitSubView() { return HasSplitParent() || IsSpecialMode(); }
    // The pane this view links: in a split sub-view or in state 2 an answer to that pane's requests
    // is the own of the view's panes that follow the link. Linking tells the view's answer lookup.
    CUODrawObj* GetLinkedPane() const { return linkedPane; }
    void LinkPane(CUODrawObj* pane);
    BOOL ShowsLinkedAnswers() { return TestState(kSplitState) || IsSplitSubView(); }
    // The answer is to one of the object's own requests, or, while the view shows its link's
    // answers, to the linked pane's (for an object that follows the link).
    bool AnswersRequestOf(const CUOBase* object, const AnswerView& answer);
    // A view that builds its panes' requests itself, as one set for its instruments.
    virtual BOOL IsMultiStockView() { return FALSE; }
    // Whether the charts of a page of several charts follow one another (asked with 1): a page of
    // several instruments outside a floating board; its K-lines keep their shared indicators apart
    // from those of other pages. FALSE for pages of one chart.
    virtual BOOL IsSynchronised(int /*what*/) { return FALSE; }
    // Builds and sends the page's requests again.
    virtual void RefreshRequests() {}
    // An answer reports a trading day newer than its market's.
    virtual void OnNewTradingDay() {}
    virtual BOOL TestMultiOption(DWORD /*mask*/) { return FALSE; }
    virtual DWORD TestLinkState(DWORD mask) { return TestState(mask); }
    virtual DWORD TestPageState(DWORD mask) { return TestState(mask); }
    // Notices and commands of the panes, their buttons and the bottom panel to the page that hosts
    // them: a notice code (PaneNoticeCode) or a command id, with its record (a pane's bitmap button
    // for kNoticeBitmapButton, the pane for its interval statistics 28716). The base answers 0.
    enum PaneNoticeCode : int {
        kNoticeTabList = -3,
        kNoticeBitmapButton = -2,
        kNoticeReserved = -1,
        kNoticePaneClick = 17,
        kNoticePageOpened = 18,
        kNoticePaneLaidOut = 20,
    };
    virtual int OnViewCommand(int /*code*/, void* /*record*/) { return 0; }
    // A message of a pane to its page (30010 with a TextPair: show its tip at its point); 0 when not
    // taken.
    virtual int OnPaneMessage(int /*type*/, void* /*record*/) { return 0; }
    virtual BOOL CopyLayoutFrom(CUOView* other);
    virtual int OnCutCreated(CUODrawObj* /*cut*/, StockUserInfo* /*stock*/, int /*word*/) {
        return IsDisplayMode(1);
    }
    virtual CreatedDrawObjInfo* FindCreatedObject(CreatedObjectRegistry* registry, const CUODrawObj* cut,
                                                  const StockLinkParam* record);
    // Direction 0 the entry after the pane's, 1 the one before, 2 the pane's own; the pane's entry
    // leaves the registry (the caller owns it through out) only when the step exists.
    virtual CreatedDrawObjInfo* TakeCreatedObject(CreatedObjectRegistry* registry, const CUODrawObj* cut,
                                                  std::unique_ptr<CreatedDrawObjInfo>* out, int direction);
    virtual int DeleteCurrentCreatedObject(int word);
    virtual int GetViewType(const StockLinkParam* record);
    virtual void SetViewType(int type) { viewType = type; }
    virtual BOOL IsViewType(int type) { return GetViewType(nullptr) == type; }
    virtual void SetDisplayMode(int mode) { displayMode = mode; }
    virtual BOOL IsDisplayMode(int mode) { return displayMode == mode; }
    virtual void OnLinkRecord(const StockLinkParam* /*record*/) {}
    virtual void OnPageChanged() {}
    virtual int ResetPanes(int flag);
    virtual int ClearSideWindow(int /*flag*/) { return 0; }
    virtual StockUserInfo* GetCurrentStock(int word);
    virtual void SetCurrentStock(const StockUserInfo* stock);
    virtual StockUserInfo* GetStock() { return GetCurrentStock(0); }
    virtual int CollectStocks(std::vector<StockUserInfo*>* stocks, int word);
    virtual StockUserInfo* GetSideWindowStock() { return nullptr; }
    virtual const CodeInfo* GetForeignCodeRecord() { return nullptr; }
    virtual CUODrawObj* GetRightPanelPane() { return cutTable[kCutRightPanel]; }
    virtual CUODrawObj* GetCurrentCut() { return currentCut; }
    virtual CUODrawObj* GetMainCut(int type);
    virtual void DrawCurrentCut(RECT /*rect*/, int /*word*/) {}
    virtual void OnLayoutChanged() {}
    virtual BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                          std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                          std::vector<int>* lengths);
    virtual int MakeSubViewAsks(StockUserInfo**, BYTE, int*, int, std::vector<StockUserInfo*>*,
                                AskPacketList*, std::vector<int>*) {
        return 0;
    }
    virtual int CollectReqCodes(std::vector<ReqCodeParam>* codes);
    virtual int CollectPushCodes(std::vector<PushCodeRecord>* codes);
    virtual int CollectCodes(std::vector<PushCodeRecord>* codes);
    virtual BOOL HasSideWindow() { return FALSE; }
    virtual void SetSubType(int type) { subType = type; }
    virtual int GetSubType() { return subType; }
    virtual BOOL IsSubTypeOne() { return GetSubType() == 1; }
    virtual BOOL IsSubTypeTwo() { return GetSubType() == 2; }
    virtual BOOL IsSubTypeZero() { return GetSubType() == 0; }
    virtual BOOL IsPaneLinkType(const StockLinkParam* record) {
        return record != nullptr && (record->type == 36 || record->type == 105);
    }
    virtual BOOL IsMainCut(const CUODrawObj* cut);
    virtual BOOL IsCurrentCut(const CUODrawObj* a, const CUODrawObj* b, const CUODrawObj* c);
    virtual CUOView* GetOwnerView() { return nullptr; }
    virtual DWORD TestState(DWORD mask) { return state & mask; }
    virtual void AddState(DWORD mask, BOOL redraw);
    virtual void RemoveState(DWORD mask, BOOL redraw);
    virtual DWORD TestCutStyle(DWORD mask);
    virtual void AddCutStyle(DWORD mask, BOOL currentOnly);
    virtual void RemoveCutStyle(DWORD mask, BOOL currentOnly);
    virtual void OnAfterOpen(int /*flag*/) {}
    // The drawing-line commands of the current pane.
    virtual BOOL EditSelectedLine() { return ChartCommand(0, 0); }
    virtual BOOL CopySelectedLine() { return ChartCommand(1, 0); }
    virtual BOOL DeleteSelectedLine() { return ChartCommand(2, 0); }
    virtual BOOL DeleteAllLines() { return ChartCommand(3, -1); }
    virtual BOOL DeletePeriodLines() { return ChartCommand(8, -1); }
    virtual BOOL ManageLines() { return ChartCommand(4, 1); }
    virtual BOOL ConfirmLineTool() { return ChartCommand(5, 1); }
    virtual int EditLineProperties() { return 0; }
    virtual int EditAllLineProperties() { return 0; }
    // The property sheet of a drawing line over its tags; the sheet's modal result.
    virtual int EditLineProperties(const LinePropertyTags& /*tags*/) { return kLineSheetCancelled; }
    // The same with the two open-end choices of a straight line preset from a and b.
    virtual int EditLevelLineProperties(int* /*a*/, int* /*b*/, const LinePropertyTags& /*tags*/) {
        return kLineSheetCancelled;
    }
    // The drawing state of the line tools (0 idle, a tool id while armed, 1 while a line is placed,
    // ...) and the line drag mode (2 normal, 3 the whole line moves).
    virtual int GetDrawState() { return drawState; }
    virtual void SetDrawState(int value) { drawState = value; }
    virtual int GetLineDragMode() { return lineDragMode; }
    virtual void SetLineDragMode(int value) { lineDragMode = value; }
    virtual void SerializeViewState(CArchive& ar);
    // A stored page with pane data needs a current pane to read it: without one the load fails
    // with the archive's error instead of reading on at the wrong place.
    virtual void SerializeCutState(CArchive& ar);
    virtual void GetCutStateRecord(void* out, void* data);
    virtual void SerializeViewExtra(CArchive& /*ar*/) {}
    virtual CString& GetViewTitle(CString& out) {
        out.Empty();
        return out;
    }
    virtual void SetViewRect(RECT rect);
    virtual void RepaintView() {}
    virtual int RefreshAllObjects(const StockUserInfo* stock);
    virtual int CheckPageReady() { return 1; }
    // Hooks of the page views; a view that does not override one does nothing with it.
    virtual void OnRightPanelEvent(int /*a*/, int /*b*/, int /*c*/, int /*d*/) {}
    // Shows the menu at the screen point (the cursor's, unless the view itself asks) and sends the
    // chosen command to the frame; 1 when a menu was given.
    virtual int ShowContextMenu(CUOView* /*sender*/, int /*x*/, int /*y*/, CMenu* /*menu*/, CWnd* /*frame*/,
                                int, int) {
        return 0;
    }
    // The tab whose item is the view shows the text; 1 when such a tab was found. Views that keep
    // tabs of views answer; the others have none.
    virtual int SetTabTitle(const char* /*text*/, CUOView* /*view*/) { return 0; }
    virtual void* GetPageInfo() { return nullptr; }
    virtual void OnBeforeGotoStock(const StockLinkParam* /*record*/, int, int, int) {}
    // Opens the page of a link record: finds its instrument (withStock), corrects the page type for
    // index instruments, resets the panes, keeps the record and opens the pane of the page type.
    // Always 0; an instrument that is not found changes nothing.
    virtual int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                          int asTrend);
    // The view's K-line pane (its own, else the shared one, else a new one) made current for the
    // instrument; 0 when no K-line pane can be made.
    virtual int OpenTechAnalysis(StockUserInfo* stock, int flag);
    // The other panes of the page types, each made once in its word of the pane table (the breadth
    // pane anew each time) and made current; 1 on success.
    virtual int OpenTrend(StockUserInfo* stock);
    virtual int OpenIndexTrend(StockUserInfo* stock);
    virtual int OpenIndexBreadth(StockUserInfo* stock);
    virtual int OpenClassIndex(CutWord slot, StockUserInfo* stock);
    virtual int OpenShSzIndex(StockUserInfo* stock);
    virtual int OpenRightPanel(StockUserInfo* stock, int type);
    virtual int OpenBasicInfo(StockUserInfo* stock);
    // The Gann pane, made once: it takes the page record again and shows the tool it names.
    virtual int OpenGann(StockUserInfo* stock);
    // The star-field pane, made once: it shows the category of the page record (a market unless the
    // record names another).
    virtual int OpenStarField(StockUserInfo* stock);
    // The page record shows the index page of that type, with its index's code when known.
    virtual void SetIndexPage(int type);
    // Back to the pane opened before the current one; 1 when something was done.
    virtual int GoBack();
    // Appends the information-path index request of the holder's instrument for the page type
    // (K-line, intraday, F10 and report pages have keys of their own); nothing without an instrument
    // or when the settings name no path for it.
    virtual void MakeInfoAsk(StockUserInfo** holder, int kind, int spare, int pageType,
                             AskPacketList* packets, std::vector<int>* lengths);
    // The requester id of the view's own requests, drawn once.
    DWORD GetAskToken();
    virtual int MatchLinkedViewType(int /*word*/) { return 0; }
    virtual BOOL HasSubViews() { return FALSE; }
    virtual BOOL IsReportPage() { return FALSE; }
    virtual BOOL IsSortReportPage() { return FALSE; }
    virtual BOOL IsBlockSortReportPage() { return FALSE; }
    virtual CUOBase* FindCommandObject(int /*command*/) { return nullptr; }
    // A chart notice of that kind passed to the view's objects.
    virtual void BroadcastChartNotice(int /*kind*/, void* /*record*/) {}
    // The cursor notice of a chart pane, passed on to the views linked with this one.
    virtual void BroadcastCursor(int /*flag*/, void* /*event*/) {}
    virtual int OnLinkedCommand(int /*a*/, int /*b*/) { return 0; }
    virtual void SetRefreshTimer(int /*kind*/) {}
    virtual CUOView* GetLinkedView() { return nullptr; }
    // The view linked with this one, whose panes follow it; null without one.
    virtual CUOView* GetLinkedTarget() { return nullptr; }
    virtual BOOL IsLinkedToFrame() { return FALSE; }
    virtual void* GetWizardData() { return nullptr; }
    // Reads a named indicator combination into the array; answers its count.
    virtual int LoadIndicatorSet(const char* /*name*/, void* /*array*/, const char* /*section*/,
                                 const char* /*file*/) {
        return 0;
    }
    virtual int OpenReportTable(StockUserInfo* /*stock*/) { return 0; }
    virtual int OpenRankingTable(StockUserInfo* /*stock*/) { return 0; }
    virtual int OpenDetailTable(StockUserInfo* /*stock*/) { return 0; }
    virtual int OpenAnalysisTable(StockUserInfo* /*stock*/) { return 0; }
    virtual int OpenBlockTable(StockUserInfo* /*stock*/) { return 0; }
    virtual int OpenSpecialView(StockUserInfo* /*stock*/) { return 0; }
    virtual int ShowTechFigureFrame(int /*word*/) { return 0; }
    virtual int OpenLinkedView(int, int, int) { return 0; }
    virtual int OpenTechFrameRecord(const StockLinkParam* /*record*/) { return 0; }
    virtual int OpenSortReport(const StockLinkParam* /*record*/) { return 0; }
    virtual int PrepareRightPanel() { return 0; }
    virtual int OpenRecordInTechFrame(const StockLinkParam* /*record*/) { return 0; }
    virtual CUOBase* FindFinanceObject(const StockLinkParam* /*record*/) { return nullptr; }
    virtual CUOBase* GetSharedObject(int /*word*/) { return nullptr; }
    virtual int SetRightOption(int /*word*/) { return 0; }
    virtual BOOL IsNotDisplayMode2() { return FALSE; }
    virtual int UpdateLeftTab() { return 0; }
    virtual int OnLinkedCodeChanged(const CodeInfo* /*code*/, int /*word*/) { return 0; }
    virtual int AttachLinkedWindow(DWORD /*flags*/, HWND /*window*/) { return 0; }
    virtual BOOL IsChildView() { return FALSE; }
    virtual BOOL IsMultiChart() { return FALSE; }
    // 1 unless a side view of the page has an empty rectangle (a page without side views shows them).
    virtual BOOL SideViewsShown() { return TRUE; }
    // The season-aware timetable of a market: the page reads it when an instrument is shown and
    // answers the kind entry of a date (null here: the descriptor's entry holds).
    virtual void LoadWinterSummer(WORD /*market*/) {}
    virtual MarketKindEntry* GetSeasonKindEntry(WORD /*market*/, LONG /*packedDate*/) { return nullptr; }
    virtual void RestartRefreshTimer() {}
    virtual void SetCurrentMarket(WORD /*market*/) {}
    // The view's pane shows a new instrument (nothing here; pages name it in the frame's caption).
    virtual void OnCurrentStockChanged(const StockUserInfo* /*stock*/) {}
    virtual void ResetExternalState() {}
    virtual int GetQuoteKind() { return 0; }
    virtual int SetMultiChartOption(int /*word*/) { return 0; }
    // The price the tick list of a past day compares with; 0x7FFFFFFF: none.
    virtual void SetTickReferencePrice(LONG price) { tickReferencePrice = price; }
    LONG GetTickReferencePrice() const { return tickReferencePrice; }
    // The page's main pane carries the mark of its update timer: tables flash their newest row.
    virtual BOOL IsUpdateMarkOn() { return FALSE; }
    // Starts the page's update timer, which sets that mark for a while.
    virtual void StartUpdateTimer(int /*flag*/) {}
    // A notice of the right-hand panels: a tab id (or another notice id) with its record, or null
    // to hide that tab's window. Answers the created window for 40007 kind 2 and the request packet
    // for the view's own request tabs; null otherwise.
    virtual void* OnPanelNotice(int /*id*/, PanelNotice* /*notice*/) { return nullptr; }
    // The rectangle of the right-hand panel's tab area.
    virtual void PanelRectChanged(int /*flag*/, const RECT& /*rect*/) {}
    // A right-hand panel view shows (TRUE) or hides its tab bar.
    virtual void ShowRightTabBar(BOOL /*show*/) {}
    // The Gann settings dialog of the kind (112 the square's, 113 the hexagon's) over its record;
    // 1 when the user confirms. The base opens none.
    virtual int EditGannSettings(int /*kind*/, void* /*record*/) { return 0; }
    // The view's child window of that id, made on demand by the views that keep one; null here.
    virtual CWnd* GetChildWindow(int /*id*/, void* /*record*/) { return nullptr; }
    // The page's main view and that view's main pane; null in the base.
    virtual CUOView* GetMainView() { return nullptr; }
    virtual CUODrawObj* GetMainPane() { return nullptr; }

    void SetMainFrame(CUOBaseMainFrame* frame) { mainFrame = frame; }
    CUOBaseMainFrame* GetMainFrame() const { return mainFrame; }
    void FreeStockList();
    CBitmap* GetMemPicture() { return picture.get(); }
    CRect* GetPictureRect() { return &pictureRect; }
    // Copies that area of the off-screen picture onto the view's window.
    void RepaintFromPicture(RECT rect);
    BOOL IsLastMouseMessage(UINT message) const { return lastMouseMessage == message; }
    void SetRightPanelEnabled(BOOL on);
    void SetKeyRect(DWORD key, int left, int top, int right, int bottom);
    void RemoveKeyRect(DWORD key);
    void FreeKeyRects();
    const CRect* FindKeyRect(DWORD key) const;
    void SetCut(int word, CUODrawObj* cut) { cutTable[word] = cut; }
    CUODrawObj* GetCut(int word) const { return cutTable[word]; }
    void SetCurrentCut(CUODrawObj* cut) { currentCut = cut; }
    CreatedObjectRegistry* GetCreatedObjects() { return &createdObjects; }
    int GetStockIndex() const { return stockIndex; }
    HGLOBAL GetPageBlock() const { return pageBlock; }
    void SetPageBlock(HGLOBAL block) { pageBlock = block; }

protected:
    BOOL ChartCommand(int command, int argument);
    // The pane of the record's page type made current, with its view type; FALSE for a page type
    // whose pane this view cannot make.
    BOOL OpenPaneOfType(const StockLinkParam& record, StockUserInfo* stock);
    void AttachPane(CUODrawObj* pane);
    // The pane becomes the view's current pane and one of the objects its answers reach.
    int MakePaneCurrent(CUODrawObj* pane);
    // The pane, attached and given the instrument, becomes current.
    int ShowPaneWith(CUODrawObj* pane, StockUserInfo* stock);
    // A pane just made, kept in its slot and attached, becomes current.
    int KeepNewPane(CutWord slot, CUODrawObj* pane);
    CUODrawObj* OwnOrSharedCut(CutWord own) const;

    StockLinkParam pageRecord{};
    UOObjectList objectList{10};
    std::shared_ptr<AnswerReceivers> answerReceivers = std::make_shared<AnswerReceivers>();
    CUODrawObj* linkedPane = nullptr;
    UOObjectList redrawList{10};
    CUOView* selfView = nullptr;
    UINT lastMouseMessage = 0;
    std::unique_ptr<std::vector<StockUserInfo*>> stockList;
    SHORT stockIndex = -1;
    // Word 0 (a global memory block the page places there, freed with the panes) and word 1.
    HGLOBAL pageBlock = nullptr;
    HGLOBAL sharedPageBlock = nullptr;
    CUODrawObj* cutTable[kCutWords] = {};
    // Word 20: the rectangles of keyed items (news markers), made on the first insertion.
    std::unique_ptr<std::map<DWORD, CRect>> keyRects;
    CreatedObjectRegistry createdObjects;
    CreatedObjectRegistry* linkedRegistry = nullptr;
    int subType = 0;
    int viewType = 0;
    int displayMode = 1;
    CUODrawObj* currentCut = nullptr;
    int drawState = 0;
    int lineDragMode = 2;
    StockLinkParam lastGotoRecord{};
    BYTE cutOptionFlag = 0;
    DWORD state = kInitialState;
    CRect viewRect;
    CRect selectionRect;
    BYTE rightPanelEnabled = 1;
    std::unique_ptr<CBitmap> overlayBitmap;
    CRect overlayRect;
    CUOBaseMainFrame* mainFrame = nullptr;
    std::unique_ptr<CBitmap> picture;
    CRect pictureRect;
    int redrawMode = 2;
    LONG tickReferencePrice = 0x7FFFFFFF;
    DWORD askToken = 0;

private:
    // The current pane alone, or every object of the view.
    template <typename Apply> void ForEachStyledCut(BOOL currentOnly, Apply apply);
    CreatedDrawObjInfo* TakeFrom(CreatedObjectRegistry* registry, const CUODrawObj* cut,
                                 std::unique_ptr<CreatedDrawObjInfo>* out, int direction);
};

// Equal market words and equal 6-character codes without regard to case; false for a null code.
BOOL IsSameCode(const CodeInfo* a, const CodeInfo* b);
COLORREF GetChartBackColor();
BOOL IsShSzIndex(WORD market);
inline LONG GetLinkFlags(const StockLinkParam* record) {
    return record->flags;
}
// The view's main frame, else the registered one.
CUOBaseMainFrame* GetCurrentMainFrame(CUOView* view);
// Sends a command to the window of that frame, when it has one.
void SendFrameCommand(CUOView* view, UINT command);
