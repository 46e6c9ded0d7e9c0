#pragma once
// "参数优选设置": for up to four parameters of the formula under test, whether each is optimised and
// its minimum, maximum and step. Settings that need 10000 runs or more are refused; the count is
// the engine's, in 64 bits, so a huge grid shows its real size.
#include "common/controls/zov_base_dialog.h"
#include "common/tradetest/exch_optimize.h"

class CDlgExchParamSet : public CZovBaseDialog {
public:
    static constexpr UINT kTemplate = 7122;
    static constexpr int kRows = 4;
    static constexpr int kFirstBox = 7082;
    static constexpr int kFirstLabel = 50011;
    static constexpr int kFirstEdit = 40011;
    static constexpr int kRowStride = 10;
    static constexpr int kCountText = 1416;
    static constexpr int kOkButton = 3;
    static constexpr int64_t kMostRuns = 10000;

    // source may be null; it is written only when the dialog ends with OK.
    CDlgExchParamSet(TExchOptimize* source, CWnd* parent);

    BOOL OnInitDialog() override;
    const TExchOptimize& Settings() const { return m_settings; }
    bool Changed() const { return m_changed; }

protected:
    afx_msg void OnRowBox(UINT id);
    afx_msg void OnRowEdit(UINT id);
    afx_msg void OnAccept();
    DECLARE_MESSAGE_MAP()

private:
    void EnableRow(int row, bool enable);
    void ShowRow(int row, bool show);
    void WriteCount();

    TExchOptimize m_settings;
    TExchOptimize* m_source;
    bool m_changed = false;
    // Filling the edits reports their changes too; those are not the user's.
    bool m_filling = false;
};
