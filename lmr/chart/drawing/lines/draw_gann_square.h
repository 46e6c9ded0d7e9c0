#pragma once
// The Gann square: numbered cells on an odd N × N grid (a counter-clockwise spiral from the centre,
// or columns rising from the bottom-left), each cell a price stepped from the start price by the
// conversion factor; the centre, its row and column, the diagonals and the selected cell in colours.
#include "lmr/chart/drawing/lines/draw_gann_base.h"
#include "lmr/tables/command_ids.h"

#include <memory>
#include <vector>

class CDrawGannSquare : public CDrawGannBase {
    DECLARE_DYNCREATE(CDrawGannSquare)

public:
    static constexpr int kObjectId = static_cast<int>(kGannSquareCommand);
    static constexpr int kMenuId = 26091;
    static constexpr int kMaxCount = 25;

    struct CellParam {
        int number = 0;
        char priceText[24] = {};
        float degrees = 0;
        float percent = 0;
        CRect rect;
    };

    CDrawGannSquare();
    ~CDrawGannSquare() override;

    BOOL EditSettings() override;
    BOOL GetTipText(GannTip* tip, POINT point) override;
    int GetMenuID() override { return kMenuId; }
    void Draw(CDC* dc, const RECT& rect) override;
    using CDrawGannBase::Draw;
    BOOL OnCellClick(POINT point) override;
    CString GetCaption() override;
    int RecalcLayout() override;

    // A count other than an odd one of 1 to 25 does not fit the number table: refused, FALSE.
    BOOL SetCount(int count);
    int GetCount() const { return m_columns; }
    void SetArrangement(BYTE normal) { m_arrangement = normal; }
    void SetSupport(BYTE support) { m_support = support; }
    int GetSelected() const { return m_selected; }
    // The cell number at the table position, 0 for none.
    int NumberAt(int column, int row) const { return m_table[column][row]; }
    const CellParam* GetCell(int number) const;
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    // The cell number under the point, 0 for none.
    int CellAt(POINT point) const;

    // Shared by every square.
    static int showNumbers;
    static int pricesFit;

private:
    void NumberGrid();
    std::unique_ptr<CellParam> MakeCellParam(int number) const;
    CRect CellRect(int column, int row) const;
    void DrawCells(CDC* dc);
    COLORREF CellFill(int column, int row, int number) const;

    BYTE m_support = 0;
    BYTE m_arrangement = 0;
    int m_columns = 9;
    int m_rows = 9;
    int m_table[kMaxCount][kMaxCount] = {};
    // The table position of each number, index number - 1.
    std::vector<POINT> m_positions;
    std::vector<std::unique_ptr<CellParam>> m_cells;
    int m_selected = -1;
};
