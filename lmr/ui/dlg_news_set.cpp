/*
 * Shows and stores the news flash settings in a modal dialog. Opening fills the controls from
 * three places: the shared NewsFlashType, the ini file for the stay time, and the application
 * profile for the two check boxes. Confirming reads the controls back, updates NewsFlashType and
 * writes the same stores. Cancel does not run the storing code. The news kind is written to the
 * ini but not read from it here, so NewsFlashType must already hold the stored kind before the
 * dialog opens.
 */
#include "lmr/ui/dlg_news_set.h"
#include "lmr/ui/dialog_float.h"

#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/win_app.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kNewsSection = "快讯设置";
constexpr const char* kFloatingPopUpSection = "悬浮看盘弹窗设置";
constexpr DWORD kRadioStyle = BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kCheckStyle = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kGroupStyle = BS_GROUPBOX | WS_VISIBLE;
constexpr long long kMaxStaySeconds = 86400;

// WS_GROUP on "全部新闻" and "永久" splits the five radio buttons into two sets. Without the second one,
// picking a stay time would clear the chosen news kind. Positions and sizes are in dialog units,
// not pixels.
const platform::DialogResource newsSetTemplate(platform::DialogTemplate{
    CDlgNewsSet::kTemplateId,
    "设置",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    195,
    174,
    "MS Shell Dlg",
    8,
    {
        {IDC_STATIC, "Button", "新闻类型设置", kGroupStyle, 7, 7, 181, 36},
        {CDlgNewsSet::kAllNews, "Button", "全部新闻", kRadioStyle | WS_GROUP, 15, 21, 52, 12},
        {CDlgNewsSet::kImportantNews, "Button", "重要新闻", kRadioStyle, 71, 21, 52, 12},
        {CDlgNewsSet::kNoNews, "Button", "无新闻", kRadioStyle, 127, 21, 52, 12},
        {IDC_STATIC, "Button", "弹框停留时间设置", kGroupStyle, 7, 49, 181, 50},
        {CDlgNewsSet::kForever, "Button", "永久", kRadioStyle | WS_GROUP, 15, 63, 52, 12},
        {CDlgNewsSet::kManualTime, "Button", "手动输入", kRadioStyle, 15, 80, 52, 12},
        {CDlgNewsSet::kSecondsEdit, "Edit", "",
         ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 71, 79, 40, 13},
        {IDC_STATIC, "Static", "秒", SS_LEFT | WS_VISIBLE, 115, 81, 20, 10},
        {IDC_STATIC, "Button", "悬浮看盘设置", kGroupStyle, 7, 105, 181, 44},
        {CDlgNewsSet::kFloatingPopUp, "Button", "悬浮看盘弹出框提醒", kCheckStyle, 15, 118, 160, 12},
        {CDlgNewsSet::kCloseAllFloating, "Button", "一键关闭所有悬浮小窗", kCheckStyle, 15, 132, 160, 12},
        {IDOK, "Button", "确认", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 82, 155, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 138, 155, 50, 14},
    }});

// Trimming first leaves exactly one separator whether or not the program path ends in a backslash:
// both "C:\App" and "C:\App\" give "C:\App\Setting\Quillmere.ini".
CString NewsSettingsFile() {
    CString folder = GetAppPath();
    folder.TrimRight('\\');
    return folder + "\\Setting\\Quillmere.ini";
}

// The profile call returns an unsigned number. The cast brings a stored negative back as negative,
// so that the caller's check for 0 or less can catch it.
int ReadNewsInt(const char* key, int fallback) {
    return static_cast<int>(::GetPrivateProfileInt(kNewsSection, key, fallback, NewsSettingsFile()));
}

void WriteNewsInt(const char* key, int value) {
    CString text;
    text.Format("%d", value);
    ::WritePrivateProfileString(kNewsSection, key, text, NewsSettingsFile());
}

// The floating-window options are numbers in the application profile; an empty entry reads as 0.
bool ProfileFlag(CWinApp* app, const char* section, const char* key) {
    return std::atoi(app->GetProfileString(section, key, "")) != 0;
}

} // namespace

CDlgNewsSet::CDlgNewsSet(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

BOOL CDlgNewsSet::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // Anything but 2 and 3, including an unset 0, becomes 1. This changes the shared value as soon
    // as the dialog opens, so it stays even after Cancel.
    if (NewsFlashType != 2 && NewsFlashType != 3)
        NewsFlashType = 1;
    CheckDlgButton(NewsFlashType == 2   ? kImportantNews
                   : NewsFlashType == 3 ? kNoNews
                                        : kAllNews,
                   BST_CHECKED);

    // The file holds milliseconds while the edit shows whole seconds: 15000 appears as 15. A
    // missing, zero or negative entry shows as 8.
    int stayMs = ReadNewsInt("NewTime", kDefaultStayMs);
    if (stayMs <= 0)
        stayMs = kDefaultStayMs;
    SetDlgItemInt(kSecondsEdit, static_cast<UINT>(stayMs / 1000));
    // The file's flag means the opposite of manualTime: a stored 1 gives 0 and checks "永久". A
    // missing entry reads as 0 and so starts with the typed time.
    manualTime = ReadNewsInt("NewTimeForever", 0) != 0 ? 0 : 1;
    CheckDlgButton(manualTime != 0 ? kManualTime : kForever, BST_CHECKED);

    CWinApp* app = AfxGetApp();
    // Without an application object both options appear ticked. With one, a missing entry reads as
    // an empty string and leaves its box clear.
    CheckDlgButton(kFloatingPopUp, app == nullptr || ProfileFlag(app, kFloatingPopUpSection, "POP"));
    CheckDlgButton(kCloseAllFloating,
                   app == nullptr || ProfileFlag(app, kCloseAllFloatsSection, kCloseAllFloatsEntry));

    CRect client;
    GetClientRect(&client);
    SetWindowPos(nullptr, (::GetSystemMetrics(SM_CXSCREEN) - client.Width()) / 2,
                 (::GetSystemMetrics(SM_CYSCREEN) - client.Height()) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // No control takes the first focus.
    return FALSE;
}

// Every control is read and every store written before the base class gets the confirmation.
void CDlgNewsSet::OnOK() {
    if (IsDlgButtonChecked(kAllNews))
        NewsFlashType = 1;
    else if (IsDlgButtonChecked(kImportantNews))
        NewsFlashType = 2;
    else if (IsDlgButtonChecked(kNoNews))
        NewsFlashType = 3;
    WriteNewsInt("NewsSet", NewsFlashType);

    if (IsDlgButtonChecked(kForever))
        manualTime = 0;
    else if (IsDlgButtonChecked(kManualTime))
        manualTime = 1;
    if (manualTime != 0) {
        CString seconds;
        GetDlgItemText(kSecondsEdit, seconds);
        // A day is the longest stay: anything typed beyond it would overflow the milliseconds.
        const long long typed =
            std::clamp(std::strtoll(seconds, nullptr, 10), -kMaxStaySeconds, kMaxStaySeconds);
        // The clamp comes before the cast, so the product is at most 86,400,000 and fits an int.
        // An empty edit parses as 0 and is stored as 0, which the next opening replaces with the
        // default.
        WriteNewsInt("NewTime", static_cast<int>(typed) * 1000);
        WriteNewsInt("NewTimeForever", 0);
    } else {
        // NewTime is deliberately left alone here, so the last stored seconds show again at the
        // next opening.
        WriteNewsInt("NewTimeForever", 1);
    }

    // Both options are written even when clear, as "0", in the numeric form that ProfileFlag
    // reads.
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString(kFloatingPopUpSection, "POP", IsDlgButtonChecked(kFloatingPopUp) ? "1" : "0");
        app->WriteProfileString(kCloseAllFloatsSection, kCloseAllFloatsEntry,
                                IsDlgButtonChecked(kCloseAllFloating) ? "1" : "0");
    }
    CZovBaseDialog::OnOK();
}
