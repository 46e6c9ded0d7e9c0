#pragma once
// "预警设置": the modeless sheet in which the user manages the alarm stock list through its one page,
// "指定品种": every watched instrument with its thresholds and state; adding through the stock picker,
// editing through the parameter dialog, deleting and clearing. Every change goes through the alarm
// list window's commands, which rebuild the evaluation records, save the file and ask for quotes.
// One sheet for the process. Until a command of the user allows it, the sheet refuses to be shown,
// so a sheet that code makes on its own stays hidden.
#include "lmr/chart/tables/price_alarms.h"

#include "common/controls/uo_property_sheet_base.h"
#include "common/controls/zov_property_page.h"
#include "platform/controls/list_view.h"

struct StockUserInfo;

class CHQAlarmSetPageStock : public CZovPropertyPage {
public:
    enum : UINT {
        kTemplateId = 10073,
        kStockList = 10158,
        kAutoStart = 10177,
        kAddButton = 4,
        kDeleteButton = 5,
        kEditButton = 6,
        kClearButton = 7,
        kAlarmListButton = 10466,
    };

    CHQAlarmSetPageStock();

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    // A key typed in the page goes to the page frame's code entry first.
    BOOL PreTranslateMessage(MSG* message) override;
    // A code chosen in the code entry or dropped on the page becomes a new alarm.
    LRESULT OnDragData(WPARAM, LPARAM lParam);

    void FillAlarmStockList();
    void UpdateAlarmPageButtons();
    // Refills the rows and has the alarm list window rebuild, save and ask for quotes.
    void NotifyAlarmChange();
    // A new ±5 % record for the instrument, appended with its row: 1, or -1 when none can be made.
    int AddAlarmStock(const StockUserInfo* stock);
    // Appends a record made elsewhere (the page frame's command).
    void AppendAlarmRecord(const HqAlarmStockPriData& record);

    CListCtrl& List() { return m_list; }

protected:
    void OnAdd();
    void OnDelete();
    void OnEdit();
    void OnClear();
    void OnAlarmList();
    void OnAutoStart();
    void OnRowDoubleClick(NMHDR* header, LRESULT* result);
    void OnDestroy();

private:
    void AddAlarmStockRow(const HqAlarmStockPriData& record);
    int SelectedRecord() const;
    // The parameter dialog on the record at the index; true when the user confirmed.
    bool EditRecord(size_t index);

    CListCtrl m_list;

    DECLARE_MESSAGE_MAP()
};

class CHQAlarmSetSheet : public CUOPropertySheetBase {
public:
    CHQAlarmSetSheet(LPCTSTR caption, CWnd* parent, UINT firstPage);
    ~CHQAlarmSetSheet() override;

    // The one sheet, null while none is open.
    static CHQAlarmSetSheet* Instance();
    // Whether the sheet may be shown: false at start, set by the commands of the user.
    static void AllowShowing(bool allowed);

    // A modeless sheet made while showing is not allowed is made hidden.
    BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

    CHQAlarmSetPageStock& StockPage() { return m_stockPage; }

protected:
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnClose();

private:
    CHQAlarmSetPageStock m_stockPage;

    DECLARE_MESSAGE_MAP()
};

// The one sheet, made modeless (and hidden) with the parent when there is none.
CHQAlarmSetSheet* EnsureAlarmSettingsSheet(CWnd* parent);
// Refills the sheet's rows when it is open.
void RefreshAlarmSettingsSheet();
// The chart of the active frame's current page draws its alert lines again.
void RefreshCurrentPageChart();
// The key that decides whether the alarms start with the program.
CString AlarmAutoStartFile();
