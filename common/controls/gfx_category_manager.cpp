#include "common/controls/gfx_category_manager.h"

#include "platform/controls/list_view.h"

namespace {

// Rows are rebuilt in one go: the list is painted once, when they are all in place.
class QuietList {
public:
    explicit QuietList(CListCtrl& list) : m_list(list) { m_list.SendMessage(WM_SETREDRAW, FALSE, 0); }
    ~QuietList() {
        m_list.SendMessage(WM_SETREDRAW, TRUE, 0);
        m_list.Invalidate();
    }
    QuietList(const QuietList&) = delete;
    QuietList& operator=(const QuietList&) = delete;

private:
    CListCtrl& m_list;
};

int InsertDataRow(CListCtrl& list, int at, DWORD_PTR data) {
    return list.InsertItem(LVIF_TEXT | LVIF_PARAM, at, LPSTR_TEXTCALLBACK, 0, 0, 0,
                           static_cast<LPARAM>(data));
}

// The index of the first category that matches, or -1: where ranges overlap, the one added first wins.
template <class Categories, class Holds> int FirstCategoryWhere(const Categories& categories, Holds holds) {
    for (size_t i = 0; i < categories.size(); ++i)
        if (holds(*categories[i]))
            return static_cast<int>(i);
    return -1;
}

} // namespace

void CGfxCategoryManager::SetCallbacks(RowCallback row, BulkCallback bulk) {
    m_rowCallback = std::move(row);
    m_bulkCallback = std::move(bulk);
}

CGfxCategoryManager::Category& CGfxCategoryManager::AddCategory(const CString& name, int kind) {
    auto category = std::make_unique<Category>();
    category->name = name;
    category->kind = kind;
    category->rows.reserve(m_saved.size());
    m_categories.push_back(std::move(category));
    return *m_categories.back();
}

int CGfxCategoryManager::AddTextCategory(const CString& name, const CString& match) {
    AddCategory(name, kText).match = match;
    return CategoryCount() - 1;
}

int CGfxCategoryManager::AddDateCategory(const CString& name, int64_t from, int64_t to) {
    Category& category = AddCategory(name, kDate);
    category.fromDate = from;
    category.toDate = to;
    return CategoryCount() - 1;
}

int CGfxCategoryManager::AddNumberCategory(const CString& name, double from, double to) {
    Category& category = AddCategory(name, kNumber);
    category.fromNumber = from;
    category.toNumber = to;
    return CategoryCount() - 1;
}

int CGfxCategoryManager::FindTextCategory(const CString& text) const {
    return FirstCategoryWhere(m_categories,
                              [&](const Category& c) { return c.kind == kText && c.match == text; });
}

int CGfxCategoryManager::FindDateCategory(int64_t date) const {
    return FirstCategoryWhere(m_categories, [&](const Category& c) {
        return c.kind == kDate && c.fromDate <= date && date < c.toDate;
    });
}

int CGfxCategoryManager::FindNumberCategory(double number) const {
    return FirstCategoryWhere(m_categories, [&](const Category& c) {
        return c.kind == kNumber && c.fromNumber <= number && number < c.toNumber;
    });
}

void CGfxCategoryManager::AddRowToCategory(int category, DWORD_PTR row) {
    if (category >= 0 && category < CategoryCount())
        m_categories[static_cast<size_t>(category)]->rows.push_back(row);
}

CString CGfxCategoryManager::Caption(int category) const {
    const Category& c = *m_categories[static_cast<size_t>(category)];
    const int count = static_cast<int>(c.rows.size());
    CString caption;
    caption.Format("Categoria: %s (%d element%c)", static_cast<LPCTSTR>(c.name), count,
                   count == 1 ? 'o' : 'i');
    return caption;
}

DWORD_PTR CGfxCategoryManager::DataOf(int category) const {
    return reinterpret_cast<DWORD_PTR>(m_categories[static_cast<size_t>(category)].get());
}

int CGfxCategoryManager::FindCategoryOfData(DWORD_PTR data) const {
    for (int i = 0; i < CategoryCount(); ++i)
        if (DataOf(i) == data)
            return i;
    return -1;
}

void CGfxCategoryManager::InsertCategoryRow(CListCtrl& list, int at, int category) {
    const CString caption = Caption(category);
    list.InsertItem(LVIF_TEXT | LVIF_PARAM, at, caption, 0, 0, 0, static_cast<LPARAM>(DataOf(category)));
}

void CGfxCategoryManager::BuildCategories(CListCtrl& list) {
    m_saved.clear();
    for (int i = 0; i < list.GetItemCount(); ++i)
        m_saved.push_back(list.GetItemData(i));
    for (auto& category : m_categories)
        category->rows.clear();
    if (m_rowCallback) {
        for (DWORD_PTR& row : m_saved)
            m_rowCallback(*this, row);
    } else {
        for (size_t i = 0; i < m_saved.size(); ++i)
            m_saved[i] = i;
        if (m_bulkCallback)
            m_bulkCallback(*this);
    }
    ShowCategories(list);
}

void CGfxCategoryManager::ShowCategories(CListCtrl& list) {
    QuietList quiet(list);
    list.DeleteAllItems();
    int at = 0;
    for (int i = 0; i < CategoryCount(); ++i) {
        InsertCategoryRow(list, at++, i);
        const Category& c = *m_categories[static_cast<size_t>(i)];
        if (c.expanded)
            for (DWORD_PTR row : c.rows)
                InsertDataRow(list, at++, row);
    }
}

void CGfxCategoryManager::RestoreRows(CListCtrl& list) {
    QuietList quiet(list);
    list.DeleteAllItems();
    for (size_t i = 0; i < m_saved.size(); ++i)
        InsertDataRow(list, static_cast<int>(i), m_saved[i]);
    for (auto& category : m_categories)
        category->rows.clear();
}

void CGfxCategoryManager::ExpandCategory(int category, int row, CListCtrl& list) {
    if (category < 0 || category >= CategoryCount())
        return;
    int at = row + 1;
    for (DWORD_PTR data : m_categories[static_cast<size_t>(category)]->rows)
        InsertDataRow(list, at++, data);
}

void CGfxCategoryManager::CollapseCategory(int row, CListCtrl& list) {
    while (row + 1 < list.GetItemCount() && FindCategoryOfData(list.GetItemData(row + 1)) < 0)
        list.DeleteItem(row + 1);
}

int CGfxCategoryManager::FindRowOfCategory(CListCtrl& list, int category) const {
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemData(i) == DataOf(category))
            return i;
    return -1;
}

int CGfxCategoryManager::AddRow(CListCtrl& list, DWORD_PTR row) {
    if (!m_rowCallback)
        return -1;
    m_saved.push_back(row);
    std::vector<size_t> counts;
    for (const auto& category : m_categories)
        counts.push_back(category->rows.size());
    m_rowCallback(*this, m_saved.back());
    int shown = -1;
    for (int i = 0; i < CategoryCount(); ++i) {
        const Category& c = *m_categories[static_cast<size_t>(i)];
        const bool isNew = static_cast<size_t>(i) >= counts.size();
        if (!isNew && c.rows.size() == counts[static_cast<size_t>(i)])
            continue;
        const int at = FindRowOfCategory(list, i);
        if (at < 0) {
            InsertCategoryRow(list, list.GetItemCount(), i);
            list.RedrawItems(list.GetItemCount() - 1, list.GetItemCount() - 1);
            continue;
        }
        list.SetItemText(at, 0, Caption(i));
        list.RedrawItems(at, at);
        if (c.expanded && !c.rows.empty())
            shown = InsertDataRow(list, at + 1, c.rows.back());
    }
    return shown;
}
