#include "lmr/frame/calculation_progress.h"

#include "lmr/frame/formula_calc_service.h"
#include "lmr/frame/main_frame/main_frame.h"

#include "common/messages/carrier_values.h"
#include "platform/base/resting_state.h"
#include "platform/window/window_api.h"

#include <utility>

namespace {

void StopCalculation() {
    if (CFormulaCalcService* calculator = FormulaCalculator.Get())
        calculator->StopCalculation();
}

const platform::RestingState kProgressWindowsState(
    "page frame progress windows",
    [] {
        std::string held;
        if (CalculationProgressSlot().Get() != nullptr)
            held += "a calculation progress window is open; ";
        if (StatisticsProgressSlot().Get() != nullptr)
            held += "a statistics progress window is open; ";
        if (DataJobProgressSlot().Get() != nullptr)
            held += "a data job progress window is open";
        return held;
    },
    [] {
        CalculationProgressSlot().Close();
        StatisticsProgressSlot().Close();
        DataJobProgressSlot().Close();
    });

} // namespace

bool ProgressWindowSlot::isLive() const {
    return m_dialog != nullptr && ::IsWindow(m_dialog->m_hWnd);
}

void ProgressWindowSlot::Open(const CString& text, int mode, ProgressJob job) {
    if (!isLive()) {
        // An object whose window has gone without clearing the slot is released first.
        delete std::exchange(m_dialog, nullptr);
        m_dialog = new CProgressDlg(&m_dialog, nullptr, FALSE);
        if (m_dialog->m_hWnd == nullptr) {
            delete std::exchange(m_dialog, nullptr);
            return;
        }
        m_dialog->CenterWindow(GetMainFrameObject());
    }
    m_dialog->SetJob(std::move(job));
    m_dialog->AppendMessage(text);
    m_dialog->m_mode = mode;
    m_dialog->ShowWindow(SW_SHOW);
}

void ProgressWindowSlot::Show(const CString& text, float fraction) {
    if (m_dialog == nullptr)
        return;
    m_dialog->AppendMessage(text);
    m_dialog->SetProgress(fraction);
}

void ProgressWindowSlot::ShowStatus(const CString& text) {
    if (m_dialog != nullptr)
        m_dialog->AppendMessage(text);
}

void ProgressWindowSlot::Close() {
    if (isLive())
        m_dialog->DestroyWindow();
    delete std::exchange(m_dialog, nullptr);
}

ProgressWindowSlot& CalculationProgressSlot() {
    static ProgressWindowSlot slot;
    return slot;
}

CProgressDlg* CalculationProgress() {
    return CalculationProgressSlot().Get();
}

void OpenCalculationProgress(int mode) {
    CalculationProgressSlot().Open("进行中...", mode, {nullptr, StopCalculation});
    // A window the block refresh left takes Stop again.
    if (CProgressDlg* dialog = CalculationProgress())
        dialog->EnableCancel(TRUE);
}

void ShowCalculationProgress(int done, int total) {
    if (total == 0)
        return;
    CalculationProgressSlot().Show(
        CalculationProgressText(static_cast<DWORD>(done), static_cast<DWORD>(total)).c_str(),
        static_cast<float>(static_cast<double>(done) / total));
}

void CloseCalculationProgress() {
    CalculationProgressSlot().Close();
}

void OpenBlockRefreshProgress(const CString& caption) {
    CalculationProgressSlot().Open(caption, CProgressDlg::kModeBlockRefresh);
    if (CProgressDlg* dialog = CalculationProgress()) {
        dialog->SetWindowText(caption);
        dialog->EnableCancel(FALSE);
    }
}

bool CancelCalculationProgress() {
    CProgressDlg* dialog = CalculationProgress();
    if (dialog == nullptr || !::IsWindow(dialog->m_hWnd))
        return false;
    dialog->m_noConfirmation = 1;
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    return true;
}

ProgressWindowSlot& StatisticsProgressSlot() {
    static ProgressWindowSlot slot;
    return slot;
}

ProgressWindowSlot& DataJobProgressSlot() {
    static ProgressWindowSlot slot;
    return slot;
}
