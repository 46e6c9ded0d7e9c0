#pragma once
// One strategy-trade reminder pop-up: a borderless skinned window ("MyOrderInfo.xml" of the skin
// folder) that slides in from the right edge of the work area into its slot of the stack, 25 pixels
// below the work area's top and 208 pixels a slot. The texts come from a server and are shown as
// plain text.
#include "lmr/frame/order_reminder.h"

#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/window_wnd.h"

#include <functional>

namespace DuiLib {
class CControlUI;
}

class CMyOrderWnd : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    static constexpr UINT kSlideTimer = 100;
    static constexpr UINT kSlideMillis = 50;
    static constexpr int kSlideStep = 30;
    static constexpr int kTopGap = 25;
    static constexpr int kSlotPitch = 208;
    static constexpr char kLayout[] = "MyOrderInfo.xml";

    // Pressing "close" calls this with the window.
    using CloseHandler = std::function<void(CMyOrderWnd* window)>;
    explicit CMyOrderWnd(CloseHandler onClose = nullptr);
    ~CMyOrderWnd() override;

    // A pop-up of the main window, hidden until it shows a reminder; null when it cannot be made.
    HWND CreateReminder(HWND mainWindow);
    void ShowReminder(const OrderReminderTexts& texts, bool slide);
    void CopyReminderFrom(const CMyOrderWnd& other);
    void HideReminder();
    void PlaceAtSlot();
    void SlideStep();
    void OnTimer(UINT_PTR id);

    void SetSlot(int slot) { m_slot = slot; }
    int GetSlot() const { return m_slot; }
    bool IsShown() const { return m_shown != 0; }
    int GetSlideOffset() const { return m_offset; }
    const OrderReminderTexts& GetTexts() const { return m_texts; }
    DuiLib::CPaintManagerUI& GetManager() { return m_pm; }

    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCSTR GetWindowClassName() const override { return "CMyOrderWnd"; }
    UINT GetClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool OnCreate();
    void FindControls();
    // Top-left corner at x on the slot's row, topmost, keeping the size.
    void PlaceAt(int x);
    SIZE WindowSize() const;

    DuiLib::CPaintManagerUI m_pm;
    CloseHandler m_onClose;
    DuiLib::CControlUI* m_name = nullptr;
    DuiLib::CControlUI* m_date = nullptr;
    DuiLib::CControlUI* m_info = nullptr;
    DuiLib::CControlUI* m_close = nullptr;
    int m_slot = -1;
    BYTE m_shown = 0;
    int m_offset = -1;
    OrderReminderTexts m_texts;
};
