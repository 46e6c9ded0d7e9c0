#pragma once
// "设置": the instrument range and, optionally, the history period of a picking run, with the
// ex-rights and chart-mark options. The dialog changes the caller's range list and request in place
// and remembers the choice in the library's profile; every way of closing it confirms.
#include "formix/picking/picking_settings.h"

#include "common/controls/zov_base_dialog.h"
#include "common/formula/selection_conditions.h"

#include "platform/controls/date_time.h"

class CDlgSetStockAndTime : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgSetStockAndTime)
public:
    static constexpr UINT kTemplate = 7007;
    static constexpr int kHistoryBox = 7048;
    static constexpr int kStartPicker = 1019;
    static constexpr int kEndPicker = 1020;
    static constexpr int kRangeText = 1364;
    static constexpr int kChangeRange = 1654;
    static constexpr int kExRightsBox = 7106;
    static constexpr int kMarkBox = 7049;

    CDlgSetStockAndTime(CWnd* pParent, StockAreaList* range, StockPickRequest* request);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { OnOK(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnHistory();
    afx_msg void OnMark();
    afx_msg void OnExRights();
    afx_msg void OnChangeRange();
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM data);
    DECLARE_MESSAGE_MAP()

private:
    void SetOption(WORD bit, int box);
    void ShowRange();

    StockAreaList* m_range;
    StockPickRequest* m_request;
    CDateTimeCtrl m_start;
    CDateTimeCtrl m_end;
};
