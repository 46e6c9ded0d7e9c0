#pragma once
// The stack of up to three strategy-trade reminders at the right edge of the screen: the newest
// slides into the top slot and the older ones move down one place (the oldest of three drops out);
// closing one moves those below it up one place, without sliding, and hides the last shown.
#include "lmr/ui/my_order_wnd.h"

#include <array>
#include <memory>

class COrderReminderStack {
public:
    static constexpr int kSlots = 3;

    // The windows are made on the first reminder, as pop-ups of the main window.
    void Show(const OrderReminderTexts& texts);
    void OnOrderReminderClosed(CMyOrderWnd* window);
    CMyOrderWnd* At(int slot) const { return m_windows[static_cast<size_t>(slot)].get(); }
    void Close();

    // The program's stack, made on first use and ended by Close.
    static COrderReminderStack& Get();

private:
    bool Make();
    std::array<std::unique_ptr<CMyOrderWnd>, kSlots> m_windows;
};
