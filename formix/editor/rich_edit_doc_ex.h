#pragma once
// The document the formula source view needs because a rich-edit view requires one; it holds no
// data of its own, only the way back to the view.
#include "platform/controls/rich_edit_view.h"

class CRichEditDocEx : public CRichEditDoc {
    DECLARE_DYNAMIC(CRichEditDocEx)
public:
    explicit CRichEditDocEx(CRichEditView* view) : m_pView(view) {}
    CRichEditView* GetView() const override { return m_pView; }

private:
    CRichEditView* m_pView;
};
