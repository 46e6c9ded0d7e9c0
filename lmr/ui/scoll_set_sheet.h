#pragma once
// The news bar's settings sheet: one page, "外观设置", where the bar's colours, font, scrolling
// speed and click mode are picked. Every change goes into the shared settings at once, so OK and
// Cancel differ only in what the bar does afterwards.
#include "common/controls/uo_property_sheet_base.h"
#include "common/controls/zov_property_page.h"
#include "platform/controls/static_control.h"
#include "platform/controls/trackbar.h"
#include "platform/gdi/gdi_classes.h"

#include <array>

class CSetProperty : public CZovPropertyPage {
    DECLARE_DYNCREATE(CSetProperty)
public:
    enum : UINT {
        kTemplateId = 133,
        kWindowBackSwatch = 1014,
        kScrollBackSwatch = 1004,
        kScrollTextSwatch = 1010,
        kFontButton = 1008,
        kSpeedSlider = 1009,
        kSingleClick = 1011,
        kDoubleClick = 1012,
    };
    static constexpr int kSlowest = 0;
    static constexpr int kFastest = 100;

    CSetProperty();

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    // The slider position an interval shows, and the interval a position stands for (0 stops).
    static int PositionOfInterval(int interval);
    static int IntervalOfPosition(int position);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnFontButton();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnSingleClick();
    afx_msg void OnDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFontName(const LOGFONT& face);
    COLORREF* ColourOfSwatch(UINT id);

    CStatic m_windowBack;
    CStatic m_scrollBack;
    CStatic m_scrollText;
    CSliderCtrl m_speed;
    std::array<CBrush, 3> m_brushes;
};

class CScollSetSheet : public CUOPropertySheetBase {
public:
    CScollSetSheet(LPCTSTR caption, CWnd* parent);
    CSetProperty& Page() { return m_page; }

private:
    CSetProperty m_page;
};
