// The compose dialog's list of the author's own items: refresh, sorting, colours, the returned
// count, reading an item back with its notes and attachments, the downloads and voiding.
#include "lmr/info/publish/info_send.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/info/publish/info_message_box.h"
#include "lmr/info/publish/info_publish_packets.h"
#include "lmr/info/publish/info_publish_support.h"

#include "platform/controls/commctrl.h"

#include <algorithm>

namespace {

// Columns 0 to 4, the ones SortInfoIndexListData tells apart.
constexpr int kColumns = 5;
// For this code the value passed to OnListDataSelMsg is a row of the attachment list; for other
// codes it is taken as a node pointer.
constexpr WPARAM kAttachmentActivated = 22;
// COLORREF keeps blue in the high byte and red in the low one, so 0xFF7F3F is red 63, green 127,
// blue 255, and 0x0000FF below is pure red.
constexpr COLORREF kNewColour = 0xFF7F3F;
constexpr COLORREF kVoidedColour = 0x00C8C8;
constexpr COLORREF kReviewedColour = 0x64FF00;
constexpr COLORREF kReturnedColour = 0x0000FF;
constexpr COLORREF kOtherColour = 0xFF7F00;

// CString::Remove edits in place and returns a count, so this takes a copy and gives back the
// text; the caller's string is untouched and the call can stand inside another one.
CString RemoveAll(CString text, char c) {
    text.Remove(c);
    return text;
}

} // namespace

// The order of the tests decides when several bits are set: voided wins over reviewed, and
// reviewed over returned. Status 12 (returned and voided) therefore gets the voided colour. A
// missing node or record, or a status with none of these bits, falls to kOtherColour.
COLORREF CInfoSend::RowTextColour(const tagZiXunInfoIndexNode* node) {
    if (node == nullptr || !node->record)
        return kOtherColour;
    const DWORD status = node->record->Word(info_item::kStatus);
    if (status == 0)
        return kNewColour;
    if (status & info_item::kVoided)
        return kVoidedColour;
    if (status & info_item::kReviewed)
        return kReviewedColour;
    if (status & info_item::kReturned)
        return kReturnedColour;
    return kOtherColour;
}

void CInfoSend::RefreshItemList() {
    if (!CanAskForItems(kCaption))
        return;
    // The answer has to carry this new serial, so one that belongs to an earlier request is not
    // taken into the list emptied here.
    const BYTE serial = NextAskSerial(1);
    // Rows go before nodes, because each row's item data is a pointer to a node in m_items.
    m_itemList.DeleteAllItems();
    m_items.RemoveAll();
    SendInfoRequest(BuildCategoryBatch(m_categoryBox, 0, serial, RequesterId()));
}

void CInfoSend::OnIndexAnswer(const BYTE* data, size_t length) {
    const std::vector<const BYTE*> entries = ReadInfoIndexEntries(data, length);
    for (size_t i = 0; i < entries.size(); ++i) {
        // The loop index is stored as the node's position and counts skipped entries too: if entry
        // 0 belongs to someone else and entry 1 is kept, its position is 1. VoidSelectedItem sends
        // that position back, so it must not be renumbered after filtering.
        const InfoItemRecord entry = InfoItemRecord::FromHead(entries[i]);
        if (entry.IsValidHead() && entry.Word(info_item::kEnteredBy) == m_userNo &&
            static_cast<LONG>(entry.Word(info_item::kDepartment)) == m_departmentNo)
            m_items.Append(entries[i], static_cast<int>(i));
    }
    // Entries are appended to what m_items already holds, so the whole list is sorted again, by
    // title and descending.
    SortInfoIndexListData(0, true);
}

void CInfoSend::SortInfoIndexListData(int column, bool descending) {
    if (column < 0 || m_items.GetCount() == 0)
        return;
    // The lambda supplies the text an item is compared by, the same wording the column shows, so
    // states sort by their text and not by their bits. Column 0 and numbers above 4 use the list
    // title.
    SortInfoItems(m_items, m_itemList, descending, [&](const InfoItemRecord& record) {
        const DWORD status = record.Word(info_item::kStatus);
        switch (column) {
        case 1:
            return ReviewStateText(status);
        case 2:
            return ReturnStateText(status);
        case 3:
            return VoidStateText(status);
        case 4:
            return LookupNameText(static_cast<LONG>(record.Word(info_item::kDepartment)), m_departments);
        default:
            return FormatInfoListTitle(record);
        }
    });
    // Rows follow the sorted order of m_items. VoidSelectedItem uses one number as both row and
    // item index, so the two must stay in step.
    for (int i = 0; i < m_items.GetCount(); ++i)
        AddItemRow(m_items.GetAt(i));
    UpdateReturnedLabel();
}

void CInfoSend::AddItemRow(tagZiXunInfoIndexNode* node) {
    const InfoItemRecord& record = *node->record;
    const DWORD status = record.Word(info_item::kStatus);
    const int row = AddTitleRow(record);
    m_itemList.SetItemText(row, 2, ReturnStateText(status));
    m_itemList.SetItemText(row, 3, VoidStateText(status));
    m_itemList.SetItemText(
        row, 4, LookupNameText(static_cast<LONG>(record.Word(info_item::kDepartment)), m_departments));
    // The row keeps a plain pointer, so the node must live as long as the row does.
    m_itemList.SetItemData(row, reinterpret_cast<DWORD_PTR>(node));
}

void CInfoSend::UpdateReturnedLabel() {
    int returned = 0;
    // This compares the whole status word, not one bit: 8 counts as returned, while 12, returned
    // and since voided, does not.
    for (int i = 0; i < m_items.GetCount(); ++i)
        if (m_items.GetAt(i)->record->Word(info_item::kStatus) == info_item::kReturned)
            ++returned;
    CString text = "没有退回资讯.";
    if (returned > 0)
        text.Format("存在退回资讯  [个数:%d]", returned);
    m_returnedLabel.SetTextColor(returned > 0 ? kReturnedColour : kNewColour);
    SetDlgItemText(kReturnedLabel, text);
}

void CInfoSend::OnColumnClick(int column) {
    SortByColumnClick(column, kColumns);
}

BOOL CInfoSend::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kItemList) {
        if (header->code == LVN_COLUMNCLICK) {
            OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
            *pResult = 0;
            return TRUE;
        }
        // When PaintItemRow does not handle the drawing stage, control drops through to the base
        // class at the end.
        if (header->code == NM_CUSTOMDRAW && PaintItemRow(lParam, RowTextColour, pResult))
            return TRUE;
    }
    // Clicks on the attachment header end here, so the base class never gets to act on them.
    // Attachment rows have to stay in the order of m_attachments, since OnAttachmentAnswer uses a
    // row number as its index.
    if (header != nullptr && header->idFrom == kAttachmentList && header->code == LVN_COLUMNCLICK) {
        *pResult = 0;
        return TRUE;
    }
    return CInfoPublishDialog::OnNotify(wParam, lParam, pResult);
}

void CInfoSend::OnListDataSelMsg(WPARAM code, LPARAM value) {
    if (code == kAttachmentActivated) {
        RequestAttach(static_cast<int>(value));
        return;
    }
    if (code == kZovListPressed && GetFocus() == &m_attachmentList)
        return;
    // Only a node of this dialog's own list is taken.
    tagZiXunInfoIndexNode* node = nullptr;
    // The value is only compared with the nodes held now and is not dereferenced, so a pointer
    // left over from before a refresh simply finds no match.
    for (int i = 0; i < m_items.GetCount(); ++i)
        if (reinterpret_cast<LPARAM>(m_items.GetAt(i)) == value && value != 0)
            node = m_items.GetAt(i);
    if (node == nullptr) {
        m_downloads.ForgetItem();
        return;
    }
    SetDlgItemText(kReturnText, "");
    m_titleBox.SetWindowText("");
    ClearEditor();
    ClearAttachments();
    m_downloads.SetRunning(true);
    m_authorNote.Reset();
    m_reviewerNote.Reset();
    const int role = m_roleBox.FindString(-1, RemoveAll(m_authorNote.Name(), '\x01'));
    // FindString returns -1 when no entry begins with the name, and SetCurSel(-1) then leaves the
    // box without a selection.
    m_roleBox.SetCurSel(role);
    SetDlgItemText(kNoteEdit, RemoveAll(m_authorNote.Text(), '\x01'));
    // OnContentAnswer splits the reply with the help of this item, so it has to be set before that
    // answer comes in.
    m_downloads.SetItem(*node->record, node->key);
    SendInfoRequest(BuildContentRequest(*node->record, node->key, NextAskSerial(1), RequesterId()));
    const CString title = node->record->Title();
    // Cuts the category prefix: in "[ab] cd" the bracket is at 3, and Mid(5) skips it and the
    // blank, giving "cd". A title without a bracket is taken whole.
    const int bracket = title.Find(']');
    m_titleBox.SetWindowText(bracket > 0 ? title.Mid(bracket + 2) : title);
    const DWORD star = node->record->Word(info_item::kStar) & info_item::kStarMask;
    for (int i = 0; i < m_starBox.GetCount(); ++i)
        if (m_starBox.GetItemData(i) == star)
            m_starBox.SetCurSel(i);
}

void CInfoSend::OnContentAnswer(const BYTE* data, size_t length) {
    if (length == 0)
        return;
    m_authorNote.Reset();
    m_reviewerNote.Reset();
    // Empties what an earlier answer left, so that the split does not add to it. m_attachments
    // refers to the array inside m_downloads, so the split fills the very list the downloads work
    // on.
    ClearAttachments();
    CString text;
    SplitInfoContent(m_downloads.Item(), data, length, &text, &m_attachments, &m_authorNote, &m_reviewerNote);
    // Without a current item no rows are made and nothing is downloaded, but the role, the note
    // and the editor are still filled.
    if (m_downloads.Item() != nullptr) {
        for (size_t i = 0; i < m_attachments.size(); ++i)
            AddAttachmentRow();
        NumberAttachmentRows(m_attachmentList);
        StartAttachmentDownload();
    }
    CString name = m_authorNote.Name();
    name.Remove(' ');
    // Entry 0 is the fallback for an empty name or one that no entry begins with; otherwise the
    // first matching entry is taken.
    int role = 0;
    for (int i = 0; i < m_roleBox.GetCount() && !name.IsEmpty(); ++i) {
        CString entry;
        m_roleBox.GetLBText(i, entry);
        if (entry.Find(name) == 0) {
            role = i;
            break;
        }
    }
    m_roleBox.SetCurSel(role);
    CString note = m_authorNote.Text();
    note.Remove(' ');
    SetDlgItemText(kNoteEdit, note);
    if (m_editor != nullptr)
        m_editor->GetDocument().LoadHtml(text);
}

void CInfoSend::StartAttachmentDownload() {
    m_downloads.Start(m_attachmentList, RequesterId(), m_hWnd, IsItemListed());
}

int CInfoSend::RequestAttach(int row) {
    return m_downloads.RequestAttach(row, m_attachmentList, IsItemListed(), RequesterId(), m_hWnd);
}

void CInfoSend::OnAttachmentAnswer(const BYTE* data, size_t length) {
    // A negative row means there is no row to update. Continue runs in either case, because the
    // next request is sent only from here, after each answer.
    const int row = m_downloads.Store(m_attachmentList, data, length);
    if (row >= 0) {
        if (m_attachments[row]->IsReturnText())
            ShowReturnText(*m_attachments[row]);
        SetAttachmentRowText(row);
        NumberAttachmentRows(m_attachmentList);
    }
    m_downloads.Continue(m_attachmentList, RequesterId(), m_hWnd, IsItemListed());
}

void CInfoSend::ShowReturnText(const InfoAttachment& attachment) {
    // The bytes need not end in a zero, so the length is the distance to the first zero or,
    // without one, the full data size.
    const CString text(reinterpret_cast<const char*>(attachment.data.data()),
                       static_cast<int>(strnlen(reinterpret_cast<const char*>(attachment.data.data()),
                                                attachment.data.size())));
    SetDlgItemText(kReturnText, text);
}

void CInfoSend::VoidSelectedItem() {
    // Without a marked row this is -1, and the check below relies on GetAt giving no node for it.
    const int row = m_itemList.GetSelectionMark();
    tagZiXunInfoIndexNode* node = m_items.GetAt(row);
    if (node == nullptr || !node->record)
        return;
    InfoItemRecord& record = *node->record;
    const DWORD status = record.Word(info_item::kStatus);
    // A returned item passes this test and may be voided, its status going from 8 to 12.
    if (status & (info_item::kReviewed | info_item::kDeleted | info_item::kVoided)) {
        InfoMessageBox(this, nullptr, "不能修改该资讯!!", MB_OK, kCaption);
        return;
    }
    // The bit is set in the local record first because the request carries the record's bytes. The
    // row text changes at once, without waiting for an answer.
    record.SetWord(info_item::kStatus, status | info_item::kVoided);
    SendInfoStateChange(record.bytes, node->position, 0);
    m_itemList.SetItemText(row, 3, "已作废");
}
