#pragma once
// The program's plain report list: full-row selection, columns the user can drag, an empty list of
// small images (so rows line up as in the lists that carry pictures) and the lists' background of
// the shared control colours. A header of the program's own kind can take over its column header.
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

#include <memory>

class CHeaderCtrlEx;

class CBaseListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CBaseListCtrl)
public:
    // The entry of the shared control colours whose background the lists take.
    static constexpr int kListColourEntry = 6;

    CBaseListCtrl();
    ~CBaseListCtrl() override;
    CBaseListCtrl(const CBaseListCtrl&) = delete;
    CBaseListCtrl& operator=(const CBaseListCtrl&) = delete;

    // A header of the kind takes over the list's own (its child window 0); false without a list
    // window, without a header or once one is attached.
    BOOL AttachHeader(DWORD kind);
    CHeaderCtrlEx* GetAttachedHeader() const { return m_header.get(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CImageList m_smallImages;
    std::unique_ptr<CHeaderCtrlEx> m_header;
};
