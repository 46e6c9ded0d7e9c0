#pragma once
// The distribution chart of one item for one block: per bucket of the item's value range a green
// bar for the group's stocks and a red bar for the block's, the block's stocks listed with their
// values, and markers at the bucket of the stock chosen in the list.
#include "formix/analysis/block_distribution.h"

#include "common/controls/zov_base_dialog.h"

class CDC;

class CDlgBlockPicAnalysis : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgBlockPicAnalysis)
public:
    static constexpr UINT kTemplate = 7009;
    static constexpr int kStockList = 7040;
    static constexpr int kChartArea = 7054;
    // The strips of the markers and the space of the labels around the bars.
    static constexpr int kLeftSpace = 35;
    static constexpr int kTopSpace = 20;
    static constexpr int kBottomSpace = 20;
    static constexpr int kRightSpace = 5;

    // Made at once, modeless; the column is the clicked one of the block analysis.
    CDlgBlockPicAnalysis(CWnd* parent, const BlockTypeInfo& group, const TabStockSortData& codes,
                         int blockIndex, int column);

    const BlockDistribution& Distribution() const { return m_data; }
    int SelectedBucket() const { return m_selected; }
    // The plot rectangle inside the chart area.
    CRect PlotRect() const;
    double XScale() const { return m_xs; }
    double YScale() const { return m_ys; }

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnStockChosen();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void DrawGrid(CDC& dc, const CRect& plot);
    void DrawBars(CDC& dc, const CRect& plot, const std::array<int, kDistributionBuckets>& counts,
                  int largest, COLORREF color, int width);
    void DrawMarkers(CDC& dc);

    const BlockTypeInfo& m_group;
    const TabStockSortData& m_codes;
    int m_blockIndex;
    int m_item;
    BlockDistribution m_data;
    int m_selected = 0;
    COLORREF m_background = CLR_INVALID;
    CRect m_area;
    double m_xs = 0;
    double m_ys = 0;
};
