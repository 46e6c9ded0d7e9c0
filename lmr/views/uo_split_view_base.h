#pragma once
// An analysis unit of a split page: a page that carries the unit number by which linked pages find
// one another, and shows one page inside it.
#include "lmr/views/view_cut_page.h"

class CUOSplitViewBase : public CViewCutPage {
    DECLARE_DYNCREATE(CUOSplitViewBase)
public:
    static constexpr SHORT kNoUnit = -1;

    virtual BOOL IsUnitNumber(SHORT number) { return m_nUnitNumber == number; }
    virtual SHORT GetUnitNumber() { return m_nUnitNumber; }
    virtual void SetUnitNumber(SHORT number) { m_nUnitNumber = number; }
    // The page the unit shows: its first child window that is a page, else the unit itself.
    virtual CViewCutPage* GetShownView();
    // A unit that shows nothing asks the user to choose its content.
    void DrawViewContent(CDC* dc) override;
    // One more than the largest number of the frame's units, counting those that share this
    // unit's splitter before the frame lists them; only live unit windows count.
    SHORT NextUnitNumber();

    // The content the unit shows; none while it is empty.
    CViewCutPage* GetMainChartView() override;
    // A content view of the class filling the unit; null when the class cannot make one.
    CViewCutPage* CreateSubView(CRuntimeClass* viewClass, LPCSTR caption, int, int) override;
    // Shows the content of the catalogue number; the shown content closes first unless addTab.
    // Only an empty unit with no split takes content. The new view, or null.
    CViewCutPage* InsertContent(int commandId, BOOL addTab);
    void CloseCurrentContent();
    // "分析单元：%i" in design view, else the content's own title; empty without content.
    CString GetTitle() override;
    // An empty unit offers its operations and the "插入内容" menu.
    void OnViewRButtonUp(UINT flags, int x, int y) override;
    void Serialize(CArchive& ar) override;
    // A unit with content has its content split, so the content moves into the first new unit.
    int InsertUnitLeftRight(int where) override;
    int InsertUnitTopBottom(int where) override;
    void DeleteUnit() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    DECLARE_MESSAGE_MAP()

    SHORT m_nUnitNumber = kNoUnit;
};
