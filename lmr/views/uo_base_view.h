#pragma once
// The base of every chart and page view: a scroll view that is also the chart objects' view. It
// paints through one back buffer, converts between device and logical units (a pixel on screen, a
// hundredth of an inch on paper), lays out its own bars, keeps the selection and runs the mouse
// model (hover selection, rubber band, moving objects, dragging handles) and the key routing to the
// objects and the page frame's keyboard wizard.
#include "lmr/chart/framework/uo_view.h"

#include "platform/base/coll_types.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/scroll_view.h"

#include <memory>
#include <vector>

class CDialogSplit;
class CPrintPreviewState;
class CZovPrintWnd;
struct CRuntimeClass;
class CDrawTechKLine;
class CPageFrameBase;
class CUOSplitViewBase;
class CUODrawObj;
class CViewCutPage;

// The tab bar as the view lays it out: its item count decides whether it is shown.
class CViewTabBar : public CWnd {
public:
    virtual int GetItemCount() const { return 0; }
    virtual BOOL HasExtraItems() const { return FALSE; }
    virtual int GetBarHeight() const { return 20; }
    // The right quote panel's bar: the panel it serves and the market it offers first. A plain
    // tab bar ignores both.
    virtual void AttachRightView(CViewCutPage* /*view*/, int /*flag*/) {}
    virtual void SelectMarket(int /*a*/, int /*b*/, WORD /*market*/) {}
};

// The page layout every view prints with (the print preview window keeps it): margins in page
// units and a title that, when set, heads the page instead of the window's.
struct PrintLayout {
    int leftMargin = 0;
    int topMargin = 0;
    CString title;
};
PrintLayout& GetPrintLayout();

// The page a view prints on: its drawing area widened by eight average character widths of the
// print font, as tall as the printer's proportions make that width; the reserve is the height left
// beside the picture and six text lines.
struct PrintGeometry {
    int charWidth = 0;
    int charHeight = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int reserve = 0;
    SIZE resolution{0, 0};
};

class CUOBaseView : public CScrollView, public CUOView {
    DECLARE_DYNAMIC(CUOBaseView)
public:
    // Drag modes of a left-button press.
    enum DragMode { kDragNone = 0, kDragBand = 1, kDragMove = 2, kDragHandle = 3 };
    // Hover states.
    enum Hover { kHoverHandle = 0, kHoverBody = 1, kHoverNone = 2, kHoverCopy = 3 };
    static constexpr int kBodyHit = -32000;
    static constexpr int kEraserTool = 30180;
    // View state bits the base reads.
    static constexpr DWORD kStateInSplitPage = 2;
    static constexpr DWORD kStateTabAtTop = 8;
    static constexpr DWORD kStateShowTabBar = 16;
    static constexpr DWORD kStateExtraBarAtTop = 32;
    static constexpr DWORD kStateShowSideTab = 128;
    static constexpr DWORD kStateContentLower = 256;
    static constexpr DWORD kStateBodyToggle = 0x100000;
    static constexpr DWORD kStateHandleDrag = 0x200000;
    static constexpr DWORD kStateSplitFrame = 0x1000000;
    static constexpr DWORD kStateIgnoreMoves = 0x10000000;
    // Current pane style bits.
    static constexpr DWORD kCutPanMode = 0x8000;

    CUOBaseView();
    ~CUOBaseView() override;

    // Window side.
    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView*, LPARAM, CObject*) override {}
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The menu messages go through the program's menu look.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The head of the view's page-file block: view type, sub-type and page record.
    void Serialize(CArchive& ar) override { SerializeViewState(ar); }

    // The view interface.
    void FreeCreatedObjects() override;
    void LogicalToDevicePoint(POINT* point) override;
    void LogicalToDeviceRect(RECT* rect) override;
    void DeviceToLogicalRect(RECT* rect) override;
    void DeviceToLogicalPoint(POINT* point) override;
    BOOL IsObjectSelected(CUOBase* object) override { return IsSelected(object); }
    void GetDrawRect(RECT* out) override;
    void RecalcLayout() override { SendRequests(); }
    void SetScrollSizes(int cx, int cy, int mode) override;
    void RedrawObject(CUOBase* object) override;
    // An object the view no longer shows is no longer selected either: it may be deleted next.
    int RemoveObject(CUOBase* object) override;
    void RemoveAllObjects() override;
    void PrepareDC(CDC* dc, CPrintInfo* info) override { OnPrepareDC(dc, info); }
    HWND GetSafeHwnd() override { return m_hWnd; }
    CWnd* GetWnd() override { return this; }
    void* GetChildFrame() override;
    // A view of its own asks for nothing; pages build their requests.
    BYTE* MakeAsk(StockUserInfo**, BYTE, int* outLength, int, std::vector<StockUserInfo*>*, AskPacketList*,
                  std::vector<int>*) override {
        if (outLength != nullptr)
            *outLength = 0;
        return nullptr;
    }
    // The height the view's shown tab bar takes along its edge; 0 when it shows none.
    int GetTabBarsHeight();
    // 1 when the view has no tab bar, an empty one, or one item (and so nothing to choose).
    virtual int IsTabBarIdle() {
        CViewTabBar* tab = GetTabBar();
        return tab == nullptr || tab->GetItemCount() <= 1 ? 1 : 0;
    }

    // Asks the view's objects for their requests; the base has none.
    virtual void SendRequests() {}
    void RefreshRequests() override { SendRequests(); }
    virtual void DrawViewContent(CDC*) {}
    virtual void DrawViewDecoration(CDC*, const RECT&) {}
    virtual void DrawViewOverlay(CDC*, const RECT&) {}
    virtual int DispatchKeyToObjects(UINT key, UINT repeat, UINT flags);
    virtual int UpdateToolCursor();
    virtual void OnViewLButtonDown(UINT flags, int x, int y);
    virtual void OnViewLButtonUp(UINT flags, int x, int y);
    virtual void OnViewMouseMove(UINT flags, int x, int y);
    virtual void OnViewLButtonDblClk(UINT flags, int x, int y);
    virtual void OnKeyInput(UINT key, UINT repeat, UINT flags);
    virtual void OnViewRButtonDown(UINT, int, int) {}
    // The main-menu page's own menu: back, the connections, the formula manager and exit.
    virtual void OnViewRButtonUp(UINT flags, int x, int y);
    virtual LRESULT OnCommDataMessage(WPARAM wParam, LPARAM lParam);
    virtual void OnViewContextMenu(POINT) {}
    virtual int OnViewKey(UINT key, UINT repeat, UINT flags);
    virtual void OnViewChar(UINT key, UINT repeat, UINT flags);
    // The current pane's extra menu item for the menu (the caller deletes it); none without a pane.
    virtual CString* BuildPaneMenu(void* menu);
    // The analysis unit a page sits in (the nearest one among its ancestors); none for other views.
    virtual CUOSplitViewBase* GetSplitViewParent();
    // The stored picture blitted at its rectangle's top-left; nothing while it is missing or empty.
    virtual void DrawMemPicture(CDC* dc);
    int ShowContextMenu(CUOView* sender, int x, int y, CMenu* menu, CWnd* frame, int, int) override;
    // The page directly under the page frame that holds the view; none for a view of its own.
    virtual CWnd* GetTopWindow() { return nullptr; }
    virtual CWnd* GetSplitBar();
    virtual CWnd* GetExtraBar() { return nullptr; }
    virtual void AdjustRectForBars(RECT* rect);
    // The extra bar's height comes off the top of the rectangle or, unless the state puts it at the
    // top, off its bottom.
    void LeaveRoomForExtraBar(CWnd* bar, RECT* rect);
    virtual int LayoutBars(int y, const RECT& rect, int x);
    virtual CViewTabBar* GetTabBar() { return m_pTabBar.get(); }
    virtual CViewTabBar* GetSideTabBar() { return nullptr; }
    // The page kind the bars and the mouse model read (4 and 5 are the chart pages).
    virtual int GetPageKind() { return GetViewType(nullptr); }
    virtual BOOL IsRightPanelView() { return FALSE; }
    // Whether the shown tab bar takes its height from the content: on the chart pages, the right
    // panel and views that keep their pages behind tabs.
    virtual BOOL TabBarTakesSpace() {
        const int kind = GetPageKind();
        return kind == 4 || kind == 5 || IsRightPanelView();
    }
    // In a split page: a split frame or split state, a split unit as the view or its parent, or a
    // splitter as parent while no grandparent of another kind exists.
    virtual BOOL IsInSplitPage();
    // The parent window is a split unit.
    BOOL IsInSplitView() override;
    // In a split unit while the frame keeps more than one page view.
    BOOL IsMultiFrameSplit() override;
    // Lays out the view's tab bars and its other bars.
    void RecalcBarsLayout();
    // The split-page bar: a new one replaces the old and shows when the flag is nonzero.
    void CreateSplitBar(int show);
    HWND GetSplitBarWindow();
    // In a split frame: the bar's page becomes the frame's current page when another one is.
    void SyncSplitBar();
    void GetContentRect(RECT* out);
    // The last object under the logical point (from the top) that is visible; null when none.
    CUODrawObj* HitTestObject(POINT logical);
    void DrawObjects(CDC* dc, const RECT& rect);
    void DrawObjectOverlays(CDC* dc);

    // Drawing lines: the tool commands and the management commands of the current pane's
    // drawing-line figure, and the line property sheets.
    void OnDrawLineCommand(UINT id);
    CDrawTechKLine* GetLineFigure();
    using CUOView::EditLineProperties;
    int EditLineProperties(const LinePropertyTags& tags) override;
    int EditLevelLineProperties(int* a, int* b, const LinePropertyTags& tags) override;
    int EditGannSettings(int kind, void* record) override;
    // Printing: one page of the view's picture between a title and a page footer.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    virtual void DrawPrintHeader(CDC* dc, const RECT& rect);
    // The printed title: the window text of the nearest window that has one.
    virtual CString GetPrintTitle();
    virtual void DrawPrintFooter(CDC* dc, const RECT& rect, const CPrintInfo* info);
    static CString FormatPrintFooter(UINT page, UINT pages);
    const PrintGeometry& GetPrintGeometry() const { return m_printGeometry; }
    // The view's picture (background, content, objects) as a BMP file; 1 when written.
    int ExportPicture(LPCSTR path, CWnd* window, int option);
    int RenderToImageFile(LPCSTR path, CWnd* window, int option);

    // Selection.
    BOOL IsSelected(const CUOBase* object) const;
    void Select(CUOBase* object, BOOL add);
    void SelectInRect(const RECT& deviceRect, BOOL add);
    void Deselect(CUOBase* object);
    const std::vector<CUOBase*>& GetSelection() const { return m_selection; }

    void SetTabBar(std::unique_ptr<CViewTabBar> bar) { m_pTabBar = std::move(bar); }
    // The drawing state of the line tools is the view's current tool, the line drag mode its hover
    // state.
    int GetDrawState() override { return m_nCurrentTool; }
    void SetDrawState(int value) override { m_nCurrentTool = value; }
    int GetLineDragMode() override { return m_nHoverState; }
    void SetLineDragMode(int value) override { m_nHoverState = value; }
    int GetCurrentTool() const { return m_nCurrentTool; }
    void SetCurrentTool(int tool) { m_nCurrentTool = tool; }
    int GetHoverState() const { return m_nHoverState; }
    void SetHoverState(int hover) { m_nHoverState = hover; }
    int GetDragMode() const { return m_nDragMode; }
    CBitmap* GetBackBuffer() { return picture.get(); }
    const CRect& GetBackBufferRect() const { return m_backBufferRect; }
    void SetPreviewFrame(CZovPrintWnd* frame) { m_pPreviewFrame = frame; }
    CZovPrintWnd* GetPreviewFrame() const { return m_pPreviewFrame; }
    // The print command: the print dialog, then the view's pages to the chosen printer.
    void PrintView() { OnFilePrint(); }
    // The print preview command: the view's printed page in a preview frame of its own.
    void PrintPreview();
    // Shows the view's preview frame, made with a preview view of the class when there is none;
    // the state is the preview's from then on. The pages are those printView prints (null: this
    // view). FALSE when no frame or view could be made.
    BOOL OpenPreviewFrame(CPrintPreviewState* state, CRuntimeClass* previewClass, CView* printView = nullptr);

    int m_bActive = 0;
    CString m_strViewText;
    int m_nPageValue = 0;
    int m_nDragMode = kDragNone;
    int m_nHitHandle = 0;
    UINT m_nDownFlags = 0;
    CPoint m_ptDown;
    CPoint m_ptLast;
    CPoint m_ptLastLogical;
    CPoint m_ptLastMove;
    int m_bToolCursorArmed = 1;
    BYTE m_bSplitBarShown = 0;

protected:
    void DrawCached(CDC* dc);
    // The page frame the keyboard wizard and the key routing reach.
    static CPageFrameBase* ActivePageFrame();

    // A view's menus take the program's look.
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point) { OnViewRButtonDown(flags, point.x, point.y); }
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnContextMenu(CWnd*, CPoint point);
    afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    // Over the client area the current pane chooses the pointer first; the window's own otherwise.
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hit, UINT message);
    // The back buffer covers the whole area: nothing is erased.
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcPaint() { OnViewNcPaint(); }
    // Keeps what waits to be painted for the paint, which draws the picture again only there.
    afx_msg void OnPaint();
    // A bordered split page frames the view in the split-page bar's colour.
    void OnViewNcPaint();

    // Cleared by the frame itself when it goes.
    CZovPrintWnd* m_pPreviewFrame = nullptr;
    // The bar deletes itself with its window and clears this pointer then.
    CDialogSplit* m_pSplitBar = nullptr;
    std::unique_ptr<CViewTabBar> m_pTabBar;
    std::vector<CUOBase*> m_selection;
    int m_nCurrentTool = 0;
    int m_nHoverState = kHoverNone;
    CRect m_backBufferRect;
    // The back buffer holds a whole picture of its rectangle at this scroll position.
    BOOL m_bPictureWhole = FALSE;
    CPoint m_pictureScroll;
    // During a paint of several parts: those parts in device units; null otherwise.
    CRgn* m_pPaintParts = nullptr;
    BOOL m_bScrollSizesSet = FALSE;
    DECLARE_MESSAGE_MAP()

private:
    void ChooseLineTool(UINT id);
    void SaveLineFile();
    // Yes to the question, or no main frame to ask over.
    BOOL ConfirmLineCommand(const char* question);
    // The client rectangle less the bars.
    void GetBarsFreeRect(RECT* out);
    void SetArrowCursor();
    // The pointer of a view at rest under no tool: the one the current pane chooses at the point,
    // else the arrow.
    void SetIdleCursor(POINT logical);
    // 1 when the current pane chose the pointer for the logical point.
    BOOL PaneChoosesCursor(POINT logical);
    void SetHandleCursor(CUODrawObj* object, int handle);
    void MoveSelection(POINT logical);
    // While a handle is dragged, the K-line pane's cross cursor follows the point.
    void CrossFollowsHandle(POINT logical);
    // One selected object that accepts the handle hit-test at the logical point.
    BOOL SingleSelectionTakesHandle(POINT logical);
    // The release of a press that dragged a new line out, handed to the line's figure; whether the
    // line was placed by it.
    BOOL ReleaseLineDrag(int x, int y);
    void DrawBand(const CPoint& from, const CPoint& to);
    void MeasurePrintPage(CDC* dc);
    // Page units of the geometry onto the printer's pixels, the window origin at (x, y).
    void MapPrintPage(CDC* dc, int x, int y) const;

    CRect m_lastObjectRect;
    CRect m_lastInvalidRect;
    PrintGeometry m_printGeometry;
};

// Set while painting must not be started from a redraw request.
void SetPaintingLock(BOOL on);
BOOL IsPaintingLocked();
// A global tracking counter above 0 (a tracking loop runs).
BOOL IsMouseTrackingActive();
void AddMouseTracking(int delta);
// The first two bytes of the text both have the high bit set.
BOOL IsDoubleByteLead(const char* text);
// The top-level window of the program's main window, kept while it lives.
CWnd* GetTopLevelMainWnd();
// After a page action: a split frame takes the view's page as its current one, then the focus goes
// back to the program's top-level window.
void ReturnFocusToMainWindow(CUOBaseView* view);
