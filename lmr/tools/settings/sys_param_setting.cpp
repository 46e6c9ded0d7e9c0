#include "lmr/tools/settings/sys_param_setting.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/sys_param_templates.h"
#include "lmr/tools/settings/uo_list_box.h"

#include "common/config/ini_file.h"
#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "common/controls/uo_property_sheet_base.h"
#include "platform/base/threads.h"
#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/hot_key.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"

#include <climits>

namespace {

// The dialog's controls by kind, each kind a run of control ids (the ids of the options they show).
struct ControlRun {
    int first;
    int last;
    bool Holds(int control) const { return control >= first && control <= last; }
};
// Runs of control ids on the settings pages: each control's id is the key of the option it edits,
// not a command (the hot-key run starts at the number of a ranking page's command).
constexpr ControlRun kEditControls{26165, 26185};
constexpr ControlRun kListControls{26186, 26206};
constexpr ControlRun kCheckControls{26207, 26227};
constexpr ControlRun kHotKeyControls{26228, 26238};

bool IsEditId(int control) {
    return kEditControls.Holds(control);
}
bool IsListId(int control) {
    return kListControls.Holds(control);
}
bool IsCheckId(int control) {
    return kCheckControls.Holds(control);
}
bool IsHotKeyId(int control) {
    return kHotKeyControls.Holds(control);
}

constexpr int kLargestEditValue = 65535;
constexpr int kFiveMinuteBars = 26172;
constexpr int kMultiDayCount = 26170;
constexpr int kServerTestTime = 26178;

// The edits whose numbers must stay in range, with the text that replaces one out of range.
struct CheckedEdit {
    int id;
    int least;
    const char* fallback;
};
constexpr CheckedEdit kCheckedEdits[] = {
    {26175, 1, "10"},
    {26176, 100, "800"},
    {26165, 1, "1"},
    {kMultiDayCount, 1, "10"},
};

// The value options whose controls the page has, from the end of the list to its start.
template <typename Visit> void ForEachPageOption(CWnd* page, Visit visit) {
    OptionPropertyArray& options = GetPublicData()->m_optionList;
    for (INT_PTR i = options.GetSize() - 1; i >= 0; --i) {
        ZovSettingProperty* option = options[i];
        if (option == nullptr || option->m_kind != ZovSettingProperty::kValue || option->m_key > INT_MAX)
            continue;
        if (CWnd* control = page->GetDlgItem(static_cast<int>(option->m_key)))
            visit(*option, *control);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CSysParamSetting, CUOPropertyPageBase)
ON_CONTROL(BN_CLICKED, CSysParamSetting::kAutoStartBox, &CSysParamSetting::OnAutoStartClicked)
ON_COMMAND(CSysParamSetting::kReloadCommand, &CSysParamSetting::OnReload)
ON_CONTROL(CBN_SELCHANGE, 26187, &CSysParamSetting::OnLayoutChanged)
END_MESSAGE_MAP()

CSysParamSetting::CSysParamSetting(CWnd* parent) : CSysParamSetting(kBasicParamTemplate, parent) {}

CSysParamSetting::CSysParamSetting(UINT templateId, CWnd* parent) : CUOPropertyPageBase(templateId, parent) {
    RegisterSysParamTemplates();
}

int CSysParamSetting::LeadingNumber(const CString& text) {
    long long value = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

CString CSysParamSetting::FiveMinuteCount(const CString& text) {
    const int minutes = LeadingNumber(text);
    if (minutes % 5 == 0)
        return text;
    CString bars;
    bars.Format("%d", minutes / 5);
    return bars;
}

BOOL CSysParamSetting::OnInitDialog() {
    CUOPropertyPageBase::OnInitDialog();
    FillLists();
    LoadParamControls();
    return TRUE;
}

void CSysParamSetting::FillLists() {
    for (int control = kListControls.first; control <= kListControls.last; ++control) {
        CWnd* list = GetDlgItem(control);
        if (list == nullptr)
            continue;
        for (const char* item : SysParamListItems(control))
            list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
}

void CSysParamSetting::LoadParamControls() {
    CWnd* focus = nullptr;
    ForEachPageOption(this, [&](ZovSettingProperty& option, CWnd& control) {
        const int id = static_cast<int>(option.m_key);
        if (IsEditId(id)) {
            control.SetWindowText(option.m_value);
        } else if (IsListId(id)) {
            // A drop-down list shows only what it selects; a value it cannot show picks the first
            // item that begins with it.
            control.SetWindowText(option.m_value);
            if (control.GetWindowTextLength() == 0)
                control.SendMessage(
                    CB_SETCURSEL, control.SendMessage(CB_FINDSTRING, 0,
                                                      reinterpret_cast<LPARAM>(option.m_value.GetString())));
        } else if (IsCheckId(id)) {
            control.SendMessage(BM_SETCHECK, static_cast<WPARAM>(std::atoi(option.m_value)));
        } else if (IsHotKeyId(id)) {
            const int value = std::atoi(option.m_value);
            control.SendMessage(HKM_SETHOTKEY, MAKEWORD(value & 0xFF, (value >> 16) & 0xFF));
        }
        if (&option == m_focusEntry)
            focus = &control;
    });
    if (focus != nullptr)
        focus->SetFocus();
}

void CSysParamSetting::OnReload() {
    LoadParamControls();
}

void CSysParamSetting::ValidateParamEdits() {
    for (const CheckedEdit& edit : kCheckedEdits) {
        CWnd* control = GetDlgItem(edit.id);
        if (control == nullptr)
            continue;
        CString text;
        control->GetWindowText(text);
        const int value = LeadingNumber(text);
        if (value < edit.least || value > kLargestEditValue)
            control->SetWindowText(edit.fallback);
    }
}

CString CSysParamSetting::ReadControl(int id) const {
    CWnd* control = GetDlgItem(id);
    CString value;
    if (IsEditId(id)) {
        control->GetWindowText(value);
    } else if (IsListId(id)) {
        const LRESULT selected = control->SendMessage(CB_GETCURSEL);
        const LRESULT length =
            selected >= 0 ? control->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(selected)) : 0;
        if (length > 0) {
            control->SendMessage(
                CB_GETLBTEXT, static_cast<WPARAM>(selected),
                reinterpret_cast<LPARAM>(value.GetBufferSetLength(static_cast<int>(length))));
            value.ReleaseBuffer(static_cast<int>(length));
        }
    } else if (IsCheckId(id)) {
        value.Format("%i", static_cast<int>(control->SendMessage(BM_GETCHECK)));
    } else if (IsHotKeyId(id)) {
        const auto chord = static_cast<WORD>(control->SendMessage(HKM_GETHOTKEY));
        value.Format("%d", HIBYTE(chord) * 65536 + LOBYTE(chord));
    }
    return value;
}

void CSysParamSetting::OnOK() {
    ValidateParamEdits();
    const CString settings = GetUserPath(kUserPathSettings, 0);
    ForEachPageOption(this, [&](ZovSettingProperty& option, CWnd&) {
        const int id = static_cast<int>(option.m_key);
        CString value = ReadControl(id);
        if (id == kFiveMinuteBars) {
            value = FiveMinuteCount(value);
        } else if (id == kMultiDayCount) {
            if (IMarvaneApp* app = GetMarvaneApp()) {
                CString days;
                days.Format("%d", LeadingNumber(value));
                app->WriteProfileString("多日线天数", "多日线天数", days);
            }
        } else if (id == kServerTestTime) {
            WriteIniInt("通讯测试时间", "自动连接测试最长等待时间", LeadingNumber(value),
                        settings + "Quillmere.ini");
        }
        option.Save(8, value);
    });
    RefreshActivePages();
    if (CMainFrame* main = GetMainFrameObject())
        main->RegisterHotKeys();
    CUOPropertyPageBase::OnOK();
}

void CSysParamSetting::OnCancel() {
    RefreshActivePages();
    CUOPropertyPageBase::OnCancel();
}

void CSysParamSetting::OnAutoStartClicked() {
    // The page runs on the application's thread, whose loop switches the automatic start.
    const LRESULT ticked = SendDlgItemMessage(kAutoStartBox, BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    ::PostThreadMessage(::GetCurrentThreadId(), kAutoStartMessage, 0, ticked);
}

int EditSystemParameter(CWnd* owner, ZovSettingProperty* entry) {
    CUOPropertySheetBase sheet("系统设置", owner);
    CSysParamSetting page(owner);
    page.SetFocusEntry(entry);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&page);
    return sheet.DoModal() == IDOK ? 1 : 0;
}
