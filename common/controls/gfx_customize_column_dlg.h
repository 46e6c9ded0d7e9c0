#pragma once
// "列/字段定制": the user chooses which of a list's columns are shown and in which order, or asks for
// the registered set back. Works on the list's column manager and changes it only on OK.
#include "common/controls/zov_base_dialog.h"

class CGfxColumnManager;

class CGfxCustomizeColumnDlg : public CZovBaseDialog {
public:
    static constexpr UINT kTemplate = 137;
    static constexpr int kAvailableList = 1014;
    static constexpr int kShownList = 1009;
    static constexpr int kAddButton = 10009;
    static constexpr int kRemoveButton = 10071;
    static constexpr int kUpButton = 10072;
    static constexpr int kDownButton = 10073;
    static constexpr int kRestoreButton = 3;

    CGfxCustomizeColumnDlg(CGfxColumnManager* manager, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool RestoreDefaults() const { return m_restoreDefaults; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The selected entries of one list box, from the highest position down, move to the other.
    void MoveSelected(int from, int to);
    void MoveEntry(int step);
    void UpdateButtons();
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

    CGfxColumnManager* m_manager;
    bool m_restoreDefaults = false;
};
