#pragma once
// "画线列表": the drawing lines of one chart figure, each by its kind with a box in its colour; the
// selected line's property sheet, deleting it, or deleting every line of the figure. The list keeps
// no copy of the lines: a position in the list is the same position in the figure's lines.
#include "lmr/tools/settings/uo_list_box.h"

#include "common/controls/zov_base_dialog.h"

class CDrawTechKLine;
class CUOBaseView;
class CUOView;

class CDlgDrawObjList : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 241,
        kLineList = 1201,
        kPropertiesButton = 1200,
        kDeleteButton = 106,
        kDeleteAllButton = 3,
    };

    // The view shows the figure; the parent window is the view's.
    CDlgDrawObjList(CDrawTechKLine* figure, CUOView* view, CWnd* parent);

    BOOL OnInitDialog() override;
    CUOListBox& List() { return m_lineList; }

protected:
    void FillList();
    void OnProperties();
    void OnDelete();
    void OnDeleteAll();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);

    CUOListBox m_lineList;
    CDrawTechKLine* m_figure;
    CUOView* m_view;

    DECLARE_MESSAGE_MAP()
};

// The dialog over the view for the figure, run modally.
void ShowLineList(CUOBaseView* view, CDrawTechKLine* figure);
