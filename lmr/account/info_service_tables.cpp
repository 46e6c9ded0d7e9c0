#include "lmr/account/info_service_tables.h"

#include "lmr/account/account_form_readers.h"
#include "lmr/account/account_login_state.h"
#include "lmr/account/pym_grid_data.h"

#include "common/formula/formula_text.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/header.h"
#include "platform/controls/list_view.h"
#include "platform/window/wnd.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kRecordSeparator[] = "\x02";
constexpr char kFieldSeparator[] = "|";
constexpr int kDefaultColumnWidth = 80;

CStringArray FieldsOf(const CString& value) {
    CStringArray fields;
    CPymGridData::SplitFields(value, fields, kFieldSeparator);
    return fields;
}

LONG UnsignedOf(const CString& text) {
    unsigned number = 0;
    return std::sscanf(text, "%u", &number) == 1 ? static_cast<LONG>(number) : 0;
}

// The key of the entry added at position index; false when there is none.
bool KeyOfIndex(const ZXSrvInfoMap& map, int index, LONG& key) {
    POSITION position = map.GetStartPosition();
    while (position != nullptr) {
        LONG entryKey = 0;
        tagZXSrvInfoValue value;
        map.GetNextAssoc(position, entryKey, value);
        if (value.index == index) {
            key = entryKey;
            return true;
        }
    }
    return false;
}

DisplayTable EmptyTable(int rows, std::initializer_list<const char*> headers) {
    DisplayTable table(static_cast<size_t>(rows));
    for (CStringArray& row : table)
        row.SetSize(static_cast<INT_PTR>(headers.size()));
    int column = 0;
    for (const char* header : headers)
        table[0][column++] = header;
    return table;
}

} // namespace

int ParseActionRecords(const CString& line, CString& action, CStringArray& keys, CStringArray& values) {
    CString name;
    CString records;
    if (CPymGridData::SplitFirstField(line, name, records, "=") == 0)
        return 0;
    action = "Action=" + name + "\r\n";
    if (records.IsEmpty())
        return 0;
    keys.RemoveAll();
    values.RemoveAll();
    CStringArray pieces;
    SplitStringToArray(records, kRecordSeparator, pieces);
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        CString key;
        CString rest;
        CPymGridData::SplitFirstField(pieces[i], key, rest, kFieldSeparator);
        keys.Add(key);
        values.Add(rest);
    }
    return values.IsEmpty() ? 0 : 1;
}

int BuildRankTables(ZXSrvInfoMap& grades, DisplayTable& tableA, DisplayTable& tableB,
                    const CStringArray& keys, const CStringArray& values) {
    constexpr INT_PTR kLeastFirstFields = 9;
    constexpr INT_PTR kRecordFields = 10;
    if (keys.IsEmpty() || keys.GetSize() != values.GetSize() ||
        FieldsOf(values[0]).GetSize() < kLeastFirstFields)
        return 0;
    grades.RemoveAll();
    const int count = static_cast<int>(values.GetSize());
    tableA = EmptyTable(count + 1, {"等级", "指标类型", "最小值"});
    tableB = EmptyTable(count + 1, {"等级", "一月", "季度", "半年"});
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        const CStringArray f = FieldsOf(values[i]);
        if (f.GetSize() < kRecordFields)
            continue;
        const LONG key = UnsignedOf(keys[i]);
        CString text = f[9];
        text.Replace("\x03", "\r\n");
        grades.SetAt(key, f[7].IsEmpty()
                              ? tagZXSrvInfoValue(taken, f[0])
                              : tagZXSrvInfoValue(taken, f[0], static_cast<int>(UnsignedOf(f[7])), text));
        ++taken;
        CStringArray& a = tableA[static_cast<size_t>(i) + 1];
        a[0] = f[0];
        a[1] = f[1] + "-" + f[2] + "元";
        a[2] = f[6];
        CStringArray& b = tableB[static_cast<size_t>(i) + 1];
        b[0] = f[0];
        b[1] = f[5] + "元";
        b[2] = f[4] + "元";
        b[3] = f[3] + "元";
    }
    return taken == count ? 1 : 0;
}

int BuildServiceMaps(ZXSrvKeyMap& categoryServices, ZXSrvInfoMap& categories, ZXSrvInfoMap& services,
                     const CStringArray& keys, const CStringArray& values) {
    constexpr INT_PTR kRecordFields = 4;
    if (keys.IsEmpty() || keys.GetSize() != values.GetSize())
        return 0;
    categoryServices.RemoveAll();
    categories.RemoveAll();
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        const CStringArray f = FieldsOf(values[i]);
        if (f.GetSize() < kRecordFields)
            continue;
        const LONG service = std::atol(keys[i]);
        tagZXSrvInfoValue existing;
        if (!services.Lookup(service, existing))
            services.SetAt(service, tagZXSrvInfoValue(static_cast<int>(services.GetCount()), f[0]));
        const LONG category = std::atol(f[1]);
        if (categories.Lookup(category, existing))
            continue;
        CStringArray pieces;
        CPymGridData::SplitFields(f[2], pieces, ",");
        if (pieces.IsEmpty() || pieces[0].IsEmpty() || (pieces.GetSize() > 1 && std::atoi(pieces[1]) > 0))
            continue;
        const int index = static_cast<int>(categories.GetCount());
        categories.SetAt(category, f[3].IsEmpty() ? tagZXSrvInfoValue(index, pieces[0])
                                                  : tagZXSrvInfoValue(index, pieces[0], 1, f[3]));
        categoryServices.SetAt(category, service);
    }
    return 1;
}

int FillRankCombo(const ZXSrvInfoMap& map, CComboBox* combo, int selection, bool highestFirst) {
    if (combo == nullptr || map.IsEmpty())
        return 0;
    combo->ResetContent();
    const int count = static_cast<int>(map.GetCount());
    const auto add = [&](int index) {
        LONG key = 0;
        tagZXSrvInfoValue value;
        if (!KeyOfIndex(map, index, key) || !map.Lookup(key, value))
            return CString();
        combo->SetItemData(combo->AddString(value.name), static_cast<DWORD_PTR>(key));
        return value.name;
    };
    if (!highestFirst) {
        for (int i = 0; i < count; ++i)
            add(i);
        if (selection >= 0 && selection < count)
            combo->SetCurSel(selection);
        return 1;
    }
    CStringArray highest;
    CPymGridData::SplitFields(CurrentAccountLogin().highestApplicableRank, highest, "\r\n");
    int position = highest.IsEmpty() ? selection : -1;
    for (int i = count - 1; i >= 0; --i) {
        const CString name = add(i);
        if (position < 0 && !highest.IsEmpty() && name.CompareNoCase(highest[0]) == 0)
            position = i;
    }
    const int item = count - position - 1;
    if (position >= 0 && item >= 0 && item < count)
        combo->SetCurSel(item);
    return 1;
}

int FillKeyedCombo(ZXSrvInfoMap& map, const CStringArray& keys, const CStringArray& values, CComboBox* combo,
                   bool highestFirst) {
    if (keys.IsEmpty() || keys.GetSize() != values.GetSize())
        return 0;
    if (combo != nullptr)
        combo->ResetContent();
    map.RemoveAll();
    std::vector<int> numbers(static_cast<size_t>(keys.GetSize()));
    if (ParseUnsignedList(keys, numbers.data()) == 0)
        return 0;
    for (INT_PTR p = 0; p < values.GetSize(); ++p) {
        CString head;
        CString rest;
        if (CPymGridData::SplitFirstField(values[p], head, rest, kFieldSeparator) == 0)
            head.Empty();
        map.SetAt(numbers[static_cast<size_t>(p)], tagZXSrvInfoValue(static_cast<int>(p), head));
    }
    return FillRankCombo(map, combo, -1, highestFirst);
}

void FillListFromTable(CListCtrl* list, const DisplayTable& table, const int* widths, int row, bool fullRow) {
    if (list == nullptr || !::IsWindow(list->m_hWnd) || table.empty() || table[0].IsEmpty())
        return;
    if (CHeaderCtrl* header = list->GetHeaderCtrl(); header != nullptr && header->GetItemCount() > 0) {
        list->DeleteAllItems();
        while (list->DeleteColumn(0)) {
        }
    }
    if (fullRow)
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const int columns = static_cast<int>(table[0].GetSize());
    for (int c = 0; c < columns; ++c)
        list->InsertColumn(c, table[0][c], LVCFMT_LEFT, widths != nullptr ? widths[c] : kDefaultColumnWidth);
    const int rows = static_cast<int>(table.size());
    for (int k = 1; k < rows; ++k) {
        const CStringArray& cells = table[static_cast<size_t>(k)];
        list->InsertItem(k - 1, cells.IsEmpty() ? CString() : cells[0]);
        for (int c = 1; c < columns && c < cells.GetSize(); ++c)
            list->SetItemText(k - 1, c, cells[c]);
    }
    if (row >= 0 && row <= rows - 2) {
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->EnsureVisible(row, FALSE);
    }
}

void SetOrAppendDlgItemText(CWnd* dialog, int controlId, const CString& text, int mode) {
    CWnd* control = dialog != nullptr ? dialog->GetDlgItem(controlId) : nullptr;
    if (control == nullptr)
        return;
    if (mode == 0) {
        control->SetWindowText(text);
        return;
    }
    CString current;
    control->GetWindowText(current);
    if (mode == 2 && !current.IsEmpty())
        current += "\r\n";
    control->SetWindowText(current + text);
}
