// What the information page does with the page container's general operations: settings changes,
// its context menu, opening a record and the export command.
#include "lmr/info/pages/view_info.h"

#include "lmr/info/web/info_text_ctrl.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/message_box.h"

namespace {
constexpr int kPictureOutput = 2;
}

bool CViewInfo::IsWebPage() {
    return GetPageId() == kBrowserTabCommand || GetPageId() == kHostFilledWebPage;
}

void CViewInfo::RedrawAll(UINT kind, void* extra) {
    CViewCutPage::RedrawAll(kind, extra);
    // The text takes the settings' information font and colours again.
    if (HasTextView())
        m_textCtrl->ApplyColours();
}

void CViewInfo::OnViewContextMenu(POINT point) {
    if (IsWebPage() || !HasTextView())
        return;
    m_textCtrl->SetFocus();
    CPoint at(point);
    ClientToScreen(&at);
    m_textCtrl->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_textCtrl->m_hWnd),
                            MAKELPARAM(at.x, at.y));
}

void CViewInfo::OnViewRButtonUp(UINT, int, int) {
    // The menu comes with the context-menu message; the page container's own is not this page's.
}

int CViewInfo::GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                         int asTrend) {
    CViewCutPage::GotoStock(record, withStock, notify, source, asTrend);
    if (GetPageId() == kBrowserTabCommand)
        return 0;
    if (GetPageRecord()->type == kWebTypeCode && GetPageId() == kHostFilledWebPage) {
        SetHeaderSource(0);
        ShowInfoText(CString(), -1, nullptr);
    }
    return 0;
}

int CViewInfo::ExportData() {
    CString path;
    int type = 0;
    if (!ChooseExportFile(kExportEveryKind, &path, &type))
        return 0;
    if (type != kPictureOutput)
        return 0;
    if (ExportPicture(path, GetParent(), kPictureOutput) != 0)
        return 1;
    ::MessageBox(m_hWnd, "导出文件失败!", "提示", MB_ICONWARNING);
    return 0;
}
