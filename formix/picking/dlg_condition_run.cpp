// The run of the condition picking window: the request handed to the program, the progress and the
// end it reports, the result blocks, and stopping.
#include "formix/picking/condition_field_names.h"
#include "formix/picking/dlg_condition.h"
#include "formix/picking/pick_result_blocks.h"
#include "formix/picking/picking_codes.h"
#include "formix/tree/formula_kinds.h"

#include "common/config/comm_notify_record.h"
#include "common/formula/select_progress.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"

#include "platform/window/message_box.h"

#include <cstring>

namespace {

// Both texts share the mnemonic Z, so the same key starts and stops a run.
constexpr char kRunText[] = "执行选股&Z";
constexpr char kStopText[] = "中止选股&Z";
constexpr char kPickingCaption[] = "选股";
// The bits that say what a run evaluates. m_request.options outlives a run, so OnOK clears all
// three before exactly one is set; otherwise a ranking bit, for example, could remain beside a
// later combined one.
constexpr WORD kRunKindBits = PickSingleCondition | PickCombinedCondition | PickRanking;
// Request types of the day-data downloads whose progress the window shows.
constexpr WORD kDayDataRequest = 0x8001;
// Answers of this type count only when the requester stored in them is this window.
constexpr WORD kRequesterDataRequest = 0x0201;
// The requester is a DWORD in bytes 4 to 7 of the answer, after the WORD type at its start.
constexpr int kDataRequestKeyOffset = 4;

// The controls that stay disabled while a run goes; the run button alone stays usable.
constexpr int kLockedWhileRunning[] = {
    CDlgCondition::kTabs,        CDlgCondition::kEditFormula, CDlgCondition::kEditParameters,
    CDlgCondition::kNotes,       CDlgCondition::kNewUnion,    CDlgCondition::kChangeUnion,
    CDlgCondition::kSettings,    CDlgCondition::kToBlock,     IDCANCEL,
    CDlgCondition::kFindFormula, CDlgCondition::kUpdateData};

} // namespace

// One button both starts and stops: during a run it only asks whether to stop. Otherwise it
// settles which condition is meant, sets the matching kind bit and starts the run.
void CDlgCondition::OnOK() {
    if (m_running) {
        AskToStop();
        return;
    }
    m_results.RemoveAll();
    CTreeCtrlFormula* tree = Tree();
    HTREEITEM selected = tree ? tree->GetSelectedItem() : nullptr;
    if (m_condition.type == LowestValue || !selected) {
        MessageBox("请设置合理的条件!", kPickingCaption, MB_OK);
        return;
    }
    m_request.options &= static_cast<WORD>(~kRunKindBits);
    HTREEITEM parent = tree->GetParentItem(selected);
    // Only a direct child of the combined root is a saved condition. If the root itself is
    // selected, the test fails and CompleteCondition refuses it because of its type.
    if (parent && parent == m_combinedItems.Root()) {
        m_combined.CopyFrom(m_combinedItems.ConditionOf(selected));
        m_request.options |= PickCombinedCondition;
    } else if (!CompleteCondition()) {
        MessageBox("请设置合理的条件!", kPickingCaption, MB_OK);
        return;
    }
    StartRun();
}

// Reads the controls into m_condition and sets the kind bit. It returns false only for the
// combined type, which has no single condition to complete.
bool CDlgCondition::CompleteCondition() {
    if (m_condition.type == kKindCombinedCondition)
        return false;
    m_editor.ReadInto(m_condition);
    if (m_mode == kModeRanking) {
        // A ranking has no comparison, so operands that ReadInto may have taken from the hidden
        // value boxes are dropped.
        m_condition.compare.operand1.Empty();
        m_condition.compare.operand2.Empty();
        m_request.options |= PickRanking;
    } else {
        m_request.options |= PickSingleCondition;
    }
    return true;
}

// The request points to members of this window rather than to copies. The range and both
// conditions must therefore stay alive and unchanged until the end is reported, which is why the
// controls are locked and closing is delayed.
void CDlgCondition::StartRun() {
    m_request.range = &m_range;
    m_request.runName = nullptr;
    m_request.single = &m_condition;
    m_request.combined = &m_combined;
    // Zero stands for an open end and is replaced by today's date before the request is sent.
    if (m_request.endDate == 0)
        m_request.endDate = TodayAsNumber();
    m_request.runCounter = 0;
    m_selectedCount = 0;
    m_stopAsked = false;
    m_progress.SetProgress(0);
    m_progress.ShowWindow(SW_SHOW);
    // A non-zero answer means that the host has accepted the run. On zero the window stays idle
    // and the bar is hidden again.
    if (::SendMessage(m_host, messages::CompileDataMessage(), pick_code::Run,
                      reinterpret_cast<LPARAM>(&m_request)))
        SetRunning(true);
    else
        m_progress.ShowWindow(SW_HIDE);
}

void CDlgCondition::SetRunning(bool running) {
    m_running = running;
    SetDlgItemText(IDOK, running ? kStopText : kRunText);
    if (running && IsIconic())
        ShowWindow(SW_RESTORE);
    for (int id : kLockedWhileRunning)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(!running);
    if (CTreeCtrlFormula* tree = Tree())
        tree->EnableWindow(!running);
}

// "No" is the default button, so a stray Enter doesn't stop a run. When the user declines,
// m_stopAsked stays false, and OnCancel reads that as the answer.
void CDlgCondition::AskToStop() {
    if (MessageBox("是否中止选股？", kPickingCaption, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return;
    // The run goes on until the program reports its end; only the button says it is stopping.
    m_stopAsked = true;
    SetDlgItemText(IDOK, kRunText);
    ::SendMessage(m_host, messages::CompileDataMessage(), pick_code::StopRun, 0);
}

void CDlgCondition::OnCancel() {
    if (m_running) {
        // The program reads the request until it reports the end: the window stays until then.
        if (!m_stopAsked)
            AskToStop();
        // Closing depends on the answer: if the user declined to stop, the flag is false and the
        // window remains after the run.
        m_closeAfterRun = m_stopAsked;
        return;
    }
    CZovBaseDialog::OnCancel();
}

LRESULT CDlgCondition::OnCompileData(WPARAM code, LPARAM data) {
    switch (code) {
    case pick_code::RunNamed:
        // The name is copied, so the sender's string needs to live only for the duration of the
        // message. OnRunEnded empties it, so it applies to one run.
        if (data)
            m_resultName = *reinterpret_cast<const CString*>(data);
        OnOK();
        return 0;
    case pick_code::AskRange:
        return reinterpret_cast<LRESULT>(&m_range);
    case pick_code::Progress:
        OnProgress(reinterpret_cast<const SelectProgress*>(data));
        return 0;
    case pick_code::RunEnded:
        OnRunEnded();
        return 0;
    default:
        return 0;
    }
}

// A message with a result and a stock adds one picked instrument; others only move the bar. With
// 50 of 200 done the fraction is 0.25. A total of zero gives 0 and leaves the status text alone.
void CDlgCondition::OnProgress(const SelectProgress* progress) {
    if (!progress || !m_progress.GetSafeHwnd())
        return;
    const float fraction = progress->total > 0 ? static_cast<float>(progress->done) / progress->total : 0.0f;
    if (progress->result && progress->result->stock) {
        m_results.Add(progress->result->stock);
        ++m_selectedCount;
    }
    if (progress->total > 0) {
        // The share is measured against the whole range, not against the part already done: 5
        // picked of 200 shows 2.50% even halfway through.
        CString text;
        text.Format("选中数: %i,选中比例: %.2f%%", static_cast<int>(m_selectedCount),
                    m_selectedCount * 100.0 / progress->total);
        SetDlgItemText(kStatusLine, text);
    }
    m_progress.SetProgress(fraction);
}

void CDlgCondition::OnRunEnded() {
    if (!m_running)
        return;
    const char* outcome = m_stopAsked ? "选股中止!" : "选股完成!";
    SetRunning(false);
    CString status;
    // The outcome is put in front of the last count, giving for example "选股完成!选中数: 5,选中比例: 2.50%".
    GetDlgItemText(kStatusLine, status);
    SetDlgItemText(kStatusLine, outcome + status);
    m_progress.ShowWindow(SW_HIDE);
    if (m_results.GetSize() > 0) {
        WritePickResultBlocks(m_settings.resultFolder, m_resultName, m_results);
        PageOpenParam block;
        block.Reset();
        block.SetName(kPickResultBlock);
        ::SendMessage(m_host, messages::CompileDragDataMessage(), pick_code::ShowBlock,
                      reinterpret_cast<LPARAM>(&block));
        WORD field = 0;
        // Only a run on a single field condition has a field to report. The text "0" parses as an
        // id but is left out by the last test.
        if (m_condition.type == kFieldConditionKind && (m_request.options & PickSingleCondition) &&
            ParseFieldId(m_condition.lineName, field) && field != 0) {
            const UINT message = messages::GetMainWindowMessage();
            ::SendMessage(m_host, message, message + 4, field);
        }
        // The array holds plain pointers, so this forgets the instruments without freeing them. A
        // run that picked something then closes the window, while an empty one leaves it open for
        // another try.
        m_results.RemoveAll();
        m_closeAfterRun = true;
    }
    m_resultName.Empty();
    // The close is posted, not called, so the host's message is finished before the window goes.
    // SetRunning(false) has already run, so OnCancel passes it to the base class.
    if (m_closeAfterRun)
        PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void CDlgCondition::OnUpdateData() {
    m_request.range = &m_range;
    m_progress.SetProgress(0);
    m_progress.ShowWindow(SW_SHOW);
    // A non-zero answer leaves the bar visible; OnCommData moves it and hides it once the data is
    // complete.
    if (!::SendMessage(m_host, messages::CompileDataMessage(), pick_code::UpdateData,
                       reinterpret_cast<LPARAM>(&m_request)))
        m_progress.ShowWindow(SW_HIDE);
}

LRESULT CDlgCondition::OnCommData(WPARAM, LPARAM data) {
    const auto* notice = reinterpret_cast<const CommNotifyRecord*>(data);
    DWORD requester = 0;
    // The type and the requester are read from the answer's head only when the answer holds them.
    if (!notice || notice->dwType != kCommNotifyData || !notice->pData ||
        notice->dwDataLength < kDataRequestKeyOffset + sizeof(requester))
        return 0;
    WORD type = 0;
    std::memcpy(&type, notice->pData, sizeof(type));
    std::memcpy(&requester, static_cast<const BYTE*>(notice->pData) + kDataRequestKeyOffset,
                sizeof(requester));
    // Day-data answers are shown whoever asked for them. The other type is matched against the low
    // 32 bits of this object's address.
    const bool ours =
        type == kDayDataRequest ||
        (type == kRequesterDataRequest && requester == static_cast<DWORD>(reinterpret_cast<UINT_PTR>(this)));
    if (!ours)
        return 0;
    // The length check above guarantees at least 8 bytes, so the total is never zero in the
    // division below.
    const DWORD total = notice->dwDataLength;
    const DWORD done = notice->dwSecondLength;
    m_progress.SetProgress(static_cast<float>(done) / static_cast<float>(total));
    if (done == total)
        m_progress.ShowWindow(SW_HIDE);
    return 0;
}
