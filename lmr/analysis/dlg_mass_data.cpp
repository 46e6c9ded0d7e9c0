/*
 * Runs the modeless window that shows the large-order list above two band edits. Open makes the
 * window or brings back the one in the owner's variable, and OnInitDialog fits the list above the
 * edits and sends the first request. The list's settings are the one source of the band: ShowBand
 * copies them to the edits, and ApplyBand checks what was typed before storing it and asking
 * again. Key presses outside the edits are steered to the list.
 */
#include "lmr/analysis/dlg_mass_data.h"

#include "lmr/analysis/dlg_mass_setting.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"

namespace {

const platform::DialogResource massDataTemplate(platform::DialogTemplate{
    CDlgMassData::kTemplateId,
    "大单",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
    0,
    0,
    0,
    320,
    260,
    "MS Shell Dlg",
    9,
    {
        {-1, "Button", "大单级别(单位:百手):", WS_VISIBLE | BS_GROUPBOX, 4, 214, 312, 40},
        {-1, "Static", "大于等于", WS_VISIBLE | SS_LEFT, 10, 232, 34, 12},
        {CDlgMassSetting::kLowerEdit, "Edit", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 46, 230, 36, 14},
        {-1, "Static", "(百手)且小于", WS_VISIBLE | SS_LEFT, 86, 232, 48, 12},
        {CDlgMassSetting::kUpperEdit, "Edit", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 136, 230, 36, 14},
        {-1, "Static", "(百手)的所有大单", WS_VISIBLE | SS_LEFT, 176, 232, 64, 12},
        {CDlgMassData::kApplyButton, "Button", "应用(&A)", WS_VISIBLE | WS_TABSTOP, 244, 222, 66, 14},
        {IDOK, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 244, 238, 66, 14},
    }});

// The grid stands this far inside the window, and this far above the band's edits.
constexpr int kMassWindowMargin = 8;
constexpr int kMassGridGap = 24;

bool IsKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

} // namespace

CDlgMassData* CDlgMassData::Open(CZovBaseDialog** slot, CWnd* parent) {
    if (slot == nullptr)
        return nullptr;
    if (*slot == nullptr) {
        auto* window = new CDlgMassData(slot);
        // The owner's variable is filled after creation succeeds, so a failure returns null and
        // the next call can try again.
        if (!window->Create(kTemplateId, parent)) {
            delete window;
            return nullptr;
        }
        *slot = window;
    }
    // The variable has the base type; the cast holds as long as the owner keeps no other kind of
    // dialog in it.
    auto* window = static_cast<CDlgMassData*>(*slot);
    window->ShowDialogWindow(SW_SHOWNORMAL);
    return window;
}

CDlgMassData::CDlgMassData(CZovBaseDialog** slot) : CZovBaseDialog(kTemplateId, nullptr) {
    // The window empties this variable when it goes, so the variable must outlive the window.
    SetExtraData(slot);
}

BOOL CDlgMassData::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kMassWindowMargin, kMassWindowMargin);
    if (CWnd* lower = GetDlgItem(CDlgMassSetting::kLowerEdit)) {
        CRect edit;
        lower->GetWindowRect(&edit);
        ScreenToClient(&edit);
        // The edit's place is taken from the screen and turned into client coordinates, so the
        // list follows the template's scaling. Without the edit the list fills the whole inset
        // area.
        client.bottom = edit.top - kMassGridGap;
    }
    if (m_grid.Create(client, this, kGridId, kGridStyle) != 0) {
        TableUpdateParam columns;
        m_grid.ApplyTableUpdate(&columns);
        m_grid.RequestMassData(2);
    }
    ShowBand();
    if (m_grid.GetSafeHwnd() != nullptr)
        m_grid.SetFocus();
    // FALSE keeps the focus just given to the list; TRUE would let the dialog manager move it to
    // the first tab stop.
    return FALSE;
}

void CDlgMassData::ShowBand() {
    ShowMassBand(*this, m_grid.Settings().lowerBound, m_grid.Settings().upperBound);
}

void CDlgMassData::ApplyBand() {
    const std::optional<std::pair<int, int>> band = TypedMassBand(*this);
    // An unchanged band ends here, before any check or request. An edit without a number skips the
    // message box and simply gets the list's band back. With 10 and 20 in the list, typing 20 and
    // 10 shows the error and then restores 10 and 20.
    if (band && band->first == m_grid.Settings().lowerBound && band->second == m_grid.Settings().upperBound)
        return;
    if (!band || !CheckMassBand(GetSafeHwnd(), band->first, band->second)) {
        ShowBand();
        return;
    }
    m_grid.SaveBand(static_cast<SHORT>(band->first), static_cast<SHORT>(band->second));
    m_grid.RequestMassData(2);
    m_grid.Invalidate(FALSE);
}

BOOL CDlgMassData::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kApplyButton && HIWORD(wParam) == BN_CLICKED) {
        ApplyBand();
        return TRUE;
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}

BOOL CDlgMassData::PreTranslateMessage(MSG* message) {
    // Escape and keys typed in either edit keep the dialog's usual handling. Other key presses,
    // Tab included, go to the list even when a button has the focus.
    if (message != nullptr && IsKeyMessage(message->message) && message->wParam != VK_ESCAPE &&
        message->hwnd != ::GetDlgItem(GetSafeHwnd(), CDlgMassSetting::kLowerEdit) &&
        message->hwnd != ::GetDlgItem(GetSafeHwnd(), CDlgMassSetting::kUpperEdit) &&
        m_grid.GetSafeHwnd() != nullptr) {
        if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
            m_grid.OpenFocusStock(VK_RETURN);
            return TRUE;
        }
        if (message->message == WM_KEYDOWN) {
            // The focus moves first, so the following keys reach the list directly; TRUE keeps
            // this key from being dispatched a second time.
            m_grid.SetFocus();
            m_grid.SendMessage(message->message, message->wParam, message->lParam);
            return TRUE;
        }
    }
    return CZovBaseDialog::PreTranslateMessage(message);
}
