/*
 * Keeps one pointer to the bar editor and sends focus, opening and pane binding through it,
 * leaving creation to the view and reading the slot again to see whether an editor came.
 */
#include "lmr/chart/kline/bar_editor_slot.h"

#include "lmr/chart/framework/uo_view.h"
#include "lmr/tables/command_ids.h"

#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/window/wnd.h"

namespace {

const platform::RestingState kBarEditorState(
    "bar editor",
    [] { return BarEditorSlot() != nullptr ? std::string("an editor is open") : std::string(); },
    [] {
        // The window is destroyed while the slot still names it; the slot is cleared afterwards in
        // either case.
        if (CWnd* editor = BarEditorSlot(); editor != nullptr && ::IsWindow(editor->m_hWnd))
            editor->DestroyWindow();
        BarEditorSlot() = nullptr;
    });

} // namespace

CWnd*& BarEditorSlot() {
    static CWnd* editor = nullptr;
    return editor;
}

int OpenBarEditor(CCutTechAnalysis* pane, CUOView* view) {
    if (CWnd* editor = BarEditorSlot()) {
        editor->SetFocus();
        return 1;
    }
    if (view == nullptr)
        return 0;
    view->OnViewCommand(static_cast<int>(kEditBarDataCommand), pane);
    return BarEditorSlot() != nullptr ? 1 : 0;
}

void NotifyBarEditor(CCutTechAnalysis* pane) {
    // SendMessage returns after the editor has handled the message, so a pane that is going away
    // is still there meanwhile.
    if (CWnd* editor = BarEditorSlot(); editor != nullptr && ::IsWindow(editor->m_hWnd))
        editor->SendMessage(messages::CompileDataMessage(), 0, reinterpret_cast<LPARAM>(pane));
}

bool IsBarEditorShown() {
    CWnd* editor = BarEditorSlot();
    return editor != nullptr && ::IsWindow(editor->m_hWnd) && ::IsWindowVisible(editor->m_hWnd);
}
