// The list bound to a recordset: columns and rows made from it, cell texts read from it when they
// are shown (through a lookup recordset for lookup columns), committed texts written back into the
// record, and header sorts handed to the recordset. Errors of the recordset while showing or
// writing leave the cell and the record as they were.
#include "common/controls/gfx_list_ctrl.h"

#include <cstring>

#include "common/controls/gbk_text_cut.h"
#include "common/controls/gfx_recordset.h"

namespace {

constexpr DWORD kPlaceholderFlags = kGfxColNoArrow | kGfxColFixedWidth;
constexpr int kFieldColumnWidth = 120;

DWORD FlagsOfField(GfxFieldType type) {
    switch (type) {
    case GfxFieldType::Bool:
        return kGfxColDropList;
    case GfxFieldType::Text:
    case GfxFieldType::Date:
        return kGfxColEdit;
    default:
        return kGfxColNumber | kGfxColEdit;
    }
}

// Makes the first record whose field shows the text the current one.
bool FindShownText(CGfxRecordset& recordset, int field, const CString& text) {
    for (bool more = recordset.MoveFirst(); more && !recordset.IsEOF(); more = recordset.MoveNext()) {
        GfxValue value;
        CString shown;
        if (recordset.GetFieldValue(field, value) && GfxValueText(value, shown) && shown == text)
            return true;
    }
    return false;
}

} // namespace

bool CGfxListCtrl::SetRecordset(CGfxRecordset* recordset) {
    m_recordset = recordset;
    return true;
}

bool CGfxListCtrl::BuildColumnsFromRecordset() {
    if (!m_recordset || !m_recordset->IsOpen())
        return false;
    DeleteAllColumns();
    // The new columns start with no kinds and no remembered sort of the ones they replace.
    ClearKindMasks();
    for (CGfxIdMask* mask : {&m_header.m_ascending, &m_header.m_noArrow, &m_header.m_fixedWidth})
        mask->Clear();
    CreateColumnManager();
    m_columns->AddColumn(0, "", nullptr, 0, 0, kPlaceholderFlags, -1, nullptr);
    InsertColumnEx(0, "", 0, 0, kPlaceholderFlags);
    std::vector<int> ids{0};
    for (int field = 0; field < m_recordset->GetFieldCount(); ++field) {
        const GfxFieldInfo info = m_recordset->GetFieldInfo(field);
        const DWORD flags = FlagsOfField(info.type);
        m_columns->AddColumn(field + 1, info.name, nullptr, 0, kFieldColumnWidth, flags, -1, nullptr);
        InsertColumnEx(field + 1, info.name, 0, kFieldColumnWidth, flags);
        ids.push_back(field + 1);
    }
    m_columns->SetShownColumns(static_cast<int>(ids.size()), ids.data());
    return true;
}

bool CGfxListCtrl::FillFromRecordset() {
    if (!m_recordset || !m_recordset->IsOpen())
        return false;
    DeleteAllItemsEx();
    m_recordset->MoveLast();
    const int count = m_recordset->GetRecordCount();
    SetItemCount(count);
    for (int position = 0; position < count; ++position)
        InsertItemEx(position, static_cast<DWORD>(position));
    return true;
}

bool CGfxListCtrl::LookupText(const CGfxColumnManager::CGfxColumn& column, const GfxValue& stored,
                              CString& text) const {
    if (!column.lookup->FindFirst(column.keyField, stored))
        return false;
    GfxValue shown;
    return column.lookup->GetFieldValue(column.displayField, shown) && GfxValueText(shown, text);
}

void CGfxListCtrl::GetRecordsetCellText(int, int subItem, DWORD position, CString& text) const {
    // A column's sub-item number is its id.
    const int field = subItem - 1;
    if (field < 0 || !m_recordset || !m_recordset->SetAbsolutePosition(static_cast<int>(position)))
        return;
    GfxValue value;
    if (!m_recordset->GetFieldValue(field, value) || !GfxValueText(value, text))
        return;
    const CGfxColumnManager::CGfxColumn* column = m_columns ? m_columns->ColumnOfId(field + 1) : nullptr;
    if (column && column->lookup)
        LookupText(*column, value, text);
}

void CGfxListCtrl::OnRecordsetDispInfo(NMLVDISPINFO* info, LRESULT* result) const {
    *result = 0;
    OnCallbackText(info);
}

void CGfxListCtrl::OnCallbackText(NMLVDISPINFO* info) const {
    LVITEM& item = info->item;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        CString text;
        const DWORD data = static_cast<DWORD>(item.lParam);
        GetItemTextEx(item.iItem, item.iSubItem, text, &data);
        const std::string cut =
            CutGbkText(static_cast<LPCTSTR>(text), static_cast<size_t>(item.cchTextMax - 1));
        std::memcpy(item.pszText, cut.c_str(), cut.size() + 1);
    }
    if (item.mask & LVIF_IMAGE)
        item.iImage = 0;
}

int CGfxListCtrl::OnRecordsetNotify(LXHDREX* record) {
    switch (record->iNotifyCode) {
    case kGfxCellDisplay:
        record->dwFlag = 0;
        return 1;
    case kGfxCellChoices:
        return record->iSubItem > 0 ? RecordsetChoices(record) : 0;
    case kGfxCellCommitted:
        return record->iSubItem > 0 ? CommitToRecordset(record) : 0;
    default:
        return 0;
    }
}

int CGfxListCtrl::RecordsetChoices(LXHDREX* record) {
    if (!record->pStringList)
        return 0;
    const CGfxColumnManager::CGfxColumn* column =
        m_columns ? m_columns->ColumnOfId(record->iSubItem) : nullptr;
    if (!column || !column->lookup) {
        record->pStringList->Add("true");
        record->pStringList->Add("false");
        return 1;
    }
    CGfxRecordset& lookup = *column->lookup;
    if (!lookup.MoveFirst())
        return 0;
    for (; !lookup.IsEOF(); lookup.MoveNext()) {
        GfxValue value;
        CString text;
        if (lookup.GetFieldValue(column->displayField, value) && GfxValueText(value, text))
            record->pStringList->Add(text);
    }
    return 1;
}

int CGfxListCtrl::CommitToRecordset(LXHDREX* record) {
    if (!m_recordset || !m_recordset->SetAbsolutePosition(static_cast<int>(record->dwItemData)))
        return 0;
    CString stored = record->csText;
    const CGfxColumnManager::CGfxColumn* column =
        m_columns ? m_columns->ColumnOfId(record->iSubItem) : nullptr;
    if (column && column->lookup) {
        GfxValue key;
        if (!FindShownText(*column->lookup, column->displayField, record->csText) ||
            !column->lookup->GetFieldValue(column->keyField, key) || !GfxValueText(key, stored))
            return 0;
        // Finding the key moved nothing of the bound recordset, but reading may have: back to the row.
        if (!m_recordset->SetAbsolutePosition(static_cast<int>(record->dwItemData)))
            return 0;
    }
    if (m_recordset->Edit() && m_recordset->SetFieldValue(record->iSubItem - 1, stored))
        m_recordset->Update();
    return 0;
}

bool CGfxListCtrl::SetLookupColumn(int field, CGfxRecordset* lookup, int keyField, int displayField) {
    const int id = field + 1;
    SetColumnKind(id, kGfxColDropList, true);
    SetColumnKind(id, kGfxColEdit, false);
    return m_columns && m_columns->SetColumnLookup(id, lookup, keyField, displayField);
}

bool CGfxListCtrl::SetLookupColumn(const CString& field, CGfxRecordset* lookup, const CString& keyField,
                                   const CString& displayField) {
    if (!m_recordset || !lookup)
        return false;
    const int index = m_recordset->FindField(field);
    const int key = lookup->FindField(keyField);
    const int display = lookup->FindField(displayField);
    if (index < 0 || key < 0 || display < 0)
        return false;
    return SetLookupColumn(index, lookup, key, display);
}

void CGfxListCtrl::SortRecordset(int position, bool ascending) {
    const int field = GetColumnId(position) - 1;
    if (field < 0)
        return;
    if (m_categories)
        m_categories->RestoreRows(*this);
    m_header.SetSortColumn(position, ascending);
    CString sort = m_recordset->GetFieldInfo(field).name;
    if (!ascending)
        sort += " DESC";
    m_recordset->SetSort(sort);
    m_recordset->Requery();
    m_recordset->MoveLast();
    Invalidate(TRUE);
    if (m_categories)
        m_categories->BuildCategories(*this);
}
