/*
 * Runs one skinned reminder window from creation to hiding. WM_CREATE loads the layout and looks
 * up its controls; ShowReminder fills them and either starts the slide timer or places the window
 * at once. Each timer tick moves the window further in until it is flush with the work area's
 * right edge. The slot has to be set before a reminder is shown, as it decides the height on the
 * screen.
 */
#include "lmr/ui/my_order_wnd.h"

#include "platform/gdi/sys_metrics.h"
#include "platform/skin/control.h"
#include "platform/skin/dialog_builder.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

RECT WorkArea() {
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace

CMyOrderWnd::CMyOrderWnd(CloseHandler onClose) : m_onClose(std::move(onClose)) {}

CMyOrderWnd::~CMyOrderWnd() {
    // Windows destroys an owned pop-up together with its owner, so the handle may already be stale
    // here; IsWindow keeps it from being destroyed twice.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

HWND CMyOrderWnd::CreateReminder(HWND mainWindow) {
    if (Create(mainWindow, "", WS_POPUP, WS_EX_TOOLWINDOW) == nullptr)
        return nullptr;
    ::ShowWindow(m_hWnd, SW_HIDE);
    return m_hWnd;
}

LRESULT CMyOrderWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Answering WM_CREATE with -1 makes the window's creation fail, so CreateReminder returns null
    // when the layout cannot be loaded.
    if (message == WM_CREATE)
        return OnCreate() ? 0 : -1;
    // The message still goes on to the skin below, since OnTimer handles just the slide timer's
    // id.
    if (message == WM_TIMER)
        OnTimer(static_cast<UINT_PTR>(wParam));
    return HandleThroughSkin(m_pm, message, wParam, lParam);
}

bool CMyOrderWnd::OnCreate() {
    DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + "skin");
    // The manager needs its window before the layout is built with it, and FindControls can find
    // something only after the layout is attached.
    m_pm.Init(m_hWnd);
    DuiLib::CDialogBuilder builder;
    if (!m_pm.AttachDialog(builder.Create(kLayout, nullptr, &m_pm)))
        return false;
    m_pm.AddNotifier(this);
    FindControls();
    return true;
}

// A control the layout lacks stays null; ShowReminder skips the date and info lines in that case.
void CMyOrderWnd::FindControls() {
    m_name = m_pm.FindControl("OrderName");
    m_date = m_pm.FindControl("OrderDate");
    m_info = m_pm.FindControl("OrderInfo");
    m_close = m_pm.FindControl("close");
}

SIZE CMyOrderWnd::WindowSize() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

void CMyOrderWnd::ShowReminder(const OrderReminderTexts& texts, bool slide) {
    m_shown = 1;
    // The texts are kept so that a neighbouring window can take them over through
    // CopyReminderFrom.
    m_texts = texts;
    if (m_date != nullptr) {
        CString date;
        date.Format("%s-策略交易提醒:%s", static_cast<LPCSTR>(texts.strategy),
                    static_cast<LPCSTR>(texts.time));
        m_date->SetText(date);
    }
    if (m_info != nullptr) {
        CString info;
        info.Format("%s发布了指导:%s", static_cast<LPCSTR>(texts.publisher),
                    static_cast<LPCSTR>(texts.guidance));
        m_info->SetText(info);
    }
    // Shown without activation, so a reminder does not take the keyboard focus from what the user
    // is doing.
    if (!::IsWindowVisible(m_hWnd))
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    if (slide) {
        // Offset 0 puts the left edge exactly at the work area's right edge. Setting the timer
        // again under the same id replaces a running one, so a new reminder restarts the slide.
        m_offset = 0;
        ::SetTimer(m_hWnd, kSlideTimer, kSlideMillis, nullptr);
        SlideStep();
    } else {
        PlaceAtSlot();
    }
}

void CMyOrderWnd::CopyReminderFrom(const CMyOrderWnd& other) {
    ShowReminder(other.m_texts, false);
}

void CMyOrderWnd::HideReminder() {
    ::ShowWindow(m_hWnd, SW_HIDE);
    m_shown = 0;
}

// The slot gives the row: slot 2 lies 25 + 2 * 208 = 441 pixels below the work area's top.
void CMyOrderWnd::PlaceAt(int x) {
    const RECT work = WorkArea();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, work.top + kTopGap + kSlotPitch * m_slot, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE);
}

void CMyOrderWnd::PlaceAtSlot() {
    // -1 means no slot has been given yet, and the window stays where it is.
    if (m_slot == -1)
        return;
    PlaceAt(WorkArea().right - WindowSize().cx);
}

void CMyOrderWnd::SlideStep() {
    const int width = WindowSize().cx;
    // Ends the slide on the exact width instead of stepping past it. With a width of 300, offset
    // 270 is not above 270 and is placed as it is; the next tick makes 300, which is, so the
    // window is set flush and the timer ends.
    if (m_offset > width - kSlideStep) {
        m_offset = width;
        PlaceAt(WorkArea().right - width);
        ::KillTimer(m_hWnd, kSlideTimer);
        return;
    }
    PlaceAt(WorkArea().right - m_offset);
}

void CMyOrderWnd::OnTimer(UINT_PTR id) {
    if (id != kSlideTimer)
        return;
    m_offset += kSlideStep;
    SlideStep();
}

void CMyOrderWnd::Notify(DuiLib::TNotifyUI& msg) {
    // Reacts when the button goes down, not on its release. The null check on the sender matters
    // when the layout has no close button, as m_close is null then too.
    if (msg.sType.CompareNoCase("buttondown") == 0 && msg.pSender != nullptr && msg.pSender == m_close &&
        m_onClose)
        m_onClose(this);
}
