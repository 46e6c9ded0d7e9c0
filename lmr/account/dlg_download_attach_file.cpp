// The dialog's windows, its own server connection and the replies that come over it.
#include "lmr/account/dlg_download_attach_file.h"

#include "lmr/account/attachment_file.h"
#include "lmr/account/shell_open_command.h"
#include "lmr/account/web_download.h"
#include "lmr/frame/received_data.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/pointer_token.h"
#include "platform/base/sync.h"
#include "platform/base/threads.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr DWORD kDownloadButton = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kDownloadLabel = WS_VISIBLE | SS_LEFT;
constexpr UINT_PTR kAnswerTimer = 1;
constexpr DWORD kConnectOption = 4096;
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kPale = RGB(247, 247, 255);

// An attachment reply: the requester at 4, the length of the bytes at 416, the bytes from 420.
constexpr size_t kReplyRequesterAt = 4;
constexpr size_t kAttachmentLengthAt = 416;
constexpr size_t kAttachmentDataAt = 420;

// Connection events the dialog only acknowledges.
constexpr DWORD kAcknowledgedEvents[] = {16, 256, 1024};
constexpr DWORD kConnectingEvent = 1;
constexpr DWORD kIdleEvent = 512;

// The reader's download page behind the result label when no PDF reader is installed.
constexpr char kReaderPageSection[] = "附件下载";
constexpr char kReaderPageKey[] = "阅读器下载地址";
constexpr char kReaderPageDefault[] = "https://get.adobe.com/reader/";

const platform::DialogResource attachmentTemplate(platform::DialogTemplate{
    CDlgDownloadAttachFile::kAttachmentTemplate,
    "文件下载",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    285,
    147,
    "MS Shell Dlg",
    9,
    {
        {CDlgDownloadAttachFile::kNameCaption, "Static", "文件名称", kDownloadLabel, 10, 10, 40, 10},
        {CDlgDownloadAttachFile::kFileIcon, "Static", "", WS_VISIBLE | SS_ICON, 250, 6, 20, 20},
        {CDlgDownloadAttachFile::kFileNameLabel, "Static", "", kDownloadLabel, 52, 10, 190, 10},
        {CDlgDownloadAttachFile::kResultCaption, "Static", "检测结果", kDownloadLabel, 10, 28, 40, 10},
        {CDlgDownloadAttachFile::kResultLabel, "Static", "", kDownloadLabel | SS_NOTIFY, 52, 28, 220, 20},
        {-1, "Button", "下载进度", WS_VISIBLE | BS_GROUPBOX, 6, 54, 273, 40},
        {CDlgDownloadAttachFile::kProgressBar, PROGRESS_CLASS, "", WS_VISIBLE | WS_BORDER, 14, 70, 257, 14},
        {CDlgDownloadAttachFile::kAutoOpenCheck, "Button", "自动打开文件", kDownloadButton | BS_AUTOCHECKBOX,
         10, 104, 80, 12},
        {IDOK, "Button", "下载", kDownloadButton | BS_DEFPUSHBUTTON, 110, 126, 50, 14},
        {CDlgDownloadAttachFile::kOpenButton, "Button", "打开", kDownloadButton, 168, 126, 50, 14},
        {IDCANCEL, "Button", "退出", kDownloadButton, 226, 126, 50, 14},
    }});

const platform::DialogResource titleListTemplate(platform::DialogTemplate{
    CDlgDownloadAttachFile::kTitleListTemplate,
    "下载...",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    284,
    113,
    "MS Shell Dlg",
    9,
    {
        {CDlgDownloadAttachFile::kNameCaption, "Static", "名称", kDownloadLabel, 10, 10, 40, 10},
        {CDlgDownloadAttachFile::kFileIcon, "Static", "", SS_ICON, 250, 6, 20, 20},
        {CDlgDownloadAttachFile::kFileNameLabel, "Static", "", kDownloadLabel, 52, 10, 220, 10},
        {CDlgDownloadAttachFile::kResultCaption, "Static", "检测结果", SS_LEFT, 10, 28, 40, 10},
        {CDlgDownloadAttachFile::kResultLabel, "Static", "", SS_LEFT, 52, 28, 220, 10},
        {-1, "Button", "下载进度", WS_VISIBLE | BS_GROUPBOX, 6, 28, 272, 40},
        {CDlgDownloadAttachFile::kProgressBar, PROGRESS_CLASS, "", WS_VISIBLE | WS_BORDER, 14, 44, 256, 14},
        {CDlgDownloadAttachFile::kAutoOpenCheck, "Button", "自动打开文件", WS_TABSTOP | BS_AUTOCHECKBOX, 10,
         74, 80, 12},
        {IDOK, "Button", "下载", kDownloadButton | BS_DEFPUSHBUTTON, 110, 92, 50, 14},
        {CDlgDownloadAttachFile::kOpenButton, "Button", "取消", WS_TABSTOP, 168, 92, 50, 14},
        {IDCANCEL, "Button", "退出", kDownloadButton, 226, 92, 50, 14},
    }});

// The extension of a name, its drive, folders and base name dropped; empty without one.
CString ExtensionOf(const CString& name) {
    const int folder = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    const CString base = name.Mid(folder + 1);
    const int dot = base.ReverseFind('.');
    return dot < 0 ? CString() : base.Mid(dot);
}

} // namespace

CDlgDownloadAttachFile::CDlgDownloadAttachFile(CWnd* parent, CDlgDownloadAttachFile** ownerSlot, int mode)
    : CZovBaseDialog(static_cast<UINT>(mode), parent), m_mode(mode), m_ownerSlot(ownerSlot),
      m_requester(platform::PointerToken(this)), m_stopEvent(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}

CDlgDownloadAttachFile::~CDlgDownloadAttachFile() {
    m_manager.RemoveAllChannels();
    StopWorker();
    CloseHandle(m_stopEvent);
    platform::ReleasePointerToken(m_requester);
}

BOOL CDlgDownloadAttachFile::CreateAndShow() {
    if (!Create(static_cast<UINT>(m_mode), nullptr))
        return FALSE;
    CenterWindow();
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CDlgDownloadAttachFile::SetRequest(const BYTE* packet, int length) {
    m_request.assign(packet, packet + std::max(length, 0));
}

DWORD CDlgDownloadAttachFile::RequesterId() const {
    return m_requester;
}

BOOL CDlgDownloadAttachFile::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    if (!m_caption.IsEmpty())
        SetWindowText(m_caption);
    if (!m_nameLabel.IsEmpty())
        SetDlgItemText(kNameCaption, m_nameLabel);
    m_fileNameLabel.SubclassDlgItem(kFileNameLabel, this);
    m_resultLabel.SubclassDlgItem(kResultLabel, this);
    m_progress.SubclassDlgItem(kProgressBar, this);
    if (!m_directHttp) {
        m_manager.m_bReconnectTimer = 0;
        m_manager.AddChannels(m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
        m_manager.ConnectChannel(1, TRUE, 0, nullptr, kConnectOption);
    }
    m_fileNameLabel.SetTextColor(kBlue).SetBkColor(kPale);
    m_fileNameLabel.SetWindowText(m_itemName);
    if (m_mode == kAttachmentTemplate)
        SetUpReaderCheck();
    m_progress.SetShowText(TRUE);
    return TRUE;
}

void CDlgDownloadAttachFile::SetUpReaderCheck() {
    m_readerInstalled = HasShellOpenCommand(m_itemName);
    m_resultLabel.SetBkColor(kPale);
    if (m_readerInstalled) {
        m_resultLabel.SetTextColor(kBlue);
        m_resultLabel.SetWindowText("已经检测到相应软件,您可以直接下载阅读此文件.");
    } else {
        m_resultLabel.SetTextColor(kRed);
        m_resultLabel.SetWindowText("未安装相应的软件,请到相关网站下载并安装.");
        m_autoSend = 0;
        if (ExtensionOf(m_itemName).CompareNoCase(".pdf") == 0) {
            CWinApp* app = AfxGetApp();
            m_resultLabel.SetLink(
                app != nullptr ? app->GetProfileString(kReaderPageSection, kReaderPageKey, kReaderPageDefault)
                               : CString(kReaderPageDefault));
            m_resultLabel.SetLinkCursor(::LoadCursor(nullptr, IDC_HAND));
            m_resultLabel.SetLinkNotify(TRUE);
        }
    }
    CheckDlgButton(kAutoOpenCheck, BST_CHECKED);
    GetDlgItem(kOpenButton)->EnableWindow(FALSE);
}

BOOL CDlgDownloadAttachFile::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDOK:
        SendRequest();
        return TRUE;
    case kOpenButton:
        OpenKeptAttachment();
        return TRUE;
    case IDCANCEL:
        Close();
        return TRUE;
    default:
        return CZovBaseDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CDlgDownloadAttachFile::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CommDataMessage())
        return OnCommData(wParam, reinterpret_cast<const CommNotifyRecord*>(lParam));
    if (message == messages::HtmlClickUrlMessage())
        return OnClickUrl(wParam, lParam);
    if (message == messages::DownloadFileMessage())
        return OnDownloadFile(wParam, lParam);
    if (message == WM_TIMER && wParam == kAnswerTimer) {
        StopAnswerTimer();
        Close();
        return 0;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

LRESULT CDlgDownloadAttachFile::OnCommData(WPARAM wParam, const CommNotifyRecord* record) {
    if (wParam == kUrlFetchProgressCode)
        return OnProgress(reinterpret_cast<const UrlFetchProgress*>(record));
    if (record == nullptr)
        return 0;
    return record->dwType == kCommNotifyData ? OnDataEvent(record) : OnConnectionEvent(record);
}

LRESULT CDlgDownloadAttachFile::OnConnectionEvent(const CommNotifyRecord* record) {
    switch (record->dwType) {
    case kConnectingEvent:
        StartAnswerTimer(true);
        SetStatus("建立链接...");
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        return 1;
    case kCommNotifyFailed:
        StopAnswerTimer();
        SetStatus("链接错误...");
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        return 1;
    case kCommNotifyConnected:
        SetStatus("链接成功...");
        GetDlgItem(IDOK)->EnableWindow(TRUE);
        if (m_autoSend == 1)
            SendRequest();
        return 1;
    case kCommNotifyClosed:
        StopAnswerTimer();
        SetStatus("断开链接...");
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        return 1;
    case kIdleEvent: {
        // The library waits on the connection: the dialog keeps the program's messages moving.
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            return 0;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        return 1;
    }
    default:
        return std::find(std::begin(kAcknowledgedEvents), std::end(kAcknowledgedEvents), record->dwType) !=
                       std::end(kAcknowledgedEvents)
                   ? 1
                   : 0;
    }
}

LRESULT CDlgDownloadAttachFile::OnDataEvent(const CommNotifyRecord* record) {
    switch (record->dwDataKind) {
    case kCommDataStarted:
        StopAnswerTimer();
        StartProgress(static_cast<int>(record->dwDataLength));
        return 1;
    case kCommDataPartial:
        m_progress.SetPos(static_cast<int>(record->dwSecondLength));
        return 1;
    case kCommDataWholePacket: {
        StopAnswerTimer();
        m_progress.SetPos(static_cast<int>(record->dwSecondLength));
        CommNotifyRecord copy = *record;
        UnpackedAnswer unpacked;
        const BYTE* packet =
            UnpackCompressedPacket(static_cast<const BYTE*>(copy.pData), &copy, &unpacked, nullptr);
        if (packet != nullptr)
            OnCompleteReply(BoundedBytes(packet, copy.dwDataLength));
        return 1;
    }
    default:
        SetStatus("接收数据(出错)...");
        return 1;
    }
}

void CDlgDownloadAttachFile::OnCompleteReply(const BoundedBytes& packet) {
    if (!packet.Holds(0, kReplyRequesterAt + sizeof(DWORD)))
        return;
    if (m_mode == kAttachmentTemplate) {
        if (packet.Field<DWORD>(kReplyRequesterAt) != RequesterId())
            return;
        if (packet.Field<WORD>(0) == kAttachmentReply) {
            OnAttachmentReply(packet);
            return;
        }
        CloseLater();
        return;
    }
    // A column's title list ends the dialog, whether it was shown or not, as every other answer does.
    if (packet.Field<WORD>(0) == kTitleListReply)
        OnTitleListReply(packet);
    CloseLater();
}

void CDlgDownloadAttachFile::OnAttachmentReply(const BoundedBytes& packet) {
    GetDlgItem(kAutoOpenCheck)->EnableWindow(TRUE);
    // The stated length is only believed as far as the bytes that came.
    const size_t received = packet.Size();
    const size_t available = received > kAttachmentDataAt ? received - kAttachmentDataAt : 0;
    const size_t stated = received >= kAttachmentDataAt ? packet.Field<DWORD>(kAttachmentLengthAt) : 0;
    const size_t size = std::min(stated, available);
    const BYTE* data = packet.Data() + std::min(received, kAttachmentDataAt);
    if (IsDlgButtonChecked(kAutoOpenCheck) == BST_CHECKED) {
        SaveAttachmentToTempFile(data, size, ExtensionOf(m_itemName), m_hWnd);
        CloseLater();
        return;
    }
    GetDlgItem(kOpenButton)->EnableWindow(TRUE);
    m_keptAttachment.assign(data, data + size);
    m_hasKeptAttachment = true;
}

void CDlgDownloadAttachFile::SendRequest() {
    if (!m_request.empty()) {
        if (CCommConnection* connection = m_manager.GetConnection(1))
            connection->SendData(m_request.data(), static_cast<int>(m_request.size()));
        m_request.clear();
        m_request.shrink_to_fit();
    }
    StartAnswerTimer(true);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
}

void CDlgDownloadAttachFile::OpenKeptAttachment() {
    if (m_mode == kAttachmentTemplate)
        GetDlgItem(kOpenButton)->EnableWindow(FALSE);
    if (m_hasKeptAttachment) {
        SaveAttachmentToTempFile(m_keptAttachment.data(), m_keptAttachment.size(), ExtensionOf(m_itemName),
                                 m_hWnd);
        m_keptAttachment.clear();
        m_hasKeptAttachment = false;
    }
    Close();
}

void CDlgDownloadAttachFile::StartAnswerTimer(bool force) {
    if (m_timer != 0 && !force)
        return;
    StopAnswerTimer();
    m_timer = SetTimer(kAnswerTimer, kAnswerTimeoutMs, nullptr);
}

void CDlgDownloadAttachFile::StopAnswerTimer() {
    if (m_timer == 0)
        return;
    KillTimer(m_timer);
    m_timer = 0;
}

void CDlgDownloadAttachFile::SetStatus(LPCSTR text) {
    m_progress.SetWindowText(text);
}

void CDlgDownloadAttachFile::StartProgress(int total) {
    SetStatus("");
    m_progress.SetRange(0, std::max(total, 0));
    m_progress.SetPos(0);
}

void CDlgDownloadAttachFile::Close() {
    if (WorkerStillRunning()) {
        PostMessage(WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (m_worker != nullptr) {
        DWORD exitCode = 0;
        GetExitCodeThread(m_worker, &exitCode);
        CloseHandle(m_worker);
        m_worker = nullptr;
        FinishDownload(exitCode);
    }
    if (m_hWnd == nullptr)
        return;
    StopAnswerTimer();
    if (!m_directHttp)
        m_manager.ConnectOrDisconnect(-1);
    m_progressStarted = false;
    DestroyWindow();
}

void CDlgDownloadAttachFile::CloseLater() {
    PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void CDlgDownloadAttachFile::PostNcDestroy() {
    if (m_ownerSlot != nullptr && *m_ownerSlot == this)
        *m_ownerSlot = nullptr;
    delete this;
}
