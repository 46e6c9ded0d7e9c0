#pragma once
// The main chart's own bars as an indicator (no formula: the value range is that of the visible
// highs and lows with margins, and drawing hands the bars to the figure), and the MIKE support and
// resistance levels computed from the bars into seven series of its own.
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"

class CTechAnalysisKLine : public CTechAnalysisObj {
    DECLARE_DYNCREATE(CTechAnalysisKLine)

public:
    CTechAnalysisKLine();

    BOOL IsOwnKind() const override { return TRUE; }
    void LoadParams(const char* /*key*/) override {}
    int EditParams() override { return 1; }
    void CalcRange(CDrawTechKLine* figure, int first, int end, int reset) override;
    void OnRangeDone(CDrawTechKLine* figure, int first, int end) override;
    int Calculate(const StockDay* bars, int first, int end, int* mode, CDrawTechKLine* figure, int option) override;
    void DrawLines(CDC* dc, int unused, CDrawTechKLine* figure, int first, int count) override;
    CDispMaxMinValue* GetLowBar() override { return &m_lowBar; }
    CDispMaxMinValue* GetHighBar() override { return &m_highBar; }
    void SetUserValue(int value) override { m_nUserValue = value; }
    int GetUserValue() const override { return m_nUserValue; }
    int GetChartType() const override;
    void SetChartType(int type) override;
    BOOL IsChartType(int type) const override;
    BOOL IsKLine() const override { return TRUE; }
    // The bars first, then the lines.
    int HitTest(CDrawTechKLine* figure, int x, int y, int first, int count, DWORD flags,
                CLineProperty** hitLine) override;

    CDispMaxMinValue m_lowBar{-1, -1.0};
    CDispMaxMinValue m_highBar{-1, -1.0};
    int m_nUserValue = 0;

private:
    void ResetBars();
};

class CTechAnalysisMIKE : public CTechAnalysisObj {
    DECLARE_DYNCREATE(CTechAnalysisMIKE)

public:
    // The seven series, in order.
    enum Series { kWR, kMR, kSR, kWS, kMS, kSS, kClose, kSeriesCount };
    static constexpr int kDefaultPeriod = 25;

    CTechAnalysisMIKE();

    BOOL IsOwnKind() const override { return TRUE; }
    int EditParams() override { return 0; }
    void CalcRange(CDrawTechKLine* /*figure*/, int /*first*/, int /*end*/, int /*reset*/) override {}
    int Calculate(const StockDay* bars, int first, int end, int* mode, CDrawTechKLine* figure, int option) override;
    void DrawLines(CDC* /*dc*/, int /*unused*/, CDrawTechKLine* /*figure*/, int /*first*/, int /*count*/) override {}
    // The series are sized with the bar count.
    void SizeBuffers(int n);
    const std::vector<int>& GetSeries(Series which) const { return m_ppBuffers[which]; }
};
