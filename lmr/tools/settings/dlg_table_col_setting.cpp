/*
 * Edits the format records of table columns, taken either from a report's own columns
 * (m_tableColumns) or from a dictionary group chosen in a combo box. Each list row carries a
 * column id, and RecordAt turns it into the record. LoadColumn spreads a record over the controls
 * and StoreColumn gathers them again, StoreRecord packing type, attribute and check boxes into the
 * bits of columnMask and writing the result to the configuration. With apply-to-all on, the
 * controls start blank, one store covers all rows, and most values of -1 or empty text mean "leave
 * as it is".
 */
#include "lmr/tools/settings/dlg_table_col_setting.h"

#include "lmr/grid/col_property_file.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/hx_table_colume.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/dlg_table_setting.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/output_line.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace column_format {

namespace {

// Entries 5 and 6 add 0x8000000 to a bit of their own and entry 7 consists of it alone, so finding
// that bit does not settle the type.
constexpr UINT kTypeEntryBits[kTypeCount] = {
    0x10000, 0x20000, 0x40000, 0x80000, 0x100000, 0x2000000 | 0x8000000, 0x4000000 | 0x8000000, 0x8000000};
// The single bits that tell the types 0 to 6 apart, in the order they are looked for.
constexpr UINT kTypeTestBits[kTypeCount - 1] = {0x10000,  0x20000,   0x40000,  0x80000,
                                                0x100000, 0x2000000, 0x4000000};
// The last two entries are combinations: 0x600 is 0x200 with 0x400, and 0xC00 is 0x400 with 0x800.
constexpr UINT kAttributeEntryBits[kAttributeCount] = {0x100, 0x200, 0x400, 0x800, 0x600, 0xC00};

} // namespace

// The first matching bit wins, and type 7 is what remains: 0xA000000 stops at 0x2000000 and gives
// 5, while 0x8000000 matches none of the test bits and gives 7. A word without any type bit gives
// 7 as well.
int TypeIndexOf(UINT word) {
    for (int i = 0; i < kTypeCount - 1; ++i)
        if (word & kTypeTestBits[i])
            return i;
    return kTypeCount - 1;
}

// Bit 0x100 overrides the others. Single marks are told apart next, then the pairs: 0x600 gives 4,
// while 0xC00 also meets the 0x600 mask through 0x400 but is kept out by 0x800 and gives 5.
// Whatever is left over, including no bits at all, is 5 too.
int AttributeIndexOf(UINT word) {
    if (word & 0x100)
        return 0;
    const UINT marks = word & 0xE00;
    if (marks == 0x200)
        return 1;
    if (marks == 0x400)
        return 2;
    if (marks == 0x800)
        return 3;
    if ((word & 0x600) && !(word & 0x800))
        return 4;
    return 5;
}

UINT WithType(UINT word, int index) {
    // The old type bits go first, because a leftover one could match earlier in TypeIndexOf. The
    // index is not checked here; StoreRecord tests it before calling.
    return (word & ~kTypeBits) | kTypeEntryBits[index];
}

UINT WithAttribute(UINT word, int index) {
    // Cleared first for the same reason: adding 0x400 to a remaining 0x200 would read back as the
    // combined entry 4.
    return (word & ~kAttributeBits) | kAttributeEntryBits[index];
}

} // namespace column_format

// Named: the folder is compiled in unity batches, where file-local names meet.
namespace column_format_layout {

using Dlg = CDlgTableColSetting;
namespace cf = column_format;

// The order is the type index itself, as the entries are added in turn to a combo box that does
// not sort. Adding a type means extending this table and both bit tables together.
constexpr const char* kTypeTexts[cf::kTypeCount] = {"１、字符型",   "２、数字或整型", "３、浮点型",
                                                    "４、日期型",   "５、备注型",     "６、横向绘图",
                                                    "７、纵向绘图", "８、图文结合"};
constexpr const char* kAttributeTexts[cf::kAttributeCount] = {"１、自动",
                                                              "２、上下箭头",
                                                              "３、下划线（小数表达法）",
                                                              "４、＋－符号",
                                                              "５、上下箭头和下划线（小数）组合",
                                                              "６、＋－符号和下划线（小数）组合"};
// The colour entry that names no colour: the column takes the report's own.
constexpr UINT_PTR kAutomaticColour = static_cast<UINT_PTR>(-1);
// The types whose values have no sign to drop.
constexpr int kTextType = 0;
constexpr int kDateType = 3;
// A dictionary record keeps the width in one signed byte.
constexpr int kWidestColumn = 127;

constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kDropDown = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;

// WS_GROUP is what DDX_Radio goes by: the first button of each alignment trio carries it, and so
// does the control after the trio, which ends the count. The fixed-column box and the best-width
// button lack WS_VISIBLE, so they exist for the code but are not shown.
const platform::DialogResource kColumnFormatTemplate(TerminalDialogTable(
    Dlg::kTemplateId, "设置列格式", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 330, 214,
    {
        {IDC_STATIC, "Static", "可用字段选自(&T):", kLabel, 6, 8, 70, 10},
        {Dlg::kGroupCombo, "ComboBox", "", kDropDown | CBS_SORT, 6, 20, 110, 120},
        {IDC_STATIC, "Static", "可用字段(&V):", kLabel, 6, 38, 110, 10},
        {Dlg::kColumnList, "ListBox", "",
         LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
             WS_VISIBLE,
         6, 50, 110, 124},
        {Dlg::kApplyToAllCheck, "Button", "选中以上全部字段(&E)", kCheck, 6, 178, 110, 10},
        {IDC_STATIC, "Static", "文本:", kLabel, 124, 10, 30, 10},
        {Dlg::kCaptionEdit, "Edit", "", kEdit, 156, 8, 100, 13},
        {IDC_STATIC, "Static", "宽度:", kLabel, 124, 28, 30, 10},
        {Dlg::kWidthEdit, "Edit", "", kEdit | ES_NUMBER, 156, 26, 30, 13},
        {IDC_STATIC, "Static", "个字符。", kLabel, 190, 28, 40, 10},
        {IDC_STATIC, "Static", "类型:", kLabel, 124, 46, 30, 10},
        {Dlg::kTypeCombo, "ComboBox", "", kDropDown, 156, 44, 100, 120},
        {IDC_STATIC, "Button", "字段", BS_GROUPBOX | WS_VISIBLE, 124, 62, 196, 24},
        {Dlg::kHeaderLeftRadio, "Button", "左对齐", kRadio | WS_GROUP, 130, 72, 50, 10},
        {Dlg::kHeaderCentreRadio, "Button", "居中", kRadio, 190, 72, 50, 10},
        {Dlg::kHeaderRightRadio, "Button", "右对齐", kRadio, 250, 72, 50, 10},
        {Dlg::kAbsoluteSortCheck, "Button", "列排序时将数值取绝对值。", kCheck | WS_GROUP, 124, 90, 160, 10},
        {Dlg::kFixedColumnCheck, "Button", "设定为固定字段（列）。", BS_AUTOCHECKBOX | WS_TABSTOP, 124, 102,
         160, 10},
        {Dlg::kBestWidthRadio, "Button", "最佳宽度:", BS_AUTORADIOBUTTON | WS_GROUP, 124, 114, 60, 10},
        {IDC_STATIC, "Button", "文本", BS_GROUPBOX | WS_VISIBLE | WS_GROUP, 124, 114, 196, 24},
        {Dlg::kCellLeftRadio, "Button", "左对齐", kRadio | WS_GROUP, 130, 124, 50, 10},
        {Dlg::kCellCentreRadio, "Button", "居中", kRadio, 190, 124, 50, 10},
        {Dlg::kCellRightRadio, "Button", "右对齐", kRadio, 250, 124, 50, 10},
        {IDC_STATIC, "Static", "颜色:", kLabel | WS_GROUP, 124, 144, 30, 10},
        {Dlg::kColourCombo, "ComboBox", "", kDropDown | CBS_OWNERDRAWFIXED, 156, 142, 100, 120},
        {Dlg::kSameColourCheck, "Button", "列文本和行文本使用同样的颜色。", kCheck, 124, 160, 180, 10},
        {IDC_STATIC, "Static", "属性:", kLabel, 124, 176, 30, 10},
        {Dlg::kAttributeCombo, "ComboBox", "", kDropDown, 156, 174, 164, 120},
        {Dlg::kNewFieldButton, "Button", "新建字段(&N)", kButton | WS_DISABLED, 6, 194, 54, 14},
        {Dlg::kDeleteFieldButton, "Button", "删除字段(&L)", kButton | WS_DISABLED, 62, 194, 54, 14},
        {IDOK, "Button", "确认", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 214, 194, 50, 14},
        {IDCANCEL, "Button", "取消", kButton, 270, 194, 50, 14},
    }));

LineStyleItem ColourEntry(COLORREF colour, const CString& name, UINT_PTR id) {
    LineStyleItem item{static_cast<int>(colour), {}, id};
    // Copies one byte less than the text holds into zeroed storage, so a longer name is cut and
    // still ends in a zero.
    std::strncpy(item.text, name, LineStyleItem::kTextSize - 1);
    return item;
}

// The alignment entry a text format shows: right when bit 1 is set, else centre or left by bit 0.
int AlignmentIndexOf(int format) {
    // Right is tested first, so low bits of 3 also count as 2.
    return (format & 2) ? 2 : (format & 1);
}

// Stores an alignment entry into a text format's low two bits; "nothing chosen" clears them, or
// keeps them when every column is stored at once.
int WithAlignment(int format, int index, bool keepUnchosen) {
    if (index == 1 || index == 2)
        return (format & ~3) | index;
    return keepUnchosen ? format : (format & ~3);
}

UINT WithBit(UINT word, UINT bit, int on) {
    // Three states: a positive value sets the bit, 0 clears it, and a negative one leaves the word
    // alone.
    return on > 0 ? word | bit : on == 0 ? word & ~bit : word;
}

} // namespace column_format_layout

BEGIN_MESSAGE_MAP(CDlgTableColSetting, CZovBaseDialog)
ON_CONTROL(LBN_SELCHANGE, CDlgTableColSetting::kColumnList, &CDlgTableColSetting::OnColumnSelChange)
ON_CONTROL(LBN_SELCANCEL, CDlgTableColSetting::kColumnList, &CDlgTableColSetting::OnColumnSelCancel)
ON_CONTROL(EN_CHANGE, CDlgTableColSetting::kCaptionEdit, &CDlgTableColSetting::OnCaptionChange)
ON_CONTROL(CBN_SELCHANGE, CDlgTableColSetting::kTypeCombo, &CDlgTableColSetting::OnTypeChange)
ON_CONTROL(CBN_SELCHANGE, CDlgTableColSetting::kGroupCombo, &CDlgTableColSetting::OnGroupChange)
ON_COMMAND(CDlgTableColSetting::kApplyToAllCheck, &CDlgTableColSetting::OnApplyToAll)
END_MESSAGE_MAP()

CDlgTableColSetting::CDlgTableColSetting(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

// The width, type and colour are missing here on purpose of the code around it: LoadColumn and
// StoreRecord handle them directly, the width as text so that an empty field can be told from 0. A
// radio member holds the position within its group, or -1 for none.
void CDlgTableColSetting::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kApplyToAllCheck, m_applyToAll);
    DDX_Text(pDX, kCaptionEdit, m_caption);
    DDX_Radio(pDX, kHeaderLeftRadio, m_headerAlignment);
    DDX_Check(pDX, kAbsoluteSortCheck, m_absoluteSort);
    DDX_Check(pDX, kFixedColumnCheck, m_fixedColumn);
    DDX_Radio(pDX, kCellLeftRadio, m_cellAlignment);
    DDX_Check(pDX, kSameColourCheck, m_sameColour);
    DDX_CBIndex(pDX, kAttributeCombo, m_attribute);
}

BOOL CDlgTableColSetting::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_groups.SubclassDlgItem(kGroupCombo, this);
    m_columns.SubclassDlgItem(kColumnList, this);
    m_colours.SubclassDlgItem(kColourCombo, this);
    m_types.SubclassDlgItem(kTypeCombo, this);
    m_attributes.SubclassDlgItem(kAttributeCombo, this);
    // The list and the colour box need their mode and kind before the entries below are added.
    m_columns.SetMode(CUODragListBox::kColumnList);
    m_colours.SetKind(kLineColorKind);
    for (const char* text : column_format_layout::kTypeTexts)
        m_types.AddString(text);
    for (const char* text : column_format_layout::kAttributeTexts)
        m_attributes.AddString(text);
    FillColourEntries();

    // With a report's own columns there is no group to pick, so the combo box is disabled and
    // stays empty.
    if (m_tableColumns != nullptr) {
        EnableItem(kGroupCombo, false);
        for (INT_PTR i = 0; i < m_tableColumns->GetSize(); ++i) {
            hxTableColume* column = (*m_tableColumns)[i];
            // Columns without a property record are left out, as there would be nothing to load or
            // store for them.
            if (column == nullptr || column->GetColProperty() == nullptr)
                continue;
            const int row = m_columns.AddString(column->GetCaption());
            // RecordAt finds the record by this id, not by the row number, so skipped columns do
            // not matter.
            m_columns.SetItemData(row, column->GetColumnId());
            if (column->GetCaption() == m_selectCaption)
                m_columns.SetCurSel(row);
        }
        LoadSelectedOrNothing();
    } else {
        EnableItem(kGroupCombo, true);
        const CMapStringToPtr* directory = GetColGroupDirectory();
        for (POSITION at = directory->GetStartPosition(); at != nullptr;) {
            CString name;
            void* value = nullptr;
            directory->GetNextAssoc(at, name, value);
            const auto* group = static_cast<const CMapWordToPtrEx*>(value);
            // Internal groups are kept out of the choice.
            if (group != nullptr && group->GetKind() != kColGroupInternal)
                m_groups.AddString(name);
        }
        // Looked up by text after all names are in, because the combo box sorts and earlier
        // positions may shift. An unknown name gives -1, which leaves nothing selected.
        m_groups.SetCurSel(m_groups.FindStringExact(-1, m_groupName));
        FillFromGroup(m_groupName);
        // Selects the first row with the wanted caption. Without a match no row is selected, and
        // LoadColumn then finds no record and leaves the controls alone.
        for (int row = 0; row < m_columns.GetCount(); ++row) {
            CString text;
            m_columns.GetText(row, text);
            if (text == m_selectCaption) {
                m_columns.SetCurSel(row);
                break;
            }
        }
        LoadSelectedOrNothing();
    }
    return TRUE;
}

void CDlgTableColSetting::FillColourEntries() {
    // Added ahead of the named colours because LoadColumn falls back to entry 0 when no tag fits.
    m_colours.AddItem(column_format_layout::ColourEntry(0, "自动", column_format_layout::kAutomaticColour));
    ColorPropertyArray* colours = GetPublicData()->GetColorList();
    for (INT_PTR i = 0; i < colours->GetSize(); ++i) {
        const ColorProperty* entry = (*colours)[i];
        if (entry != nullptr && !entry->name.IsEmpty())
            m_colours.AddItem(column_format_layout::ColourEntry(entry->colour, entry->name,
                                                                static_cast<UINT_PTR>(entry->id)));
    }
}

void CDlgTableColSetting::FillFromGroup(const CString& group) {
    // Has to change together with the rows: RecordAt looks up their ids in the group named here,
    // and the same id could mean another record elsewhere.
    m_groupName = group;
    CDlgTableSetting::FillFromDictionaryGroup(m_columns, group, nullptr, false);
}

void CDlgTableColSetting::LoadSelectedOrNothing() {
    if (m_columns.GetCount() > 0)
        LoadColumn(-1);
}

// Finds the record behind a row, or null when the row is out of range, which includes the -1 of an
// empty selection. The record is the live one, so changes made through the pointer act on the
// report or the dictionary directly.
CZovTableColProperty* CDlgTableColSetting::RecordAt(int index) const {
    if (index < 0 || index >= m_columns.GetCount())
        return nullptr;
    const WORD id = static_cast<WORD>(m_columns.GetItemData(index));
    if (m_tableColumns != nullptr) {
        for (INT_PTR i = 0; i < m_tableColumns->GetSize(); ++i)
            if (hxTableColume* column = (*m_tableColumns)[i];
                column != nullptr && column->GetColumnId() == id)
                return column->GetColProperty();
        return nullptr;
    }
    const CMapWordToPtrEx* group = FindColGroupMap(m_groupName);
    return group != nullptr ? group->FindColProperty(id) : nullptr;
}

void CDlgTableColSetting::EnableItem(int id, bool enable) {
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable ? TRUE : FALSE);
}

// An index of -1 stands for the selected row, or for the blank state when apply-to-all is on. A
// row without a record leaves the controls unchanged.
void CDlgTableColSetting::LoadColumn(int index) {
    if (index == -1 && m_applyToAll) {
        m_caption.Empty();
        SetDlgItemText(kWidthEdit, "");
        // StoreRecord treats -1 in the best-width and attribute members as "keep", so a blank form
        // does not overwrite those parts of every record.
        m_bestWidth = m_headerAlignment = m_cellAlignment = m_attribute = -1;
        m_absoluteSort = m_fixedColumn = m_sameColour = 0;
        m_types.SetCurSel(-1);
        m_colours.SetCurSel(-1);
        ShowMembers();
        return;
    }
    const CZovTableColProperty* record = RecordAt(index == -1 ? m_columns.GetCurSel() : index);
    if (record == nullptr)
        return;
    m_caption = record->caption;
    const UINT word = static_cast<UINT>(record->columnMask);
    // A mask of -1 means no format word yet. It needs its own branch, because with all bits set it
    // would read as every option switched on.
    if (record->columnMask == -1) {
        m_fixedColumn = m_sameColour = m_absoluteSort = 0;
        EnableItem(kAbsoluteSortCheck, true);
        m_types.SetCurSel(-1);
        m_attribute = 0;
    } else {
        m_fixedColumn = (word & column_format::kFixedColumn) ? 1 : 0;
        m_sameColour = (word & column_format::kSameColour) ? 1 : 0;
        m_absoluteSort = (word & column_format::kAbsoluteSort) ? 1 : 0;
        // 0x60000 joins the bits of types 1 and 2. The box is also enabled when the option is
        // already on, so that it can be switched off for another type.
        EnableItem(kAbsoluteSortCheck, m_absoluteSort || (word & 0x60000));
        m_types.SetCurSel(column_format::TypeIndexOf(word));
        m_attribute = column_format::AttributeIndexOf(word);
    }
    m_bestWidth = 0;
    CString width;
    width.Format("%i", record->width);
    SetDlgItemText(kWidthEdit, width);
    m_headerAlignment = column_format_layout::AlignmentIndexOf(record->headerFormat);
    m_cellAlignment = column_format_layout::AlignmentIndexOf(record->dataFormat);
    // A colorId of -1 widens to the same value as kAutomaticColour; an id that has no entry falls
    // back to the first one.
    if (m_colours.SelectByTag(static_cast<UINT_PTR>(record->colorId)) < 0)
        m_colours.SetCurSel(0);
    ShowMembers();
}

void CDlgTableColSetting::ShowMembers() {
    // Showing the caption raises the edit's change, which must not read the controls half shown.
    m_showing = true;
    UpdateData(FALSE);
    m_showing = false;
}

// Reads the controls and stores them into one row, or into all rows for -1 with apply-to-all on.
// The window test comes first because UpdateData needs live controls.
void CDlgTableColSetting::StoreColumn(int index) {
    if (m_hWnd == nullptr)
        return;
    UpdateData(TRUE);
    if (index == -1 && m_applyToAll) {
        // Passing a real row number takes the other path, so the recursion is one level deep.
        for (int row = 0; row < m_columns.GetCount(); ++row)
            StoreColumn(row);
        return;
    }
    const int row = index == -1 ? m_columns.GetCurSel() : index;
    // With nothing selected the row is -1, RecordAt gives null and nothing is written.
    if (CZovTableColProperty* record = RecordAt(row))
        StoreRecord(*record, static_cast<WORD>(m_columns.GetItemData(row)));
}

void CDlgTableColSetting::StoreRecord(CZovTableColProperty& record, WORD id) {
    // Captions are individual, so apply-to-all never writes one, and an empty field does not erase
    // an existing one.
    if (!m_applyToAll && !m_caption.IsEmpty())
        record.caption = m_caption;
    // Starts a missing word from 0; keeping -1 would leave every bit set that the steps below do
    // not touch.
    UINT word = record.columnMask == -1 ? 0 : static_cast<UINT>(record.columnMask);
    word = column_format_layout::WithBit(word, column_format::kBestWidth, m_bestWidth);
    CString width;
    GetDlgItemText(kWidthEdit, width);
    // An empty field keeps the width. Other input is clamped before the cast: "300" is stored as
    // 127, and text without a leading number as 0.
    if (!width.IsEmpty())
        record.width =
            static_cast<signed char>(std::clamp(std::atoi(width), 0, column_format_layout::kWidestColumn));
    word = column_format_layout::WithBit(word, column_format::kFixedColumn, m_fixedColumn);
    word = column_format_layout::WithBit(word, column_format::kSameColour, m_sameColour);
    word = column_format_layout::WithBit(word, column_format::kAbsoluteSort, m_absoluteSort);
    const int type = m_types.GetCurSel();
    // Nothing chosen gives -1, which keeps the type bits and protects the table index in WithType.
    if (type >= 0 && type < column_format::kTypeCount)
        word = column_format::WithType(word, type);
    if (m_attribute >= 0 && m_attribute < column_format::kAttributeCount)
        word = column_format::WithAttribute(word, m_attribute);
    record.columnMask = static_cast<int>(word);

    // Without an entry the colour stays. The automatic entry resets a single column to -1, but
    // under apply-to-all it leaves each column's colour as it is.
    if (const LineStyleItem* colour = m_colours.ItemAt(m_colours.GetCurSel())) {
        if (colour->tag != column_format_layout::kAutomaticColour)
            record.colorId = static_cast<int>(colour->tag);
        else if (!m_applyToAll)
            record.colorId = -1;
    }
    // A format no descriptor resolved yet starts from the default before its alignment changes.
    if (record.headerFormat == -1)
        record.headerFormat = kColDefaultHeaderFormat;
    record.headerFormat =
        column_format_layout::WithAlignment(record.headerFormat, m_headerAlignment, m_applyToAll != 0);
    record.dataFormat =
        column_format_layout::WithAlignment(record.dataFormat, m_cellAlignment, m_applyToAll != 0);
    // Written on every store, so a change reaches the configuration before the dialog closes. The
    // entry's own group takes precedence, and the record's group name serves when that is empty.
    WriteColPropertyCfg(id, &record, record.entryGroup.IsEmpty() ? record.groupName : record.entryGroup);
}

void CDlgTableColSetting::EnableAbsoluteSort() {
    const int type = m_types.GetCurSel();
    EnableItem(kAbsoluteSortCheck, type >= 0 && type != column_format_layout::kTextType &&
                                       type != column_format_layout::kDateType);
}

void CDlgTableColSetting::OnColumnSelChange() {
    // Refreshes m_applyToAll from its check box before the lines below decide by it.
    UpdateData(TRUE);
    EnableItem(kCaptionEdit, !m_applyToAll);
    // A report's own columns come from no group to choose.
    EnableItem(kGroupCombo, !m_applyToAll && m_tableColumns == nullptr);
    LoadColumn(-1);
}

void CDlgTableColSetting::OnColumnSelCancel() {
    StoreColumn(-1);
}

// Renames the selected row while the user types. The record itself gets the caption later, in
// StoreRecord.
void CDlgTableColSetting::OnCaptionChange() {
    // Set while ShowMembers fills the controls; without this test the half-filled dialog would be
    // read back into the members.
    if (m_showing)
        return;
    UpdateData(TRUE);
    const int row = m_columns.GetCurSel();
    // Emptying the caption for apply-to-all is no rename of the selected column.
    if (row < 0 || m_applyToAll)
        return;
    // A list box cannot change a row's text in place, so the row is deleted and inserted again.
    // The column id and the selection vanish with the old row and are put back, since RecordAt
    // depends on the id.
    const DWORD_PTR value = m_columns.GetItemData(row);
    m_columns.DeleteString(static_cast<UINT>(row));
    m_columns.InsertString(row, m_caption);
    m_columns.SetItemData(row, value);
    m_columns.SetCurSel(row);
}

void CDlgTableColSetting::OnTypeChange() {
    EnableAbsoluteSort();
}

void CDlgTableColSetting::OnGroupChange() {
    // Must come before FillFromGroup, while the rows and m_groupName still belong to the old
    // group; afterwards the edits would go to a column of the new one.
    StoreColumn(-1);
    const int chosen = m_groups.GetCurSel();
    if (chosen < 0)
        return;
    CString name;
    m_groups.GetLBText(chosen, name);
    FillFromGroup(name);
    LoadSelectedOrNothing();
}

void CDlgTableColSetting::OnApplyToAll() {
    UpdateData(TRUE);
    // The list is locked because a selected row has no meaning while all rows are edited at once.
    EnableItem(kColumnList, !m_applyToAll);
    SetDlgItemText(IDOK, m_applyToAll ? "保存" : "确定");
    SetDlgItemText(IDCANCEL, m_applyToAll ? "关闭" : "取消");
    // Reuses the selection handler to set the caption and group controls and to load either the
    // blank form or the selected column again.
    OnColumnSelChange();
}

void CDlgTableColSetting::OnOK() {
    StoreColumn(-1);
    // With apply-to-all on, the button only saves and the dialog stays open for further changes.
    if (!m_applyToAll)
        CZovBaseDialog::OnOK();
}

void CDlgTableColSetting::OnCancel() {
    if (m_hWnd != nullptr) {
        UpdateData(TRUE);
        // In apply-to-all mode closing stores the controls once more, to all rows. Otherwise the
        // current control values are dropped, though columns stored earlier stay as written.
        if (m_applyToAll)
            StoreColumn(-1);
    }
    CZovBaseDialog::OnCancel();
}
