#pragma once
// The rich-edit view: a view that is a rich-edit control, and the document it requires. The view's
// print margins are kept in twips (1440 to the inch).
#include "platform/controls/rich_edit.h"
#include "platform/window/ctrl_view.h"
#include "platform/window/document.h"
#include "platform/window/ole_init.h"

// How data reaches a rich-edit view: pasted, or dropped.
#define RECO_PASTE 0x00000000L
#define RECO_DROP 0x00000001L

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

    // Asked before data is pasted into the view (WM_PASTE, Ctrl+V, Shift+Insert):
    // a success lets the control take it, in *lpcfFormat; a failure refuses it and the text stays as
    // it is. By default every format is accepted.
    virtual HRESULT QueryAcceptData(LPDATAOBJECT lpdataobj, CLIPFORMAT* lpcfFormat, DWORD dwReco,
                                    BOOL bReally, HGLOBAL hMetaFile);

    // Left, top, right and bottom print margins in twips.
    CRect m_rectMargin{1800, 1440, 1800, 1440};
    int m_nWordWrap = 1;

protected:
    afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // A face over the view's own window for the control's calls; not attached, so it never takes
    // the window from the view.
    mutable CRichEditCtrl m_richEditFace;
};
