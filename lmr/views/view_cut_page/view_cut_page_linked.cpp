// A page in linked-window mode is its report window to the user: the window's grid takes the page's
// clicks and prints the page, and the window exports the page's data and names it. Any other page
// prints its picture, exports through its pane (a picture through the view) and is named after its
// instrument.
#include "lmr/views/frame_sub_title.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "lmr/chart/framework/uo_base.h"
#include "lmr/chart/framework/uo_draw_obj.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/file_functions.h"
#include "platform/window/message_box.h"

#include <cstring>

namespace {
constexpr int kPictureOutput = 2;
constexpr DWORD kFundamentalPageState = 0x20000;

} // namespace

void CViewCutPage::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    if (!IsLinkedWindowMode() || m_pLinkedWnd->OnBeginPrinting(dc, info) == 0)
        CUOBaseView::OnBeginPrinting(dc, info);
}

void CViewCutPage::OnPrint(CDC* dc, CPrintInfo* info) {
    if (!IsLinkedWindowMode() || m_pLinkedWnd->OnPrint(dc, info) == 0)
        CUOBaseView::OnPrint(dc, info);
}

void CViewCutPage::OnEndPrinting(CDC* dc, CPrintInfo* info) {
    if (!IsLinkedWindowMode() || m_pLinkedWnd->OnEndPrinting(dc, info) == 0)
        CUOBaseView::OnEndPrinting(dc, info);
}

bool CViewCutPage::ChooseExportFile(int kinds, CString* path, int* type) {
    if (!DataOutputChooser || !DataOutputChooser(this, kinds, path, type) || path->IsEmpty())
        return false;
    CString question;
    question.Format(::GetFileAttributes(*path) == INVALID_FILE_ATTRIBUTES ? "确定输出文件到：%s吗？"
                                                                          : "文件：%s已存在，确定要覆盖吗？",
                    static_cast<LPCSTR>(*path));
    return ::MessageBox(m_hWnd, question, "确认提示", MB_YESNO | MB_ICONWARNING) == IDYES;
}

int CViewCutPage::ExportData() {
    CString path;
    int type = 0;
    if (!ChooseExportFile(kExportEveryKind, &path, &type))
        return 0;
    CWnd* parent = GetParent();
    if (IsLinkedWindowMode())
        return m_pLinkedWnd->ExportGrid(path, type, parent);
    if (currentCut == nullptr)
        return 0;
    if (type == kPictureOutput)
        return ExportPicture(path, parent, kPictureOutput);
    return currentCut->Export(path, type, parent != nullptr ? parent->m_hWnd : nullptr);
}

CString CViewCutPage::TitleOf(const StockUserInfo* stock) {
    if (IsLinkedWindowMode())
        return m_pLinkedWnd->GetTitle();
    if (stock != nullptr)
        return CString(stock->name, static_cast<int>(strnlen(stock->name, sizeof stock->name)));
    return CUOBaseView::GetPrintTitle();
}

CString CViewCutPage::GetTitle() {
    return TitleOf(IsLinkedWindowMode() ? nullptr : GetStock());
}

CString CViewCutPage::GetCaptionTitle() {
    if (IsLinkedWindowMode())
        return m_pLinkedWnd->GetTitle();
    // Only the pane on show is asked: the page's own instrument lookup settles a page without one
    // on a default instrument, which the caption must not do. Without one the caption names nothing.
    CUODrawObj* cut = GetCurrentCut();
    const StockUserInfo* stock = cut != nullptr ? cut->GetStock() : nullptr;
    return stock != nullptr ? TitleOf(stock) : CString();
}

void CViewCutPage::UpdateFrameCaption(int) {
    // Only the page frame in front names its page in the main window's caption.
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame == nullptr || frame != GetActiveChildFrame())
        return;
    CString text;
    if (TestState(kFundamentalPageState) != 0) {
        text = !frame->GetPageDefinition().name.IsEmpty() ? frame->GetPageDefinition().name
                                                          : CString("基本面分析");
    } else {
        text = GetCaptionTitle();
    }
    UpdateFrameSubTitle(text, 0);
}
