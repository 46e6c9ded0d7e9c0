#pragma once
// The coloured report of a trading-system test: its settings, the summary and the detailed figures
// of a run (the whole test or one instrument), and the caution. Hovering a label shows its
// explanation from "EXCHTIP.INI" in a data tip once tips are enabled.
#include "formix/systest_ui/rich_edit_ctrl_ex.h"

#include <memory>

class CExchCalcMain;
class CUODataTip;
class TExchOptimize;
struct TCaclOneStockResult;

class CRichEditCtrlResult : public CRichEditCtrlEx {
public:
    CRichEditCtrlResult();
    ~CRichEditCtrlResult() override;

    // mode non-zero hides the optimised parameters' values; optimize null takes the calculation's.
    int ShowSettings(CExchCalcMain* calc, int mode, int resultId, const TExchOptimize* optimize);
    // row indexes the run's per-instrument records; any other row shows the run's total.
    int ShowResult(CExchCalcMain* calc, int row, int resultId, int summary);
    int ShowCaution();
    // Makes the tip window; until then the mouse shows no tips.
    void EnableTips();
    CUODataTip* Tip() const { return m_tip.get(); }

    // "EXCHTIP.INI" in the settings folder.
    static CString TipFilePath();
    // The word a tip explains around character index of line (GBK).
    static CString TipWordAt(const CString& line, int index);

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ShowSummaryPage(const TCaclOneStockResult& record);
    void ShowDetailPage(const TCaclOneStockResult& record);
    void AppendInstrumentLine(const TCaclOneStockResult& record);
    void AppendBlankLine();
    void ShowTipAt(CPoint point);

    std::unique_ptr<CUODataTip> m_tip;
};
