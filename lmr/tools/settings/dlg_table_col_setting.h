#pragma once
// "设置列格式": edits the column dictionary's record of one report column, or of every listed
// column at once ("选中以上全部字段"): caption, width, data type, display attribute, the alignment
// of header and cell text, colour and three switches. A column is stored, and its dictionary line
// written, when the user leaves it, presses OK or (apply-to-all) closes; there is no undo.
#include "common/controls/zov_base_dialog.h"
#include "lmr/tools/settings/line_style_combo_box.h"
#include "lmr/tools/settings/uo_drag_list_box.h"
#include "platform/controls/combo_box.h"

class hxTableColume;
class CZovTableColProperty;

class CDlgTableColSetting : public CZovBaseDialog, public DragListOwner {
public:
    static constexpr UINT kTemplateId = 10003;

    static constexpr int kGroupCombo = 10007;
    static constexpr int kColumnList = 10004;
    static constexpr int kApplyToAllCheck = 10131;
    static constexpr int kCaptionEdit = 10018;
    static constexpr int kWidthEdit = 10020;
    static constexpr int kTypeCombo = 10031;
    static constexpr int kHeaderLeftRadio = 10022;
    static constexpr int kHeaderCentreRadio = 10023;
    static constexpr int kHeaderRightRadio = 10024;
    static constexpr int kAbsoluteSortCheck = 10035;
    static constexpr int kFixedColumnCheck = 10028;
    static constexpr int kBestWidthRadio = 10029;
    static constexpr int kCellLeftRadio = 10025;
    static constexpr int kCellCentreRadio = 10026;
    static constexpr int kCellRightRadio = 10027;
    static constexpr int kColourCombo = 10032;
    static constexpr int kSameColourCheck = 10033;
    static constexpr int kAttributeCombo = 10034;
    static constexpr int kNewFieldButton = 10005;
    static constexpr int kDeleteFieldButton = 10006;

    explicit CDlgTableColSetting(CWnd* parent = nullptr);

    // What the creator hands over before the dialog runs: the dictionary group to list, the caption
    // of the column to select, and optionally a report table's own columns (then the group is not
    // offered).
    void SetGroupName(const CString& name) { m_groupName = name; }
    void SetSelectCaption(const CString& caption) { m_selectCaption = caption; }
    void SetTableColumns(const CArray<hxTableColume*, hxTableColume*>* columns) { m_tableColumns = columns; }

    // -1: the selected column, or every listed column in apply-to-all mode.
    void LoadColumn(int index);
    void StoreColumn(int index) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    int MoveItem(CListBox*, const CString&) override { return 0; }
    void MoveIndicator(CListBox*, const CString&) override {}
    afx_msg void OnColumnSelChange();
    afx_msg void OnColumnSelCancel();
    afx_msg void OnCaptionChange();
    afx_msg void OnTypeChange();
    afx_msg void OnGroupChange();
    afx_msg void OnApplyToAll();
    DECLARE_MESSAGE_MAP()

private:
    void FillColourEntries();
    void FillFromGroup(const CString& group);
    void LoadSelectedOrNothing();
    void ShowMembers();
    CZovTableColProperty* RecordAt(int index) const;
    void StoreRecord(CZovTableColProperty& record, WORD id);
    void EnableItem(int id, bool enable);
    void EnableAbsoluteSort();

    CString m_groupName;
    CString m_selectCaption;
    const CArray<hxTableColume*, hxTableColume*>* m_tableColumns = nullptr;

    CComboBox m_groups;
    CUODragListBox m_columns;
    CLineStyleComboBox m_colours;
    CComboBox m_types;
    CComboBox m_attributes;

    // The controls' values, as the data exchange reads and shows them; -1 is "nothing chosen".
    int m_applyToAll = 0;
    CString m_caption;
    int m_headerAlignment = -1;
    int m_absoluteSort = 0;
    int m_fixedColumn = 0;
    int m_bestWidth = 0;
    int m_cellAlignment = -1;
    int m_sameColour = 0;
    int m_attribute = -1;
    bool m_showing = false;
};

// The attribute word of a column, and how the dialog's type and attribute choices map onto it.
namespace column_format {
// Bits 16 to 20 and 25 to 27.
constexpr UINT kTypeBits = 0x0E1F0000;
constexpr UINT kAttributeBits = 0xF00;
constexpr UINT kSameColour = 0x1000;
constexpr UINT kFixedColumn = 0x200000;
constexpr UINT kBestWidth = 0x400000;
constexpr UINT kAbsoluteSort = 0x800000;
constexpr int kTypeCount = 8;
constexpr int kAttributeCount = 6;

// The type entry (0-7) a word shows.
int TypeIndexOf(UINT word);
// The attribute entry (0-5) a word shows.
int AttributeIndexOf(UINT word);
// The word with its type bits, or its attribute bits, replaced by those of the entry.
UINT WithType(UINT word, int index);
UINT WithAttribute(UINT word, int index);
} // namespace column_format
