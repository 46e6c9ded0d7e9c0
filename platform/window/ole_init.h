#pragma once
// The little of OLE the program uses: initialisation, and drop targets that windows register. No
// drag is ever started between programs, so a registered target records its window and answers
// for it only when a caller plays a drag.
#include "platform/base/hresult.h"
#include "platform/window/wnd.h"

// Data offered by a paste or a drop, in a clipboard format. Our program never makes a data object
// of its own: the clipboard's data stands behind a null one.
struct IDataObject;
typedef IDataObject* LPDATAOBJECT;
typedef WORD CLIPFORMAT;

BOOL AfxOleInit();

// What a drop would do with the data.
typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2

class COleDataObject;

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;

    // FALSE for a window that does not exist or a target already registered.
    BOOL Register(CWnd* pWnd);
    void Revoke();

    // A drag over the registered window: what it would do, and the drop. The defaults refuse.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

    HWND m_hWnd = nullptr;
};
