#pragma once
// A list of texts laid out in a grid of equal cells, with a current cell (framed in red, or marked by
// an icon), optional multi-selection, arrow keys that wrap around the grid and a click or double
// click that chooses; the main-menu page shows its menu items with it.
#include "lmr/chart/framework/uo_draw_obj.h"

#include "platform/base/coll_types.h"

struct ColorProperty;
struct FontProperty;

class CDrawList : public CUODrawObj {
    DECLARE_DYNCREATE(CDrawList)

public:
    // Options, in the style word.
    static constexpr DWORD kCurrentIcon = 0x100;
    static constexpr DWORD kCheckerboard = 0x200;
    static constexpr DWORD kWidestTextCells = 0x400;
    static constexpr DWORD kMultiSelect = 0x800;
    static constexpr DWORD kColumnMajor = 0x1000;
    static constexpr DWORD kCentred = 0x2000;
    static constexpr DWORD kVerticallyCentred = 0x4000;
    static constexpr DWORD kTightRows = 0x8000;
    // Above the first row.
    static constexpr int kTopMargin = 10;

    CDrawList();
    CDrawList(const RECT& rect, int columns, int rows, FontProperty* font, ColorProperty* textColor,
              DWORD options);
    ~CDrawList() override;

    int SetTexts(const CStringArray& texts, CUOView* view);
    void AddText(const CString& text);
    BOOL GetText(int index, CString& out) const;
    const CUIntArray* GetSelection() const;
    int Select(int index, CUOView* view);
    int SelectMany(const CUIntArray& indexes, CUOView* view);
    int GetCurrentIndex() const;
    POINT CellOf(int index) const;
    int IndexOf(int column, int row) const;
    BOOL CellRect(int column, int row, RECT* out) const;
    void TextRect(RECT* rect, int index, HDC dc) const;
    int IsSelected(int index) const;
    void ClearSelection(CUOView* view);

    int ColumnCount() const;
    int RowCount() const;
    SIZE CellSize() const { return SIZE{cellWidth, cellHeight}; }

    BOOL IsOwnKind() const override { return TRUE; }
    HCURSOR GetHandleCursor(int handle) override;
    void Draw(CDC* dc, CUOView* view) override;
    BOOL ResizeTo(POINT* size, CUOView* view) override;
    int HitTestHandles(int x, int y, CUOView* view, int choose, int unused) override;
    void EditProperties(int flag, int viewGiven) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CUODrawObj::OnKeyDown;

private:
    // Cell sizes and text offsets from a width and height, as the texts and options ask.
    void LayOut(int width, int height);
    void RedrawCell(POINT cell, CUOView* view);
    HFONT Font() const;

    CStringArray texts;
    CUIntArray selection;
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int maxTextWidth = 0;
    int textHeight = 0;
    int currentColumn = -1;
    int currentRow = 0;
    int textOffsetY = 0;
    int textOffsetX = 0;
    int iconWidth = 0;
    HICON currentIcon = nullptr;
    FontProperty* font = nullptr;
    ColorProperty* textColor = nullptr;
    ColorProperty* altTextColor = nullptr;
    ColorProperty* selTextColor = nullptr;
    ColorProperty* selBackColor = nullptr;
};
