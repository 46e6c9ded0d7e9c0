#pragma once
// The header of a report list that offers a menu when a column header is right-clicked: the
// column-editing menu of the block analysis table, or the linked-analysis table's menu of the
// columns the main program offers. The list's parent dialog hears which column was clicked
// ("Compile Data" 10) and gets the menu's commands.
#include "platform/controls/header.h"

class CZovMenu;

class CHeaderCtrlEx : public CHeaderCtrl {
public:
    static constexpr int kColumnEditingMenu = 0;
    static constexpr int kLinkedAnalysisMenu = 1;
    // The column-editing commands.
    static constexpr UINT kCmdAddColumn = 32784;
    static constexpr UINT kCmdEditColumn = 32785;
    static constexpr UINT kCmdDeleteColumn = 32786;
    // The "Compile Data" code that names the clicked column.
    static constexpr WPARAM kClickedColumnCode = 10;

    explicit CHeaderCtrlEx(int menuKind) : m_menuKind(menuKind) {}

    // The index of the first column whose header holds the point, or the number of columns.
    int ColumnAt(CPoint point) const;

protected:
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Tells the list's parent the column and shows the menu there.
    void OfferMenu(CZovMenu& menu, CPoint point);
    // The linked-analysis columns by range; false when the main program offers none.
    bool BuildLinkedAnalysisMenu(CZovMenu& menu) const;

    int m_menuKind;
};
