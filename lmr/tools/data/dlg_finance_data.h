#pragma once
// "财务/除权数据": the ex-rights events of one instrument, listed with a check box each that says
// whether the event takes part in price adjustment; events are added, modified, deleted and ticked
// in the program's ex-rights table itself, and whole ex-rights (.PWR) and finance (.FIN) files are
// imported. After every change the active page frame hears "Compile Update Data", so its charts
// adjust their bars again. In mode 1 a list of the exchange stocks chooses the instrument.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "common/stock/finance_records.h"
#include "lmr/frame/ex_rights_install.h"
#include "platform/controls/list_view.h"

struct StockUserInfo;

class CDlgFinanceData : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 229,
        kEventList = 1205,
        kStockList = 1037,
        kStockName = 10082,
        kAddButton = 1014,
        kModifyButton = 1015,
        kDeleteButton = 1016,
        kImportExRightsButton = 1083,
        kImportFinanceButton = 1562,
    };

    // mode 1: modal with the instrument list; 0: the single-instrument window.
    CDlgFinanceData(CWnd* parent, int mode);

    void SetStock(StockUserInfo* stock) { m_stock = stock; }
    void ShowStock(StockUserInfo* stock);
    StockUserInfo* Stock() const { return m_stock; }
    CListCtrl& Events() { return m_events; }

    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnImportExRights();
    void OnImportFinance();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg LRESULT OnListRecord(WPARAM wParam, LPARAM lParam);
    afx_msg void OnStockChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillRow(int row, ChuQuanData* record, bool insert);
    void FillStockList();
    // The selected row's record, null without one.
    ChuQuanData* SelectedRecord(int* row = nullptr);

    int m_mode;
    StockUserInfo* m_stock = nullptr;
    CZovListCtrlBase m_events;
    CListCtrl m_stocks;
};

// The file chooser of the imports and exports: "引入数据" to open, "输出数据" to save; the chosen
// path goes into path. The chooser's result (IDOK when a file was chosen).
INT_PTR ShowDataFileDialog(BOOL open, CString& path, LPCSTR filter, LPCSTR defaultExtension);
