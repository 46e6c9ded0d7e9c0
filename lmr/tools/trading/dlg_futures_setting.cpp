/*
 * Edits the calculator's varieties and their rates directly on the settings object handed in by
 * SetSettings, which has to be called before the dialog opens. m_current is the index of the
 * variety being edited; selecting, adding and deleting move it, and OnOK writes the fields into
 * that item. Adding and deleting take effect at once, so Cancel does not undo them, while typed
 * rates wait for OnOK. TakeNumber checks a text before it replaces the stored number.
 */
#include "lmr/tools/trading/dlg_futures_setting.h"

#include "lmr/tools/trading/futures_dialog_styles.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cctype>
#include <cstdlib>

namespace {

using namespace futures_dialog;
using S = CDlgFuturesSetting;

constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;

// The hidden T+0 edit is filled and read like the visible ones, so that a stored T+0 fee is kept
// through an edit.
const platform::DialogResource futuresSettingTemplate(TerminalDialogTable(
    S::kTemplateId, "费率设置", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 220, 140,
    {
        {0xFFFF, "Static", "合约品种：", kLabel, 8, 10, 48, 10},
        {S::kVarieties, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL,
         58, 8, 70, 80},
        {S::kAddButton, "Button", "增加", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 134, 7, 36, 14},
        {S::kDeleteButton, "Button", "删除", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 176, 7, 36, 14},
        {0xFFFF, "Static", "交易保证金：", kLabel, 8, 30, 48, 10},
        {S::kMarginRate, "Edit", "", kEdit, 58, 28, 60, 12},
        {0xFFFF, "Static", "%", kLabel, 122, 30, 10, 10},
        {0xFFFF, "Static", "交易手续费：", kLabel, 8, 48, 48, 10},
        {S::kFee, "Edit", "", kEdit, 58, 46, 60, 12},
        {S::kFeePerMille, "Button", "‰", kRadio | WS_GROUP | WS_TABSTOP, 122, 47, 24, 10},
        {S::kFeePerHand, "Button", "元/手", kRadio, 150, 47, 40, 10},
        {0xFFFF, "Static", "每手单位：", kLabel, 8, 66, 48, 10},
        {S::kUnitsPerHand, "Edit", "", kEdit, 58, 64, 60, 12},
        {0xFFFF, "Static", "吨", kLabel, 122, 66, 10, 10},
        {0xFFFF, "Static", "最小盈利：", kLabel, 8, 84, 48, 10},
        {S::kMinProfit, "Edit", "", kEdit, 58, 82, 60, 12},
        {0xFFFF, "Static", "%", kLabel, 122, 84, 10, 10},
        {0xFFFF, "Static", "最大止损：", kLabel, 8, 102, 48, 10},
        {S::kMaxLoss, "Edit", "", kEdit, 58, 100, 60, 12},
        {0xFFFF, "Static", "%", kLabel, 122, 102, 10, 10},
        // The T+0 fee rides along hidden.
        {S::kT0Fee, "Edit", "", WS_BORDER | ES_AUTOHSCROLL, 150, 82, 40, 12},
        {S::kT0FeePerMille, "Button", "‰", BS_AUTORADIOBUTTON | WS_GROUP, 150, 96, 24, 10},
        {S::kT0FeePerHand, "Button", "元/手", BS_AUTORADIOBUTTON, 176, 96, 40, 10},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 104, 120, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 162, 120, 50, 14},
    }));

// Digits and points only, once surrounding white space is gone; an empty text passes as 0.
bool IsPlainNumber(CString text) {
    // The text is a copy, so trimming leaves the caller's as typed. A sign or an exponent is
    // refused: "-1" and "1e3" both fail, while " 2 " passes.
    text.Trim();
    // The cast matters because isdigit is undefined for the negative char values that double-byte
    // text can hold.
    for (int i = 0; i < text.GetLength(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != '.')
            return false;
    return true;
}

void ShowNotice(HWND owner, const char* text) {
    ::MessageBox(owner, text, "提示", MB_OK);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgFuturesSetting, CZovBaseDialog)
ON_CONTROL(CBN_SELCHANGE, CDlgFuturesSetting::kVarieties, &CDlgFuturesSetting::OnVarietyChanged)
ON_COMMAND(CDlgFuturesSetting::kAddButton, &CDlgFuturesSetting::OnAdd)
ON_COMMAND(CDlgFuturesSetting::kDeleteButton, &CDlgFuturesSetting::OnDelete)
END_MESSAGE_MAP()

CDlgFuturesSetting::CDlgFuturesSetting(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

// The pointer is kept but not owned, so the settings have to outlive the dialog. Without settings
// the dialog opens empty and OK only closes it.
void CDlgFuturesSetting::SetSettings(FuturesCalcSettings* settings, int index) {
    m_settings = settings;
    m_current = index;
}

void CDlgFuturesSetting::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kVarieties, m_varieties);
}

BOOL CDlgFuturesSetting::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (m_current < 0)
        m_current = 0;
    if (m_settings != nullptr) {
        // The names go into the box before ShowVariety, which selects one of them by position.
        for (const auto& item : m_settings->items)
            m_varieties.AddString(item->name);
        ShowVariety();
        // The two percentages belong to the settings as a whole, so they are filled once here and
        // not with each variety.
        SetDlgItemText(kMinProfit, TrimmedNumber(m_settings->minProfit, 3));
        SetDlgItemText(kMaxLoss, TrimmedNumber(m_settings->maxLoss, 3));
    }
    return TRUE;
}

// Without an item at m_current, as with an empty list, the fields stay as they are.
void CDlgFuturesSetting::ShowVariety() {
    const CFSItem* item = m_settings != nullptr ? m_settings->GetItem(m_current) : nullptr;
    if (item == nullptr)
        return;
    m_varieties.SetCurSel(m_current);
    SetDlgItemText(kMarginRate, TrimmedNumber(item->marginRate, 3));
    SetDlgItemText(kFee, TrimmedNumber(item->fee, 3));
    SetDlgItemText(kUnitsPerHand, TrimmedNumber(item->unitsPerHand, 2));
    SetDlgItemText(kT0Fee, TrimmedNumber(item->t0Fee, 3));
    CheckRadioButton(kFeePerMille, kFeePerHand, item->feePerHand != 0 ? kFeePerHand : kFeePerMille);
    CheckRadioButton(kT0FeePerMille, kT0FeePerHand, item->t0FeePerHand != 0 ? kT0FeePerHand : kT0FeePerMille);
}

// Nothing is stored from the fields before they are refilled; only OnOK takes typed rates.
void CDlgFuturesSetting::OnVarietyChanged() {
    m_current = m_varieties.GetCurSel();
    ShowVariety();
}

void CDlgFuturesSetting::OnAdd() {
    if (m_settings == nullptr)
        return;
    CString name;
    m_varieties.GetWindowText(name);
    if (m_settings->HasName(name)) {
        ShowNotice(m_hWnd, "对不起，此名称已使用!");
        return;
    }
    auto item = std::make_unique<CFSItem>();
    item->name = name;
    // The settings take over the item. The fields keep their text, so OK stores the rates on show
    // under the new name.
    m_current = m_settings->AddItem(std::move(item));
}

void CDlgFuturesSetting::OnDelete() {
    if (m_settings == nullptr)
        return;
    m_settings->RemoveItem(m_current);
    // Keeps the index inside the shorter list: deleting index 2 of three leaves 1, and deleting
    // the only variety leaves -1.
    if (m_current >= m_settings->GetCount())
        m_current = m_settings->GetCount() - 1;
}

// The stored value changes only after the text has passed. An empty field passes the check, and
// atof makes it 0.
bool CDlgFuturesSetting::TakeNumber(UINT id, const char* message, float* value) {
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    if (!IsPlainNumber(text)) {
        ShowNotice(m_hWnd, message);
        // The user corrects the field the notice was about.
        GotoDlgCtrl(GetDlgItem(static_cast<int>(id)));
        return false;
    }
    *value = static_cast<float>(std::atof(text));
    return true;
}

// The edits go into the current variety, or the one the box names (made when there is none). A
// field that holds no number keeps the dialog open on it; the fields before it keep their values.
void CDlgFuturesSetting::OnOK() {
    if (m_settings == nullptr) {
        CZovBaseDialog::OnOK();
        return;
    }
    CFSItem* item = m_settings->GetItem(m_current);
    if (item == nullptr) {
        CString name;
        m_varieties.GetWindowText(name);
        // The name is looked up first, so that OK does not make a second variety of the same name.
        item = m_settings->FindItem(name);
        if (item == nullptr) {
            auto made = std::make_unique<CFSItem>();
            made->name = name;
            // Taken before the move; the object stays where it is when its ownership passes to the
            // settings.
            item = made.get();
            m_current = m_settings->AddItem(std::move(made));
        }
    }
    // The chain stops at the first refused field, so one notice appears at a time. With "12.5" as
    // margin and "2a" as fee, the margin is stored while the fee and the units keep their old
    // values.
    if (!TakeNumber(kMarginRate, "不合法的保证金比例!", &item->marginRate) ||
        !TakeNumber(kFee, "不合法的交易手续费!", &item->fee) ||
        !TakeNumber(kUnitsPerHand, "不合法的手数单位!", &item->unitsPerHand))
        return;
    item->feePerHand = IsDlgButtonChecked(kFeePerHand) != 0 ? 1 : 0;
    if (!TakeNumber(kT0Fee, "不合法的T+0手续费!", &item->t0Fee))
        return;
    item->t0FeePerHand = IsDlgButtonChecked(kT0FeePerHand) != 0 ? 1 : 0;
    if (!TakeNumber(kMinProfit, "不合法的最小盈利!", &m_settings->minProfit) ||
        !TakeNumber(kMaxLoss, "不合法的最大止损!", &m_settings->maxLoss))
        return;
    // Closes with IDOK, on which the calculator rebuilds its list and calculates again.
    CZovBaseDialog::OnOK();
}
