#include "lmr/frame/calculation_progress.h"

#include "lmr/frame/formula_calc_service.h"
#include "lmr/frame/main_frame.h"

#include "common/controls/progress_dlg.h"
#include "platform/base/resting_state.h"
#include "platform/window/window_api.h"

#include <utility>

namespace {

CProgressDlg* g_progress = nullptr;

const platform::RestingState kCalculationProgressState(
    "calculation progress window",
    [] { return g_progress != nullptr ? "a calculation progress window is open" : ""; },
    [] { CloseCalculationProgress(); });

bool IsLive() {
    return g_progress != nullptr && ::IsWindow(g_progress->m_hWnd);
}

void StopCalculation() {
    if (CFormulaCalcService* calculator = GetFormulaCalcService())
        calculator->StopCalculation();
}

} // namespace

CProgressDlg* CalculationProgress() {
    return g_progress;
}

void OpenCalculationProgress(int mode) {
    if (!IsLive()) {
        // An object whose window has gone without clearing the slot is released first.
        delete std::exchange(g_progress, nullptr);
        g_progress = new CProgressDlg(&g_progress, nullptr, FALSE, {nullptr, StopCalculation});
        if (g_progress->m_hWnd == nullptr) {
            delete std::exchange(g_progress, nullptr);
            return;
        }
        g_progress->CenterWindow(GetMainFrameObject());
    }
    g_progress->AppendMessage("进行中...");
    g_progress->m_mode = mode;
    g_progress->ShowWindow(SW_SHOW);
}

void ShowCalculationProgress(int done, int total) {
    if (g_progress == nullptr || total == 0)
        return;
    CString text;
    text.Format("进行中: %i / %i", done, total);
    g_progress->AppendMessage(text);
    g_progress->SetProgress(static_cast<float>(static_cast<double>(done) / total));
}

void CloseCalculationProgress() {
    if (IsLive())
        g_progress->DestroyWindow();
    delete std::exchange(g_progress, nullptr);
}

bool CancelCalculationProgress() {
    if (!IsLive())
        return false;
    g_progress->m_noConfirmation = 1;
    g_progress->SendMessage(WM_COMMAND, IDCANCEL, 0);
    return true;
}
