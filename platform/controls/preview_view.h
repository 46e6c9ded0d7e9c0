#pragma once
// The print preview view: shows the printed pages of another view on screen, one or two side by
// side fitted to the window, or one page larger (two zoom steps, scrolled). The pages are drawn by
// the printing view itself into a printer page, exactly as the print loop draws them, and the page
// is then shrunk onto the screen. Its bar (AFX_IDW_PREVIEW_BAR) carries the preview's commands,
// AFX_ID_PREVIEW_CLOSE to AFX_ID_PREVIEW_ZOOMOUT, which the frame routes here.
#include "platform/gdi/cdc.h"
#include "platform/window/dialog_bar.h"
#include "platform/window/print_info.h"
#include "platform/window/print_preview_state.h"
#include "platform/window/scroll_view.h"

class CCmdUI;

class CPreviewView : public CScrollView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    enum ZoomState { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    CPreviewView();
    ~CPreviewView() override;

    // Prepares pPrintView's printing for preview (its OnPreparePrinting with m_bPreview set, then
    // OnBeginPrinting on the printer DC); FALSE when it refuses.
    BOOL SetPrintView(CView* pPrintView);
    // Another zoom step; shows nPage (0: the current one) first.
    void SetZoomState(UINT nNewState, UINT nPage = 0);
    // Makes nPage the first page shown, kept within the pages the view prints.
    void SetCurrentPage(UINT nPage);
    UINT GetZoomState() const { return m_nZoomState; }
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPagesShown() const { return m_nPages; }
    // Where page i (from 0) of those shown lies in the view (logical coordinates).
    CRect PageRect(UINT nIndex) const;
    // Tells the frame which pages are shown (the page description of the print information).
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);

    void OnDraw(CDC* pDC) override;
    // Closes the preview: the bar goes, and the print view ends the preview (OnEndPrintPreview).
    afx_msg void OnPreviewClose();

    // The bar the preview's commands come from (deletes itself with its window).
    CDialogBar* m_pToolBar = nullptr;
    // Owned by the preview once it is shown.
    CPrintPreviewState* m_pPreviewState = nullptr;
    CView* m_pPrintView = nullptr;
    CPrintInfo* m_pPreviewInfo = nullptr;
    // The printer the pages are drawn for; each page is drawn into its surface, then shown.
    CDC m_dcPrint;

protected:
    UINT m_nZoomState = ZOOM_OUT;
    // Pages shown side by side when zoomed out (1 or 2), and the most that may be.
    UINT m_nPages = 1;
    UINT m_nMaxPages = 2;
    UINT m_nCurrentPage = 1;
    CSize m_sizePrinter;

    // The screen pixels per printer pixel at the present zoom and window size.
    double PageScale() const;
    void UpdatePreviewScrollSizes();
    // Draws page nPage into the printer surface; FALSE when the print view says there is no such page.
    BOOL RenderPage(UINT nPage);
    // The last page the print view prints (its maximum, or fewer when a page ended the run).
    UINT LastPage() const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNumPageChange();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnPreviewPrint();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
