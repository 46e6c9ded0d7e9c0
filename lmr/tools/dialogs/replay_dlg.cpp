#include "lmr/tools/dialogs/replay_dlg.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/commctrl.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/layered_window.h"
#include "platform/window/message_map.h"

#include <iterator>
#include <utility>

namespace {

using Replay = CReplayDlg;

constexpr UINT_PTR kPlayTimer = 1;
constexpr int kToolBarHeight = 26;
constexpr BYTE kOpacity = 180;

platform::DialogTemplate ReplayTemplate() {
    platform::DialogTemplate layout = TerminalDialogTable(
        Replay::kTemplateId, "历史播放器：", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 250, 86, {});
    auto& items = layout.items;
    items.push_back({Replay::kPositionText, "Static", "0/0", WS_VISIBLE, 6, 22, 60, 10});
    items.push_back({0xFFFF, "Static", "每分钟", WS_VISIBLE, 70, 22, 26, 10});
    items.push_back(
        {Replay::kSpeedEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 98, 20, 28, 12});
    items.push_back({0xFFFF, "Static", "格", WS_VISIBLE, 128, 22, 10, 10});
    items.push_back(
        {Replay::kPositionSlider, "msctls_trackbar32", "", WS_VISIBLE | WS_DISABLED, 6, 36, 238, 14});
    items.push_back({0xFFFF, "Static", "日期:", WS_VISIBLE, 6, 58, 22, 10});
    items.push_back({Replay::kDatePicker, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP, 28, 56, 66, 12});
    items.push_back({0xFFFF, "Static", "时间:", WS_VISIBLE, 98, 58, 22, 10});
    items.push_back({Replay::kTimePicker, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT,
                     120, 56, 60, 12});
    items.push_back(
        {Replay::kGoButton, "Button", "转到", WS_VISIBLE | WS_TABSTOP | BS_BITMAP, 186, 55, 40, 14});
    return layout;
}

const platform::DialogResource replayTemplate(ReplayTemplate());

// The tool bar's buttons in order, each with its picture of strip 125; the pause face's picture
// follows them.
constexpr UINT kButtons[] = {
    Replay::kPlayCommand,       Replay::kBackOneCommand,  Replay::kBackTenCommand, Replay::kForwardTenCommand,
    Replay::kForwardOneCommand, Replay::kFirstBarCommand, Replay::kLastBarCommand,
};
constexpr int kPausePicture = static_cast<int>(std::size(kButtons));
constexpr UINT kGoPicture = 10284;

TBBUTTON Button(UINT id, int picture) {
    TBBUTTON button{};
    button.iBitmap = picture;
    button.idCommand = static_cast<int>(id);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON;
    button.iString = -1;
    return button;
}

} // namespace

BEGIN_MESSAGE_MAP(CReplayDlg, CZovBaseDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CReplayDlg::CReplayDlg(std::vector<CReplayer*> figures, bool datePickable, CWnd* parent)
    : CZovBaseDialog(kTemplateId, parent), m_figures(std::move(figures)), m_datePickable(datePickable) {}

BOOL CReplayDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The player lets the chart it drives show through.
    ModifyStyleEx(0, WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(m_hWnd, 0, kOpacity, LWA_ALPHA);
    CRect client;
    GetClientRect(&client);
    m_toolBar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT, CRect(0, 0, client.Width(), kToolBarHeight), this,
                     kToolBarId);
    m_toolBar.SetButtonStructSize(sizeof(TBBUTTON));
    m_toolBar.SetBitmapSize(CSize(16, 15));
    m_toolBar.AddBitmap(kPausePicture + 1, kToolBarId);
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        TBBUTTON button = Button(kButtons[i], static_cast<int>(i));
        m_toolBar.AddButtons(1, &button);
    }
    if (m_goPicture.LoadBitmap(kGoPicture))
        SendDlgItemMessage(kGoButton, BM_SETIMAGE, IMAGE_BITMAP,
                           reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_goPicture)));
    SetDlgItemInt(kSpeedEdit, kOpeningSpeed, FALSE);
    if (CWnd* date = GetDlgItem(kDatePicker))
        date->EnableWindow(m_datePickable);
    for (CReplayer* figure : m_figures)
        figure->StartReplay();
    ShowPosition();
    return TRUE;
}

BOOL CReplayDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN)
        return TRUE;
    return CZovBaseDialog::PreTranslateMessage(message);
}

BOOL CReplayDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const auto bars = [this] { return m_figures.empty() ? 0 : m_figures.front()->GetReplayCount(); };
    switch (LOWORD(wParam)) {
    case kPlayCommand:
    case kPauseCommand:
        TogglePlay();
        return TRUE;
    case kBackOneCommand:
        Step(-1);
        return TRUE;
    case kBackTenCommand:
        Step(-10);
        return TRUE;
    case kForwardTenCommand:
        Step(10);
        return TRUE;
    case kForwardOneCommand:
        Step(1);
        return TRUE;
    case kFirstBarCommand:
        Step(-bars());
        return TRUE;
    case kLastBarCommand:
        Step(bars());
        return TRUE;
    case kGoButton:
        GoToMoment();
        return TRUE;
    default:
        return CZovBaseDialog::OnCommand(wParam, lParam);
    }
}

void CReplayDlg::OnCancel() {
    KillTimer(kPlayTimer);
    for (CReplayer* figure : m_figures)
        figure->StopReplay();
    m_figures.clear();
    CZovBaseDialog::OnCancel();
}

void CReplayDlg::OnTimer(UINT_PTR id) {
    if (id == kPlayTimer)
        Step(1);
}

void CReplayDlg::Step(int bars) {
    for (CReplayer* figure : m_figures)
        figure->StepReplay(bars);
    ShowPosition();
}

void CReplayDlg::ShowPosition() {
    if (m_figures.empty())
        return;
    const int position = m_figures.front()->GetReplayPos();
    const int count = m_figures.front()->GetReplayCount();
    CString text;
    text.Format("%d/%d", position, count);
    SetDlgItemText(kPositionText, text);
    SendDlgItemMessage(kPositionSlider, TBM_SETRANGE, TRUE, MAKELPARAM(0, count));
    SendDlgItemMessage(kPositionSlider, TBM_SETPOS, TRUE, position);
}

void CReplayDlg::TogglePlay() {
    if (!m_playing) {
        // No timer can run at 0 bars a minute: an empty or zero speed plays at one bar a minute.
        UINT speed = GetDlgItemInt(kSpeedEdit, nullptr, FALSE);
        if (speed == 0) {
            speed = 1;
            SetDlgItemInt(kSpeedEdit, speed, FALSE);
        }
        SetTimer(kPlayTimer, 60000 / speed > 0 ? 60000 / speed : 1, nullptr);
    } else {
        KillTimer(kPlayTimer);
    }
    m_playing = !m_playing;
    m_toolBar.DeleteButton(0);
    TBBUTTON face = m_playing ? Button(kPauseCommand, kPausePicture) : Button(kPlayCommand, 0);
    m_toolBar.InsertButton(0, &face);
    if (CWnd* speed = GetDlgItem(kSpeedEdit))
        speed->EnableWindow(!m_playing);
}

void CReplayDlg::GoToMoment() {
    if (m_figures.empty())
        return;
    SYSTEMTIME moment{};
    SYSTEMTIME clock{};
    if (SendDlgItemMessage(kDatePicker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&moment)) !=
            GDT_VALID ||
        SendDlgItemMessage(kTimePicker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&clock)) != GDT_VALID)
        return;
    moment.wHour = clock.wHour;
    moment.wMinute = clock.wMinute;
    moment.wSecond = clock.wSecond;
    moment.wMilliseconds = clock.wMilliseconds;
    for (CReplayer* figure : m_figures) {
        const int index = figure->FindReplayIndex(&moment);
        if (index != -1) {
            Step(index - m_figures.front()->GetReplayPos());
            return;
        }
    }
}
