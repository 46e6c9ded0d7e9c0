#pragma once
// "显示字段" / "选项": the one dialog with which the user chooses the columns of a report field
// group (template 10002), the ranking menu items (30842) and the star map's axis columns (10138).
// The template id is the dialog's mode; every mode-dependent step tests it. Both lists hold a
// column caption as text and the column id as item value.
#include "common/controls/zov_base_dialog.h"
#include "lmr/tools/settings/uo_drag_list_box.h"
#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/gdi/gdi_classes.h"

#include <vector>

class CUOSplitViewBase;

class CDlgTableSetting : public CZovBaseDialog, public DragListOwner {
public:
    static constexpr UINT kFieldGroupMode = 10002;
    static constexpr UINT kRankingMode = 30842;
    static constexpr UINT kStarMapMode = 10138;
    // The linked pages of a split page's unit, which is the dialog's parent.
    static constexpr UINT kPageLinkMode = 30850;

    static constexpr int kFieldGroupCombo = 10013;
    static constexpr int kDictionaryCombo = 10007;
    static constexpr int kDictionaryLabel = 10003;
    static constexpr int kAvailableList = 10004;
    static constexpr int kShownList = 10008;
    static constexpr int kAddButton = 10009;
    static constexpr int kRemoveButton = 1218;
    static constexpr int kUpButton = 10010;
    static constexpr int kDownButton = 10011;
    static constexpr int kAddAllButton = 10139;
    static constexpr int kRemoveAllButton = 1219;
    static constexpr int kPropertiesButton = 10005;
    static constexpr int kNewGroupButton = 10012;
    static constexpr int kDeleteGroupButton = 10006;
    static constexpr int kSaveAsButton = 10015;
    static constexpr int kDeleteButton = 10016;
    static constexpr int kSaveButton = 10017;
    static constexpr int kWidthEdit = 1018;
    static constexpr int kLeftRadio = 10463;
    static constexpr int kCentreRadio = 10464;
    static constexpr int kRightRadio = 10309;
    static constexpr int kDescendingEdit = 10185;
    static constexpr int kAscendingEdit = 10186;
    static constexpr int kXAxisRadio = 10291;
    static constexpr int kYAxisRadio = 10292;

    static constexpr int kStarSlots = 20;

    // Where FillList takes its items from.
    enum ListSource {
        kFromFieldGroup = 1,
        kFromDictionaryGroup = 2,
        kFromRankingItems = 4,
        kFromFramePages = 5
    };

    // One stored column-property line of a field group: the fields the dialog edits and the ones it
    // writes back as read.
    struct SETDATA {
        int columnId = 0;
        CString groupName;
        CString caption;
        CString alignment; // "20" left, "21" centre, "22" right
        CString width;
        CString field1;
        CString field3;
        CString field5;
    };

    CDlgTableSetting(CWnd* parent, UINT templateId);

    // The field group of the report the dialog was opened on, chosen when the dialog opens.
    void SetTableFieldGroup(const CString& name) { m_tableFieldGroup = name; }
    // After OK in field-group mode: the group that was written.
    const CString& GetSavedFieldGroup() const { return m_savedFieldGroup; }

    static bool IsSystemFieldGroup(const CString& name);

    // The columns of a dictionary group that have records, as caption and column id, in the
    // group's order; with other, those it shows are left out; starMap leaves out what a star map
    // cannot plot. The count listed.
    static int FillFromDictionaryGroup(CListBox& list, const CString& name, const CListBox* other,
                                       bool starMap);
    int FillList(int source, CListBox& list, const CString& name, CListBox* other, const CString& select);
    int FillDictionaryGroupCombo();
    int MoveItem(CListBox* source, const CString& text) override;
    void MoveSelectedItems(CListBox& list, bool up);
    void UpdateShownButtons();
    void OnFieldGroupChanged();
    void SaveFieldGroup();

    void LoadGroupProperties();
    void ShowColumnProperties();
    void CommitColumnProperties();
    void SaveGroupProperties();
    void ApplyGroupProperties();

    // Ranking items: with store, the two name edits go into the cached record of the item at the
    // position and are emptied; else the record's names are shown in them.
    void SwapSortNames(int position, bool store);
    void SaveRankingItems();

    void SwitchStarAxis();
    void SaveStarAxes();

    // The named views of the active page frame other than the unit, numbered "%i、%s", each with the
    // view as value; with linked, those in the unit's stored link list go there too.
    int FillFramePages(CListBox& available, CListBox* linked);
    // The linked views' unit numbers, each followed by ",", under the unit's number for the frame's
    // page; false, with nothing written, without a unit.
    bool SaveLinkedPages();
    // Caption and lists of the link mode; the lists stay empty without a unit.
    void OpenPageLinks();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void StoreColumn(int) override {}
    void MoveIndicator(CListBox*, const CString&) override {}
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnShownSelChange();
    afx_msg void OnDictionaryGroupChange();
    // "字段属性": the column format of the selected available column, in the chosen dictionary group.
    afx_msg void OnColumnProperties();
    DECLARE_MESSAGE_MAP()

private:
    bool IsSingleSelection() const { return m_mode != kFieldGroupMode; }
    bool IsStarMap() const { return m_mode == kStarMapMode; }
    void EnableItem(int id, bool enable);
    CString SelectedFieldGroup() const;
    // The shown item whose properties the width and alignment controls show.
    int CurrentShownItem() const;
    void FillAvailableForGroup(const CString& group);
    int RemoveShown();
    int AddAvailable();
    bool RefuseOverStarLimit();
    int FillRankingItems(CListBox& list);
    void ExchangeSortNames();

    UINT m_mode;
    CUOSplitViewBase* m_linkUnit = nullptr;
    CComboBox m_fieldGroups;
    CComboBox m_dictionaryGroups;
    CUODragListBox m_shown;
    CUODragListBox m_available;
    CFont m_listFont;
    int m_previousShown = -1;
    int m_starAxis = -1;
    DWORD m_xColumns[kStarSlots] = {};
    DWORD m_yColumns[kStarSlots] = {};
    CString m_rememberedCaption;
    std::vector<SETDATA> m_properties;
    CString m_tableFieldGroup;
    CString m_savedFieldGroup;
};
