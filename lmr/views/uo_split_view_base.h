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

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    DECLARE_MESSAGE_MAP()

    SHORT m_nUnitNumber = kNoUnit;
};
