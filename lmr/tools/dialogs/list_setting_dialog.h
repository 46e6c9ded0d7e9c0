#pragma once
// A settings dialog over one list of a chosen section: a drop-down picks the list, the rows are
// moved up and down, added, deleted one or all, and every change is written at once, so "关闭"
// only closes. Each dialog says what a row is, how one is added and where the list is kept.
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"
#include "platform/window/dialog_template.h"

class CListSettingDialog : public CZovBaseDialog {
public:
    enum : UINT {
        kChooser = 10042,
        kList = 1459,
        kUp = 10070,
        kDown = 10064,
        kAdd = 5,
        kModify = 6,
        kDelete = 3,
        kDeleteAll = 4,
    };

    // The dialog's layout: the chooser with its name before it and its drop-down so tall, the list,
    // and beside it the buttons, "修改" among them when rows can be changed.
    static platform::DialogTemplate Layout(UINT templateId, const char* caption, const char* chooserName,
                                           short chooserDrop, bool canModify);

protected:
    CListSettingDialog(UINT templateId, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The rows of the list the drop-down picks.
    virtual void ShowChosen() = 0;
    // Writes the shown rows over the chosen list.
    virtual void Save() = 0;
    // The rows `row` and `other` (both shown) change places.
    virtual void SwapRows(int row, int other) = 0;
    // Asks for a new row (`add`) or changes the marked one; true when a row changed.
    virtual bool EditRow(bool add) = 0;
    // What a dialog keeps beside a row, dropped before the row goes (-1: every row).
    virtual void ForgetRow(int row);

    int MarkedRow() const;

    CComboBox m_chooser;
    CListCtrl m_list;

private:
    void Move(int by);
    void Delete(int row);
};
