#pragma once
// The little of OLE the program uses: initialisation, and drop targets that windows register. No
// drag is ever started between programs, so a registered target only records its window.
#include "platform/window/wnd.h"

BOOL AfxOleInit();

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;

    // FALSE for a window that does not exist or a target already registered.
    BOOL Register(CWnd* pWnd);
    void Revoke();

    HWND m_hWnd = nullptr;
};
