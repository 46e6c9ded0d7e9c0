#pragma once
// What the dialog tests of this folder share: running a dialog with an act inside its loop.
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_wnd.h"

#include <functional>
#include <string>
#include <vector>

namespace ui_testing {

// Runs the dialog; act runs inside it; the result is what the dialog ended with (2 when act left it
// open).
inline INT_PTR RunWithAct(platform::testing::ModalAnswers& answers, CDialog& dialog, UINT templateId,
                          const std::function<void()>& act) {
    answers.Act(
        platform::ModalKind::Dialog, [&](HWND) { act(); }, 2, templateId);
    return dialog.DoModal();
}

} // namespace ui_testing
