#include "lmr/views/dialog_split.h"

#include "lmr/views/uo_splitter_wnd.h"

#include "platform/base/archive.h"
#include "platform/window/dialog_template.h"

IMPLEMENT_DYNAMIC(CDialogSplit, CZovBaseDialog)

namespace {
// A 330 × 11 dialog-unit child without caption or controls.
const platform::DialogResource splitBarTemplate(platform::DialogTemplate{
    CDialogSplit::kTemplateId, "", WS_CHILD | DS_CONTROL, 0, 0, 0, 330, 11, "MS Shell Dlg", 9, {}});
} // namespace

CDialogSplit::CDialogSplit(CDialogSplit** ownerSlot)
    : CZovBaseDialog(kTemplateId, nullptr), m_ppOwner(ownerSlot) {}

BOOL CDialogSplit::CreateBar(CWnd* view) {
    return Create(kTemplateId, view);
}

BOOL CDialogSplit::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    return TRUE;
}

void CDialogSplit::PostNcDestroy() {
    if (m_ppOwner != nullptr && *m_ppOwner != nullptr)
        *m_ppOwner = nullptr;
    delete this;
}

COLORREF CDialogSplit::GetBorderColor() const {
    // The page's border continues the bars between its units.
    return CUOSplitterWnd::FrameBorderColour();
}

void CDialogSplit::SerializeButtons(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(m_buttons.size());
        for (const DialogDrawButton& button : m_buttons)
            ar.Write(&button, sizeof button);
        return;
    }
    m_buttons.clear();
    // The count is outside input: the list grows only by the buttons actually read.
    for (DWORD_PTR count = ar.ReadCount(); count > 0; --count) {
        DialogDrawButton button;
        if (ar.Read(&button, sizeof button) != sizeof button)
            return;
        m_buttons.push_back(button);
    }
}
