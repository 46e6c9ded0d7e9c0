#pragma once
// "加入到板块": the user chooses one of his own blocks, shown with its instruments below it, to add
// the current instrument to (mode 2), or to name a block for the window that opened the dialog
// (0x10 and, with the caption "选择到板块", 0x20); the block manager's lists and OK without its
// categories, editing and report tabs. After OK the active page remembers the block and its
// instrument as the combined page's choice, and shows its own-selection tab.
#include "lmr/tools/blocks/block_choice_dialog.h"

class CDlgAddBlock : public CBlockChoiceDialog {
    DECLARE_DYNAMIC(CDlgAddBlock)
public:
    enum : UINT { kTemplateId = 1101, kBlockSettings = 1520 };
    static constexpr DWORD kChooseTargetMode = 0x10;
    static constexpr DWORD kChooseOperandMode = 0x20;

    CDlgAddBlock(DWORD mode, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The block at the selection mark when OK was last pressed; empty when none was.
    const CString& GetPickedName() const { return m_pickedName; }

protected:
    afx_msg void OnBlockSettings();
    DECLARE_MESSAGE_MAP()

private:
    // The user blocks, filled through the list's own category notice.
    void ShowUserBlocks();
    void RememberCombinedChoice();

    CString m_pickedName;
};
