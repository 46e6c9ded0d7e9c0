/*
 * Fetches an item's attachments from the server one at a time and keeps their bytes in memory.
 * Start marks row 0 and sends its request; when the answer comes, the dialog calls Store, which
 * files the bytes under the marked row, and then Continue, which moves the mark and sends the next
 * request. An answer is matched to its attachment by the list's selection mark alone.
 */
#include "lmr/info/publish/info_attachment_downloads.h"

#include "lmr/account/attachment_file.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/info/publish/info_publish_packets.h"
#include "lmr/info/publish/info_publish_support.h"

#include "platform/controls/list_view.h"
#include "platform/window/message_box.h"

void InfoAttachmentDownloads::SetItem(const InfoItemRecord& record, DWORD key) {
    m_key = key;
    if (record.AttachmentCount() > 0)
        m_current = record;
    else
        m_current.reset();
}

void InfoAttachmentDownloads::Clear() {
    m_attachments.clear();
    m_running = false;
    m_index = 0;
}

int InfoAttachmentDownloads::RequestAttach(int row, const CListCtrl& list, bool listed, DWORD requester,
                                           HWND owner) {
    // The rows and the attachments are counted separately, so the row has to fit both before it
    // indexes the array.
    if (row < 0 || row >= list.GetItemCount() || row >= static_cast<int>(m_attachments.size()))
        return 0;
    const InfoAttachment& attachment = *m_attachments[row];
    // While a sequence runs, an attachment already held is asked for again instead of being
    // opened.
    if (!m_running && attachment.IsDownloaded()) {
        SaveAttachmentToTempFile(attachment.data.data(), attachment.data.size(), attachment.Extension(),
                                 owner);
        return 0;
    }
    if (!m_current || !listed || attachment.Number() < 1 ||
        attachment.Number() > m_current->AttachmentCount())
        return 0;
    const std::vector<BYTE> request =
        BuildAttachmentRequest(*m_current, m_key, attachment.Number(), CurrentAskSerial(), requester);
    if (request.empty()) {
        ::MessageBox(owner, "RequestAttach", "", MB_OK);
        return 0;
    }
    SendInfoRequest(request);
    return 1;
}

void InfoAttachmentDownloads::Start(CListCtrl& list, DWORD requester, HWND owner, bool listed) {
    if (list.GetItemCount() == 0)
        return;
    m_running = true;
    m_index = 0;
    list.SetFocus();
    list.SetSelectionMark(0);
    // When no request went out, no answer will come to move the sequence on, so it ends at once.
    m_running = RequestAttach(0, list, listed, requester, owner) != 0;
}

int InfoAttachmentDownloads::Store(const CListCtrl& list, const BYTE* data, size_t length) {
    const int row = list.GetSelectionMark();
    if (row < 0 || row >= static_cast<int>(m_attachments.size()))
        return -1;
    InfoAttachment& attachment = *m_attachments[row];
    attachment.data.assign(data, data + length);
    // With this bit cleared, IsDownloaded depends on the data alone, so an empty answer still
    // counts as not downloaded.
    attachment.flags &= static_cast<BYTE>(~InfoAttachment::kToDownload);
    return row;
}

void InfoAttachmentDownloads::Continue(CListCtrl& list, DWORD requester, HWND owner, bool listed) {
    if (!m_running)
        return;
    ++m_index;
    // With three attachments the index goes 0, 1, 2; the third answer makes it 3 and the sequence
    // ends.
    if (m_current && m_index < m_current->AttachmentCount() && m_index < list.GetItemCount()) {
        list.SetSelectionMark(m_index);
        m_running = RequestAttach(m_index, list, listed, requester, owner) != 0;
        return;
    }
    m_running = false;
    m_index = 0;
}
