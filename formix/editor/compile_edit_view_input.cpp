// The source view's mouse, keys, context menu and help tip.
#include "formix/editor/compile_edit_view.h"
#include "formix/editor/formula_edit_dialog_base.h"
#include "formix/editor/online_list.h"

#include "common/controls/data_tip.h"

#include "platform/window/input_api.h"

namespace {

// The tip waits 30 milliseconds and shows at most five lines.
constexpr WORD kTipDelay = 30;
constexpr WORD kTipLines = 5;

// Enter is left out on purpose of this set: it reaches the list through ForwardEnterToCompletion.
bool IsCompletionKey(UINT key) {
    return key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME || key == VK_UP ||
           key == VK_DOWN;
}

} // namespace

void CCompileEditView::OnLButtonDown(UINT nFlags, CPoint point) {
    HideCompletion();
    // The one place that ends the arrow cursor a right click has set.
    m_arrowCursor = FALSE;
    CRichEditView::OnLButtonDown(nFlags, point);
}

void CCompileEditView::OnRButtonDown(UINT nFlags, CPoint point) {
    HideCompletion();
    // Built at the first right click and kept. If that fails the object is dropped, the click
    // still reaches the base class, and the next one tries again.
    if (!m_contextMenu) {
        m_contextMenu = std::make_unique<CMenu>();
        if (!m_contextMenu->CreatePopupMenu()) {
            m_contextMenu.reset();
        } else {
            m_contextMenu->AppendMenu(MF_STRING, kCutCommand, "剪切");
            m_contextMenu->AppendMenu(MF_STRING, kCopyCommand, "复制");
            m_contextMenu->AppendMenu(MF_STRING, kPasteCommand, "粘贴");
            m_contextMenu->AppendMenu(MF_STRING, kSelectAllCommand, "全选");
        }
    }
    if (m_contextMenu) {
        // Set before tracking, because the menu runs its own message loop in which the cursor is
        // already asked for. It stays set after the menu closes.
        m_arrowCursor = TRUE;
        long start = 0;
        long end = 0;
        GetRichEditCtrl().GetSel(start, end);
        // Worked out at each opening, since the menu is reused and the selection changes. An empty
        // selection has equal ends and leaves nothing to cut or copy.
        const UINT state = start == end ? MF_DISABLED | MF_GRAYED : MF_ENABLED;
        m_contextMenu->EnableMenuItem(kCutCommand, MF_BYCOMMAND | state);
        m_contextMenu->EnableMenuItem(kCopyCommand, MF_BYCOMMAND | state);
        CPoint screen = point;
        ClientToScreen(&screen);
        m_contextMenu->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
    CRichEditView::OnRButtonDown(nFlags, point);
}

void CCompileEditView::OnRButtonUp(UINT nFlags, CPoint point) {
    HideCompletion();
    CRichEditView::OnRButtonUp(nFlags, point);
}

void CCompileEditView::OnRButtonDblClk(UINT nFlags, CPoint point) {
    HideCompletion();
    CRichEditView::OnRButtonDblClk(nFlags, point);
}

void CCompileEditView::OnMouseMove(UINT nFlags, CPoint point) {
    CRichEditView::OnMouseMove(nFlags, point);
    // No tip while a button, Shift or Ctrl is held, for instance while text is being selected by
    // dragging.
    if (nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL))
        return;
    if (!m_tip)
        m_tip = GetDataTip(this);
    CString word;
    int start = 0;
    int end = 0;
    const CString text = GetTipText(word, 0, point.x, point.y, start, end);
    if (text.IsEmpty() || !m_tip)
        return;
    SetDataTipTiming(kTipDelay, kTipLines);
    CPoint screen = point;
    ClientToScreen(&screen);
    m_tip->ShowTip(screen.x, screen.y, word, text, this, 0);
}

BOOL CCompileEditView::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(::LoadCursor(nullptr, m_arrowCursor ? IDC_ARROW : IDC_IBEAM));
    // TRUE ends the handling; otherwise the control could set its own cursor over this one.
    return TRUE;
}

void CCompileEditView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Returning without the base class keeps the caret in place while the list moves. Since the
    // list has the focus from here on, later keys go to it directly.
    if (IsCompletionKey(nChar) && IsCompletionVisible()) {
        m_completion->SetFocus();
        // Packs the key data back as WM_KEYDOWN carries it: repeat count in the low word, flags in
        // the high word.
        m_completion->SendMessage(WM_KEYDOWN, nChar, static_cast<LPARAM>(nRepCnt | (nFlags << 16)));
        return;
    }
    if (nChar == VK_F2 || nChar == VK_F3 || nChar == VK_F5)
        return;
    // Unlike the three keys above, F7 also goes on to the base class after the test.
    if (nChar == VK_F7)
        CompileAndTest(CurrentEditDialog(), 0);
    CRichEditView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCompileEditView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (CFormulaEditDialogBase* dialog = CurrentEditDialog())
        dialog->SelectResultPage(0);
    // Backspace, Enter and Escape ask for a completion only while the list is open; with it closed
    // they leave the flag as it was. Any other character sets it.
    if (IsCompletionVisible() || (nChar != VK_BACK && nChar != VK_RETURN && nChar != VK_ESCAPE))
        m_completionPending = 1;
    CRichEditView::OnChar(nChar, nRepCnt, nFlags);
}
