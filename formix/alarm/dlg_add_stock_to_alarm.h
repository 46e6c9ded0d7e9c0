#pragma once
// Adds the instruments selected in the program to an existing alarm, adds them and starts alarms,
// or starts a new alarm with them. Block alarms are not offered.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/carray.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

#include <functional>
#include <vector>

class CDlgAlarmMan;
struct NMHDR;
struct StockUserInfo;

using AlarmStockList = CArray<StockUserInfo*, StockUserInfo*>;

class CDlgAddStockToAlarm : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgAddStockToAlarm)
public:
    static constexpr UINT kTemplate = 7110;
    static constexpr int kAlarmList = 7040;
    static constexpr int kNewButton = 3;
    static constexpr int kAddAndStartButton = 4;
    static constexpr int kViewButton = 5;
    static constexpr int kStartToo = 7085;
    // The answer of AddToSelectedAlarm without an instrument to add.
    static constexpr LRESULT kNothingToAdd = 2;

    CDlgAddStockToAlarm(CDlgAlarmMan& manager, CWnd* parent);

    CListCtrl& Alarms() { return m_alarms; }
    // The first instrument added to the selected alarm: 0 added, 1 already there, -1 failed, 2 none.
    LRESULT AddToSelectedAlarm();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM argument);
    afx_msg void OnRowClick(NMHDR* header, LRESULT* result);
    afx_msg void OnRowDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListFocus(NMHDR* header, LRESULT* result);
    afx_msg void OnAddAndStart();
    afx_msg void OnNew();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateButtons(BOOL enable);
    void SelectRow(int row);
    void AddAsDoubleClick();
    void CloseThen(const std::function<void()>& after);
    LRESULT TellManager(WPARAM code, LPARAM argument) const;

    CDlgAlarmMan& m_manager;
    std::vector<StockUserInfo*> m_stocks;
    // The alarm index of each row.
    std::vector<int> m_rowAlarms;
    int m_row = -1;
    CListCtrl m_alarms;
    CImageList m_images;
};
