#pragma once
// One financial field of one stock over its report dates, as a row of three-dimensional bars: a
// title band with the field and its display unit, one equal column per report with its bar, the
// value above and the report date below, and a tooltip text for the report under the mouse. The
// financial-chart page lays a grid of these out and hands each its records; the figure asks for
// nothing itself.
#include "lmr/chart/framework/uo_draw_obj.h"

#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/gdi/gdi_classes.h"

#include <memory>
#include <vector>

class CWnd;

#pragma pack(push, 1)
// The unit the page gives a figure: the divisor to the named unit and the unit's name.
struct FinanceUnit {
    LONG divisor = 1;
    char name[32] = {};
};
#pragma pack(pop)
static_assert(sizeof(FinanceUnit) == 36);

// One report of the figure.
struct GFFITEMEX {
    double value = 0;
    LONG date = 0;
    // Face depths in pixels; 0 or less: automatic.
    SHORT depthY = 0;
    SHORT depthX = 0;
    COLORREF barColour = RGB(0, 192, 0);
    COLORREF faceColour1 = RGB(0, 255, 0);
    COLORREF faceColour2 = RGB(0, 255, 0);
    COLORREF valueColour = RGB(0, 212, 0);
    CFont* valueFont = nullptr;
    COLORREF dateColour = RGB(0, 128, 128);
    CFont* dateFont = nullptr;
    COLORREF textBkColour = 0xFF000000;
};

class CUOGraphicFinanceFigure : public CUODrawObj {
    DECLARE_SERIAL(CUOGraphicFinanceFigure)

public:
    explicit CUOGraphicFinanceFigure(CWnd* hostWnd = nullptr);
    ~CUOGraphicFinanceFigure() override;

    void Serialize(CArchive& ar) override;
    void FreeData() override;
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    int ShowValueTip(UINT flags, int x, int y, CUOView* view, int kind) override;
    BOOL GetValueText(TextPair* tip, int index, POINT point, int flags) override;
    void Draw(CDC* dc, CUOView* view) override;
    virtual void DrawItem(CDC* dc, int column, int unused);

    void SetHostWnd(CWnd* wnd) { hostWnd = wnd; }
    void SetHostView(CUOView* hostView);
    void SetFieldIndex(int index) { fieldIndex = index; }
    int GetFieldIndex() const { return fieldIndex; }
    int SetUnit(const FinanceUnit* given);
    // One item per record, in order, up to the first null record; a record of fewer words than the
    // field needs (its date word and the field's word) gives a missing item.
    void FillFromRecords(const CPtrArray& records, int recordWords);
    int SetValues(const int* dates, const int* values, int count);
    int SetValue(int date, int value);
    int HasNonZeroValue() const;
    void SetStock(const StockUserInfo* shown) override;
    StockUserInfo* GetStock() override { return stock; }
    void SetTitle(const CString& text);
    int GetTitle(CString& out) const;
    int GetTitleHeight() const { return titleHeight; }
    int GetDecimalsFlag() const { return decimalsFlag; }
    const CString& GetDisplayUnit() const { return displayUnit; }
    int GetItemCount() const { return static_cast<int>(items.size()); }

    void SetBackColour(COLORREF colour, BOOL redraw);
    void SetFrameColour(COLORREF colour, BOOL redraw);
    COLORREF GetFrameColour() const { return frameColour; }
    void SetTitleColour(COLORREF colour, BOOL redraw);
    void SetItemFont(const LOGFONT* font, BOOL redraw);
    void SetBarColours(int index, COLORREF bar, COLORREF face1, COLORREF face2, BOOL redraw);
    void SetDateColour(COLORREF colour, int index, BOOL redraw);
    void SetValueColour(COLORREF colour, int index, BOOL redraw);
    void SetHostFlag(int flag, BOOL redraw);
    void Redraw(CWnd* wnd);

    CRect GetItemRect(int column) const;
    int HitTest(POINT point) const;
    int GetTipText(CString& out, POINT point) const;
    int ChooseUnit(int* divisor);
    int FormatItemTexts(int column, CString* dateText, CString* valueText, BOOL yearOnly);
    int MeasureItemTexts(CDC* dc, int column, SIZE* dateSize, SIZE* valueSize, BOOL yearOnly) const;
    int ItemLayout(CDC* dc, int column, CRect* bar, CRect* date, CRect* value) const;
    int GetBarDepth(int column, int* dx, int* dy) const;
    int GetAbsRange(double* max, double* min) const;
    int DrawBar(CDC* dc, int column, CRect* bar);
    int DrawValueText(CDC* dc, int column, const CString& text, const CRect& rect);
    int DrawDateText(CDC* dc, int column, const CString& text, const CRect& rect);
    void DrawTitle(CDC* dc, CRect* rect);

private:
    const GFFITEMEX* Item(int column) const;
    // One colour of one item, or of all for -1; an index past the items changes nothing.
    void SetItemColour(COLORREF GFFITEMEX::*field, COLORREF colour, int index, BOOL redraw);
    void InvalidateHost(const RECT& area, BOOL erase) const;
    bool IsPercentUnit() const;

    FinanceUnit unit;
    int hostFlag = 1;
    CFont itemFont;
    CRect rect;
    COLORREF backColour = 0xFF000000;
    COLORREF frameColour = RGB(128, 0, 0);
    CString title;
    CFont titleFont;
    COLORREF titleColour = RGB(129, 192, 0);
    COLORREF titleBkColour = RGB(128, 0, 0);
    int titleHeight = 0;
    CWnd* hostWnd = nullptr;
    // A missing report is a null entry.
    std::vector<std::unique_ptr<GFFITEMEX>> items;
    int fieldIndex = -1;
    StockUserInfo* stock = nullptr;
    int decimalsFlag = 2;
    CString displayUnit = "万";
};

// The value in the display unit: "__" for 0, "%.5f" below one unit, else "%4.2f", with a percent
// sign when the unit is a percentage; with decimalsFlag 0 a whole number.
void FormatFinanceValue(CString& out, double value, unsigned decimalsFlag, unsigned divisor,
                        BOOL percentSign);
// The colour itself and its shade (each channel four fifths).
void ShadeColours(COLORREF colour, COLORREF* same, COLORREF* shade);
COLORREF InvertColour(COLORREF colour);
