/*
 * Holds three windows that keep their slots for life and moves the texts between them. Show makes
 * the windows if needed, copies the texts one slot down and puts the new reminder into slot 0.
 * Closing copies the texts below one slot up and hides the last window shown. Make has to succeed
 * before a slot is used, as At gives null without windows.
 */
#include "lmr/ui/order_reminder_stack.h"

#include "platform/base/resting_state.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

namespace {

// Lets the shared stack be put to rest from outside: the first function names it as "made" once
// windows exist, the second destroys them.
const platform::RestingState kStackState(
    "strategy reminders",
    [] { return COrderReminderStack::Get().At(0) != nullptr ? std::string("made") : std::string(); },
    [] { COrderReminderStack::Get().Close(); });

} // namespace

COrderReminderStack& COrderReminderStack::Get() {
    static COrderReminderStack stack;
    return stack;
}

bool COrderReminderStack::Make() {
    // Slot 0 can stand for all three, because Make either fills every slot or empties them all
    // through Close.
    if (m_windows[0] != nullptr)
        return true;
    CWnd* main = AfxGetMainWnd();
    const HWND owner = main != nullptr ? main->m_hWnd : nullptr;
    for (int slot = 0; slot < kSlots; ++slot) {
        auto window =
            std::make_unique<CMyOrderWnd>([this](CMyOrderWnd* closed) { OnOrderReminderClosed(closed); });
        if (window->CreateReminder(owner) == nullptr) {
            Close();
            return false;
        }
        window->SetSlot(slot);
        m_windows[static_cast<size_t>(slot)] = std::move(window);
    }
    return true;
}

void COrderReminderStack::Show(const OrderReminderTexts& texts) {
    if (!Make())
        return;
    // Goes from the bottom up, so each text is copied before it is overwritten. With 三, 二, 一
    // shown, slot 2 first takes 二 and slot 1 then takes 三; the other direction would spread the
    // top text over all slots.
    for (int slot = kSlots - 1; slot > 0; --slot)
        if (At(slot - 1)->IsShown())
            At(slot)->CopyReminderFrom(*At(slot - 1));
    At(0)->ShowReminder(texts, true);
}

void COrderReminderStack::OnOrderReminderClosed(CMyOrderWnd* window) {
    int closed = -1;
    for (int slot = 0; slot < kSlots; ++slot)
        if (At(slot) == window)
            closed = slot;
    if (closed < 0)
        return;
    // Follows the copying down to the last shown window. Closing slot 0 of three ends with slot 2
    // hidden; when nothing is shown below the closed one, that window itself is hidden.
    int last = closed;
    for (int slot = closed; slot + 1 < kSlots && At(slot + 1)->IsShown(); ++slot) {
        At(slot)->CopyReminderFrom(*At(slot + 1));
        last = slot + 1;
    }
    At(last)->HideReminder();
}

void COrderReminderStack::Close() {
    for (auto& window : m_windows)
        window.reset();
}
