#pragma once
// "交易优选": tests every checked trading system of the formula manager in a row, each optimised
// over its parameters, and lists per formula the figures of its best run by the chosen target, so
// that the user can pick the best system. Leaving stops a running batch first.
#include "common/controls/zov_base_dialog.h"
#include "formix/systest/exch_batch_calc.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/date_time.h"
#include "platform/controls/list_view.h"
#include "platform/controls/progress.h"

#include <memory>

class CDlgExchOptimize : public CZovBaseDialog {
public:
    static constexpr UINT kTemplate = 7124;
    static constexpr int kList = 1104;
    static constexpr int kDefaultRadio = 7106;
    static constexpr int kCustomRadio = 7107;
    static constexpr int kCheckAllBox = 7115;
    static constexpr int kTargetList = 7111;
    static constexpr int kPeriodList = 7108;
    static constexpr int kFirstDay = 7109;
    static constexpr int kLastDay = 7110;
    static constexpr int kAllDataBox = 7114;
    static constexpr int kProgress = 7113;
    static constexpr int kStatusText = 7116;
    static constexpr int kStartButton = IDOK;
    static constexpr int kExitButton = IDCANCEL;

    CDlgExchOptimize(CWnd* parent, ExchHost& host, LPCSTR settingsPath);
    ~CDlgExchOptimize() override;

    BOOL OnInitDialog() override;
    // "开始" and "停止".
    void OnOK() override;
    // "退出": a running batch is stopped first.
    void OnCancel() override;

    CExchBatchCalc& BatchCalc();
    CListCtrl& List() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM value);
    afx_msg void OnCheckAll();
    afx_msg void OnAllData();
    afx_msg void OnDefaultStrategy();
    afx_msg void OnCustomStrategy();
    DECLARE_MESSAGE_MAP()

private:
    class Batch;
    void SetupList();
    void CollectFormulas();
    // row -1 appends a row.
    void FillRow(CExpression* formula, int row);
    void FillList();
    // The row of the formula of that name, letter case ignored; -1 when none.
    int FindFormula(const CString& name) const;
    void CollectChecked();
    void ApplyPeriodAndDates();
    void RefreshRow(int selectedIndex);

    ExchHost& m_host;
    std::unique_ptr<Batch> m_batch;
    CListCtrl m_list;
    CProgressCtrl m_progress;
    CComboBox m_targets;
    CComboBox m_periods;
    CDateTimeCtrl m_firstDay;
    CDateTimeCtrl m_lastDay;
    bool m_running = false;
};
