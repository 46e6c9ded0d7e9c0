#include "rorovozi/skin/skin_dialog.h"

#include "platform/gdi/cdc.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

IMPLEMENT_DYNAMIC(CSkinDialog, CDialog)

BEGIN_MESSAGE_MAP(CSkinDialog, CDialog)
ON_WM_PAINT()
ON_WM_SIZE()
ON_MESSAGE(WM_ERASEBKGND, &CSkinDialog::OnEraseBkgnd)
END_MESSAGE_MAP()

CSkinDialog::CSkinDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

BOOL CSkinDialog::OnInitDialog() {
    return CDialog::OnInitDialog();
}

void CSkinDialog::OnDrawClient(CDC*, int, int) {}

void CSkinDialog::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    OnDrawClient(&dc, client.Width(), client.Height());
}

void CSkinDialog::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    Invalidate(FALSE);
}

LRESULT CSkinDialog::OnEraseBkgnd(WPARAM, LPARAM) {
    return TRUE;
}
