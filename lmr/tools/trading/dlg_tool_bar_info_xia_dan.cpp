/*
 * Hosts the separate trading program inside a docked bar and exchanges WM_COPYDATA records with
 * it. Creating the bar starts the program with the bar's window handle on its command line; the
 * program's hello record then names its own window, and from that point IsConnected lets layout,
 * quotes and commands through. Incoming records count only when they come from the process that
 * was started. The docked height and the codes whose quotes are forwarded come from the
 * configuration file. The session record is shared by the whole process and outlives the bar.
 */
#include "lmr/tools/trading/dlg_tool_bar_info_xia_dan.h"
#include "lmr/tools/trading/trading_bar_key.h"

#include "lmr/frame/api_xia_dan.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/received_data.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/processes.h"
#include "platform/base/resting_state.h"
#include "platform/base/threads.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kTradingProgramPathKind = 35;
constexpr char kHeightSection[] = "高度";
constexpr char kHeightKey[] = "模拟高度";
constexpr char kCodeListSection[] = "CodeList";
constexpr char kAccountSection[] = "ServerInfo0";
// The quote table's ticket: a kind byte and four reserved bytes, then the instrument record, which
// starts with its 8-byte key.
constexpr size_t kTicketKeyOffset = 5;
// The page frame takes a page request named so as the keyboard's F12.
constexpr char kTradeKeyName[] = "VK_F12";

// One record for the process, all zero until the trading program sends one; destroying the bar
// does not clear it.
SessionInfoRecord& ServerBlock() {
    static SessionInfoRecord block{};
    return block;
}

bool IsZero(const SessionInfoRecord& block) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&block);
    return std::all_of(bytes, bytes + sizeof block, [](BYTE b) { return b == 0; });
}

const platform::RestingState kServerBlockState(
    "trading session record",
    [] { return IsZero(ServerBlock()) ? std::string() : std::string("a session record is kept"); },
    [] { ServerBlock() = SessionInfoRecord{}; });

} // namespace

IMPLEMENT_DYNAMIC(CDlgToolBarInfoXiaDan, CExtControlBarZov)

BEGIN_MESSAGE_MAP(CDlgToolBarInfoXiaDan, CExtControlBarZov)
ON_WM_COPYDATA()
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgToolBarInfoXiaDan::OnForwardQuote)
ON_REGISTERED_MESSAGE(messages::KwemtorMessage(), &CDlgToolBarInfoXiaDan::OnIgnoredMessage)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CDlgToolBarInfoXiaDan::OnIgnoredMessage)
ON_REGISTERED_MESSAGE(messages::ActiveTabChangedMessage(), &CDlgToolBarInfoXiaDan::OnIgnoredMessage)
ON_REGISTERED_MESSAGE(messages::ActiveTabRightUpMessage(), &CDlgToolBarInfoXiaDan::OnIgnoredMessage)
ON_WM_LBUTTONDBLCLK()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgToolBarInfoXiaDan::CDlgToolBarInfoXiaDan() = default;

CDlgToolBarInfoXiaDan::~CDlgToolBarInfoXiaDan() = default;

// A null result may mean that the bar has been deleted, so the caller must not use its pointer
// afterwards.
CControlBar* CDlgToolBarInfoXiaDan::Make(CFrameWnd* frame, CDlgToolBarInfoXiaDan* bar) {
    if (!bar->Create(frame, kStyle)) {
        if (bar->m_hWnd == nullptr)
            delete bar;
        return nullptr;
    }
    bar->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    return bar;
}

CString CDlgToolBarInfoXiaDan::ConfigPath() {
    return GetAppPath() + "Rorovozi\\Setting\\Config.ini";
}

const SessionInfoRecord& CDlgToolBarInfoXiaDan::GetServerBlock() {
    return ServerBlock();
}

CSize CDlgToolBarInfoXiaDan::GetDefaultSize() {
    return m_sizeDocked;
}

int CDlgToolBarInfoXiaDan::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CExtControlBarZov::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The result is 0 even when the program does not start, so the bar itself is still created.
    return StartTradingProgram();
}

int CDlgToolBarInfoXiaDan::StartTradingProgram() {
    // The handle goes out as a decimal number, and the process id ends the class name: window
    // 0x1234 in process 500 gives " /4660 /1 /1 /Class:Quote500". Window handles have 32
    // significant bits, so the cast to int loses nothing.
    char parameters[96];
    std::snprintf(parameters, sizeof parameters, " /%d /%d /%d /Class:Quote%d",
                  static_cast<int>(reinterpret_cast<intptr_t>(m_hWnd)), 1, 1,
                  static_cast<int>(::GetCurrentProcessId()));
    // Started directly rather than through the desktop's opener, so that the bar knows the process
    // whose records it takes.
    CString commandLine = CString("Rorovozi") + parameters;
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // CreateProcess may write into the command line, so it gets the string's own buffer, which is
    // released below. The path is passed separately; the leading word only fills the place of the
    // program name.
    if (::CreateProcess(GetUserPath(kTradingProgramPathKind, 0), commandLine.GetBuffer(), nullptr, nullptr,
                        FALSE, 0, nullptr, nullptr, &startup, &started)) {
        // OnCopyData compares senders with this id; the handles are not needed for that and are
        // closed at once.
        m_tradingProcess = started.dwProcessId;
        ::CloseHandle(started.hThread);
        ::CloseHandle(started.hProcess);
    }
    commandLine.ReleaseBuffer();
    LoadHeight();
    LoadCodeList();
    // Registered last, when the code list that OnForwardQuote searches has been filled.
    RegisterDataWindow(this);
    return 0;
}

void CDlgToolBarInfoXiaDan::LoadHeight() {
    CString value;
    if (GetPublicData()->ReadSetting(kHeightSection, kHeightKey, &value, ConfigPath(), CString()) != 0) {
        m_sizeDocked.cy = static_cast<int>(std::atol(value));
        // Remembering the height as read keeps the first paint from writing it straight back. The
        // default below is not marked as saved, so a paint writes it unless it equals
        // m_savedHeight.
        m_savedHeight = m_sizeDocked.cy;
    } else {
        m_sizeDocked.cy = kDefaultHeight;
    }
}

void CDlgToolBarInfoXiaDan::LoadCodeList() {
    m_codeList.clear();
    CStringArray names;
    ReadIniKeyNames(kCodeListSection, names, ConfigPath());
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (names[i].IsEmpty())
            continue;
        // Names without a stock are left out. The list only points at the stock records and does
        // not delete them.
        if (StockUserInfo* stock = FindStockByCode(names[i], 0, SearchByCode, FALSE))
            m_codeList.push_back(stock);
    }
}

// A changed height is picked up at the next paint; SaveHeight returns at once while nothing has
// changed, so ordinary repaints do not write the file.
void CDlgToolBarInfoXiaDan::DoPaint(CDC* pDC) {
    CExtControlBarZov::DoPaint(pDC);
    SaveHeight();
}

void CDlgToolBarInfoXiaDan::SaveHeight() {
    if (m_sizeDocked.cy == m_savedHeight)
        return;
    char value[16];
    std::snprintf(value, sizeof value, "%d", static_cast<int>(m_sizeDocked.cy));
    // Marked as saved only on success, so a failed write is tried again at the next paint.
    if (GetPublicData()->WriteSetting(kHeightSection, kHeightKey, value, ConfigPath(), CString()) != 0)
        m_savedHeight = m_sizeDocked.cy;
}

HWND CDlgToolBarInfoXiaDan::GetTradingWindow() const {
    return m_hello ? reinterpret_cast<HWND>(static_cast<uintptr_t>(m_hello->window)) : nullptr;
}

// The handle from the hello record can outlive the program's window, so it is checked on every
// use.
bool CDlgToolBarInfoXiaDan::IsConnected() const {
    const HWND trading = GetTradingWindow();
    return trading != nullptr && ::IsWindow(trading);
}

void CDlgToolBarInfoXiaDan::RecalcLayout() {
    LayoutEmbeddedWindow();
}

void CDlgToolBarInfoXiaDan::LayoutEmbeddedWindow() {
    if (!IsConnected() || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    ::MoveWindow(GetTradingWindow(), client.left, client.top, client.Width(), client.Height(), TRUE);
}

// SendMessage returns after the receiver has handled the record, so the data needs to live only
// through the call. True means that the record was sent, not that the program accepted it.
bool CDlgToolBarInfoXiaDan::SendRecord(ULONG_PTR tag, const void* data, size_t size) {
    if (!IsConnected())
        return false;
    COPYDATASTRUCT copy{tag, static_cast<DWORD>(size), const_cast<void*>(data)};
    ::SendMessage(GetTradingWindow(), WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd),
                  reinterpret_cast<LPARAM>(&copy));
    return true;
}

// An id of 0 means that no process was started, so no sender can match. Records of other senders
// are skipped, but the base still gets the message.
BOOL CDlgToolBarInfoXiaDan::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct) {
    if (pCopyDataStruct != nullptr && m_tradingProcess != 0 &&
        platform::SenderProcessId() == m_tradingProcess) {
        const void* data = pCopyDataStruct->lpData;
        const size_t size = pCopyDataStruct->cbData;
        switch (pCopyDataStruct->dwData) {
        case kRorovoziHelloTag: {
            // Read into a local first, so that a record that cannot be read leaves the earlier
            // hello in place.
            RorovoziHello hello;
            if (ReadCopiedRecord(data, size, &hello))
                m_hello = std::make_unique<RorovoziHello>(hello);
            break;
        }
        case kStateBlockTag:
            // A longer block is cut to kStateBlockSize and a shorter one is ignored, which keeps
            // the copy inside both buffers.
            if (data != nullptr && size >= kStateBlockSize) {
                if (!m_stateBlock)
                    m_stateBlock = std::make_unique<BYTE[]>(kStateBlockSize);
                std::memcpy(m_stateBlock.get(), data, kStateBlockSize);
            }
            break;
        case kSessionInfoTag:
            ReadCopiedRecord(data, size, &ServerBlock());
            break;
        case kCloseBarRequestTag:
            ToggleFromProgram();
            break;
        case kOrderDialogNoticeTag:
            ReportUsage();
            break;
        default:
            break;
        }
    }
    return CExtControlBarZov::OnCopyData(pWnd, pCopyDataStruct);
}

// Two independent steps: the dock bar changes between shown and hidden, then the active page frame
// gets the request it takes for F12. Either is skipped when its window is missing.
void CDlgToolBarInfoXiaDan::ToggleFromProgram() {
    if (CMainFrame* main = GetMainFrameObject(); main != nullptr && main->m_hWnd != nullptr)
        if (CControlBar* bar = FindControlBar(main->GetBarMap(), kTradingDockBarId); HasLiveWindow(bar))
            main->ShowControlBar(bar, !bar->IsWindowVisible(), FALSE);
    if (CPageFrameBase* frame = GetActiveChildFrame()) {
        PageOpenParam open;
        open.Reset();
        open.pageId = 1;
        open.SetName(kTradeKeyName);
        frame->SendMessage(messages::CompileDragDataMessage(), 0, reinterpret_cast<LPARAM>(&open));
    }
}

void CDlgToolBarInfoXiaDan::ReportUsage() {
    if (CPageFrameBase* frame = GetActiveChildFrame()) {
        const UINT message = messages::GetMainWindowMessage();
        frame->SendMessage(message, message + kUsageReportOffset, reinterpret_cast<LPARAM>(kUsageReportText));
    }
}

LRESULT CDlgToolBarInfoXiaDan::OnForwardQuote(WPARAM wParam, LPARAM lParam) {
    const auto* ticket = reinterpret_cast<const BYTE*>(lParam);
    if (wParam != drag_code::ForwardQuote || ticket == nullptr)
        return 1;
    // Only instruments of the code list are passed on. The 8 key bytes at 5 to 12 of the ticket
    // are compared with each stock's code, and the first match sends the whole ticket once, even
    // if the list holds the stock twice.
    for (const StockUserInfo* stock : m_codeList) {
        if (std::memcmp(&stock->code, ticket + kTicketKeyOffset, sizeof(CodeInfo)) != 0)
            continue;
        SendRecord(kQuoteTicketTag, ticket, sizeof(QuoteTicketRecord));
        break;
    }
    return 1;
}

// Ends the messages mapped to it here, so that the base class does not handle them.
LRESULT CDlgToolBarInfoXiaDan::OnIgnoredMessage(WPARAM, LPARAM) {
    return 0;
}

void CDlgToolBarInfoXiaDan::OnLButtonDblClk(UINT, CPoint) {}

// Answers from the configuration file alone, so it needs neither a bar nor a running program. One
// of the two entries is enough, and a missing one reads as empty.
bool IsTradingAccountLoggedIn() {
    // The module's own folder and the cached program folder name the same file.
    const CString path = CDlgToolBarInfoXiaDan::ConfigPath();
    CString mobile, nickName;
    ReadIniString(kAccountSection, "Mobile", mobile, path, "");
    ReadIniString(kAccountSection, "NickName", nickName, path, "");
    return !mobile.IsEmpty() || !nickName.IsEmpty();
}

// The login check comes before the test of the code, so a call with null still runs it and then
// sends nothing.
void CDlgToolBarInfoXiaDan::SendTradeCodeRequest(const char* code) {
    if (!CheckTradingLogin(m_hWnd, GetOwner()))
        return;
    if (code != nullptr) {
        const std::string record = MakeCodeCommand(code);
        SendRecord(kTradeCodeRequestTag, record.data(), record.size());
    }
}

// Unlike the trade request, this makes no login check.
void CDlgToolBarInfoXiaDan::SendSelectCodeCommand(const char* code) {
    if (code == nullptr)
        return;
    const std::string record = MakeCodeCommand(code);
    SendRecord(kSelectCodeTag, record.data(), record.size());
}

// Sends the command of a Cancel button and waits until the program has handled it.
void CDlgToolBarInfoXiaDan::CloseTradingProgram() {
    if (IsConnected())
        ::SendMessage(GetTradingWindow(), WM_COMMAND, IDCANCEL, 0);
}

void CDlgToolBarInfoXiaDan::ShowTradingProgram() {
    if (IsConnected())
        ::SendMessage(GetTradingWindow(), WM_COMMAND, kStartTradingSessionCommand, 0);
}

void CDlgToolBarInfoXiaDan::OnDestroy() {
    // Without the hello record IsConnected is false, so nothing more is sent to the program during
    // the teardown.
    m_hello.reset();
    m_stateBlock.reset();
    // The container signs in again the next time it is used.
    TheApiXiaDan().ResetLoginState();
    UnregisterDataWindow(this);
    m_codeList.clear();
    CExtControlBarZov::OnDestroy();
}
