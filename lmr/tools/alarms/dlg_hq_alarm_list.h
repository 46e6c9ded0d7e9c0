#pragma once
// "预警列表": the list of the alarms that fired, and the host of the alarm engine. It owns the alarm
// stock list (filled from the alarm file when the window is made, emptied without saving when it
// goes), the evaluation records and the fired alarms; it hears every pushed quote and answers the
// small command protocol of "Compile Data" through which the page frame, the settings sheet and the
// chart load and save the alarms. One window for the process, made hidden, shown when an alarm fires
// or the user asks for it.
#include "lmr/tools/alarms/alarm_engine.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

class CDlgHQAlarmList : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10064,
        kAlarmList = 10158,
        kSettingsButton = 10167,
        kHint = 10186,
        kClearButton = 7,
    };
    // Commands of "Compile Data".
    enum Command : WPARAM {
        kRequestQuotes = 3,
        kRequestQuotesToo = 4,
        kTakesQuotes = 5,
        kArmedCodes = 7,
        kLoad = 8,
        kSave = 9,
        kRebuild = 10,
        kShowInCorner = 11,
        kSyncArmed = 12,
        kSyncAndSave = 13,
    };
    // The rows' pictures: an alarm seen, one that fired since the rows were last shown.
    static constexpr UINT kRowImagesBitmap = 7107;
    static constexpr int kNewRowImage = 3;

    // Loads the alarm file and makes the hidden window.
    explicit CDlgHQAlarmList(CWnd* parent);
    ~CDlgHQAlarmList() override;

    // The one window, null while none is open.
    static CDlgHQAlarmList* Instance();

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override { OnCancel(); }

    LRESULT OnAlarmListCommand(WPARAM command, LPARAM argument);
    // "ZOV Comm Data": 1 when the record was a pushed real-time packet, else 0.
    LRESULT OnAlarmQuotes(WPARAM, LPARAM record);
    void RebuildAlarmConditions(bool save);
    void RefreshAlarmMessages(bool markNew);
    void MoveToWorkAreaCorner();

    const AlarmConditionList& Conditions() const { return m_conditions; }

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    void OnClear();
    void OnSettings();
    void OnRowDoubleClick(NMHDR* header, LRESULT* result);
    void OnDestroy();

private:
    void LayoutAlarmList();
    void AddMessageRow(const HqAlarmData& message, bool marked);
    void AlertUser();
    void PlayAlarmSound();
    void StopAlert();

    AlarmConditionList m_conditions;
    CListCtrl m_list;
    CImageList m_rowImages;

    DECLARE_MESSAGE_MAP()
};

// The fired alarms of the process, oldest first.
AlarmMessageList& AlarmMessages();
// The one window, made hidden with the parent when there is none.
CDlgHQAlarmList* EnsureAlarmList(CWnd* parent);
