// The field-group mode of the column dialog: a group of "TableColGroup.cfg" is chosen, its columns
// edited and written back, and each shown column's width and alignment for that group are kept as
// lines of "ColProperty.cfg" and put into the column dictionary.
#include "lmr/tools/settings/dlg_table_setting.h"

#include "lmr/grid/col_property_file.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/schemes.h"

#include "platform/base/profile.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

constexpr int kFirstPropertyKey = 10000;
constexpr int kLastPropertyKey = 10502;
// The value buffer the lines are read with: a longer line keeps its first 255 characters.
constexpr int kPropertyLineLength = 255;
constexpr int kLargestWidth = 127;

// Left has no constant: ApplyGroupProperties treats every code other than these two as left.
constexpr int kAlignCentre = 21;
constexpr int kAlignRight = 22;

// The fields of a line split at ";", empty ones kept, so each keeps its place.
CStringArray SplitKeepingEmpty(const CString& value) {
    // "a;;b" gives "a", "" and "b". An empty value gives one empty field, and a closing ";" adds
    // an empty field at the end.
    CStringArray fields;
    int start = 0;
    for (;;) {
        const int end = value.Find(';', start);
        if (end < 0) {
            fields.Add(value.Mid(start));
            return fields;
        }
        fields.Add(value.Mid(start, end - start));
        start = end + 1;
    }
}

// A line with too few fields reads as if the missing ones were empty.
CString FieldAt(const CStringArray& fields, int index) {
    return index < fields.GetSize() ? fields[index] : CString();
}

// The lines of the section under the keys a field group's columns may have, by key.
std::map<int, CString> ReadPropertyLines(const CString& section) {
    std::map<int, CString> lines;
    std::vector<char> buffer(64 * 1024);
    const DWORD length = GetPrivateProfileSection(section, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                  ColPropertyFilePath());
    // The section arrives as "key=value" strings, each closed by a zero, with one more zero at the
    // end; each step therefore skips the entry's length plus its zero.
    for (DWORD at = 0; at < length && buffer[at] != '\0';) {
        const CString entry(&buffer[at]);
        at += static_cast<DWORD>(entry.GetLength()) + 1;
        const int equals = entry.Find('=');
        if (equals <= 0)
            continue;
        const CString key = entry.Left(equals);
        const int id = std::atoi(key);
        // The number is written back and compared, so only plain decimal keys pass: "010001" and
        // "10001x" both read as 10001 but differ from "10001". Of repeated keys the first is kept.
        CString canonical;
        canonical.Format("%d", id);
        if (canonical != key || id < kFirstPropertyKey || id > kLastPropertyKey || lines.count(id) != 0)
            continue;
        lines[id] = entry.Mid(equals + 1).Left(kPropertyLineLength);
    }
    return lines;
}

// The alignment takes the lowest two bits and the rest are kept: format 6 with alignment 1 becomes
// (6 & ~3) | 1 = 5.
void SetAlignment(int& format, int alignment) {
    format = (format & ~3) | alignment;
}

} // namespace

void CDlgTableSetting::OnFieldGroupChanged() {
    if (m_mode != kFieldGroupMode)
        return;
    const CString group = SelectedFieldGroup();
    const bool selected = m_fieldGroups.GetCurSel() >= 0;
    if (selected) {
        // The shown list is filled first because the available list leaves out what it shows.
        FillList(kFromFieldGroup, m_shown, group, nullptr, "");
        FillAvailableForGroup(group);
    }
    EnableItem(kDeleteButton, selected && !IsSystemFieldGroup(group));
    EnableItem(kSaveButton, selected);
    // Pending edits are stored, written and put into the dictionary before the new group's lines
    // are read. Each record carries its own group name, so those of the group just left still go
    // to their own section.
    UpdateShownButtons();
    CommitColumnProperties();
    SaveGroupProperties();
    ApplyGroupProperties();
    LoadGroupProperties();
}

void CDlgTableSetting::FillAvailableForGroup(const CString& group) {
    if (group.IsEmpty())
        return;
    // Emptied here because FillList leaves the list alone when no dictionary group has this name;
    // without this the previous group's columns would remain.
    m_available.ResetContent();
    FillList(kFromDictionaryGroup, m_available, group, &m_shown, "");
}

void CDlgTableSetting::SaveFieldGroup() {
    const CString group = SelectedFieldGroup();
    if (group.IsEmpty() || (IsSystemFieldGroup(group) && m_shown.GetCount() == 0))
        return;
    std::vector<SchemeListItem> items;
    // The order of the shown list becomes the order of the items handed over, and each item's
    // value is its column id.
    for (int i = 0; i < m_shown.GetCount(); ++i)
        items.push_back({kConfigColumnGroups, static_cast<int>(m_shown.GetItemData(i))});
    // The same test that FillList applies when it reads a group, so an id without a dictionary
    // record does not count as a column.
    SaveSchemeFromList(group, items, kConfigColumnGroups, [](int id) {
        return id > 0 && id <= 0xFFFF && HasColProperty(static_cast<WORD>(id));
    });
    // Remembered before the combo may move to another group below, so GetSavedFieldGroup names the
    // group that was written.
    m_savedFieldGroup = group;
    CommitColumnProperties();
    SaveGroupProperties();
    if (!m_properties.empty()) {
        const WORD id = static_cast<WORD>(m_properties.front().columnId);
        if (const CZovTableColProperty* record = HasColProperty(id) ? GetColProperty(id) : nullptr) {
            const CString& owner = record->groupName;
            const int index = m_fieldGroups.FindString(-1, owner);
            if (owner.CompareNoCase(group) != 0 && !owner.IsEmpty() && index >= 0) {
                // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly to bring the
                // lists into line with the new choice.
                m_fieldGroups.SetCurSel(index);
                OnFieldGroupChanged();
            }
        }
    }
    ApplyGroupProperties();
}

void CDlgTableSetting::LoadGroupProperties() {
    const CString group = SelectedFieldGroup();
    for (const auto& [id, value] : ReadPropertyLines(group)) {
        // For "cap;a;37;b;21;c;60" the caption is "cap", the alignment "21" and the width "60",
        // while "a", "b" and "c" are carried along unchanged. The third field is not read, because
        // SaveGroupProperties computes it again.
        const CStringArray fields = SplitKeepingEmpty(value);
        SETDATA record;
        record.columnId = id;
        record.groupName = group;
        record.caption = FieldAt(fields, 0);
        record.alignment = FieldAt(fields, 4);
        record.width = FieldAt(fields, 6);
        record.field1 = FieldAt(fields, 1);
        record.field3 = FieldAt(fields, 3);
        record.field5 = FieldAt(fields, 5);
        m_properties.push_back(record);
    }
}

void CDlgTableSetting::ShowColumnProperties() {
    const int current = CurrentShownItem();
    if (current < 0)
        return;
    CString caption;
    m_shown.GetText(current, caption);
    // Records are matched by caption, not by column id. When none matches, the controls keep what
    // they show.
    for (const SETDATA& record : m_properties) {
        if (record.caption != caption)
            continue;
        SetDlgItemText(kWidthEdit, record.width);
        // All three are cleared first, so a record whose alignment is none of the known codes
        // shows no choice.
        CheckDlgButton(kLeftRadio, BST_UNCHECKED);
        CheckDlgButton(kCentreRadio, BST_UNCHECKED);
        CheckDlgButton(kRightRadio, BST_UNCHECKED);
        if (record.alignment == "20")
            CheckDlgButton(kLeftRadio, BST_CHECKED);
        else if (record.alignment == "21")
            CheckDlgButton(kCentreRadio, BST_CHECKED);
        else if (record.alignment == "22")
            CheckDlgButton(kRightRadio, BST_CHECKED);
    }
}

void CDlgTableSetting::CommitColumnProperties() {
    if (m_mode != kFieldGroupMode)
        return;
    CString width;
    GetDlgItemText(kWidthEdit, width);
    // The edits belong to the remembered caption, the column whose values the controls were
    // showing, and not to the item that is current now.
    for (SETDATA& record : m_properties) {
        if (record.caption != m_rememberedCaption)
            continue;
        record.width = width;
        // With no radio button checked, the record keeps the alignment it had.
        if (IsDlgButtonChecked(kLeftRadio) == BST_CHECKED)
            record.alignment = "20";
        else if (IsDlgButtonChecked(kCentreRadio) == BST_CHECKED)
            record.alignment = "21";
        else if (IsDlgButtonChecked(kRightRadio) == BST_CHECKED)
            record.alignment = "22";
    }
    const int current = CurrentShownItem();
    // From here on the controls stand for the current item. The caption is cleared first, so that
    // without a current item or any records the old column is not kept.
    m_rememberedCaption.Empty();
    if (current >= 0 && !m_properties.empty())
        m_shown.GetText(current, m_rememberedCaption);
}

void CDlgTableSetting::SaveGroupProperties() {
    const CString path = ColPropertyFilePath();
    for (const SETDATA& record : m_properties) {
        CString key, value;
        key.Format("%d", record.columnId);
        // The fields are written in the places LoadGroupProperties reads. The third is the
        // alignment plus 16, so "21" is stored with 37; an empty alignment counts as 0 and gives
        // 16.
        value.Format("%s;%s;%d;%s;%s;%s;%s", static_cast<LPCSTR>(record.caption),
                     static_cast<LPCSTR>(record.field1), std::atoi(record.alignment) + 16,
                     static_cast<LPCSTR>(record.field3), static_cast<LPCSTR>(record.alignment),
                     static_cast<LPCSTR>(record.field5), static_cast<LPCSTR>(record.width));
        WritePrivateProfileString(record.groupName, key, value, path);
    }
}

void CDlgTableSetting::ApplyGroupProperties() {
    for (const SETDATA& record : m_properties) {
        const WORD id = static_cast<WORD>(record.columnId);
        CZovTableColProperty* column = HasColProperty(id) ? GetColProperty(id) : nullptr;
        if (column == nullptr)
            continue;
        // The dictionary keeps a width in a signed byte: a larger one would come out negative.
        column->width = static_cast<signed char>(std::clamp(std::atoi(record.width), 0, kLargestWidth));
        const int code = std::atoi(record.alignment);
        const int alignment = code == kAlignCentre ? 1 : code == kAlignRight ? 2 : 0;
        // -1 has every bit set, so setting only the alignment would keep all the others: (-1 & ~3)
        // | 1 is -3. The default format therefore replaces it first.
        if (column->headerFormat == -1)
            column->headerFormat = kColDefaultHeaderFormat;
        SetAlignment(column->dataFormat, alignment);
        SetAlignment(column->headerFormat, alignment);
    }
}
