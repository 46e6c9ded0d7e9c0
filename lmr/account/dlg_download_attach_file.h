#pragma once
// "文件下载" / "下载...": the small modeless window that fetches one file for the information
// functions and shows the transfer's progress. An attachment (10289) and a column's title list
// (30873) come over a server connection of the dialog's own; a file named in a page address comes
// over HTTP in a worker thread. The creator keeps one pointer per use in an owner slot, which the
// dialog clears when its window goes.
#include "common/config/comm_data_manager.h"
#include "common/config/info_index.h"
#include "common/controls/label.h"
#include "common/controls/text_progress_ctrl.h"
#include "common/controls/zov_base_dialog.h"
#include "lmr/services/service_slot.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/cstring.h"

#include <deque>
#include <vector>

struct CommNotifyRecord;
struct UrlFetchProgress;

// What the part of a page address from "UOINFOUOURL" on names: the address before it (less the one
// character that joins them), the file name and the file type's extension.
struct AttachmentAddress {
    CString url;
    CString name;
    CString extension;
};
// False when the address has no marker, fewer than three "&" items from it, an empty name or a type
// outside 0 to 4 (".TXT", ".HTM", ".PDF", ".DOC", ".XLS").
bool ParseAttachmentAddress(const CString& address, AttachmentAddress& parsed);

// A feature-information column's titles as the title-list use received them: where they belong (the
// four fields of the answer's information path) and the entries.
struct InfoTitleList {
    CString keyPattern;
    CString section;
    CString column;
    CString configFile;
    const InfoIndexArray* entries = nullptr;
};
// The information tree page that shows the titles lives above this folder: the program installs it.
inline ServiceSlot<void(const InfoTitleList& list)> TitleListShower{"TitleListShower"};

class CDlgDownloadAttachFile : public CZovBaseDialog {
public:
    enum : UINT {
        kAttachmentTemplate = 10289,
        kTitleListTemplate = 30873,
        kAutoOpenCheck = 10432,
        kFileNameLabel = 10433,
        kResultLabel = 10434,
        kResultCaption = 10435,
        kOpenButton = 10431,
        kFileIcon = 10444,
        kNameCaption = 10447,
        kProgressBar = 10247,
    };
    // The reply types of an attachment and of a title list.
    static constexpr WORD kAttachmentReply = 1287;
    static constexpr WORD kTitleListReply = 1282;
    static constexpr UINT kAnswerTimeoutMs = 30000;

    CDlgDownloadAttachFile(CWnd* parent, CDlgDownloadAttachFile** ownerSlot, int mode);
    ~CDlgDownloadAttachFile() override;

    // Creates the window on the desktop, centres and shows it.
    BOOL CreateAndShow();
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The request the dialog sends once connected; the dialog keeps its own copy.
    void SetRequest(const BYTE* packet, int length);
    // The value this dialog's requests carry as their requester, known before the window exists so
    // that the creator can build the request first.
    DWORD RequesterId() const;

    int m_mode;
    CString m_caption;
    CString m_nameLabel;
    CString m_itemName;
    // Set by the creator for the page-address use: no server connection is made.
    int m_directHttp = 0;
    int m_readerInstalled = 0;
    int m_autoSend = 1;
    // The local file the HTTP worker writes.
    CString m_localPath;

protected:
    void PostNcDestroy() override;

private:
    LRESULT OnCommData(WPARAM wParam, const CommNotifyRecord* record);
    LRESULT OnConnectionEvent(const CommNotifyRecord* record);
    LRESULT OnDataEvent(const CommNotifyRecord* record);
    void OnCompleteReply(const BoundedBytes& packet);
    void OnAttachmentReply(const BoundedBytes& packet);
    // The titles of the current request go to the installed shower.
    void OnTitleListReply(const BoundedBytes& packet);
    LRESULT OnProgress(const UrlFetchProgress* progress);
    LRESULT OnClickUrl(WPARAM wParam, LPARAM lParam);
    LRESULT OnDownloadFile(WPARAM wParam, LPARAM lParam);
    void SetUpReaderCheck();
    void SendRequest();
    void OpenKeptAttachment();
    void Close();
    // A reply is handled inside the connection's own call: the dialog, its connection with it, goes
    // only once that call has returned.
    void CloseLater();
    void StartAnswerTimer(bool force);
    void StopAnswerTimer();
    void SetStatus(LPCSTR text);
    void StartProgress(int total);
    // Whether the worker is still running after a moment's wait; it is told to stop first.
    bool WorkerStillRunning();
    void FinishDownload(DWORD exitCode);
    // A dialog destroyed from outside lets its worker end (serving its progress sends meanwhile)
    // before the event goes; nothing is opened then.
    void StopWorker();

    CDlgDownloadAttachFile** m_ownerSlot;
    DWORD m_requester;
    UINT_PTR m_timer = 0;
    CCommDataManager m_manager;
    std::vector<BYTE> m_request;
    std::vector<BYTE> m_keptAttachment;
    bool m_hasKeptAttachment = false;
    CLabel m_fileNameLabel;
    CLabel m_resultLabel;
    CTextProgressCtrl m_progress;
    HANDLE m_worker = nullptr;
    HANDLE m_stopEvent = nullptr;
    bool m_progressStarted = false;
    // Addresses handed over and not yet downloaded, oldest first.
    std::deque<CString> m_queuedAddresses;
};

// The page-address use: a new dialog for the address (the previous one goes), fetching it over
// HTTP. The program keeps the one pointer of this use.
void OpenPageAddressDownload(const CString& address);
// The title-list use: a new dialog (the previous one goes) that asks for the titles of the column
// of the section in "InfoTree.ini" on its own connection. The program keeps the one pointer of this
// use; null when the request cannot be built.
CDlgDownloadAttachFile* OpenTitleListDownload(const CString& column, const CString& section);
