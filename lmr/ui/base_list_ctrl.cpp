/*
 * Sets up a list view while its window is being made and ties an optional header object to that
 * window's life. OnCreate applies the images, styles and background. AttachHeader can work only
 * after that, and OnDestroy releases the header again.
 */
#include "lmr/ui/base_list_ctrl.h"

#include "lmr/ui/header_ctrl_ex.h"

#include "common/controls/control_colors.h"

#include "platform/window/message_map.h"

namespace {

constexpr int kSmallImageSide = 16;
constexpr int kSmallImagesGrow = 1;

} // namespace

IMPLEMENT_DYNAMIC(CBaseListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CBaseListCtrl, CListCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CBaseListCtrl::CBaseListCtrl() = default;

// Defined here, where CHeaderCtrlEx is a complete type, as unique_ptr needs in order to delete it.
CBaseListCtrl::~CBaseListCtrl() = default;

BOOL CBaseListCtrl::AttachHeader(DWORD kind) {
    if (m_hWnd == nullptr || m_header != nullptr)
        return FALSE;
    HWND header = ::GetDlgItem(m_hWnd, 0);
    if (header == nullptr)
        return FALSE;
    auto attached = std::make_unique<CHeaderCtrlEx>(kind);
    if (!attached->SubclassWindow(header))
        return FALSE;
    // Kept only once subclassing has worked; on failure the local pointer frees the object and
    // m_header stays null.
    m_header = std::move(attached);
    return TRUE;
}

int CBaseListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_smallImages.GetSafeHandle() == nullptr) {
        m_smallImages.Create(kSmallImageSide, kSmallImageSide, ILC_COLOR32, 0, kSmallImagesGrow);
        SetImageList(&m_smallImages, LVSIL_SMALL);
        SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    }
    SetBkColor(GetControlColorTable().entries[kListColourEntry].crBack);
    return 0;
}

void CBaseListCtrl::OnDestroy() {
    CListCtrl::OnDestroy();
    if (m_header == nullptr)
        return;
    // WM_DESTROY reaches the list before its child windows go, so the header window can still be
    // detached before its object is freed.
    if (m_header->m_hWnd != nullptr)
        m_header->UnsubclassWindow();
    m_header.reset();
}
