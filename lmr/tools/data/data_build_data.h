#pragma once
// "生成数据": the user ticks market kinds and adds single instruments, picks day or five-minute lines,
// a date range or a number of days and an output file; the page checks the choice and hands the
// generation job to the active page frame, whose worker writes the file from the local store.
#include "common/controls/zov_list_ctrl_base.h"
#include "common/controls/zov_property_page.h"
#include "platform/controls/date_time.h"

class CDataBuildData : public CZovPropertyPage {
public:
    enum : UINT {
        kTemplateId = 107,
        kList = 1002,
        kAddStock = 10101,
        kDayLines = 1319,
        kFiveMinuteLines = 1320,
        kBrowse = 1010,
        kPath = 1006,
        kRangeMode = 1021,
        kDaysMode = 1022,
        kDays = 1019,
        kDaysNote = 1218,
        kStartDate = 10108,
        kEndDate = 10109,
        kGenerate = 1007,
        kReset = 10301,
    };
    // Item data of an instrument added on its own.
    static constexpr LPARAM kSingleStockItem = -2;

    CDataBuildData();

    // "重置(&R)", and the sheet's Cancel: clears every tick of the list.
    void OnReset() override;
    CZovListCtrlBase& List() { return m_list; }

    // 0 day lines, 1 five-minute lines.
    int m_nDataKind = 0;
    // 0 a date range, 1 a number of days.
    int m_nRangeMode = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnAddStock();
    afx_msg void OnBrowse();
    afx_msg void OnRangeMode();
    afx_msg void OnDaysMode();
    afx_msg void OnGenerate();
    afx_msg LRESULT OnDragData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillMarketKinds();
    void ShowRangeControls(bool range);
    // The instruments of the ticked items into the program-wide code list; false when it is empty.
    bool BuildCodeList();
    bool IsOwnTypingControl(HWND focus, const MSG& message) const;

    CZovListCtrlBase m_list;
    CDateTimeCtrl m_start;
    CDateTimeCtrl m_end;
};
