#pragma once
// The rich-edit view: a view that is a rich-edit control, and the document it requires. The view's
// print margins are kept in twips (1440 to the inch).
#include "platform/controls/rich_edit.h"
#include "platform/window/ctrl_view.h"
#include "platform/window/document.h"

class CRichEditView;

class CRichEditDoc : public CDocument {
    DECLARE_DYNAMIC(CRichEditDoc)
public:
    // The rich-edit view showing the document, or null.
    virtual CRichEditView* GetView() const;
    BOOL m_bRTF = FALSE;
};

class CRichEditView : public CCtrlView {
    DECLARE_DYNCREATE(CRichEditView)
public:
    CRichEditView();

    // The view's window as the control it is.
    CRichEditCtrl& GetRichEditCtrl() const;
    CRichEditDoc* GetDocument() const;

    // Left, top, right and bottom print margins in twips.
    CRect m_rectMargin{1800, 1440, 1800, 1440};
    int m_nWordWrap = 1;

private:
    // A face over the view's own window for the control's calls; not attached, so it never takes
    // the window from the view.
    mutable CRichEditCtrl m_richEditFace;
};
