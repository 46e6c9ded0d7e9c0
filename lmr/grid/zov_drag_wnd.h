#pragma once
// The floating window that shows the dragged cell while a grid moves a row or a column: a disabled,
// topmost tool window without a title over the cell, painted by the grid itself. A column drag keeps
// the cursor inside the grid's header band until the window goes.
#include "platform/window/wnd.h"

#include <memory>

class CZOVDragWnd : public CWnd {
public:
    static constexpr const char* kClassName = "ZOVDragWnd";

    // window: where the ghost shows (screen); clip: the band whose top and bottom a column drag keeps
    // the cursor between, across the owner's width.
    BOOL Create(const RECT& window, const RECT& clip, CWnd* owner, int row, int column, int rowDrag,
                int spare);
    // The ghost a grid's drag shows over the dragged cell (screen rectangle); the grid owns it.
    static std::unique_ptr<CWnd> MakeGhost(CWnd* grid, const RECT& cell);

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_owner = nullptr;
    int m_row = -1;
    int m_column = -1;
    int m_rowDrag = 0;
    int m_spare = 0;
};
