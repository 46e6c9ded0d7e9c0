/*
 * Turns mouse presses on a floating window into WM_COMMAND messages for a target frame. Window
 * messages enter HandleMessage, which treats a few itself and passes the rest to the skin kit; the
 * kit's notifications come back through Notify to the press, click and hover handlers. Button
 * presses and list picks both end in Run, which finds the command by caption, so a button's
 * tooltip is working data and not just a hint. These paths share m_current, which decides the
 * highlight and whether input is ignored. LoadSettings and SetTarget belong after window creation,
 * because they work on what WM_CREATE built.
 */
#include "lmr/tools/chart/draw_line_tool.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/chart/draw_line_tools.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"

#include "platform/skin/button.h"
#include "platform/skin/dialog_builder.h"
#include "platform/skin/skin_log.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/message_box.h"
#include "platform/window/monitors.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kLayout = "LineTool.xml";
constexpr const char* kSection = "画图工具工具";
constexpr const char* kHiddenKey = "显示隐藏";
constexpr int kKeptGroups = 5;
constexpr int kFirstPlace = 200;
// Also the command that the caption 趋势线 runs: the target's answer for this one id decides for the
// whole set of tool buttons.
constexpr UINT kEnablingProbe = 30135;
// Added to the registered message's number to form the report's wParam; a receiver subtracts the
// message number and gets 129 back.
constexpr WPARAM kUseReportOffset = 129;
// The function buttons that only the palette knows by name (the switches and tools among them).
constexpr const char* kFunctionButtons[] = {"Ruler",  "Rubber", "Set",     "Delete",
                                            "Series", "Adsorb", "DrawHide"};
// The more buttons whose click leaves the open lists to their own press.
constexpr const char* kListKeepingMoreButtons[] = {"Line_More", "Txt_More", "Space_More", "Time_More",
                                                   "Shape_More"};
// Runs that are not reported as feature use.
constexpr const char* kUnreported[] = {"磁吸", "删除画线", "画线设置"};

CDrawLineTool* g_palette = nullptr;

CString SettingsFile() {
    return GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
}

// Compares six characters, so a class name that merely begins with "Button", such as "ButtonUI",
// counts too.
bool IsButton(const DuiLib::CControlUI* control) {
    return std::strncmp(control->GetClass(), "Button", 6) == 0;
}

bool IsNamed(const DuiLib::CControlUI* control, const char* name) {
    return control != nullptr && control->GetName() == name;
}

template <size_t N> bool IsOneOf(const CString& text, const char* const (&names)[N]) {
    for (const char* name : names)
        if (text == name)
            return true;
    return false;
}

// The update query of the probe command: the answer enables or disables the palette's buttons.
class EnablingQuery : public CCmdUI {
public:
    // Stores the answer instead of changing a menu item. As in MFC, m_bEnableChanged tells
    // DoUpdate that a handler has answered.
    void Enable(BOOL on) override {
        enabled = on != FALSE;
        m_bEnableChanged = TRUE;
    }
    bool enabled = true;
};

} // namespace

CDrawLineTool::CDrawLineTool() {
    g_palette = this;
    CString hidden;
    // Without a stored value the charts' shared flag stays as it was; text that is not a number
    // gives 0.
    if (GetPublicData()->ReadSetting(kSection, kHiddenKey, &hidden, SettingsFile(), CString()) != 0)
        GetDrawLineSwitches().hidden = std::atoi(hidden);
    m_linesHidden = GetDrawLineSwitches().hidden;
}

CDrawLineTool::~CDrawLineTool() {
    m_wnd.Detach();
    // A palette constructed later has replaced the pointer, and destroying the older one must not
    // clear it.
    if (g_palette == this)
        g_palette = nullptr;
}

CDrawLineTool* CDrawLineTool::GetPalette() {
    return g_palette;
}

CWnd* CDrawLineTool::CreatePalette(CWnd* frame) {
    m_parent = frame != nullptr ? frame->m_hWnd : nullptr;
    // WM_CREATE is handled inside this call, so the controls exist when it returns, and a failed
    // BuildControls shows up here as null. The zero size is replaced by PlaceFirst.
    if (Create(m_parent, "画线工具", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0) == nullptr)
        return nullptr;
    m_wnd.Attach(m_hWnd);
    return &m_wnd;
}

CWnd* CDrawLineTool::CreateOnFrame(CFrameWnd* frame) {
    auto* palette = new CDrawLineTool;
    CWnd* window = palette->CreatePalette(frame);
    if (window == nullptr) {
        delete palette;
        return nullptr;
    }
    // Set only after creation succeeded. Were it set earlier, OnFinalMessage of a half-made window
    // could delete the object and the failure branch above would delete it again.
    palette->m_freesItself = true;
    palette->LoadSettings();
    palette->SetTarget(frame);
    return window;
}

LRESULT CDrawLineTool::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return BuildControls() ? 0 : -1;
    case WM_CLOSE:
        SaveSettings();
        // The message stops here, so the window is hidden rather than destroyed and can be shown
        // again with its state intact.
        ShowWindow(false);
        return 0;
    case WM_TIMER:
        if (wParam == kEnableTimer) {
            AskEnabling();
            return 0;
        }
        break;
    case CDrawLineList::kPickMessage:
        // A list sends its group number in wParam and a pointer to the caption in lParam; a null
        // pointer is ignored.
        if (lParam != 0)
            OnPick(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
        return 0;
    case WM_NCDESTROY:
        m_wnd.Detach();
        break;
    default:
        if (DragMessage(message, wParam, lParam))
            return 0;
        break;
    }
    return HandleThroughSkin(m_pm, message, wParam, lParam);
}

void CDrawLineTool::OnFinalMessage(HWND) {
    // The controls die with the window, so the cached pointers are cleared first. Deleting the
    // object must stay the last step, as no member may be touched after it.
    m_current = nullptr;
    m_groupButtons.fill(nullptr);
    m_moreButtons.fill(nullptr);
    if (m_freesItself)
        delete this;
}

bool CDrawLineTool::BuildControls() {
    // The lists and the tools' pictures are looked up in the same folder.
    DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + "skin");
    m_pm.Init(m_hWnd);
    DuiLib::CDialogBuilder builder;
    // A layout that cannot be built ends here: the false return becomes -1 from WM_CREATE, which
    // cancels the window.
    if (!m_pm.AttachDialog(builder.Create(kLayout, nullptr, &m_pm))) {
        DuiLib::SkinLog("%s: %s", kLayout, builder.GetLastErrorMessage().GetString());
        return false;
    }
    m_pm.AddNotifier(this);
    for (int group = 1; group <= kDrawLineGroupCount; ++group) {
        m_groupButtons[static_cast<size_t>(group - 1)] = m_pm.FindControl(DrawLineGroupButton(group));
        m_moreButtons[static_cast<size_t>(group - 1)] = m_pm.FindControl(DrawLineGroupMoreButton(group));
    }
    PlaceFirst();
    return true;
}

void CDrawLineTool::PlaceFirst() {
    const SIZE size = m_pm.GetInitSize();
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY);
    if (monitor == nullptr || !GetMonitorInfo(monitor, &info))
        return;
    const RECT& work = info.rcWork;
    // Keeps the wanted position if the window fits there, else moves it back to the far edge. With
    // a work area of 0 to 800, an extent of 500 stays at 200, 700 gives 800 - 700 = 100, and 900
    // gives 0.
    const auto pull = [](int at, int extent, int low, int high) {
        if (at + extent <= high)
            return at;
        return extent < high - low ? high - extent : 0;
    };
    const int x = pull(kFirstPlace, size.cx, work.left, work.right);
    const int y = pull(kFirstPlace, size.cy, work.top, work.bottom);
    ::SetWindowPos(m_hWnd, nullptr, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

bool CDrawLineTool::DragMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The casts to short keep the sign: client coordinates left of or above the window are
    // negative, and 0xFFF6 must read as -10, not 65526.
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (message == WM_LBUTTONDOWN) {
        m_dragging = true;
        m_dragStart = at;
    } else if (message == WM_LBUTTONUP) {
        m_dragging = false;
    } else if (message == WM_MOUSEMOVE) {
        // A move without the left button means that the release went to another window, so the
        // drag ends here.
        if ((wParam & MK_LBUTTON) == 0 || !m_dragging) {
            m_dragging = false;
            return false;
        }
        if (at.x == m_dragStart.x && at.y == m_dragStart.y)
            return false;
        // The offset from the grabbed point is added to the window's place. The window then lies
        // under the mouse as before, which is why m_dragStart needs no update during the drag.
        RECT place{};
        ::GetWindowRect(m_hWnd, &place);
        ::SetWindowPos(m_hWnd, nullptr, place.left + at.x - m_dragStart.x, place.top + at.y - m_dragStart.y,
                       0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Where the mouse is over the palette once it moved.
        POINT mouse{};
        ::GetCursorPos(&mouse);
        ::ScreenToClient(m_hWnd, &mouse);
        // ToggleList leaves at most one list open, so the loop stops at the first one shown.
        for (int group = 1; group <= kDrawLineGroupCount; ++group) {
            CDrawLineList& list = GetList(group);
            if (!list.IsShown())
                continue;
            const DuiLib::CControlUI* more = m_moreButtons[static_cast<size_t>(group - 1)];
            if (more == nullptr || !::PtInRect(&more->GetPos(), mouse))
                list.Hide();
            break;
        }
    }
    // The kit sees the press and the moves too: the palette only watches them.
    return false;
}

void CDrawLineTool::SetTarget(CFrameWnd* frame) {
    if (frame == nullptr)
        return;
    m_target = frame;
    // Setting a timer with the same window and id replaces the old one, so a repeated call does
    // not add a second timer.
    if (m_hWnd != nullptr)
        ::SetTimer(m_hWnd, kEnableTimer, kEnableTimerMs, nullptr);
}

void CDrawLineTool::AskEnabling() {
    if (m_target == nullptr || m_target->m_hWnd == nullptr || !::IsWindowVisible(m_hWnd))
        return;
    EnablingQuery query;
    query.m_nID = kEnablingProbe;
    // TRUE asks, as in MFC, for a disabled answer when no handler for the command is found.
    query.DoUpdate(m_target, TRUE);
    EnableTools(query.enabled);
}

void CDrawLineTool::EnableTools(bool on) {
    if (m_hWnd == nullptr || !::IsWindowVisible(m_hWnd))
        return;
    for (size_t i = 0; i < m_groupButtons.size(); ++i) {
        for (DuiLib::CControlUI* button : {m_groupButtons[i], m_moreButtons[i]})
            if (button != nullptr)
                button->SetEnabled(on);
    }
    for (const char* name : kFunctionButtons)
        if (DuiLib::CControlUI* button = m_pm.FindControl(name))
            button->SetEnabled(on);
    if (!on)
        HideLists(kDrawLineGroupCount);
}

// Works on m_current, so a change of button takes three steps in order: off for the old one,
// assign the new one, on again.
void CDrawLineTool::SetHotBackground(bool on) {
    if (m_current == nullptr)
        return;
    m_current->SetBkColor(on ? kHighlight : kNormal);
    if (!on)
        m_current = nullptr;
}

void CDrawLineTool::LoadSettings() {
    const CString file = SettingsFile();
    for (int group = 1; group <= kKeptGroups; ++group) {
        CString caption;
        // An empty or absent entry leaves the group with the tool that the layout gave it.
        if (ReadIniString(kSection, DrawLineGroupButton(group), caption, file, "") > 0)
            ShowToolOnGroup(group, caption);
    }
    if (DuiLib::CControlUI* hide = m_pm.FindControl("DrawHide"))
        hide->SetBkColor(m_linesHidden != 0 ? kHighlight : kNormal);
}

void CDrawLineTool::SaveSettings() {
    if (m_hWnd == nullptr)
        return;
    const CString file = SettingsFile();
    RECT place{};
    ::GetWindowRect(m_hWnd, &place);
    // Both coordinates are skipped together, and the values stored earlier then remain in the
    // file.
    if (place.left > 0 && place.top > 0) {
        CString value;
        value.Format("%d", static_cast<int>(place.left));
        WriteIniString(kSection, "Point.x", value, file);
        value.Format("%d", static_cast<int>(place.top));
        WriteIniString(kSection, "Point.y", value, file);
    }
    for (int group = 1; group <= kKeptGroups; ++group) {
        const DuiLib::CControlUI* button = m_groupButtons[static_cast<size_t>(group - 1)];
        WriteIniString(kSection, DrawLineGroupButton(group), button != nullptr ? button->GetToolTip() : "",
                       file);
    }
}

void CDrawLineTool::ShowToolOnGroup(int group, const CString& caption) {
    auto* button = static_cast<DuiLib::CButtonUI*>(m_groupButtons[static_cast<size_t>(group - 1)]);
    if (button == nullptr)
        return;
    button->SetToolTip(caption);
    // The tooltip is set for whatever control was found; the picture setters below belong to the
    // button class and need this check first.
    if (button->GetInterface("Button") == nullptr)
        return;
    const CString image = DrawLineToolImage(caption);
    button->SetNormalImage(image);
    button->SetHotImage(image);
    button->SetPushedImage(image);
    button->SetDisabledImage(DrawLineToolDisabledImage(caption));
}

// While either button is current, presses and hover highlights are ignored.
// SetHotBackground(false) ends that state by clearing m_current.
bool CDrawLineTool::CurrentBlocksInput() const {
    return IsNamed(m_current, "Set") || IsNamed(m_current, "Delete");
}

int CDrawLineTool::GroupOfButton(const DuiLib::CControlUI* control) const {
    for (size_t i = 0; i < m_groupButtons.size(); ++i)
        if (control != nullptr && m_groupButtons[i] == control)
            return static_cast<int>(i) + 1;
    return 0;
}

int CDrawLineTool::GroupOfMoreButton(const DuiLib::CControlUI* control) const {
    for (size_t i = 0; i < m_moreButtons.size(); ++i)
        if (control != nullptr && m_moreButtons[i] == control)
            return static_cast<int>(i) + 1;
    return 0;
}

void CDrawLineTool::Notify(DuiLib::TNotifyUI& msg) {
    DuiLib::CControlUI* sender = msg.pSender;
    if (sender == nullptr)
        return;
    if (msg.sType == DuiLib::kNotifyButtonDown)
        OnButtonDown(sender);
    else if (msg.sType == DuiLib::kNotifyClick)
        OnClick(sender);
    else if (msg.sType == DuiLib::kNotifyButtonHot && IsButton(sender))
        OnHot(sender, true);
    else if (msg.sType == DuiLib::kNotifyButtonCold && IsButton(sender))
        OnHot(sender, false);
}

void CDrawLineTool::OnButtonDown(DuiLib::CControlUI* sender) {
    if (IsButton(sender) && !sender->IsEnabled())
        return;
    if (CurrentBlocksInput())
        return;
    if (IsNamed(sender, "closebtn")) {
        SaveSettings();
        ShowWindow(false);
        return;
    }
    if (const int group = GroupOfMoreButton(sender)) {
        ToggleList(group);
        return;
    }
    const CString tip = sender->GetToolTip();
    if (GroupOfButton(sender) != 0 || IsNamed(sender, "Ruler") || IsNamed(sender, "Rubber")) {
        SetHotBackground(false);
        m_current = sender;
        SetHotBackground(true);
        Run(tip);
    } else if (IsNamed(sender, "Set") || IsNamed(sender, "Delete")) {
        SetHotBackground(false);
        m_current = sender;
        // m_current is set before this call because SendMessage returns only after the frame has
        // handled the command, and a handler may already reset the button.
        Run(tip);
    } else if (IsNamed(sender, "Series")) {
        Switch(m_continuous, sender);
    } else if (IsNamed(sender, "Adsorb")) {
        Switch(m_snapping, sender);
    } else if (IsNamed(sender, "DrawHide")) {
        Switch(m_linesHidden, sender);
    }
}

void CDrawLineTool::Switch(int& state, DuiLib::CControlUI* sender) {
    // Flipped before Run, so code that handles the command and asks IsSnapping or its siblings
    // reads the new value.
    state = state != 0 ? 0 : 1;
    sender->SetBkColor(state != 0 ? kHighlight : kNormal);
    Run(sender->GetToolTip());
}

void CDrawLineTool::OnClick(DuiLib::CControlUI* sender) {
    // A click follows the press that opened a list, so the listed buttons are exempt or their list
    // would close at once. The sixth group's button is not exempt, but its list survives because
    // only lists 1 to 5 are closed here.
    if (!IsOneOf(sender->GetName(), kListKeepingMoreButtons))
        HideLists(kKeptGroups);
}

void CDrawLineTool::HideLists(int lastGroup) {
    for (int group = 1; group <= lastGroup; ++group)
        if (GetList(group).IsShown())
            GetList(group).Hide();
}

void CDrawLineTool::OnHot(DuiLib::CControlUI* sender, bool entered) {
    if (entered) {
        if (!CurrentBlocksInput())
            sender->SetBkColor(kHighlight);
        return;
    }
    const CString tip = sender->GetToolTip();
    // Switches are recognised by tooltip, so these texts must match the layout's; a switch that is
    // on, or the current button, keeps its highlight when the mouse leaves.
    const bool keep = (tip == "磁吸" && m_snapping != 0) || (tip == "连续画线" && m_continuous != 0) ||
                      (tip == "画线显隐" && m_linesHidden != 0) || sender == m_current;
    if (!keep)
        sender->SetBkColor(kNormal);
}

void CDrawLineTool::ToggleList(int group) {
    CDrawLineList& list = GetList(group);
    DuiLib::CControlUI* anchor = m_groupButtons[static_cast<size_t>(group - 1)];
    // The list window is made and filled at its first opening and reused afterwards.
    if (list.GetHWND() == nullptr) {
        // An owned pop-up, so that the list may reach beyond the palette.
        if (list.Create(m_hWnd, "", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0) == nullptr)
            return;
        list.FillTools(m_hWnd, group);
    }
    const RECT anchorRect = anchor != nullptr ? anchor->GetPos() : RECT{};
    POINT corner{anchorRect.left, anchorRect.top};
    ::ClientToScreen(m_hWnd, &corner);
    // Read before the loop, which also closes this group's own list; a second press therefore ends
    // with the list closed.
    const bool wasShown = list.IsShown();
    for (int other = 1; other <= kDrawLineGroupCount; ++other)
        if (GetList(other).IsShown() || other != group)
            GetList(other).Hide();
    if (wasShown)
        return;
    if (anchor != nullptr && !anchor->GetToolTip().IsEmpty())
        list.MarkCurrent(anchor->GetToolTip());
    const SIZE size = list.GetInitSize();
    ::SetWindowPos(list.GetHWND(), nullptr, corner.x, corner.y + anchorRect.bottom, size.cx, size.cy,
                   SWP_NOACTIVATE | SWP_NOZORDER);
    list.ShowWindow(true, false);
}

void CDrawLineTool::OnPick(int group, const CString& caption) {
    // The group number comes from a window message and is used as an array index below.
    if (group < 1 || group > kDrawLineGroupCount)
        return;
    SetHotBackground(false);
    m_current = m_groupButtons[static_cast<size_t>(group - 1)];
    ShowToolOnGroup(group, caption);
    SetHotBackground(true);
    Run(caption);
}

void CDrawLineTool::Run(const CString& caption) {
    if (m_target == nullptr)
        return;
    // The press that led here already started a drag in DragMessage; it ends now so that the
    // palette does not follow the mouse while the command runs.
    m_dragging = false;
    const UINT id = DrawLineCommandOf(caption);
    if (id == 0)
        return;
    // Commands outside kLineToolCommands still pass, among them the hide switch, which is needed
    // to show the lines again.
    if (kLineToolCommands.Contains(id) && GetDrawLineSwitches().hidden != 0) {
        ::MessageBox(nullptr, "隐藏画线状态不能进行画线!", "提示: ", MB_OK);
        return;
    }
    if (m_target->m_hWnd == nullptr)
        return;
    if (!IsOneOf(caption, kUnreported)) {
        // The receiver gets a bare pointer into this string, which stays valid because SendMessage
        // returns after the message is handled. For 水平线 the text is "水平线&0".
        const CString use = caption + "&0";
        const UINT report = messages::GetMainWindowMessage();
        m_target->SendMessage(report, report + kUseReportOffset, reinterpret_cast<LPARAM>(use.GetString()));
    }
    // Enabled first, since a disabled window cannot take the focus.
    if (m_parent != nullptr && ::IsWindow(m_parent)) {
        ::EnableWindow(m_parent, TRUE);
        ::SetFocus(m_parent);
    }
    m_target->SendMessage(WM_COMMAND, id, 0);
}
