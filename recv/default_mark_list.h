#pragma once
// The server and proxy lists of the communication settings mark their default row with image 0 of
// their image list; the mark is the only record of the default while the list is open. These helpers
// keep that mark and the deletion rule the two lists share.
#include "platform/controls/list_view.h"

#include <functional>
#include <vector>

// Image 0, the default mark, from bitmap resource 11003 with white as the transparent colour.
bool CreateDefaultMarkImages(CImageList& images);
void AttachDefaultMarkImages(CListCtrl& list, CImageList& images);

// The row carrying the default mark, or -1.
int DefaultMarkedRow(const CListCtrl& list);
// The mark on this row and on no other.
void PutDefaultMark(CListCtrl& list, int nRow);
// Made visible, selected and focused, and given the selection mark.
void SelectAndMarkRow(CListCtrl& list, int nRow);
std::vector<int> SelectedRows(const CListCtrl& list);
bool IsDefaultSelected(const CListCtrl& list);

// Asks "您真的确定删除选中项？"; true for Yes.
bool ConfirmDeleteSelected(HWND hOwner);
// Removes the rows from the last to the first, each after removeEntry has deleted its stored entry.
// When the last row removed (the first given) was the default, the row now in its place (or the new
// last row) is selected and made the default through setDefault; otherwise setDefault runs with no
// selection mark, which leaves the marks as they are.
void DeleteRowsKeepingDefault(CListCtrl& list, const std::vector<int>& rows,
                              const std::function<void(int nRow)>& removeEntry, const std::function<void()>& setDefault);
