#pragma once
// The little of OLE the program uses: initialisation, and drop targets that windows register. No
// drag is ever started between programs, so a registered target only records its window.
#include "platform/base/hresult.h"
#include "platform/window/wnd.h"

// Data offered by a paste or a drop, in a clipboard format. Our program never makes a data object
// of its own: the clipboard's data stands behind a null one.
struct IDataObject;
typedef IDataObject* LPDATAOBJECT;
typedef WORD CLIPFORMAT;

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
