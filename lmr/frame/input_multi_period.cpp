/*
 * Asks for the number of days or minutes of a combined chart period and keeps it in the
 * application's profile. OnInitDialog reads the stored mode, then that mode's count, and shows
 * both; OnMinuteMode loads the other count when the mode changes, and OnOK stores the mode with
 * its count. The two public members hold the values between these steps, and UpdateData moves them
 * to and from the controls.
 */
#include "lmr/frame/input_multi_period.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

namespace {

constexpr char kSection[] = "多日线天数";
constexpr char kModeKey[] = "多周期类型";
constexpr char kDaysKey[] = "多日线天数";
constexpr char kMinutesKey[] = "多分钟";
constexpr int kDefaultDays = 10;
constexpr int kDefaultMinutes = 3;

const platform::DialogResource inputMultiPeriodTemplate(TerminalDialogTable(
    CInputMultiPeriod::kTemplate, "请输入分析周期", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 150,
    62,
    {
        {-1, "Static", "周期:", WS_VISIBLE, 8, 12, 24, 10},
        {CInputMultiPeriod::kCountEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 34, 10,
         50, 13},
        {CInputMultiPeriod::kUnitLabel, "Static", "", WS_VISIBLE, 88, 12, 16, 10},
        {CInputMultiPeriod::kMinuteBox, "Button", "多分钟线", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 8,
         28, 60, 12},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 44, 42, 48, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 96, 42, 48, 14},
    }));

// Without an application object the fallback is used, so the dialog can still open with its
// defaults.
int ProfileInt(const char* key, int fallback) {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? static_cast<int>(app->GetProfileInt(kSection, key, fallback)) : fallback;
}

} // namespace

BEGIN_MESSAGE_MAP(CInputMultiPeriod, CZovBaseDialog)
ON_COMMAND(CInputMultiPeriod::kMinuteBox, &CInputMultiPeriod::OnMinuteMode)
END_MESSAGE_MAP()

CInputMultiPeriod::CInputMultiPeriod(CWnd* parent) : CZovBaseDialog(kTemplate, parent) {}

void CInputMultiPeriod::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kCountEdit, periodCount);
    DDX_Check(pDX, kMinuteBox, minuteMode);
}

// Sets the member and the unit label but not the edit box; the caller has to follow with
// UpdateData(FALSE). minuteMode must be current before the call.
void CInputMultiPeriod::LoadCountForMode() {
    periodCount =
        minuteMode != 0 ? ProfileInt(kMinutesKey, kDefaultMinutes) : ProfileInt(kDaysKey, kDefaultDays);
    SetDlgItemText(kUnitLabel, minuteMode != 0 ? "分" : "日");
}

BOOL CInputMultiPeriod::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // Hidden, not removed: DoDataExchange still carries the mode through this box, so OnOK gets
    // back the mode read from the profile.
    if (CWnd* box = GetDlgItem(kMinuteBox))
        box->ShowWindow(SW_HIDE);
    minuteMode = ProfileInt(kModeKey, 0);
    LoadCountForMode();
    UpdateData(FALSE);
    return TRUE;
}

// The first exchange fetches the new mode. The typed count comes with it and is then replaced by
// the stored count of that mode.
void CInputMultiPeriod::OnMinuteMode() {
    if (!UpdateData(TRUE))
        return;
    LoadCountForMode();
    UpdateData(FALSE);
}

void CInputMultiPeriod::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileInt(kSection, kModeKey, minuteMode);
        // Only the count of the current mode is written; the other mode keeps its stored number.
        app->WriteProfileInt(kSection, minuteMode != 0 ? kMinutesKey : kDaysKey, periodCount);
    }
    EndWithResult(IDOK);
}
