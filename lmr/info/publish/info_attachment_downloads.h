#pragma once
// The attachments of the item a publishing dialog shows and their download from the server, one
// after the other: the item's record (kept only when it has attachments), the attachment records
// and where the download sequence stands.
#include "lmr/info/publish/info_item_record.h"

#include <optional>

class CListCtrl;

class InfoAttachmentDownloads {
public:
    InfoAttachmentArray& Attachments() { return m_attachments; }
    const InfoAttachmentArray& Attachments() const { return m_attachments; }
    // The shown item: kept when it has attachments, else forgotten.
    void SetItem(const InfoItemRecord& record, DWORD key);
    void ForgetItem() { m_current.reset(); }
    const InfoItemRecord* Item() const { return m_current ? &*m_current : nullptr; }
    bool IsRunning() const { return m_running; }
    void SetRunning(bool running) { m_running = running; }
    void Clear();

    // Opens a downloaded attachment (when no sequence runs) or asks the server for it; 1 when a
    // request went out. The list's rows stand for the attachments; listed says whether the item is
    // still one of the dialog's nodes.
    int RequestAttach(int row, const CListCtrl& list, bool listed, DWORD requester, HWND owner);
    // Marks row 0 and asks for it; nothing for an empty list.
    void Start(CListCtrl& list, DWORD requester, HWND owner, bool listed);
    // Stores an answer's data in the attachment of the marked row; its row, or -1 when none is marked.
    int Store(const CListCtrl& list, const BYTE* data, size_t length);
    // After an answer: the next attachment while the sequence runs, else the sequence ends.
    void Continue(CListCtrl& list, DWORD requester, HWND owner, bool listed);
    DWORD Key() const { return m_key; }

private:
    InfoAttachmentArray m_attachments;
    std::optional<InfoItemRecord> m_current;
    DWORD m_key = 0xFFFFFFFF;
    bool m_running = false;
    int m_index = 0;
};
