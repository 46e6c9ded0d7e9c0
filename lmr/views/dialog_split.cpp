#include "lmr/views/dialog_split.h"

#include "lmr/views/uo_splitter_wnd.h"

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
