#include "common/controls/gfx_column_manager.h"

#include <algorithm>

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/gbk_text_cut.h"
#include "common/controls/gfx_list_ctrl.h"

namespace {

// The header reads captions of at most 255 bytes; a longer stored caption is cut there.
constexpr size_t kCaptionBytes = 255;

CString Key(const char* format, int n) {
    CString key;
    key.Format(format, n);
    return key;
}

CString StoredText(const CString& section, const char* format, int n, const CString& file) {
    return CutGbkText(std::string_view(ReadIniText(section, Key(format, n), "", file)), kCaptionBytes)
        .c_str();
}

} // namespace

CString CGfxColumnManager::CGfxColumn::DisplayName() const {
    if ((flags & kGfxColImage) && !descr.IsEmpty())
        return descr;
    return text;
}

CGfxColumnManager::CGfxColumnManager() : m_filePath(GetUserPath(kUserPathSettings, 0) + "Gfx-Column.ini") {}

int CGfxColumnManager::AddColumn(int id, LPCTSTR text, LPCTSTR text2, int align, int width, DWORD flags,
                                 int image, LPCTSTR descr) {
    CGfxColumn column;
    column.id = id;
    column.align = align;
    column.width = width;
    column.image = image;
    column.flags = flags;
    column.text = text ? text : "";
    column.text2 = text2 ? text2 : "";
    column.descr = descr ? descr : "";
    m_columns.push_back(column);
    return ColumnCount() - 1;
}

int CGfxColumnManager::FindColumn(int id) const {
    for (int i = 0; i < ColumnCount(); ++i)
        if (m_columns[static_cast<size_t>(i)].id == id)
            return i;
    return -1;
}

const CGfxColumnManager::CGfxColumn* CGfxColumnManager::ColumnOfId(int id) const {
    int index = FindColumn(id);
    return index < 0 ? nullptr : &m_columns[static_cast<size_t>(index)];
}

bool CGfxColumnManager::SetColumnLookup(int id, CGfxRecordset* lookup, int keyField, int displayField) {
    const int index = FindColumn(id);
    if (index < 0)
        return false;
    CGfxColumn& column = m_columns[static_cast<size_t>(index)];
    column.lookup = lookup;
    column.keyField = keyField;
    column.displayField = displayField;
    column.flags = (column.flags | kGfxColDropList) & ~kGfxColEdit;
    return true;
}

int CGfxColumnManager::FindShownColumn(int id) const {
    auto at = std::find(m_shown.begin(), m_shown.end(), id);
    return at == m_shown.end() ? -1 : static_cast<int>(at - m_shown.begin());
}

bool CGfxColumnManager::SetShownColumns(int count, const int* ids) {
    m_shown.clear();
    if (count <= 0)
        return false;
    m_shown.assign(ids, ids + count);
    return true;
}

void CGfxColumnManager::SaveColumns(const CString& name) {
    const CString section = "GfxLists\\" + name;
    const int shown = static_cast<int>(m_shown.size());
    WriteIniInt(section, "NumDef", shown, m_filePath);
    for (int i = 0; i < shown; ++i)
        WriteIniInt(section, Key("DefColId %d", i), m_shown[static_cast<size_t>(i)], m_filePath);
    WriteIniInt(section, "DefNum", shown, m_filePath);
    for (int i = 0; i < ColumnCount(); ++i) {
        const CGfxColumn& c = m_columns[static_cast<size_t>(i)];
        WriteIniInt(section, Key("ColDef_id_%d", i), c.id, m_filePath);
        WriteIniInt(section, Key("ColDef_align_%d", i), c.align, m_filePath);
        WriteIniInt(section, Key("ColDef_width_%d", i), c.width, m_filePath);
        WriteIniInt(section, Key("ColDef_image_%d", i), c.image, m_filePath);
        WriteIniInt(section, Key("ColDef_dwdata_%d", i), static_cast<int>(c.flags), m_filePath);
        WriteIniString(section, Key("ColDef_text_%d", i), c.text, m_filePath);
        WriteIniString(section, Key("ColDef_textdt_%d", i), c.text2, m_filePath);
        WriteIniString(section, Key("ColDef_descr_%d", i), c.descr, m_filePath);
    }
}

// The file is the user's to edit: the counts are never trusted past the catalogue's size, and ids
// that no column has, or that come twice, are dropped.
void CGfxColumnManager::LoadColumns(const CString& name) {
    const CString section = "GfxLists\\" + name;
    const int count = std::min(ReadIniIntDefault(section, "NumDef", 0, m_filePath), ColumnCount());
    if (count <= 0)
        return;
    m_shown.clear();
    for (int i = 0; i < count; ++i) {
        int id = ReadIniIntDefault(section, Key("DefColId %d", i), -1, m_filePath);
        if (id >= 0 && FindColumn(id) >= 0 && FindShownColumn(id) < 0)
            m_shown.push_back(id);
    }
    const int described =
        std::min(ReadIniIntDefault(section, "DefNum", -1, m_filePath), static_cast<int>(m_shown.size()));
    for (int i = 0; i < described; ++i) {
        const int n = m_shown[static_cast<size_t>(i)];
        const int id = ReadIniIntDefault(section, Key("ColDef_id_%d", n), -1, m_filePath);
        const int index = id < 0 ? -1 : FindColumn(id);
        if (index < 0)
            continue;
        CGfxColumn& c = m_columns[static_cast<size_t>(index)];
        c.align = ReadIniIntDefault(section, Key("ColDef_align_%d", n), c.align, m_filePath);
        c.width = ReadIniIntDefault(section, Key("ColDef_width_%d", n), c.width, m_filePath);
        c.image = ReadIniIntDefault(section, Key("ColDef_image_%d", n), c.image, m_filePath);
        c.flags = static_cast<DWORD>(
            ReadIniIntDefault(section, Key("ColDef_dwdata_%d", n), static_cast<int>(c.flags), m_filePath));
        c.text = StoredText(section, "ColDef_text_%d", n, m_filePath);
        c.text2 = StoredText(section, "ColDef_textdt_%d", n, m_filePath);
        c.descr = StoredText(section, "ColDef_descr_%d", n, m_filePath);
    }
}

void CGfxColumnManager::ClearStored() {
    WriteIniString("GfxLists\\" + m_listName, nullptr, nullptr, m_filePath);
}

void CGfxColumnManager::SaveCurrent(CGfxListCtrl& list) {
    if (m_listName.IsEmpty())
        return;
    ReadFromList(list);
    SaveColumns(m_listName);
}

bool CGfxColumnManager::ApplyToList(CGfxListCtrl& list) {
    CHeaderCtrl* header = list.GetHeaderCtrl();
    if (!header)
        return false;
    list.ClearKindMasks();
    // The old columns go first, so that every new column keeps its id as its sub-item number.
    list.DeleteAllColumns();
    int at = 0;
    for (int id : m_shown) {
        const CGfxColumn* c = ColumnOfId(id);
        if (!c)
            continue;
        list.InsertColumn(at, c->text, c->align, c->width, id);
        list.OwnerDrawHeaderItem(at);
        list.MarkColumnFlags(id, c->flags);
        if (c->flags & kGfxColHeaderImage)
            list.SetColumnImage(at, c->image);
        ++at;
    }
    header->Invalidate(TRUE);
    list.Invalidate(TRUE);
    return true;
}

bool CGfxColumnManager::ReadFromList(CGfxListCtrl& list) {
    CHeaderCtrl* header = list.GetHeaderCtrl();
    if (!header)
        return false;
    const int items = std::min(header->GetItemCount(), static_cast<int>(m_shown.size()));
    for (int i = items - 1; i >= 0; --i) {
        LVCOLUMN column{};
        column.mask = LVCF_WIDTH | LVCF_SUBITEM;
        list.GetColumn(i, &column);
        m_shown[static_cast<size_t>(i)] = column.iSubItem;
        const int index = FindColumn(column.iSubItem);
        if (index >= 0)
            m_columns[static_cast<size_t>(index)].width = column.cx;
    }
    return true;
}
