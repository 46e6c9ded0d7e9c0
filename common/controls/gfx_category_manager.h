#pragma once
// The category rows of an owner-drawn list: the list's rows are kept by their data values and
// shown under captions "Categoria: %s (%d element%c)" that expand and collapse. The owner puts rows
// into categories through a callback: one call per row, or one call for all rows when it has no
// per-row callback. A category row's data value is the address of its category record, which stays
// where it is for the manager's life.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CListCtrl;

class CGfxCategoryManager {
public:
    enum Kind : int { kText = 0, kDate = 2, kNumber = 4 };
    struct Category {
        CString name;
        std::vector<DWORD_PTR> rows;
        int kind = kText;
        bool expanded = false;
        CString match;
        int64_t fromDate = 0, toDate = 0;
        double fromNumber = 0, toNumber = 0;
    };
    // Puts one saved row (its data value) into categories.
    using RowCallback = std::function<void(CGfxCategoryManager& manager, DWORD_PTR& row)>;
    // Puts the saved rows, numbered 0 to n - 1, into categories.
    using BulkCallback = std::function<void(CGfxCategoryManager& manager)>;

    void SetCallbacks(RowCallback row, BulkCallback bulk);

    int AddTextCategory(const CString& name, const CString& match);
    int AddDateCategory(const CString& name, int64_t from, int64_t to);
    int AddNumberCategory(const CString& name, double from, double to);
    int FindTextCategory(const CString& text) const;
    // Upper bounds are exclusive.
    int FindDateCategory(int64_t date) const;
    int FindNumberCategory(double number) const;
    void AddRowToCategory(int category, DWORD_PTR row);

    void BuildCategories(CListCtrl& list);
    void ShowCategories(CListCtrl& list);
    void RestoreRows(CListCtrl& list);
    void ExpandCategory(int category, int row, CListCtrl& list);
    void CollapseCategory(int row, CListCtrl& list);
    // The row shown for the new data under an expanded category, else -1; needs the per-row callback.
    int AddRow(CListCtrl& list, DWORD_PTR row);
    int FindCategoryOfData(DWORD_PTR data) const;

    int CategoryCount() const { return static_cast<int>(m_categories.size()); }
    Category& GetCategory(int index) { return *m_categories[static_cast<size_t>(index)]; }
    const std::vector<DWORD_PTR>& SavedRows() const { return m_saved; }
    CString Caption(int category) const;

private:
    Category& AddCategory(const CString& name, int kind);
    DWORD_PTR DataOf(int category) const;
    int FindRowOfCategory(CListCtrl& list, int category) const;
    void InsertCategoryRow(CListCtrl& list, int at, int category);

    RowCallback m_rowCallback;
    BulkCallback m_bulkCallback;
    std::vector<DWORD_PTR> m_saved;
    std::vector<std::unique_ptr<Category>> m_categories;
};
