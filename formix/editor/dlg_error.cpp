/*
 * Turns the engine's compile results into list rows and marks the faulty text in the source view.
 * The constructor registers the pane as error window, and from then on WM_FORMULA_ERROR drives it:
 * lParam points to an error record, or is null for a pass. An error counts as the first when the
 * list is empty, so ClearResults has to run before each new compile.
 */
#include "formix/editor/dlg_error.h"

#include "formix/editor/source_positions.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_errors.h"

#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

constexpr int kResultImageSide = 16;
constexpr int kResultImagesGrow = 2;
constexpr COLORREF kResultImagesMask = RGB(0, 128, 128);
constexpr int kResultColumnWidth = 10000;
// The row ends in "!", while the text kept for GetLastResultText does not; the two are not
// interchangeable in comparisons.
const char* const kPassedRow = "公式编译（测试）通过!";
const char* const kPassedResult = "公式编译（测试）通过";

const platform::DialogResource
    errorListTemplate(TerminalDialogTable(CDlgError::kTemplate, "", WS_CHILD | DS_CONTROL, 300, 60,
                                          {
                                              {CDlgError::kResultList, "SysListView32", "",
                                               WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT |
                                                   LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                               0, 0, 300, 60},
                                          }));

// Keeps a row on one line: "AB\r\nCD" becomes "ABCD". The parameter is a copy, so the record's own
// text stays as it was.
CString WithoutLineBreaks(CString text) {
    text.Remove('\r');
    text.Remove('\n');
    return text;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgError, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgError, CZovBaseDialog)
ON_WM_SIZE()
ON_MESSAGE(WM_FORMULA_ERROR, &CDlgError::OnCompileResult)
END_MESSAGE_MAP()

CDlgError::CDlgError(CWnd* pEditDialog, CWnd* pSourceView)
    : CZovBaseDialog(kTemplate, pEditDialog), m_sourceView(pSourceView) {
    SetErrorWindow(this);
    Create(kTemplate, pEditDialog);
}

CDlgError::~CDlgError() {
    // The engine must not report to a pane that is gone.
    if (GetErrorWindow() == this)
        SetErrorWindow(nullptr);
    // The window goes while m_list and m_images still exist; they are destroyed after this body.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CDlgError::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kResultList, m_list);
}

BOOL CDlgError::OnInitDialog() {
    // Must come first: the data exchange attaches m_list, and the calls below need its window.
    CZovBaseDialog::OnInitDialog();
    m_images.Create(kResultImagesBitmap, kResultImageSide, kResultImagesGrow, kResultImagesMask);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    CString caption;
    caption.Format("aa%i", 0);
    m_list.InsertColumn(0, caption, LVCFMT_CENTER, kResultColumnWidth);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.ShowScrollBar(SB_HORZ, FALSE);
    m_list.ShowScrollBar(SB_VERT, TRUE);
    return TRUE;
}

void CDlgError::OnSize(UINT nType, int cx, int cy) {
    CZovBaseDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before m_list is attached.
    if (m_list.GetSafeHwnd())
        m_list.MoveWindow(0, 0, cx, cy);
}

CString CDlgError::ErrorRowText(const nodErrorInfo& error) {
    CString row;
    row.Format("错误号:%i;错误信息:%s (%s)错误行列:%i-%i", error.code,
               WithoutLineBreaks(error.GetText1()).GetString(), GetErrorText(error.code).GetString(),
               error.begin, error.end);
    return row;
}

void CDlgError::SelectInSource(const nodErrorInfo& error) {
    if (!m_sourceView || !m_sourceView->GetSafeHwnd())
        return;
    CString source;
    // The record counts bytes but EM_SETSEL counts characters, so the current text is needed to
    // convert: after two double-byte characters, byte 4 is character 2.
    m_sourceView->GetWindowText(source);
    m_sourceView->SendMessage(EM_SETSEL, static_cast<WPARAM>(CharacterPosition(source, error.begin)),
                              static_cast<LPARAM>(CharacterPosition(source, error.end)));
}

LRESULT CDlgError::OnCompileResult(WPARAM, LPARAM lParam) {
    if (!m_list.GetSafeHwnd())
        return 0;
    const int rows = m_list.GetItemCount();
    const auto* error = reinterpret_cast<const nodErrorInfo*>(lParam);
    CString row;
    int image = kPassedImage;
    if (error) {
        row = ErrorRowText(*error);
        m_lastResultText = row;
        // Later errors leave the selection alone, even when the first had no position. Zero is a
        // valid position; only negative values mean unknown.
        if (rows == 0 && error->begin >= 0 && error->end >= 0)
            SelectInSource(*error);
        image = kErrorImage;
    } else {
        row = kPassedRow;
        m_lastResultText = kPassedResult;
    }
    m_list.InsertItem(rows, row, image);
    return 0;
}

void CDlgError::ClearResults() {
    if (m_list.GetSafeHwnd())
        m_list.DeleteAllItems();
    // Emptying the list above also makes the next error the first again, so it may select its
    // text.
    m_lastResultText.Empty();
}
