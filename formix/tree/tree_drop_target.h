#pragma once
// The drop target every formula tree registers: a drag over the tree opens and marks the item under
// the cursor, and Shift asks for a move instead of a copy. No drag from outside a tree ever brings
// a formula, so a drop changes nothing.
#include "platform/window/ole_init.h"

class CTreeDropTarget : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
};
