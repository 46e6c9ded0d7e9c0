#pragma once
// The controls a spread pair is set with: the two contracts (each picked from the futures markets or
// dropped on the dialog), the mode (a sub-chart comparison or the spread over the main chart), the
// price the sub-chart compares and the operator. The page of the add dialog and the change dialog
// are both this form; they differ in where the first contract comes from and in the key the pair is
// stored under.
#include "lmr/tools/arbitrage/spread_pair_file.h"

#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_edit.h"
#include "platform/controls/combo_box.h"
#include "platform/window/dialog_template.h"

struct StockUserInfo;

class CSpreadPairForm : public CZovBaseDialog {
public:
    enum : UINT {
        kFirstEdit = 10036,
        kSecondEdit = 10037,
        kFirstData = 10038,
        kSecondData = 10039,
        kOperator = 10042,
        kPickFirst = 10070,
        kPickSecond = 10064,
        kSubChartMode = 10349,
        kMainChartMode = 10350,
        kOpenItem = 10307,
        kCloseItem = 10324,
        kHighItem = 10308,
        kLowItem = 10325,
    };
    // The picker's market setting and mode word for a contract.
    static constexpr WORD kFuturesMarkets = 0x4000;
    static constexpr WORD kPickerMode = 2048;

    CSpreadPairForm(UINT templateId, CWnd* parent);

    // The form's controls, with the labels of the two contract edits; the controls start below top.
    static std::vector<platform::DialogItem> Controls(const char* firstLabel, const char* secondLabel,
                                                      short top);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The edit the next contract shows in and the slot it goes to.
    void PointAtFirst();
    void PointAtSecond();
    void ShowContract(CZovEdit* edit, const StockUserInfo* contract);

    StockUserInfo* firstStock = nullptr;
    StockUserInfo* secondStock = nullptr;
    // 0 sub-chart, 1 main chart.
    int modeIndex = 0;
    // 0 open, 1 close, 2 high, 3 low; -1 none checked.
    int dataItem = 1;

protected:
    afx_msg void OnPickFirst();
    afx_msg void OnPickSecond();
    afx_msg LRESULT OnPickedCode(WPARAM, LPARAM lParam);
    afx_msg void OnSubChartMode();
    afx_msg void OnMainChartMode();
    DECLARE_MESSAGE_MAP()

protected:
    void PickContract();
    // The operator texts of the mode, "-" selected.
    void FillOperators(std::initializer_list<const char*> texts);
    void SelectOperator(int op);
    // Stores the pair under index (-1 a new key); false when nothing was stored.
    bool StorePair(int index);

    CZovEdit m_firstEdit;
    CZovEdit m_secondEdit;
    CComboBox m_operators;
    CZovEdit* m_curEdit = nullptr;
    StockUserInfo** m_curSlot = nullptr;
};

// The operator character of a pair's op: 1 "+", 2 "-", 3 "*", 4 "/", else empty.
CString SpreadOperatorText(int op);
