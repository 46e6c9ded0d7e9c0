/*
 * Runs download windows, each started on a thread of its own, that fetch price data from a server
 * and write it to local files. Once connected, a window asks for the market list, builds its tree
 * from the answer, and on start sends one request for the ticked rows. Library notifications
 * arrive in OnCommData, pass through OnNotify, and whole packets end in OnAnswer, which writes
 * files until the finished answer comes. The counters, the close flag and the window list are
 * shared between the threads, so they are atomic or held under g_windowsMutex. Closing runs
 * through OnCancel to PostNcDestroy, which ends the thread and deletes the window.
 */
#include "lmr/tools/data/data_download.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_notify_record.h"
#include "common/config/uo_config_base.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "common/store/downloaded_data_file.h"
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/received_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/data/data_download_templ.h"
#include "lmr/tools/prompt/dlg_prompt.h"
#include "lmr/views/command_runners.h"
#include "platform/base/win_time.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

// Supplies the runtime class from which StartDataDownloadThread has the thread object created.
IMPLEMENT_DYNCREATE(CDataDownloadThread, CWinThread)

namespace {

// Connect option bits of the own connection.
constexpr DWORD kOwnConnectOptions = 4096;
// Notification types of the own connection beside those of the shared record header.
constexpr DWORD kDownloadNotifyTrying = 1;
// This one may carry the server's reason as its data; without data it is shown as a failure to
// reach the server.
constexpr DWORD kDownloadNotifyRefused = 2;
constexpr DWORD kDownloadNotifyConnecting = 256;
// The library waits for something and lets the window's thread go on meanwhile.
constexpr DWORD kDownloadNotifyIdle = 512;
// The sender word of a drop that comes from the wizard of another download window.
constexpr WPARAM kOwnDropSender = 515;

// One entry of the kind combo. item is both the combo's item data and the key of FindDownloadKind,
// dataType is the value sent to the server, and minuteStamps selects how the two dates are
// encoded.
struct DownloadKind {
    int item;
    const char* text;
    DWORD dataType;
    bool minuteStamps;
};
// The combo is filled in this order and its last entry is preselected, so moving the day lines
// away from the end changes the default.
constexpr DownloadKind kDownloadKinds[] = {
    {CDataDownload::kMinute1Kind, "1分钟数据", 192, true},
    {CDataDownload::kMinute5Kind, "5分钟数据", 48, true},
    {CDataDownload::kDayKind, "日线", 16, false},
};

const DownloadKind* FindDownloadKind(int item) {
    for (const DownloadKind& kind : kDownloadKinds)
        if (kind.item == item)
            return &kind;
    return nullptr;
}

// Shared by every download window; changed only by user actions.
std::atomic<int> g_openWindows{0};
// Counts thread objects rather than windows; EndDataDownloadThreads waits for it to reach zero.
std::atomic<int> g_runningThreads{0};
std::atomic<bool> g_closeProgramWhenDone{false};
// The open download windows, each on its own thread.
std::mutex g_windowsMutex;
// Handles instead of object pointers, because another thread just posts messages to them and each
// object is deleted on its own thread.
std::vector<HWND> g_windows;

using platform::DialogItem;
constexpr DWORD kDownloadChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kDownloadCheck = kDownloadChild | BS_AUTOCHECKBOX;
constexpr DWORD kDownloadPush = kDownloadChild | BS_PUSHBUTTON;

const platform::DialogResource serverDownloadTemplate(TerminalDialogTable(
    CDataDownload::kTemplateId, "数据下载/维护(通讯只要配置主服务器即可)",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 330, 236,
    {
        {CDataDownload::kTree, "SysTreeView32", "",
         kDownloadChild | WS_BORDER | TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 6, 6,
         150, 170},
        {CDataDownload::kKindList, "ComboBox", "", kDownloadChild | CBS_DROPDOWNLIST | WS_VSCROLL, 164, 6,
         100, 80},
        {CDataDownload::kWholeCheck, "Button", "全部补充", kDownloadCheck, 270, 7, 56, 12},
        {CDataDownload::kFromPicker, "SysDateTimePick32", "", kDownloadChild, 164, 24, 80, 14},
        {CDataDownload::kToPicker, "SysDateTimePick32", "", kDownloadChild, 246, 24, 80, 14},
        {CDataDownload::kPasswordLabel, "Static", "密码：", WS_CHILD, 164, 44, 30, 12},
        {CDataDownload::kPasswordEdit, "Edit", "", kDownloadChild | WS_BORDER | ES_NUMBER, 196, 42, 68, 14},
        {CDataDownload::kStartButton, "Button", "&B开始", kDownloadPush, 164, 62, 78, 16},
        {CDataDownload::kNewButton, "Button", "新建下载", kDownloadPush, 248, 62, 78, 16},
        {CDataDownload::kSettingsButton, "Button", "通讯设置", kDownloadPush, 164, 82, 78, 16},
        {CDataDownload::kReconnectButton, "Button", "重新连接", kDownloadPush, 248, 82, 78, 16},
        {CDataDownload::kAddButton, "Button", "添加商品", kDownloadPush, 164, 102, 78, 16},
        {CDataDownload::kHideMainButton, "Button", "隐藏背后窗口", kDownloadPush, 248, 102, 78, 16},
        {CDataDownload::kPathButton, "Button", "设置数据存放路径", kDownloadPush, 164, 122, 162, 16},
        {CDataDownload::kAutoCloseCheck, "Button", "完成后自动关闭本窗口。", kDownloadCheck, 164, 144, 162,
         12},
        {CDataDownload::kCloseAllCheck, "Button", "全部完成主程序关闭。", kDownloadCheck, 164, 160, 162, 12},
        {CDataDownload::kProgress, "msctls_progress32", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 6, 182, 318,
         10},
        {CDataDownload::kStatusEdit, "Edit", "", kDownloadChild | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 6,
         198, 240, 14},
        {CDataDownload::kCountEdit, "Edit", "", kDownloadChild | WS_BORDER | ES_READONLY, 250, 198, 74, 14},
        {IDCANCEL, "Button", "关闭", kDownloadPush, 250, 216, 74, 16},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CDataDownload, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CDataDownload::OnCommData)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDataDownload::OnDragData)
ON_COMMAND(CDataDownload::kStartButton, &CDataDownload::OnStart)
ON_COMMAND(CDataDownload::kWholeCheck, &CDataDownload::OnWholeChanged)
ON_COMMAND(CDataDownload::kSettingsButton, &CDataDownload::OnSettings)
ON_COMMAND(CDataDownload::kReconnectButton, &CDataDownload::OnReconnect)
ON_COMMAND(CDataDownload::kAddButton, &CDataDownload::OnAddInstrument)
ON_COMMAND(CDataDownload::kNewButton, &CDataDownload::OnNewDownload)
ON_COMMAND(CDataDownload::kHideMainButton, &CDataDownload::OnHideMain)
ON_COMMAND(CDataDownload::kCloseAllCheck, &CDataDownload::OnCloseAllChanged)
ON_CONTROL(CBN_SELCHANGE, CDataDownload::kKindList, &CDataDownload::OnKindChanged)
END_MESSAGE_MAP()

CDataDownload::CDataDownload() : CZovBaseDialog(kTemplateId, nullptr) {
    // Holds until BuildStartRequest sets the flags anew from m_noCurrentDay and m_tickData.
    m_context.flags = kMaintNoCurrentDay;
}

CDataDownload::~CDataDownload() = default;

int CDataDownload::OpenCount() {
    return g_openWindows;
}

BOOL CDataDownload::CreateAndShow() {
    if (!Create(kTemplateId, nullptr))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

// Registers the window in the shared count and list, attaches the controls, then opens the
// connection. Connecting comes last, since notifications use the controls and are sent to this
// window's handle.
BOOL CDataDownload::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    ++g_openWindows;
    // Remembers that this window is in the count, so OnCancel and PostNcDestroy together take it
    // out once.
    m_counted = true;
    {
        std::lock_guard lock(g_windowsMutex);
        // Kept apart from m_hWnd, which is already cleared when PostNcDestroy has to find the list
        // entry.
        m_listedAs = m_hWnd;
        g_windows.push_back(m_listedAs);
    }
    m_tree.SubclassDlgItem(kTree, this);
    m_kinds.SubclassDlgItem(kKindList, this);
    m_from.SubclassDlgItem(kFromPicker, this);
    m_to.SubclassDlgItem(kToPicker, this);
    m_progress.SubclassDlgItem(kProgress, this);
    // The item data goes to the index AddString returns, so a kind is found by its id and not by
    // its position.
    for (const DownloadKind& kind : kDownloadKinds)
        m_kinds.SetItemData(m_kinds.AddString(kind.text), static_cast<DWORD_PTR>(kind.item));
    m_kinds.SetCurSel(m_kinds.GetCount() - 1);
    if (CWnd* path = GetDlgItem(kPathButton))
        path->ShowWindow(SW_HIDE);
    OnWholeChanged();
    // Shows the shared flag as it stands when the window opens; a later change in another download
    // window is not reflected here.
    CheckDlgButton(kCloseAllCheck, g_closeProgramWhenDone ? BST_CHECKED : BST_UNCHECKED);
    m_manager.m_bReconnectTimer = 0;
    m_manager.AddChannels(m_hWnd, 0, 1, 0, 1, 1, 1, 1, FALSE, nullptr, 0);
    // Has to precede the title and the connection, which both take the server from m_target.
    ReadChannelConnectTarget(m_target, -1);
    SetTitleFromTarget();
    ConnectMain();
    return TRUE;
}

void CDataDownload::SetTitleFromTarget() {
    CString title;
    title.Format("从 %s:%i 下载", m_target.szAddress, static_cast<int>(m_target.nPort));
    SetWindowText(title);
}

void CDataDownload::ConnectMain() {
    m_manager.ConnectChannel(CUOConfigBase().GetDefaultChannel(), FALSE, 0, &m_target, kOwnConnectOptions);
}

CCommConnection* CDataDownload::MainConnection() {
    return m_manager.GetConnection(CUOConfigBase().GetDefaultChannel());
}

// Drops the connection and registers the channels again at once, so ConnectMain can follow
// directly. The arguments repeat those in OnInitDialog and need to stay the same.
void CDataDownload::DisconnectAll() {
    m_manager.RemoveAllChannels();
    m_manager.AddChannels(m_hWnd, 0, 1, 0, 1, 1, 1, 1, FALSE, nullptr, 0);
}

void CDataDownload::SetStatus(LPCSTR text) {
    SetDlgItemText(kStatusEdit, text);
}

LRESULT CDataDownload::OnCommData(WPARAM wParam, LPARAM lParam) {
    if (wParam != 0 || lParam == 0)
        return 0;
    const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
    // The idle notice is the one whose return value carries meaning; the others are answered with
    // 0.
    if (record->dwType == kDownloadNotifyIdle)
        return PumpWhileWaiting();
    OnNotify(record);
    return 0;
}

// One step of the library's wait: the thread's idle work while nothing waits, then one waiting
// message handled; 1 when one was, so the library asks again.
LRESULT CDataDownload::PumpWhileWaiting() {
    CWinThread* thread = AfxGetThread();
    MSG message;
    // Idle work repeats until a message waits or OnIdle reports that it has no more to do.
    while (!::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE))
        if (thread == nullptr || !thread->OnIdle(m_idleCount++))
            break;
    // A waiting quit is left for the thread's own loop, which ends the thread on it.
    if (!::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE) || message.message == WM_QUIT ||
        !AfxPumpMessage())
        return 0;
    // The next quiet spell starts its idle work from the first step again.
    m_idleCount = 0;
    return 1;
}

void CDataDownload::OnNotify(const CommNotifyRecord* record) {
    switch (record->dwType) {
    case kDownloadNotifyTrying:
        SetStatus("正在尝试连接...");
        return;
    case kDownloadNotifyConnecting:
        SetStatus("正在连接...");
        return;
    case kDownloadNotifyRefused:
        if (record->pData != nullptr && record->dwDataLength > 0) {
            // The reason may come without a terminator, so its length is bounded by the data
            // length.
            const auto* reason = static_cast<const char*>(record->pData);
            SetStatus(CString("服务器无权访问，原因：") +
                      CString(reason, static_cast<int>(strnlen(reason, record->dwDataLength))));
        } else {
            SetStatus("不能够连接到服务器,请确认地址、端口是否正确！");
        }
        return;
    case kCommNotifyConnected:
        // A tree that is already there survives a new connection: after the user stops a download
        // the list is not asked for again and the ticks stay. OnReconnect empties the tree first
        // and so gets a fresh list.
        if (m_root != nullptr)
            return;
        SetStatus("请求可下载数据列表...");
        if (CCommConnection* connection = MainConnection()) {
            // The window's address, cut to 32 bits, goes along with the request, here as in
            // BuildStartRequest.
            const std::vector<BYTE> list =
                BuildMaintRequest(MaintAskData{kMaintList, 0, 0, 0, 0, 0, 0},
                                  static_cast<DWORD>(reinterpret_cast<UINT_PTR>(this)), {});
            connection->SendData(list.data(), static_cast<int>(list.size()));
        }
        return;
    case kCommNotifyData: {
        CString count;
        // Updated before the packet is tested, so the figures also move while a packet is still
        // incomplete.
        count.Format("%i / %i", static_cast<int>(record->dwDataLength),
                     static_cast<int>(record->dwSecondLength));
        SetDlgItemText(kCountEdit, count);
        int length = 0;
        const BYTE* packet = WholePacketOf(record, &length);
        if (packet == nullptr)
            return;
        // Unpacking needs a record it can change, and the incoming one is const. The length handed
        // to OnAnswer is read from this copy afterwards.
        CommNotifyRecord copy = *record;
        // Declared outside the call so that it outlives the use of answer, which may point into
        // it.
        UnpackedAnswer unpacked;
        BOOL isUnpacked = FALSE;
        if (const BYTE* answer = UnpackCompressedPacket(packet, &copy, &unpacked, &isUnpacked))
            OnAnswer(answer, copy.dwDataLength);
        return;
    }
    default:
        return;
    }
}

// Sorts a whole packet: a prompt is tried first, then a maintenance answer, and a packet that is
// neither is dropped. A prompt made of blanks alone opens no window but still ends the handling.
void CDataDownload::OnAnswer(const BYTE* packet, size_t size) {
    const CString prompt = ParseMaintPrompt(packet, size);
    if (!prompt.IsEmpty()) {
        CString text = prompt;
        text.Trim();
        if (!text.IsEmpty()) {
            // The notice belongs to this window and goes with it.
            auto* notice = new CDlgPrompt(this, text, nullptr, CDlgPrompt::kTemplateId, 0);
            notice->CenterWindow(this);
            notice->ShowPrompt(SW_SHOW);
        }
        return;
    }
    const std::optional<MaintAnswer> answer = ParseMaintAnswer(packet, size);
    if (!answer)
        return;
    switch (answer->kind) {
    case kMaintListAnswer:
        OnMarketList(packet, size);
        return;
    case kMaintFileAnswer:
    case kMaintSupplementAnswer: {
        // The bar counts answers, not bytes. It moves on for each file or supplement answer, even
        // when no path comes back and the status stays as it was.
        m_progress.SetPos(++m_received);
        // A file answer is written with its multiplier, while a supplement is merged by code and
        // data type.
        const CString path =
            answer->kind == kMaintFileAnswer
                ? WriteDownloadedDataFile(answer->code, answer->dataType, answer->multiplier, answer->data)
                : MergeDownloadedDataFile(answer->code, answer->dataType, answer->data);
        if (!path.IsEmpty())
            ShowWritten(path, answer->code);
        return;
    }
    case kMaintFinishedAnswer:
        OnFinished();
        return;
    default:
        return;
    }
}

// The count edit does double duty: the byte figures give way to the instrument just written until
// the next packet arrives.
void CDataDownload::ShowWritten(const CString& path, const CodeInfo& code) {
    SetStatus(path);
    SetDlgItemText(kCountEdit, CodeInfoToText(&code));
}

void CDataDownload::OnMarketList(const BYTE* packet, size_t size) {
    // A second list would double the rows, so the first one stands until FreeTree clears m_root.
    if (m_root != nullptr)
        return;
    m_root = m_tree.InsertItem("所有品种");
    // The root carries -1, not a pointer. Loops that read item data as CodeInfo therefore start at
    // the root's children.
    m_tree.SetItemData(m_root, static_cast<DWORD_PTR>(-1));
    for (const MaintMarketEntry& entry : ParseMaintMarketList(packet, size)) {
        // Only the market is filled in. An empty code text marks a row for a whole market, which
        // BuildStartRequest tests through code[0].
        auto code = std::make_unique<CodeInfo>();
        code->market = entry.market;
        const HTREEITEM item = m_tree.InsertItem(entry.name, m_root);
        // The tree holds a bare pointer and m_codes owns the object. Growth of the vector moves
        // the unique_ptr and not the CodeInfo, so the address in the row stays valid.
        m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(code.get()));
        m_codes.push_back(std::move(code));
    }
    m_tree.Expand(m_root, TVE_EXPAND);
    SetStatus("");
}

void CDataDownload::OnFinished() {
    if (IsDlgButtonChecked(kAutoCloseCheck) == BST_CHECKED) {
        // Destroys the window and deletes this object, so no member may be touched afterwards; the
        // callers up to OnCommData return without doing so.
        OnCancel();
        return;
    }
    SetDlgItemText(kStartButton, "&B开始");
    SetStatus("顺利完成");
    SetDlgItemText(kCountEdit, "");
    // Fills the bar even when fewer answers came than were expected.
    m_progress.SetPos(m_expected);
    EnableControls(TRUE);
}

// The button text is the running state itself; no separate flag exists. Code that starts or ends a
// download must set the text, and the stop text must match this one exactly.
bool CDataDownload::IsRunning() {
    CString text;
    GetDlgItemText(kStartButton, text);
    return text == "&S终止";
}

// Checks the connection, kind, dates and ticks in turn and packs them into one request. An empty
// result means the download cannot start, and the user has been told or the focus moved to the
// control concerned. The counters m_received and m_expected change on success alone.
std::vector<BYTE> CDataDownload::BuildStartRequest() {
    CCommConnection* connection = MainConnection();
    if (connection == nullptr) {
        SetStatus("没有连接服务器，请关闭重新打开!");
        return {};
    }
    if (!connection->IsConnected()) {
        SetStatus("没有连接服务器，请重新连接!");
        return {};
    }
    m_progress.SetPos(0);
    const int selected = m_kinds.GetCurSel();
    const DownloadKind* kind =
        selected >= 0 ? FindDownloadKind(static_cast<int>(m_kinds.GetItemData(selected))) : nullptr;
    if (kind == nullptr) {
        m_kinds.SetFocus();
        return {};
    }
    // Both ends keep this value when the whole history is ticked, and the pickers are not read.
    DWORD from = kMaintAllDates;
    DWORD to = kMaintAllDates;
    if (IsDlgButtonChecked(kWholeCheck) != BST_CHECKED) {
        CTime first, last;
        m_from.GetTime(first);
        m_to.GetTime(last);
        // Both ends are encoded the same way, so they can be compared as numbers. With day dates
        // the same day at both ends is accepted, as just a smaller end is refused.
        from = kind->minuteStamps ? MaintMinuteStamp(first, false) : MaintDayDate(first);
        to = kind->minuteStamps ? MaintMinuteStamp(last, true) : MaintDayDate(last);
        if (to < from) {
            AfxMessageBox("起始终止日期不对", MB_OK | MB_ICONWARNING);
            m_from.SetFocus();
            return {};
        }
    }
    m_context.operation = kMaintDownload;
    m_context.dataType = kind->dataType;
    m_context.multiplier = 0;
    // Without a root no market list has arrived yet, so there are no rows to look through.
    if (m_root == nullptr) {
        SetStatus("没有选中要下载的项,同时确认是否连接到服务器!");
        m_tree.SetFocus();
        return {};
    }
    std::vector<CodeInfo> codes;
    int expected = 0;
    for (HTREEITEM item = m_tree.GetChildItem(m_root); item != nullptr;
         item = m_tree.GetNextSiblingItem(item)) {
        if (!m_tree.GetCheck(item))
            continue;
        const auto* code = reinterpret_cast<const CodeInfo*>(m_tree.GetItemData(item));
        // The request gets copies and does not depend on the tree rows afterwards.
        codes.push_back(*code);
        // Estimates the number of answers for the progress bar: an instrument counts one and a
        // market counts all its stocks, so one instrument and a market of 1500 give 1501. A market
        // whose bourse is not found adds nothing here but is still requested.
        if (code->code[0] != '\0') {
            ++expected;
        } else if (const CUOBourseInfo* bourse = FindBourseInfo(code->market)) {
            expected += bourse->GetStockCount();
        }
    }
    if (codes.empty()) {
        SetStatus("没有选中要下载的项!");
        m_tree.SetFocus();
        return {};
    }
    // An empty edit reads as 0.
    m_context.password = GetDlgItemInt(kPasswordEdit, nullptr, FALSE);
    m_context.from = from;
    m_context.to = to;
    // The two members act in opposite directions: m_noCurrentDay sets its flag when true,
    // m_tickData sets the no-ticks flag when false.
    m_context.flags =
        static_cast<BYTE>((m_noCurrentDay ? kMaintNoCurrentDay : 0) | (m_tickData ? 0 : kMaintNoTicks));
    m_received = 0;
    m_expected = expected;
    return BuildMaintRequest(m_context, static_cast<DWORD>(reinterpret_cast<UINT_PTR>(this)), codes);
}

// One button starts and stops, depending on IsRunning.
void CDataDownload::OnStart() {
    if (IsRunning()) {
        // Stopping sends no request to the server: the connection is dropped and a new one opened.
        // The tree is left alone, so the same rows can be started again.
        DisconnectAll();
        ConnectMain();
        SetDlgItemText(kStartButton, "&B开始");
        SetStatus("用户终止");
        SetDlgItemText(kCountEdit, "");
        EnableControls(TRUE);
        return;
    }
    const std::vector<BYTE> request = BuildStartRequest();
    CCommConnection* connection = MainConnection();
    if (request.empty() || connection == nullptr)
        return;
    m_progress.SetRange(0, static_cast<short>(m_expected));
    m_progress.SetPos(0);
    connection->SendData(request.data(), static_cast<int>(request.size()));
    // From here on IsRunning answers true and the next press stops the download.
    SetDlgItemText(kStartButton, "&S终止");
    EnableControls(FALSE);
}

void CDataDownload::EnableControls(BOOL enable) {
    for (UINT id : {UINT(kKindList), UINT(kTree), UINT(kWholeCheck), UINT(kFromPicker), UINT(kToPicker)})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
    const int selected = m_kinds.GetCurSel();
    if (selected >= 0 && FindDownloadKind(static_cast<int>(m_kinds.GetItemData(selected))) != nullptr) {
        if (CWnd* whole = GetDlgItem(kWholeCheck))
            whole->EnableWindow(TRUE);
        // Comes after the loop, which may just have enabled the date pickers although the whole
        // history is ticked.
        OnWholeChanged();
    }
}

void CDataDownload::OnWholeChanged() {
    const BOOL dated = IsDlgButtonChecked(kWholeCheck) != BST_CHECKED;
    m_from.EnableWindow(dated);
    m_to.EnableWindow(dated);
}

void CDataDownload::OnKindChanged() {
    EnableControls(TRUE);
}

// The program's own "通讯设置...": the settings and a new login, where the user may pick another
// server; the window takes that server for its next connection and does not connect by itself.
void CDataDownload::OnSettings() {
    // The old connection goes before the settings run, since the user may choose another server
    // there.
    DisconnectAll();
    CommandContext settings;
    settings.id = kCommSettingsCommand;
    RunCommandRunner(settings);
    // The title keeps showing the earlier server until OnReconnect sets it from the new target.
    ReadChannelConnectTarget(m_target, -1);
}

// Forgets the market list. The rows go before m_codes because they point into it. A null m_root
// then tells the other methods that there is no list: drops are ignored, a start is refused, and
// the next connection asks for a new list.
void CDataDownload::FreeTree() {
    m_root = nullptr;
    if (m_tree.m_hWnd != nullptr)
        m_tree.DeleteAllItems();
    m_codes.clear();
}

// Starts over with the server now in m_target. The tree is emptied, so ticks and instruments added
// by hand are lost and the list comes from the new connection.
void CDataDownload::OnReconnect() {
    FreeTree();
    DisconnectAll();
    SetTitleFromTarget();
    ConnectMain();
    EnableControls(TRUE);
    SetDlgItemText(kStartButton, "&B开始");
}

// The wizard hands its instrument to the window it opened for, so it opens for this window, which
// adds what comes: opened for the tree, the tree would take the instrument and drop it.
void CDataDownload::OnAddInstrument() {
    // A WM_CHAR with a zero character opens the wizard without a first letter.
    MSG message{m_hWnd, WM_CHAR, 0, 0, 0, {0, 0}};
    StartKeyboardWizardOnChar(m_hWnd, &message);
}

// Adds a dropped instrument to the tree and answers 1 when a row was added, 0 otherwise. Rows hang
// below the root, so nothing can be added before the market list is there.
LRESULT CDataDownload::OnDragData(WPARAM wParam, LPARAM lParam) {
    if (m_root == nullptr || lParam == 0 || wParam == reinterpret_cast<WPARAM>(this) ||
        wParam == kOwnDropSender)
        return 0;
    const auto* dropped = messages::DragRecordOf(lParam);
    const StockUserInfo* stock = GetStockUserInfo(&dropped->code, FALSE);
    if (stock == nullptr)
        return 0;
    // An instrument already listed is not added again, and its tick stays as the user left it.
    // Market and the full code array must both agree.
    for (HTREEITEM item = m_tree.GetChildItem(m_root); item != nullptr;
         item = m_tree.GetNextSiblingItem(item)) {
        const auto* code = reinterpret_cast<const CodeInfo*>(m_tree.GetItemData(item));
        if (code->market == stock->code.market &&
            std::memcmp(code->code, stock->code.code, sizeof code->code) == 0)
            return 0;
    }
    // The row gets its own copy of the code, owned by m_codes like those of the market rows.
    auto code = std::make_unique<CodeInfo>(stock->code);
    const HTREEITEM item = m_tree.InsertItem(CodeInfoToText(code.get()), m_root);
    m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(code.get()));
    m_tree.SetCheck(item, TRUE);
    m_codes.push_back(std::move(code));
    m_tree.Expand(m_root, TVE_EXPAND);
    return 1;
}

void CDataDownload::OnNewDownload() {
    StartDataDownloadThread();
}

void CDataDownload::OnHideMain() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr)
        return;
    // Goes by the real visibility and not by the button text, as another download window can hide
    // or show the same main window.
    const bool visible = main->IsWindowVisible() != FALSE;
    main->ShowWindow(visible ? SW_HIDE : SW_SHOW);
    SetDlgItemText(kHideMainButton, visible ? "显示背后窗口" : "隐藏背后窗口");
}

void CDataDownload::OnCloseAllChanged() {
    // The choice is shared: it applies to whichever download window closes last.
    g_closeProgramWhenDone = IsDlgButtonChecked(kCloseAllCheck) == BST_CHECKED;
}

// Keys typed on the tree open the wizard, except the space key, which ticks a row. Keys in the
// other controls are handled as usual.
BOOL CDataDownload::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam != VK_SPACE &&
        ::GetFocus() == m_tree.m_hWnd && StartKeyboardWizardOnChar(m_hWnd, pMsg) != 0)
        return TRUE;
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

void CDataDownload::OnCancel() {
    // The window stops counting only once it holds no connection.
    FreeTree();
    m_manager.RemoveAllChannels();
    if (m_counted) {
        // Cleared before DestroyWindow, so PostNcDestroy does not lower the count a second time.
        m_counted = false;
        // The atomic decrement and the test use one result: when two windows close together, just
        // one of them sees zero and closes the program.
        if (--g_openWindows == 0 && g_closeProgramWhenDone) {
            if (CMainFrame* main = GetMainFrameObject()) {
                main->SetDirectExit(TRUE);
                // Posted, not sent, so this thread does not wait for the main window's.
                main->PostMessage(WM_CLOSE);
            }
        }
    }
    // Must stay last, because PostNcDestroy deletes the object during this call.
    DestroyWindow();
}

// Last step of the window's life, also when it was destroyed without OnCancel; the count and the
// channels are therefore handled here again.
void CDataDownload::PostNcDestroy() {
    {
        std::lock_guard lock(g_windowsMutex);
        std::erase(g_windows, m_listedAs);
    }
    if (m_counted) {
        m_counted = false;
        --g_openWindows;
    }
    m_manager.RemoveAllChannels();
    // The window's thread lives as long as the window.
    if (auto* thread = dynamic_cast<CDataDownloadThread*>(AfxGetThread());
        thread && thread->m_pMainWnd == this) {
        // Cleared because the object is about to be deleted while the thread still runs. The quit
        // message then ends the thread's loop. The test above keeps a window that is not the
        // thread's main window from ending that thread.
        thread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Matches the new in InitInstance; nothing may follow it.
    delete this;
}

CDataDownloadThread::CDataDownloadThread() {
    // The thread object is constructed by the caller of AfxBeginThread, so a new thread is counted
    // before StartDataDownloadThread returns.
    ++g_runningThreads;
}

CDataDownloadThread::~CDataDownloadThread() {
    --g_runningThreads;
}

int CDataDownloadThread::Running() {
    return g_runningThreads;
}

BOOL CDataDownloadThread::InitInstance() {
    auto* window = new CDataDownload();
    if (!window->CreateAndShow()) {
        delete window;
        // Ends the thread without entering its message loop.
        return FALSE;
    }
    // PostNcDestroy compares against this to decide whether closing the window ends the thread.
    m_pMainWnd = window;
    return TRUE;
}

// True means that the thread was started, not that its window opened; that happens later in
// InitInstance.
bool StartDataDownloadThread() {
    return AfxBeginThread(RUNTIME_CLASS(CDataDownloadThread)) != nullptr;
}

// Asks every open download window to close as its close button would, then waits up to about
// waitMs for the threads to end. True means none is left.
bool EndDataDownloadThreads(DWORD waitMs) {
    {
        // The lock ends with this block, before the waiting. Each closing window takes the same
        // mutex in PostNcDestroy, and holding it here would keep the threads from ending.
        std::lock_guard lock(g_windowsMutex);
        for (HWND window : g_windows)
            ::PostMessage(window, WM_COMMAND, IDCANCEL, 0);
    }
    constexpr DWORD kPollMs = 10;
    // Time is counted in nominal steps of 10: a waitMs of 25 allows three sleeps, at 0, 10 and 20.
    // With 0 the windows are asked to close but not waited for.
    for (DWORD waited = 0; CDataDownloadThread::Running() > 0 && waited < waitMs; waited += kPollMs)
        ::Sleep(kPollMs);
    return CDataDownloadThread::Running() == 0;
}
