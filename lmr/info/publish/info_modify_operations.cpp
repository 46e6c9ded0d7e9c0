// The maintenance operations on the selected items and the rights that guard them.
#include "lmr/info/publish/dlg_input_info.h"
#include "lmr/info/publish/info_message_box.h"
#include "lmr/info/publish/info_modify.h"
#include "lmr/info/publish/info_publish_packets.h"
#include "lmr/info/publish/info_publish_support.h"

#include "lmr/account/account_form_readers.h"
#include "lmr/chart/framework/login_account.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/program_utilities.h"
#include "common/config/server_record.h"
#include "common/stock/fixed_text.h"
#include "platform/base/file.h"
#include "platform/controls/file_dialog.h"

#include <algorithm>

namespace {

constexpr char kAskCaption[] = "提示";

} // namespace

bool CInfoModify::Permits(DWORD wanted) {
    if ((PublishingRights() & wanted) != 0)
        return true;
    InfoMessageBox(this, nullptr, "您没有此权限！！", MB_OK, kCaption);
    return false;
}

int CInfoModify::Ask(LPCSTR text, LPCSTR caption, UINT icon) {
    return InfoMessageBox(this, nullptr, text, MB_YESNO | MB_DEFBUTTON2 | icon, caption);
}

// The refusals every test shares: voided, deleted, then (where tested) returned.
bool CInfoModify::Refuse(const InfoItemRecord& record, bool checkReturned) {
    const DWORD status = record.Word(info_item::kStatus);
    const char* refusal = nullptr;
    if (status & info_item::kVoided)
        refusal = "不能操作已作废信息！！";
    else if (status & info_item::kDeleted)
        refusal = "不能操作已删除信息！！";
    else if (checkReturned && (status & info_item::kReturned))
        refusal = "不能操作已退回信息！！";
    if (refusal != nullptr)
        InfoMessageBox(this, nullptr, refusal, MB_OK, kCaption);
    return refusal != nullptr;
}

bool CInfoModify::CanReview(const InfoItemRecord& record) {
    if (!Permits(kFullRight | kReviewRight))
        return false;
    return !Refuse(record, true) && (record.Word(info_item::kStatus) & info_item::kReviewed) == 0;
}

bool CInfoModify::CanRevoke(const InfoItemRecord& record) {
    if (!Permits(kFullRight | kReviewRight))
        return false;
    return !Refuse(record, true) && (record.Word(info_item::kStatus) & info_item::kReviewed) != 0;
}

bool CInfoModify::MayDeleteOrRestore(const InfoItemRecord& record) {
    if (!Permits(kFullRight | kDeleteRight))
        return false;
    if (record.Word(info_item::kStatus) & info_item::kVoided) {
        InfoMessageBox(this, nullptr, "不能操作已作废信息！！", MB_OK, kCaption);
        return false;
    }
    return true;
}

bool CInfoModify::CanDelete(const InfoItemRecord& record) {
    if (!MayDeleteOrRestore(record))
        return false;
    const DWORD status = record.Word(info_item::kStatus);
    if (status & info_item::kDeleted)
        return false;
    return (status & info_item::kReviewed) == 0 ||
           Ask("正在删除已审核信息！！确认是否继续？", kCaption, MB_ICONSTOP) == IDYES;
}

bool CInfoModify::CanRestore(const InfoItemRecord& record) {
    if (!MayDeleteOrRestore(record))
        return false;
    const DWORD status = record.Word(info_item::kStatus);
    return (status & info_item::kDeleted) != 0 &&
           Ask("正在恢复已删除信息！！确认是否继续？", kCaption, MB_ICONSTOP) == IDYES;
}

std::vector<std::pair<int, tagZiXunInfoIndexNode*>> CInfoModify::SelectedRows() const {
    std::vector<std::pair<int, tagZiXunInfoIndexNode*>> rows;
    for (int row = 0; row < m_itemList.GetItemCount(); ++row)
        if ((m_itemList.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0 &&
            m_items.GetAt(row) != nullptr)
            rows.emplace_back(row, m_items.GetAt(row));
    return rows;
}

void CInfoModify::SaveContent() {
    const auto rows = SelectedRows();
    if (rows.empty())
        return;
    CString name = rows.front().second->record->Title();
    MakeValidFileName(name);
    CFileDialog picker(FALSE, nullptr, name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "All files(*.*)|*.*|",
                       this);
    if (picker.DoModal() != IDOK)
        return;
    CString text;
    GetDlgItemText(kContentEdit, text);
    CFile file;
    // A file that cannot be made ends the saving without a word.
    if (!file.Open(picker.GetPathName() + ".txt", CFile::modeCreate | CFile::modeWrite))
        return;
    file.Write(static_cast<LPCSTR>(text), static_cast<UINT>(text.GetLength()));
}

void CInfoModify::SetStatusColumn(int row, int column, const CString& text) {
    m_itemList.SetItemText(row, column, text);
}

void CInfoModify::ChangeSelectedStatus(bool (CInfoModify::*allowed)(const InfoItemRecord&), DWORD set,
                                       DWORD clear, int column, const char* text) {
    for (const auto& [row, node] : SelectedRows()) {
        if (!(this->*allowed)(*node->record))
            continue;
        node->record->SetWord(info_item::kStatus, (node->record->Word(info_item::kStatus) & ~clear) | set);
        SendInfoStateChange(node->record->bytes, node->position, 0);
        SetStatusColumn(row, column, text);
    }
}

void CInfoModify::SubmitCopy(const InfoItemRecord& record, DWORD status) {
    CString text = m_editor != nullptr ? m_editor->GetDocument().GetHtml() : CString();
    if (m_authorNote.IsValid())
        text += m_authorNote.ToText();
    CString role, note;
    if (m_roleBox.GetCurSel() >= 0)
        m_roleBox.GetLBText(m_roleBox.GetCurSel(), role);
    GetDlgItemTextTrimmed(this, kNoteEdit, note);
    if (!role.IsEmpty() && !note.IsEmpty()) {
        InfoNoteBlock reviewer;
        reviewer.Fill(InfoNoteBlock::kReviewer, role, note);
        text += reviewer.ToText();
    }
    std::vector<const InfoAttachment*> attachments;
    for (const auto& attachment : m_downloads.Attachments())
        attachments.push_back(attachment.get());
    const std::vector<BYTE> body = BuildInfoSubmitBody(record, status, text, attachments, InfoNow());
    SendInfoPacket(info_packet::kSubmit, body.data(), static_cast<int>(body.size()));
}

void CInfoModify::Review(int row, tagZiXunInfoIndexNode* node) {
    InfoItemRecord& record = *node->record;
    record.SetWord(info_item::kStatus, info_item::kReviewed | info_item::kVoided);
    SetEntryUser(record, m_userNo, true);
    SendInfoStateChange(record.bytes, node->position, 0);
    SetStatusColumn(row, 1, "已审核");
    SubmitCopy(record, info_item::kReviewed);
}

void CInfoModify::ReturnMarkedItem() {
    const int row = m_itemList.GetSelectionMark();
    tagZiXunInfoIndexNode* node = m_items.GetAt(row);
    if (node == nullptr || !CanReview(*node->record))
        return;
    if (m_downloads.Item() != nullptr && m_downloads.Item()->AttachmentCount() >= 1 &&
        Ask("退回需要下载所有的附件，请确认是否需要自动下载？", kAskCaption, MB_ICONQUESTION) == IDYES)
        m_downloads.Start(m_attachmentList, RequesterId(), m_hWnd, IsItemListed());
    CDLGInputInfo input(this);
    if (input.Run("退回资讯原因", "资讯退回信息", "[退回理由]\r\n", nullptr, 0) != IDOK)
        return;
    if (Ask("请确认附件是否全部下载完成？", kAskCaption, MB_ICONQUESTION) != IDYES)
        return;
    CCommConnection* connection = GetCommDataManager().GetConnection(1);
    const CString account = connection != nullptr ? FixedFieldText(connection->Record().szUser,
                                                                   sizeof(connection->Record().szUser))
                                                  : CString();
    CString reason;
    reason.Format("信息被[%s][%s]退回：\r\n", account.GetString(), GetLoginAccount().userName.GetString());
    reason += input.GetText();
    auto attachment = std::make_unique<InfoAttachment>();
    attachment->name = ReturnTextAttachmentName();
    attachment->data.assign(reason.GetString(), reason.GetString() + reason.GetLength());
    attachment->stamp = static_cast<DWORD>(InfoNow());
    m_downloads.Attachments().push_back(std::move(attachment));
    SetAttachmentRow(static_cast<int>(m_downloads.Attachments().size()) - 1, 1);
    NumberAttachmentRows(m_attachmentList);
    InfoItemRecord& record = *node->record;
    record.SetWord(info_item::kStatus, info_item::kReturned | info_item::kVoided);
    SendInfoStateChange(record.bytes, node->position, 0);
    SubmitCopy(record, info_item::kReturned);
}

void CInfoModify::DoListCommand(UINT command) {
    if (m_itemList.GetSelectedCount() == 0 && command != kDeleteAll)
        return;
    switch (command) {
    case kReview:
        for (const auto& [row, node] : SelectedRows()) {
            if (!CanReview(*node->record))
                continue;
            bool missing = false;
            for (const auto& attachment : m_downloads.Attachments())
                missing = missing || !attachment->IsDownloaded();
            if (m_downloads.Item() != nullptr && missing) {
                if (Ask("操作需要下载所有的附件，请确认是否需要自动下载？", kAskCaption, MB_ICONQUESTION) ==
                    IDYES)
                    m_downloads.Start(m_attachmentList, RequesterId(), m_hWnd, IsItemListed());
                return;
            }
            if (Ask("请确认附件是否全部下载完成？", kAskCaption, MB_ICONQUESTION) != IDYES)
                continue;
            Review(row, node);
        }
        return;
    case kReturn:
        ReturnMarkedItem();
        return;
    case kRevoke:
        ChangeSelectedStatus(&CInfoModify::CanRevoke, 0, info_item::kReviewed, 1, "未审核");
        return;
    case kDeleteAll:
        if (m_itemList.GetItemCount() == 0 || Ask("是否清空所有数据?", kAskCaption, MB_ICONQUESTION) != IDYES)
            return;
        for (int row = 0; row < m_itemList.GetItemCount(); ++row)
            m_itemList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        [[fallthrough]];
    case kDelete:
        ChangeSelectedStatus(&CInfoModify::CanDelete, info_item::kDeleted, 0, 2, "已删除");
        return;
    case kRestore:
        ChangeSelectedStatus(&CInfoModify::CanRestore, 0, info_item::kDeleted, 2, "");
        return;
    case kChangeStar: {
        DWORD_PTR chosenStar = 0;
        if (!GetComboItemData(&m_starBox, chosenStar, -1))
            return;
        const auto star = static_cast<DWORD>(chosenStar);
        for (const auto& [row, node] : SelectedRows()) {
            if (!CanReview(*node->record))
                continue;
            const DWORD word = (node->record->Word(info_item::kStar) & 0xF07FFFFF) | star;
            node->record->SetWord(info_item::kStar, word);
            SendInfoStateChange(node->record->bytes, node->position, 0);
            if (StarColumn() >= 0)
                SetStatusColumn(row, StarColumn(), StarLevelText(word, m_stars));
        }
        return;
    }
    default:
        return;
    }
}
