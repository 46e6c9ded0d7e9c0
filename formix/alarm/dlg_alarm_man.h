/*
 * Declares the modeless window over an AlarmCenter that it owns: the condition list shows the
 * alarms, the hit list shows what they reported. Control runs both ways. Buttons, menus and list
 * clicks arrive as message handlers, while the center calls back through AlarmCenterView to refill
 * rows, change the start caption or show the window. The program talks to the window with the
 * registered compile-data message, which OnCompileData answers.
 */
#pragma once
// The alarm manager: the one modeless window where alarms are defined, enabled, started and
// stopped and where their hits are listed. It receives the program's hit notices.
#include "formix/alarm/alarm_center.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

struct NMHDR;

// The AlarmCenterView overrides are private, so they are reached through that interface and not
// through a CDlgAlarmMan. The alarm dialogs get at the center with Center() instead.
class CDlgAlarmMan : public CZovBaseDialog, public AlarmCenterView {
    DECLARE_DYNAMIC(CDlgAlarmMan)
public:
    static constexpr UINT kTemplate = 289;
    static constexpr int kConditionList = 1349;
    static constexpr int kHitList = 1219;
    static constexpr int kNewButton = 1014;
    static constexpr int kChangeButton = 1073;
    static constexpr int kDeleteButton = 1016;
    static constexpr int kToggleButton = 1819;
    static constexpr int kAnalyseButton = 1747;
    static constexpr int kDeleteHitButton = 1017;
    static constexpr int kSettingsButton = 1748;
    static constexpr int kStartButton = 1529;
    static constexpr UINT kMenu = 7093;
    // Commands of the right-click menus.
    static constexpr UINT kEnableAll = 7094;
    static constexpr UINT kDisableAll = 7095;
    static constexpr UINT kEnableSelected = 7096;
    static constexpr UINT kDisableSelected = 7097;
    static constexpr UINT kCloseFromConditions = 7098;
    static constexpr UINT kChangeCommand = 7099;
    static constexpr UINT kNewCommand = 7100;
    static constexpr UINT kDeleteCommand = 7101;
    static constexpr UINT kStopCommand = 7104;
    static constexpr UINT kStartCommand = 7105;
    static constexpr UINT kDeleteHit = 7111;
    static constexpr UINT kDeleteAllHits = 7112;
    static constexpr UINT kCloseFromHits = 7113;

    // Made at once as a child of the program's window, hidden until shown.
    CDlgAlarmMan(HWND host, CWnd* parent);
    ~CDlgAlarmMan() override;

    // Dereferences m_center without a check, so it needs a living center. CDlgAlarmSet goes
    // through it for the host window and the shared period.
    AlarmCenter& Center() { return *m_center; }
    CListCtrl& Conditions() { return m_conditions; }
    CListCtrl& HitRows() { return m_hitRows; }

    BOOL OnInitDialog() override;
    // Hides the window and keeps it and its rows alive; kAlarmNoticeShow brings it back. Hiding
    // also tells the host with kAlarmHostHidden and takes the new mark off the hits.
    void OnCancel() override;
    // The popup a right-click shows, with its commands enabled as the running state allows.
    static void EnableMenuFor(CMenu& popup, BOOL running);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The reply depends on the code: a hit notice returns alarm flags, kAlarmNoticeShow returns 1,
    // and kAlarmNoticeNameExists returns 1 for a name already taken, which CDlgAlarmSet relies on
    // before it accepts a new alarm.
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM argument);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnDestroy();
    afx_msg void OnNewAlarm();
    afx_msg void OnEditAlarm();
    afx_msg void OnDeleteAlarm();
    afx_msg void OnDeleteHit();
    afx_msg void OnDeleteAllHits();
    afx_msg void OnStartButton();
    afx_msg void OnStartSelected();
    afx_msg void OnStopCommand();
    afx_msg void OnEnableAll();
    afx_msg void OnDisableAll();
    afx_msg void OnEnableSelected();
    afx_msg void OnDisableSelected();
    afx_msg void OnAnalyse();
    afx_msg void OnSettings();
    // Hides or shows the condition list with its buttons and lets the hit list take or give back
    // the space; two toggles must restore the exact first rectangle.
    afx_msg void OnToggleConditions();
    afx_msg void OnConditionClick(NMHDR* header, LRESULT* result);
    afx_msg void OnConditionDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnConditionRightClick(NMHDR* header, LRESULT* result);
    afx_msg void OnHitClick(NMHDR* header, LRESULT* result);
    afx_msg void OnHitDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnHitRightClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // AlarmCenterView
    void RefillConditionList() override;
    void AppendHitRows() override;
    void SetStartCaption(LPCSTR caption) override;
    void EnableSettings(BOOL enable) override;
    void ShowManager() override;
    void NewAlarm(StockUserInfo* first) override;
    void OpenAnalysis(LPCSTR alarmName) override;

    void PlaceHitList();
    // Where the control stands in this window.
    CRect PlaceOf(CWnd& control);
    void FillHitRows();
    void AddHitRow(int index);
    void SelectCondition(int row);
    void EnableConditionButtons();
    void EnableHitButtons();
    void EnableItem(int id, BOOL enable);
    void RunAnalysis(LPCSTR alarmName);
    void ShowHitInstrument();
    void TrackMenu(int popup);

    std::unique_ptr<AlarmCenter> m_center;
    CListCtrl m_conditions;
    CListCtrl m_hitRows;
    CImageList m_images;
    // Starts at -1, which is no valid list row.
    int m_hitRow = -1;
};
