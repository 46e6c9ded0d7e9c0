#pragma once
// The base of every chart pane of a page: child figures and further owned objects, three rows of
// bitmap buttons, the cross cursor drawn straight onto the window and erased by copying strips of
// the view's off-screen picture back, two cursor labels, the detail box, maximising one child,
// binding to a view, answers handed to the figures, and the pane stored with its instrument.
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/tables/draw_bit_but.h"

#include "platform/base/coll_types.h"

#include <vector>

class CDrawBox;
class CDrawTip;
class CUOMinuteFigure;
struct TextPair;

class CCutBase : public CUODrawObj {
    DECLARE_SERIAL(CCutBase)

public:
    // Option bits of the first option word.
    static constexpr DWORD kCrossOption = 0x200;
    static constexpr DWORD kRightAxisLabels = 0x100000;
    // Detail box styles.
    static constexpr DWORD kBoxDocked = 0x4;
    static constexpr DWORD kBoxStrip = 0x10000000;
    // Style of a figure the user picked by its context menu.
    static constexpr DWORD kFigureSelectedStyle = 0x100000;

    CCutBase();
    CCutBase(const RECT& rect, CUOView* view);
    ~CCutBase() override;

    void Serialize(CArchive& ar) override;
    void FreeData() override;
    // A setting notice is passed on to the owned objects that are switched on (flag 1).
    void InitSettings(int value) override;
    // The update notice: every figure gets it, then the pane is drawn again where it now stands.
    void Layout(CUOView* view, UINT message, void* param) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    void OnPush(void* event, CUOView* view) override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonUp(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnMouseMove(UINT flags, int x, int y, CUOView* view) override;
    // The figure under the pointer becomes the active figure and takes the handle operations (its
    // drawing lines live there).
    int HitTestHandles(int x, int y, CUOView* view, int message, int flags) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void EditProperties(int code, int argument) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CUODrawObj::OnKeyDown;

    virtual BOOL OnPointerOver(UINT flags, int x, int y);
    // The child under the pointer that wants pointer queries chooses the cursor; 0 when none did.
    BOOL OnSetCursor(int hit, int x, int y) override;
    virtual BOOL AttachToView(CUOView* view, BOOL addSelf);
    virtual int OnEscape();
    virtual int GetKindValue() { return m_nKindValue; }
    virtual void ShowInfoBox(BOOL show, const RECT& rect);
    // The detail box shows the rows; a box of other flags is made anew first. Without a view the box
    // is only drawn again where it stands. Nothing while no cross is up, unless the box is a strip.
    void UpdateInfoBox(const CStringArray& rows, DWORD boxFlags, CUOView* view);
    virtual CCutBase* SetCursorMode(int mode);

    virtual int ArrangeFigures(const RECT& rect, CUOView* view, int flags);
    // Takes the figures' current heights as the new proportions when fromCurrent is 1.
    virtual void InitLayout(int /*fromCurrent*/) {}
    int HasMaximizedChild() const { return m_pMaximized != nullptr; }
    int ShowOnlyChild(CUOBase* child);
    void ToggleMaximizedChild(CUOBase* child);
    BOOL AddChildToView(CUOBase* child);
    void RemoveFromView(BOOL keep, BOOL withPane);
    int ClearFigureSelection();
    // Adds and removes style bits of every figure's coordinate system; the number of figures.
    int SetFigureGraphicsStyles(DWORD add, DWORD remove);
    // The context menu of the first shown child under the point; 0 when none is there.
    BOOL OnChildContextMenu(UINT flags, int x, int y);
    virtual void OnCursorIndex(int /*index*/, int /*y*/, CUOView* /*view*/) {}
    virtual void RestoreTempStock() {}
    virtual void ShowTempStock(StockUserInfo* /*stock*/) {}
    int HasTempStock() const { return m_pTempStock != nullptr; }
    virtual int HasOverlays() { return 0; }
    virtual int GetCursorIndex() { return -1; }
    virtual CUOMinuteFigure* GetMainFigure() { return nullptr; }
    virtual CUOMinuteFigure* GetBottomFigure() { return nullptr; }
    // Whether the value axis is shown on the right (a K-line pane may switch it off).
    virtual BOOL ShowsRightValueAxis() const { return TRUE; }
    virtual int GetDataCount() { return -1; }
    virtual int EraseCursorColumn(int /*x0*/, int /*x1*/, int /*skipTop*/) { return 0; }
    virtual int DrawCursorColumn(CDC* /*dc*/, POINT /*point*/, int /*skipTop*/) { return 0; }
    virtual RECT GetCursorRect();
    virtual int HideCursor();
    virtual int HideCursorIfOutside();
    // Where the mouse pointer stands, in the view's logical coordinates.
    POINT PointerInView() const;
    // The pane's own context menu; -1: the pane has none.
    virtual int TrackPaneMenu() { return -1; }
    // A command of the page for a pane that shows formula outputs; 0: not taken.
    virtual int OnSubCommand(int /*command*/, int /*argument*/) { return 0; }

    // The button that shows or hides the page's left view (its picture turns with the state); a
    // pane carries it once.
    static constexpr int kLeftViewButton = 23;
    void AddLeftViewButton();
    void RemoveLeftViewButton();
    // Adds to the first button row the buttons the operator lists in a section of the advance
    // settings file, one button a key.
    void AddConfiguredButtons(const char* section);
    int HitButtons(int x, int y);
    int HoverButtons(int x, int y);
    // The pane's button rows, then those of its shown children, until one takes the mouse.
    using ButtonHandler = int (CDrawBitBut::*)(int x, int y, CUOView* view);
    int OfferToButtons(ButtonHandler handler, int x, int y);
    void EnsureInfoBox(DWORD flags);
    void CreateCursorTips(CUOView* view);
    // The cursor tips and the information box the pane is set to carry, made for its view.
    void MakeCursorAids();
    void RepaintRect(RECT& rect);
    void EraseCursorCross();
    // Forgets the cross's place and clears its axis labels and tips.
    void ClearCrossLabels();
    void DrawCursorCross(CDC* dc, POINT& point);
    // Moves the cross drawn on the view's window to the pointer at (x, y).
    void MoveCursorCrossTo(int x, int y);
    void DrawValueLine(CDC* dc, POINT& point);
    // A label on an axis of the bottom figure: kind 1 the cursor's time, 3 its value; 5 and 6 the
    // time and the price of an anchor of the selected drawing line, highlighted.
    void DrawCursorLabel(CDC* dc, POINT point, const CString& text, int kind);
    // The label of a fixed value (the latest price): kind 3 on the right axis, any other kind on the
    // left side; its area goes to m_rcAxisLabel.
    void DrawAxisLabel(CDC* dc, POINT point, const CString& text, int kind);
    // The area a cursor label of kind 1 or 3 would cover at the point, without drawing it; 0 when
    // the text is empty or a figure is missing.
    int MeasureCursorLabel(RECT* out, CDC* dc, POINT point, const CString& text, int kind);
    // A filled dot at the point: kind 1 in the price-line colour, 2 in the average-line colour, 3 in
    // the rising (up 1) or falling colour; up -1 with kind 3 keeps the DC's brush and remembers nothing.
    void DrawMarker(CDC* dc, POINT point, int kind, int up);
    CUOMinuteFigure* FindFigureAt(POINT point) const;
    // The first shown child holding the point that takes pointer moves and cursor queries (flag 1
    // or 16), or null.
    CUOBase* PointerChildAt(int x, int y) const;
    int HitInfoBox(int x, int y) const;
    // The tip of the formula under the point, from the first figure there that follows the pointer;
    // 1 when the tip was filled. Nothing when the pane itself asks.
    int GetSmartTipText(TextPair* tip, BOOL fromPane, int x, int y, int flags);
    int GetCursorMode() const { return m_nCursorMode; }

    static int GetDisplayDecimals(const CodeInfo& code);

    CDrawTip* m_pTimeTip = nullptr;
    CDrawTip* m_pValueTip = nullptr;
    CDrawBox* m_pInfoBox = nullptr;
    CDrawBitBut m_buttons1;
    CDrawBitBut m_buttons2;
    CDrawBitBut m_buttons3;
    StockUserInfo* m_pTempStock = nullptr;
    CUOBase* m_pMaximized = nullptr;
    int m_nKindValue = -1;
    // Set while a drawing tool chosen on the pane places its line: the view hands the mouse moves to
    // the pane's handles, as on a page without a chart, so the line follows the pointer.
    int DrawLineFlag = 0;
    BYTE m_bCursorTips = 0;
    DWORD m_dwInfoBoxFlags = 0;
    BYTE m_bCursorDirty = 0;
    int m_nCursorIndex = -1;
    int m_nCursorIndex2 = -1;
    std::vector<CUODrawObj*> m_arObjects;
    std::vector<CUODrawObj*> m_arFigures;
    POINT m_ptMark{-1, -1};
    POINT m_ptLastXor{-1, -1};
    POINT m_ptCross{-1, -1};
    RECT m_rcTimeLabel{};
    RECT m_rcValueLabel{};
    RECT m_rcMarker1{};
    RECT m_rcMarker2{};
    RECT m_rcMarker3{};
    POINT m_ptCursorMouse{-1, -1};
    RECT m_rcAxisLabel{};
    CUOMinuteFigure* m_pActiveFigure = nullptr;

protected:
    // The whole pane drawn again.
    void RedrawPane();
    // The axis margins of a figure: how far its chart area lies inside its rectangle.
    static RECT AxisMarginsOf(const CUOMinuteFigure* figure);
    BOOL HasFloatingBox() const { return (m_dwInfoBoxFlags & kBoxStrip) != 0; }
    // The width of the strip that erasing the cross copies back: the cursor pen and one pixel on
    // either side, so a wide pen leaves nothing behind.
    static int CrossStripWidth();

    int m_nCursorMode = 0;
};
