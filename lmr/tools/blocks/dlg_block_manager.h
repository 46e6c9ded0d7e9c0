#pragma once
// "板块设置": the dialog in which the user sees and edits the blocks. It lists block categories (in
// the picking layout), the blocks of the chosen category and the instruments of the chosen block; it
// creates, empties, renames and deletes user blocks, removes instruments with the Delete key and adds
// those typed into the page frame's code-entry box, keeps per block the field group its report tab
// shows, and writes the report tabs of the listed blocks when it closes. The caller's mode word
// decides caption, layout and what OK does (see CBlockChoiceDialog); every change is written at once.
#include "lmr/tools/blocks/block_choice_dialog.h"
#include "lmr/tools/blocks/block_name_rules.h"

#include "platform/base/coll_types.h"
#include "platform/controls/combo_box.h"

struct NMHDR;
struct PageOpenParam;

class CDlgBlockManager : public CBlockChoiceDialog {
    DECLARE_DYNAMIC(CDlgBlockManager)
public:
    enum : UINT {
        kTemplateId = 1098,
        kCategoryList = 10129,
        kFieldGroupBox = 10178,
        kNewCategory = 1520,
        kDeleteCategory = 1519,
        kNewBlock = 1517,
        kRenameBlock = 259,
        kEmptyBlocks = 1291,
        kDeleteBlocks = 1031,
        kMoveTo = 10161,
        kAddContracts = 1011,
        kRemoveContracts = 1010,
        kBlockWizard = 1012,
        kReportFields = 10179,
        kSaveOldFormat = 10345,
        kKeyboardHint = 10316,
    };
    // The mode of the block settings command.
    static constexpr DWORD kSettingsMode = 8;
    // Mode bits beyond the picking and double-click bits.
    static constexpr DWORD kSortedBit = 0x04;
    static constexpr DWORD kCategoryBits = 0x7F;
    // The application profile's section of the field group each block's report tab shows.
    static constexpr const char* kFieldGroupSection = "报表TAB对应的抬头";
    static constexpr const char* kDefaultFieldGroup = "缺省";

    CDlgBlockManager(DWORD mode, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CZovListCtrlBase& CategoryList() { return m_categories; }
    CComboBox& FieldGroupBox() { return m_fieldGroups; }
    // Whether the name is a section of "block.def" (letter case aside); false for an empty name.
    bool IsSystemCategory(const CString& name) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT HandleListNotice(WPARAM wParam, LPARAM lParam) override;
    void UpdateButtons() override;
    CString CategoryAtMark() override;
    bool ListsUserBlock(const CString& key) const override;
    void FillContractList(const CString& block) override;

    afx_msg void OnNewBlock();
    afx_msg void OnRenameBlock();
    afx_msg void OnEmptyBlocks();
    afx_msg void OnDeleteBlocks();
    afx_msg void OnBlockWizard();
    afx_msg void OnReportFields();
    afx_msg void OnFieldGroupChanged();
    afx_msg void OnBeginBlockEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnEndBlockEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnRefuseEdit(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnDragData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Opening.
    void FillFieldGroupCombo();
    void ShowModeCaption();
    void EnsureSelfBlockFile();
    void UseCompactLayout();
    void PlaceLists();
    // Categories.
    void LoadSystemCategories();
    void FillCategoryList();
    LRESULT DragOverCategories(const POINT* screen);
    LRESULT DropOnCategories(const POINT* screen);
    void DeleteCategory();
    int CategoryRowAt(const POINT* screen);
    // Blocks.
    bool RenameBlock(int row, const CString& newName);
    void StoreFieldGroup(const CString& block, const CString& group);
    void NotifyBlocksChanged();
    // The names of the selected blocks, or none when one of them may not be changed (after telling the
    // user why).
    std::vector<CString> ChangeableSelectedBlocks(BlockChange change);
    // Instruments.
    void RemoveSelectedContracts();
    LRESULT AddTypedInstrument(const PageOpenParam* typed);
    void AddContractRow(StockUserInfo* stock);
    void WriteBlockTabs();
    bool IsBlockOrCategoryList(HWND window) const;

    CZovListCtrlBase m_categories;
    CComboBox m_fieldGroups;
    // The name of the block whose label is being edited.
    CString m_oldName;
    CStringArray m_systemCategories;
};
