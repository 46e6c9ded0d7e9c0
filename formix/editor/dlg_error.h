#pragma once
// The compile result pane of the formula edit dialog: one row per compile error, in the order the
// parser meets them, or one row when the test passed. It is the engine's error window, so each error
// arrives as message 1125 while the source is parsed; the first one selects the faulty text in the
// source view.
#include "common/controls/zov_base_dialog.h"

#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

struct nodErrorInfo;

class CDlgError : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgError)
public:
    static constexpr UINT kTemplate = 141;
    static constexpr int kResultList = 1104;
    static constexpr UINT kResultImagesBitmap = 134;
    // Images of the rows.
    static constexpr int kErrorImage = 0;
    static constexpr int kPassedImage = 1;

    // A child of the edit dialog, and from now on the engine's error window.
    CDlgError(CWnd* pEditDialog, CWnd* pSourceView);
    ~CDlgError() override;

    void ClearResults();
    CString GetLastResultText() const { return m_lastResultText; }
    CListCtrl& List() { return m_list; }
    // The row an error record shows.
    static CString ErrorRowText(const nodErrorInfo& error);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnCompileResult(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SelectInSource(const nodErrorInfo& error);

    CListCtrl m_list;
    CImageList m_images;
    CWnd* m_sourceView;
    CString m_lastResultText;
};
