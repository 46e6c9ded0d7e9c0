#pragma once
// A read-mostly message pane on the rich edit: every line is appended at the end with the time of
// day before it and its own colour, and scrolled into view; past 125,000 characters the oldest
// 50,000 go. A frozen pane queues new lines until it is thawed. A click on a web address opens it.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/file.h"
#include "platform/controls/rich_edit.h"

class CChatRichEd : public CRichEditCtrl {
    DECLARE_DYNAMIC(CChatRichEd)
public:
    static constexpr long kMaxLength = 125000;
    static constexpr long kDroppedLength = 50000;

    CChatRichEd();

    // FALSE when the rich edit library cannot be had.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void AppendLine(LPCTSTR lpszText, COLORREF colour);
    void AppendNow(LPCTSTR lpszText, COLORREF colour);
    void Freeze();
    // Lines that waited are shown in black.
    void Thaw();
    void ClearAll();
    // The contents as rich text into the open file; FALSE when the file could not take them.
    BOOL SaveAsRtf(CFile& file);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CStringList m_pending;
    int m_bFrozen = 0;
    BYTE m_bTimePrefix = 1;
    CHARFORMAT m_cf{};
};
