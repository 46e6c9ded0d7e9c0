#include "lmr/views/dialog_bar_ie.h"

#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CComboBoxExAddress, CComboBoxEx)
IMPLEMENT_DYNAMIC(CDialogBarIE, CDialogBarBase)

namespace {
// The bar: the go button at its right end; the address box is made when the bar is.
const platform::DialogResource addressBarTemplate(platform::DialogTemplate{
    CDialogBarIE::kTemplateId,
    "",
    WS_CHILD | DS_CONTROL,
    0,
    0,
    0,
    400,
    16,
    "MS Shell Dlg",
    9,
    {{static_cast<int>(CDialogBarIE::kGoButtonId), "BUTTON", "转到", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
      355, 2, 40, 12}}});

// Where the address box and the go button sit in a bar of the given size.
constexpr int kAddressBoxLeft = 45;
constexpr int kAddressBoxTop = 3;
constexpr int kAddressBoxWidthLeft = 150;
constexpr int kAddressBoxHeightLeft = 6;
constexpr int kGoButtonFromRight = 75;
constexpr int kGoButtonTop = 5;

HtmlTabHost* AddressBarHostOf(CWnd* window) {
    return dynamic_cast<HtmlTabHost*>(window);
}

// The box's text opened in the host's browser tab; false when the box is empty.
bool OpenAddressOfBox(HtmlTabHost& host, CWnd& box) {
    CString text;
    box.GetWindowText(text);
    if (text.IsEmpty())
        return false;
    host.OpenUrlInTab(text);
    return true;
}

bool IsShownAddressBarPart(CWnd* window) {
    return window != nullptr && ::IsWindow(window->m_hWnd) && window->IsWindowVisible();
}
} // namespace

BOOL CComboBoxExAddress::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN)
        return CComboBoxEx::PreTranslateMessage(pMsg);
    CWnd* bar = GetParent();
    HtmlTabHost* host = AddressBarHostOf(bar != nullptr ? bar->GetParent() : nullptr);
    if (host == nullptr)
        return TRUE;
    return OpenAddressOfBox(*host, *this) ? TRUE : FALSE;
}

BEGIN_MESSAGE_MAP(CDialogBarIE, CDialogBarBase)
ON_WM_CREATE()
ON_WM_SIZE()
ON_COMMAND(CDialogBarIE::kGoButtonId, &CDialogBarIE::OpenTypedAddress)
END_MESSAGE_MAP()

int CDialogBarIE::OnCreate(LPCREATESTRUCT create) {
    if (CDialogBarBase::OnCreate(create) == -1)
        return -1;
    m_address.Create(kAddressBoxStyle, CRect(0, 0, 10, 120), this, kAddressBoxId);
    return 0;
}

void CDialogBarIE::OnSize(UINT type, int cx, int cy) {
    CDialogBarBase::OnSize(type, cx, cy);
    CWnd* button = GetDlgItem(kGoButtonId);
    if (!IsShownAddressBarPart(&m_address) || !IsShownAddressBarPart(button))
        return;
    m_address.SetWindowPos(nullptr, kAddressBoxLeft, kAddressBoxTop, cx - kAddressBoxWidthLeft,
                           cy - kAddressBoxHeightLeft, SWP_NOZORDER | SWP_SHOWWINDOW);
    button->SetWindowPos(nullptr, cx - kGoButtonFromRight, kGoButtonTop, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
}

void CDialogBarIE::OpenTypedAddress() {
    if (HtmlTabHost* host = AddressBarHostOf(GetParent()))
        OpenAddressOfBox(*host, m_address);
}
