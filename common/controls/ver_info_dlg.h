#pragma once
// The program's about box. Its first face lists the program's title, about line, product version and
// the quote server in use, with a link to the operator's site; its second face shows only the
// picture "about.bmp" from the settings folder and closes on a click.
#include "common/controls/zov_base_dialog.h"
#include "platform/gdi/gdi_classes.h"

class CVerInfoDlg : public CZovBaseDialog {
    DECLARE_DYNAMIC(CVerInfoDlg)
public:
    static constexpr UINT kTextTemplate = 26106;
    static constexpr UINT kPictureTemplate = 7108;
    static constexpr int kVersionList = 26107;
    static constexpr int kTitleField = 26108;
    static constexpr int kAboutField = 26109;
    static constexpr int kHiddenLink = 26110;
    static constexpr int kLink = 26111;
    static constexpr int kVersionLabel = 26112;

    CVerInfoDlg(UINT nTemplateId, CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    CBitmap m_picture;
    int m_templateId;
    CFont m_linkFont;

private:
    void fillVersionList();
    bool overControl(int id, const MSG& msg) const;
};
