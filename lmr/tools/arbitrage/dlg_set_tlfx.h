#pragma once
// "自设套利": the user's spread pairs, to add, change, delete and show on the arbitrage page. In
// main-chart mode the page's K-line pane draws the spread of the two contracts itself; in sub-chart
// mode the arbitrage formula is compiled from the pair and shown in a sub-chart beside the first
// contract, the second contract loaded as the pane's compared instrument.
#include "lmr/tools/arbitrage/spread_pair_file.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/list_view.h"

class CExpression;
struct NMHDR;

class CDlgSetTLFX : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10397,
        kPairList = 10158,
        kAddButton = 10634,
        kModifyButton = 10635,
        kDeleteButton = 10065,
    };
    explicit CDlgSetTLFX(CWnd* parent = nullptr);
    ~CDlgSetTLFX() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // "应用": the selected pair on the arbitrage page.
    void OnOK() override;

    void LoadPairList();
    void DeletePair();
    void ApplyPair();
    // Compiles the arbitrage formula from the pair's three-line text: the compile's answer (positive
    // when compiled), -1 without a formula or a pair, -2 when a name is empty once blanks and points
    // are gone, -6 without the formula library.
    static int BuildSpreadFormula(CExpression* formula, const stuSetTLFXinfo* pair);
    // The three lines the formula is compiled from.
    static CString SpreadFormulaText(const stuSetTLFXinfo& pair);

    CListCtrl& PairList() { return m_list; }
    const SpreadPairList& Pairs() const { return m_pairs; }
    // The period type of the K-line pane the dialog was opened over.
    int period = 0;

protected:
    afx_msg void OnAdd();
    afx_msg void OnModify();
    afx_msg void OnDeleteButton() { DeletePair(); }
    afx_msg void OnRowDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    stuSetTLFXinfo* SelectedPair() const;

    CListCtrl m_list;
    SpreadPairList m_pairs;
};
