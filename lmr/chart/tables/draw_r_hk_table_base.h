#pragma once
// A table that shows a longer list of texts one page at a time: a header row with a title and the
// page arrows "<<<" and ">>>", and rows of item texts below, page after page.
#include "lmr/chart/tables/draw_r_table.h"

#include <vector>

struct ColorProperty;

class CDrawRHKTableBase : public CDrawRTable {
public:
    explicit CDrawRHKTableBase(const RECT& rect);

    void ClearItems();
    // Room for n more texts, in whole pages; an empty list still holds one page.
    void AddPages(int n);
    // Columns past the last table column continue on the following pages.
    void SetItemText(int column, int row, const CString& text);
    // -1 shows the current page (the first when that is gone).
    void ShowPage(int page);
    void NextPage();
    void PrevPage();
    // The cell under the point, whatever its text, with that text; -1 when none.
    int HitTestCell(int x, int y, CUOView* view, BYTE* flags, CString* text) override;
    // -1 outside the cells, 0 on a page arrow, else the cell's index + 1.
    int HitPage(int x, int y, CUOView* view);
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    void Draw(CDC* dc, CUOView* view) override;

    int GetCurrentPage() const { return currentPage; }
    int GetPageCount() const { return pageCount; }
    int GetCellsPerPage() const { return cellsPerPage; }
    const std::vector<CString>& GetItems() const { return items; }
    const CString& GetTitle() const { return title; }

protected:
    // The header row's rectangle when it is to be drawn in the clip, else FALSE.
    BOOL HeaderRect(const RECT& clip, RECT* header) const;
    // Empties the value texts and sizes them for rows of cells.
    void ResetValueTexts(int rows);

    std::vector<CString> items;
    const COLORREF* headerColour = nullptr;
    const COLORREF* titleColour = nullptr;
    CString title;
    int currentPage = 0;
    int pageCount = 0;
    int cellsPerPage = 0;
};
