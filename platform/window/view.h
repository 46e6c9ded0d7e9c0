#pragma once
// The view: a child window of a frame that shows (part of) a document, draws it in OnDraw, and
// takes part in command routing before its document.
#include "platform/window/create_context.h"
#include "platform/window/wnd.h"

class CDocument;
class CPreviewView;
class CPrintInfo;
class CPrintPreviewState;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // Once, after the frame and document are complete: by default the same as an update from no one.
    virtual void OnInitialUpdate();
    // The document changed; the default repaints the view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // The frame made this view active (or another one): the active view takes the focus.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    // Printing: OnPreparePrinting sets the page range and calls DoPreparePrinting, which asks for the
    // printer (a PDF file) unless printing directly; then each page gets OnPrepareDC and OnPrint
    // (by default OnDraw) between OnBeginPrinting and OnEndPrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print loop of ID_FILE_PRINT and ID_FILE_PRINT_DIRECT (a view maps them to this).
    afx_msg void OnFilePrint();
    // Prints with the choices already made in pInfo; FALSE when the job could not start.
    BOOL PrintPages(CPrintInfo* pInfo);
    // One page of a run, pInfo->m_nCurPage, drawn into pDC as the print loop draws it (OnPrepareDC,
    // the draw rectangle, OnPrint); FALSE when the view ended the run in OnPrepareDC. A printer DC
    // gets the page started and finished around the drawing.
    BOOL PrintOnePage(CDC* pDC, CPrintInfo* pInfo, BOOL bPrinterPage);

    // Print preview in the frame this view lives in: the frame hides its own bars and pane, a preview
    // view of pPreviewViewClass takes the pane's place with the bar of template nIDResource, and
    // pPrintView draws the pages. pState belongs to the preview from then on; FALSE when the preview
    // could not be made (the frame is as before and pState still the caller's).
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);
    // The preview command ID_FILE_PRINT_PREVIEW (a view maps it to this).
    afx_msg void OnFilePrintPreview();
    // The preview closes: printing ends, the preview view goes and the frame gets its place back.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Views are made with new by their frame and go with their window.
    void PostNcDestroy() override;

protected:
    CDocument* m_pDocument = nullptr;
    friend class CDocument;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
