#pragma once
// The block wizard's first page, "选择板块": the block groups (the user's "自定义板块", every block file
// as "全部板块", and the groups of the system block definitions) and the blocks of the chosen group,
// or a new block's name typed after "新建板块".
#include "common/controls/zov_list_ctrl_base.h"
#include "platform/base/coll_types.h"
#include "platform/window/dialog_wnd.h"

class WEPBlockPPageBlock : public CDialog {
public:
    enum : UINT {
        kTemplateId = 10264,
        kGroupList = 10129,
        kBlockList = 1038,
        kNameEdit = 10370,
        kNewBlock = 10371,
    };
    static constexpr BYTE kGroupListKind = 16;
    static constexpr BYTE kBlockListKind = 8;

    WEPBlockPPageBlock() = default;

    BOOL OnInitDialog() override;
    // Enter and Esc inside the page do nothing.
    void OnOK() override {}
    void OnCancel() override {}

    // The groups, the given group (else the wizard's) selected, which fills its blocks.
    void FillGroupList();
    // The blocks of the group (empty: the selected one), the page's block selected (else the first).
    void FillBlockList(const CString& group = CString());
    // The block name becomes the text of the name box.
    void ReadBack();

    CZovListCtrlBase& Groups() { return m_groups; }
    CZovListCtrlBase& Blocks() { return m_blocks; }

    CString m_blockName;
    CString m_groupName;
    int m_newBlock = 0;
    // The block-file names of the group "全部板块", as last listed.
    CStringArray m_allBlockFiles;

protected:
    LRESULT OnListNotify(WPARAM wParam, LPARAM lParam);
    void OnNewBlock();
    DECLARE_MESSAGE_MAP()

private:
    // Selects and focuses the row whose text is the name (else the fallback row), as a click does.
    static void SelectRow(CZovListCtrlBase& list, const CString& name, int fallback);
    void EnableNameBox(BOOL on);

    CZovListCtrlBase m_groups;
    CZovListCtrlBase m_blocks;
};
