/*
 * Holds the behaviour the compose and maintenance dialogs share. WindowProc hands the information
 * channel's packets to OnCommData, which drops those not meant for this window and passes the
 * others by type to the handlers of the derived dialog. Editor and tool bar are created together,
 * and the bar's visibility decides where the editor stands. The dialog is modeless and owns
 * itself: cancelling destroys the window, and the last window message deletes the object.
 */
#include "lmr/info/publish/info_publish_dialog.h"

#include "lmr/frame/received_data.h"
#include "lmr/info/publish/info_message_box.h"
#include "lmr/info/publish/info_publish_packets.h"
#include "lmr/info/publish/info_publish_support.h"

#include "common/config/comm_data_manager.h"
#include "common/messages/registered_messages.h"
#include "platform/controls/commctrl.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <iterator>

// Also covers an object deleted without ever having had a window, for which WM_DESTROY never came.
CInfoPublishDialog::~CInfoPublishDialog() {
    UnregisterDataWindow(this);
}

void CInfoPublishDialog::OnCancel() {
    DestroyWindow();
}

// The object must therefore come from new, and no member may be touched after this.
void CInfoPublishDialog::PostNcDestroy() {
    delete this;
}

// The window handle cut to 32 bits. It goes out with each request and comes back in the answer,
// where AcceptInfoAnswer compares it.
DWORD CInfoPublishDialog::RequesterId() const {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(m_hWnd));
}

LRESULT CInfoPublishDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The message number is known only at run time, so it cannot be a case label below.
    if (message == messages::CommDataMessage())
        return OnCommData(reinterpret_cast<const CommNotifyRecord*>(lParam));
    switch (message) {
    case kZovListNotify:
        OnListDataSelMsg(wParam, lParam);
        return 0;
    case CHtmlEditor::kNotifyMessage:
        m_toolBar.OnEditorNotify(static_cast<UINT>(wParam));
        return 0;
    case WM_DESTROY:
        // Unregistered first, so that no data is sent to a window that is being taken down.
        UnregisterDataWindow(this);
        if (m_editor != nullptr && m_editor->GetSafeHwnd() != nullptr)
            m_editor->DestroyWindow();
        // The editor object goes with its window, so the pointer is cleared before later messages
        // can reach it.
        m_editor = nullptr;
        break;
    default:
        break;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

LRESULT CInfoPublishDialog::OnCommData(const CommNotifyRecord* record) {
    const std::optional<InfoAnswer> answer = AcceptInfoAnswer(record, RequesterId(), CurrentAskSerial());
    // Zero tells the sender that the packet was not taken; an answer that was handled returns 1.
    if (!answer)
        return 0;
    switch (answer->type) {
    // AcceptInfoAnswer lets submit answers through without comparing requester or serial, so the
    // handler gets no data with it.
    case info_packet::kSubmit:
        OnSubmitAnswer();
        break;
    case info_packet::kTextReply:
        OnTextReply(answer->data, answer->length);
        break;
    case info_packet::kIndexList:
    case info_packet::kCategoryList:
        OnIndexAnswer(answer->data, answer->length);
        break;
    case info_packet::kContent:
        OnContentAnswer(answer->data, answer->length);
        break;
    case info_packet::kAttachment:
        OnAttachmentAnswer(answer->data, answer->length);
        break;
    default:
        return 0;
    }
    return 1;
}

bool CInfoPublishDialog::CreateEditorIn(CWnd* placeholder, DWORD toolBarStyle) {
    // Bar and editor must both exist before AttachEditor can join them. The bar starts with no
    // size; PlaceToolBar gives it one.
    m_toolBar.CreateEx(this, TBSTYLE_FLAT, toolBarStyle, CRect(0, 0, 0, 0), kToolBarId);
    m_editor = new CHtmlEditor;
    if (!m_editor->CreateEditor(placeholder, this, this, FALSE, FALSE, TRUE)) {
        // A view that has no window is not deleted with one.
        if (m_editor->GetSafeHwnd() == nullptr)
            delete m_editor;
        m_editor = nullptr;
        ::MessageBox(m_hWnd, "Error creating CHtmlEditor", "Error", MB_OK | MB_ICONERROR);
        EndDialog(0);
        return false;
    }
    m_toolBar.AttachEditor(CHyperToolBar::kButtonResource, m_editor, placeholder, nullptr);
    return true;
}

void CInfoPublishDialog::PlaceToolBar(int top) {
    // As wide as the buttons need in one row, plus 12.
    m_toolBar.MoveWindow(0, top, m_toolBar.CalcFixedLayout(FALSE, TRUE).cx + 12, kToolBarHeight);
    m_toolBar.SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))), TRUE);
}

void CInfoPublishDialog::ShowToolBar(bool show) {
    m_toolBar.ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (m_editor != nullptr) {
        // Works on a copy, so repeated toggling does not move the editor further: a stored top of
        // 100 becomes 72 while the bar is hidden and is 100 again once it is shown.
        CRect rect = m_editorRect;
        if (!show)
            rect.top -= kToolBarHeight;
        m_editor->MoveEditor(rect, 0);
    }
}

bool CInfoPublishDialog::RouteToolBarButton(UINT id) {
    if (id < CHyperToolBar::kFirstButton || id > CHyperToolBar::kLastButton)
        return false;
    m_toolBar.OnButton(id);
    return true;
}

void CInfoPublishDialog::SortByColumnClick(int column, int columns) {
    // The column must fit both the list and the flag array: of 8 columns, a click on column 7 is
    // taken as 5. There must be at least one column, since clamp needs an upper bound not below
    // the lower.
    column = std::clamp(column, 0, std::min(columns, static_cast<int>(std::size(m_sortDescending))) - 1);
    SortInfoIndexListData(column, m_sortDescending[column]);
    // The flipped order is kept before all flags are cleared. Two clicks on column 2 sort with
    // false and then true; a click on column 0 resets column 2, which starts with false again.
    const bool flipped = !m_sortDescending[column];
    std::fill(std::begin(m_sortDescending), std::end(m_sortDescending), false);
    m_sortDescending[column] = flipped;
}

int CInfoPublishDialog::AddTitleRow(const InfoItemRecord& record) {
    // Image 1 marks an item with attachments, image 0 one without.
    const int row =
        m_itemList.InsertItem(LVIF_TEXT | LVIF_IMAGE, m_itemList.GetItemCount(), FormatInfoListTitle(record),
                              0, 0, record.AttachmentCount() > 0 ? 1 : 0, 0);
    m_itemList.SetItemText(row, 1, ReviewStateText(record.Word(info_item::kStatus)));
    return row;
}

bool CInfoPublishDialog::CanAskForItems(const char* caption) {
    if (GetCommDataManager().GetConnection(info_packet::kInfoChannel) == nullptr) {
        InfoMessageBox(this, nullptr, "没有连接网络！", MB_OK, caption);
        return false;
    }
    if (m_categoryBox.GetSafeHwnd() == nullptr) {
        InfoMessageBox(this, nullptr, "找不到栏目列表!", MB_OK, caption);
        return false;
    }
    return true;
}

// The list may have been filled anew since the item was shown, so its key is looked up among the
// current nodes.
bool CInfoPublishDialog::IsItemListed() const {
    for (int i = 0; i < m_items.GetCount(); ++i)
        if (m_items.GetAt(i)->key == m_downloads.Key())
            return true;
    return false;
}

bool CInfoPublishDialog::PaintItemRow(LPARAM lParam, COLORREF (*colourOf)(const tagZiXunInfoIndexNode*),
                                      LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    // The control sends the stage for each row only if this first stage asks for it.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return true;
    }
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        // The row number serves as the index into the nodes, so rows and m_items must stay in the
        // same order, also after sorting.
        draw->clrText = colourOf(m_items.GetAt(static_cast<int>(draw->nmcd.dwItemSpec)));
        draw->clrTextBk = 0xFFFFFF;
        *result = CDRF_DODEFAULT;
        return true;
    }
    return false;
}
