#include "recv/default_mark_list.h"

#include "platform/controls/commctrl.h"
#include "platform/window/message_box.h"

#include <algorithm>

namespace {

constexpr int kDefaultMarkImage = 0;
constexpr UINT kDefaultMarkBitmap = 11003;

} // namespace

bool CreateDefaultMarkImages(CImageList& images) {
    return images.Create(kDefaultMarkBitmap, 16, 0, RGB(255, 255, 255)) != FALSE;
}

void AttachDefaultMarkImages(CListCtrl& list, CImageList& images) {
    if (!CreateDefaultMarkImages(images))
        return;
    list.SetImageList(&images, LVSIL_SMALL);
    list.SetImageList(&images, LVSIL_NORMAL);
}

int DefaultMarkedRow(const CListCtrl& list) {
    for (int row = 0; row < list.GetItemCount(); ++row) {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        if (list.GetItem(&item) && item.iImage == kDefaultMarkImage)
            return row;
    }
    return -1;
}

void PutDefaultMark(CListCtrl& list, int nRow) {
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItem(row, 0, LVIF_IMAGE, nullptr, row == nRow ? kDefaultMarkImage : I_IMAGENONE, 0, 0, 0);
}

void SelectAndMarkRow(CListCtrl& list, int nRow) {
    list.EnsureVisible(nRow, FALSE);
    list.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(nRow);
}

std::vector<int> SelectedRows(const CListCtrl& list) {
    std::vector<int> rows;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
        rows.push_back(list.GetNextSelectedItem(pos));
    return rows;
}

bool IsDefaultSelected(const CListCtrl& list) {
    const std::vector<int> rows = SelectedRows(list);
    return std::find(rows.begin(), rows.end(), DefaultMarkedRow(list)) != rows.end();
}

bool ConfirmDeleteSelected(HWND hOwner) {
    return ::MessageBox(hOwner, "您真的确定删除选中项？", "提示：", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void DeleteRowsKeepingDefault(CListCtrl& list, const std::vector<int>& rows,
                              const std::function<void(int nRow)>& removeEntry, const std::function<void()>& setDefault) {
    if (rows.empty())
        return;
    bool lastWasDefault = false;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        removeEntry(*it);
        lastWasDefault = DefaultMarkedRow(list) == *it;
        list.DeleteItem(*it);
    }
    if (lastWasDefault && list.GetItemCount() > 0) {
        SelectAndMarkRow(list, std::min(rows.front(), list.GetItemCount() - 1));
        setDefault();
        return;
    }
    const int mark = list.GetSelectionMark();
    list.SetSelectionMark(-1);
    setDefault();
    list.SetSelectionMark(mark);
}
