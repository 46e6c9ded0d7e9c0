// The block manager's categories: the sections of "block.def" and the user blocks' own category,
// blocks dragged from the block list onto a category, and the removal of a category.
#include "lmr/tools/blocks/dlg_block_manager.h"

#include "lmr/tools/blocks/list_rows.h"

#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "platform/controls/commctrl.h"
#include "platform/window/message_box.h"

namespace {

constexpr char kCategoryCaption[] = "提示：";
// The categories that gather blocks of other categories, and the favourites: none can be deleted.
const char* const kKeptCategories[] = {"全部自定板块", "全部系统板块", "常用板块"};

} // namespace

void CDlgBlockManager::LoadSystemCategories() {
    CStringArray sections;
    GetPublicData()->ReadSettingSection(nullptr, &sections, GetBlockFolder() + "block.def", CString());
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        m_systemCategories.Add(sections[i]);
        m_categories.InsertItem(m_categories.GetItemCount(), sections[i], kBlockImage);
    }
}

bool CDlgBlockManager::IsSystemCategory(const CString& name) const {
    if (name.IsEmpty())
        return false;
    for (INT_PTR i = 0; i < m_systemCategories.GetSize(); ++i)
        if (m_systemCategories[i].CompareNoCase(name) == 0)
            return true;
    return false;
}

void CDlgBlockManager::FillCategoryList() {
    m_categories.DeleteAllItems();
    // Mode 8 has a bit within 0x7F and lists the categories; 0x80 has none, so the list stays
    // empty.
    if ((m_mode & kCategoryBits) != 0) {
        // The user category stands first, and a section of the same name in "block.def" is skipped
        // below so that it is not listed twice.
        m_categories.InsertItem(0, kUserCategory, kBlockImage);
        for (INT_PTR i = 0; i < m_systemCategories.GetSize(); ++i)
            if (!m_systemCategories[i].IsEmpty() && m_systemCategories[i] != kUserCategory)
                m_categories.InsertItem(m_categories.GetItemCount(), m_systemCategories[i], kBlockImage);
    }
    SelectListRow(m_categories, 0);
    FillBlockList(CString());
}

// Works on a copy, since ScreenToClient changes the point in place. The result is -1 where no row
// lies.
int CDlgBlockManager::CategoryRowAt(const POINT* screen) {
    CPoint point = *screen;
    m_categories.ScreenToClient(&point);
    return m_categories.HitTest(point);
}

// Answers 1 over a row and 0 elsewhere. Whether the category takes blocks is decided only in
// DropOnCategories, so a system category also gives 1 here.
LRESULT CDlgBlockManager::DragOverCategories(const POINT* screen) {
    if (screen == nullptr)
        return 0;
    m_categories.SetFocus();
    const int mark = m_categories.GetSelectionMark();
    if (mark >= 0)
        m_categories.SetItemState(mark, LVIS_FOCUSED, LVIS_FOCUSED);
    const int row = CategoryRowAt(screen);
    if (row < 0)
        return 0;
    // Only one row can hold LVIS_FOCUSED, so the focus frame moves from the marked row to the one
    // under the pointer while the selection stays.
    m_categories.SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
    return 1;
}

LRESULT CDlgBlockManager::DropOnCategories(const POINT* screen) {
    if (screen == nullptr)
        return 0;
    const int row = CategoryRowAt(screen);
    if (row < 0)
        return 0;
    const CString target = m_categories.GetItemText(row, 0);
    const std::vector<int> blocks = SelectedListRows(m_blocks);
    // Blocks are never dropped into the system's own categories.
    if (IsSystemCategory(target) || blocks.empty())
        return 0;
    // Read before SelectListRow below makes the target the selected category.
    const CString current = CategoryAtMark();
    for (int block : blocks) {
        const CString name = m_blocks.GetItemText(block, 0);
        // Unregister comes first: for a block dropped on its own category the two calls then leave
        // it listed, while the other order would take it out.
        GetPublicData()->UpdateBlock(name, Unregister, nullptr, current, FALSE);
        GetPublicData()->UpdateBlock(name, Register, nullptr, target, FALSE);
    }
    SelectListRow(m_categories, row);
    return 1;
}

void CDlgBlockManager::DeleteCategory() {
    const CString category = CategoryAtMark();
    if (category.IsEmpty()) {
        UpdateButtons();
        return;
    }
    // Refused are the sections of "block.def" and the kept names, both without regard to case.
    bool kept = IsSystemCategory(category);
    for (const char* name : kKeptCategories)
        kept = kept || category.CompareNoCase(name) == 0;
    CString text;
    if (kept) {
        text.Format("对不起，\"%s\"分类不能删除！", static_cast<LPCSTR>(category));
        ::MessageBox(m_hWnd, text, kCategoryCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    text.Format("请确认是否删除 \"%s\" 分类？", static_cast<LPCSTR>(category));
    if (::MessageBox(m_hWnd, text, kCategoryCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The row goes while the mark still points at it; FillCategoryList rebuilds the list
    // afterwards. It inserts the user category again as row 0, so deleting that one clears its
    // listing but does not remove the category from the dialog.
    m_categories.DeleteItem(m_categories.GetSelectionMark());
    m_blocks.DeleteAllItems();
    m_contracts.DeleteAllItems();
    // The user blocks' files stay; only their listing goes.
    if (category.CompareNoCase(kUserCategory) == 0)
        GetPublicData()->WriteSetting(kUserCategory, nullptr, nullptr, GetBlockFolder() + "UsrDefblock.def",
                                      CString());
    LoadSystemCategories();
    FillCategoryList();
    UpdateButtons();
}
