// The dialog's answers from the account service: the quote-channel packet naming this dialog, the
// framed account record inside it, and the table that asked for it.
#include "lmr/account/account_answer_reader.h"
#include "lmr/account/dlg_bk_zixun_info.h"

#include "common/config/comm_notify_record.h"
#include "platform/base/bounded_bytes.h"

#include <cstdlib>
#include <cstring>

LRESULT CDlgBKZiXunInfo::OnCommData(const CommNotifyRecord* record) {
    if (record == nullptr || record->dwDataKind != kCommDataWholePacket)
        return 0;
    const std::optional<AccountAnswer> answer =
        ReadAccountAnswer(static_cast<const BYTE*>(record->pData), record->dwDataLength, RequesterId());
    if (!answer)
        return 0;
    if (answer->prefixDisagrees)
        DeferMessage("Worning!!!!");
    return OnAccountAnswer(answer->record, answer->size);
}

LRESULT CDlgBKZiXunInfo::OnAccountAnswer(const BYTE* record, size_t size) {
    using namespace account_answer;
    const BoundedBytes bytes(record, size);
    if (bytes.Field<BYTE>(kMarkOffset) != kMark || bytes.Field<LONG>(kTextLengthOffset) <= 0)
        return 0;
    const auto function = bytes.Field<WORD>(kFunctionOffset);
    const LONG returnCode = bytes.Field<LONG>(kReturnCodeOffset);
    if (function == kAccountStatusFunction) {
        if (returnCode >= 0)
            return 1;
        DeferMessage(AccountRecordText(record, size, kAccountStatusTextAt));
        return 0;
    }
    if (returnCode < 0) {
        DeferMessage(AccountRecordText(record, size, kTextOffset));
        return 0;
    }
    struct Stage {
        CBaseOracleTable* table;
        const char* prefix;
    };
    const Stage stages[] = {{&m_columns, "获取栏目..."},
                            {&m_items, "获取预约表..."},
                            {&m_booking, "我的预约..."},
                            {&m_advice, "反馈意见..."}};
    for (const Stage& stage : stages) {
        if (static_cast<WORD>(stage.table->GetFunctionNo()) != function)
            continue;
        if (stage.table->ParseReply(record, size) == 0) {
            DeferMessage(stage.table->GetReturnCode() == 0 ? stage.prefix + stage.table->GetMessage()
                                                           : stage.table->GetMessage());
            return 0;
        }
        if (stage.table->GetReturnCode() != 0) {
            DeferMessage(stage.table->GetMessage());
            return 0;
        }
        if (stage.table == &m_columns)
            FillColumnTree();
        else if (stage.table == &m_items)
            FillItemList();
        else if (stage.table == &m_booking)
            DeferMessage("预约成功,我们的工作人员将尽快与您联系");
        else {
            m_mainText.SetWindowText("");
            DeferMessage("谢谢您的宝贵意见和建议");
        }
        return 1;
    }
    return 0;
}

void CDlgBKZiXunInfo::FillColumnTree() {
    m_descriptions.RemoveAll();
    m_tree.DeleteAllItems();
    if (m_columns.GetColumnCount() < 1 || m_columns.GetRowCount() < 1)
        return;
    CUIntArray roots;
    if (m_columns.FindRowsBySiteLength(1, roots) <= 0)
        return;
    InsertColumnRows(roots, TVI_ROOT);
    SelectRequestedItem();
    GetDlgItem(kRefresh)->ShowWindow(SW_HIDE);
}

void CDlgBKZiXunInfo::InsertColumnRows(const CUIntArray& rows, HTREEITEM parent) {
    // Fields of the column list, in the table's order.
    constexpr int kNumber = 0;
    constexpr int kSite = 1;
    constexpr int kName = 2;
    constexpr int kContent = 4;
    constexpr int kTitle = 7;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const int row = static_cast<int>(rows[i]);
        const auto cell = [&](int field) { return m_columns.GetCell(row, m_columns.AnswerColumnOf(field)); };
        // Feedback goes only to the columns that are titles, and to none below another.
        if (m_mode == kFeedback && std::atoi(cell(kTitle)) != 1)
            continue;
        const LONG number = std::atol(cell(kNumber));
        HTREEITEM item = m_tree.InsertItem(cell(kName), parent, TVI_LAST);
        m_tree.SetItemData(item, static_cast<DWORD_PTR>(number));
        m_descriptions.SetAt(number, cell(kContent));
        CUIntArray children;
        const CString site = cell(kSite);
        if (!site.IsEmpty() && m_columns.FindChildRows(site, children) > 0)
            InsertColumnRows(children, item);
    }
}

void CDlgBKZiXunInfo::FillItemList() {
    m_descriptions.RemoveAll();
    m_tree.DeleteAllItems();
    if (m_items.GetColumnCount() < 1 || m_items.GetRowCount() < 1)
        return;
    constexpr int kNumber = 0;
    constexpr int kName = 1;
    constexpr int kComments = 2;
    for (int row = 0; row < m_items.GetRowCount(); ++row) {
        const auto cell = [&](int field) { return m_items.GetCell(row, m_items.AnswerColumnOf(field)); };
        const LONG number = std::atol(cell(kNumber));
        HTREEITEM item = m_tree.InsertItem(cell(kName), TVI_ROOT, TVI_LAST);
        m_tree.SetItemData(item, static_cast<DWORD_PTR>(number));
        m_descriptions.SetAt(number, cell(kComments));
    }
    SelectRequestedItem();
    GetDlgItem(kRefresh)->ShowWindow(SW_HIDE);
}

void CDlgBKZiXunInfo::SelectRequestedItem() {
    // Depth first: each root before its subtree.
    HTREEITEM found = nullptr;
    for (HTREEITEM item = m_tree.GetRootItem(); item != nullptr && found == nullptr;) {
        if ((m_requestedNo >= 0 && static_cast<int>(m_tree.GetItemData(item)) == m_requestedNo) ||
            (m_requestedNo < 0 && !m_requestedName.IsEmpty() && m_tree.GetItemText(item) == m_requestedName))
            found = item;
        HTREEITEM next = m_tree.GetChildItem(item);
        for (HTREEITEM up = item; next == nullptr && up != nullptr; up = m_tree.GetParentItem(up))
            next = m_tree.GetNextSiblingItem(up);
        item = next;
    }
    if (found == nullptr && m_requestedNo < 0 && m_requestedName.IsEmpty())
        found = m_tree.GetRootItem();
    m_tree.SetFocus();
    if (found != nullptr)
        m_tree.SelectItem(found);
}
