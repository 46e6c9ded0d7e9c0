#pragma once
// What the alarm manager keeps and how it talks with the program's calculation: the definitions,
// the calculation set handed to the program, the hits, the running state, and the "Compile Data"
// codes the program sends about them. The window that shows all this implements AlarmCenterView.
#include "formix/alarm/alarm_files.h"

#include "common/messages/carrier_codes.h"

#include <vector>

struct AlarmCalcData;
struct StockUserInfo;

// Stops the program's calculation (argument 0), pauses it while the set changes (the manager) or
// tells it the manager is only hidden (kAlarmHostHidden).
constexpr WPARAM kAlarmHostStop = 26;
// The argument of kAlarmHostStop that says the manager is only being hidden.
constexpr LPARAM kAlarmHostHidden = 1;

// Codes the program sends to the alarm manager.
constexpr WPARAM kAlarmNoticeHit = 0;
constexpr WPARAM kAlarmNoticeAddStock = 1;
constexpr WPARAM kAlarmNoticeNewAlarm = 2;
constexpr WPARAM kAlarmNoticeSelect = 3;
constexpr WPARAM kAlarmNoticeNameExists = 4;
constexpr WPARAM kAlarmNoticeShow = 5;
constexpr WPARAM kAlarmNoticeStartSelected = 6;
constexpr WPARAM kAlarmNoticeAnalyse = 7;
constexpr WPARAM kAlarmNoticeEnableByName = 8;
constexpr WPARAM kAlarmNoticeDisableByName = 9;

class AlarmCenterView {
public:
    virtual ~AlarmCenterView() = default;
    virtual void RefillConditionList() = 0;
    // Rows for the hits from the view's row count to the end of the hit list.
    virtual void AppendHitRows() = 0;
    virtual void SetStartCaption(LPCSTR caption) = 0;
    virtual void EnableSettings(BOOL enable) = 0;
    virtual void ShowManager() = 0;
    // A new alarm whose instruments start with this one.
    virtual void NewAlarm(StockUserInfo* first) = 0;
    // The alarm analysis with its condition filter set to this alarm name.
    virtual void OpenAnalysis(LPCSTR alarmName) = 0;
};

class AlarmCenter {
public:
    // The host is the program's window; the manager token is what code 26 names as the window that
    // is about to change the set.
    AlarmCenter(HWND host, const void* managerToken, AlarmCenterView* view);
    AlarmCenter(const AlarmCenter&) = delete;
    AlarmCenter& operator=(const AlarmCenter&) = delete;
    // Stops a running calculation before the set goes, and keeps the definitions in their file.
    ~AlarmCenter();

    // Reads both files (a missing file leaves its list empty) and builds the set.
    void LoadFiles();
    BOOL SaveDefinitions() const;
    // Writing clears every hit's new mark.
    BOOL SaveHits();

    void BuildCalcSet();
    // Every record, or the one at index.
    void FreeCalcSet(int index = -1);
    void StartAlarms();
    void StopAlarms();
    // Index -1 for every alarm; 0 for an index outside the list, else 1.
    int SetAlarmActive(BOOL active, int index, BOOL keepEnabled);
    void ApplyAlarmSettings(int index);

    // Pauses a running calculation, lets the change happen, rebuilds the set, refills the list,
    // resumes and keeps the definitions in their file.
    void ChangeDefinitions(const std::function<void()>& change);

    // The answer to a "Compile Data" notice from the program.
    LRESULT OnCompileData(WPARAM code, LPARAM argument);
    LRESULT OnHit(AlarmDisplayData* hit);
    // 0 added, 1 already there, -1 without instrument or selection.
    LRESULT AddStockToSelected(StockUserInfo* stock);
    // -1 when no alarm has that name (case ignored).
    int FindAlarm(LPCSTR name) const;

    // The title the pass counter shows; empty while there is no set.
    CString PassCaption() const;
    // Keeps the definitions and tells the program the manager is only hidden; alarms go on.
    void Hide() const;
    void ClearNewMarks();
    HWND Host() const { return m_host; }
    LRESULT Send(WPARAM code, LPARAM argument) const;

    const AlarmList& Alarms() const { return m_alarms; }
    AlarmList& Alarms() { return m_alarms; }
    const AlarmHitList& Hits() const { return m_hits; }
    AlarmHitList& Hits() { return m_hits; }
    const std::vector<AlarmCalcData*>& CalcSet() const { return m_set; }
    BOOL IsRunning() const { return m_running; }
    int Selected() const { return m_selected; }
    void Select(int index) { m_selected = index; }
    WORD HitOptions() const { return m_hitOptions; }
    void SetHitOptions(WORD options) { m_hitOptions = options; }
    LONG SharedPeriod() const { return m_sharedPeriod; }
    void SetSharedPeriod(LONG seconds) { m_sharedPeriod = seconds; }
    StockUserInfo* FindStock(const CodeInfo& code) const;

private:
    void PauseCalculation() const;
    void ResumeCalculation() const;
    void MarkRunning(CAdvancedAlarmData& alarm, AlarmCalcData& record) const;
    void Refill() const;

    HWND m_host;
    const void* m_managerToken;
    AlarmCenterView* m_view;
    CString m_conditionPath;
    CString m_infoPath;
    AlarmList m_alarms;
    std::vector<AlarmCalcData*> m_set;
    AlarmHitList m_hits;
    WORD m_hitOptions = kAlarmKeepHits | kAlarmSharedSound;
    LONG m_sharedPeriod = 5;
    BOOL m_running = FALSE;
    int m_selected = -1;
};
